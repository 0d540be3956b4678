// A test's named stop point in a program.
#include "platform/StopPoint.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// True once the test has let the program go on: its byte is on the pipe the environment
// names. Without such a pipe, or with one that cannot be opened (the test is gone), the
// continue signal alone lets the program go on.
bool ReleasedByTheTest()
{
    const char* pipe = std::getenv(kStopReleaseVariable);
    if (pipe == nullptr || *pipe == '\0') {
        return true;
    }
    const int fd = open(pipe, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return true;
    }
    struct stat info {};
    char byte = 0;
    const bool released = fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode) || read(fd, &byte, 1) == 1;
    close(fd);
    return released;
}

} // namespace

void StopAtPointForTests(const char* point)
{
    static std::atomic<bool> stopped{false};
    const char* wanted = std::getenv(kStopAtVariable);
    if (wanted == nullptr || std::strcmp(wanted, point) != 0 || stopped.exchange(true)) {
        return;
    }
    // The whole process stops, every thread with it; SIGCONT from the test lets it go on. A
    // continue signal the test did not send with its release (another process's signal to
    // an id that has since become this one's, on a machine that gives out ids fast) stops it
    // again: the test finds it held, whenever it looks.
    do {
        std::raise(SIGSTOP);
    } while (!ReleasedByTheTest());
}

} // namespace platform
