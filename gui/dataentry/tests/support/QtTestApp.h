// Test support for the front end's forms: one QApplication on the offscreen platform for the
// whole test program, and answers to modal dialogs given from the event loop once the dialog
// is showing (no timing involved: the answer runs when the dialog is the active modal one).
// An answer that fails (a fatal assertion returns from it, or it throws) must not leave the
// test waiting in the dialog's event loop: the dialog is closed, and so is every modal dialog
// that is open or opens later in that test, so that the failing test runs to its end.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <clocale>
#include <cstdlib>
#include <exception>
#include <functional>

namespace test_support {

inline QApplication& TestApp()
{
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        auto* created = new QApplication(argc, argv);
        // As the program does: Qt sets the locale from the environment.
        setlocale(LC_NUMERIC, "C");
        return created;
    }();
    return *app;
}

namespace detail {

inline const ::testing::TestInfo* CurrentTest()
{
    return ::testing::UnitTest::GetInstance()->current_test_info();
}

// Closes the modal dialog as its user would: Cancel for a dialog, the window's close else.
inline void Dismiss(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

// From the first failed answer of a test to its end, every modal dialog is closed as soon as
// it is the active one: nobody is left to answer it.
inline void DismissModalsOfFailedTest()
{
    const ::testing::TestInfo* failed = CurrentTest();
    // One closer per failed test is enough.
    static const ::testing::TestInfo* closing = nullptr;
    if (failed != nullptr && failed == closing)
        return;
    closing = failed;
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, failed] {
        if (CurrentTest() != failed) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal->isVisible())
            Dismiss(modal);
    });
    poll->start();
}

} // namespace detail

// Runs `answer` on the modal dialog that is showing. When the answer fails (a fatal
// assertion inside it, or an exception, which is reported) and the dialog is still open, the
// dialog is closed and the rest of the test's modal dialogs are closed as they show.
inline void RunAnswer(QWidget* modal, const std::function<void()>& answer)
{
    const ::testing::TestInfo* test = detail::CurrentTest();
    const int partsBefore = test != nullptr ? test->result()->total_part_count() : 0;
    QPointer<QWidget> guarded(modal);
    bool failed = false;
    try {
        answer();
    } catch (const std::exception& error) {
        ADD_FAILURE() << "the answer to a modal dialog threw: " << error.what();
        failed = true;
    } catch (...) {
        ADD_FAILURE() << "the answer to a modal dialog threw";
        failed = true;
    }
    if (test != nullptr) {
        const ::testing::TestResult* result = test->result();
        for (int i = partsBefore; i < result->total_part_count(); ++i)
            failed = failed || result->GetTestPartResult(i).fatally_failed();
    }
    if (!failed)
        return;
    if (!guarded.isNull() && guarded->isVisible())
        detail::Dismiss(guarded);
    detail::DismissModalsOfFailedTest();
}

// Runs `answer` on the next modal dialog as soon as it is showing (see RunAnswer for an
// answer that fails). An answer still waiting when its test has ended is dropped: it belongs
// to that test, not to the next one's dialogs.
inline void AnswerNextModal(std::function<void(QWidget*)> answer)
{
    const ::testing::TestInfo* owner = detail::CurrentTest();
    auto* poll = new QTimer(QCoreApplication::instance());
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, answer, owner] {
        if (owner != nullptr && detail::CurrentTest() != owner) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        RunAnswer(modal, [&] { answer(modal); });
    });
    poll->start();
}

} // namespace test_support
