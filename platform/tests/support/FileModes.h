// Test support: the process's file-creation mask for the length of a test, and the access a
// file has, as the tests of new files' modes check them.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace test_support {

// Sets the process's umask for the life of the object: a file made anew gets 0666 less it.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : mPrevious(umask(mask)) {}
    ~UmaskGuard() { umask(mPrevious); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t mPrevious;
};

// The permission bits (with set-ID and sticky) of the file `file` names, a link followed; 0
// when there is none.
inline mode_t ModeOf(const std::string& file)
{
    struct stat status {};
    return stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// The same of the entry `name` itself, a link not followed.
inline mode_t EntryModeOf(const std::string& name)
{
    struct stat status {};
    return lstat(name.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

} // namespace test_support
