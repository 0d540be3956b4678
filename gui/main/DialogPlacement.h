// Placing a dialog centred on the screen at every showing, the frame the window manager draws
// around it included. Qt's own placement re-applies a position that already holds the frame,
// so under a window manager a dialog reopened lower by its title bar each time; this places
// the window's client area, which no window manager shifts.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <functional>

class QObject;
class QWidget;

// Puts the window (not yet mapped: from its show event) so that its frame is centred on the
// available area of its screen (the parent window's screen when it has a parent). The frame's
// margins are the window's own once a window manager has framed it, before that those of
// another framed window of the program, and none without a window manager. A window larger
// than the area starts at the area's top left.
void PlaceCentredOnScreen(QWidget& window);

// Puts the window (from its show event) with its frame centred over its parent window's
// frame (over the screen without a visible parent), moved as far as needed to lie inside the
// available area of the screen: a box over a main window near the screen's edge keeps its
// buttons on the screen.
void PlaceCentredOnParent(QWidget& window);

// Installs, once, the application-wide watch that shows a dialog again where it was when it
// was hidden (where the user left it), its frame in the same place: under a window manager
// Qt took the client's place of a dialog shown again for its frame's and the dialog came back
// lower by its title bar. Only a dialog (a window of the QDialog kind) that had been shown
// framed and that nothing moved while it was hidden is put back; where a dialog first appears
// does not change, and a dialog that places itself as it shows still does (the watch acts
// before the dialog's own show event).
void InstallShowAgainInPlace();

// Whether a window manager has framed the window (its frame margins are known).
bool IsFramed(const QWidget& window);

// The window's frame on the screen: its client area widened by the frame's margins, taken as
// PlaceCentredOnScreen takes them.
QRect FrameRect(const QWidget& window);

// Places the window so that its frame's top left corner is `frameTopLeft` and its frame is
// `frameWidth` wide; the client area keeps its height. The frame's margins as above.
void PlaceFrame(QWidget& window, QPoint frameTopLeft, int frameWidth);

// The available area (without panels) of the screen the window is shown on: its parent
// window's screen when it has a parent, else its own, else the primary screen.
QRect AvailableArea(const QWidget& window);

// A frame moved and if need be shrunk so that it lies inside `area`: a frame that reaches
// beyond the right or bottom edge first gives up its room down to `minimum`, then moves
// back; a frame beyond the left or top edge moves in; a frame larger than the area takes
// the area's size. Pure geometry, frames and areas in screen pixels.
QRect FitFrameInto(const QRect& frame, const QRect& area, const QSize& minimum);

// Puts the window's frame inside the available area of its screen as FitFrameInto does,
// the frame shrinking to no less than `minimum` (frame included) nor the window's minimum
// size: a window that opened partly beyond the screen's edge keeps its buttons and menus
// reachable on a small screen.
void KeepInsideScreen(QWidget& window, const QSize& minimum = QSize());

// From a dialog's show event: its frame, title bar included, inside the available area of
// its screen as KeepInsideScreen puts it (a dialog larger than the area gives up room down
// to its minimum size, then moves in), and once more with the frame the window manager drew
// once it has framed the dialog. A dialog whose title bar lay above the screen could not be
// moved, and buttons beyond the edge could not be reached on a small screen.
void ShowInsideScreen(QWidget& dialog);

// Runs `action` once, when the window manager has framed `window` (at once when it has), as
// long as `context` exists: a place computed from a frame that was not yet there (a window
// shown a moment before) is computed again then. Without a window manager it never runs.
void WhenFramed(QWidget& window, QObject& context, std::function<void()> action);
