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
// file, the program failed), the box msg8254a says that no program could show the file, with
// the opener's own reason (the last lines it wrote, else its exit code; the system's reason
// when it could not be started), and names the file to open by hand; the report of a later
// failure comes from the event loop. The opener's output is read, not shown on the console.
bool OpenWithDesktop(const std::string& absoluteFile);
