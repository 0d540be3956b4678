// Run-time loading of shared libraries through dlopen/dlsym.

#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/SharedFiles.h"

namespace platform {

namespace {

// Whether an entry owned by `owner` may be trusted with code this process runs: its own, or
// root's (who could change anything anyway).
bool TrustedOwner(uid_t owner)
{
    return owner == 0 || owner == geteuid();
}

// Why the library open as `fd` may not be loaded, or "" when no other user can have put it
// there: the file is a regular file of this user's or root's that no one else may write, and
// so is every folder on the way to it, but for a sticky folder (as /tmp), where no other user
// may rename or replace what this user or root keeps in it.
std::string UntrustedReason(int fd)
{
    struct stat file {};
    if (fstat(fd, &file) != 0) {
        return std::strerror(errno);
    }
    if (!S_ISREG(file.st_mode)) {
        return "not a regular file";
    }
    if (!TrustedOwner(file.st_uid)) {
        return "owned by another user";
    }
    if ((file.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return "other users may write it";
    }
    // The folders of the file as it was opened, from the root down, each opened below the
    // one before without following a link: only this user and root can change them, so the
    // way cannot be changed under the walk.
    char target[4096];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    if (length <= 0 || target[0] != '/') {
        return "its folder cannot be found";
    }
    const std::string path(target, static_cast<size_t>(length));
    CFileDescriptor folder(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    size_t from = 1;
    for (;;) {
        struct stat info {};
        if (!folder || fstat(folder.Get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return "its folder cannot be found";
        }
        if (!TrustedOwner(info.st_uid)) {
            return "a folder on its way belongs to another user";
        }
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0) {
            return "other users may write a folder on its way";
        }
        const size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (slash == std::string::npos) {
            // The name in the last folder must still be the file that was opened.
            struct stat entry {};
            if (fstatat(folder.Get(), part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || entry.st_dev != file.st_dev
                || entry.st_ino != file.st_ino) {
                return "it was moved while it was checked";
            }
            return "";
        }
        folder = CFileDescriptor(openat(folder.Get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        from = slash + 1;
    }
}

} // namespace

CDynamicLibrary::~CDynamicLibrary()
{
    Unload();
}

bool CDynamicLibrary::Load(const std::vector<std::string>& names)
{
    Unload();
    mError.clear();
    for (const std::string& name : names) {
        std::string system = Cp1252ToUtf8(name);
        int held = -1;
        if (name.find('/') != std::string::npos) {
            // A library named by its path is opened by the rule of shared folders, judged on
            // what was opened and loaded from that very file: another user's library, or one
            // in a folder another user may write, is never run.
            int error = 0;
            CFileDescriptor file = OpenSharedFile(name, ESharedOpen::Read, error);
            if (!file) {
                mError = name + ": " + std::strerror(error == kForeignLinkError ? ELOOP : error);
                continue;
            }
            if (const std::string reason = UntrustedReason(file.Get()); !reason.empty()) {
                mError = name + ": not loaded, " + reason;
                continue;
            }
            held = file.Release();
            system = "/proc/self/fd/" + std::to_string(held);
        }
        // RTLD_LOCAL keeps two bindings of libraries with equal symbol names apart.
        void* handle = dlopen(system.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            mHandle = handle;
            mHeldFd = held;
            mName = name;
            mError.clear();
            return true;
        }
        if (held >= 0) {
            close(held);
        }
        const char* why = dlerror();
        mError = why != nullptr ? why : "cannot load " + name;
    }
    return false;
}

void CDynamicLibrary::Unload()
{
    if (mHandle != nullptr)
        dlclose(mHandle);
    mHandle = nullptr;
    if (mHeldFd >= 0)
        close(mHeldFd);
    mHeldFd = -1;
    mName.clear();
}

void* CDynamicLibrary::Symbol(const char* name)
{
    if (mHandle == nullptr)
        return nullptr;
    dlerror();
    return dlsym(mHandle, name);
}

} // namespace platform
