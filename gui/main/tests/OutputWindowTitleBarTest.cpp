// The output window of a running calculation closed from the window manager's title bar:
// the test runs this program again as a child on a virtual display with openbox, where the
// child starts a calculation in the front end's output window and clicks the close button
// of the bar openbox drew for it through the X server, as a user does, and answers the stop
// question that comes up with clicks on its buttons.
#include "gui/main/FormProcessOutput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <signal.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/QtText.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/ModalStacking.h"
#include "gui/main/Msgboxyesnocancel.h"
#include "gui/main/RunKernelDlg.h"
#include "gui/main/Userinformation.h"
#include "gui/main/tests/support/ChildOnDisplay.h"
#include "gui/main/tests/support/OpenboxTitleBar.h"
#include "gui/main/tests/support/OutputWindowUser.h"
#include "gui/main/tests/support/XClients.h"
#include "platform/tests/support/LiveProcesses.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace test_support;

// Tells the child case that it runs on the display the parent prepared.
constexpr const char* kTitleBarChildVariable = "QUARVEL_OUTPUT_TITLE_BAR_CHILD";
// How long the window manager and the window get for a step the user waits for: far more
// than they need, short enough that a step that never comes ends the case.
constexpr int kTitleBarSettleMs = 20000;

TEST(OutputWindowTitleBar, ClosingARunFromTheTitleBarAsksAndNoLetsItGoOnYesStopsIt)
{
    RunChildCaseUnderWindowManager("output-title-bar", "OutputWindowTitleBar.DISABLED_ChildClosesFromTheTitleBar",
                                   kTitleBarChildVariable, 1024, 768);
}

// ---- The child's side

// Whether the X server shows the window (it is mapped and viewable).
bool ViewableOnServer(const QWidget& window)
{
    const RToolRun info = RunOnDisplay(std::getenv("DISPLAY"),
                                       {"xwininfo", "-id", std::to_string(static_cast<unsigned long>(window.winId()))});
    return info.exitCode == 0 && info.output.find("Map State: IsViewable") != std::string::npos;
}

// A user's click with the first mouse button at `where` on the screen, through the server.
bool ClickOnScreen(const QPoint& where)
{
    return RunOnDisplay(std::getenv("DISPLAY"), {"xdotool", "mousemove", "--sync", std::to_string(where.x()),
                                                 std::to_string(where.y()), "click", "1"})
               .exitCode == 0;
}

// What the user met in the stop question.
struct RStopQuestion {
    bool seen = false;
    bool shownOnServer = false;
    std::string text; // UTF-8
};

// Watches for the program's box and, once it shows, reads it and clicks Yes or No through
// the server. A failed answer closes the box (no stop).
class CStopQuestionAnswer {
public:
    CStopQuestionAnswer(bool yes, RStopQuestion& question) : mYes(yes), mQuestion(question)
    {
        mWatch.setInterval(20);
        QObject::connect(&mWatch, &QTimer::timeout, [this] { Look(); });
        mWatch.start();
    }

private:
    void Look()
    {
        TFormMsgBoxYesNoCancel* box = FormMsgBoxYesNoCancel;
        if (box == nullptr || !box->isVisible())
            return;
        mWatch.stop();
        RunAnswer(box, [&] {
            mQuestion.seen = true;
            mQuestion.text = box->Label1->text().toStdString();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
            mQuestion.shownOnServer = ViewableOnServer(*box);
            QPushButton* answer = mYes ? box->ButtonYes : box->ButtonNo;
            ASSERT_TRUE(answer->isVisible());
            ASSERT_TRUE(ClickOnScreen(answer->mapToGlobal(answer->rect().center())));
            QPointer<QWidget> guarded(box);
            ASSERT_TRUE(QTest::qWaitFor([&] { return guarded.isNull() || !guarded->isVisible(); }, kTitleBarSettleMs))
                << "the click did not answer the box";
        });
    }

    bool mYes;
    RStopQuestion& mQuestion;
    QTimer mWatch;
};

// Clicks the close button of the window's title bar and answers the stop question.
RStopQuestion CloseFromTitleBarAndAnswer(TFormProcessOutput& form, bool yes)
{
    RStopQuestion question;
    CStopQuestionAnswer answer(yes, question);
    const std::optional<QPoint> close = OpenboxTitleButtonCentre(form, 'C');
    EXPECT_TRUE(close.has_value()) << "the window has no close button in its title bar";
    if (!close)
        return question;
    EXPECT_TRUE(ClickOnScreen(*close));
    EXPECT_TRUE(QTest::qWaitFor([&] { return question.seen && !FormMsgBoxYesNoCancel->isVisible(); }, kTitleBarSettleMs))
        << "no stop question after the click on the title bar's close button";
    return question;
}

// The user's part while the program runs: the title bar's close with No, then with Yes.
void StopFromTheTitleBar(TFormProcessOutput& form, const std::vector<pid_t>& run)
{
    ASSERT_EQ(run.size(), 2u);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    ASSERT_TRUE(ViewableOnServer(form));

    const RStopQuestion no = CloseFromTitleBarAndAnswer(form, false);
    ASSERT_TRUE(no.seen);
    EXPECT_EQ(no.text, ToQString(msg8206a.Text()).toStdString());
    EXPECT_TRUE(no.shownOnServer);
    // No: the program and its child go on, and so does their window.
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(ViewableOnServer(form));
    ASSERT_TRUE(form.Running());
    EXPECT_TRUE(ProcessAlive(run[0]) && ProcessAlive(run[1]));

    const RStopQuestion yes = CloseFromTitleBarAndAnswer(form, true);
    ASSERT_TRUE(yes.seen);
    EXPECT_EQ(yes.text, ToQString(msg8206a.Text()).toStdString());
    EXPECT_TRUE(yes.shownOnServer);
    QPointer<TFormProcessOutput> guarded(&form);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guarded.isNull() || !guarded->isVisible(); }, kTitleBarSettleMs))
        << "the output window stayed after Yes";
}

TEST(OutputWindowTitleBar, DISABLED_ChildClosesFromTheTitleBar)
{
    ASSERT_NE(std::getenv(kTitleBarChildVariable), nullptr)
        << "run by ClosingARunFromTheTitleBarAsksAndNoLetsItGoOnYesStopsIt only";
    const std::unique_ptr<QApplication> application = StartChildApplication();
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    gLang = 0;
    // As the front end starts: its watch over modal windows, its boxes, its output window.
    InstallModalStacking();
    QMainWindow main;
    main.setWindowTitle("QuarvelGUI");
    CreateMessageForms(&main);
    InstallQtProcessView();

    // A stand-in calculation that starts a child and sleeps until it is stopped; both ids in
    // "pids.txt" once both run.
    TempFolder temp("output-title-bar-child");
    const std::string program = temp.Write("quarvel_Kernel", "#!/bin/sh\n"
                                                             "cd \"$(dirname \"${QUARVEL_PROGRAM_NAME:-$0}\")\"\n"
                                                             "sleep 3600 & echo $! $$ > pids.tmp; mv pids.tmp pids.txt\n"
                                                             "echo 'Berechnung l\xC3\xA4uft'\n"
                                                             "wait\n");
    chmod(program.c_str(), 0755);
    const std::string pids = temp.File("pids.txt");

    std::vector<pid_t> run;
    RProgramEnd end;
    bool reported = false;
    {
        // Should the user's part fail, the program is ended and its window closed by the
        // harness's user: the case goes on to its end.
        OutputWindowUser user([&](TFormProcessOutput& form) {
            if (!std::filesystem::exists(pids))
                return false;
            run = PidsIn(ReadBytes(pids));
            StopFromTheTitleBar(form, run);
            if (::testing::Test::HasFailure()) {
                if (FormMsgBoxYesNoCancel->isVisible())
                    detail::Dismiss(FormMsgBoxYesNoCancel);
                for (const pid_t pid : run)
                    kill(pid, SIGKILL);
            }
            return true;
        });
        // The run's end reported as the front end reports a calculation's.
        CShell shell(program,
                     [&](const RProgramEnd& e, const std::string& command) {
                         end = e;
                         reported = true;
                         KernelRunFinished(e, command);
                     },
                     false);
        EXPECT_TRUE(shell.Run({}));
        EXPECT_FALSE(user.openAfterEnd);
    }

    ASSERT_EQ(run.size(), 2u);
    // Yes ended the program and its child: both leave /proc (bounded only against a hang).
    EXPECT_TRUE(PollUntil(120000, [&] { return !ProcessAlive(run[0]) && !ProcessAlive(run[1]); }))
        << "still running after Yes: " << run[0] << " " << run[1];
    for (const pid_t pid : run) {
        if (ProcessAlive(pid))
            kill(pid, SIGKILL);
    }
    ASSERT_TRUE(reported);
    EXPECT_TRUE(end.stopped);
    EXPECT_EQ(FormUserInformation->MemoInfo->toPlainText().toStdString(), ToQString(msg8206.Text()).toStdString() + "\n");
    SetProcessView(nullptr);
    ReleaseMessageForms();
}

} // namespace
