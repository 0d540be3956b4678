// An advisory lock (flock) on a lock file, held for the object's life: how one run of the
// multi-run driver keeps a second one off the task tree it uses. The descriptor is handed
// down to the programs the holder starts, so the lock stays taken while any of them runs.
#pragma once

#include <string>

namespace platform {

class CFileLock {
public:
    enum class Result {
        Taken,  // the lock is this object's now
        Busy,   // another process holds it
        Failed, // the lock file cannot be created or opened
    };

    CFileLock() = default;
    ~CFileLock();
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;

    // Creates the file (Windows-1252 name) when missing and takes its lock without waiting:
    // exclusive, or shared (several shared holders, no exclusive one). A lock held before
    // by this object is given up first.
    Result Take(const std::string& file, bool shared);
    void Release();
    bool Held() const { return mFd >= 0; }

private:
    int mFd = -1;
};

} // namespace platform
