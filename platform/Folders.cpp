// Folder listings over descriptors: openat with O_NOFOLLOW for sub-folders, fstatat with
// AT_SYMLINK_NOFOLLOW for the kind of each entry.
#include "platform/Folders.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

EntryKind KindOf(mode_t mode)
{
    if (S_ISDIR(mode)) return EntryKind::Folder;
    if (S_ISREG(mode)) return EntryKind::File;
    if (S_ISLNK(mode)) return EntryKind::Link;
    return EntryKind::Other;
}

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

// Closes a DIR stream on every path out of ListFolder.
struct DirCloser {
    DIR* dir;
    ~DirCloser() { if (dir != nullptr) closedir(dir); }
};

} // namespace

UniqueFd::~UniqueFd()
{
    if (mFd >= 0) {
        close(mFd);
    }
}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept
{
    if (this != &other) {
        if (mFd >= 0) {
            close(mFd);
        }
        mFd = other.Release();
    }
    return *this;
}

int UniqueFd::Release()
{
    const int fd = mFd;
    mFd = -1;
    return fd;
}

UniqueFd OpenFolder(int atFd, const std::string& osName, bool followLink)
{
    int flags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    if (!followLink) {
        flags |= O_NOFOLLOW;
    }
    return UniqueFd(openat(atFd, osName.c_str(), flags));
}

bool ListFolder(int folderFd, std::vector<FolderEntry>& entries)
{
    // fdopendir takes over the descriptor it is given: hand it a duplicate, so that the
    // caller's descriptor stays usable for the openat/unlinkat calls that follow.
    const int listFd = fcntl(folderFd, F_DUPFD_CLOEXEC, 0);
    if (listFd < 0) {
        return false;
    }
    DirCloser closer{fdopendir(listFd)};
    if (closer.dir == nullptr) {
        close(listFd);
        return false;
    }
    rewinddir(closer.dir);
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(closer.dir);
        if (entry == nullptr) {
            return errno == 0;
        }
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
            continue;
        }
        struct stat info {};
        if (fstatat(folderFd, name, &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        entries.push_back(FolderEntry{name, KindOf(info.st_mode)});
    }
}

const FolderEntry* UniqueCaselessEntry(const std::vector<FolderEntry>& entries, std::string_view osName)
{
    const FolderEntry* match = nullptr;
    for (const FolderEntry& entry : entries) {
        if (EqualIgnoringAsciiCase(entry.name, osName)) {
            if (match != nullptr) {
                return nullptr;
            }
            match = &entry;
        }
    }
    return match;
}

} // namespace platform
