#include "gui/main/FormProcessOutput.h"

#include <QEventLoop>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QVBoxLayout>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <string_view>
#include <thread>

#include "catalogues/LanguageGUI.h"
#include "foundation/ReaderPause.h"
#include "foundation/UiServices.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/ModalStacking.h"
#include "platform/CodePage.h"

namespace {

// The console's colours: light grey on black.
const QColor kConsoleBackground(0, 0, 0);
const QColor kConsoleText(204, 204, 204);

// How long a stopped program and its processes have to end on SIGTERM (to remove their
// temporaries) before SIGKILL ends them.
constexpr std::chrono::milliseconds kStopGrace(500);

// How many of the last output lines the window hands on with the program's end (the
// program's error line is among them).
constexpr std::size_t kTailLines = 16;

} // namespace

TFormProcessOutput::TFormProcessOutput(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormProcessOutput");
    // While a calculation runs the front end's own windows are hidden, so this window is the
    // only one shown: its closing must not count as the last window closing, which would end
    // the front end in the middle of its calculation start.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(720, 420);
    MemoOutput = new QPlainTextEdit(this);
    MemoOutput->setObjectName("MemoOutput");
    MemoOutput->setReadOnly(true);
    // The progress line is rewritten thousands of times in a run: no undo history of it.
    MemoOutput->setUndoRedoEnabled(false);
    // The programs draw boxes and tables with characters: they line up only in a font whose
    // characters are all equally wide, as in the console the programs were written for.
    MemoOutput->setFont(FixedPitchFont(QFontDatabase::systemFont(QFontDatabase::FixedFont)));
    // The window stands in for the console, which the messages call the black window: light
    // text on black.
    QPalette console = MemoOutput->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        console.setColor(group, QPalette::Base, kConsoleBackground);
        console.setColor(group, QPalette::Window, kConsoleBackground);
        console.setColor(group, QPalette::Text, kConsoleText);
        console.setColor(group, QPalette::Highlight, kConsoleText);
        console.setColor(group, QPalette::HighlightedText, kConsoleBackground);
    }
    MemoOutput->setPalette(console);
    MemoOutput->viewport()->setAutoFillBackground(true);
    ButtonClose = new QPushButton(ToQString(msg8403.Text()), this);
    ButtonClose->setObjectName("ButtonClose");
    ButtonClose->setEnabled(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ButtonClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(MemoOutput);
    layout->addLayout(buttons);
    connect(ButtonClose, &QPushButton::clicked, this, [this] {
        if (mWaiting && mPid > 0)
            AskStop();
        else if (mWaiting)
            done(mResult.exitCode);
        else
            close();
    });
}

TFormProcessOutput::~TFormProcessOutput()
{
    CloseOutput();
    if (mNoticeFd >= 0)
        ::close(mNoticeFd);
    if (mPid > 0) {
        // The window goes before its program: the program loses its output pipe, and a
        // thread of its own reaps it, so that no zombie stays behind.
        const pid_t pid = mPid;
        std::thread([pid] { platform::WaitForChild(pid); }).detach();
    }
}

RShownEnd TFormProcessOutput::Start(const std::vector<std::string>& argv, const std::string& command,
                                    bool wait, int programFd)
{
    mWaiting = wait;
    mResult = RShownEnd{};
    mTail.clear();
    setWindowTitle(ToQString(command));
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        mResult.error = errno;
        return mResult;
    }
    // The pipe through which the program says that its user must read its output before
    // the window goes (its pause for Enter without a terminal).
    int notice[2];
    if (pipe2(notice, O_CLOEXEC) != 0) {
        mResult.error = errno;
        ::close(fds[0]);
        ::close(fds[1]);
        return mResult;
    }
    platform::SpawnOptions options;
    options.programFd = programFd;
    options.outputFd = fds[1];
    // A session of its own: stopping the run reaches every process the program starts,
    // also those in process groups of their own (the multi-run driver's kernels).
    options.newSession = true;
    options.inheritedFds = {notice[1]};
    options.environment = {std::string(kReaderNoticeVariable) + "=" + std::to_string(notice[1])};
    int error = 0;
    mPid = platform::Spawn(argv, options, error);
    ::close(fds[1]);
    ::close(notice[1]);
    if (mPid < 0) {
        ::close(fds[0]);
        ::close(notice[0]);
        mResult.error = error;
        return mResult;
    }
    mResult.started = true;
    mFd = fds[0];
    fcntl(mFd, F_SETFL, fcntl(mFd, F_GETFL) | O_NONBLOCK);
    mNoticeFd = notice[0];
    fcntl(mNoticeFd, F_SETFL, fcntl(mNoticeFd, F_GETFL) | O_NONBLOCK);
    // A waited-for program can be stopped from the window at any time; a window beside the
    // others closes once its program has ended.
    ButtonClose->setEnabled(wait);
    mNotifier = new QSocketNotifier(mFd, QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, [this] { ReadOutput(); });
    // The program's end is asked for, not signalled: a program may leave children behind
    // that keep the pipe open after it has ended.
    mPoll = new QTimer(this);
    mPoll->setInterval(20);
    connect(mPoll, &QTimer::timeout, this, [this] { PollChild(); });
    mPoll->start();
    if (!wait) {
        setModal(false);
        // Started from a modal dialog (the kernel choice's version check), the window belongs
        // to that dialog: else it would open behind it and take no input until it closes.
        OpenAboveActiveModal(*this);
        show();
        return mResult;
    }
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    if (isVisible())
        loop.exec();
    return mResult;
}

void TFormProcessOutput::ReadOutput()
{
    if (mFd < 0)
        return;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(mFd, buffer, sizeof(buffer));
        if (n > 0) {
            mTerminal.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
            continue;
        }
        if (n == 0) { // every writer has closed the pipe
            mTerminal.Flush();
            CloseOutput();
        }
        break; // EAGAIN: nothing more for now
    }
    ShowOutput();
}

// The window shows the output as the console did: the finished lines, then the line under
// the cursor, which the programs overwrite with their progress. Only the last line of the
// document is replaced, however long the output has grown.
void TFormProcessOutput::ShowOutput()
{
    const std::vector<std::string> finished = mTerminal.TakeFinishedLines();
    QString text;
    for (const std::string& line : finished) {
        text += QString::fromStdString(line);
        text += QLatin1Char('\n');
        mTail.push_back(line);
        if (mTail.size() > kTailLines)
            mTail.pop_front();
    }
    text += QString::fromStdString(mTerminal.CurrentLine());
    QTextCursor cursor(MemoOutput->document());
    cursor.movePosition(QTextCursor::End);
    if (finished.empty() && cursor.block().text() == text)
        return;
    cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
    cursor.insertText(text);
    MemoOutput->moveCursor(QTextCursor::End);
}

void TFormProcessOutput::CloseOutput()
{
    if (mNotifier != nullptr) {
        mNotifier->setEnabled(false);
        mNotifier->deleteLater();
        mNotifier = nullptr;
    }
    if (mFd >= 0) {
        ::close(mFd);
        mFd = -1;
    }
}

void TFormProcessOutput::PollChild()
{
    if (mPid <= 0 || !platform::TryWaitForChild(mPid, mResult))
        return;
    mPid = -1;
    mPoll->stop();
    ReadOutput();
    CloseOutput();
    ReadNotice();
    mResult.lastLines = LastLines();
    ButtonClose->setEnabled(true);
    // The stop question still open decides when it is answered.
    if (!mAsking)
        Conclude();
}

void TFormProcessOutput::ReadNotice()
{
    if (mNoticeFd < 0)
        return;
    char buffer[64];
    while (read(mNoticeFd, buffer, sizeof(buffer)) > 0)
        mResult.warned = true;
    ::close(mNoticeFd);
    mNoticeFd = -1;
}

// A waited-for program that ended closes its window by itself when it succeeded and left
// nothing its user must read, or when the user stopped it; otherwise the user reads and
// closes.
void TFormProcessOutput::Conclude()
{
    if (mWaiting && (mResult.stopped || (mResult.exitCode == 0 && !mResult.warned)))
        done(mResult.exitCode);
}

void TFormProcessOutput::AskStop()
{
    if (mAsking)
        return;
    mAsking = true;
    const bool stop = BoxYesNo(msg8206a.Text(), "") == mrYes;
    mAsking = false;
    if (mPid <= 0) {
        // The program ended while the question was open: it ended by itself.
        Conclude();
        return;
    }
    // It may have ended by itself just before the answer, its end not yet taken: then it
    // was not stopped, and its end is concluded as any other; what it left running in its
    // session still goes on Yes.
    const pid_t leader = mPid;
    PollChild();
    if (!stop)
        return;
    platform::EndSession(leader, kStopGrace);
    if (mPid <= 0)
        return;
    mResult.stopped = true;
    // Reaps it now; should it not have ended yet, the timer does once it has.
    PollChild();
}

std::vector<std::string> TFormProcessOutput::LastLines() const
{
    std::vector<std::string> lines;
    for (const std::string& line : mTail)
        lines.push_back(platform::Utf8ToCp1252(line));
    const std::string current = mTerminal.CurrentLine();
    if (!current.empty())
        lines.push_back(platform::Utf8ToCp1252(current));
    return lines;
}

void TFormProcessOutput::reject()
{
    // A waited-for program that still runs goes only with the user's consent, and then with
    // everything it started, as a console window's program goes when the window is closed.
    if (mWaiting && mPid > 0) {
        AskStop();
        return;
    }
    if (mAsking)
        return;
    QDialog::reject();
    // A window beside the others goes for good, whichever way it was closed.
    if (!mWaiting && testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
}

QFont FixedPitchFont(const QFont& preferred)
{
    if (QFontInfo(preferred).fixedPitch())
        return preferred;
    // Fontconfig may name as the system's monospace a font that it does not mark as
    // monospaced itself (Noto Sans Mono), and Qt then does not take it for fixed pitch:
    // without a family, Qt looks for a fixed-pitch font of its own for the typewriter hint.
    QFont typewriter(preferred);
    typewriter.setFamilies({});
    typewriter.setFamily(QString());
    typewriter.setStyleHint(QFont::TypeWriter);
    typewriter.setFixedPitch(true);
    if (QFontInfo(typewriter).fixedPitch())
        return typewriter;
    return preferred;
}

RShownEnd CQtProcessView::RunShown(const std::vector<std::string>& argv, const std::string& command,
                                   bool wait, int programFd)
{
    if (wait) {
        TFormProcessOutput form;
        return form.Start(argv, command, true, programFd);
    }
    auto* form = new TFormProcessOutput;
    form->setAttribute(Qt::WA_DeleteOnClose);
    const RShownEnd result = form->Start(argv, command, false, programFd);
    if (!result.started)
        delete form;
    return result;
}

void InstallQtProcessView()
{
    static CQtProcessView view;
    SetProcessView(&view);
}
