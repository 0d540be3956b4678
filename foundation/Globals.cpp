// The run log, its warning counters and the copy step (see Globals.h). The working file is
// the one the run writes to; the visible log is a copy of it that a user may open while the
// run goes on, so it is always replaced whole, never written in place.
#include "foundation/Globals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "foundation/ThreadMachine.h"
#include "platform/CodePage.h"
#include "platform/DiskFlush.h"
#include "platform/Paths.h"
#include "platform/SharedEntries.h"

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

namespace fs = std::filesystem;

// The sum of the counters at the last copy step.
std::atomic<int64_t> gLastCopyWarnSum{0};

// A copy that fails this often is given up: the visible log then lags behind.
constexpr int kCopyAttempts = 102;

// Above this sum the log is copied only once per this many further warnings.
constexpr int64_t kCopyThrottle = 1000;

fs::path OsPath(const std::string& name)
{
    return fs::path(platform::Cp1252ToUtf8(name));
}

// Copies what `in` holds to `out`; false on a read or write error.
bool CopyContents(int in, int out)
{
    char buffer[16384];
    for (;;) {
        const ssize_t got = read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(out, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR)
                continue;
            if (put <= 0)
                return false;
            done += put;
        }
    }
}

// One attempt: the working file is copied beside the visible log and renamed over it. The
// log that is kept (`toDisk`) is flushed to the disk before the rename and its folder after
// it, so that a power loss after the run finds it whole; the copies during the run are not
// (a flush per warning would slow a run with many). The copy is a file made new by this
// attempt: whatever already stands under its name (a link that another user put in a folder
// others may write, to lead the copy into a file of this user's elsewhere) is neither
// written through nor removed, and the attempt fails.
bool CopyOnce(const fs::path& from, const fs::path& to, bool toDisk)
{
    fs::path part = to;
    part += ".copy-" + std::to_string(getpid());
    // Without waiting: a pipe under the working file's name is no log to copy.
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return false;
    struct stat source {};
    const int out = fstat(in, &source) == 0 && S_ISREG(source.st_mode)
        ? open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600)
        : -1;
    if (out < 0) {
        close(in);
        return false;
    }
    // The visible log serves whom the working file serves.
    bool copied = CopyContents(in, out) && fchmod(out, source.st_mode & 07777) == 0;
    close(in);
    copied = close(out) == 0 && copied;
    std::error_code error;
    if (copied && (!toDisk || platform::FlushFileToDisk(platform::Utf8ToCp1252(part.string())))) {
        fs::rename(part, to, error);
        if (!error) {
            if (toDisk)
                platform::FlushFolderToDisk(platform::Utf8ToCp1252(to.parent_path().string()));
            return true;
        }
    }
    fs::remove(part, error);
    return false;
}

// Copies the working file over the visible log; false when every attempt failed.
bool CopyWorkingFile(bool toDisk)
{
    if (gFileNameLog.empty())
        return false;
    const fs::path from = OsPath(gFileNameLogTmp);
    const fs::path to = OsPath(gFileNameLog);
    for (int attempt = 0; attempt < kCopyAttempts; ++attempt) {
        if (CopyOnce(from, to, toDisk))
            return true;
    }
    return false;
}

// The working file put in place as the visible log, as every file the programs keep: flushed
// to the disk, renamed over the log, the folder flushed. False (the working file where it
// was) when the flush or the rename fails.
bool PutWorkingFileInPlace()
{
    if (gFileNameLog.empty() || !platform::FlushFileToDisk(gFileNameLogTmp))
        return false;
    std::error_code error;
    fs::rename(OsPath(gFileNameLogTmp), OsPath(gFileNameLog), error);
    if (error)
        return false;
    platform::NoteRenameForTests(gFileNameLog);
    platform::FlushFolderToDisk(platform::FolderPart(gFileNameLog));
    return true;
}

bool WorkingFileExists()
{
    // Another user's link under the working file's name is no working file of the run (its
    // open was refused): what it names is never copied into the log, nor the link removed.
    return !gFileNameLogTmp.empty() && platform::EntryExists(gFileNameLogTmp) &&
        !platform::IsForeignLink(gFileNameLogTmp);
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
    if (!WorkingFileExists())
        return true;
    // The working file itself becomes the log, whatever the throttle of the copy step
    // skipped: a rename needs no room, so that on a full disk the log keeps the failure that
    // ended the run, which a copy would have lost.
    if (PutWorkingFileInPlace())
        return true;
    if (!CopyWorkingFile(true))
        return false;
    std::error_code error;
    fs::remove(OsPath(gFileNameLogTmp), error);
    return true;
}

void LogWarning(std::atomic<int32_t>& counter, const std::string& text)
{
    const CGlobalLock lock;
    gLogFile.WriteLn(text);
    ++counter;
    gCloseLogFile_Copy_ReOpen();
}
