// The driver names itself in the environment; the kernel watches it through a pidfd.
#include "platform/DriverWatch.h"

#include "platform/ProcessStat.h"
#include "platform/Spawn.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {
namespace {

// True while the process of that id is the one that started at `startTime` and has not
// ended (a zombie has ended: only its parent has not collected it yet).
bool StillRuns(int pid, unsigned long long startTime)
{
    ProcessStat stat;
    return ReadProcessStat(pid, stat) && stat.startTime == startTime && stat.state != 'Z' && stat.state != 'X';
}

std::string IdentityOf(int pid)
{
    ProcessStat stat;
    return ReadProcessStat(pid, stat) ? std::to_string(pid) + ":" + std::to_string(stat.startTime) : std::string();
}

bool ParseIdentity(const char* text, int& pid, unsigned long long& startTime)
{
    if (text == nullptr) {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != ':' || value <= 0 || value > INT32_MAX) {
        return false;
    }
    const char* start = end + 1;
    startTime = std::strtoull(start, &end, 10);
    if (errno != 0 || end == start || *end != '\0') {
        return false;
    }
    pid = static_cast<int>(value);
    return true;
}

// Ends this process as the driver's kill script ends it.
void EndThisProcess()
{
    std::signal(SIGTERM, SIG_DFL);
    kill(getpid(), SIGTERM);
}

} // namespace

std::string OwnProcessIdentity()
{
    return IdentityOf(static_cast<int>(getpid()));
}

void TakeProgramNameFromDriver(int argc, char** argv)
{
    const char* name = std::getenv(kProgramNameVariable);
    if (name == nullptr || *name == '\0' || argc < 1 || argv == nullptr || argv[0] == nullptr) {
        return;
    }
    // The command name is the name's last component, as the system takes it from a program
    // started by its name (at most 15 bytes are kept).
    const char* slash = std::strrchr(name, '/');
    const char* command = slash != nullptr && slash[1] != '\0' ? slash + 1 : name;
    prctl(PR_SET_NAME, reinterpret_cast<unsigned long>(command), 0, 0, 0);
    // The command line is the block of the argument strings, one after the other: it gets the
    // name and the other arguments as they were, where that fits into the block (the rest of
    // the block zeros); otherwise it stays as it is.
    char* const start = argv[0];
    char* end = start;
    for (int i = 0; i < argc && argv[i] != nullptr; ++i) {
        if (argv[i] != end) {
            return; // not one block
        }
        end += std::strlen(argv[i]) + 1;
    }
    std::string block = std::string(name) + '\0';
    for (int i = 1; i < argc; ++i) {
        block += std::string(argv[i]) + '\0';
    }
    const size_t room = static_cast<size_t>(end - start);
    if (block.size() > room) {
        return;
    }
    std::memset(start, 0, room);
    std::memcpy(start, block.data(), block.size());
    // The arguments moved within the block.
    char* at = start + std::strlen(name) + 1;
    argv[0] = start;
    for (int i = 1; i < argc; ++i) {
        argv[i] = at;
        at += std::strlen(at) + 1;
    }
}

bool NameThisProcessAsDriver()
{
    const std::string identity = OwnProcessIdentity();
    return !identity.empty() && setenv(kDriverVariable, identity.c_str(), 1) == 0;
}

// The group's first member: a line read means released; the end of the pipe without one
// means the process that held its other end is gone, and the group goes with it.
constexpr const char* kBoundGroupScript = "read -r released || kill -s TERM 0";

CBoundGroup::~CBoundGroup()
{
    End();
}

bool CBoundGroup::Start(int& error)
{
    End();
    // A pair of sockets rather than a pipe: the line of a release to a shell that is gone
    // already fails instead of raising SIGPIPE.
    int ends[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        error = errno;
        return false;
    }
    SpawnOptions options;
    options.newProcessGroup = true;
    options.inputFd = ends[0];
    const pid_t guard = Spawn({"/bin/sh", "-c", kBoundGroupScript, "quarvel-group"}, options, error);
    close(ends[0]);
    if (guard <= 0) {
        close(ends[1]);
        return false;
    }
    mGuard = guard;
    mWriteEnd = ends[1];
    return true;
}

void CBoundGroup::Release()
{
    if (mGuard <= 0) {
        return;
    }
    const char line = '\n';
    ssize_t written = -1;
    do {
        written = send(mWriteEnd, &line, 1, MSG_NOSIGNAL);
    } while (written < 0 && errno == EINTR);
    close(mWriteEnd);
    mWriteEnd = -1;
    WaitForChild(mGuard);
    mGuard = 0;
}

void CBoundGroup::End()
{
    if (mGuard <= 0) {
        return;
    }
    // Still unreaped, the first member keeps the group's id this run's: the signal reaches
    // no other process.
    kill(-mGuard, SIGTERM);
    close(mWriteEnd);
    mWriteEnd = -1;
    WaitForChild(mGuard);
    mGuard = 0;
}

CDriverWatch::CDriverWatch(Action onGone) : mOnGone(onGone != nullptr ? onGone : EndThisProcess)
{
    int pid = 0;
    unsigned long long startTime = 0;
    if (!ParseIdentity(std::getenv(kDriverVariable), pid, startTime)) {
        return;
    }
    // The descriptor is opened first and the start time compared after: when they still
    // match then, the descriptor refers to the driver and not to a later process of its id.
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (!StillRuns(pid, startTime)) {
        if (pidFd >= 0) {
            close(pidFd);
        }
        mOnGone();
        return;
    }
    mStopFd = eventfd(0, EFD_CLOEXEC);
    if (mStopFd < 0) {
        if (pidFd >= 0) {
            close(pidFd);
        }
        return;
    }
    mThread = std::thread([this, pid, startTime, pidFd] { Watch(pid, startTime, pidFd); });
}

CDriverWatch::~CDriverWatch()
{
    if (mThread.joinable()) {
        const uint64_t one = 1;
        while (write(mStopFd, &one, sizeof one) < 0 && errno == EINTR) {
        }
        mThread.join();
    }
    if (mStopFd >= 0) {
        close(mStopFd);
    }
}

void CDriverWatch::Watch(int pid, unsigned long long startTime, int pidFd)
{
    bool gone = false;
    while (!gone) {
        pollfd fds[2] = {{mStopFd, POLLIN, 0}, {pidFd, POLLIN, 0}};
        // Without process descriptors (a system older than Linux 5.3) the driver is
        // looked at four times a second instead.
        const int ready = poll(fds, pidFd >= 0 ? 2 : 1, pidFd >= 0 ? -1 : 250);
        if (ready < 0 && errno != EINTR) {
            break;
        }
        if (ready > 0 && fds[0].revents != 0) {
            break;
        }
        gone = pidFd >= 0 ? ready > 0 && fds[1].revents != 0 : !StillRuns(pid, startTime);
    }
    if (pidFd >= 0) {
        close(pidFd);
    }
    if (gone) {
        mOnGone();
    }
}

} // namespace platform
