// Test support: the fixture of the tests that open projects through the whole front end: the
// forms as the start-up makes them, beside the example in a data folder, with no project
// named on the command line (the test opens what it needs), and the front end reset after.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "catalogues/Language.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/WinMain.h"
#include "gui/main/tests/support/ExampleStart.h"
#include "gui/main/tests/support/FrontEndReset.h"
#include "platform/tests/support/TempFolder.h"

namespace front_end_test {

class ExampleFormsTest : public ::testing::Test {
protected:
    // `folder` names the test's temporary program folder.
    explicit ExampleFormsTest(const char* folder) : mTemp{folder} {}

    void SetUp() override
    {
        test_support::TestApp();
        gLang = 0;
        WriteMeteoFileLists(mTemp);
        mProject = PutExampleForStart(mTemp);
        // Opened by the test, not at the main window's first showing.
        SetProgramArguments({});
        mKernel = mTemp.File("kernel/quarvel_Kernel");
        mData = mTemp.File("data/");
        mStored = test_support::ReadBytes(mProject);
        InstallMainWindowSeams();
        CreateAllForms(mTemp.Folder());
    }
    void TearDown() override { ResetFrontEnd(); }

    test_support::TempFolder mTemp;
    // The example's project file, the kernel beside it, the data folder (with its "/") and
    // the project's bytes as stored.
    std::string mProject, mKernel, mData, mStored;
};

} // namespace front_end_test
