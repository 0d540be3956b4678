#include "gui/dataentry/QelReal_b.h"

#include <QFocusEvent>

#include "gui/dataentry/BoxGuard.h"

TQelReal_b::TQelReal_b(QWidget* parent) : TQelEdit(parent) {}

void TQelReal_b::focusOutEvent(QFocusEvent* event)
{
    // Leaving the window or opening a popup is no exit of the control (TQelEdit). Through the
    // guard: a box the check opens takes the focus, and that focus out must not check again.
    const Qt::FocusReason reason = event->reason();
    if (OnCheckExit && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        RunBoxHandler(std::function<void()>(OnCheckExit));
    TQelEdit::focusOutEvent(event);
}
