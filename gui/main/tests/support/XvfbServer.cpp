#include "gui/main/tests/support/XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "gui/main/tests/support/XClients.h"
#include "platform/Spawn.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support {

namespace {

bool OnPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::string_view rest = path == nullptr ? "/usr/bin:/bin" : path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string folder(rest.substr(0, colon));
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
            return true;
    }
    return false;
}

// The display number the server writes on a line of its own when it is ready.
std::string DisplayNumberIn(const std::string& log)
{
    std::size_t start = 0;
    while (start < log.size()) {
        std::size_t end = log.find('\n', start);
        if (end == std::string::npos)
            return {}; // a line still being written
        const std::string line = log.substr(start, end - start);
        bool digits = !line.empty();
        for (const char c : line)
            digits = digits && std::isdigit(static_cast<unsigned char>(c)) != 0;
        if (digits)
            return line;
        start = end + 1;
    }
    return {};
}

} // namespace

std::string MissingPrograms(const std::vector<std::string>& programs)
{
    std::string missing;
    for (const std::string& program : programs) {
        if (!OnPath(program))
            missing += (missing.empty() ? "" : " ") + program;
    }
    return missing;
}

std::string MissingXPrograms()
{
    return MissingPrograms({"Xvfb", "xdotool", "xprop", "xwininfo", "xwd"});
}

XvfbServer::XvfbServer(int width, int height, int depth, const std::string& logFile)
{
    Start(width, height, depth, logFile);
}

XvfbServer::~XvfbServer()
{
    if (mPid <= 0)
        return;
    kill(mPid, SIGTERM);
    platform::WaitForChild(mPid);
}

void XvfbServer::Start(int width, int height, int depth, const std::string& logFile)
{
    const int fd = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        mFailure = "cannot write " + logFile;
        return;
    }
    // "-displayfd 1": the server chooses a free display and writes its number to its
    // standard output, which is the log, once it accepts connections. "-noreset": by default
    // the server resets when its last client leaves (the readiness probe below is one), and a
    // client that connects during the reset is refused ("could not connect to display").
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.newProcessGroup = true;
    int error = 0;
    mPid = platform::Spawn(
        {"Xvfb", "-displayfd", "1", "-screen", "0", screen, "-nolisten", "tcp", "-noreset", "-br"}, options, error);
    close(fd);
    if (mPid <= 0) {
        mFailure = "Xvfb cannot be started (errno " + std::to_string(error) + ")";
        return;
    }
    std::string number;
    const bool told = PollUntil(cGenerousLimitMs, [&] {
        platform::SpawnResult ended;
        if (platform::TryWaitForChild(mPid, ended)) {
            mPid = -1;
            return true;
        }
        number = DisplayNumberIn(ReadBytes(logFile));
        return !number.empty();
    });
    if (!told || number.empty()) {
        mFailure = "Xvfb told no display: " + ReadBytes(logFile);
        return;
    }
    // The number can come before the display takes clients (a client then finds no
    // display and ends): the server counts as started once a client has been served.
    const std::string display = ":" + number;
    RToolRun probe;
    const bool serving = PollUntil(cGenerousLimitMs, [&] {
        probe = RunOnDisplay(display, {"xdotool", "getdisplaygeometry"});
        platform::SpawnResult ended;
        if (platform::TryWaitForChild(mPid, ended)) {
            mPid = -1;
            return true;
        }
        return probe.exitCode == 0;
    });
    if (!serving || mPid <= 0) {
        mFailure = "Xvfb on " + display + " serves no client: " + probe.output + ReadBytes(logFile);
        return;
    }
    mDisplay = display;
}

WindowManager::WindowManager(const std::string& display, const std::string& logFile)
    : mProgram(std::make_unique<XProgram>(display, std::vector<std::string>{"openbox", "--sm-disable"}, logFile))
{
    if (!mProgram->Started()) {
        mFailure = "openbox cannot be started";
        return;
    }
    const bool announced = PollUntil(cGenerousLimitMs, [&] {
        if (!mProgram->Running())
            return true;
        const RToolRun check = RunOnDisplay(display, {"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
        return check.exitCode == 0 && check.output.find("window id #") != std::string::npos;
    });
    if (!announced || !mProgram->Running())
        mFailure = "openbox did not take the display " + display + ": " + ReadBytes(logFile);
}

WindowManager::~WindowManager() = default;

} // namespace test_support
