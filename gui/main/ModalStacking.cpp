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

// Whether the window is in the layer of the windows that stay on top: it stays on top itself,
// or it belongs (as a transient window, at any depth) to one that does. A window manager
// keeps a transient window at least in the layer of the window it belongs to.
bool InTopLayer(const QWindow* window)
{
    for (; window != nullptr; window = window->transientParent()) {
        if (window->flags().testFlag(Qt::WindowStaysOnTopHint))
            return true;
    }
    return false;
}

// The window that `window`, about to be shown, is put above: the active modal window, unless
// a stay-on-top window covers it (it opened before that window was shown, as the import
// dialog before the information window that the import fills), then that stay-on-top window;
// null when neither exists. A window that belongs to a covered modal window would open
// beneath the stay-on-top window, its buttons hidden.
QWindow* CarrierFor(const QWidget& window)
{
    QWindow* modal = ActiveModalCarrier(window);
    QWindow* stayOnTop = StayOnTopCarrier(window);
    if (modal != nullptr && (stayOnTop == nullptr || InTopLayer(modal)))
        return modal;
    return stayOnTop;
}

// An X window manager honours a transient parent only for a window of a dialog's kind; a
// plain window (the operating-data editor, which has the buttons to minimise and maximise
// it) would stay in the normal layer beneath the windows that stay on top.
bool TransientIgnored(const QWindow& window)
{
    return window.type() == Qt::Window;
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
    // A window lifted above another window, the parent window and the flags it had before.
    struct RLifted {
        QPointer<QWindow> window;
        QPointer<QWindow> ownParent;
        Qt::WindowFlags ownFlags;
    };

    // Called before the window is mapped: the window manager learns its transient parent
    // when it maps it. A window-modal window keeps its parent: that is the window it blocks.
    void Lift(QWidget& modal)
    {
        if (modal.windowModality() != Qt::ApplicationModal)
            return;
        QWindow* carrier = CarrierFor(modal);
        if (carrier == nullptr)
            return;
        QWindow* window = modal.windowHandle();
        if (Entry(*window) == nullptr)
            mLifted.push_back({window, window->transientParent(), window->flags()});
        window->setTransientParent(carrier);
        // A plain window cannot belong to its carrier: it stays on top itself while it is
        // shown, and so opens above the carrier and every stay-on-top window. The widget's
        // own flags stay as they are (changing them would make a new native window).
        if (TransientIgnored(*window))
            window->setFlags(window->flags() | Qt::WindowStaysOnTopHint);
    }

    void GiveBack(QWindow& window)
    {
        if (const RLifted* lifted = Entry(window)) {
            window.setTransientParent(lifted->ownParent);
            window.setFlags(lifted->ownFlags);
        }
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
