// The calculation starts on the offscreen platform: the run dialog and its options, the
// argument vectors in the three languages, the exit-code messages, the refusals before
// anything starts, and the real programs (the multi-run driver on the bundled example as a
// noise map, the kernel for receiver points followed by the rating program on annex 9).
// Programs are started as the front end starts them, through the main window's runner; the
// stand-in kernel of the message tests is a shell script that records its arguments.
#include "gui/main/RunKernelDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/FrmVersionState.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/KernelOptions.h"
#include "gui/main/LanguageTexts.h"
#include "gui/main/FormProcessOutput.h"
#include "gui/main/OperationPagesDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/OpenboxTitleBar.h"
#include "gui/main/tests/support/OutputWindowUser.h"
#include "gui/main/tests/support/WindowFrame.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/LiveProcesses.h"
#include "platform/tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

using test_support::AnswerNextModal;
using test_support::OutputWindowUser;
using test_support::ReadBytes;
using test_support::ScriptedUi;
using test_support::TempFolder;

constexpr const char* kTitleChildVariable = "QUARVEL_RUN_DIALOG_TITLE_CHILD";

const std::string M = "\xA8";

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// ---- Options and argument vectors ----

TEST(KernelOptions, ChoiceTable)
{
    const struct {
        RKernelChoice choice;
        std::string options;
    } rows[] = {
        {{true, true, false, false, false}, "p b"},
        {{false, true, false, false, false}, "r b"},
        {{false, true, true, true, false}, "r bmf"},
        {{true, true, true, true, true}, "p bmfr"},
        {{true, true, false, false, true}, "p br"},
        {{true, false, false, false, false}, "p "},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KernelOptions(row.choice), row.options) << row.options;
}

TEST(KernelOptions, ArgumentVectorsPerLanguage)
{
    // A path with blanks, double quotes and an umlaut stays one argument.
    const std::string project = "/data/Tal \"Nord\" \xE4/Anlage 1.wlp";
    const struct {
        std::string options;
        int32_t lang;
        std::vector<std::string> arguments;
    } rows[] = {
        {"p b", 0, {project, "p", "b"}},
        {"r bmf", 1, {project, "r", "bmf", "f"}},
        {"p bmfr", 2, {project, "p", "bmfr", "i"}},
        {"r b", 7, {project, "r", "b"}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(KernelArguments(project, row.options, row.lang), row.arguments) << row.options << row.lang;
    const std::vector<std::string> rating = {"A9p", "/x y/b.txt", "/x y/o.txt"};
    EXPECT_EQ(RatingArguments(rating, 0), rating);
    EXPECT_EQ(RatingArguments(rating, 2), rating); // no Italian letter for the rating program
    std::vector<std::string> french = rating;
    french.push_back("f");
    EXPECT_EQ(RatingArguments(rating, 1), french);
}

TEST(KernelOptions, DialogClicks)
{
    test_support::TestApp();
    TRunKernelDlg d;
    EXPECT_EQ(d.objectName(), "RunKernelDlg");
    EXPECT_TRUE(d.CheckBoxBasic->isChecked());
    EXPECT_FALSE(d.CheckBoxBasic->isEnabled());
    EXPECT_TRUE(d.RadioButtonPunkt->isChecked());
    EXPECT_FALSE(d.CheckBoxMulti->isEnabled());
    EXPECT_EQ(KernelOptions(d), "p b");
    d.RadioButtonRaster->click();
    EXPECT_TRUE(d.CheckBoxMulti->isEnabled());
    d.CheckBoxMeteo->click();
    d.CheckBoxForest->click();
    EXPECT_EQ(KernelOptions(d), "r bmf");
    d.CheckBoxMulti->click();
    // Multi-process, then points: the tick stays but the box is disabled.
    d.RadioButtonPunkt->click();
    EXPECT_FALSE(d.CheckBoxMulti->isEnabled());
    EXPECT_TRUE(d.CheckBoxMulti->isChecked());
    EXPECT_EQ(KernelOptions(d), "p bmf");
    d.RadioButtonRaster->click();
    EXPECT_TRUE(d.CheckBoxMulti->isEnabled());
    EXPECT_TRUE(d.CheckBoxMulti->isChecked());
}

// The dialog shows its whole title in the window manager's title bar in every language: at its
// first showing in a fresh program and after the language menu switched it. Run on a display
// with openbox, where the client width the window manager reports is held against the width
// openbox's bar needs for the title in openbox's own title font.
TEST(RunKernelDlgTitle, TheDialogIsWideEnoughForItsTitleInEveryLanguage)
{
    test_support::RunChildCaseUnderWindowManager("run-dialog-title", "RunKernelDlgTitle.DISABLED_ChildOnTheDisplay",
                                                 kTitleChildVariable, 1280, 1024);
}

// Shows the dialog and expects its whole title and its contents to fit; hides it again.
void ExpectWholeTitleShown(TRunKernelDlg& dialog)
{
    dialog.show();
    const std::optional<test_support::RTitleRoom> room = test_support::OpenboxTitleRoom(dialog);
    ASSERT_TRUE(room.has_value());
    EXPECT_GE(room->clientWidth, room->needed) << dialog.windowTitle().toStdString() << " " << room->detail;
    EXPECT_GE(room->clientWidth, dialog.layout()->totalMinimumSize().width());
    dialog.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !test_support::FrameOnScreen(dialog).has_value(); }, 5000));
}

TEST(RunKernelDlgTitle, DISABLED_ChildOnTheDisplay)
{
    ASSERT_NE(std::getenv(kTitleChildVariable), nullptr) << "run by TheDialogIsWideEnoughForItsTitleInEveryLanguage only";
    const std::unique_ptr<QApplication> application = test_support::StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QMainWindow main;
    main.setGeometry(20, 40, 700, 500);
    main.show();
    for (int32_t lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        // As the start-up makes it, with the German texts, and the language read afterwards.
        gLang = 0;
        TRunKernelDlg made(&main);
        gLang = lang;
        ApplyLanguageTexts();
        EXPECT_EQ(FromQString(made.windowTitle()), msg8239[lang]);
        ExpectWholeTitleShown(made);
        // Shown in the language before, then switched by the language menu.
        gLang = (lang + 2) % 3;
        ApplyLanguageTexts();
        TRunKernelDlg switched(&main);
        ExpectWholeTitleShown(switched);
        gLang = lang;
        ApplyLanguageTexts();
        ExpectWholeTitleShown(switched);
    }
    gLang = 0;
}

// ---- The starts ----

// The main window and browser as far as the starts need them: two real windows, the path
// state on the test's folders, and a record of what was asked.
class CalcHost : public CCalculationHost {
public:
    CalcHost(const std::string& guiDir, const std::string& project) : state(guiDir), project(project)
    {
        main.show();
        browser.show();
    }
    void CommitComment() override { calls.push_back("comment"); }
    bool CheckBeforeRun(bool raster) override
    {
        calls.push_back(raster ? "check raster" : "check points");
        return checkPasses;
    }
    bool SaveBeforeUse(std::string& file) override
    {
        calls.push_back("save");
        if (project.empty())
            return false;
        state.SetProjectFile(project);
        file = project;
        return true;
    }
    std::vector<std::string> SourceNames() override { return sources; }
    bool MainWindowNormal() override { return true; }
    void HideMainWindows() override
    {
        calls.push_back("hide");
        if (FormUserInformation != nullptr)
            infoOnTopWhileRunning = FormUserInformation->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        browser.hide();
        main.hide();
    }
    void ShowMainWindows() override
    {
        calls.push_back("show");
        main.show();
        browser.show();
    }
    CFrmVersionState& PathState() override { return state; }

    CFrmVersionState state;
    std::string project;
    bool checkPasses = true;
    bool infoOnTopWhileRunning = true;
    std::vector<std::string> sources;
    std::vector<std::string> calls;
    QWidget main;
    QWidget browser;
};

class StartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        mInfo = std::make_unique<TFormUserInformation>();
        FormUserInformation = mInfo.get();
        mGui = mTemp.File("gui/");
        mKernel = mTemp.File("kernel/");
        mData = mTemp.File("data/Tal \"Nord\"/");
        fs::create_directories(mGui);
        fs::create_directories(mKernel);
        fs::create_directories(mData);
    }
    void TearDown() override
    {
        FormUserInformation = nullptr;
        gLang = 0;
    }

    // The kernel folder's program and the front end's choice of it.
    void ChooseKernel(const std::string& projectLine)
    {
        mTemp.Write("gui/Paths.txt", Lines({projectLine, mKernel + "quarvel_Kernel"}));
        mTemp.Write("gui/Version.txt", Lines({"quarvel_Kernel.exe", ""}));
    }

    // Answers the next run dialog: the kind and the multi-process box set, then OK.
    void AnswerRunDialog(TRunKernelDlg& d, bool raster, bool multi, int32_t result = 1)
    {
        AnswerNextModal([&d, raster, multi, result](QWidget* modal) {
            ASSERT_EQ(modal, &d);
            (raster ? d.RadioButtonRaster : d.RadioButtonPunkt)->click();
            if (d.CheckBoxMulti->isChecked() != multi)
                d.CheckBoxMulti->click();
            (result == 1 ? d.OKBtn : d.CancelBtn)->click();
        });
    }

    TempFolder mTemp{"quarvel-starts"};
    std::unique_ptr<TFormUserInformation> mInfo;
    std::string mGui, mKernel, mData;
};

// A stand-in kernel (started from the file the start judged, it finds its own name in the
// environment): records its arguments one per line beside itself, writes the error file
// "Fehler/ANLAGE 1_3Err.txt" beside the project from "<program>.err" when that exists, copies
// the files of the folder "<program>.logs" into the log folder "Log/" beside the project, and
// ends with the code in "<program>.code" ("kill": ended by a signal).
class ScriptedKernelTest : public StartsTest {
protected:
    void SetUp() override
    {
        StartsTest::SetUp();
        const std::string kernel = mTemp.Write("kernel/quarvel_Kernel", "#!/bin/sh\n"
                                                                        "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"${QUARVEL_PROGRAM_NAME:-$0}.args\"\n"
                                                                        "if [ -f \"${QUARVEL_PROGRAM_NAME:-$0}.err\" ]; then\n"
                                                                        "  mkdir -p \"$(dirname \"$1\")/Fehler\"\n"
                                                                        "  cp \"${QUARVEL_PROGRAM_NAME:-$0}.err\" \"$(dirname \"$1\")/Fehler/ANLAGE 1_3Err.txt\"\n"
                                                                        "fi\n"
                                                                        "if [ -d \"${QUARVEL_PROGRAM_NAME:-$0}.logs\" ]; then\n"
                                                                        "  mkdir -p \"$(dirname \"$1\")/Log\"\n"
                                                                        "  cp \"${QUARVEL_PROGRAM_NAME:-$0}.logs\"/* \"$(dirname \"$1\")/Log/\"\n"
                                                                        "fi\n"
                                                                        "code=$(cat \"${QUARVEL_PROGRAM_NAME:-$0}.code\")\n"
                                                                        "[ \"$code\" = kill ] && kill -9 $$\n"
                                                                        "exit \"$code\"\n");
        chmod(kernel.c_str(), 0755);
        mTemp.Write("kernel/PathsQuarvel.txt", "Errdateipfad = Fehler/\r\nLogdateipfad = Log/\r\n");
        mProject = mData + "Anlage 1.wlp";
        mTemp.Write("data/Tal \"Nord\"/Anlage 1.wlp", "");
        ChooseKernel(mProject);
    }

    void ExitCode(const std::string& code) { mTemp.Write("kernel/quarvel_Kernel.code", code + "\n"); }
    std::vector<std::string> Arguments() { return SplitLines(ReadBytes(mKernel + "quarvel_Kernel.args")); }

    std::string mProject;
};

TEST_F(ScriptedKernelTest, ExitCodesBecomeOneMessage)
{
    const std::string error = mData + "Fehler/ANLAGE 1_3Err.txt";
    // An error file left by an earlier run, and one the kernel writes in this run.
    const std::string stale = "5\r\nAbbruch. Keine Prim\xE4rfl\xE4" "chendatei angegeben.\r\n";
    const std::string fresh = "3\r\n  Datei fehlt: Gelaende.txt \r\n";
    const std::string freshText = "Datei fehlt: Gelaende.txt";
    const struct {
        std::string code;
        std::string before; // the error file before the start; empty: none
        std::string written; // what the kernel writes into it; empty: nothing
        std::string line;
    } rows[] = {
        {"0", stale, "", msg8200.Text()},
        {"1", stale, "", msg8201.Text()},
        {"2", "", "", msg8202.Text() + Format(msg8202a, {2})},
        {"2", "", fresh, msg8202.Text() + freshText},
        {"4", stale, fresh, msg8202.Text() + freshText},
        {"4", stale, "", msg8202.Text() + Format(msg8202a, {4})},
        {"kill", stale, "", msg8202.Text() + Format(msg8202b, {9, "SIGKILL"})},
        {"kill", stale, fresh, msg8202.Text() + freshText},
    };
    TRunKernelDlg d;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code + (row.before.empty() ? "" : ", an older error file") +
                     (row.written.empty() ? "" : ", the kernel writes one"));
        fs::remove_all(mData + "Fehler");
        fs::remove(mKernel + "quarvel_Kernel.err");
        if (!row.before.empty())
            mTemp.Write("data/Tal \"Nord\"/Fehler/ANLAGE 1_3Err.txt", row.before);
        if (!row.written.empty())
            mTemp.Write("kernel/quarvel_Kernel.err", row.written);
        ExitCode(row.code);
        CalcHost host(mGui, mProject);
        ScriptedUi ui;
        AnswerRunDialog(d, false, false);
        StartImmissionCalculation(host, &d);
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), row.line, ""}));
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_EQ(host.calls, (std::vector<std::string>{"comment", "check points", "save", "hide", "show"}));
        EXPECT_EQ(Arguments(), (std::vector<std::string>{mProject, "p", "b"}));
        EXPECT_TRUE(host.main.isVisible());
        EXPECT_TRUE(host.browser.isVisible());
        EXPECT_TRUE(mInfo->isVisible());
        // With the main window in its normal state the information window is an ordinary
        // window while the program runs, and stays on top again afterwards.
        EXPECT_FALSE(host.infoOnTopWhileRunning);
        EXPECT_TRUE(mInfo->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // The error file outlives the run.
        EXPECT_EQ(fs::exists(error), !row.before.empty() || !row.written.empty());
    }
}

TEST_F(ScriptedKernelTest, AnOlderErrorFileThatLooksNewerIsNotThisRunsError)
{
    // Another error file of the project, dated an hour ahead (a clock set back since, or
    // copied in): the file this run wrote is its error all the same.
    mTemp.Write("data/Tal \"Nord\"/Fehler/ANLAGE 1_9Err.txt", "5\r\nalter Fehler\r\n");
    const auto ahead = fs::file_time_type::clock::now() + std::chrono::hours(1);
    fs::last_write_time(mData + "Fehler/ANLAGE 1_9Err.txt", ahead);
    mTemp.Write("kernel/quarvel_Kernel.err", "3\r\nneuer Fehler\r\n");
    ExitCode("3");
    TRunKernelDlg d;
    CalcHost host(mGui, mProject);
    ScriptedUi ui;
    AnswerRunDialog(d, false, false);
    StartImmissionCalculation(host, &d);
    EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8202.Text() + "neuer Fehler", ""}));
    // The two files stay; the older one is still the newest by its date.
    EXPECT_EQ(host.state.GetLastKernelError(), "alter Fehler");
}

// After a run that ended well, the information window shows the warning lines of the logs this
// run wrote, and names those logs; a log an earlier run left, with its warning, is not this
// run's and stays unsaid.
TEST_F(ScriptedKernelTest, TheWarningsShownAreThoseOfTheLogsThisRunWrote)
{
    const std::string old = "WARN: Empfangspunkt EP2 ausserhalb des Gel\xE4ndes\r\n";
    const std::string freshLine = "WARN: Quelle Stand 50m ohne Sch\xFCsse";
    const std::string fresh = freshLine + "\r\n";
    const struct {
        const char* name;
        std::string logBefore; // "Anlage 1BasisLog.txt" before the start; empty: none
        std::string logName;   // the log the run writes
        std::string logText;
        std::vector<std::string> lines;
    } rows[] = {
        {"an earlier log with a warning, then a clean run", old, "Anlage 1FinalLog.txt", "Rechnung beendet\r\n",
         {msg8200.Text()}},
        {"an earlier log with a warning, the run warns in another", old, "Anlage 1FinalLog.txt",
         "Rechnung beendet\r\n" + fresh,
         {msg8200.Text(), Format(msg8200a, {"Anlage 1FinalLog.txt"}), freshLine}},
        {"the run writes the earlier log anew with its own warning", old, "Anlage 1BasisLog.txt", fresh,
         {msg8200.Text(), Format(msg8200a, {"Anlage 1BasisLog.txt"}), freshLine}},
        {"no earlier log, a clean run", "", "Anlage 1BasisLog.txt", "Rechnung beendet\r\n", {msg8200.Text()}},
    };
    ExitCode("0");
    TRunKernelDlg d;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(mData + "Log");
        fs::remove_all(mKernel + "quarvel_Kernel.logs");
        if (!row.logBefore.empty())
            mTemp.Write("data/Tal \"Nord\"/Log/Anlage 1BasisLog.txt", row.logBefore);
        mTemp.Write("kernel/quarvel_Kernel.logs/" + row.logName, row.logText);
        CalcHost host(mGui, mProject);
        ScriptedUi ui;
        AnswerRunDialog(d, false, false);
        StartImmissionCalculation(host, &d);
        std::vector<std::string> expected = {msg8541.Text()};
        expected.insert(expected.end(), row.lines.begin(), row.lines.end());
        expected.push_back("");
        EXPECT_EQ(ui.info, expected);
        EXPECT_TRUE(ui.boxes.empty());
    }
}

TEST_F(ScriptedKernelTest, ArgumentsInTheThreeLanguages)
{
    ExitCode("0");
    TRunKernelDlg d;
    d.CheckBoxMeteo->setChecked(true);
    d.CheckBoxForest->setChecked(true);
    const struct {
        int32_t lang;
        bool raster;
        std::vector<std::string> arguments;
    } rows[] = {
        {0, false, {mProject, "p", "bmf"}},
        {1, true, {mProject, "r", "bmf", "f"}},
        {2, true, {mProject, "r", "bmf", "i"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lang);
        gLang = row.lang;
        CalcHost host(mGui, mProject);
        ScriptedUi ui;
        AnswerRunDialog(d, row.raster, false);
        StartImmissionCalculation(host, &d);
        EXPECT_EQ(Arguments(), row.arguments);
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541[row.lang], msg8200[row.lang], ""}));
        EXPECT_EQ(host.calls[1], row.raster ? "check raster" : "check points");
    }
}

TEST_F(ScriptedKernelTest, NothingStartsAfterARefusal)
{
    ExitCode("0");
    TRunKernelDlg d;
    {
        // A cancelled dialog: nothing at all.
        CalcHost host(mGui, mProject);
        ScriptedUi ui;
        AnswerRunDialog(d, false, false, 2);
        StartImmissionCalculation(host, &d);
        EXPECT_TRUE(host.calls.empty());
        EXPECT_TRUE(ui.info.empty());
    }
    {
        // The pre-run check fails: the memo says the calculation begins and did not start.
        CalcHost host(mGui, mProject);
        host.checkPasses = false;
        ScriptedUi ui;
        AnswerRunDialog(d, true, false);
        StartImmissionCalculation(host, &d);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"comment", "check raster"}));
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8541a.Text()}));
    }
    {
        // No project file.
        CalcHost host(mGui, "");
        ScriptedUi ui;
        AnswerRunDialog(d, false, false);
        StartImmissionCalculation(host, &d);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"comment", "check points", "save"}));
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8541a.Text()}));
    }
    {
        // No kernel chosen: msg8251.
        mTemp.Write("gui/Version.txt", Lines({"", ""}));
        CalcHost host(mGui, mProject);
        ScriptedUi ui;
        AnswerRunDialog(d, false, false);
        StartImmissionCalculation(host, &d);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg8251.Text());
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8541a.Text()}));
        EXPECT_EQ(host.calls, (std::vector<std::string>{"comment", "check points", "save"}));
    }
    EXPECT_FALSE(fs::exists(mKernel + "quarvel_Kernel.args"));
}

TEST_F(ScriptedKernelTest, MissingMultiRunDriverShowsTheRunnersMessage)
{
    ExitCode("0");
    TRunKernelDlg d;
    CalcHost host(mGui, mProject);
    ScriptedUi ui;
    AnswerRunDialog(d, true, true);
    StartImmissionCalculation(host, &d);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8254.Text() + "\n\n " + mGui + "MultiQuarvel\n " + mProject + " r b");
    // No exit-code message but the calculation that did not start; the windows are back.
    EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8541a.Text()}));
    EXPECT_EQ(host.calls, (std::vector<std::string>{"comment", "check raster", "save", "hide", "show"}));
    EXPECT_TRUE(host.main.isVisible());
    EXPECT_TRUE(host.browser.isVisible());
    EXPECT_TRUE(mInfo->isVisible());
    EXPECT_FALSE(fs::exists(mKernel + "quarvel_Kernel.args")) << "the kernel is not started instead";
}

TEST_F(ScriptedKernelTest, RatingStartRefusesEmptyArgumentsAndAMissingProgram)
{
    {
        CalcHost host(mGui, mProject);
        ScriptedUi ui;
        RunRatingProgram(host, 1, {});
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::OK);
        EXPECT_EQ(ui.boxes[0].text, msg8636.Text());
        EXPECT_EQ(ui.boxes[0].caption, "QuarvelLr");
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8542a.Text(), msg8636.Text()}));
        EXPECT_EQ(host.calls, (std::vector<std::string>{"hide", "show"}));
        EXPECT_TRUE(host.main.isVisible());
        EXPECT_TRUE(mInfo->isVisible());
    }
    {
        // Arguments, but no rating program beside the front end.
        CalcHost host(mGui, mProject);
        ScriptedUi ui;
        gLang = 1;
        RunRatingProgram(host, 0, {"A7p", "b.txt"});
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, msg8254.Text() + "\n\n " + mGui + "QuarvelLr\n A7p b.txt f");
        EXPECT_EQ(ui.info, std::vector<std::string>{msg8542[1]});
        EXPECT_TRUE(host.main.isVisible());
    }
}

TEST(KernelRunFinished, CallbacksWriteTheirLines)
{
    // Outside a start no error file is known to be the program's: how it ended is said.
    const struct {
        RProgramEnd end;
        std::vector<std::string> kernel;
        std::vector<std::string> rating;
    } rows[] = {
        {{0, 0}, {msg8200.Text(), ""}, {msg8203.Text(), ""}},
        {{1, 0}, {msg8201.Text(), ""}, {msg8204.Text(), msg8205.Text(), ""}},
        {{2, 0}, {msg8202.Text() + Format(msg8202a, {2}), ""}, {msg8204.Text(), msg8205.Text(), ""}},
        {{137, 0}, {msg8202.Text() + Format(msg8202a, {137}), ""}, {msg8204.Text(), msg8205.Text(), ""}},
        {{128 + 9, 9}, {msg8202.Text() + Format(msg8202b, {9, "SIGKILL"}), ""}, {msg8204.Text(), msg8205.Text(), ""}},
        {{128 + 15, 15}, {msg8202.Text() + Format(msg8202b, {15, "SIGTERM"}), ""}, {msg8204.Text(), msg8205.Text(), ""}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.end.exitCode) + " signal " + std::to_string(row.end.signal));
        ScriptedUi ui;
        KernelRunFinished(row.end, "ignored");
        EXPECT_EQ(ui.info, row.kernel);
        ui.info.clear();
        RatingRunFinished(row.end, "ignored");
        EXPECT_EQ(ui.info, row.rating);
        EXPECT_EQ(ui.eventRounds, 2);
    }
}

TEST(KernelRunFinished, HowTheProgramEndedInTheThreeLanguages)
{
    const struct {
        RProgramEnd end;
        std::string text[3];
    } rows[] = {
        {{4, 0},
         {"Ausf\xFChrungsfehler: Das Programm endete mit dem Code 4.",
          "Erreur d'ex\xE9" "cution: Le programme s'est termin\xE9 avec le code 4.",
          "Errore di esecuzione: Il programma \xE8 terminato con il codice 4."}},
        {{137, 9},
         {"Ausf\xFChrungsfehler: Das Programm wurde durch das Signal 9 (SIGKILL) beendet.",
          "Erreur d'ex\xE9" "cution: Le programme a \xE9t\xE9 arr\xEAt\xE9 par le signal 9 (SIGKILL).",
          "Errore di esecuzione: Il programma \xE8 stato interrotto dal segnale 9 (SIGKILL)."}},
    };
    for (const auto& row : rows) {
        for (int32_t lang = 0; lang < 3; ++lang) {
            gLang = lang;
            ScriptedUi ui;
            KernelRunFinished(row.end, "ignored");
            EXPECT_EQ(ui.info, (std::vector<std::string>{row.text[lang], ""})) << lang;
        }
    }
    gLang = 0;
}

// ---- The end of a run in the front end's output window ----

// What a user who closed a run's output window and said Yes to stopping it was shown: the
// question, then the stopped run on the information window.
void ExpectStoppedByItsUser(const ScriptedUi& ui)
{
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8206a.Text());
    EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8206.Text(), ""}));
}

// The scripted starts with the front end's output window in place of the console.
class ShownRunTest : public ScriptedKernelTest {
protected:
    void SetUp() override
    {
        ScriptedKernelTest::SetUp();
        InstallQtProcessView();
    }
    void TearDown() override
    {
        SetProcessView(nullptr);
        ScriptedKernelTest::TearDown();
    }

    // A stand-in program at `file` below the test folder.
    void Program(const std::string& file, const std::string& body)
    {
        const std::string path = mTemp.Write(file, "#!/bin/sh\n" + body);
        chmod(path.c_str(), 0755);
    }
};

TEST_F(ShownRunTest, ACalculationStoppedFromItsWindowIsReportedAsStopped)
{
    // The kernel and a child of its own run until they are stopped.
    Program("kernel/quarvel_Kernel", "cd \"$(dirname \"${QUARVEL_PROGRAM_NAME:-$0}\")\"\n"
                                     "sleep 300 & echo $! $$ > pids.tmp; mv pids.tmp pids.txt\n"
                                     "echo 'Berechnung l\xC3\xA4uft'\nwait\n");
    const std::string pids = mKernel + "pids.txt";
    std::vector<pid_t> run;
    OutputWindowUser user([&](TFormProcessOutput& form) {
        if (!fs::exists(pids))
            return false;
        run = test_support::PidsIn(ReadBytes(pids));
        form.close();
        return true;
    });
    TRunKernelDlg d;
    CalcHost host(mGui, mProject);
    ScriptedUi ui({mrYes});
    AnswerRunDialog(d, false, false);
    StartImmissionCalculation(host, &d);
    ExpectStoppedByItsUser(ui);
    ASSERT_EQ(run.size(), 2u);
    for (const pid_t pid : run)
        EXPECT_FALSE(test_support::ProcessAlive(pid)) << pid;
    EXPECT_FALSE(user.openAfterEnd);
    EXPECT_TRUE(host.main.isVisible());
    EXPECT_TRUE(mInfo->isVisible());
}

TEST_F(ShownRunTest, ARunThatEndsAfterAWarningKeepsItsWindowAndSaysSo)
{
    // As the rating program warns of sources without influence and pauses without a
    // terminal: the notice, no prompt.
    const std::string warns = "echo 'Die folgenden Quellen sind ohne Einfluss auf das Resultat,'\n"
                              "printf '!' > \"/proc/self/fd/$QUARVEL_READER_NOTICE_FD\"\nexit 0\n";
    const std::string quiet = "echo 'Die Resultate sind gespeichert.'\nexit 0\n";
    for (int32_t lang = 0; lang < 3; ++lang) {
        for (const bool warning : {true, false}) {
            SCOPED_TRACE(std::to_string(lang) + (warning ? " warning" : " no warning"));
            gLang = lang;
            Program("gui/quarvelLr", warning ? warns : quiet);
            Program("kernel/quarvel_Kernel", warning ? warns : quiet);
            {
                CalcHost host(mGui, mProject);
                ScriptedUi ui;
                OutputWindowUser user;
                RunRatingProgram(host, 1, {"A9P", "b.txt"});
                std::vector<std::string> expected = {msg8542a[lang], msg8203[lang]};
                if (warning)
                    expected.push_back(msg8205a[lang]);
                expected.push_back("");
                EXPECT_EQ(ui.info, expected);
                EXPECT_EQ(user.openAfterEnd, warning) << "the window waits for its user after a warning";
            }
            TRunKernelDlg d;
            CalcHost host(mGui, mProject);
            ScriptedUi ui;
            OutputWindowUser user;
            AnswerRunDialog(d, false, false);
            StartImmissionCalculation(host, &d);
            std::vector<std::string> expected = {msg8541[lang], msg8200[lang]};
            if (warning)
                expected.push_back(msg8205a[lang]);
            expected.push_back("");
            EXPECT_EQ(ui.info, expected);
            EXPECT_EQ(user.openAfterEnd, warning);
        }
    }
    gLang = 0;
}

TEST_F(ShownRunTest, AFailedRunShowsTheProgramsOwnErrorLine)
{
    // The multi-run driver that cannot clear its task folder: its line, then its banner; its
    // error file holds no text.
    const std::string driverFails =
        "printf 'Das Verzeichnis konnte nicht gel\xC3\xB6scht werden: %s/TempTasks/\\n\\n' \"$(dirname \"$1\")\"\n"
        "printf 'MultiQuarvel Fehler.\\n\\n\\n'\n"
        "mkdir -p \"$(dirname \"$1\")/Fehler\"; printf '\\r\\n\\r\\n' > \"$(dirname \"$1\")/Fehler/ANLAGE 1Err.txt\"\n"
        "exit 1\n";
    const struct {
        const char* name;
        bool driver;
        std::string body;
        std::string line;
    } rows[] = {
        {"driver cannot clear its task folder", true, driverFails,
         msg8202.Text() + "Das Verzeichnis konnte nicht gel\xF6scht werden: " +
             mData.substr(0, mData.size() - 1) + "/TempTasks/"},
        {"error file of the run before its output", false,
         "echo 'Zeile der Ausgabe'\nmkdir -p \"$(dirname \"$1\")/Fehler\"\n"
         "printf '3\\r\\n  Parameter fehlt: Raster \\r\\n' > \"$(dirname \"$1\")/Fehler/ANLAGE 1_3Err.txt\"\nexit 1\n",
         msg8202.Text() + "Parameter fehlt: Raster"},
        {"output line before the memory report", false,
         "echo 'Fehler beim Lesen: gelaende.asc'\necho\necho 'Der Speicher wurde korrekt freigegeben.'\nexit 4\n",
         msg8202.Text() + "Fehler beim Lesen: gelaende.asc"},
        {"syntax help after a refused command line", false,
         "echo ' Programm:          quarvel_Kernel'\nprintf '%078d\\n' 0 | tr 0 -\nexit 1\n", msg8201.Text()},
        {"silent exit", false, "exit 1\n", msg8201.Text()},
        {"ended by a signal in a progress line", false, "printf '  12 von 3000 Schritten'\nkill -9 $$\n",
         msg8202.Text() + Format(msg8202b, {9, "SIGKILL"})},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        fs::remove_all(mData + "Fehler");
        Program(row.driver ? "gui/MultiQuarvel" : "kernel/quarvel_Kernel", row.body);
        TRunKernelDlg d;
        CalcHost host(mGui, mProject);
        ScriptedUi ui;
        OutputWindowUser user;
        AnswerRunDialog(d, row.driver, row.driver);
        StartImmissionCalculation(host, &d);
        EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), row.line, ""})) << user.shown;
        EXPECT_TRUE(user.openAfterEnd) << "a failed run's window waits for its user";
    }
}

// ---- The real programs on the bundled example ----

class ExampleStartsTest : public StartsTest {
protected:
    void SetUp() override
    {
        StartsTest::SetUp();
        const std::string example =
            (fs::path(QUARVEL_TEST_DATA) / "../../../../examples/Schiessanlage").lexically_normal().string();
        fs::copy(example + "/Programm", mKernel, fs::copy_options::recursive);
        for (const char* file : {"quarvel_Kernel", "baldll_kivo.so", "baldll_kivo.txt"})
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, mKernel + file);
        for (const char* file : {"MultiQuarvel", "quarvelLr"})
            fs::copy_file(std::string(QUARVEL_BIN_DIR) + "/" + file, mGui + file);
        fs::copy(example + "/Projekt", mData, fs::copy_options::recursive);
        mProject = mData + "Schiessanlage.wlp";
        // A coarser noise map and three jobs keep the run short.
        std::string project = ReadBytes(mProject);
        Replace(project, M + "Raster" + M + "\t20", M + "Raster" + M + "\t40");
        mTemp.Write("data/Tal \"Nord\"/Schiessanlage.wlp", project);
        std::string parameters = ReadBytes(mData + "Parameter.txt");
        Replace(parameters, "MaxThreads     512 ", "MaxThreads     3 ");
        mTemp.Write("data/Tal \"Nord\"/Parameter.txt", parameters);
        ChooseKernel(mProject);
    }

    static void Replace(std::string& text, const std::string& from, const std::string& to)
    {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }

    // The "Name" of every source of the project, in order.
    std::vector<std::string> SourceNames()
    {
        std::vector<std::string> names;
        const std::vector<std::string> lines = SplitLines(ReadBytes(mProject));
        bool inSource = false;
        for (std::string line : lines) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.starts_with(M + M))
                inSource = line == M + M + "Quelle";
            else if (inSource && line.starts_with(M + "Name" + M + "\t"))
                names.push_back(line.substr(M.size() * 2 + 5, line.size() - M.size() * 3 - 5));
        }
        return names;
    }

    std::string mProject;
};

// The files below `folder` (all levels) whose names mark them as temporaries of a result
// ("<name>.<writer>.part", a table's with ".dbf" or ".cpg" after it).
std::vector<std::string> TemporariesBelow(const std::string& folder)
{
    std::vector<std::string> found;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file() && it->path().filename().string().find(".part") != std::string::npos)
            found.push_back(it->path().string());
    return found;
}

// Holds the kernel that the front end starts where it has written a step's results under
// temporary names and put none in place: this process's environment, which the kernel
// inherits, names that stop point and a release that the test never gives, so no continue
// signal lets the kernel go on. The front end runs in this process, so the kernel is a child of
// its own: found held by waiting on this process's children without taking the stop from them.
class HeldKernel {
public:
    HeldKernel()
    {
        setenv(platform::kStopAtVariable, platform::kStopKernelResultsStaged, 1);
        setenv(platform::kStopReleaseVariable, mRelease.Name().c_str(), 1);
    }
    ~HeldKernel()
    {
        unsetenv(platform::kStopAtVariable);
        unsetenv(platform::kStopReleaseVariable);
    }
    HeldKernel(const HeldKernel&) = delete;
    HeldKernel& operator=(const HeldKernel&) = delete;

    // The child of this process that stands at the stop point; 0 while none does.
    static pid_t Held()
    {
        siginfo_t info {};
        if (waitid(P_ALL, 0, &info, WSTOPPED | WNOHANG | WNOWAIT) != 0)
            return 0;
        return info.si_pid;
    }

private:
    test_support::CStopRelease mRelease;
};

// A run stopped with Yes while it writes its results leaves no temporary behind: the kernel
// ended by the stop cannot remove its own, and the front end sweeps its output folders once
// the run's processes are gone.
TEST_F(ExampleStartsTest, AStoppedRunLeavesNoTemporaryInItsOutputFolders)
{
    InstallQtProcessView();
    pid_t held = 0;
    std::vector<std::string> staged;
    std::optional<HeldKernel> kernel(std::in_place);
    OutputWindowUser user([&](TFormProcessOutput& form) {
        held = HeldKernel::Held();
        if (held == 0)
            return false;
        staged = TemporariesBelow(mData);
        form.close();
        return true;
    });
    TRunKernelDlg d;
    CalcHost host(mGui, mProject);
    ScriptedUi ui({mrYes});
    AnswerRunDialog(d, false, false);
    StartImmissionCalculation(host, &d);
    SetProcessView(nullptr);
    kernel.reset();
    ASSERT_NE(held, 0) << "the run ended before it wrote its results";
    EXPECT_FALSE(staged.empty()) << "the kernel was held with its results under temporary names";
    ExpectStoppedByItsUser(ui);
    EXPECT_FALSE(test_support::ProcessAlive(held));
    EXPECT_EQ(TemporariesBelow(mData), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(mData + "Ausgabe/Resultate/Schiessanlage.wlr")) << "the stopped run completed nothing";
}

TEST_F(ExampleStartsTest, MultiRunDriverMergesTheNoiseMap)
{
    TRunKernelDlg d;
    CalcHost host(mGui, mProject);
    ScriptedUi ui;
    AnswerRunDialog(d, true, true);
    StartImmissionCalculation(host, &d);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8200.Text(), ""}));
    EXPECT_TRUE(fs::exists(mData + "TempTasks")) << "the multi-run driver ran, not the kernel";
    const std::string lae = ReadBytes(mData + "Ausgabe/Resultate/Schiessanlage_LAE.wlm");
    EXPECT_NE(lae.find(M + M + M + "L\xE4rmkarten"), std::string::npos);
    EXPECT_NE(lae.find(M + "Karte" + M + "\t"), std::string::npos);
}

// A kernel that refuses the project (a raster spacing below 0) says why on the information
// window in the user's language, run alone or under the multi-run driver.
TEST_F(ExampleStartsTest, AKernelThatRefusesTheProjectGivesItsReason)
{
    std::string project = ReadBytes(mProject);
    Replace(project, M + "Raster" + M + "\t40", M + "Raster" + M + "\t-5");
    mTemp.Write("data/Tal \"Nord\"/Schiessanlage.wlp", project);
    for (const int32_t lang : {0, 1, 2}) {
        for (const bool multi : {false, true}) {
            SCOPED_TRACE(std::to_string(lang) + (multi ? " driver" : " kernel"));
            gLang = lang;
            TRunKernelDlg d;
            CalcHost host(mGui, mProject);
            ScriptedUi ui;
            AnswerRunDialog(d, true, multi);
            StartImmissionCalculation(host, &d);
            EXPECT_TRUE(ui.boxes.empty());
            // The driver refuses the project for its kernels before it makes a task, in the
            // kernel's words: the same reason as the kernel run alone, the value out of its
            // range named at its line.
            ASSERT_EQ(ui.info.size(), 3u);
            EXPECT_EQ(ui.info[0], msg8541[lang]);
            EXPECT_EQ(ui.info[1].rfind(msg8202[lang], 0), 0u) << ui.info[1];
            EXPECT_NE(ui.info[1].find(M + "Raster" + M + " -5: "), std::string::npos) << ui.info[1];
            EXPECT_NE(ui.info[1].find("10000"), std::string::npos) << ui.info[1];
            EXPECT_EQ(ui.info[2], "");
            if (multi) {
                EXPECT_FALSE(fs::exists(mData + "TempTasks/0001")) << "no task was made";
            }
        }
    }
    gLang = 0;
}

// A receiver 50 m inside the terrain's southern edge lies in the margin the kernel keeps: the
// kernel leaves it out with a warning in its log, and the information window says that the
// run ended with warnings and names the receiver, in the user's language (French here).
TEST_F(ExampleStartsTest, AReceiverLeftOutIsNamedOnTheInformationWindow)
{
    std::string project = ReadBytes(mProject);
    // The terrain begins at y = 1198000.
    Replace(project, "2612990\t1198095", "2612990\t1198050");
    mTemp.Write("data/Tal \"Nord\"/Schiessanlage.wlp", project);
    gLang = 1;
    TRunKernelDlg d;
    CalcHost host(mGui, mProject);
    ScriptedUi ui;
    AnswerRunDialog(d, false, false);
    StartImmissionCalculation(host, &d);
    gLang = 0;
    EXPECT_TRUE(ui.boxes.empty());
    ASSERT_GE(ui.info.size(), 5u) << ::testing::PrintToString(ui.info);
    EXPECT_EQ(ui.info[0], msg8541[1]);
    EXPECT_EQ(ui.info[1], msg8200[1]);
    const std::string head = msg8200a[1].substr(0, msg8200a[1].find("%s"));
    EXPECT_TRUE(ui.info[2].starts_with(head) && ui.info[2].find("Log.txt") != std::string::npos) << ui.info[2];
    std::vector<std::string> leftOut;
    for (const std::string& line : ui.info)
        if (line.starts_with(msg4162[1]))
            leftOut.push_back(line);
    ASSERT_EQ(leftOut.size(), 1u) << ::testing::PrintToString(ui.info);
    EXPECT_NE(leftOut[0].find("EP4 hinter Wald"), std::string::npos) << leftOut[0];
    EXPECT_EQ(ui.info.back(), "");
}

TEST_F(ExampleStartsTest, PointRunThenAnnexNineRating)
{
    TRunKernelDlg d;
    {
        CalcHost host(mGui, mProject);
        ScriptedUi ui;
        AnswerRunDialog(d, false, false);
        StartImmissionCalculation(host, &d);
        ASSERT_EQ(ui.info, (std::vector<std::string>{msg8541.Text(), msg8200.Text(), ""}));
    }
    const std::string results = mData + "Ausgabe/Resultate/";
    ASSERT_TRUE(fs::exists(results + "Schiessanlage.wlr"));
    EXPECT_FALSE(fs::exists(mData + "TempTasks"));

    // Annex 9 on the day results with the example's operating data and limit table (the
    // limit table lies beside the rating program, as in the run folder of scripts/run.sh).
    CalcHost host(mGui, mProject);
    host.sources = SourceNames();
    ASSERT_FALSE(host.sources.empty());
    fs::copy_file(mKernel + "GrenzwerteA9.txt", mGui + "GrenzwerteA9.txt");
    ASSERT_TRUE(fs::is_regular_file(mData + "Schiessanlage_BetriebA9.txt"));

    TOperationPagesDlg pages;
    pages.SetPathState(&host.state);
    pages.SetProjectBaseName(mProject);
    pages.SetBuildingFile(mData + "Gebaeude.txt");
    pages.PageControlLSV->setCurrentIndex(1);
    const auto choose = [&pages](QPushButton* button, const std::string& file) {
        AnswerNextModal([file](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(ToQString(file.substr(0, file.rfind('/'))));
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(ToQString(file.substr(file.rfind('/') + 1)));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        button->click();
    };
    choose(pages.ButtonA9dayQuarvelResultFilePath, results + "Schiessanlage.wlr");
    choose(pages.ButtonA9eveQuarvelResultFilePath, results + "Schiessanlage.wlr");
    choose(pages.ButtonA9OperationFilePath, mData + "Schiessanlage_BetriebA9.txt");
    ScriptedUi ui;
    AnswerNextModal([&pages](QWidget* modal) {
        ASSERT_EQ(modal, &pages);
        ASSERT_TRUE(pages.OKBtn->isEnabled());
        pages.OKBtn->click();
    });
    StartRatingCalculation(host, &pages);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ui.info, (std::vector<std::string>{msg8542a.Text(), msg8203.Text(), ""}));
    const std::string output = FromQString(pages.LabelA9ResultFilePath->text());
    EXPECT_TRUE(output.ends_with("/Schiessanlage_A9p.txt")) << output;
    EXPECT_TRUE(fs::is_regular_file(output)) << output;
    EXPECT_TRUE(host.main.isVisible());
}

} // namespace
