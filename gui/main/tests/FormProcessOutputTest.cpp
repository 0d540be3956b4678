// The output window of started programs, with real widgets on the offscreen platform and
// stand-in programs written by the test.
#include "gui/main/FormProcessOutput.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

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

TEST_F(ProcessOutputTest, MissingProgramStartsNoWindow)
{
    EXPECT_FALSE(ProcessView().RunShown({mFolder.File("absent")}, "absent", true).started);
    EXPECT_FALSE(ProcessView().RunShown({mFolder.File("absent")}, "absent", false).started);
    EXPECT_TRUE(OutputForms().empty());
}

} // namespace
