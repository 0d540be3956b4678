// Test support for the program identity and its command line: the stored command line set
// from test arguments, and a fixture that runs a program's checks with its console lines
// caught and no terminal attached, putting every global it touches back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "catalogues/Language.h"
#include "foundation/Globals.h"
#include "foundation/VersionInfo.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ConsoleLines.h"
#include "platform/tests/support/StdinSwap.h"

namespace test_support {

// Sets the stored command line from UTF-8 arguments, the program name first.
inline void SetCommandLineOf(const std::string& program, std::vector<std::string> args)
{
    args.insert(args.begin(), program);
    std::vector<const char*> argv;
    for (const std::string& arg : args)
        argv.push_back(arg.c_str());
    SetCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Standard input is /dev/null, so that a syntax help never pauses; the console lines are
// caught in mConsole. German, warning counters at 0 and the program named alone on the
// command line, before the test and after it.
class ProgramConsoleTest : public ::testing::Test {
protected:
    explicit ProgramConsoleTest(std::string program) : mProgram(std::move(program)) {}

    void SetUp() override
    {
        SetMemoPtr(&mConsole);
        Reset();
    }
    void TearDown() override
    {
        SetMemoPtr(nullptr);
        Reset();
    }

    // The command line of the program with these arguments.
    void SetArgs(std::vector<std::string> args) const { SetCommandLineOf(mProgram, std::move(args)); }

    ConsoleLines mConsole;

private:
    void Reset() const
    {
        gLang = 0;
        gClearWarnCounts();
        SetArgs({});
    }

    StdinFromDevNull mStdin;
    std::string mProgram;
};

} // namespace test_support
