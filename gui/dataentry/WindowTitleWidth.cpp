#include "gui/dataentry/WindowTitleWidth.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QFontMetrics>
#include <QLayout>
#include <QString>
#include <QWidget>

#include <algorithm>

namespace {

// Fits the window it watches before each showing and after each change of title or font.
class CTitleWidthKeeper : public QObject {
public:
    explicit CTitleWidthKeeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

    static void Fit(QWidget& window)
    {
        const int title = WindowTitleWidth(window.windowTitle());
        QLayout* layout = window.layout();
        if (layout == nullptr) {
            window.setMinimumWidth(title);
            return;
        }
        if (layout->sizeConstraint() == QLayout::SetFixedSize) {
            // Such a layout fixes the window's size whenever it is activated: it is activated
            // first, and the window stays fixed, only as wide as its title too.
            layout->activate();
            window.setFixedWidth(std::max(title, layout->totalSizeHint().width()));
            return;
        }
        // A minimum width of its own replaces the layout's, which the contents still need.
        window.setMinimumWidth(std::max(title, layout->totalMinimumSize().width()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the showing before the window is mapped: the width is in place for
        // the window manager's first look at it. The captions may have changed with the
        // language since the title did, and a layout of fixed size sets its width anew at
        // every change of its contents.
        const QEvent::Type type = event->type();
        if (watched == parent() && (type == QEvent::Show || type == QEvent::WindowTitleChange ||
                                    type == QEvent::FontChange || type == QEvent::LayoutRequest))
            Fit(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

int WindowTitleWidth(const QString& title)
{
    // A desktop theme that names a title font gives it for this class; otherwise it is the
    // application's font.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The bar is about a line and a third high and its buttons about as wide as it is high.
    // Window managers centre the title in the whole bar, not between the buttons, and cut it
    // as soon as it reaches the buttons of the fuller end: three buttons and the bar's edge,
    // about four and a half lines, kept clear at both ends.
    return metrics.horizontalAdvance(title) + 9 * metrics.height();
}

void KeepTitleWhole(QWidget& window)
{
    // Owned by the window.
    new CTitleWidthKeeper(window);
}
