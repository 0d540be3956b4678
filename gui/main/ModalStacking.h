// Modal windows above the program's stay-on-top windows. On Windows the system lowers the
// topmost windows while a modal box runs; an X window manager keeps a window that stays on top
// (the information window, the coordinate window) above a modal dialog of the main window, so
// the dialog would wait hidden behind it. Main thread only, with the application object.
#pragma once

// Installs, once, the application-wide watch: while a stay-on-top window of the program is
// shown, an application-modal window that opens is made a transient window of it, which puts
// it above it (a window manager stacks a transient window above the window it belongs to, in
// that window's layer); when the modal window closes it gets its own parent window back.
// Nothing else changes: the stay-on-top windows keep their state and their place.
void InstallModalStacking();
