// Folder listings for the walks that delete, copy and search: descriptor-based, so that a
// walk opens each sub-folder relative to its parent and never passes through a symbolic
// link, even when an entry is swapped for a link while the walk runs. Names here are the
// system's bytes (UTF-8 as the system gives them), never converted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Owns one file descriptor; closes it on destruction. -1 means none.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : mFd(fd) {}
    ~UniqueFd();
    UniqueFd(UniqueFd&& other) noexcept : mFd(other.Release()) {}
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;

    int Get() const { return mFd; }
    bool Valid() const { return mFd >= 0; }
    int Release();

private:
    int mFd = -1;
};

// What an entry is, judged without following a symbolic link.
enum class EntryKind { Folder, File, Link, Other };

struct FolderEntry {
    std::string name;  // system bytes
    EntryKind kind;
};

// Opens the folder `osName` relative to the folder descriptor `atFd` (AT_FDCWD for the
// current folder) for listing. With `followLink` false, a symbolic link as the last
// component is refused. An invalid descriptor on failure.
UniqueFd OpenFolder(int atFd, const std::string& osName, bool followLink);

// Every entry of the open folder except "." and "..", in the order the system lists them.
// An entry that vanishes while it is examined is left out. False when the folder cannot
// be read; `entries` then holds what was read before.
bool ListFolder(int folderFd, std::vector<FolderEntry>& entries);

// The one entry whose name equals `osName` with the ASCII letters compared without regard to
// case (the bytes of a multi-byte UTF-8 character are never ASCII, so they compare exactly);
// nullptr when there is none or more than one. The look-up of input files and the search for
// a file in a tree both go through it.
const FolderEntry* UniqueCaselessEntry(const std::vector<FolderEntry>& entries, std::string_view osName);

} // namespace platform
