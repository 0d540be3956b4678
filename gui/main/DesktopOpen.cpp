#include "gui/main/DesktopOpen.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"

namespace {

// How often the opener's end is asked for: a failing opener ends within a fraction of a
// second, and a box that late is still read as the answer to the command.
constexpr int cWatchIntervalMs = 100;
// What of the opener's output is kept: its complaint stands at the end, and a viewer that
// writes on for hours must not fill the memory.
constexpr std::size_t cKeptOutput = 2000;
// The box shows the complaint's last lines only.
constexpr int cShownLines = 8;

// The opener's standard output and error, and those of the viewer it starts, read from a
// pipe as they come, until every writer has closed it. The last cKeptOutput bytes are kept
// in `text`. Deletes itself at the end of the pipe.
class COpenerOutput : public QObject {
public:
    COpenerOutput(int fd, std::shared_ptr<std::string> text)
        : QObject(QCoreApplication::instance()), mFd(fd), mText(std::move(text)),
          mNotifier(new QSocketNotifier(fd, QSocketNotifier::Read, this))
    {
        connect(mNotifier, &QSocketNotifier::activated, this, [this] { Drain(); });
    }
    ~COpenerOutput() override { close(mFd); }
    COpenerOutput(const COpenerOutput&) = delete;
    COpenerOutput& operator=(const COpenerOutput&) = delete;

    // Reads what the pipe holds now; at its end the reader goes.
    void Drain()
    {
        char buffer[4096];
        for (;;) {
            const ssize_t n = read(mFd, buffer, sizeof buffer);
            if (n > 0) {
                mText->append(buffer, static_cast<std::size_t>(n));
                if (mText->size() > cKeptOutput)
                    mText->erase(0, mText->size() - cKeptOutput);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            mNotifier->setEnabled(false);
            deleteLater();
            return;
        }
    }

private:
    int mFd;
    std::shared_ptr<std::string> mText;
    QSocketNotifier* mNotifier;
};

// The last cShownLines non-empty lines of the opener's output, as Windows-1252 text.
std::string Complaint(const std::string& output)
{
    std::string text = Trim(platform::Utf8ToCp1252(output));
    int lines = 0;
    for (std::size_t at = text.size(); at > 0; --at) {
        if (text[at - 1] == '\n' && ++lines == cShownLines)
            return Trim(text.substr(at));
    }
    return text;
}

// The box of a file no program could show: the opener, its own reason and the file the user
// may open by hand.
void ReportFailedOpen(const std::string& file, const std::string& reason)
{
    BoxOK(Format(msg8254a, {std::string(cDesktopOpener), reason, file}), "");
}

// Asks from the event loop until the opener has ended; its exit code is the only sign of a
// desktop without a program for the file. The opener may run as long as the viewer does.
void WatchOpener(pid_t pid, const std::string& file, QPointer<COpenerOutput> output,
                 std::shared_ptr<std::string> text)
{
    auto* watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(cWatchIntervalMs);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, pid, file, output, text] {
        platform::SpawnResult result;
        if (!platform::TryWaitForChild(pid, result))
            return;
        watch->stop();
        watch->deleteLater();
        // Not started here means the child was reaped elsewhere: nothing is known of it.
        if (!result.started || result.exitCode == 0)
            return;
        // What the opener wrote before it ended is in the pipe now.
        if (output != nullptr)
            output->Drain();
        std::string reason = Complaint(*text);
        if (reason.empty())
            reason = msg8202.Text() + std::to_string(result.exitCode);
        ReportFailedOpen(file, reason);
    });
    watch->start();
}

} // namespace

bool OpenWithDesktop(const std::string& absoluteFile)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        ReportFailedOpen(absoluteFile, std::generic_category().message(errno));
        return false;
    }
    fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
    platform::SpawnOptions options;
    options.outputFd = fds[1];
    int error = 0;
    const pid_t pid = platform::Spawn({cDesktopOpener, platform::Cp1252ToUtf8(absoluteFile)}, options, error);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        ReportFailedOpen(absoluteFile, std::generic_category().message(error));
        return false;
    }
    auto text = std::make_shared<std::string>();
    WatchOpener(pid, absoluteFile, new COpenerOutput(fds[0], text), text);
    return true;
}
