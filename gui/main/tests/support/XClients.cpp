/*
 * Drives X clients from tests by running command-line tools and parsing what they print.
 * RunOnDisplay wraps a command with OnDisplay, collects its output in a ScratchOutput and waits
 * for its end; window, focus and key functions are built on it. VisibleWindows searches for ids
 * first and then asks xwininfo and xprop about each one, so a window may vanish between the steps
 * and is then dropped. XProgram shares the wrapping but stays in the background, and its state
 * moves on only when Running finds that the child has ended.
 */
#include "gui/main/tests/support/XClients.h"

#include <signal.h>
#include <stdlib.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <sstream>

#include "platform/Sleep.h"
#include "platform/Spawn.h"

namespace test_support {

namespace {

// A file without a name for a tool's output: made in the temporary folder and unlinked at
// once, so nothing is left behind.
class ScratchOutput {
public:
    ScratchOutput()
    {
        // The pattern has to be a writable array: mkostemp puts the chosen name in place of the
        // X's, and unlink needs that name.
        char pattern[] = "/tmp/quarvel-xtool-XXXXXX";
        mFd = mkostemp(pattern, O_CLOEXEC);
        if (mFd >= 0)
            unlink(pattern);
    }
    ~ScratchOutput()
    {
        if (mFd >= 0)
            close(mFd);
    }
    // A copy would close the same descriptor a second time.
    ScratchOutput(const ScratchOutput&) = delete;
    ScratchOutput& operator=(const ScratchOutput&) = delete;

    int Fd() const { return mFd; }
    std::string Read() const
    {
        // A tool that wrote through a duplicate of this descriptor left the shared offset at the
        // end of its output, hence the seek to 0. A failed creation or seek gives an empty text,
        // and a read error ends the text early.
        std::string text;
        if (mFd < 0 || lseek(mFd, 0, SEEK_SET) != 0)
            return text;
        char buffer[4096];
        for (ssize_t n; (n = read(mFd, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }

private:
    int mFd = -1;
};

std::vector<std::string> LinesOf(const std::string& text)
{
    // An empty line in the middle is kept, a final newline adds no extra line, and a last line
    // without a newline still counts.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The value after `label` on the line that starts with it (blanks before it allowed).
std::optional<std::string> ValueAfter(const std::string& text, const std::string& label)
{
    for (const std::string& line : LinesOf(text)) {
        const std::size_t first = line.find_first_not_of(' ');
        // The value begins right behind the label, so labels whose value is compared as text
        // include the blank after the colon. "  Map State: IsViewable" then gives "IsViewable".
        if (first != std::string::npos && line.compare(first, label.size(), label) == 0)
            return line.substr(first + label.size());
    }
    return std::nullopt;
}

// atoi skips the blank that the labels leave in front of the number and stops at the first
// character that is no digit. A missing label gives 0, which the caller can't tell from a real 0.
int IntAfter(const std::string& text, const std::string& label)
{
    const std::optional<std::string> value = ValueAfter(text, label);
    return value ? std::atoi(value->c_str()) : 0;
}

// The quoted text of an xprop line `name(TYPE) = "text"`, its octal escapes and escaped
// quotes and backslashes made bytes again.
std::optional<std::string> PropertyText(const std::string& text, const std::string& name)
{
    for (const std::string& line : LinesOf(text)) {
        // The bracket and the match at column 0 make the name exact: WM_NAME does not match a line
        // that starts with _NET_WM_NAME. A property that is not set is printed without a type in
        // brackets and so gives nothing.
        if (line.rfind(name + "(", 0) != 0)
            continue;
        const std::size_t open = line.find(" = \"");
        if (open == std::string::npos || line.back() != '"')
            return std::nullopt;
        // The separator has 4 characters, and the 5 also takes off the closing quote. In
        // `WM_NAME(STRING) = "ab"` open is 15 and the size 22, which leaves 22 - 15 - 5 = 2
        // characters.
        const std::string quoted = line.substr(open + 4, line.size() - open - 5);
        std::string bytes;
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            if (quoted[i] != '\\' || i + 1 == quoted.size()) {
                bytes += quoted[i];
            } else if (i + 3 < quoted.size() && std::isdigit(static_cast<unsigned char>(quoted[i + 1])) != 0) {
                // "\303" is 3 * 64 + 3 = 195, the byte C3; followed by "\251" (A9) it makes the
                // UTF-8 letter é. Adding 3 here and 1 in the loop steps over the whole escape.
                bytes += static_cast<char>(std::stoi(quoted.substr(i + 1, 3), nullptr, 8));
                i += 3;
            } else {
                bytes += quoted[++i];
            }
        }
        return bytes;
    }
    return std::nullopt;
}

std::optional<RWindow> DescribeWindow(const std::string& display, unsigned long id)
{
    const std::string hex = std::to_string(id);
    const RToolRun info = RunOnDisplay(display, {"xwininfo", "-id", hex});
    // IsViewable means that the window and all its ancestors are mapped; a failed query counts
    // like an unmapped window.
    if (info.exitCode != 0 || ValueAfter(info.output, "Map State: ").value_or("") != "IsViewable")
        return std::nullopt;
    RWindow window;
    window.id = id;
    window.x = IntAfter(info.output, "Absolute upper-left X:");
    window.y = IntAfter(info.output, "Absolute upper-left Y:");
    window.width = IntAfter(info.output, "Width:");
    window.height = IntAfter(info.output, "Height:");
    window.overrideRedirect = ValueAfter(info.output, "Override Redirect State: ").value_or("") == "yes";
    // A window destroyed between the two questions is gone, not a window without a title.
    const RToolRun names = RunOnDisplay(display, {"xprop", "-id", hex, "_NET_WM_NAME", "WM_NAME"});
    if (names.exitCode != 0)
        return std::nullopt;
    // A _NET_WM_NAME that is set but empty still wins and gives an empty title; WM_NAME serves
    // only when the first has no quoted text.
    window.title = PropertyText(names.output, "_NET_WM_NAME").value_or(PropertyText(names.output, "WM_NAME").value_or(""));
    return window;
}

// Standard output and errors arrive mixed, so only lines made wholly of digits are taken as ids
// and messages of the tool are skipped.
std::vector<unsigned long> IdsIn(const std::string& output)
{
    std::vector<unsigned long> ids;
    for (const std::string& line : LinesOf(output)) {
        if (!line.empty() && std::all_of(line.begin(), line.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
            ids.push_back(std::stoul(line));
    }
    return ids;
}

} // namespace

// The condition is tried at least once, even with a limit of 0, and again after each sleep. The
// limit does not interrupt a running `done`, so a slow one can overrun it.
bool PollUntil(int64_t limitMs, const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
        platform::SleepMs(20);
    }
}

// env works through its operands in order, so an entry of `environment` overrides DISPLAY and can
// set QT_QPA_PLATFORM again after its removal. The first operand without "=" is taken as the
// program. The test's own environment stays unchanged.
std::vector<std::string> OnDisplay(const std::string& display, const std::vector<std::string>& argv,
                                   const std::vector<std::string>& environment)
{
    std::vector<std::string> command{"env", "-u", "QT_QPA_PLATFORM", "DISPLAY=" + display};
    command.insert(command.end(), environment.begin(), environment.end());
    command.insert(command.end(), argv.begin(), argv.end());
    return command;
}

// The program spawned is env, so a tool that is not installed shows as env's exit code 127, not as
// a failed start.
RToolRun RunOnDisplay(const std::string& display, const std::vector<std::string>& argv)
{
    ScratchOutput output;
    platform::SpawnOptions options;
    options.outputFd = output.Fd();
    const platform::SpawnResult result = platform::SpawnAndWait(OnDisplay(display, argv), options);
    return RToolRun{result.started, result.exitCode, output.Read()};
}

XProgram::XProgram(const std::string& display, const std::vector<std::string>& argv, const std::string& outputFile,
                   const std::vector<std::string>& environment, const std::string& workingFolder)
{
    // When the file can't be opened, mPid and mStarted keep their defaults: Running is then false,
    // Wait returns nothing at once and the destructor does nothing.
    const int fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    platform::SpawnOptions options;
    options.outputFd = fd;
    options.workingFolder = workingFolder;
    // The destructor's kill(-mPid) depends on this group.
    options.newProcessGroup = true;
    int error = 0;
    mPid = platform::Spawn(OnDisplay(display, argv, environment), options, error);
    close(fd);
    mStarted = mPid > 0;
}

XProgram::~XProgram()
{
    if (Running()) {
        // The negative number addresses the whole process group, so helpers the program started
        // end with it. The wait afterwards reaps the child.
        kill(-mPid, SIGKILL);
        platform::WaitForChild(mPid);
    }
}

bool XProgram::Running()
{
    // Once the exit code is stored the child has been reaped and its pid may belong to another
    // process, so it is not asked about or signalled again.
    if (!mStarted || mExitCode)
        return false;
    platform::SpawnResult result;
    if (!platform::TryWaitForChild(mPid, result))
        return true;
    mExitCode = result.exitCode;
    return false;
}

std::optional<int> XProgram::Wait(int64_t limitMs)
{
    PollUntil(limitMs, [this] { return !Running(); });
    return mExitCode;
}

std::vector<RWindow> VisibleWindows(const std::string& display)
{
    // Depth 0 yields only the root, depth 1 the root and its children; the ids of the first search
    // are taken out of the second.
    const RToolRun root = RunOnDisplay(display, {"xdotool", "search", "--maxdepth", "0", "--name", ""});
    const std::vector<unsigned long> roots = IdsIn(root.output);
    const RToolRun children =
        RunOnDisplay(display, {"xdotool", "search", "--onlyvisible", "--maxdepth", "1", "--name", ""});
    std::vector<RWindow> windows;
    for (const unsigned long id : IdsIn(children.output)) {
        if (std::find(roots.begin(), roots.end(), id) != roots.end())
            continue;
        // A window unmapped since the search is left out.
        if (std::optional<RWindow> window = DescribeWindow(display, id))
            windows.push_back(*window);
    }
    return windows;
}

std::vector<RWindow> WindowsTitled(const std::vector<RWindow>& windows, const std::string& title)
{
    std::vector<RWindow> titled;
    for (const RWindow& window : windows) {
        if (window.title == title)
            titled.push_back(window);
    }
    return titled;
}

bool FocusWindow(const std::string& display, unsigned long id)
{
    return RunOnDisplay(display, {"xdotool", "windowfocus", "--sync", std::to_string(id)}).exitCode == 0;
}

// With -f xdotool reports the window that really holds the focus, which may be a child inside a
// top-level window.
unsigned long FocusedWindow(const std::string& display)
{
    const std::vector<unsigned long> ids = IdsIn(RunOnDisplay(display, {"xdotool", "getwindowfocus", "-f"}).output);
    return ids.empty() ? 0 : ids.front();
}

bool PressKey(const std::string& display, const std::string& key)
{
    return RunOnDisplay(display, {"xdotool", "key", key}).exitCode == 0;
}

bool TypeText(const std::string& display, const std::string& text)
{
    // The "--" ends the options, so a text that starts with "-" is typed as well. With 20 ms
    // between keys, 100 characters take about 2 seconds.
    return RunOnDisplay(display, {"xdotool", "type", "--delay", "20", "--", text}).exitCode == 0;
}

} // namespace test_support
