// Test support for front-end process tests on a real X display: programs run with the
// display (the X tools waited for, a program under test in the background), the mapped
// top-level windows with their titles and places, the input focus and key presses through
// xdotool, and bounded polling. Without a window manager the top-level windows are the root's
// children and sit exactly where their program puts them. Texts are UTF-8.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace test_support {

// The upper limit of every wait of the display tests: far beyond what any step needs, so
// that it only ends a test that hangs (under the sanitizers a step takes seconds, not minutes).
inline constexpr int64_t cGenerousLimitMs = 10 * 60 * 1000;

// Asks `done` every 20 ms until it answers true or `limitMs` has passed; whether it did.
bool PollUntil(int64_t limitMs, const std::function<bool()>& done);

// The arguments that start argv on the display: /usr/bin/env with DISPLAY set, the test's
// own choice of Qt platform removed, then `environment` ("NAME=value" each).
std::vector<std::string> OnDisplay(const std::string& display, const std::vector<std::string>& argv,
                                   const std::vector<std::string>& environment = {});

// How a waited-for tool ended and what it wrote (standard output and errors together).
struct RToolRun {
    bool started = false;
    int exitCode = -1;
    std::string output;
};

// Runs argv on the display and waits for it.
RToolRun RunOnDisplay(const std::string& display, const std::vector<std::string>& argv);

// A program under test, started in the background on the display with its output in a file.
// The destructor ends it (SIGKILL) when it still runs.
class XProgram {
public:
    XProgram(const std::string& display, const std::vector<std::string>& argv, const std::string& outputFile,
             const std::vector<std::string>& environment = {}, const std::string& workingFolder = {});
    ~XProgram();
    XProgram(const XProgram&) = delete;
    XProgram& operator=(const XProgram&) = delete;

    bool Started() const { return mStarted; }
    // True while the program runs (it is reaped when it has ended).
    bool Running();
    // Waits (bounded by `limitMs`) for the end; its exit code (128 + signal after a signal),
    // or nothing when it still runs.
    std::optional<int> Wait(int64_t limitMs);

private:
    pid_t mPid = -1;
    bool mStarted = false;
    std::optional<int> mExitCode;
};

// A mapped top-level window: X id, title (_NET_WM_NAME, else WM_NAME; empty when it has
// none), place on the screen and whether it bypasses window management (menus, tool tips).
struct RWindow {
    unsigned long id = 0;
    std::string title;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool overrideRedirect = false;
};

// The mapped children of the root window (the root itself left out).
std::vector<RWindow> VisibleWindows(const std::string& display);

// The windows whose title is `title`.
std::vector<RWindow> WindowsTitled(const std::vector<RWindow>& windows, const std::string& title);

// Gives the window the keyboard focus, as a window manager does with the window the user
// turns to, and waits until the server reports it.
bool FocusWindow(const std::string& display, unsigned long id);

// The window that has the keyboard focus (0 when none or the pointer's).
unsigned long FocusedWindow(const std::string& display);

// Presses and releases one key or chord in xdotool's names ("alt+r", "Down", "Return").
bool PressKey(const std::string& display, const std::string& key);

// Types the text into the window that has the focus, key by key, as a user does.
bool TypeText(const std::string& display, const std::string& text);

} // namespace test_support
