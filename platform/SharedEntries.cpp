// Access of what a run makes in a folder several users write: the folder's group and its
// write bits for group and others are handed on, once, right after the entry is made (in a
// sticky folder to folders only, with the sticky bit); and the links other users put there.
#include "platform/SharedEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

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

// The bits a made entry takes for one class (group or others) that the folder shares.
mode_t SharedBits(bool shared, mode_t allBits, bool isFolder)
{
    if (!shared) {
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
    // A sticky folder (the system's temporary folder, a project folder kept so) lets every
    // user make entries but no one replace another's: a folder made in it keeps that bit,
    // and a file made in it stays its maker's (as the umask gives it), unless the folder
    // hands its group on (set-group-ID), which makes it a group's shared folder.
    const bool sticky = (folder.st_mode & S_ISVTX) != 0;
    const bool groupShares =
        (folder.st_mode & S_IWGRP) != 0 && (isFolder || !sticky || (folder.st_mode & S_ISGID) != 0);
    const bool othersShare = (folder.st_mode & S_IWOTH) != 0 && (isFolder || !sticky);
    if (groupShares && entry.st_gid != folder.st_gid) {
        [[maybe_unused]] const int grouped = fchown(fd, static_cast<uid_t>(-1), folder.st_gid);
    }
    mode_t added = SharedBits(groupShares, S_IRWXG, isFolder) | SharedBits(othersShare, S_IRWXO, isFolder);
    if (isFolder && sticky && added != 0) {
        added |= S_ISVTX;
    }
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

namespace {

// IsForeignLink for the one link `osName` (UTF-8 bytes), not what it leads to.
bool IsForeignOsLink(const std::string& osName)
{
    struct stat link {};
    if (lstat(osName.c_str(), &link) != 0 || !S_ISLNK(link.st_mode) || link.st_uid == geteuid()) {
        return false;
    }
    struct stat folder {};
    if (stat(FolderOfOsName(osName).c_str(), &folder) != 0) {
        // The link is there but its folder cannot be looked at: not followed.
        return true;
    }
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && link.st_uid != folder.st_uid;
}

} // namespace

bool IsForeignLink(const std::string& name)
{
    std::string osName = Cp1252ToUtf8(NormalizePath(name));
    // As many levels as the system itself follows before it gives up (ELOOP): an open of the
    // user's own link follows every one, also another user's behind it.
    constexpr int kMostLinkLevels = 40;
    for (int level = 0; level < kMostLinkLevels; ++level) {
        if (IsForeignOsLink(osName)) {
            return true;
        }
        std::string named(PATH_MAX, '\0');
        const ssize_t got = readlink(osName.c_str(), named.data(), named.size());
        if (got <= 0 || static_cast<std::size_t>(got) >= named.size()) {
            return false;
        }
        named.resize(static_cast<std::size_t>(got));
        osName = named.front() == '/' ? named : FolderOfOsName(osName) + "/" + named;
    }
    return false;
}

} // namespace platform
