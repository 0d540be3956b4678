// Test support: plays the user at the output windows of started programs (TFormProcessOutput)
// while the front end waits for a run: it may act once on the window of a running program,
// and reads and closes a window still shown once its program has ended.
#pragma once

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>

#include "gui/main/FormProcessOutput.h"

namespace test_support {

class OutputWindowUser {
public:
    // `whileRunning` answers true when it has acted on the running program's window; it is
    // not asked again then.
    explicit OutputWindowUser(std::function<bool(TFormProcessOutput&)> whileRunning = nullptr)
        : mWhileRunning(std::move(whileRunning))
    {
        mTimer.setInterval(10);
        QObject::connect(&mTimer, &QTimer::timeout, [this] { Look(); });
        mTimer.start();
    }

    // A window was still shown after its program had ended, and what it showed then.
    bool openAfterEnd = false;
    std::string shown;

private:
    void Look()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* form = dynamic_cast<TFormProcessOutput*>(widget);
            if (form == nullptr || !form->isVisible())
                continue;
            if (form->Running()) {
                if (mWhileRunning && mWhileRunning(*form))
                    mWhileRunning = nullptr;
                continue;
            }
            openAfterEnd = true;
            shown = form->MemoOutput->toPlainText().toStdString();
            form->ButtonClose->click();
        }
    }

    std::function<bool(TFormProcessOutput&)> mWhileRunning;
    QTimer mTimer;
};

} // namespace test_support
