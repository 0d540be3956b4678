// The driver names itself in the environment; the kernel watches it through a pidfd.
#include "platform/DriverWatch.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform {
namespace {

struct ProcessState {
    bool exists = false;
    char state = '?';
    unsigned long long startTime = 0;
};

// State and start time of the process from /proc/<pid>/stat. The name field may hold
// blanks and parentheses: the fields are counted from its last ")". Read into a buffer on
// the stack: the watching thread allocates nothing while the kernel counts its memory.
ProcessState StateOf(int pid)
{
    ProcessState result;
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return result;
    }
    char line[1024];
    ssize_t length = 0;
    do {
        length = read(fd, line, sizeof line - 1);
    } while (length < 0 && errno == EINTR);
    close(fd);
    if (length <= 0) {
        return result;
    }
    line[length] = '\0';
    const char* field = std::strrchr(line, ')');
    if (field == nullptr) {
        return result;
    }
    // Field 3 is the state, field 22 the start time.
    for (int number = 3; number <= 22; ++number) {
        while (*field != '\0' && *field != ' ') {
            ++field;
        }
        while (*field == ' ') {
            ++field;
        }
        if (*field == '\0') {
            return result;
        }
        if (number == 3) {
            result.state = *field;
        }
    }
    char* end = nullptr;
    result.startTime = std::strtoull(field, &end, 10);
    result.exists = end != field;
    return result;
}

// True while the process of that id is the one that started at `startTime` and has not
// ended (a zombie has ended: only its parent has not collected it yet).
bool StillRuns(int pid, unsigned long long startTime)
{
    const ProcessState state = StateOf(pid);
    return state.exists && state.startTime == startTime && state.state != 'Z' && state.state != 'X';
}

std::string IdentityOf(int pid)
{
    const ProcessState state = StateOf(pid);
    return state.exists ? std::to_string(pid) + ":" + std::to_string(state.startTime) : std::string();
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

bool NameThisProcessAsDriver()
{
    const std::string identity = OwnProcessIdentity();
    return !identity.empty() && setenv(kDriverVariable, identity.c_str(), 1) == 0;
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
