// flock on a lock file.
#include "platform/FileLock.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>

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

// Whether `fd` is still the file named `leaf` in the folder `folder`: a holder that removes
// its lock file may have done so between our open and our lock. Looked up in the folder the
// walk reached, never through a link.
bool StillNamed(int fd, int folder, const std::string& leaf)
{
    struct stat opened {};
    struct stat named {};
    return fstat(fd, &opened) == 0 && fstatat(folder, leaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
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

// Never through a link, never waiting on a pipe, never a terminal of the process's. Not
// closed on exec: the started programs keep the lock while they live.
constexpr int kLockOpen = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

// Opens a lock file that is there already. A link of that name (one that leads nowhere, or
// out of the folder) is no lock file of ours and cannot be opened. A user who may not write
// the file (one an older run made for its user alone) still locks it through a read-only
// open, so that a run of one user keeps every other user's off.
int OpenExisting(int folder, const std::string& leaf)
{
    const int fd = openat(folder, leaf.c_str(), O_RDWR | kLockOpen);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS)) {
        return fd;
    }
    return openat(folder, leaf.c_str(), O_RDONLY | kLockOpen);
}

// The cause of an open of the lock file's name that failed with `error`. A link there is
// another user's, named as such (a second walk that follows it by the rule finds and names
// it), or one the rule would follow, which still takes the lock file's name; a socket gives
// ENXIO.
int OpenFailure(const std::string& file, int folder, const std::string& leaf, int error)
{
    if (error == ELOOP) {
        RSharedPlace probe;
        int probeError = 0;
        return !ResolveEntry(file, probe, probeError) && probeError == kForeignLinkError ? kForeignLinkError
                                                                                          : EEXIST;
    }
    struct stat info {};
    if (error == ENXIO && fstatat(folder, leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(info.st_mode)) {
        return ESPIPE;
    }
    return error;
}

// 0 when the open file is a regular file (made ready to be read and written as every file),
// else why it is no lock file.
int NotALockFile(int fd)
{
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        return errno;
    }
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        return ESPIPE;
    }
    if (!S_ISREG(info.st_mode)) {
        return ENODEV;
    }
    const int flags = fcntl(fd, F_GETFL);
    return flags >= 0 && fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 ? 0 : errno;
}

// A new lock file may be written by everyone who may write its folder (the project folder
// of several users, group- or world-writable, whatever their umask): a run of another user
// then opens it as the one that made it. Its group becomes the folder's where the maker may
// give it that group. Neither step is needed for the lock: a user who cannot write the file
// locks it read-only.
void LetTheFoldersWritersOpenIt(int fd, int folder)
{
    [[maybe_unused]] const int readable = fchmod(fd, 0644);
    ShareAsItsFolder(fd, folder);
}

// Removes the lock file open as `fd` from its folder, when the name there is still that file:
// what another run or user put under the name meanwhile stays.
void RemoveIfStillNamed(int fd, int folder, const std::string& leaf)
{
    if (StillNamed(fd, folder, leaf)) {
        unlinkat(folder, leaf.c_str(), 0);
    }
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
    RSharedPlace place;
    if (int error = 0; !OpenFolderOf(file, place, error)) {
        mFailedError = error;
        return Result::Failed;
    }
    const int folder = place.Folder.Get();
    const std::string& leaf = place.Leaf;
    // A few tries: each one lost only to a holder that removed the file just then.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = openat(folder, leaf.c_str(), O_RDWR | O_CREAT | O_EXCL | kLockOpen, 0644);
        const bool made = fd >= 0;
        if (!made && errno == EEXIST) {
            fd = OpenExisting(folder, leaf);
            if (fd < 0 && errno == ENOENT) {
                continue; // removed between the two opens
            }
        }
        if (fd < 0) {
            mFailedError = OpenFailure(file, folder, leaf, errno);
            return Result::Failed;
        }
        if (const int notALockFile = NotALockFile(fd); notALockFile != 0) {
            close(fd);
            mFailedError = notALockFile;
            return Result::Failed;
        }
        if (made) {
            LetTheFoldersWritersOpenIt(fd, folder);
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
            // A file made for a lock that no one got is not left behind.
            if (error != EWOULDBLOCK && made && removeOnRelease) {
                RemoveIfStillNamed(fd, folder, leaf);
            }
            close(fd);
            if (error == EWOULDBLOCK) {
                return Result::Busy;
            }
            if (LocksNotSupported(error)) {
                return Result::NotSupported;
            }
            mFailedError = error;
            return Result::Failed;
        }
        if (removeOnRelease && !StillNamed(fd, folder, leaf)) {
            close(fd);
            continue;
        }
        mFd = fd;
        // Only a lock file of ours (this holder's, or one a killed run left): a user's file of
        // that name is locked where it is and left as it was found.
        mRemove = removeOnRelease && (made || CarriesLockMark(fd));
        mLeaf = leaf;
        mFolder = std::move(place.Folder);
        return Result::Taken;
    }
    return Result::Busy;
}

void CFileLock::RemoveOnRelease()
{
    mRemove = Held();
}

bool CFileLock::FailedAtTheName() const
{
    switch (mFailedError) {
    case kForeignLinkError:
    case EEXIST:
    case EISDIR:
    case ESPIPE:
    case ENODEV:
        return true;
    default:
        return false;
    }
}

void CFileLock::Release()
{
    if (mFd >= 0) {
        // Removed while still locked: a run that opened the file meanwhile finds on locking
        // that it is no longer the named one.
        if (mRemove) {
            RemoveIfStillNamed(mFd, mFolder.Get(), mLeaf);
        }
        close(mFd);
        mFd = -1;
    }
    mRemove = false;
    mFolder = CFileDescriptor();
    mLeaf.clear();
}

} // namespace platform
