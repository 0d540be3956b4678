#include "gui/main/DesktopOpen.h"

#include <QCoreApplication>
#include <QTimer>

#include "catalogues/LanguageGUI.h"
#include "foundation/UiServices.h"
#include "platform/CodePage.h"
#include "platform/Spawn.h"

namespace {

// How often the opener's end is asked for: a failing opener ends within a fraction of a
// second, and a box that late is still read as the answer to the command.
constexpr int cWatchIntervalMs = 100;

void ReportFailedOpen(const std::string& file)
{
    BoxOK(msg8254.Text() + "\n\n " + cDesktopOpener + "\n " + file, "");
}

// Asks from the event loop until the opener has ended; its exit code is the only sign of a
// desktop without a program for the file. The opener may run as long as the viewer does.
void WatchOpener(pid_t pid, const std::string& file)
{
    auto* watch = new QTimer(QCoreApplication::instance());
    watch->setInterval(cWatchIntervalMs);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, pid, file] {
        platform::SpawnResult result;
        if (!platform::TryWaitForChild(pid, result))
            return;
        watch->stop();
        watch->deleteLater();
        // Not started here means the child was reaped elsewhere: nothing is known of it.
        if (result.started && result.exitCode != 0)
            ReportFailedOpen(file);
    });
    watch->start();
}

} // namespace

bool OpenWithDesktop(const std::string& absoluteFile)
{
    int error = 0;
    const pid_t pid =
        platform::Spawn({cDesktopOpener, platform::Cp1252ToUtf8(absoluteFile)}, platform::SpawnOptions{}, error);
    if (pid < 0) {
        ReportFailedOpen(absoluteFile);
        return false;
    }
    WatchOpener(pid, absoluteFile);
    return true;
}
