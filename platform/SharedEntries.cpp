// Access of what a run makes in a folder several users write: the folder's group and its
// write bits for group and others are handed on, once, right after the entry is made (in a
// sticky folder to folders only, with the sticky bit); and the links other users put there.
#include "platform/SharedEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <charconv>
#include <cstring>
#include <mutex>

#include "platform/CodePage.h"
#include "platform/DiskFlush.h"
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

void ShareAsItsFolder(int fd, int folderFd)
{
    struct stat folder {};
    struct stat entry {};
    if (fstat(folderFd, &folder) != 0 || fstat(fd, &entry) != 0 || !OwnFile(entry)) {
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

void ShareAsItsFolder(int fd, const std::string& osName)
{
    const int folder = open(FolderOfOsName(osName).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return;
    }
    ShareAsItsFolder(fd, folder);
    close(folder);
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

mode_t NewFileMode()
{
    // The umask is read where the system shows it without changing it: umask() itself sets a
    // new one, and a file another thread makes meanwhile would get that.
    mode_t mask = 0;
    bool known = false;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (!known && std::fgets(line, sizeof line, status) != nullptr) {
            if (std::strncmp(line, "Umask:", 6) != 0) {
                continue;
            }
            // "Umask:\t0022": octal digits after blanks, read without the locale.
            const char* first = line + 6;
            const char* last = line + std::strlen(line);
            while (first < last && (*first == ' ' || *first == '\t')) {
                ++first;
            }
            unsigned int value = 0;
            if (const auto [end, error] = std::from_chars(first, last, value, 8); error == std::errc() && end != first) {
                mask = static_cast<mode_t>(value & 0777);
                known = true;
            }
        }
        std::fclose(status);
    }
    if (!known) {
        // A system without that line (a kernel before 4.7): asked and set back at once, under
        // a lock, so that at least no two threads of these programs interleave there.
        static std::mutex asking;
        const std::lock_guard<std::mutex> guard(asking);
        mask = umask(022);
        umask(mask);
    }
    return 0666 & ~mask;
}

void GiveNewFileMode(int fd, int folderFd)
{
    struct stat made {};
    if (fstat(fd, &made) != 0 || !OwnFile(made)) {
        return;
    }
    if (const mode_t mode = NewFileMode(); (made.st_mode & 07777) != mode) {
        [[maybe_unused]] const int changed = ChangeModeOf(fd, mode);
    }
    ShareAsItsFolder(fd, folderFd);
}

bool MakeSharedFolders(const std::string& folder, int& error, CMadeFolders* made)
{
    return static_cast<bool>(OpenSharedFolder(folder, true, error, made));
}

bool IsForeignLink(const std::string& name)
{
    RSharedPlace place;
    int error = 0;
    return !ResolveEntry(name, place, error) && error == kForeignLinkError;
}

} // namespace platform
