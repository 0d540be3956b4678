// The run log, its warning counters and the copy step (see Globals.h). The working file is
// the one the run writes to; the visible log is a copy of it that a user may open while the
// run goes on, so it is always replaced whole, never written in place.
#include "foundation/Globals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "foundation/ThreadMachine.h"
#include "platform/CodePage.h"
#include "platform/DiskFlush.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"

TextFile gLogFile;
std::string gFileNameLogTmp;
std::string gFileNameLog;

void ReserveRunFileNames()
{
    // PATH_MAX of Linux: no longer name can be opened, so no assignment outgrows the room.
    constexpr std::size_t kRoom = 4096;
    gFileNameLogTmp.reserve(kRoom);
    gFileNameLog.reserve(kRoom);
    gLogFile.ReserveName(kRoom);
}

std::atomic<int32_t> gWarnCountBuild{0};
std::atomic<int32_t> gWarnCountWalls{0};
std::atomic<int32_t> gWarnCountFiles{0};
std::atomic<int32_t> gWarnCountRT{0};
std::atomic<int32_t> gWarnCountBallist{0};
std::atomic<int32_t> gWarnCountRemaining{0};

namespace {

// The sum of the counters at the last copy step.
std::atomic<int64_t> gLastCopyWarnSum{0};

// The working file OpenRunLog made, kept with its folder until it is put in place.
platform::CKeptTemporary& WorkingLog()
{
    static platform::CKeptTemporary kept;
    return kept;
}

// True when `fd`, the working file opened by its name, is the one OpenRunLog made (the same
// device and inode): a file put under its name meanwhile is no log of the run's. Any file
// serves when OpenRunLog made none.
bool IsTheWorkingLog(int fd)
{
    const bool kept = WorkingLog().Made() && WorkingLog().Name() == gFileNameLogTmp;
    struct stat opened {};
    struct stat made {};
    return !kept || (fstat(fd, &opened) == 0 && fstat(WorkingLog().Descriptor(), &made) == 0 &&
                     opened.st_dev == made.st_dev && opened.st_ino == made.st_ino);
}

// A copy that fails this often is given up: the visible log then lags behind.
constexpr int kCopyAttempts = 102;

// Above this sum the log is copied only once per this many further warnings.
constexpr int64_t kCopyThrottle = 1000;

// One attempt: the working file is copied beside the visible log and renamed over it. The
// log that is kept (`toDisk`) is flushed to the disk before the rename and its folder after
// it, so that a power loss after the run finds it whole; the copies during the run are not
// (a flush per warning would slow a run with many). Both are opened by the rule of folders
// others may write: the working file only as a regular file and without waiting (a pipe
// under its name is no log to copy), the copy as a new file under a name no one can foresee,
// so that nothing another user put beside the log is written through or removed.
bool CopyOnce(bool toDisk)
{
    int error = 0;
    const platform::CFileDescriptor in =
        platform::OpenSharedFile(gFileNameLogTmp, platform::ESharedOpen::Read, error);
    platform::RSharedPlace place;
    if (!in || !IsTheWorkingLog(in.Get()) || !platform::OpenFolderOf(gFileNameLog, place, error))
        return false;
    std::string part;
    platform::CFileDescriptor out =
        platform::CreateTemporaryBeside(place, place.Leaf + ".copy-", part, error, 0600);
    if (!out)
        return false;
    // The visible log gets its mode as every result the run writes.
    bool copied = platform::CopyFileContents(in.Get(), out.Get(), error) &&
        platform::GiveResultMode(out.Get(), place) && (!toDisk || fsync(out.Get()) == 0);
    copied = close(out.Release()) == 0 && copied;
    if (copied && renameat(place.Folder.Get(), part.c_str(), place.Folder.Get(), place.Leaf.c_str()) == 0) {
        if (toDisk)
            platform::FlushFolderToDisk(platform::FolderPart(gFileNameLog));
        return true;
    }
    unlinkat(place.Folder.Get(), part.c_str(), 0);
    return false;
}

// Copies the working file over the visible log; false when every attempt failed.
bool CopyWorkingFile(bool toDisk)
{
    if (gFileNameLog.empty())
        return false;
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        if (CopyOnce(toDisk))
            return true;
    }
    return false;
}

// Gives the working file, to be put in place as the log in the folder `to`, the mode every
// result gets there: it was the user's alone while the run wrote it. A working file OpenRunLog
// did not make is given it only when it is the user's own.
bool GiveTheLogItsMode(bool kept, const platform::RSharedPlace& to)
{
    if (kept)
        return platform::GiveResultMode(WorkingLog().Descriptor(), to);
    int error = 0;
    const platform::CFileDescriptor working =
        platform::OpenSharedFile(gFileNameLogTmp, platform::ESharedOpen::Read, error);
    struct stat info {};
    if (!working || fstat(working.Get(), &info) != 0)
        return false;
    return info.st_uid != geteuid() || platform::GiveResultMode(working.Get(), to);
}

// The working file put in place as the visible log, as every file the programs keep: flushed
// to the disk, renamed over the log, the folder flushed. False (the working file where it
// was) when the flush or the rename fails.
bool PutWorkingFileInPlace()
{
    if (gFileNameLog.empty())
        return false;
    int error = 0;
    const bool kept = WorkingLog().Made() && WorkingLog().Name() == gFileNameLogTmp;
    // Only where it was made, and only when it is still the file the run wrote: a log folder
    // moved aside or a working file gone is a log the run failed to keep.
    if (kept && !WorkingLog().Intact(error)) {
        // As a result's temporary that cannot be put in place, it goes from where it lies.
        WorkingLog().Discard();
        throw EInOutError(FileFailureText(FileAction::Write, gFileNameLog, error));
    }
    if (!platform::FlushFileToDisk(gFileNameLogTmp))
        return false;
    platform::RSharedPlace from;
    platform::RSharedPlace to;
    if (!platform::OpenFolderOf(gFileNameLogTmp, from, error) || !platform::OpenFolderOf(gFileNameLog, to, error) ||
        !GiveTheLogItsMode(kept, to) ||
        renameat(from.Folder.Get(), from.Leaf.c_str(), to.Folder.Get(), to.Leaf.c_str()) != 0)
        return false;
    if (kept)
        WorkingLog().Release();
    platform::NoteRenameForTests(gFileNameLog);
    platform::FlushFolderToDisk(platform::FolderPart(gFileNameLog));
    return true;
}

bool WorkingFileExists()
{
    // Only a file the run may open by the rule is a working file of the run: another user's
    // link under its name (its open was refused) names nothing of the run's, so what it
    // names is never copied into the log, nor the link removed.
    platform::RSharedPlace place;
    int error = 0;
    struct stat info {};
    return !gFileNameLogTmp.empty() && platform::ResolveEntry(gFileNameLogTmp, place, error) &&
        fstatat(place.Folder.Get(), place.Leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

// Closes gLogFile so that everything written so far is in the working file. A log that is
// not open while its working file exists cannot be closed: the original's close failed
// there with an input-output error, and so does this one.
void CloseLogForCopy()
{
    if (!gLogFile.IsOpen())
        throw EInOutError(FileFailureText(FileAction::Write, gFileNameLogTmp, gLogFile.Error()));
    gLogFile.Close();
}

} // namespace

bool OpenRunLog(int& error)
{
    error = 0;
    if (gFileNameLogTmp.empty() || gFileNameLog.empty())
        return false;
    if (!WorkingLog().Make(gFileNameLog, error)) {
        // Failed as any open of the log fails: gLogFile names the log and keeps the cause.
        if (gLogFile.OpenTemporaryFor(gFileNameLog)) {
            platform::DiscardFile(gLogFile.Name());
            gLogFile.Close();
        }
        return false;
    }
    gFileNameLogTmp = WorkingLog().Name();
    if (gLogFile.Open(gFileNameLogTmp, TextFile::Mode::Write))
        return true;
    error = gLogFile.Error();
    return false;
}

int64_t WarnCountSum()
{
    return int64_t{gWarnCountBuild.load()} + gWarnCountWalls.load() + gWarnCountFiles.load() +
        gWarnCountRT.load() + gWarnCountBallist.load() + gWarnCountRemaining.load();
}

int64_t LastCopyWarnSum()
{
    return gLastCopyWarnSum.load();
}

void gClearWarnCounts()
{
    gWarnCountBuild = 0;
    gWarnCountWalls = 0;
    gWarnCountFiles = 0;
    gWarnCountRT = 0;
    gWarnCountBallist = 0;
    gWarnCountRemaining = 0;
}

void gCloseLogFile_Copy_ReOpen()
{
    const int64_t sum = WarnCountSum();
    // Closing, copying and reopening the whole log after every warning would make a run with
    // many warnings crawl; beyond 1000 the visible log is brought up to date once per 1000.
    if (sum > kCopyThrottle && sum - gLastCopyWarnSum.load() < kCopyThrottle)
        return;
    gLastCopyWarnSum = sum;
    if (!WorkingFileExists())
        return;
    CloseLogForCopy();
    CopyWorkingFile(false);
    gLogFile.Open(gFileNameLogTmp, TextFile::Mode::Append);
}

bool gCloseLogFileForGood()
{
    gLastCopyWarnSum = WarnCountSum();
    // Closed first, also without a working file: nothing may stay buffered.
    gLogFile.Close();
    // A working file of OpenRunLog is looked for where it was made, not by its name.
    const bool kept = WorkingLog().Made() && WorkingLog().Name() == gFileNameLogTmp;
    if (!kept && !WorkingFileExists())
        return true;
    // The working file itself becomes the log, whatever the throttle of the copy step
    // skipped: a rename needs no room, so that on a full disk the log keeps the failure that
    // ended the run, which a copy would have lost.
    if (PutWorkingFileInPlace())
        return true;
    // Copied over the log, or kept so that no line is lost: no longer one to discard.
    WorkingLog().Release();
    if (!CopyWorkingFile(true))
        return false;
    platform::RSharedPlace place;
    int error = 0;
    if (platform::OpenFolderOf(gFileNameLogTmp, place, error))
        unlinkat(place.Folder.Get(), place.Leaf.c_str(), 0);
    return true;
}

void LogWarning(std::atomic<int32_t>& counter, const std::string& text)
{
    const CGlobalLock lock;
    gLogFile.WriteLn(text);
    ++counter;
    gCloseLogFile_Copy_ReOpen();
}
