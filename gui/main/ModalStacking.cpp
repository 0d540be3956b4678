// The watch over modal windows: an application event filter that sees every top-level window
// shown and hidden. It works on the windows' native handles only (the transient parent), so
// no widget is re-created and no window flag of a widget changes.
#include "gui/main/ModalStacking.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace {

// A window that stays on top, shown now, that the modal window may belong to without a
// loop (a window that already belongs to the modal one cannot be its parent).
bool CanCarry(const QWidget& candidate, const QWidget& modal)
{
    if (&candidate == &modal || !candidate.isVisible())
        return false;
    if (!candidate.windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        return false;
    const QWindow* window = candidate.windowHandle();
    return window != nullptr && !modal.windowHandle()->isAncestorOf(window, QWindow::IncludeTransients);
}

// The modal window that is active, when `window` may belong to it without a loop; null
// otherwise. Called before `window` is shown, so a modal one is not yet the active one.
QWindow* ActiveModalCarrier(const QWidget& window)
{
    QWindow* active = QGuiApplication::modalWindow();
    const QWindow* own = window.windowHandle();
    if (active == nullptr || own == nullptr || active == own || !active->isVisible())
        return nullptr;
    return own->isAncestorOf(active, QWindow::IncludeTransients) ? nullptr : active;
}

// The stay-on-top window the modal window opens above: the one the user works in when it
// stays on top, else the first one shown; null when none is shown.
QWindow* StayOnTopCarrier(const QWidget& modal)
{
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && CanCarry(*active, modal))
        return active->windowHandle();
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (CanCarry(*widget, modal))
            return widget->windowHandle();
    }
    return nullptr;
}

class CModalStacking : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() || widget->windowHandle() == nullptr)
            return false;
        if (type == QEvent::Show)
            Lift(*widget);
        else
            GiveBack(*widget->windowHandle());
        return false;
    }

private:
    // A window lifted above another window and the parent window it had before.
    struct RLifted {
        QPointer<QWindow> window;
        QPointer<QWindow> ownParent;
    };

    // Called before the window is mapped: the window manager learns its transient parent
    // when it maps it. A window-modal window keeps its parent: that is the window it blocks.
    void Lift(QWidget& modal)
    {
        if (modal.windowModality() != Qt::ApplicationModal)
            return;
        // A modal window above the stay-on-top ones has been lifted itself, so the active
        // modal window comes first.
        QWindow* carrier = ActiveModalCarrier(modal);
        if (carrier == nullptr)
            carrier = StayOnTopCarrier(modal);
        if (carrier == nullptr)
            return;
        QWindow* window = modal.windowHandle();
        if (Entry(*window) == nullptr)
            mLifted.push_back({window, window->transientParent()});
        window->setTransientParent(carrier);
    }

    void GiveBack(QWindow& window)
    {
        if (const RLifted* lifted = Entry(window))
            window.setTransientParent(lifted->ownParent);
        // Also drops the entries of windows that no longer exist.
        std::erase_if(mLifted,
                      [&](const RLifted& lifted) { return lifted.window.isNull() || lifted.window == &window; });
    }

    // The entry of a lifted window (shown again without being hidden: its first parent stays).
    const RLifted* Entry(const QWindow& window) const
    {
        for (const RLifted& lifted : mLifted) {
            if (lifted.window == &window)
                return &lifted;
        }
        return nullptr;
    }

    std::vector<RLifted> mLifted;
};

} // namespace

void InstallModalStacking()
{
    static QPointer<CModalStacking> installed;
    if (!installed.isNull())
        return;
    installed = new CModalStacking(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}

void OpenAboveActiveModal(QWidget& window)
{
    // The native window must exist to take a transient parent; it is made as showing would.
    window.winId();
    if (QWindow* carrier = ActiveModalCarrier(window))
        window.windowHandle()->setTransientParent(carrier);
}
