// flock on a lock file.
#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/CodePage.h"

namespace platform {

CFileLock::~CFileLock()
{
    Release();
}

CFileLock::Result CFileLock::Take(const std::string& file, bool shared)
{
    Release();
    // Not closed on exec: the started programs keep the lock while they live.
    const int fd = open(Cp1252ToUtf8(file).c_str(), O_RDWR | O_CREAT, 0644);
    if (fd < 0) {
        return Result::Failed;
    }
    int rc = 0;
    do {
        rc = flock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        return busy ? Result::Busy : Result::Failed;
    }
    mFd = fd;
    return Result::Taken;
}

void CFileLock::Release()
{
    if (mFd >= 0) {
        close(mFd);
        mFd = -1;
    }
}

} // namespace platform
