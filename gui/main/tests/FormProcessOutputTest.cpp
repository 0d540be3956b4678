// The output window of started programs, with real widgets on the offscreen platform and
// stand-in programs written by the test.
#include "gui/main/FormProcessOutput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "foundation/tests/support/ScriptedUi.h"
#include "gui/core/wdows_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
#include "gui/main/tests/support/OutputWindowUser.h"
#include "platform/tests/support/LiveProcesses.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using test_support::TempFolder;

class ProcessOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        test_support::TestApp();
        InstallQtProcessView();
    }
    void TearDown() override { SetProcessView(nullptr); }

    std::string Script(const std::string& name, const std::string& body)
    {
        const std::string file = mFolder.Write(name, "#!/bin/sh\n" + body);
        chmod(file.c_str(), 0755);
        return file;
    }

    TempFolder mFolder;
};

// The open output windows.
std::vector<TFormProcessOutput*> OutputForms()
{
    std::vector<TFormProcessOutput*> forms;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* form = dynamic_cast<TFormProcessOutput*>(w); form != nullptr && form->isVisible())
            forms.push_back(form);
    return forms;
}

TEST_F(ProcessOutputTest, ExitZeroClosesTheWindowByItself)
{
    const std::string program = Script("ok", "echo first line\necho 'to errors' >&2\nexit 0\n");
    int32_t code = -1;
    std::string text;
    // Looks at the window while the program runs: modal, its close button off.
    bool wasModal = false;
    // The front end's windows are hidden while the program runs: the window's closing must
    // not end the front end as the last window's closing does.
    bool quitsOnClose = false;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        for (TFormProcessOutput* form : OutputForms()) {
            wasModal = wasModal || form->windowModality() == Qt::ApplicationModal;
            quitsOnClose = quitsOnClose || form->testAttribute(Qt::WA_QuitOnClose);
            text = form->MemoOutput->toPlainText().toStdString();
        }
    });
    probe.start();
    CShell shell(program, [&](int32_t c, const std::string&) { code = c; }, false);
    EXPECT_TRUE(shell.Run({}));
    probe.stop();
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(quitsOnClose);
    EXPECT_TRUE(OutputForms().empty());
}

TEST_F(ProcessOutputTest, OtherExitsKeepTheWindowUntilClosed)
{
    const std::string program = Script("fails", "echo 'line one'\necho 'error text' >&2\nexit 3\n");
    std::string shown;
    bool closeWasEnabled = false;
    // Once the program has ended, the user reads and closes.
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (TFormProcessOutput* form : OutputForms()) {
            if (form->Running())
                continue;
            closeWasEnabled = true;
            shown = form->MemoOutput->toPlainText().toStdString();
            form->ButtonClose->click();
        }
    });
    user.start();
    int32_t code = -1;
    CShell shell(program, [&](int32_t c, const std::string&) { code = c; }, false);
    EXPECT_TRUE(shell.Run({}));
    user.stop();
    EXPECT_EQ(code, 3);
    EXPECT_TRUE(closeWasEnabled);
    EXPECT_EQ(shown, "line one\nerror text\n");
}

TEST_F(ProcessOutputTest, AStartWithoutWaitingShowsTheOutputAndReapsTheProgram)
{
    const std::string program = Script("version", "echo 'Version 1'\nexit 0\n");
    CShell shell(program, nullptr, false);
    ASSERT_TRUE(shell.Run({"f"}));
    std::vector<TFormProcessOutput*> forms = OutputForms();
    ASSERT_EQ(forms.size(), 1u);
    TFormProcessOutput* form = forms[0];
    EXPECT_NE(form->windowModality(), Qt::ApplicationModal);
    // Events run until the program has ended and its output is in.
    for (int i = 0; i < 100000 && form->Running(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_FALSE(form->Running());
    EXPECT_EQ(form->MemoOutput->toPlainText().toStdString(), "Version 1\n");
    int status = 0;
    EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
    form->ButtonClose->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(OutputForms().empty());
}

// Runs a program without waiting and lets events run until it has ended; the window is
// left open.
TFormProcessOutput* RunToEnd(const std::string& program)
{
    CShell shell(program, nullptr, false);
    if (!shell.Run({}))
        return nullptr;
    std::vector<TFormProcessOutput*> forms = OutputForms();
    if (forms.size() != 1)
        return nullptr;
    for (int i = 0; i < 100000 && forms[0]->Running(); ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    // What is still in the pipe after the program's end.
    QApplication::processEvents();
    return forms[0];
}

void CloseOutputForm(TFormProcessOutput* form)
{
    form->ButtonClose->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(ProcessOutputTest, ProgressIsShownAsOnAConsole)
{
    // The kernel's count of steps: a placeholder line, then each count written over its
    // last 56 characters with 56 backspaces; thousands of them in a long run. Before it some
    // finished lines, after it lines with umlauts and a CR LF. The output comes in pieces,
    // split within the counts, within an umlaut and between "\r" and "\n".
    std::string lines;
    std::string expected;
    for (int i = 1; i <= 60; ++i) {
        lines += "Zeile " + std::to_string(i) + "\n";
        expected += "Zeile " + std::to_string(i) + "\n";
    }
    std::string counts = "Schritte:\n                 " + std::string(42, 'x');
    std::string last;
    for (int done = 1; done <= 3000; ++done) {
        std::string count = std::to_string(done);
        last = std::string(8 - count.size(), ' ') + count + " von     3000 Schritten";
        last += std::string(56 - last.size(), ' ');
        counts += std::string(56, '\b') + last;
    }
    const std::size_t cut = counts.size() - 30;
    const std::vector<std::string> pieces = {
        lines + counts.substr(0, cut),
        counts.substr(cut) + "\nGeb\xC3",
        "\xA4udedatei\r",
        "\nFertig",
    };
    expected += "Schritte:\n   " + last + "\nGeb\xC3\xA4udedatei\nFertig";
    std::string body;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string file = mFolder.Write("piece" + std::to_string(i), pieces[i]);
        body += "cat '" + file + "'\nsleep 0.05\n";
    }
    const std::string program = Script("progress", body);

    // Each change of the text replaces the last line at most: the window never sets its
    // whole text anew, which thousands of counts would make slow.
    int mostRemoved = 0;
    QMetaObject::Connection watch;
    QTimer attach;
    attach.setInterval(0);
    QObject::connect(&attach, &QTimer::timeout, [&] {
        for (TFormProcessOutput* form : OutputForms())
            if (!watch)
                watch = QObject::connect(
                    form->MemoOutput->document(), &QTextDocument::contentsChange,
                    [&](int, int removed, int) { mostRemoved = std::max(mostRemoved, removed); });
    });
    attach.start();
    TFormProcessOutput* form = RunToEnd(program);
    attach.stop();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->Running());
    EXPECT_EQ(form->MemoOutput->toPlainText().toStdString(), expected);
    EXPECT_EQ(form->MemoOutput->document()->blockCount(), 60 + 4);
    EXPECT_TRUE(watch);
    EXPECT_LE(mostRemoved, 60);
    // The window follows the output to its end: the last line is in view, the first not.
    QTextCursor first(form->MemoOutput->document());
    QTextCursor end(form->MemoOutput->document());
    end.movePosition(QTextCursor::End);
    const QRect view = form->MemoOutput->viewport()->rect();
    EXPECT_TRUE(view.contains(form->MemoOutput->cursorRect(end)));
    EXPECT_LT(form->MemoOutput->cursorRect(first).bottom(), view.top());
    QObject::disconnect(watch);
    CloseOutputForm(form);
}

TEST_F(ProcessOutputTest, LooksLikeAConsoleLightTextOnBlack)
{
    // Two lines of heavy characters: their strokes are whole pixels in any font.
    const std::string line = "echo '########  WWWWWWWW  ########  MMMMMMMM'\n";
    TFormProcessOutput* form = RunToEnd(Script("console", line + line));
    ASSERT_NE(form, nullptr);
    const QImage shown = form->MemoOutput->viewport()->grab().toImage();
    ASSERT_FALSE(shown.isNull());
    const qreal ratio = shown.devicePixelRatio();
    const int lineHeight = static_cast<int>(QFontMetrics(form->MemoOutput->font()).lineSpacing() * ratio);
    // What a user sees: the empty lower half of the window dark, and the lines light on it.
    double lowerSum = 0;
    int lowerCount = 0;
    for (int y = shown.height() / 2; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            lowerSum += qGray(shown.pixel(x, y));
            ++lowerCount;
        }
    }
    ASSERT_GT(lowerCount, 0);
    EXPECT_LT(lowerSum / lowerCount, 48.0) << "the background is not dark";
    int brightest = 0;
    int lightPixels = 0;
    for (int y = 0; y < std::min(shown.height(), 3 * lineHeight); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int gray = qGray(shown.pixel(x, y));
            brightest = std::max(brightest, gray);
            lightPixels += gray >= 150 ? 1 : 0;
        }
    }
    EXPECT_GE(brightest, 170) << "the text is not light";
    EXPECT_GE(lightPixels, 40) << "too little light text";
    CloseOutputForm(form);
}

TEST_F(ProcessOutputTest, ProportionalFontsGiveWayToAFixedPitchOne)
{
    // A font Qt takes for fixed pitch stays as it is.
    QFont fixed;
    for (const QString& family : QFontDatabase::families()) {
        const QFont candidate(family);
        if (QFontInfo(candidate).fixedPitch()) {
            fixed = candidate;
            break;
        }
    }
    ASSERT_TRUE(QFontInfo(fixed).fixedPitch()) << "no fixed-pitch font installed";
    EXPECT_EQ(FixedPitchFont(fixed), fixed);
    // A proportional one, as the system may name for its monospace: narrow and wide
    // characters take equal room in the font the window takes instead, at the same size.
    QFont proportional("DejaVu Sans", 11);
    ASSERT_NE(QFontMetrics(proportional).horizontalAdvance("iiiiiiii"),
              QFontMetrics(proportional).horizontalAdvance("WWWWWWWW"));
    const QFont chosen = FixedPitchFont(proportional);
    const QFontMetrics metrics(chosen);
    EXPECT_EQ(metrics.horizontalAdvance("|iiiiiiii|"), metrics.horizontalAdvance("|WWWWWWWW|"))
        << QFontInfo(chosen).family().toStdString();
    EXPECT_EQ(metrics.horizontalAdvance("+--------+"),
              metrics.horizontalAdvance(QString::fromUtf8("| 5 T\xC3\xBCr %|")));
    EXPECT_EQ(chosen.pointSize(), 11);
}

// ---- Closing the window during a run ----

// A stand-in calculation: children in its own process group and in one of their own, one
// deaf to SIGTERM; their ids and its own in "pids.txt" once all run, then it waits.
const char* const kCalculation =
    "cd \"$(dirname \"${QUARVEL_PROGRAM_NAME:-$0}\")\"\n"
    "sleep 300 & echo $! >> pids.tmp\n"
    "perl -e 'setpgrp(0, 0); exec \"sleep\", \"300\"' & echo $! >> pids.tmp\n"
    "sh -c 'trap \"\" TERM; exec sleep 300' & echo $! >> pids.tmp\n"
    "echo $$ >> pids.tmp; mv pids.tmp pids.txt\n"
    "echo 'Berechnung l\xC3\xA4uft'\n"
    "wait\n";

TEST_F(ProcessOutputTest, ClosingARunAsksAndYesEndsTheProgramWithEveryProcessItStarted)
{
    const std::string program = Script("calculation", kCalculation);
    const struct {
        const char* name;
        bool button; // the window's close button, else the title bar's (a close event)
    } rows[] = {{"close button", true}, {"title-bar close", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::filesystem::remove(mFolder.File("pids.txt"));
        test_support::ScriptedUi ui({mrYes});
        std::vector<pid_t> run;
        bool enabledWhileRunning = false;
        RProgramEnd end;
        {
            test_support::OutputWindowUser user([&](TFormProcessOutput& form) {
                if (!std::filesystem::exists(mFolder.File("pids.txt")))
                    return false;
                run = test_support::PidsIn(test_support::ReadBytes(mFolder.File("pids.txt")));
                enabledWhileRunning = form.ButtonClose->isEnabled();
                if (row.button)
                    form.ButtonClose->click();
                else
                    form.close();
                return true;
            });
            CShell shell(program, [&](const RProgramEnd& e, const std::string&) { end = e; }, false);
            EXPECT_TRUE(shell.Run({}));
            EXPECT_FALSE(user.openAfterEnd);
        }
        ASSERT_EQ(run.size(), 4u);
        for (const pid_t pid : run)
            EXPECT_FALSE(test_support::ProcessAlive(pid)) << pid;
        EXPECT_TRUE(enabledWhileRunning);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].kind, EBoxKind::YesNo);
        EXPECT_EQ(ui.boxes[0].text, msg8206a.Text());
        EXPECT_TRUE(end.stopped);
        EXPECT_TRUE(OutputForms().empty());
    }
}

TEST_F(ProcessOutputTest, ClosingARunAndAnsweringNoLetsItGoOn)
{
    // Waits for "go" after recording itself and its child, then ends its child and itself.
    const std::string program = Script("goes-on",
        "cd \"$(dirname \"${QUARVEL_PROGRAM_NAME:-$0}\")\"\n"
        "sleep 300 & child=$!\n"
        "echo $child $$ > pids.tmp; mv pids.tmp pids.txt\n"
        "while [ ! -e go ]; do sleep 0.02; done\n"
        "kill $child; echo fertig; exit 0\n");
    test_support::ScriptedUi ui({mrNo});
    std::vector<pid_t> run;
    bool aliveAfterNo = false;
    bool shownAfterNo = false;
    RProgramEnd end;
    {
        test_support::OutputWindowUser user([&](TFormProcessOutput& form) {
            if (!std::filesystem::exists(mFolder.File("pids.txt")))
                return false;
            run = test_support::PidsIn(test_support::ReadBytes(mFolder.File("pids.txt")));
            form.close();
            shownAfterNo = form.isVisible() && form.Running();
            aliveAfterNo = run.size() == 2 && test_support::ProcessAlive(run[0]) && test_support::ProcessAlive(run[1]);
            mFolder.Write("go", "");
            return true;
        });
        CShell shell(program, [&](const RProgramEnd& e, const std::string&) { end = e; }, false);
        EXPECT_TRUE(shell.Run({}));
        EXPECT_FALSE(user.openAfterEnd);
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8206a.Text());
    EXPECT_TRUE(aliveAfterNo);
    EXPECT_TRUE(shownAfterNo);
    // It ended by itself, with 0: its window closed as after every successful run.
    EXPECT_FALSE(end.stopped);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.lastLines, std::vector<std::string>{"fertig"});
    EXPECT_TRUE(OutputForms().empty());
}

TEST_F(ProcessOutputTest, AYesAfterTheProgramEndedByItselfIsNoStop)
{
    // Leaves a child running, records both and ends with 0 once told to: it has ended, but
    // its end is not yet taken, when the user closes the window and answers Yes.
    const std::string program = Script("ends-when-told",
        "cd \"$(dirname \"${QUARVEL_PROGRAM_NAME:-$0}\")\"\n"
        "sleep 300 & echo $! $$ > pids.tmp; mv pids.tmp pids.txt\n"
        "while [ ! -e go ]; do sleep 0.02; done\n"
        "echo fertig\n");
    test_support::ScriptedUi ui({mrYes});
    std::vector<pid_t> run;
    bool endedBeforeTheQuestion = false;
    RProgramEnd end;
    {
        test_support::OutputWindowUser user([&](TFormProcessOutput& form) {
            if (!std::filesystem::exists(mFolder.File("pids.txt")))
                return false;
            run = test_support::PidsIn(test_support::ReadBytes(mFolder.File("pids.txt")));
            mFolder.Write("go", "");
            // The window takes no event meanwhile: the program's end stays untaken.
            for (int i = 0; i < 20000 && run.size() == 2 && test_support::ProcessAlive(run[1]); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            endedBeforeTheQuestion = run.size() == 2 && !test_support::ProcessAlive(run[1]) && form.Running();
            form.close();
            return true;
        });
        CShell shell(program, [&](const RProgramEnd& e, const std::string&) { end = e; }, false);
        EXPECT_TRUE(shell.Run({}));
        EXPECT_FALSE(user.openAfterEnd);
    }
    ASSERT_TRUE(endedBeforeTheQuestion);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, msg8206a.Text());
    // Its results are whole: the run is reported as it ended, not as stopped.
    EXPECT_FALSE(end.stopped);
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(end.lastLines, std::vector<std::string>{"fertig"});
    // What it left running went, as the answer asked.
    EXPECT_FALSE(test_support::ProcessAlive(run[0]));
    EXPECT_TRUE(OutputForms().empty());
}

// ---- A program that would have waited for its user to read a warning ----

TEST_F(ProcessOutputTest, AReaderNoticeKeepsTheWindowOfASuccessfulRunOpenUntilClosed)
{
    const struct {
        const char* name;
        std::string body;
        bool warned;
    } rows[] = {
        // As the console programs pause without a terminal: the notice, no prompt.
        {"warning", "echo 'Die folgenden Quellen sind ohne Einfluss auf das Resultat,'\n"
                    "printf '!' > \"/proc/self/fd/$QUARVEL_READER_NOTICE_FD\"\nexit 0\n", true},
        {"no warning", "echo 'Die Resultate sind gespeichert.'\nexit 0\n", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string program = Script("notice", row.body);
        RProgramEnd end;
        {
            test_support::OutputWindowUser user;
            CShell shell(program, [&](const RProgramEnd& e, const std::string&) { end = e; }, false);
            EXPECT_TRUE(shell.Run({}));
            EXPECT_EQ(user.openAfterEnd, row.warned);
            if (row.warned) {
                EXPECT_EQ(user.shown, "Die folgenden Quellen sind ohne Einfluss auf das Resultat,\n");
            }
        }
        EXPECT_EQ(end.exitCode, 0);
        EXPECT_EQ(end.warned, row.warned);
        EXPECT_TRUE(OutputForms().empty());
    }
}

TEST_F(ProcessOutputTest, MissingProgramStartsNoWindow)
{
    EXPECT_FALSE(ProcessView().RunShown({mFolder.File("absent")}, "absent", true).started);
    EXPECT_FALSE(ProcessView().RunShown({mFolder.File("absent")}, "absent", false).started);
    EXPECT_TRUE(OutputForms().empty());
}

} // namespace
