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
#include <string_view>
#include <thread>

#include "catalogues/LanguageGUI.h"
#include "gui/dataentry/QtText.h"
#include "gui/main/ModalStacking.h"

namespace {

// The console's colours: light grey on black.
const QColor kConsoleBackground(0, 0, 0);
const QColor kConsoleText(204, 204, 204);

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
        if (mWaiting)
            done(mResult.exitCode);
        else
            close();
    });
}

TFormProcessOutput::~TFormProcessOutput()
{
    CloseOutput();
    if (mPid > 0) {
        // The window goes before its program: the program loses its output pipe, and a
        // thread of its own reaps it, so that no zombie stays behind.
        const pid_t pid = mPid;
        std::thread([pid] { platform::WaitForChild(pid); }).detach();
    }
}

platform::SpawnResult TFormProcessOutput::Start(const std::vector<std::string>& argv,
                                                const std::string& command, bool wait)
{
    mWaiting = wait;
    mResult = platform::SpawnResult{};
    setWindowTitle(ToQString(command));
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        mResult.error = errno;
        return mResult;
    }
    platform::SpawnOptions options;
    options.outputFd = fds[1];
    int error = 0;
    mPid = platform::Spawn(argv, options, error);
    ::close(fds[1]);
    if (mPid < 0) {
        ::close(fds[0]);
        mResult.error = error;
        return mResult;
    }
    mResult.started = true;
    mFd = fds[0];
    fcntl(mFd, F_SETFL, fcntl(mFd, F_GETFL) | O_NONBLOCK);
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
    ButtonClose->setEnabled(true);
    if (mWaiting && mResult.exitCode == 0)
        done(0);
}

void TFormProcessOutput::reject()
{
    // While a waited-for program runs the window cannot go (the front end waits for it).
    if (mWaiting && mPid > 0)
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

platform::SpawnResult CQtProcessView::RunShown(const std::vector<std::string>& argv,
                                               const std::string& command, bool wait)
{
    if (wait) {
        TFormProcessOutput form;
        return form.Start(argv, command, true);
    }
    auto* form = new TFormProcessOutput;
    form->setAttribute(Qt::WA_DeleteOnClose);
    const platform::SpawnResult result = form->Start(argv, command, false);
    if (!result.started)
        delete form;
    return result;
}

void InstallQtProcessView()
{
    static CQtProcessView view;
    SetProcessView(&view);
}
