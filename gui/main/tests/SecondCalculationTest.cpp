// A calculation started from the front end while another calculation of the same project
// runs: the real kernel and the multi-run driver on a copy of the bundled example find the
// lock of the project's output folder held (here by the test process, as a running
// calculation holds it), stop at once, and the information window says why in the user's
// language; the results of the run before stay as they were.
#include "gui/main/RunKernelDlg.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/FrmVersionState.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/FormProcessOutput.h"
#include "gui/main/Userinformation.h"
#include "gui/main/tests/support/OutputWindowUser.h"
#include "platform/FileLock.h"
#include "platform/tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using test_support::AnswerNextModal;
using test_support::OutputWindowUser;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

// The marker byte of the project file's keys.
const std::string kSecondCalcMark = "\xA8";

// The main window and browser as far as a start needs them, on the test's folders.
class SecondCalcHost : public CCalculationHost {
public:
    SecondCalcHost(const std::string& guiDir, const std::string& project) : state(guiDir), project(project)
    {
        main.show();
        browser.show();
    }
    void CommitComment() override {}
    bool CheckBeforeRun(bool) override { return true; }
    bool SaveBeforeUse(std::string& file) override
    {
        state.SetProjectFile(project);
        file = project;
        return true;
    }
    std::vector<std::string> SourceNames() override { return {}; }
    bool MainWindowNormal() override { return true; }
    void HideMainWindows() override
    {
        browser.hide();
        main.hide();
    }
    void ShowMainWindows() override
    {
        main.show();
        browser.show();
    }
    CFrmVersionState& PathState() override { return state; }

    CFrmVersionState state;
    std::string project;
    QWidget main;
    QWidget browser;
};

// Every file below `folder` with its bytes, by its path below the folder.
std::map<std::string, std::string> SecondCalcFilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
    return files;
}

// The example in a temporary folder as the front end finds it: the front end's folder with
// the multi-run driver, the kernel folder with the kernel and its tables, the project in a
// data folder whose name holds blanks and double quotes.
class SecondCalculationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        mInfo = std::make_unique<TFormUserInformation>();
        FormUserInformation = mInfo.get();
        // The programs' output in their window, as the front end shows it.
        InstallQtProcessView();
        mGui = mTemp.File("gui/");
        mKernel = mTemp.File("kernel/");
        mData = mTemp.File("data/Tal \"Nord\"/");
        fs::create_directories(mGui);
        fs::create_directories(mData);
        const std::string example =
            (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal().string();
        fs::copy(example + "/Programm", mKernel, fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"})
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, mKernel + file);
        fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/MultiQuarvel", mGui + "MultiQuarvel");
        fs::copy(example + "/Projekt", mData, fs::copy_options::recursive);
        mProject = mData + "Schiessanlage.wlp";
        // A coarser noise map and three jobs keep the runs short.
        std::string project = ReadBytes(mProject);
        SecondCalcReplace(project, kSecondCalcMark + "Raster" + kSecondCalcMark + "\t20",
                          kSecondCalcMark + "Raster" + kSecondCalcMark + "\t40");
        mTemp.Write("data/Tal \"Nord\"/Schiessanlage.wlp", project);
        std::string parameters = ReadBytes(mData + "Parameter.txt");
        SecondCalcReplace(parameters, "MaxThreads     512 ", "MaxThreads     3 ");
        mTemp.Write("data/Tal \"Nord\"/Parameter.txt", parameters);
        mTemp.Write("gui/Paths.txt", mProject + "\r\n" + mKernel + "quarvel_Kernel\r\n");
        mTemp.Write("gui/Version.txt", "quarvel_Kernel.exe\r\n\r\n");
    }
    void TearDown() override
    {
        SetProcessView(nullptr);
        FormUserInformation = nullptr;
        gLang = 0;
    }

    static void SecondCalcReplace(std::string& text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }

    // Starts the calculation as the user does: the run dialog answered with points or a map, on
    // the multi-run driver or not; the lines of the information window. The program's
    // window is closed once the program has ended.
    std::vector<std::string> Calculate(bool raster, bool multi)
    {
        TRunKernelDlg d;
        SecondCalcHost host(mGui, mProject);
        ScriptedUi ui;
        OutputWindowUser user;
        AnswerNextModal([&d, raster, multi](QWidget* modal) {
            ASSERT_EQ(modal, &d);
            (raster ? d.RadioButtonRaster : d.RadioButtonPunkt)->click();
            if (d.CheckBoxMulti->isChecked() != multi)
                d.CheckBoxMulti->click();
            d.OKBtn->click();
        });
        StartImmissionCalculation(host, &d);
        EXPECT_TRUE(ui.boxes.empty());
        return ui.info;
    }

    TempFolder mTemp{"quarvel-second-calculation"};
    std::unique_ptr<TFormUserInformation> mInfo;
    std::string mGui, mKernel, mData, mProject;
};

// The kernel alone and the multi-run driver each stop with the running calculation's lock
// as their reason, in German, French and Italian, and not with a missing result.
TEST_F(SecondCalculationTest, ACalculationOfAProjectWhoseCalculationRunsIsRefusedWithItsReason)
{
    ASSERT_EQ(Calculate(false, false), (std::vector<std::string>{msg8541.Text(), msg8200.Text(), ""}));
    const std::string output = mData + "Ausgabe/";
    const std::string results = output + "Resultate/";
    ASSERT_TRUE(fs::is_regular_file(results + "Schiessanlage.wlr"));
    const std::map<std::string, std::string> before = SecondCalcFilesBelow(output);

    // The lock as a running kernel or driver holds it, on the folder the kernel writes its
    // detailed results into.
    platform::CFileLock running;
    ASSERT_EQ(running.Take(results + platform::kOutputLockFileName, false, true), platform::CFileLock::Result::Taken);
    for (const int32_t lang : {0, 1, 2}) {
        for (const bool multi : {false, true}) {
            SCOPED_TRACE(std::to_string(lang) + (multi ? " driver" : " kernel"));
            gLang = lang;
            const std::vector<std::string> info = Calculate(true, multi);
            EXPECT_EQ(info, (std::vector<std::string>{msg8541[lang], msg8202[lang] + msg4309b[lang] + results, ""}));
            for (const std::string& line : info)
                EXPECT_FALSE(line.starts_with(msg8202[lang] + msg4331[lang])) << line;
        }
    }
    gLang = 0;
    running.Release();
    EXPECT_TRUE(SecondCalcFilesBelow(output) == before) << "the results of the run before stay as they were";
}

} // namespace
