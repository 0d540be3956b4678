// flock on a lock file.
#include "platform/FileLock.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <optional>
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
// the file but read it (one an older run made readable to all) still locks it through a
// read-only open, so that a run of one user keeps every other user's off.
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

// A lock file is its maker's alone, whatever the umask and the folder share: flock needs no
// more than a descriptor open for reading, so whoever may open the file may hold its lock
// and keep every run of its maker off the folder for as long as they like. A run of another
// user finds the file and cannot open it: it is refused, naming the file's owner.
constexpr mode_t kLockFileMode = 0600;

// The user of a process other than this user's that holds a lock on the file open as `fd`
// (/proc/locks lists every lock with the id of the process that took it and the file's device
// and inode); none when no such holder is found.
std::optional<uid_t> ForeignHolder(int fd)
{
    struct stat file {};
    if (fstat(fd, &file) != 0) {
        return std::nullopt;
    }
    const CFileDescriptor list(open("/proc/locks", O_RDONLY | O_CLOEXEC));
    std::string text;
    char buffer[4096];
    for (ssize_t got = 0; list && (got = read(list.Get(), buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    char device[64];
    std::snprintf(device, sizeof device, " %02x:%02x:%llu ", major(file.st_dev), minor(file.st_dev),
                  static_cast<unsigned long long>(file.st_ino));
    for (std::size_t at = text.find(device); at != std::string::npos; at = text.find(device, at + 1)) {
        // The process's id stands just before the device: "1: FLOCK  ADVISORY  READ 4711 08:01:1234 0 EOF".
        const std::size_t start = text.rfind(' ', at - 1);
        const std::string pid = text.substr(start + 1, at - start - 1);
        struct stat process {};
        if (!pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos &&
            stat(("/proc/" + pid).c_str(), &process) == 0 && process.st_uid != geteuid()) {
            return process.st_uid;
        }
    }
    return std::nullopt;
}

// Whether the file `info` describes, in the folder open as `folder`, is another user's (a share
// that reports one owner for all files tells no users apart: every file there is the user's).
bool AnotherUsers(int folder, const struct stat& info)
{
    return !OwnEntryIn(folder, info);
}

// Whose lock keeps this run off, for a lock found held on the file open as `fd` in `folder`:
// another user's process that holds it, else the file's owner when that is another user; none
// when it is this user's.
std::optional<uid_t> WhoseLock(int fd, int folder)
{
    if (const std::optional<uid_t> holder = ForeignHolder(fd)) {
        return holder;
    }
    struct stat info {};
    if (fstat(fd, &info) == 0 && AnotherUsers(folder, info)) {
        return ReportedOwner(info);
    }
    return std::nullopt;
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
    mLockOwner.reset();
    RSharedPlace place;
    if (int error = 0; !OpenFolderOf(file, place, error)) {
        mFailedError = error;
        return Result::Failed;
    }
    const int folder = place.Folder.Get();
    const std::string& leaf = place.Leaf;
    // A few tries: each one lost only to a holder that removed the file just then.
    for (int attempt = 0; attempt < 8; ++attempt) {
        int fd = openat(folder, leaf.c_str(), O_RDWR | O_CREAT | O_EXCL | kLockOpen, kLockFileMode);
        const bool made = fd >= 0;
        if (!made && errno == EEXIST) {
            fd = OpenExisting(folder, leaf);
            if (fd < 0 && errno == ENOENT) {
                continue; // removed between the two opens
            }
            // Another user's lock file, theirs alone: whether their run still holds it cannot
            // be seen, so it holds the folder for them. (A file this user cannot open is no
            // file of this user's, whatever a share reports for the files it makes.)
            struct stat theirs {};
            if (fd < 0 && (errno == EACCES || errno == EPERM) &&
                fstatat(folder, leaf.c_str(), &theirs, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(theirs.st_mode) &&
                ReportedOwner(theirs) != geteuid()) {
                mLockOwner = ReportedOwner(theirs);
                return Result::Busy;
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
        // Exactly the owner's reading and writing, whatever the umask took from the mode asked.
        if (made) {
            [[maybe_unused]] const int own = fchmod(fd, kLockFileMode);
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
            if (error == EWOULDBLOCK) {
                mLockOwner = WhoseLock(fd, folder);
                close(fd);
                return Result::Busy;
            }
            close(fd);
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
        // Another user's lock file that no one holds (one this user may open: root, or a file
        // an older run made for everyone) would let its owner take the lock beside this run
        // at any time: it is replaced by one of this user's alone, while this run holds it so
        // that no one takes it meanwhile; one that cannot be removed is refused, named.
        if (struct stat opened {}; fstat(fd, &opened) == 0 && AnotherUsers(folder, opened)) {
            const bool named = StillNamed(fd, folder, leaf);
            const bool removed = named && unlinkat(folder, leaf.c_str(), 0) == 0;
            close(fd);
            if (named && !removed) {
                mLockOwner = ReportedOwner(opened);
                mFailedError = kForeignFileError;
                return Result::Failed;
            }
            continue;
        }
        // The user's own lock file that others may open (made so by an older run) becomes the
        // user's alone.
        if (struct stat opened {}; fstat(fd, &opened) == 0 && (opened.st_mode & 077) != 0) {
            [[maybe_unused]] const int own = fchmod(fd, kLockFileMode);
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
    case kForeignFileError:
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
