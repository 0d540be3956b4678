// File and folder operations of the whole system. The folder walks work on descriptors
// (platform/Folders.h): every sub-folder is opened relative to its parent without
// following a link, so no delete, copy or search ever leaves the tree it was given; the tree
// itself, and a single file's folder, are reached by the rule of folders others may write
// (platform/SharedFiles.h), and every removal acts on the folder descriptor that walk reached.
#include "foundation/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "base/Numbers.h"
#include "foundation/ThreadMachine.h"
#include "foundation/WriteLine.h"
#include "foundation/procs.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "platform/CodePage.h"
#include "platform/DiskFlush.h"
#include "platform/FileLock.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/TempFiles.h"

namespace {

using platform::EntryKind;
using platform::FolderEntry;
using platform::UniqueFd;

// The folder `folder` (Windows-1252, "" the current folder) opened for listing, reached by the
// rule of folders others may write: another user's link on the way, or at its end, is not
// followed. An invalid descriptor when it cannot be reached.
UniqueFd OpenFolderToList(const std::string& folder)
{
    int error = 0;
    const platform::CFileDescriptor path =
        platform::OpenSharedFolder(folder.empty() ? std::string(".") : folder, false, error);
    return path ? platform::OpenFolder(path.Get(), ".", false) : UniqueFd();
}

std::vector<FolderEntry> ListedEntries(int folderFd)
{
    std::vector<FolderEntry> entries;
    platform::ListFolder(folderFd, entries);
    return entries;
}

// ---- removal ----

void RemoveTree(int atFd, const std::string& osName, bool removeSelf);

// Deletes every entry of the open folder; sub-folders are emptied and removed first.
// A link is deleted as a link; its target is never touched.
void ClearOpenFolder(int folderFd)
{
    for (const FolderEntry& entry : ListedEntries(folderFd)) {
        if (entry.kind == EntryKind::Folder) {
            RemoveTree(folderFd, entry.name, true);
        } else {
            unlinkat(folderFd, entry.name.c_str(), 0);
        }
    }
}

void RemoveTree(int atFd, const std::string& osName, bool removeSelf)
{
    {
        const UniqueFd fd = platform::OpenFolder(atFd, osName, false);
        if (fd.Valid()) {
            ClearOpenFolder(fd.Get());
        }
    }
    if (removeSelf) {
        // Fails, as it should, when something inside could not be deleted.
        unlinkat(atFd, osName.c_str(), AT_REMOVEDIR);
    }
}

// The folder name for the recursive removals, or empty when it must be left alone: an
// empty name would become the root once a final delimiter is added.
std::string RemovableFolder(const std::string& folder)
{
    const std::string name = platform::WithoutFinalDelimiter(folder);
    return name == "/" ? std::string() : name;
}

// Removes the tree `folder` (Windows-1252) as RemoveTree does, in the folder above it as the
// rule of folders others may write reaches it: nothing is removed behind another user's link.
void RemoveNamedTree(const std::string& folder, bool removeSelf)
{
    const std::string name = RemovableFolder(folder);
    platform::RSharedPlace place;
    int error = 0;
    if (!name.empty() && platform::OpenFolderOf(name, place, error) && place.Leaf != "." && place.Leaf != "..") {
        RemoveTree(place.Folder.Get(), place.Leaf, removeSelf);
    }
}

// ---- copying ----

// How many names a copied link tries when others stand under them.
constexpr int kCopyNameTries = 100;

// A name for a copy in progress, unique within this process and distinct from other
// processes copying into the same folder.
std::string TemporaryCopyName()
{
    static std::atomic<unsigned> counter{0};
    return ".quarvel-copy-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

// Copies the open regular file `in` (`info` its fstat) into the new file `out` with the
// source's permissions as the umask lets this user give them (a copied program stays
// executable; a copy is the copier's file, writable for others only where the copier's umask
// allows) and its times, flushes it to the disk (it is renamed into place next) and closes
// `out`. Never its set-user-ID, set-group-ID or sticky bits: a file another user put into a
// folder others may write would run with the copier's rights. `name` is the copy's name, for
// the flush. False with `error` the cause of the step that failed.
bool CopyOpenFile(int in, const struct stat& info, UniqueFd out, const std::string& name, int& error)
{
    const timespec times[2] = {info.st_atim, info.st_mtim};
    bool ok = platform::CopyFileContents(in, out.Get(), error);
    const mode_t mode = info.st_mode & 0777 & ~platform::CurrentUmask();
    if (ok && (platform::ChangeModeOf(out.Get(), mode) != 0 || futimens(out.Get(), times) != 0 ||
               !platform::FlushOpenFileToDisk(out.Get(), name))) {
        error = errno;
        ok = false;
    }
    // close reports a write the file system could not complete.
    if (close(out.Release()) != 0 && ok) {
        error = errno;
        ok = false;
    }
    return ok;
}

// Copies the link `name` of the source folder as a link into the target folder: made beside
// its target under a new name (another, should one stand there) and renamed over it, so that
// a link that stands under that name in the target is replaced rather than written through.
bool CopyLink(int sourceFd, int targetFd, const std::string& name)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = readlinkat(sourceFd, name.c_str(), target.data(), target.size());
        if (n < 0) {
            return false;
        }
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            break;
        }
        target.resize(target.size() * 2);
    }
    for (int attempt = 0; attempt < kCopyNameTries; ++attempt) {
        const std::string tmpName = TemporaryCopyName();
        if (symlinkat(target.c_str(), targetFd, tmpName.c_str()) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        if (renameat(targetFd, tmpName.c_str(), targetFd, name.c_str()) == 0) {
            return true;
        }
        const int error = errno;
        unlinkat(targetFd, tmpName.c_str(), 0);
        errno = error;
        return false;
    }
    errno = EEXIST;
    return false;
}

// ---- search ----

// True when the open folder holds an entry named `osName`: exactly, or as the one entry
// that equals it with ASCII letters compared without regard to case.
bool HoldsEntry(int folderFd, const std::vector<FolderEntry>& entries, const std::string& osName)
{
    struct stat info {};
    // An absolute name would be found in every folder.
    if (osName.empty() || osName.front() == '/') {
        return false;
    }
    if (fstatat(folderFd, osName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        return true;
    }
    return platform::UniqueCaselessEntry(entries, osName) != nullptr;
}

bool SearchTree(int folderFd, const std::string& folder, const std::string& osName,
                std::string& foundFolder)
{
    const std::vector<FolderEntry> entries = ListedEntries(folderFd);
    if (HoldsEntry(folderFd, entries, osName)) {
        foundFolder = folder;
        return true;
    }
    for (const FolderEntry& entry : entries) {
        // Hidden folders (a leading ".") are not searched, nor links to folders.
        if (entry.kind != EntryKind::Folder || entry.name.front() == '.') {
            continue;
        }
        // A folder whose name Windows-1252 cannot hold could not be handed back.
        std::string name;
        if (!platform::Utf8ToCp1252(entry.name, name)) {
            continue;
        }
        const UniqueFd sub = platform::OpenFolder(folderFd, entry.name, false);
        if (sub.Valid() && SearchTree(sub.Get(), folder + name + "/", osName, foundFolder)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool OpenRead(TextFile& file, const std::string& name)
{
    return file.Open(platform::FindInputFile(name), TextFile::Mode::Read);
}

bool OpenWrite(TextFile& file, const std::string& name)
{
    return file.Open(platform::NormalizePath(name), TextFile::Mode::Write);
}

bool OpenAppend(TextFile& file, const std::string& name)
{
    const std::string path = platform::NormalizePath(name);
    if (!platform::EntryExists(path)) {
        return false;
    }
    return file.Open(path, TextFile::Mode::Append);
}

bool OpenGeneral(TextFile& file, const std::string& name)
{
    return OpenAppend(file, name) || OpenWrite(file, name);
}

void DelFile(const std::string& fileName)
{
    // Removed in the folder its walk reached: never behind another user's link.
    platform::RSharedPlace place;
    int error = 0;
    if (platform::OpenFolderOf(fileName, place, error)) {
        unlinkat(place.Folder.Get(), place.Leaf.c_str(), 0);
    }
}

void ShowLog(const std::string& fileName)
{
    const std::string path = platform::NormalizePath(fileName);
    struct stat info {};
    if (path.empty() || stat(platform::Cp1252ToUtf8(path).c_str(), &info) != 0) {
        return;
    }
    std::error_code error;
    const std::filesystem::path absolute =
        std::filesystem::absolute(platform::Cp1252ToUtf8(path), error);
    if (error) {
        return;
    }
    // The viewer runs on its own: no terminal, nothing of ours on its streams, no child left.
    const UniqueFd devNull(open("/dev/null", O_WRONLY | O_CLOEXEC));
    if (!devNull.Valid()) {
        return;
    }
    platform::SpawnOptions options;
    options.outputFd = devNull.Get();
    options.newSession = true;
    int ignored = 0;
    platform::SpawnDetached({"xdg-open", absolute.string()}, options, ignored);
}

void DelAllFiles(const std::string& path)
{
    const UniqueFd fd = OpenFolderToList(platform::FolderPart(path));
    if (!fd.Valid()) {
        return;
    }
    for (const FolderEntry& entry : ListedEntries(fd.Get())) {
        // The lock of a calculation that runs in the folder: removing it would let a
        // second one in.
        if (entry.kind != EntryKind::Folder && entry.name != platform::kOutputLockFileName) {
            unlinkat(fd.Get(), entry.name.c_str(), 0);
        }
    }
}

bool DirEmpty(const std::string& path)
{
    const UniqueFd fd = OpenFolderToList(platform::FolderPart(path));
    if (!fd.Valid()) {
        return true;
    }
    for (const FolderEntry& entry : ListedEntries(fd.Get())) {
        if (entry.kind != EntryKind::Folder && entry.name != platform::kOutputLockFileName) {
            return false;
        }
    }
    return true;
}

void ForceRemoveDir(const std::string& folder)
{
    RemoveNamedTree(folder, true);
}

void ClearDirectory(const std::string& folder, bool removeFolder)
{
    RemoveNamedTree(folder, removeFolder);
}

bool CopyDir(const std::string& sourceFolder, const std::string& targetFolder)
{
    // Both folders may lie in a project folder others may write: each is reached by their
    // rule (another user's link on the way is not followed), and each file is copied as
    // CopyFileTo copies one.
    const std::string sourceName = platform::WithFinalDelimiter(platform::NormalizePath(sourceFolder));
    const std::string targetName = platform::WithFinalDelimiter(platform::NormalizePath(targetFolder));
    int error = 0;
    const platform::CFileDescriptor sourcePath = platform::OpenSharedFolder(sourceName, false, error);
    if (!sourcePath) {
        // No source folder: nothing to copy.
        if (error == ENOENT || error == ENOTDIR) {
            return true;
        }
        errno = error;
        return false;
    }
    const UniqueFd source = platform::OpenFolder(sourcePath.Get(), ".", false);
    std::vector<FolderEntry> entries;
    if (!source.Valid() || !platform::ListFolder(source.Get(), entries)) {
        return false;
    }
    platform::CFileDescriptor target; // opened for the first link
    for (const FolderEntry& entry : entries) {
        // Only files and links are copied; sub-folders, devices, pipes and sockets stay, and
        // so does a name Windows-1252 cannot write (no program could name it).
        std::string name;
        if ((entry.kind != EntryKind::File && entry.kind != EntryKind::Link) ||
            !platform::Utf8ToCp1252(entry.name, name)) {
            continue;
        }
        if (entry.kind == EntryKind::File) {
            if (!CopyFileTo(sourceName + name, targetName + name)) {
                return false;
            }
            continue;
        }
        if (!target) {
            target = platform::OpenSharedFolder(targetName, false, error);
            if (!target) {
                errno = error;
                return false;
            }
        }
        if (!CopyLink(source.Get(), target.Get(), entry.name)) {
            return false;
        }
    }
    return true;
}

bool CopyFileTo(const std::string& source, const std::string& target)
{
    if (platform::NamePart(source).empty() || platform::NamePart(target).empty()) {
        errno = EINVAL;
        return false;
    }
    // Both names lie in folders others may write: opened by their rule, the source as a
    // regular file without waiting, the copy made new beside the target under a name no one
    // can foresee.
    int error = 0;
    const platform::CFileDescriptor in = platform::OpenSharedFile(source, platform::ESharedOpen::Read, error);
    platform::RSharedPlace place;
    struct stat info {};
    if (!in || fstat(in.Get(), &info) != 0 || !platform::OpenFolderOf(target, place, error)) {
        errno = error != 0 ? error : errno;
        return false;
    }
    std::string tmpName;
    platform::CFileDescriptor out = platform::CreateTemporaryBeside(place, ".quarvel-copy-", tmpName, error, 0600);
    if (!out) {
        errno = error;
        return false;
    }
    if (CopyOpenFile(in.Get(), info, std::move(out), target, error)) {
        if (renameat(place.Folder.Get(), tmpName.c_str(), place.Folder.Get(), place.Leaf.c_str()) == 0) {
            platform::NoteRenameForTests(target);
            // The rename is on the disk only once its folder is: until then a power loss can
            // leave the old file, or none, under the name a caller was told holds the copy.
            return platform::FlushOpenFolderToDisk(place.Folder.Get(), platform::FolderPart(target));
        }
        error = errno;
    }
    // The caller names the cause: the error of the call that failed, not that of the removal.
    unlinkat(place.Folder.Get(), tmpName.c_str(), 0);
    errno = error;
    return false;
}

bool FindFileInSubDirOf(const std::string& folder, const std::string& fileName,
                        std::string& foundFolder)
{
    foundFolder.clear();
    std::string start = platform::WithFinalDelimiter(folder);
    if (start.empty()) {
        start = "./";
    }
    const UniqueFd fd = OpenFolderToList(start);
    if (!fd.Valid()) {
        return false;
    }
    const std::string osName = platform::Cp1252ToUtf8(platform::NormalizePath(fileName));
    return SearchTree(fd.Get(), start, osName, foundFolder);
}

std::string SysDecimal1(double x)
{
    return FormatFixed(x, 1);
}

std::string SysDecimal2(double x)
{
    return FormatFixed(x, 2);
}

std::string SysDecimal3(double x)
{
    return FormatFixed(x, 3);
}

// ---- Debug files, the debug mark and the error file ----

std::unique_ptr<CDebugMark> gDebugMark;

namespace {

// Attempts to create the error file before giving up: a file briefly held by another
// program (a virus scanner, an editor) should not cost the record of a failed run.
constexpr int kErrFileAttempts = 102;

// Appends `line` to the debug file under the global lock.
void AppendDebugLine(const std::string& fileName, const std::string& line)
{
    const CGlobalLock lock;
    TextFile file;
    // An existing file is only ever appended to, never emptied by a failed append.
    if (!OpenGeneral(file, fileName))
        throw EInOutError(FileFailureText(FileAction::Write, fileName, file.Error()));
    file.WriteLn(line);
    file.Close();
}

// The first word of the open file, skipping blanks and line ends; empty when there is none.
std::string FirstWord(TextFile& file)
{
    std::string line;
    while (file.ReadLn(line)) {
        const std::string_view text = TrimmedView(line);
        if (text.empty())
            continue;
        const auto end = std::find_if(text.begin(), text.end(), IsTrimChar);
        return std::string(text.begin(), end);
    }
    return std::string();
}

// The recorded count: the word as a number, rounded halves to even; false when it is none.
bool BreakCountFrom(const std::string& word, int64_t& count)
{
    double value = 0.0;
    const double limit = 9223372036854775808.0; // 2^63
    if (ParseNumber(word, value) != 0 || !(std::fabs(value) < limit))
        return false;
    count = RoundHalfEven(value);
    return true;
}

} // namespace

void DebugWriteLn(const std::string& fileName, const std::string& text)
{
    AppendDebugLine(fileName, text);
}

void DebugWriteLn(const std::string& fileName, double value)
{
    AppendDebugLine(fileName, FormatG(value));
}

void DebugWriteLn(const std::string& fileName, const std::string& text, double value)
{
    AppendDebugLine(fileName, text + FormatG(value));
}

void DebugWriteLn(const std::string& fileName, const AReal& values)
{
    if (values.empty())
        return;
    std::string line = FormatG(values.front());
    for (std::size_t i = 1; i < values.size(); ++i) {
        line += '\t';
        line += FormatG(values[i]);
    }
    AppendDebugLine(fileName, line);
}

void CDebugMark::Increment()
{
    // Job threads count here in their inner loops: only the one step that reaches the break
    // count takes the lock, for the banner.
    if (mCounter.fetch_add(1) + 1 == mBreakCounter) {
        const CGlobalLock lock;
        ToBreakPoint();
    }
}

void CDebugMark::WriteErrFile(const std::string& fileName, const std::string& text)
{
    // Written beside its name and put in place whole: a full disk leaves no empty error file
    // behind, which the next run would take for one without a count. The temporary is made
    // anew under a name no one can foresee (the error folder may be one others write) and put
    // in place in the folder it was made in: a folder moved aside or exchanged meanwhile gets
    // no error file, and the failure names it.
    TextFile file;
    platform::CKeptTemporary temporary;
    int attempt = 0;
    while (!file.OpenTemporaryFor(temporary, platform::NormalizePath(fileName))) {
        if (++attempt == kErrFileAttempts)
            return;
    }
    mErrFileName = fileName;
    try {
        file.WriteLn(std::to_string(mCounter.load()));
        file.WriteLn(text);
        file.Close();
    } catch (const EInOutError&) {
        temporary.Discard();
        throw EInOutError(FileFailureText(FileAction::Write, fileName, file.Error()));
    }
    platform::StopAtPointForTests(platform::kStopErrFileWritten);
    if (!temporary.Commit())
        throw EInOutError(FileFailureText(FileAction::Write, fileName, errno));
}

void CDebugMark::ReadErrFile(const std::string& fileName)
{
    TextFile file;
    if (!OpenRead(file, fileName)) {
        // A missing file is the usual case: no run failed before. One that stands there but
        // cannot be read (a pipe, a folder, another user's link, no permission) is named, so
        // that the user knows why no break is announced.
        if (file.Error() != ENOENT) {
            const std::string text = FileFailureText(FileAction::Read, fileName, file.Error());
            gLogFile.WriteLn(text);
            WriteLnOem(text);
        }
        return;
    }
    const std::string word = FirstWord(file);
    file.Close();
    int64_t count = 0;
    if (!word.empty() && !BreakCountFrom(word, count)) {
        // A file left without a count (written by hand, or by an older program) tells no
        // position to announce: said in the log, and the run goes on as without one. It
        // must not stop every run until the user finds and deletes it.
        gLogFile.WriteLn(msgNumberExpected.Text() + fileName);
        return;
    }
    mErrFileName = fileName;
    mBreakCounter = count;
    gLogFile.WriteLn(msgHasBeenRead.Text() + mErrFileName);
}

void CDebugMark::ToBreakPoint() const
{
    const std::string slashes(70, '/');
    const std::string empty = "//" + std::string(66, ' ') + "//";
    WriteLnOem("");
    WriteLnOem(slashes);
    WriteLnOem(empty);
    WriteLnOem(msg1192.Text());
    WriteLnOem(Format(msg1193, {static_cast<double>(mCounter.load())}));
    WriteLnOem(empty);
    WriteLnOem(slashes);
    WriteLnOem(msg1194.Text());
    WriteLnOem(mErrFileName);
    WriteLnOem("");
}
