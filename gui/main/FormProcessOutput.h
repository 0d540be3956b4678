// The window in which a program started by the front end shows its output and errors, where
// the original showed the program's own console window; it looks like one (light fixed-pitch
// text on black), as the messages that point to "the black window" expect. The front end
// installs it as the process view of the runner; a hidden start never comes here. As closing a
// console window ends its program, closing this window during a waited-for run offers to stop
// the program with every process it started.
#pragma once

#include <QDialog>

#include <sys/types.h>

#include <deque>
#include <string>
#include <vector>

#include "gui/core/TerminalLines.h"
#include "gui/core/wdows_b.h"

class QFont;
class QPlainTextEdit;
class QPushButton;
class QSocketNotifier;
class QTimer;

class TFormProcessOutput : public QDialog {
public:
    explicit TFormProcessOutput(QWidget* parent = nullptr);
    ~TFormProcessOutput() override;

    // Starts argv (UTF-8) with its output in MemoOutput, the command as caption. The program
    // leads a session of its own, so that it can be stopped with everything it starts.
    // Waiting: the window is modal (no input reaches the other windows) and the call returns
    // when the program has ended and, unless it ended with 0 without a reader notice
    // (foundation/ReaderPause.h), the window has been closed; closing it while the program
    // runs asks msg8206a, and Yes ends the program's session and the window. Not waiting:
    // the window stays open beside the others until the user closes it; started from a modal
    // dialog it opens above that dialog and takes input.
    // With `programFd` the program is the file open as that descriptor, argv[0] its name.
    RShownEnd Start(const std::vector<std::string>& argv, const std::string& command, bool wait,
                    int programFd = -1);

    bool Running() const { return mPid > 0; }

    QPlainTextEdit* MemoOutput;
    QPushButton* ButtonClose;

protected:
    void reject() override;

private:
    void ReadOutput();
    void ShowOutput();
    void PollChild();
    void CloseOutput();
    void ReadNotice();
    void AskStop();
    void Conclude();
    std::vector<std::string> LastLines() const;

    pid_t mPid = -1;
    int mFd = -1;
    int mNoticeFd = -1; // the read end of the reader-notice pipe
    CTerminalLines mTerminal;
    QSocketNotifier* mNotifier = nullptr;
    QTimer* mPoll = nullptr;
    RShownEnd mResult;
    std::deque<std::string> mTail; // the last finished lines of the output, UTF-8
    bool mWaiting = false;
    bool mAsking = false; // the stop question is open
};

// The font for the programs' output: the preferred font when Qt takes it for one whose
// characters are all equally wide, else a font Qt finds for a typewriter, else the preferred.
QFont FixedPitchFont(const QFont& preferred);

// The runner's view on these windows.
class CQtProcessView : public CProcessView {
public:
    RShownEnd RunShown(const std::vector<std::string>& argv, const std::string& command,
                       bool wait, int programFd = -1) override;
};

// Installs the Qt process view for the rest of the run.
void InstallQtProcessView();
