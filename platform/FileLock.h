// An advisory lock (flock) on a lock file, held for the object's life: how one run of the
// multi-run driver keeps a second one off the task tree it uses, and how a calculation keeps
// a second one off its project's output folder. The descriptor is handed down to the
// programs the holder starts, so the lock stays taken while any of them runs; nothing else
// of the lock (the folder it lies in, held open) is handed down. The lock file's folder is
// reached by the rule of folders others may write (platform/SharedFiles.h) once, and every
// later step on the file (its creation, the check that it is still the one named, its
// removal) acts on that folder, whatever its name leads to meanwhile.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "platform/SharedFiles.h"

namespace platform {

// The lock file a calculation holds in its project's output folder while it runs. The
// clean-ups of an output folder leave it alone.
inline constexpr const char* kOutputLockFileName = "Quarvel.lock";

class CFileLock {
public:
    enum class Result {
        Taken,        // the lock is this object's now
        Busy,         // another process holds it
        NotSupported, // the file system offers no locks (a network folder without a lock
                      // service): nobody can be kept off, nor be seen
        Failed,       // the lock file cannot be created or opened (a link of that name is
                      // never opened, nor another user's link on the way followed), or the
                      // lock failed otherwise
    };

    CFileLock() = default;
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Creates the file (Windows-1252 name) when missing and takes its lock without waiting:
    // exclusive, or shared (several shared holders, no exclusive one). The lock holds
    // between users, and no other user can take it: a file it makes is the user's alone
    // (0600, whatever the umask), so another user's run that finds it cannot open it and
    // counts it as held (Busy, LockOwner() the file's owner). Another user's lock file that
    // this user can open and no one holds (root, or a file an older run left open to others)
    // is replaced by one of the user's own; one that cannot be removed gives Failed with
    // kForeignFileError. The user's own lock file that others may open becomes the user's
    // alone once its lock is taken. A lock held before by this object is given up first. With `removeOnRelease` the holder removes the file
    // when it gives the lock up if the file is a lock file of such holders (made by it, or
    // left by one that was killed: a mark in the file tells; a user's file of that name stays),
    // and a file it made for a lock that no one got, so that a folder is left as the run found it; a lock taken on a file that a giving-up holder
    // removed meanwhile does not count, the file now under the name is tried instead.
    Result Take(const std::string& file, bool shared, bool removeOnRelease = false);
    void Release();
    // Has the held lock file removed when the lock is given up, as `removeOnRelease` would
    // for a file it made: for a holder that knows the name held nothing before it took the
    // lock. Only the file the lock is held on goes, from the folder it was found in.
    void RemoveOnRelease();
    bool Held() const { return mFd >= 0; }
    // The system's error number of the last Take that gave Failed (0 otherwise): the cause
    // that the failure texts name. Another user's link at the name or on the way to it in a
    // folder others may write gives kForeignLinkError (LastRefusedEntry() names it); any other
    // link at the name EEXIST (the name is taken by what is no lock file); a folder, pipe or
    // device there EISDIR, ESPIPE or ENODEV.
    int FailedError() const { return mFailedError; }
    // After a Take that gave Busy: the user whose lock keeps this one off when that is not
    // this user (another user's process holds the lock, or the lock file is another user's);
    // after Failed with kForeignFileError, the lock file's owner. None otherwise.
    std::optional<uid_t> LockOwner() const { return mLockOwner; }
    // Whether the last Take gave Failed because what stands at the lock file's name, or
    // another user's link on the way to it, is no lock file: someone may have put it there to
    // let a second run in beside one that holds the lock, so a run must not go on without it.
    bool FailedAtTheName() const;

    // The lock call (flock's signature) every Take uses; null restores flock. Only for
    // tests, which make it fail as a file system without locks does. Returns the one
    // used before.
    using LockCall = int (*)(int fd, int operation);
    static LockCall SetLockCallForTests(LockCall call);

private:
    int mFd = -1;
    int mFailedError = 0;
    std::optional<uid_t> mLockOwner;
    CFileDescriptor mFolder; // the lock file's folder as its walk reached it (not inherited)
    std::string mLeaf;       // the lock file's name in it (system bytes)
    bool mRemove = false;    // the file is removed on release
};

} // namespace platform
