// Run-time loading of shared libraries through dlopen/dlsym.

#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gnu/libc-version.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/CodePage.h"
#include "platform/SharedFiles.h"

namespace platform {

namespace {

// Whether a folder owned by `owner` may be trusted with what this process runs: its own, or
// root's (who could change anything anyway).
bool TrustedOwner(uid_t owner)
{
    return owner == 0 || owner == geteuid();
}

RUntrusted Untrusted(EUntrusted why, const std::string& entry, uid_t owner = 0)
{
    return RUntrusted{why, Utf8ToCp1252(entry), owner};
}

// The path of the file open as `fd`, as the system names it now; empty when it names none.
std::string PathOf(int fd)
{
    char target[4096];
    const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    return length > 0 ? std::string(target, static_cast<size_t>(length)) : std::string();
}

// The file's own part of a judgement: a regular file of this user's or root's that no one else
// may write; with the folder it lies in (`folderFd`, else -1), also an entry of the one owner a
// share of one owner reports for every entry (OwnEntryIn). `file` receives its fstat.
RUntrusted JudgeFileItself(int fd, const std::string& path, struct stat& file, int folderFd = -1)
{
    if (fstat(fd, &file) != 0) {
        return Untrusted(EUntrusted::NoWay, path);
    }
    if (!S_ISREG(file.st_mode)) {
        return Untrusted(EUntrusted::NotAFile, path);
    }
    if (ReportedOwner(file) != 0 && !OwnFile(file) && (folderFd < 0 || !OwnEntryIn(folderFd, file))) {
        return Untrusted(EUntrusted::ForeignFile, path, ReportedOwner(file));
    }
    if ((file.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        return Untrusted(EUntrusted::OthersWriteFile, path, ReportedOwner(file));
    }
    return RUntrusted();
}

} // namespace

RUntrusted JudgeOwnFile(int fd, int folderFd)
{
    struct stat file {};
    return JudgeFileItself(fd, PathOf(fd), file, folderFd);
}

RUntrusted JudgeTrust(int fd)
{
    // The path of the file as it was opened, from the root down.
    const std::string path = PathOf(fd);
    struct stat file {};
    if (path.empty() || path.front() != '/') {
        return Untrusted(EUntrusted::NoWay, path);
    }
    if (const RUntrusted itself = JudgeFileItself(fd, path, file)) {
        return itself;
    }
    // The folders of the file, each opened below the one before without following a link:
    // only this user and root can change them, so the way cannot be changed under the walk.
    CFileDescriptor folder(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    size_t from = 1;
    for (;;) {
        const std::string folderName = path.substr(0, from);
        struct stat info {};
        if (!folder || fstat(folder.Get(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            return Untrusted(EUntrusted::NoWay, folderName);
        }
        if (!TrustedOwner(ReportedOwner(info))) {
            return Untrusted(EUntrusted::ForeignFolder, folderName, ReportedOwner(info));
        }
        if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0 && (info.st_mode & S_ISVTX) == 0) {
            return Untrusted(EUntrusted::OthersWriteFolder, folderName, ReportedOwner(info));
        }
        const size_t slash = path.find('/', from);
        const std::string part = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        if (slash == std::string::npos) {
            // The name in the last folder must still be the file that was opened.
            struct stat entry {};
            if (fstatat(folder.Get(), part.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || entry.st_dev != file.st_dev
                || entry.st_ino != file.st_ino) {
                return Untrusted(EUntrusted::NoWay, path);
            }
            return RUntrusted();
        }
        folder = CFileDescriptor(openat(folder.Get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        from = slash + 1;
    }
}

CFileDescriptor OpenTrustedFile(const std::string& name, int& error, RUntrusted& refused)
{
    refused = RUntrusted();
    CFileDescriptor file = OpenSharedFile(name, ESharedOpen::Read, error);
    if (!file) {
        return CFileDescriptor();
    }
    refused = JudgeTrust(file.Get());
    if (refused) {
        return CFileDescriptor();
    }
    return file;
}

CFileDescriptor OpenOwnFile(const std::string& name, int& error, RUntrusted& refused)
{
    refused = RUntrusted();
    RSharedPlace place;
    if (!OpenFolderOf(name, place, error)) {
        return CFileDescriptor();
    }
    CFileDescriptor file = OpenSharedFileAt(place, ESharedOpen::Read, error);
    if (!file) {
        return CFileDescriptor();
    }
    // Judged with the folder the open reached: on a share of one owner the file the user's
    // own driver wrote there is this user's.
    refused = JudgeOwnFile(file.Get(), place.Folder.Get());
    if (refused) {
        return CFileDescriptor();
    }
    return file;
}

std::vector<std::string> SystemLibraryFolders()
{
    std::vector<std::string> folders;
    const auto add = [&folders](const std::string& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) {
            folders.push_back(folder);
        }
    };
    // The C library's own folder holds the system's libraries of this architecture.
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &info) != 0 && info.dli_fname != nullptr) {
        const std::string file = info.dli_fname;
        const size_t slash = file.rfind('/');
        if (slash != std::string::npos && file.front() == '/') {
            add(Utf8ToCp1252(file.substr(0, slash + 1)));
        }
    }
    for (const char* folder : {"/usr/local/lib/", "/usr/lib64/", "/lib64/", "/usr/lib/", "/lib/"}) {
        add(folder);
    }
    return folders;
}

CDynamicLibrary::~CDynamicLibrary()
{
    Unload();
}

bool CDynamicLibrary::Load(const std::vector<std::string>& names)
{
    Unload();
    mError.clear();
    mRefused = RUntrusted();
    // A bare name stands for the file of that name in each of the system's library folders.
    std::vector<std::pair<std::string, std::string>> files;
    for (const std::string& name : names) {
        if (name.find('/') != std::string::npos) {
            files.emplace_back(name, name);
            continue;
        }
        for (const std::string& folder : SystemLibraryFolders()) {
            files.emplace_back(name, folder + name);
        }
    }
    for (const auto& [name, path] : files) {
        // A library is opened by the rule of shared folders, judged on what was opened and
        // loaded from that very file: another user's library, or one in a folder another user
        // may write, is never run.
        int error = 0;
        RUntrusted refused;
        CFileDescriptor file = OpenTrustedFile(path, error, refused);
        if (!file) {
            if (refused) {
                mError = path + ": not loaded, not trusted";
                mRefused = refused;
            } else if (name == path || mError.empty()) {
                mError = path + ": " + std::strerror(error == kForeignLinkError ? ELOOP : error);
            }
            continue;
        }
        const int held = file.Release();
        const std::string system = "/proc/self/fd/" + std::to_string(held);
        // RTLD_LOCAL keeps two bindings of libraries with equal symbol names apart.
        void* handle = dlopen(system.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            mHandle = handle;
            mHeldFd = held;
            mName = name;
            mError.clear();
            mRefused = RUntrusted();
            return true;
        }
        close(held);
        const char* why = dlerror();
        mError = why != nullptr ? why : "cannot load " + path;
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

std::string CDynamicLibrary::LoadedFile() const
{
    return mHeldFd >= 0 ? Utf8ToCp1252(PathOf(mHeldFd)) : std::string();
}

void* CDynamicLibrary::Symbol(const char* name)
{
    if (mHandle == nullptr)
        return nullptr;
    dlerror();
    return dlsym(mHandle, name);
}

} // namespace platform
