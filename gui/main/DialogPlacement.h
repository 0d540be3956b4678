// Placing a dialog centred on the screen at every showing, the frame the window manager draws
// around it included. Qt's own placement re-applies a position that already holds the frame,
// so under a window manager a dialog reopened lower by its title bar each time; this places
// the window's client area, which no window manager shifts.
#pragma once

class QWidget;

// Puts the window (not yet mapped: from its show event) so that its frame is centred on the
// available area of its screen (the parent window's screen when it has a parent). The frame's
// margins are the window's own once a window manager has framed it, before that those of
// another framed window of the program, and none without a window manager. A window larger
// than the area starts at the area's top left.
void PlaceCentredOnScreen(QWidget& window);
