// The one way every program opens and creates a file in a folder that other users may write
// (a project folder of a group or of everyone): each component of the name is opened on its
// own, without following a link, and judged by what was opened; a link is followed only when
// it is the running user's own or root's, or while no folder others may write lies on the
// way; what a name holds is checked on the opened descriptor, never by name before the open;
// no open waits (a pipe, a device or a folder under a file's name is refused with its cause).
// Names are Windows-1252, as everywhere inside the programs.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/Folders.h"

namespace platform {

// An owned file descriptor (closed on destruction, move-only); false when there is none.
class CFileDescriptor : public UniqueFd {
public:
    CFileDescriptor() = default;
    explicit CFileDescriptor(int fd) : UniqueFd(fd) {}
    explicit operator bool() const { return Valid(); }
};

// The error number of an entry refused as another user's link in a folder others may write
// (outside the system's own numbers, so that it is told apart from a missing permission): the
// cause names that link (catalogues/FileFailure), and LastRefusedEntry() which one it was.
constexpr int kForeignLinkError = 0x10000;

// The error number of a file another user owns, found under a name this run writes in a folder
// others may write: it is neither written into nor appended to (what the run writes would be
// theirs to read and change), and it stays as it is.
constexpr int kForeignFileError = 0x10011;

// The error number of a result whose temporary is no longer where it was made: its folder was
// moved aside or exchanged, or the temporary was removed or replaced there, while the run wrote it.
constexpr int kTemporaryLostError = 0x10012;

// The error number of a table of the program's installation (platform/OwnTables.h) opened for
// reading that is neither the running user's own nor root's, or that others may write: it is
// not read (LastRefusedTable() tells whose it is or that others may write it).
constexpr int kUntrustedTableError = 0x10013;

// As many levels of links as the system itself follows in one name before it gives up.
constexpr int kMostLinkLevels = 40;

// A folder reached by the rule and the last component of a name in it.
struct RSharedPlace {
    CFileDescriptor Folder;  // the folder, opened O_PATH (for the *at calls)
    std::string Leaf;        // the last component, system bytes (UTF-8), not yet judged
    std::string FolderName;  // the folder's path as walked (system bytes, absolute, no links)
    std::string Refused;     // after a kForeignLinkError: the refused link (Windows-1252)
    bool Shared = false;     // a folder others may write lies on the way: links are judged
    int Links = 0;           // links followed so far (up to kMostLinkLevels)
};

// Opens the folder of `name` by the rule and keeps its last component. A relative name is
// taken from the current folder. False with `error` the system's error number of the step
// that failed: ENOENT for a missing folder, ENOTDIR where an entry that is no folder stands
// on the way, ELOOP beyond kMostLinkLevels links, kForeignLinkError at another user's link
// (place.Refused and LastRefusedEntry() name it).
bool OpenFolderOf(const std::string& name, RSharedPlace& place, int& error);

// As OpenFolderOf, but a link at the last component that may be followed is followed to the
// entry it names (which need not exist yet): what a writer that puts a file in place by a
// rename must rename over. Another user's link there is refused as on the way.
bool ResolveEntry(const std::string& name, RSharedPlace& place, int& error);

enum class ESharedOpen {
    Read,      // an existing regular file, for reading
    Write,     // a regular file, made or emptied (what stands there is never replaced)
    Append,    // an existing regular file, written at its end (a missing one is not made)
    CreateNew  // a new file: refused with EEXIST when anything (a link too) has the name
};

// Opens `name` as `how` asks. The open never waits (O_NONBLOCK, cleared once the file is
// open) and never follows a link by itself; a link at the last name is judged as one on the
// way. A name that holds no regular file is refused: a folder with EISDIR, a pipe or socket
// with ESPIPE, a device with ENODEV (a write may go to a device the user named outside any
// folder others may write, such as /dev/null). In a folder others may write, an existing file
// that is not this process's own (OwnFile) is never written into nor appended to:
// kForeignFileError. A file this call makes gets `mode` (less the umask) at
// its creation and the access of the folder it lies in (ShareAsItsFolder, by descriptor); a
// temporary (a name of platform/TempFiles.h's scheme, or any name in a folder made under one:
// IsTemporaryName) only the owner's bits of `mode`, whatever its folder shares, until its
// commit gives it its final mode.
// A file opened for reading that is a table registered by platform::ReadOnlyWhenOwn (by its
// name or by the place the name reaches) is judged on the descriptor opened and refused with
// kUntrustedTableError unless it is the user's own or root's and no one else may write it.
// An invalid descriptor with `error` set on failure; `error` is 0 on success.
CFileDescriptor OpenSharedFile(const std::string& name, ESharedOpen how, int& error, mode_t mode = 0666);

// The same in a place from OpenFolderOf; a trusted link at the leaf moves `place` to where
// the link leads.
CFileDescriptor OpenSharedFileAt(RSharedPlace& place, ESharedOpen how, int& error, mode_t mode = 0666);

// True only when the walk by the rule reaches the folder of `name` (or finds a folder on its way
// missing) and nothing, not even a link, stands under its last component there: whether a
// writer is about to make a file new. Every other outcome (an entry there, another user's
// link on the way, a folder that cannot be read) is false, so a caller that asks before it
// overwrites asks.
bool NothingStandsAt(const std::string& name);

// The folders a walk that makes missing folders made, each held through the folder it was
// made in: a run refused afterwards takes away what it made, and only that, never by a name.
class CMadeFolders {
public:
    // Removes the folders recorded that are still the ones made and empty, the last made
    // first (a folder made inside another goes before it), and forgets them all. A folder that
    // holds anything, or that is no longer the one made under its name, stays.
    void RemoveEmpty();
    // Forgets the folders recorded: they stay.
    void Forget() { mMade.clear(); }
    // Records the folder `leaf` (system bytes) just made in the folder open as `parentFd`
    // (O_PATH is enough), with what fstat found of it; the parent is held by a duplicate.
    void Record(int parentFd, const std::string& leaf, const struct stat& made);

private:
    struct RMade {
        CFileDescriptor Parent;
        std::string Leaf;
        dev_t Device = 0;
        ino_t Inode = 0;
    };
    std::vector<RMade> mMade;
};

// Opens the folder `folder` itself by the rule (a trusted link at its end followed), as
// O_PATH. With `makeMissing`, every missing folder on the way is made (mode 0777 less the
// umask) and shares as the folder it is made in, and is recorded in `made` when one is given
// (a folder another run made meanwhile is not). ENOTDIR where a file stands in the way.
CFileDescriptor OpenSharedFolder(const std::string& folder, bool makeMissing, int& error,
                                 CMadeFolders* made = nullptr);

// Makes a new file in `place`'s folder under the name `stem` + an unpredictable part +
// `suffix`, exclusively (never through or over what stands there), retrying under a new name
// while one is taken; `madeLeaf` receives the name made (system bytes). The file is the user's
// alone (the owner's bits of `mode`, less the umask), whatever its folder shares: the caller
// gives it its final mode just before it puts it in place (CommitFile: GiveNewFileMode or the
// mode of the file it replaces).
CFileDescriptor CreateTemporaryBeside(const RSharedPlace& place, const std::string& stem, std::string& madeLeaf,
                                      int& error, mode_t mode = 0600, const std::string& suffix = {});

// The owner the file system reports for the entry `info` describes (its st_uid): what this
// unit and the commit routines judge whose an entry is by.
uid_t ReportedOwner(const struct stat& info);

// Test seam: the owner reported for every entry (null restores st_uid), so that a test runs
// as on a file system that reports one owner for all files. Returns the one used before.
// Set while single-threaded.
using OwnerReport = uid_t (*)(const struct stat& info);
OwnerReport SetOwnerReportForTests(OwnerReport report);

// True when `info` (an fstat or fstatat of what stands somewhere) is a file this process made
// exclusively (OpenSharedFile's new files, CreateTemporaryBeside) on a file system that
// reported another owner for it than the running user (a share mounted for one fixed owner,
// or with root squashed, reports every file as that owner's), and still that very file: the
// device and inode it had at its making. Such a file is this process's own whatever owner is
// reported. The process remembers the last some thousand files it made so.
bool MadeByThisProcess(const struct stat& info);

// This process's own file: the running user's by its owner, or made by this process.
bool OwnFile(const struct stat& info);

// What the file system of the folder open as `folderFd` reports for a file this process makes
// there now, exclusively and the user's alone (0600), removed at once: the owner and the
// access bits it shows. A share mounted for one fixed owner (or with root squashed) shows that
// owner; one that shows one mode for all files shows that mode, whatever the file was given
// (and, seen through the share, grants it). Asked once per file system and kept.
struct RNewFileReport {
    uid_t Owner = 0;
    mode_t Mode = 0;
};

// False where no file can be made there (a folder the user may not write), `error` then the
// system's error number.
bool ReportForNewFile(int folderFd, RNewFileReport& report, int& error);

// Whether the entry `info` (an fstat of what stands in the folder open as `folderFd`) is this
// user's own: an OwnFile; or, on a file system that reports for what this process makes in
// that folder the very owner it reports for the entry (a share of one owner tells no users
// apart), an entry of that owner, as every entry there is. On any other file system another
// owner's entry is never this user's, whatever the folder.
bool OwnEntryIn(int folderFd, const struct stat& info);

// Whether the file system of the folder open as `folderFd` lets others write what this
// process makes there however it makes it (ReportForNewFile shows group or other write for a
// file made the user's alone): a share of one mode for all, open to everyone, where no file
// can be kept from other users. False where this cannot be told.
bool OthersWriteWhatIsMadeIn(int folderFd);

// Forgets the file `info` describes as one this process made (it is removed, or put in place
// as a result): a file made later under its inode number is never taken for it.
void ForgetMadeFile(const struct stat& info);

// The name of the user `owner` (Windows-1252), or its number where the system knows no name.
std::string OwnerName(uid_t owner);

// A name (system bytes, with a final "/") that reaches the folder open as `folderFd` itself,
// whatever its own name leads to meanwhile: for a library that takes only names, to write
// into the folder this process made and holds. Valid while the descriptor stays open.
std::string NameThroughDescriptor(int folderFd);

// The process's umask, read without changing it (a change would race with every other
// thread's creation of a file); 022 where the system does not tell it.
mode_t CurrentUmask();

// Copies everything `fromFd` holds from its position on to `toFd`. False with `error` the
// system's error number of the read or write that failed.
bool CopyFileContents(int fromFd, int toFd, int& error);

// The entry (Windows-1252 path) of this thread's last kForeignLinkError refusal: the link a
// failure text names instead of the file asked for.
const std::string& LastRefusedEntry();

} // namespace platform
