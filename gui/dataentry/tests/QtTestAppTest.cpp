// The answers to modal dialogs of the test support. A failing answer must not leave its test
// waiting in a dialog nobody closes, and an answer its test never used must not answer the
// next test's dialog. Both are seen from outside: this test program is run again as a child
// process on the disabled cases below, which fail on purpose (disabled, they never run in
// the ordinary runs of the program).
#include "gui/dataentry/tests/support/QtTestApp.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QProcess>
#include <QProcessEnvironment>

#include <iostream>
#include <stdexcept>
#include <string>

namespace {

using test_support::AnswerNextModal;
using test_support::TestApp;

// ---- The cases run in the child only

TEST(DISABLED_QtTestAppChild, AnswerWhoseAssertionFails)
{
    TestApp();
    QDialog first;
    AnswerNextModal([](QWidget* modal) {
        ASSERT_EQ(modal, nullptr) << "assertion in the answer";
        static_cast<QDialog*>(modal)->accept();
    });
    EXPECT_EQ(first.exec(), QDialog::Rejected);
    // Nobody answers this one: the failed test closes it.
    QDialog second;
    EXPECT_EQ(second.exec(), QDialog::Rejected);
    std::cout << "end of the failing test" << std::endl;
}

TEST(DISABLED_QtTestAppChild, AnswerThatThrows)
{
    TestApp();
    QDialog dialog;
    AnswerNextModal([](QWidget*) { throw std::runtime_error("thrown by the answer"); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    std::cout << "end of the throwing test" << std::endl;
}

TEST(DISABLED_QtTestAppChild, AnswerNeverUsed)
{
    TestApp();
    AnswerNextModal([](QWidget* modal) {
        modal->setObjectName("answered by the previous test");
        static_cast<QDialog*>(modal)->accept();
    });
}

TEST(DISABLED_QtTestAppChild, NextTestAnswersItsOwnDialog)
{
    TestApp();
    QDialog dialog;
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_EQ(dialog.objectName().toStdString(), "");
}

// ---- The checks

struct RChildRun {
    bool finished = false;
    int exitCode = -1;
    std::string output;
};

// This test program on the cases of `filter`, stdin from /dev/null, its output merged.
RChildRun RunChild(const std::string& filter)
{
    TestApp();
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child must not write the report file of this run.
    environment.remove("GTEST_OUTPUT");
    child.setProcessEnvironment(environment);
    child.setProgram(QCoreApplication::applicationFilePath());
    child.setArguments({"--gtest_also_run_disabled_tests", QString::fromStdString("--gtest_filter=" + filter)});
    child.setStandardInputFile(QProcess::nullDevice());
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start();
    RChildRun run;
    // Only a guard against the hang this test is about; the cases end at once.
    run.finished = child.waitForFinished(300000);
    if (!run.finished) {
        child.kill();
        child.waitForFinished();
    }
    run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    run.output = child.readAll().toStdString();
    return run;
}

TEST(QtTestApp, AFailingAnswerClosesTheDialogsOfItsTest)
{
    const RChildRun run =
        RunChild("DISABLED_QtTestAppChild.AnswerWhoseAssertionFails:DISABLED_QtTestAppChild.AnswerThatThrows");
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("assertion in the answer"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("end of the failing test"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the answer to a modal dialog threw: thrown by the answer"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("end of the throwing test"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("2 FAILED TESTS"), std::string::npos) << run.output;
}

TEST(QtTestApp, AnAnswerNeverUsedEndsWithItsTest)
{
    const RChildRun run =
        RunChild("DISABLED_QtTestAppChild.AnswerNeverUsed:DISABLED_QtTestAppChild.NextTestAnswersItsOwnDialog");
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("[  PASSED  ] 2 tests."), std::string::npos) << run.output;
}

} // namespace
