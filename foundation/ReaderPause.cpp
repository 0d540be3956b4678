// The pause for the reader and the notice to a front end through an inherited pipe.
#include "foundation/ReaderPause.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <iostream>

#include "foundation/WriteLine.h"
#include "platform/Terminal.h"

namespace {

// The descriptor the variable names, or -1 when it names none that this program may write
// the notice to. The standard streams are never the notice pipe.
int NoticeDescriptor()
{
    const char* value = std::getenv(kReaderNoticeVariable);
    if (value == nullptr || *value == '\0')
        return -1;
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(value, &end, 10);
    if (errno != 0 || *end != '\0' || number <= STDERR_FILENO || number > INT_MAX)
        return -1;
    const int fd = static_cast<int>(number);
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISFIFO(info.st_mode))
        return -1;
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || (flags & O_ACCMODE) != O_WRONLY)
        return -1;
    return fd;
}

} // namespace

void GiveReaderNotice()
{
    static std::atomic<bool> given{false};
    if (given.exchange(true))
        return;
    const int fd = NoticeDescriptor();
    if (fd < 0)
        return;
    // A front end that has gone meanwhile closed the pipe: the write fails with EPIPE (the
    // programs ignore SIGPIPE), which changes nothing for the program.
    ssize_t written = 0;
    do {
        written = write(fd, "!", 1);
    } while (written < 0 && errno == EINTR);
}

void PauseForReader(const std::string& prompt, bool promptOwnLine)
{
    if (!platform::StdinIsTerminal()) {
        GiveReaderNotice();
        return;
    }
    if (promptOwnLine)
        WriteLnOem(prompt);
    else if (!prompt.empty())
        WriteOem(prompt);
    std::string line;
    std::getline(std::cin, line);
}
