// Hands a file to the desktop's program for its kind ("xdg-open" with the absolute path as
// its one argument), for the view-a-file command and the parameter file's editor. The front
// end does not wait for the viewer; it watches the opener from its event loop and reports a
// start that failed. Main thread only, with the application object; texts are Windows-1252.
#pragma once

#include <string>

// The program that opens files on the desktop.
inline constexpr const char* cDesktopOpener = "xdg-open";

// Starts the opener with the file and answers whether it could be started. When it cannot
// be started, or later ends with an exit code other than 0 (no desktop, no program for the
// file, the program failed), the box msg8254 names the opener and the file; the report of a
// later failure comes from the event loop.
bool OpenWithDesktop(const std::string& absoluteFile);
