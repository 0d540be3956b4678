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
#include <string>
#include <vector>

#include "gui/core/wdows_b.h"
#include "gui/dataentry/tests/support/QtTestApp.h"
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
    // Once the program has ended (the close button comes on), the user reads and closes.
    QTimer user;
    user.setInterval(0);
    QObject::connect(&user, &QTimer::timeout, [&] {
        for (TFormProcessOutput* form : OutputForms()) {
            if (!form->ButtonClose->isEnabled())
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

TEST_F(ProcessOutputTest, MissingProgramStartsNoWindow)
{
    EXPECT_FALSE(ProcessView().RunShown({mFolder.File("absent")}, "absent", true).started);
    EXPECT_FALSE(ProcessView().RunShown({mFolder.File("absent")}, "absent", false).started);
    EXPECT_TRUE(OutputForms().empty());
}

} // namespace
