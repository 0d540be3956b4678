// Test support: the run log opened on a scratch file in a temporary folder, so that a test
// can read back what the code under test logged. The log, its names and the warning
// counters are globals: one scratch log at a time, on the test's own thread.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/TextFile.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support {

// How the scratch log is kept.
enum class LogKind {
    // As a run keeps it: written to the working file "run.tmp" (gFileNameLogTmp), which the
    // copy step after a warning copies to the visible "run.log" (gFileNameLog).
    WorkingFile,
    // Written straight to "run.log" with both log names empty, so that no copy step runs.
    Direct,
};

// A temporary folder with gLogFile open on a file in it and the warning counters at 0.
// Throws std::runtime_error when the log cannot be opened. The destructor closes the log
// (a close that fails because a test broke the file on purpose is ignored), empties the
// log names, clears the counters and removes the folder.
class ScratchLog {
public:
    explicit ScratchLog(const std::string& prefix, LogKind kind = LogKind::WorkingFile)
        : mTemp(prefix)
    {
        if (kind == LogKind::WorkingFile) {
            gFileNameLogTmp = mTemp.File("run.tmp");
            gFileNameLog = mTemp.File("run.log");
            mLogFile = gFileNameLogTmp;
        } else {
            gFileNameLogTmp.clear();
            gFileNameLog.clear();
            mLogFile = mTemp.File("run.log");
        }
        gClearWarnCounts();
        if (!OpenWrite(gLogFile, mLogFile))
            throw std::runtime_error("cannot open the run log " + mLogFile);
    }

    ~ScratchLog()
    {
        try {
            gLogFile.Close();
        } catch (const std::exception&) {
        }
        gFileNameLogTmp.clear();
        gFileNameLog.clear();
        gClearWarnCounts();
    }

    ScratchLog(const ScratchLog&) = delete;
    ScratchLog& operator=(const ScratchLog&) = delete;

    const TempFolder& Temp() const { return mTemp; }
    // The folder ending in "/", an entry of it, and an entry written with the given bytes.
    std::string Folder() const { return mTemp.Folder(); }
    std::string File(const std::string& name) const { return mTemp.File(name); }
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        return mTemp.Write(name, bytes);
    }

    // The file the log writes to.
    const std::string& LogFile() const { return mLogFile; }

    // Everything written to the log so far, as the bytes on disk (what the log still
    // buffers is written out first).
    std::string LogText() const
    {
        if (gLogFile.IsOpen())
            gLogFile.Flush();
        return ReadBytes(mLogFile);
    }

    // The visible log "run.log" as the last copy step left it.
    std::string VisibleLogText() const { return ReadBytes(mTemp.File("run.log")); }

private:
    TempFolder mTemp;
    std::string mLogFile;
};

// A fixture for the readers that log: a scratch log written straight to "run.log", the
// folder as mDir (ending in "/").
class ScratchLogTest : public ::testing::Test {
protected:
    explicit ScratchLogTest(const std::string& prefix = "scratch-log")
        : mScratch(prefix, LogKind::Direct), mDir(mScratch.Folder())
    {
    }

    // Writes the bytes to a file of the scratch folder; its full name.
    std::string WriteFile(const std::string& name, const std::string& bytes) const
    {
        return mScratch.Write(name, bytes);
    }

    // Everything written to the run log so far.
    std::string LogText() const { return mScratch.LogText(); }

    ScratchLog mScratch;
    const std::string mDir;
};

} // namespace test_support
