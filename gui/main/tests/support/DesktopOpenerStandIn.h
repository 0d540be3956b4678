// Test support: a stand-in for the desktop's opener "xdg-open", first on PATH while it lives.
// It is a shell script in a temporary folder: it copies the content it was given over the
// file it is handed (as an editor would that the user saves from), complains on standard
// error when asked to, then records the file, one line per call, and ends with the exit code
// it was given (non-zero: a desktop without a program for the file). It goes only once the
// front end has reaped every opener it ran.
#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/tests/support/TempFolder.h"

namespace test_support {

class DesktopOpenerStandIn {
public:
    // `newContent` empty: the file is left as it is. `complaint` (UTF-8, when not empty) is
    // written to standard error, as a desktop without a viewer explains itself.
    explicit DesktopOpenerStandIn(int exitCode, const std::string& newContent = "", const std::string& complaint = "")
    {
        const std::string content = newContent.empty() ? "" : mFolder.Write("content", newContent);
        std::string script = "#!/bin/sh\necho $$ >> '" + mFolder.File("pids") + "'\n";
        if (!content.empty())
            script += "cat '" + content + "' > \"$1\"\n";
        if (!complaint.empty())
            script += "cat '" + mFolder.Write("complaint", complaint) + "' >&2\n";
        script += "printf '%s\\n' \"$1\" >> '" + mFolder.File("opened") + "'\n";
        script += "exit " + std::to_string(exitCode) + "\n";
        const std::string opener = mFolder.Write("bin/xdg-open", script);
        chmod(opener.c_str(), 0755);
        const char* path = getenv("PATH");
        mOldPath = path != nullptr ? path : "";
        setenv("PATH", (mFolder.File("bin") + ":" + mOldPath).c_str(), 1);
    }
    // Gives the front end's event loop the time to reap every opener it started (a zombie
    // keeps its /proc entry), so that no child of one test is left to the next.
    ~DesktopOpenerStandIn()
    {
        setenv("PATH", mOldPath.c_str(), 1);
        std::istringstream pids(ReadBytes(mFolder.File("pids")));
        for (std::string pid; std::getline(pids, pid);)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !std::filesystem::exists("/proc/" + pid); }, 20000))
                << "opener " << pid << " not reaped";
    }
    DesktopOpenerStandIn(const DesktopOpenerStandIn&) = delete;
    DesktopOpenerStandIn& operator=(const DesktopOpenerStandIn&) = delete;

    // The files handed over so far, in order.
    std::vector<std::string> Opened() const
    {
        std::istringstream lines(ReadBytes(mFolder.File("opened")));
        std::vector<std::string> files;
        for (std::string line; std::getline(lines, line);)
            files.push_back(line);
        return files;
    }

    // Runs the event loop until `count` files were handed over; false when that did not
    // happen within a generous bound (the opener is a short script).
    bool WaitForOpened(std::size_t count) const
    {
        return QTest::qWaitFor([&] { return Opened().size() >= count; }, 20000);
    }

private:
    TempFolder mFolder{"opener"};
    std::string mOldPath;
};

} // namespace test_support
