// flock on a lock file.
#include "platform/FileLock.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

#include "platform/CodePage.h"
#include "platform/SharedEntries.h"

namespace platform {

namespace {

std::atomic<CFileLock::LockCall> gLockCall{nullptr};

int CallLock(int fd, int operation)
{
    const CFileLock::LockCall call = gLockCall.load();
    return call != nullptr ? call(fd, operation) : flock(fd, operation);
}

// The errors of a file system that offers no locks at all (NFS without a lock service,
// some FUSE and SMB mounts): not a fault of the folder, and no sign of another holder.
bool LocksNotSupported(int error)
{
    return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

// Whether `fd` is still the file that `name` names: a holder that removes its lock file
// may have done so between our open and our lock.
bool StillNamed(int fd, const std::string& name)
{
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && lstat(name.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// The content of a lock file that a holder removes when it gives the lock up: it tells a
// lock file of this system's runs from a user's file of the same name.
constexpr std::string_view kLockMark = "quarvel calculation lock\r\n";

void WriteLockMark(int fd)
{
    // A mark that cannot be written leaves a file that is never removed; the lock still works.
    [[maybe_unused]] const ssize_t written = write(fd, kLockMark.data(), kLockMark.size());
}

bool CarriesLockMark(int fd)
{
    char bytes[kLockMark.size() + 1];
    const ssize_t got = pread(fd, bytes, sizeof bytes, 0);
    return got == static_cast<ssize_t>(kLockMark.size()) && std::string_view(bytes, kLockMark.size()) == kLockMark;
}

// Opens a lock file that is there already. Never through a link: a link of that name (one
// that leads nowhere, or out of the folder) is no lock file of ours and cannot be opened. A
// user who may not write the file (one an older run made for its user alone) still locks it
// through a read-only open, so that a run of one user keeps every other user's off.
int OpenExisting(const std::string& name)
{
    const int fd = open(name.c_str(), O_RDWR | O_NOFOLLOW);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) {
        return fd;
    }
    return open(name.c_str(), O_RDONLY | O_NOFOLLOW);
}

// A new lock file may be written by everyone who may write its folder (the project folder
// of several users, group- or world-writable, whatever their umask): a run of another user
// then opens it as the one that made it. Its group becomes the folder's where the maker may
// give it that group. Neither step is needed for the lock: a user who cannot write the file
// locks it read-only.
void LetTheFoldersWritersOpenIt(int fd, const std::string& name)
{
    [[maybe_unused]] const int readable = fchmod(fd, 0644);
    ShareAsItsFolder(fd, name);
}

} // namespace

CFileLock::LockCall CFileLock::SetLockCallForTests(LockCall call)
{
    return gLockCall.exchange(call);
}

CFileLock::~CFileLock()
{
    Release();
}

CFileLock::Result CFileLock::Take(const std::string& file, bool shared, bool removeOnRelease)
{
    Release();
    mFailedError = 0;
    const std::string name = Cp1252ToUtf8(file);
    // A few tries: each one lost only to a holder that removed the file just then.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Not closed on exec: the started programs keep the lock while they live.
        int fd = open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0644);
        const bool made = fd >= 0;
        if (!made && errno == EEXIST) {
            fd = OpenExisting(name);
            if (fd < 0 && errno == ENOENT) {
                continue; // removed between the two opens
            }
        }
        if (fd < 0) {
            mFailedError = errno;
            return Result::Failed;
        }
        if (made) {
            LetTheFoldersWritersOpenIt(fd, name);
        }
        // Written before the lock is tried, so that whoever locks the file finds the mark.
        if (made && removeOnRelease) {
            WriteLockMark(fd);
        }
        int rc = 0;
        do {
            rc = CallLock(fd, (shared ? LOCK_SH : LOCK_EX) | LOCK_NB);
        } while (rc != 0 && errno == EINTR);
        if (rc != 0) {
            const int error = errno;
            close(fd);
            if (error == EWOULDBLOCK) {
                return Result::Busy;
            }
            // A file made for a lock that no one got is not left behind.
            if (made && removeOnRelease) {
                unlink(name.c_str());
            }
            if (LocksNotSupported(error)) {
                return Result::NotSupported;
            }
            mFailedError = error;
            return Result::Failed;
        }
        if (removeOnRelease && !StillNamed(fd, name)) {
            close(fd);
            continue;
        }
        mFd = fd;
        // Only a lock file of ours (this holder's, or one a killed run left): a user's file of
        // that name is locked where it is and left as it was found.
        mRemoveFile = removeOnRelease && (made || CarriesLockMark(fd)) ? name : std::string();
        return Result::Taken;
    }
    return Result::Busy;
}

void CFileLock::Release()
{
    if (mFd >= 0) {
        // Removed while still locked: a run that opened the file meanwhile finds on locking
        // that it is no longer the named one.
        if (!mRemoveFile.empty()) {
            unlink(mRemoveFile.c_str());
            mRemoveFile.clear();
        }
        close(mFd);
        mFd = -1;
    }
}

} // namespace platform
