#include "gui/main/DialogPlacement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QObject>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

bool Framed(const QWidget* window)
{
    return window != nullptr && window->windowHandle() != nullptr && !window->windowHandle()->frameMargins().isNull();
}

// The frame margins a window manager gives this window: its own when it was framed before,
// otherwise those of a framed window of the program, its parent's first (a window manager
// draws the same title bar and borders around a program's dialogs and its main window).
QMargins FrameMargins(const QWidget& window)
{
    std::vector<const QWidget*> candidates = {&window};
    if (window.parentWidget() != nullptr)
        candidates.push_back(window.parentWidget()->window());
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other->isVisible())
            candidates.push_back(other);
    for (const QWidget* candidate : candidates)
        if (Framed(candidate))
            return candidate->windowHandle()->frameMargins();
    return {};
}

const QScreen* ScreenOf(const QWidget& window)
{
    if (window.parentWidget() != nullptr && window.parentWidget()->window()->screen() != nullptr)
        return window.parentWidget()->window()->screen();
    return window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
}

} // namespace

void PlaceCentredOnScreen(QWidget& window)
{
    const QScreen* screen = ScreenOf(window);
    if (screen == nullptr)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins margins = FrameMargins(window);
    const QSize frame = window.size().grownBy(margins);
    // As the original centred a form: (area - frame) / 2 from the area's left and top.
    const QPoint frameTopLeft(area.left() + std::max(0, (area.width() - frame.width()) / 2),
                              area.top() + std::max(0, (area.height() - frame.height()) / 2));
    // The client area's place: a window manager puts it there as it stands (Qt asks for
    // static gravity), whereas a frame position is taken for the client's by some.
    window.setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()), window.size()));
}

void PlaceCentredOnParent(QWidget& window)
{
    const QRect area = AvailableArea(window);
    const QMargins margins = FrameMargins(window);
    const QSize frame = window.size().grownBy(margins);
    const QWidget* parent = window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    const QRect over = parent != nullptr && parent->isVisible() ? FrameRect(*parent) : area;
    const QPoint centre = over.center();
    const QRect placed(QPoint(centre.x() - frame.width() / 2, centre.y() - frame.height() / 2), frame);
    // The frame keeps its size where it fits: only its place gives way.
    window.setGeometry(FitFrameInto(placed, area, frame).marginsRemoved(margins));
}

bool IsFramed(const QWidget& window)
{
    return Framed(&window);
}

QRect FrameRect(const QWidget& window)
{
    return window.geometry().marginsAdded(FrameMargins(window));
}

QRect AvailableArea(const QWidget& window)
{
    const QScreen* screen = ScreenOf(window);
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

namespace {

// One axis of FitFrameInto: the start and length of a frame within the area's.
void FitSpan(int& start, int& length, int areaStart, int areaLength, int minimum)
{
    const int areaEnd = areaStart + areaLength;
    if (start + length > areaEnd)
        length = std::max(areaEnd - start, std::min(length, minimum));
    if (start + length > areaEnd)
        start = areaEnd - length;
    if (start < areaStart)
        start = areaStart;
    length = std::min(length, areaLength);
}

} // namespace

QRect FitFrameInto(const QRect& frame, const QRect& area, const QSize& minimum)
{
    if (area.isEmpty())
        return frame;
    int left = frame.left();
    int width = frame.width();
    int top = frame.top();
    int height = frame.height();
    FitSpan(left, width, area.left(), area.width(), minimum.width());
    FitSpan(top, height, area.top(), area.height(), minimum.height());
    return QRect(left, top, width, height);
}

void KeepInsideScreen(QWidget& window, const QSize& minimum)
{
    const QRect area = AvailableArea(window);
    const QMargins margins = FrameMargins(window);
    const QRect frame = window.geometry().marginsAdded(margins);
    const QSize least = window.minimumSize().grownBy(margins).expandedTo(minimum);
    const QRect fitted = FitFrameInto(frame, area, least);
    if (fitted == frame)
        return;
    window.setGeometry(fitted.marginsRemoved(margins));
}

void PlaceFrame(QWidget& window, QPoint frameTopLeft, int frameWidth)
{
    const QMargins margins = FrameMargins(window);
    // The client area's place, which a window manager takes as it stands (see above).
    window.setGeometry(QRect(frameTopLeft + QPoint(margins.left(), margins.top()),
                             QSize(std::max(1, frameWidth - margins.left() - margins.right()), window.height())));
}

namespace {

// The watch of WhenFramed: the window's events until the window manager has framed it.
class CWhenFramed : public QObject {
public:
    CWhenFramed(QWidget& window, QObject& context, std::function<void()> action)
        : QObject(&context), mWindow(&window), mAction(std::move(action))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // The frame's extents may come after the window was first painted: the activation that
        // the window manager gives a window it has framed comes after them.
        if (watched != mWindow || (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Expose &&
                                   type != QEvent::Paint && type != QEvent::Show && type != QEvent::WindowActivate &&
                                   type != QEvent::ActivationChange))
            return false;
        if (!Framed(mWindow))
            return false;
        mWindow->removeEventFilter(this);
        // Run after the event: the window's own geometry is up to date by then.
        QTimer::singleShot(0, parent(), std::move(mAction));
        deleteLater();
        return false;
    }

private:
    QPointer<QWidget> mWindow;
    std::function<void()> mAction;
};

} // namespace

void WhenFramed(QWidget& window, QObject& context, std::function<void()> action)
{
    if (Framed(&window)) {
        action();
        return;
    }
    new CWhenFramed(window, context, std::move(action));
}

void ShowInsideScreen(QWidget& dialog)
{
    // Texts set as the dialog shows widen it only when its layout next runs: fitted before
    // that, its new width would reach beyond the edge again.
    if (QLayout* layout = dialog.layout())
        layout->activate();
    KeepInsideScreen(dialog);
    if (!IsFramed(dialog)) {
        QPointer<QWidget> shown(&dialog);
        WhenFramed(dialog, dialog, [shown] {
            if (!shown.isNull() && shown->isVisible())
                KeepInsideScreen(*shown);
        });
    }
}

namespace {

// The watch of InstallShowAgainInPlace: an application event filter that sees every window
// hidden and shown by the program (not those the window system hides or shows).
class CShowAgainInPlace : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous())
            return false;
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog == nullptr || !dialog->isWindow())
            return false;
        std::erase_if(mHidden, [](const RHidden& hidden) { return hidden.dialog.isNull(); });
        const auto entry = std::find_if(mHidden.begin(), mHidden.end(),
                                        [&](const RHidden& hidden) { return hidden.dialog == dialog; });
        if (type == QEvent::Hide) {
            // Only a framed place is worth keeping: without a window manager nothing shifts,
            // and before the frame came the place is not yet the window manager's.
            if (entry != mHidden.end())
                mHidden.erase(entry);
            if (Framed(dialog))
                mHidden.push_back({dialog, dialog->geometry().topLeft()});
            return false;
        }
        if (entry == mHidden.end())
            return false;
        const QPoint clientTopLeft = entry->clientTopLeft;
        mHidden.erase(entry);
        // Moved while hidden: the program chose a new place, which Qt applies as it should.
        if (dialog->geometry().topLeft() != clientTopLeft)
            return false;
        // Called before the window is mapped. Setting the client's place, although it is the
        // one Qt holds already, makes Qt hand it to the window manager as the client's place;
        // without it Qt hands it over as the frame's (the place the dialog first got was its
        // frame's) and the window manager puts the frame there.
        dialog->setGeometry(QRect(clientTopLeft, dialog->size()));
        return false;
    }

private:
    // A dialog hidden after it was shown framed, and its client area's place then.
    struct RHidden {
        QPointer<QDialog> dialog;
        QPoint clientTopLeft;
    };

    std::vector<RHidden> mHidden;
};

} // namespace

void InstallShowAgainInPlace()
{
    static QPointer<CShowAgainInPlace> installed;
    if (!installed.isNull())
        return;
    installed = new CShowAgainInPlace(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(installed);
}
