// Modal windows above the program's stay-on-top windows. On Windows the system lowers the
// topmost windows while a modal box runs; an X window manager keeps a window that stays on top
// (the information window, the coordinate window) above a modal dialog of the main window, so
// the dialog would wait hidden behind it. A window manager that raises a window raises the
// windows that belong to it along with it, so a box is kept above the dialog it opens from
// only when it belongs to that dialog. Main thread only, with the application object.
#pragma once

class QWidget;

// Installs, once, the application-wide watch: an application-modal window that opens while
// another modal window is active is made a transient window of that modal window, else, or
// when a stay-on-top window of the program is shown that the active modal window does not
// belong to (the modal window opened first), a transient window of that stay-on-top window;
// a plain window, which a window manager does not stack with its transient parent, stays on
// top itself while it is shown. That puts it above that window (a window manager stacks a
// transient window above the window it belongs to, in that window's layer), whoever its own
// parent is: a box that belongs to the main window but opens from a dialog without a parent
// would otherwise raise the main window above the dialog. When the modal window closes it
// gets its own parent window and flags back. Nothing else changes: the stay-on-top windows
// keep their state and their place.
void InstallModalStacking();

// For a window that is not modal and is about to be shown: while a modal window is active it
// becomes a transient window of it, so that it opens above the modal window and takes input
// (the modal window does not block a window that belongs to it).
void OpenAboveActiveModal(QWidget& window);
