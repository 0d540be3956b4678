// Results written whole or not at all: a result file is written under a temporary name in
// its own folder ("<name>.~quarvel<process id>.part") and renamed over its name once
// complete, so that a run that stops or fails midway never leaves half a file under a
// result's name. The mark "~quarvel" tells such a temporary from a user's file
// ("Plan.12.part"): the clean-up of left temporaries removes nothing without it.
// A name that is a symbolic link is followed (over every level) to the file it names: the
// temporary is written beside that file and renamed over it, taking its permissions, and
// the link stays a link.
// Names are Windows-1252 text, as everywhere inside the programs.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace platform {

// The temporary name of `target` for this process: "<target>.~quarvel<pid>.part", in its
// folder; for a link the name of the file it names in place of `target`. A name too long to
// take the mark within the file system's limit gives its beginning and a hash of the whole
// name in place of "<target>" (table temporaries included), so that a temporary fits
// wherever its final name fits.
std::string TemporaryName(const std::string& target);

// The temporary name of a dBASE table `target` ("<folder><stem>.dbf") for this process:
// "<folder><stem>.dbf.~quarvel<pid>.part.dbf". The shapefile library chooses a table's file
// name by its extension, and writes its code-page file beside it under the same stem with
// ".cpg"; CommitTable renames both.
std::string TemporaryTableName(const std::string& target);

// The name a temporary of this scheme is written for ("<folder><stem>" of
// "<folder><stem>.~quarvel<pid>.part", a table's code-page file's "<stem>.cpg"), so that a
// failure names the file the user knows; any other name unchanged. A stem shortened with a
// hash stays so.
std::string FinalNameOfTemporary(const std::string& name);

// Renames `temporary` over `target`, or over the file it names when it is a link (one step:
// a reader sees the old file or the new one). The temporary is flushed to the disk before
// the rename and the folder after it, so that a power loss finds the old file or the whole
// new one. The new file keeps the permission bits of the file it replaces, or of the one
// RemoveOldResult removed there, when that was this user's own (OwnFile; another user's file
// gives none, and the folder's rule applies), but never a set-user-ID, set-group-ID or sticky
// bit; a file new to its folder gets 0666 less the umask and what its folder shares
// (GiveNewFileMode, platform/SharedEntries.h). The mode is given just before the rename: until
// then the temporary stays as it was made, the user's alone. False
// when that fails (errno tells why): a mode the file system refuses (unless the file has it
// already, as on a disk that keeps one mode for all files), a failed flush or rename; the
// temporary is removed then. A folder that cannot be flushed after the rename fails it too,
// with the new file in place. A link that another user put in a folder others may write is neither
// followed nor replaced (IsForeignLink, platform/SharedEntries.h): errno kForeignLinkError.
// Both names are reached once by the rule of platform/SharedFiles.h, and the temporary is
// opened there: what is flushed, given its permissions and renamed is that file, in those
// folders, whatever their names lead to meanwhile. In a folder others may write, a temporary
// that is not this user's own file alone (another user's file or link put under its name)
// is never put in place and stays where it is: errno EEXIST, or kForeignLinkError for
// another user's link. After the rename the entry under the target's name must be the file
// written (one who swapped the temporary's name in between had their entry put in place):
// else false, errno kForeignLinkError for another user's link there, EEXIST for any other
// entry. A file this process made exclusively is its own whatever owner the
// file system reports (platform/SharedFiles.h, MadeByThisProcess). A `target` that is itself a
// temporary's name (IsTemporaryName: a set's member, written through a temporary of its
// writer's own) takes no mode and stays this process's own made file: it is put in place, and
// given its mode, by the set's commit.
bool CommitFile(const std::string& temporary, const std::string& target);

// CommitFile for a table written under TemporaryTableName(target), with its code-page
// file (stem + ".cpg") when there is one: the two are one set (CFileSet below), renamed
// code-page file first. The code-page file of the table it replaces in another case goes
// too, after them: it would declare the new table's texts in its own code page.
bool CommitTable(const std::string& temporary, const std::string& target);

// Removes the temporary without a word when it exists (a temporary that is given up): a
// file, or a link under its name (never what the link leads to), in its folder reached by
// the rule of platform/SharedFiles.h; a folder, a pipe or a device under the name stays.
void DiscardFile(const std::string& temporary);

// Removes an old result before a run writes it anew, so that none is left behind a run that
// fails. A name that is a symbolic link stays a link: the file it names (over every level)
// is removed, and the new result is written there. The removed file's permission bits are
// kept for this process, and CommitFile gives them to the file that takes its place. A
// folder, a name that names nothing and another user's link (IsForeignLink) stay; failures
// are ignored. The entry removed is the one in the folder the walk of the name reached.
void RemoveOldResult(const std::string& target);

// DiscardFile for a table's temporary and its code-page file.
void DiscardTable(const std::string& temporary);

// True when `name` (a name without folder) is a temporary of this scheme
// ("<target>.~quarvel<pid>.part", or "<target>.~quarvel<pid>-<small letters and digits>.part"
// for one made under a name no one can foresee, with ".dbf" or ".cpg" after it for a table's;
// the temporaries made now carry "@<eight hex digits>" of their machine's name after the
// process id), and the process that wrote it no longer runs (its own process counts as gone:
// none is written yet when a run clears its folders). A temporary of another machine (a share
// that several machines write) is never taken: its process id says nothing on this one.
bool IsLeftTemporary(const std::string& name);

// True when `name` (a name without folder, Windows-1252 or the system's bytes) has the form of
// a temporary of this scheme, of whichever writer, as IsLeftTemporary reads it. A file made
// under such a name, or in a folder made under one (a set staged before it is put in place),
// is a temporary: the user's alone, whatever its folder shares, until a commit puts it in
// place under its final name and gives it its mode (platform/SharedFiles.h, OpenSharedFile).
bool IsTemporaryName(const std::string& name);

// Removes from `folder` (not its sub-folders) the temporaries that runs which no longer
// exist left behind; a file whose writer still runs stays. A link under a temporary's name
// goes as a file does (never what it leads to: no writer of this system makes one there).
// For a result in the folder that is a link to a file elsewhere (another folder or disk),
// the temporaries of that file left beside it go too (RemoveLeftTemporariesOf). The folder
// is reached by the rule of platform/SharedFiles.h and every entry is removed in it.
// Returns how many were removed.
int RemoveLeftTemporaries(const std::string& folder);

// Removes beside `target` (the file it names, for a link) its temporaries
// ("<target>.~quarvel<pid>.part") that writers which no longer run left, or this process
// (which is not writing `target` while it calls this), and links under those names.
// Temporaries of other files, and one whose writer still runs, stay. Returns how many were
// removed.
int RemoveLeftTemporariesOf(const std::string& target);

// RemoveLeftTemporaries for each of `folders`: a folder named more than once is swept once,
// an empty name (a folder the run does not use) not at all. Returns how many were removed.
int RemoveLeftTemporaries(const std::vector<std::string>& folders);

// Files that belong together (a result table as text and as dBASE table with its code-page
// file; the day, evening and night grids of one merge) are replaced together: a reader must
// never take a new member with an old one.
//
// Each member is written under its temporary (AddFile, AddTable); Commit puts them in place
// only when all were written, and a set that is given up (Discard, or the object's end
// without Commit) leaves the earlier set as it was. A rename of several files is no one
// step, so Commit records the set's state while it renames:
//   1. in each folder where members lie, a record of the set appears, named after the first
//      member there: "<member>.~quarvelset", or "<member>.~<n>.~quarvelset" where another
//      set's record holds that name (it is never replaced). It is created anew (never
//      through a link nor into what stands under its temporary's name), written whole and
//      flushed before any member moves: a line of its own, the number of members, then one
//      line for each member of the set, with what it holds before and after the set (its
//      size and checksum; none; or, for a file that could not be read, its size and which
//      file it is), lines ending in CR LF; it is readable for whom its folder serves and for
//      every user who may read a member it replaces;
//   2. the members are renamed in the order they were added (a table's code-page file before
//      the table; the code-page file of the table it replaces, in another case, goes after);
//   3. the set's own records go, and their folders are flushed.
// A run killed or a power lost between 1 and 3 leaves a record; IncompleteSetOf tells the
// readers whether the set it names is whole, by what its members hold (not by file times, so
// that a copy of the folder reads as the original). A record stands until its set is whole
// again: a later Commit that finds beside its members a record showing a mix keeps it (it
// holds what those members last held as a whole) and removes it only once it has put every
// member that record names in place; one showing its set whole goes before any member moves.
// The sweep of left temporaries never takes a record (its name carries no writer); it takes
// the temporaries the killed run left. Links are followed as by CommitFile.
class CFileSet {
public:
    CFileSet() = default;
    CFileSet(const CFileSet&) = delete;
    CFileSet& operator=(const CFileSet&) = delete;
    // Discards the temporaries of the members that were not put in place.
    ~CFileSet();

    // Adds `target`; returns the name to write it under, one no one can foresee
    // (UnforeseenTemporaryName), so that its writer's first open makes it anew, the user's
    // alone until Commit puts it in place (OpenSharedFile).
    std::string AddFile(const std::string& target);
    // Adds `target` already written under `temporary`, a name from UnforeseenTemporaryName(target)
    // (for a writer that joins a member to the set only once it is written).
    void AddFile(const std::string& target, const std::string& temporary);
    // Adds the dBASE table `target`; returns the name to write it under: TemporaryTableName's
    // form with a part no one can foresee ("<folder><stem>.dbf.~quarvel<pid>-<random>.part.dbf"),
    // its code-page file to be written beside it under the same stem with ".cpg".
    std::string AddTable(const std::string& target);

    // Puts every member in place (the steps above). False when a journal or a rename fails:
    // the temporaries are removed then; when no member was renamed yet, the journals too, and
    // the earlier set is as it was. LastFailure() tells which file and why.
    bool Commit();
    // Removes the members' temporaries; the targets stay as they are.
    void Discard();

    // The file whose journal or rename failed in the last Commit, and its error number.
    const std::string& FailedFile() const { return mFailedFile; }
    int FailedError() const { return mFailedError; }

private:
    struct RMember {
        std::string temporary;
        std::string target;
        bool table = false;
    };
    std::vector<RMember> mMembers;
    std::string mFailedFile;
    int mFailedError = 0;
};

// A record of a set that was replaced only in part and that holds `file` (a link followed
// to the file it names; names compared without regard to case); empty when there is none.
// Every record beside the file that names it counts, whichever set it is of: the file is
// taken only when none of them shows its set mixed. A record whose members hold all what
// they held before the set, or all what the set put there, names a whole set and does not
// count; nor does one all of whose members were written anew since by another writer (a
// later run, or a program that writes them one by one). A mix counts. A record that cannot
// be read whole counts unless the lines it holds prove the set whole; one this user may not
// open counts for the member it is named after. A record is read no further than a record
// of any set can reach (a file of a megabyte): what is longer proves no set whole. In a sticky
// folder a record of another user (not root) that is not whole counts only for a file of that
// user's: their set cannot have replaced anyone else's file there.
std::string IncompleteSetOf(const std::string& file);

// IncompleteSetOf, telling also whose the record is: `foreign` is true when another user than
// this one and root made it (the owner the file system reports; a record this process made is
// its own), and `owner` is that user. Such a record is no trace of a run of this user's: a
// message names it as the other user's file.
std::string IncompleteSetOf(const std::string& file, bool& foreign, uid_t& owner);

// The stop point (platform/StopPoint.h) at which a set's commit holds after its `renames`-th
// rename, the next one not yet done (1 or more): kStopSetBetweenRenames after the first,
// "set-between-renames-<n>" after the n-th that follows. For tests that stop a commit there.
std::string SetStopAfterRename(std::size_t renames);

} // namespace platform

// Temporaries created anew: a result written through a file descriptor.
#include <sys/types.h>

#include "platform/SharedFiles.h"

namespace platform {

// Gives the file open as `fd`, about to be put in place under the name `to.Leaf` in the folder
// `to` (reached by the rule of SharedFiles.h), the mode every result gets there, as CommitFile
// gives it: that of the user's own file it replaces, or of the old result the run removed at
// its start (forgotten then), else what the umask gives with what the folder shares
// (GiveNewFileMode). False with errno when the file system refuses a mode the file does not
// have already (a file that would stand with other access than the one it replaces).
bool GiveResultMode(int fd, const RSharedPlace& to);

// Creates the temporary of the result `target` exclusively (never through or over what stands
// under any name) beside the file `target` names (a link followed as CommitFile follows it),
// under a name no one can foresee: "<target>.~quarvel<pid>@<machine>-<random>.part", which the clean-up
// of left temporaries knows as this system's. The folder is reached by the rule of
// SharedFiles.h. Returns the descriptor, open for writing, and in `temporary` the full name
// (Windows-1252) to hand to CommitFile or DiscardFile; an invalid descriptor with `error` the
// cause on failure (kForeignLinkError at another user's link on the way). The temporary is the
// user's alone while it is written (the owner's bits of `mode`), whatever its folder shares;
// CommitFile gives it its final mode.
CFileDescriptor CreateResultTemporary(const std::string& target, std::string& temporary, int& error,
                                      mode_t mode = 0666);

// A name for a temporary of the result `target` in CreateResultTemporary's form, not made yet,
// for a writer that opens it by name later (its first open creates it exclusively): its
// random part keeps anyone from putting something under it beforehand.
std::string UnforeseenTemporaryName(const std::string& target);

// A result's temporary kept from its making to its commit: made as CreateResultTemporary makes
// it, with the folder it was made in and the file made held open, so that the commit takes from
// that folder that very file. A writer may open it again by Name() (it finds its own file
// there); Commit puts it in place only when the result's name still leads to that folder and
// the temporary there is still the file made (the same device and inode): a folder moved aside
// or exchanged, or a temporary removed or replaced meanwhile, fails the commit with
// kTemporaryLostError, and nothing is put anywhere else. Move-only; removes its temporary at its
// end unless committed.
class CKeptTemporary {
public:
    CKeptTemporary() = default;
    ~CKeptTemporary();
    CKeptTemporary(CKeptTemporary&& other) noexcept = default;
    CKeptTemporary& operator=(CKeptTemporary&& other) noexcept;
    CKeptTemporary(const CKeptTemporary&) = delete;
    CKeptTemporary& operator=(const CKeptTemporary&) = delete;

    // Makes the temporary of `target` (a temporary made before and not committed is discarded
    // first). Returns a descriptor of it open for writing; an invalid one with `error` set on
    // failure (kForeignLinkError at another user's link on the way).
    CFileDescriptor Make(const std::string& target, int& error, mode_t mode = 0666);
    // True from a successful Make until Commit or Discard.
    bool Made() const { return mFile.Valid(); }
    // The temporary's full name (Windows-1252), as CreateResultTemporary gives it.
    const std::string& Name() const { return mName; }
    // The result's name as Make was given it.
    const std::string& Target() const { return mTarget; }
    // Puts the temporary in place (CommitFile, in the folder it was made in). False with errno
    // on failure; the temporary is removed then when it is still the file made.
    bool Commit();
    // Removes the temporary from the folder it was made in when it is still the file made.
    void Discard();
    // True when the temporary is still the file made, in the folder it was made in, and the
    // result's name still leads to that folder: what Commit checks first. False with `error`
    // kTemporaryLostError, or the cause why the result's folder cannot be reached.
    bool Intact(int& error) const;
    // The file made, open for writing; -1 when none is made.
    int Descriptor() const { return mFile.Get(); }
    // True when a writer has written the temporary since Make: it holds data, or its
    // modification time moved (a writer's open that emptied it). A temporary no writer
    // opened stands for a result the run did not write (an output the parameters leave out).
    bool Written() const;
    // Forgets the temporary without removing it (a writer that puts it in place itself, or
    // keeps it on purpose).
    void Release();

private:
    CFileDescriptor mFolder; // the folder it was made in (O_PATH)
    CFileDescriptor mFile;   // the file made
    std::string mLeaf;       // its name there (system bytes)
    std::string mName;
    std::string mTarget;
    bool mShared = false;
    // The temporary's modification time when it was made (seconds, nanoseconds).
    long long mMadeSeconds = 0;
    long long mMadeNanoseconds = 0;
};

// The name of a temporary CreateResultTemporary made without its random part:
// "<target>.~quarvel<pid>.part" (a table's ending kept); any other name unchanged.
std::string PlainTemporaryName(const std::string& name);

} // namespace platform
