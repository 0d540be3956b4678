// Test support for the run-file names: a program folder and a project folder in a scratch
// folder, the console text caught, and the run log and warning counters the code under test
// touches put back after each test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "foundation/Globals.h"
#include "foundation/TextFile.h"
#include "foundation/WriteLine.h"
#include "platform/tests/support/TempFolder.h"

namespace test_support {

// The folders "prog/" (mProg) and "proj/" (mProj) below a fresh temporary folder (mRoot),
// all ending in "/"; the console text goes to mConsole. A derived fixture calls SetUp
// first and then writes its own files.
class RunFoldersTest : public ::testing::Test {
protected:
    explicit RunFoldersTest(const std::string& prefix) : mTemp(prefix) {}

    void SetUp() override
    {
        mRoot = mTemp.Folder();
        mProg = mRoot + "prog/";
        mProj = mRoot + "proj/";
        std::filesystem::create_directories(mProg);
        std::filesystem::create_directories(mProj);
        SetConsoleStream(&mConsole);
        gClearWarnCounts();
    }
    void TearDown() override
    {
        SetConsoleStream(nullptr);
        if (gLogFile.IsOpen()) {
            gLogFile.Close();
        }
        gFileNameLog.clear();
        gFileNameLogTmp.clear();
        gClearWarnCounts();
    }

    // Writes the bytes unchanged to the file; its name.
    static std::string Write(const std::string& name, const std::string& bytes)
    {
        WriteBytes(name, bytes);
        return name;
    }
    // The project's parameter file "param.txt".
    void WriteParams(const std::string& text) const { Write(mProj + "param.txt", text); }

    // The error text of a check that must fail.
    template <class Names>
    static std::string ErrorOf(Names& names)
    {
        std::string error;
        EXPECT_FALSE(names.Check(error));
        return error;
    }

    TempFolder mTemp;
    std::string mRoot, mProg, mProj;
    std::ostringstream mConsole;
};

} // namespace test_support
