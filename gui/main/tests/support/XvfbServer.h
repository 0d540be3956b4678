// Test support for front-end process tests on a real X display: an X virtual frame buffer
// started for one test on a display no other program uses, and the check that the X programs
// these tests need are installed; a window manager on such a display for the tests of window
// stacking and focus. Texts are UTF-8; nothing here needs Qt.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

namespace test_support {

// The programs of the list that are not found along PATH, blank-separated; empty when all
// are there.
std::string MissingPrograms(const std::vector<std::string>& programs);
// The same for the X programs every display test calls: Xvfb, xdotool, xprop, xwininfo, xwd.
std::string MissingXPrograms();

// One Xvfb with a single screen of width x height pixels at `depth` bits, a black root and
// no TCP listener. The server picks the first free display itself and tells its number once
// it accepts clients, so tests running side by side never share one. The server's messages
// go to `logFile`. The destructor ends the server and waits for it.
class XvfbServer {
public:
    XvfbServer(int width, int height, int depth, const std::string& logFile);
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // True when the server runs and has told its display.
    bool Running() const { return !mDisplay.empty(); }
    // ":N"; empty when the start failed.
    const std::string& Display() const { return mDisplay; }
    // Why the start failed (with the server's messages); empty after a good start.
    const std::string& Failure() const { return mFailure; }

private:
    void Start(int width, int height, int depth, const std::string& logFile);

    pid_t mPid = -1;
    std::string mDisplay;
    std::string mFailure;
};

class XProgram;

// The window manager openbox on the display, without a session manager, its messages going to
// `logFile`. It counts as started once it has announced itself on the root window
// (_NET_SUPPORTING_WM_CHECK): from then on it manages every window mapped. The destructor
// ends it; end it before its display.
class WindowManager {
public:
    WindowManager(const std::string& display, const std::string& logFile);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    bool Running() const { return mFailure.empty(); }
    // Why the start failed (with the manager's messages); empty after a good start.
    const std::string& Failure() const { return mFailure; }

private:
    std::unique_ptr<XProgram> mProgram;
    std::string mFailure;
};

} // namespace test_support
