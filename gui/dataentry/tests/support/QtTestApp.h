// Test support for the front end's forms: one QApplication on the offscreen platform for the
// whole test program, and answers to modal dialogs given from the event loop once the dialog
// is showing (no timing involved: the answer runs when the dialog is the active modal one).
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <clocale>
#include <cstdlib>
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

// Runs `answer` on the next modal dialog as soon as it is showing.
inline void AnswerNextModal(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(0);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}

} // namespace test_support
