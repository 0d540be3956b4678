// Test support for the project readers: a scratch folder per test, files written into it
// byte for byte, and a run log opened on a file there, so that warnings can be read back.
// The log is kept without a working-file copy (gFileNameLogTmp empty).
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Globals.h"
#include "Log.h"

class ScratchLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "w5-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mDir = pattern + "/";
        gFileNameLogTmp.clear();
        gFileNameLog.clear();
        gClearWarnCounts();
        ASSERT_TRUE(OpenWrite(gLogFile, mDir + "run.log"));
    }

    void TearDown() override
    {
        gLogFile.Close();
        gClearWarnCounts();
        std::filesystem::remove_all(mDir);
    }

    // Writes the bytes to a file of the scratch folder; its full name.
    std::string WriteFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(mDir + name, std::ios::binary) << bytes;
        return mDir + name;
    }

    static std::string ReadBytes(const std::string& fileName)
    {
        std::ifstream in(fileName, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Everything written to the run log so far.
    std::string LogText()
    {
        gLogFile.Flush();
        return ReadBytes(mDir + "run.log");
    }

    static std::string Fixture(const std::string& name)
    {
        return std::string(QUARVEL_TEST_DATA) + "/" + name;
    }

    std::string mDir;
};
