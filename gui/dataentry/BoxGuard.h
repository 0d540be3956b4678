// One box at a time from the handlers of the pointer and the focus. A handler of a mouse
// leave, a focus out or an edited cell that may open a box runs through RunBoxHandler; the
// box takes the pointer and the focus from the field, and the leave or focus out that this
// causes would call the same handler again while the first call still waits inside its box.
// User-interface thread only.
#pragma once

#include <functional>
#include <string>

// Runs `handler` unless such a handler is running or a no-number box is open (the events
// that box causes); a call that comes meanwhile is dropped. Whether the handler ran.
bool RunBoxHandler(const std::function<void()>& handler);

// True while a handler started by RunBoxHandler runs or a no-number box is open.
bool BoxHandlerRunning();

// The box "Keine Zahl" (msg4001, caption msgError in the user's language) for a text that is
// no number. The caller shows the field's previous value first, so that whatever the box sets
// off finds a readable field. Handlers run through RunBoxHandler stay quiet while it is open,
// and a no-number box asked for while one is open is not shown again.
void NoNumberBox();
// The same box with the reason a number is refused (a field that takes only some numbers),
// under the same guard.
void NoNumberBox(const std::string& text);
