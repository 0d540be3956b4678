// Access of what a run makes in a folder several users write: the folder's group and its
// write bits for group and others are handed on, once, right after the entry is made.
#include "platform/SharedEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// The folder part of a system name without its final "/" ("/" for the root, "." for none).
std::string FolderOfOsName(const std::string& osName)
{
    std::string name = osName;
    while (name.size() > 1 && name.back() == '/') {
        name.pop_back();
    }
    const std::size_t slash = name.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : name.substr(0, slash);
}

// The bits a made entry takes for one class (group or others) whose write bit the folder has.
mode_t SharedBits(mode_t folderMode, mode_t writeBit, mode_t allBits, bool isFolder)
{
    if ((folderMode & writeBit) == 0) {
        return 0;
    }
    const mode_t exec = allBits & (S_IXGRP | S_IXOTH);
    return isFolder ? allBits : allBits & ~exec;
}

} // namespace

void ShareAsItsFolder(int fd, const std::string& osName)
{
    struct stat folder {};
    struct stat entry {};
    if (stat(FolderOfOsName(osName).c_str(), &folder) != 0 || fstat(fd, &entry) != 0 || entry.st_uid != geteuid()) {
        return;
    }
    if (!S_ISREG(entry.st_mode) && !S_ISDIR(entry.st_mode)) {
        return;
    }
    const bool isFolder = S_ISDIR(entry.st_mode);
    if ((folder.st_mode & S_IWGRP) != 0 && entry.st_gid != folder.st_gid) {
        [[maybe_unused]] const int grouped = fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
    }
    const mode_t added = SharedBits(folder.st_mode, S_IWGRP, S_IRWXG, isFolder) |
                         SharedBits(folder.st_mode, S_IWOTH, S_IRWXO, isFolder);
    const mode_t mode = entry.st_mode & 07777;
    if ((mode | added) != mode) {
        [[maybe_unused]] const int widened = fchmod(fd, mode | added);
    }
}

namespace {

// ShareAsItsFolder for an entry by its system name.
void ShareOsEntry(const std::string& osName)
{
    // O_PATH does not allow fchmod: the entry is opened for reading, never through a link.
    const int fd = open(osName.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ShareAsItsFolder(fd, osName);
    close(fd);
}

} // namespace

void ShareAsItsFolder(const std::string& name)
{
    ShareOsEntry(Cp1252ToUtf8(NormalizePath(name)));
}

bool MakeSharedFolders(const std::string& folder, int& error)
{
    error = 0;
    std::string osFolder = Cp1252ToUtf8(NormalizePath(folder));
    while (osFolder.size() > 1 && osFolder.back() == '/') {
        osFolder.pop_back();
    }
    if (osFolder.empty()) {
        error = ENOENT;
        return false;
    }
    // Each component from the top: an existing one is passed, a missing one made and shared
    // before the next is made in it.
    for (std::size_t end = osFolder.find('/', 1);; end = osFolder.find('/', end + 1)) {
        const std::string part = osFolder.substr(0, end);
        struct stat info {};
        if (stat(part.c_str(), &info) != 0) {
            if (mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
                error = errno;
                return false;
            }
            ShareOsEntry(part);
        } else if (!S_ISDIR(info.st_mode)) {
            error = ENOTDIR;
            return false;
        }
        if (end == std::string::npos) {
            break;
        }
    }
    struct stat info {};
    if (stat(osFolder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = errno != 0 ? errno : ENOTDIR;
        return false;
    }
    return true;
}

} // namespace platform
