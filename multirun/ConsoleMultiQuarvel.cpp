// The multi-run driver's run: task tree, source split, shell scripts, launch, polling and
// merge. The kernels learn their folders from a rewritten "PathsQuarvel.txt" in their
// task's "Bin/" folder; the driver learns their progress only from their status files and
// from the two files their job leaves in the task folder ("Kernel.pid", "Kernel.exit"), which
// the driver made and reads through its own descriptors.
#include "multirun/ConsoleMultiQuarvel.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <map>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "base/Exceptions.h"
#include "base/Numbers.h"
#include "acoustics/Ballistik.h"
#include "acoustics/TeskDatabase.h"
#include "acoustics/sited/InputsSourceQuarvel.h"
#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "catalogues/LanguageTeskLr.h"
#include "formats/ProjectNeeds.h"
#include "formats/ProjectText.h"
#include "formats/TriFormInputs.h"
#include "formats/WlpConstants.h"
#include "formats/WlpData.h"
#include "foundation/FileValues.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/PathRefusal.h"
#include "foundation/StringLists.h"
#include "foundation/TextFile.h"
#include "foundation/ThreadMachine.h"
#include "foundation/TitleBlocks.h"
#include "foundation/VersionInfo.h"
#include "foundation/procs.h"
#include "foundation/WriteLine.h"
#include "kernel/common/LockRefusal.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/common/ResourceFailure.h"
#include "kernel/driver/ConsoleQuarvel.h"
#include "kernel/driver/InputTexts.h"
#include "kernel/driver/KernelInputs.h"
#include "kernel/driver/RunOutputs.h"
#include "multirun/PathsQuarvel.h"
#include "multirun/VersionInfoMultiQuarvel.h"
#include "multirun/WlpGeneric.h"
#include "platform/BallisticsApi.h"
#include "platform/CodePage.h"
#include "platform/DiskFlush.h"
#include "platform/DriverWatch.h"
#include "platform/Paths.h"
#include "platform/ProcessStat.h"
#include "platform/SharedEntries.h"
#include "platform/SharedFiles.h"
#include "platform/Spawn.h"
#include "platform/StopPoint.h"
#include "platform/TempFiles.h"
#include "project/Inputstriformcombined.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"

namespace fs = std::filesystem;

namespace {

const char* const kStageWords[5] = {"Basis", "Meteo", "Wald", "Reflexion", "Final"};

// The entries of the launch script's environment, one per task (+ its name, "0001"), that
// name the task's "Bin/" folder and its kernel as the driver holds them ("/proc/self/fd/<n>").
const std::string kHeldBinVariable = "QUARVEL_BIN_";
const std::string kHeldKernelVariable = "QUARVEL_KERNEL_";
// Likewise the files the task's job writes: its console output, its id and its exit status.
const std::string kHeldConsoleVariable = "QUARVEL_CONSOLE_";
const std::string kHeldPidVariable = "QUARVEL_PID_";
const std::string kHeldExitVariable = "QUARVEL_EXIT_";
const char* const kJobConsole = "Console.txt";
const char* const kJobPid = "Kernel.pid";
const char* const kJobExit = "Kernel.exit";

// The file the job writes: the one the driver holds, named by the script's environment, or
// by its name (relative to the script's folder, or to the task's "Bin/") when run by hand.
std::string JobFileTarget(const std::string& variable, const std::string& task, const std::string& byName)
{
    return "\"${" + variable + task + ":-" + byName + "}\"";
}

// What the start of a small file the driver holds says, read through its descriptor.
bool ReadHeldFile(int fd, std::string& text, int& cause)
{
    char buffer[64];
    ssize_t got = -1;
    do {
        got = pread(fd, buffer, sizeof buffer, 0);
    } while (got < 0 && errno == EINTR);
    cause = got < 0 ? errno : 0;
    text.assign(buffer, got > 0 ? static_cast<size_t>(got) : 0);
    return got >= 0;
}

fs::path OsPath(const std::string& name)
{
    return fs::path(platform::Cp1252ToUtf8(platform::NormalizePath(name)));
}

bool FolderExists(const std::string& folder)
{
    std::error_code error;
    return !folder.empty() && fs::is_directory(OsPath(platform::FindInputFile(folder)), error);
}

bool FileExists(const std::string& file)
{
    std::error_code error;
    return !file.empty() && fs::is_regular_file(OsPath(platform::FindInputFile(file)), error);
}

// The name with the extension after the last "." of its name part replaced.
std::string ReplaceExtension(const std::string& file, const std::string& extension)
{
    const std::string name = platform::NamePart(file);
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return platform::FolderPart(file) + stem + extension;
}

// The task number after the project's name: as long as the limit of project names allows for
// (cTaskNumberLength), the tasks being no more than the processors.
std::string TaskName(int32_t task)
{
    static_assert(cTaskNumberLength == 4, "the format's width");
    char text[16];
    std::snprintf(text, sizeof text, "%04d", static_cast<int>(task + 1));
    return text;
}

// The temporaries of the files the driver puts into its task tree:
// "<name>.~quarvel<writer's id>-<a part no one can foresee>.part". The id tells a temporary
// that a killed run left from one that a running driver writes.
const std::string kTaskTemporaryMark = ".~quarvel";
const std::string kTaskTemporaryEnd = ".part";

std::string TaskTemporaryStem(const std::string& leaf)
{
    // The unforeseeable part and the marks must fit within a name's limit of 255 bytes.
    return leaf.substr(0, 200) + kTaskTemporaryMark + std::to_string(getpid()) + "-";
}

// Whether `name` (as on disk) is, by its exact form, a temporary of `leaf` that a writer
// which no longer runs left.
bool IsLeftTaskTemporary(const std::string& name, const std::string& leaf)
{
    const std::string head = leaf.substr(0, 200) + kTaskTemporaryMark;
    if (!name.starts_with(head) || !name.ends_with(kTaskTemporaryEnd)) {
        return false;
    }
    const std::string middle = name.substr(head.size(), name.size() - head.size() - kTaskTemporaryEnd.size());
    const size_t dash = middle.find('-');
    const auto lowerAlnum = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'); };
    if (dash == std::string::npos || dash + 1 == middle.size()
        || !std::all_of(middle.begin() + static_cast<std::ptrdiff_t>(dash) + 1, middle.end(), lowerAlnum)) {
        return false;
    }
    // The writer's id, judged as for every temporary: only a writer that is gone left it.
    return platform::IsLeftTemporary(leaf + kTaskTemporaryMark + middle.substr(0, dash) + kTaskTemporaryEnd);
}

// Whether `name` (an entry of the task tree's root folder, as on disk) is one the driver
// makes there: its "Log" and "Out" folders, a task folder (TaskName), a batch file or the
// temporary it is written under. Only these go when the tree is cleared: a received
// project's "TempTasks" may hold anything of its user's.
bool IsDriverEntry(const std::string& name)
{
    if (name == "Log" || name == "Out") {
        return true;
    }
    if (name.size() >= 4 && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return true;
    }
    // A script's temporary that a killed run left goes with the scripts; the ".part" beside
    // a script, and "<script>.~quarvel<id>.part", are the names earlier versions wrote it under.
    const std::string final = platform::IsLeftTemporary(name) ? platform::FinalNameOfTemporary(name) : name;
    for (const std::string script : {"MultiRun.bat", "MultiKill.bat", "MultiAssemble.bat"}) {
        if (final == script || name == script + ".part" || IsLeftTaskTemporary(name, script)) {
            return true;
        }
    }
    return false;
}

// One argument of a generated shell script: single-quoted (an embedded quote as '\''),
// converted to UTF-8 as every name handed to the system.
std::string ShellQuote(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : platform::Cp1252ToUtf8(text)) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

// The access the user's umask takes from the group and from others. Read once, while the
// driver is single-threaded.
mode_t OthersMask()
{
    static const mode_t mask = [] {
        const mode_t mode = umask(0);
        umask(mode);
        return static_cast<mode_t>(mode & 0077);
    }();
    return mask;
}

// `mode` for an entry of the task tree: the user's own bits as given; for the group and
// others no write, and no more than the umask leaves and `limit` (the mode of the user's file
// the entry holds the text of) gives.
mode_t TreeMode(mode_t mode, mode_t limit = 07777)
{
    return (mode & 0700) | (mode & limit & 0055 & ~OthersMask());
}

// Puts the file `file` into the task tree whole: its bytes (`fill` writes them into the open
// file, false with the system's error number) go to a new temporary beside it, made
// exclusively under a name no one can foresee (never through a link or into a pipe that
// another user put in the tree), with `mode` from its making (TreeMode: the umask can only
// take from it): no other user may change what the driver starts, nor read more than the
// user lets them. Flushed, renamed over the name (whatever stands there is replaced, a link
// too, never followed), the folder flushed: a power loss finds no file cut short under its
// name. 0, or the system's error number of the step that failed (a full disk gives ENOSPC);
// then no part of it is left. `kept`, when given, receives a descriptor of the new file for
// reading: it holds what was written, whatever another user puts under the name afterwards.
template <class Fill>
int PutTaskFileIn(platform::RSharedPlace& place, mode_t mode, Fill fill, platform::CFileDescriptor* kept)
{
    int error = 0;
    std::string temporary;
    const platform::CFileDescriptor out =
        platform::CreateTemporaryBeside(place, TaskTemporaryStem(place.Leaf), temporary, error, mode, kTaskTemporaryEnd);
    if (!out) {
        return error != 0 ? error : EIO;
    }
    const auto failed = [&place, &temporary](int cause) {
        unlinkat(place.Folder.Get(), temporary.c_str(), 0);
        return cause != 0 ? cause : EIO;
    };
    struct stat made {};
    if (fstat(out.Get(), &made) != 0) {
        return failed(errno);
    }
    if (!fill(out.Get(), error)) {
        return failed(error);
    }
    if (fsync(out.Get()) != 0) {
        return failed(errno);
    }
    // The temporary was the user's alone while it was filled; it gets its mode (what the
    // umask leaves of it) just before it is put in place. Where the file system refuses or
    // ignores every change of access (a share that shows one mode for all), the file keeps
    // the access it was made with, which is no wider.
    const mode_t given = mode & ~platform::CurrentUmask() & 0777;
    if ((made.st_mode & 07777) != given && fchmod(out.Get(), given) != 0 && errno != EPERM && errno != ENOTSUP
        && errno != EOPNOTSUPP) {
        return failed(errno);
    }
    platform::CFileDescriptor reading;
    if (kept != nullptr) {
        // The same file opened anew for reading only, in the folder it was made in, and taken
        // only when it is still the file this call made.
        reading = platform::CFileDescriptor(
            openat(place.Folder.Get(), temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        if (!reading || fstat(reading.Get(), &opened) != 0) {
            return failed(errno);
        }
        if (made.st_dev != opened.st_dev || made.st_ino != opened.st_ino) {
            return failed(EEXIST);
        }
    }
    if (renameat(place.Folder.Get(), temporary.c_str(), place.Folder.Get(), place.Leaf.c_str()) != 0) {
        return failed(errno);
    }
    // The rename itself reaches the disk only with its folder.
    if (!platform::FlushOpenFolderToDisk(place.Folder.Get(), platform::Utf8ToCp1252(place.FolderName))) {
        return errno != 0 ? errno : EIO;
    }
    if (kept != nullptr) {
        *kept = std::move(reading);
    }
    return 0;
}

// PutTaskFileIn for the file `file`, its folder reached by the rule of shared folders.
template <class Fill>
int PutTaskFile(const std::string& file, mode_t mode, Fill fill, platform::CFileDescriptor* kept = nullptr)
{
    platform::RSharedPlace place;
    int error = 0;
    if (!platform::OpenFolderOf(file, place, error)) {
        return error != 0 ? error : EIO;
    }
    return PutTaskFileIn(place, mode, fill, kept);
}

// PutTaskFileIn for the file `leaf` (Windows-1252) of a folder of the task tree the driver
// holds open as `folderFd`.
template <class Fill>
int PutTaskFileAt(int folderFd, const std::string& leaf, mode_t mode, Fill fill, platform::CFileDescriptor* kept = nullptr)
{
    platform::RSharedPlace place;
    place.Folder = platform::CFileDescriptor(fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
    if (!place.Folder) {
        return errno != 0 ? errno : EBADF;
    }
    place.Leaf = platform::Cp1252ToUtf8(leaf);
    return PutTaskFileIn(place, mode, fill, kept);
}

// Writes all of `bytes` to the open file; false with the system's error number.
bool WriteAll(int fd, const std::string& bytes, int& error)
{
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put <= 0) {
            error = put < 0 ? errno : EIO;
            return false;
        }
        done += static_cast<size_t>(put);
    }
    return true;
}

// The lines as a text file writes them (CR LF after each).
std::string LinesText(const Astring& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

// Puts a text file of the driver's into a folder of the task tree it holds: readable by others
// only as far as the umask and `limit` (the mode of the user's file it holds the text of) let
// them.
int PutTaskText(int folderFd, const std::string& leaf, const std::string& text, mode_t limit = 07777)
{
    return PutTaskFileAt(folderFd, leaf, TreeMode(0644, limit),
                         [&text](int fd, int& error) { return WriteAll(fd, text, error); });
}

// The mode of the user's file `name` (by the rule of shared folders), or 0 where it cannot be
// read: what a copy of its text in the task tree lets others read at most.
mode_t ModeOfUsersFile(const std::string& name)
{
    int error = 0;
    const platform::CFileDescriptor file =
        platform::OpenSharedFile(platform::FindInputFile(name), platform::ESharedOpen::Read, error);
    struct stat info {};
    return file && fstat(file.Get(), &info) == 0 ? static_cast<mode_t>(info.st_mode & 07777) : 0;
}

// Why the driver leaves the task tree folder `name` alone: another user's (who, or whoever may,
// removes it), or the user's own tree others may write (the user removes it, and the next run
// makes it the user's alone).
std::string TreeRefusal(const std::string& name, uid_t owner)
{
    return owner == geteuid() ? Format(msg4309f, {name}) : Format(msg4309e, {name, platform::OwnerName(owner)});
}

// What a folder of the task tree is when the driver opens it. OpenToAll: a folder the file
// system lets everyone write whatever access it is given (a share that shows one mode for all,
// open to everyone): no kernel is started from it, nor is what lies in it taken.
enum class ETreeFolder { Made, Found, Foreign, OpenToAll, Failed };

// Opens the folder `leaf` (system bytes) of the folder open as `parent`, with `make` made
// when missing: a folder made here is the user's alone from its making (0700), then readable
// by others as far as the umask lets them (TreeMode, never set-group-ID). One found must be
// the user's own (platform::OwnEntryIn: on a share that reports one owner for all files, that
// owner's) and writable by no one else, or it is Foreign (`owner` tells whose: this user's
// where only others' write access makes it so). A folder made or found that the file system
// shows writable by others and keeps so whatever access it is given (OthersWriteWhatIsMadeIn)
// is OpenToAll; one made so is removed again. Failed with the system's error number. `made`
// tells whether this call made it, `modesKept` whether the file system keeps the access it
// was given.
ETreeFolder OpenPrivateFolder(int parent, const std::string& leaf, bool make, platform::CFileDescriptor& fd,
                              bool& made, bool& modesKept, uid_t& owner, int& error)
{
    made = false;
    modesKept = true;
    if (make) {
        // Made closed to everyone else from the start: no other user can enter it, or put
        // anything into it, before its mode is set.
        if (mkdirat(parent, leaf.c_str(), 0700) == 0) {
            made = true;
        } else if (errno != EEXIST) {
            error = errno;
            return ETreeFolder::Failed;
        }
    }
    fd = platform::CFileDescriptor(
        openat(parent, leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd || fstat(fd.Get(), &info) != 0) {
        error = errno;
        return ETreeFolder::Failed;
    }
    owner = platform::ReportedOwner(info);
    // A share that reports one owner for every file (the one it reports for what this process
    // makes beside the folder) tells no users apart: the folder this call made, and a tree an
    // earlier run of this user left there, are reported as that owner's as every file there.
    if (!platform::OwnEntryIn(parent, info)) {
        // Where this call made it: another user's folder, put in its place meanwhile.
        made = false;
        return ETreeFolder::Foreign;
    }
    const auto othersWrite = [](const struct stat& entry) { return (entry.st_mode & (S_IWGRP | S_IWOTH)) != 0; };
    if (made) {
        const mode_t mode = TreeMode(0755);
        // A file system that refuses or ignores every change of access (a share that shows
        // one mode for all) leaves the folder as it shows it.
        if (fchmod(fd.Get(), mode) != 0 && errno != EPERM && errno != ENOTSUP && errno != EOPNOTSUPP) {
            error = errno;
            return ETreeFolder::Failed;
        }
        struct stat given {};
        if (fstat(fd.Get(), &given) != 0) {
            error = errno;
            return ETreeFolder::Failed;
        }
        modesKept = (given.st_mode & 07777) == mode;
        if (!modesKept && othersWrite(given)) {
            // Everyone may write it, and it stays so: nothing of the run goes into it, and the
            // folder goes again while it is still the one made here (and empty).
            fd = platform::CFileDescriptor();
            made = false;
            struct stat named {};
            if (fstatat(parent, leaf.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == info.st_dev
                && named.st_ino == info.st_ino) {
                unlinkat(parent, leaf.c_str(), AT_REMOVEDIR);
            }
            return ETreeFolder::OpenToAll;
        }
        return ETreeFolder::Made;
    }
    if (!othersWrite(info)) {
        return ETreeFolder::Found;
    }
    if (platform::OthersWriteWhatIsMadeIn(parent)) {
        return ETreeFolder::OpenToAll;
    }
    // The user's own (on a share of one owner, as every entry there), which others may write.
    owner = geteuid();
    return ETreeFolder::Foreign;
}

// Opens the file `leaf` (system bytes) of a folder of the task tree the driver holds, for
// reading, only when it is a regular file no other user can have put or changed there: in a
// folder this run made (the user's alone from its making), or a file of this user's
// (platform::OwnEntryIn) that no one else may write. Where the file system does not keep the
// access it was given, the access it reports is not judged. Never waits. An invalid
// descriptor with the system's error number (EPERM for such a file, ESPIPE for what is no
// regular file) on failure.
platform::CFileDescriptor OpenOwnFileAt(int folderFd, bool folderMade, bool modesKept, const std::string& leaf,
                                        int& error)
{
    platform::CFileDescriptor file(openat(folderFd, leaf.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file || fstat(file.Get(), &info) != 0) {
        error = errno;
        return platform::CFileDescriptor();
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : ESPIPE;
        return platform::CFileDescriptor();
    }
    if ((!folderMade && !platform::OwnEntryIn(folderFd, info))
        || (modesKept && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0)) {
        error = EPERM;
        return platform::CFileDescriptor();
    }
    return file;
}

// All that the open file holds, from its start; false with the system's error number.
bool ReadAllOf(int fd, std::string& bytes, int& error)
{
    bytes.clear();
    char buffer[65536];
    for (off_t at = 0;;) {
        const ssize_t got = pread(fd, buffer, sizeof buffer, at);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = errno;
            return false;
        }
        if (got == 0) {
            return true;
        }
        bytes.append(buffer, static_cast<size_t>(got));
        at += got;
    }
}

// Writes a shell script (LF line ends, mode 0755) into a folder of the task tree the driver
// holds (PutTaskFileAt).
int WriteScript(int folderFd, const std::string& leaf, const std::string& body, platform::CFileDescriptor* kept = nullptr)
{
    const std::string text = "#!/bin/sh\n" + body;
    return PutTaskFileAt(
        folderFd, leaf, TreeMode(0755), [&text](int fd, int& error) { return WriteAll(fd, text, error); }, kept);
}

// The run's error file `file` := the text, as the kernel writes its own (the count of the
// debug mark first, which the next kernel run takes back). Failures are silent: the run's
// closing lines say what failed.
void WriteErrorFile(const std::string& file, const std::string& text)
{
    if (file.empty() || !gDebugMark) {
        return;
    }
    try {
        gDebugMark->WriteErrFile(file, text);
    } catch (const EInOutError&) {
    }
}

// The first 8 characters, as the kernel's state texts are recognised.
std::string Head8(const std::string& text)
{
    return text.substr(0, 8);
}

// The field line of the group "Globale_Daten" that names a file, with the file in the task's
// "Inp/" (its name part); the key, the markers and any further values as written. An empty
// value stays (the file is not given); "" when the line stays as it is.
std::string LineToInp(const CProjectText& text, const RProjectField& field)
{
    const RProjectLine& line = text.LineAt(field.Line);
    const std::vector<std::string> values = text.Values(field);
    const std::string name = values.empty() ? std::string() : Trim(StripMarkers(values.front()));
    if (name.empty()) {
        return {};
    }
    std::string rewritten = line.Text.substr(0, line.Text.find('\t')) + "\tInp/" + platform::NamePart(name);
    if (values.front().ends_with(cWlpMarkerText)) {
        rewritten += cWlpMarkerText;
    }
    for (size_t i = 1; i < values.size(); ++i) {
        rewritten += "\t" + values[i];
    }
    return rewritten + line.End;
}

} // namespace

std::vector<int32_t> CConsoleMultiQuarvel::SourceGroups(const std::vector<std::pair<std::string, std::string>>& sources)
{
    std::vector<int32_t> groups;
    int32_t group = -1;
    for (size_t i = 0; i < sources.size(); ++i) {
        const bool same = i > 0 && sources[i].first == sources[i - 1].first
            && SameKey(Trim(sources[i].second), Trim(sources[i - 1].second));
        if (!same) {
            ++group;
        }
        groups.push_back(group);
    }
    return groups;
}

namespace {

int64_t ValueCount(const CWlpGeneric::AAstr& rows)
{
    int64_t count = 0;
    for (const Astring& row : rows) {
        count += static_cast<int64_t>(row.size());
    }
    return count;
}

bool CountMatches(const std::string& announced, const CWlpGeneric::AAstr& rows)
{
    int32_t count = 0;
    return ParseWlpCount(announced, count) && count == ValueCount(rows);
}

// Every layer of every element holds as many values as its table line announced.
bool LayersComplete(const CWlpGeneric& model)
{
    bool anyElement = false;
    for (const CWlpGeneric::Cgroup& group : model.Groups()) {
        for (const CWlpGeneric::Relem& element : group.Elements) {
            anyElement = true;
            if (group.TableField.empty() || !CountMatches(element.RowsCount, element.Rows)) {
                return false;
            }
            for (size_t s = 0; s < element.SubNames.size(); ++s) {
                if (s >= element.SubCounts.size() || s >= element.SubRows.size()
                    || !CountMatches(element.SubCounts[s], element.SubRows[s])) {
                    return false;
                }
            }
        }
    }
    return anyElement;
}

// The cause of a folder that cannot be read, as the user is told it: a name that is gone is
// a missing folder, not a missing file.
std::string FolderCause(int error)
{
    return FileFailureCause(error == ENOENT ? FileAction::MakeFolder : FileAction::Read, error);
}

} // namespace

CConsoleMultiQuarvel::CConsoleMultiQuarvel() = default;
CConsoleMultiQuarvel::~CConsoleMultiQuarvel() = default;

std::string CConsoleMultiQuarvel::TaskFolder(int32_t task) const
{
    return TempTasksFolder() + TaskName(task) + "/";
}

std::string CConsoleMultiQuarvel::StageStatusFile(int32_t task, int32_t stage) const
{
    return TempTasksFolder() + "Log/" + platform::Utf8ToCp1252(StageStatusLeaf(task, stage));
}

std::string CConsoleMultiQuarvel::StageStatusLeaf(int32_t task, int32_t stage) const
{
    const std::string sub = static_cast<size_t>(task) < mSubProjects.size() ? mSubProjects[static_cast<size_t>(task)] : "";
    return platform::Cp1252ToUtf8(ReplaceExtension(sub, "") + kStageWords[stage - 1] + "Status.txt");
}

// ---------------------------------------------------------------------------------------
// The run.

int32_t CConsoleMultiQuarvel::Run(CVersionInfoMultiQuarvel& version, bool readOnly)
{
    mVersion = &version;
    mParams = version.GetCommandlineParams();
    try {
        // What the driver was doing when memory or a thread ran out: the project's tasks,
        // then the merge of their results.
        SetRunStage(Trim(mParams.size() > 1 ? mParams[1] : ""));
        if (!PrepareTasks(readOnly)) {
            RemoveRefusedRunsTree();
            return mExitCode;
        }
        ShowModeBox();
        mProgress = std::make_unique<CProgressCounter>(*mFileNames);
        mStartTime = CVersionInfoMultiQuarvel::NowText();
        if (!LaunchTasks(readOnly)) {
            RemoveRefusedRunsTree();
            return 4;
        }
    } catch (const std::exception& error) {
        mErrorText = FailureText(error, RunStage());
        RemoveRefusedRunsTree();
        return 3;
    }
    try {
        SetRunStage(msgCalcResults.Text());
        if (!MergeResults()) {
            return 4;
        }
    } catch (const std::exception& error) {
        mErrorText = FailureText(error, RunStage());
        return 4;
    }
    WriteLnOem(msg1024.Text());
    return 0;
}

void CConsoleMultiQuarvel::ShowModeBox() const
{
    const std::string rule = "+" + std::string(51, '-') + "+";
    const std::string blank = "|" + std::string(51, ' ') + "|";
    WriteLnOem(rule);
    WriteLnOem(blank);
    WriteLnOem(msg1020.Text());
    for (const std::string& mode : mOpMode->AllOpModeStr()) {
        WriteLnOem(Format("|%46s     |", {mode}));
    }
    WriteLnOem(blank);
    WriteLnOem(rule);
}

// ---------------------------------------------------------------------------------------
// Task preparation.

bool CConsoleMultiQuarvel::PrepareTasks(bool readOnly)
{
    mExitCode = 1;
    mOpMode = std::make_unique<COpModeQuarvel>();
    if (!mOpMode->SetOperationMode(mParams.size() > 2 ? mParams[2] : "", mParams.size() > 3 ? mParams[3] : "")) {
        WriteLnOem(msg4022.Text());
        return false;
    }
    mProjectFile = Trim(mParams.size() > 1 ? mParams[1] : "");
    // A project that lost a letter on its way in is named as it was given.
    const std::string projectAsGiven = ParamHeldWhole(1) ? std::string() : Trim(ParamAsGiven(1));
    if (projectAsGiven.empty()) {
        WriteLnOem(mProjectFile);
    } else {
        WriteLnUtf8(projectAsGiven);
    }
    WriteLnOem("");
    // Before anything is read or a task folder made: each task's kernel derives its names
    // from the project's name with the task number after it.
    const std::string refusal =
        PathRefusal(mProjectFile, cLongestDriverNameTail, ParamHeldWhole(1));
    if (!refusal.empty()) {
        mErrorText = refusal;
        if (!projectAsGiven.empty()) {
            mErrorLineAsGiven = PathRefusalAsGiven(mProjectFile, projectAsGiven);
        }
        return false;
    }
    if (!ReadKernelFolder()) {
        return false;
    }
    mProjectPath = platform::JoinPath(mKernelFolder, mProjectFile);
    mProjectFolder = platform::FolderPart(mProjectPath);
    if (mProjectFolder.empty() || !FolderExists(mProjectFolder)) {
        WriteLnOem(msg4322.Text() + mProjectFolder);
        return false;
    }
    // Before the checks below make the output folders and the ground cover's twin: a run
    // refused for the share leaves the project as it found it.
    if (ProjectFolderOpenToAll()) {
        WriteLnOem(Format(msg4309g, {TempTasksFolder()}));
        return false;
    }
    if (!CheckProject(readOnly)) {
        return false;
    }
    mProjectMode = ModeOfUsersFile(mProjectPath);
    if (!readOnly && !ReadKernelName(true)) {
        return false;
    }
    if (chdir(platform::Cp1252ToUtf8(mKernelFolder).c_str()) != 0) {
        WriteLnOem(msg4308.Text() + mKernelFolder);
        return false;
    }
    if (!FindTasksAllowed(readOnly)) {
        return false;
    }
    const std::string statusFile = mFileNames->mStatusFolder + mFileNames->mProjectName + "Status.txt";
    const std::string errFile = mFileNames->mErrFolder + mFileNames->mProjectName + "Err.txt";
    // Before the driver's own files are deleted or any task result is merged: an output that
    // leads to an input of the run would destroy it. The error file is not known then, so
    // the refusal is not written into the input either.
    const std::string clash =
        RunOutputOverInput(mVersion, *mOpMode, mKernelFolder, mProjectPath, {statusFile, errFile});
    // The refusals kept in the error text are shown once, by the run's closing lines.
    if (!clash.empty()) {
        mErrorText = Format(msg7067, {clash});
        mExitCode = 2;
        return false;
    }
    if (!OpenTaskTree(readOnly)) {
        return false;
    }
    // Before the driver's own files are deleted: they belong to the run that holds the tree.
    if (!LockTaskTree(readOnly)) {
        return false;
    }
    if (!LockOutputFolder()) {
        mTreeTaken = false;
        LeaveTaskTreeAsFound();
        return false;
    }
    mStatusFile = statusFile;
    mErrFile = errFile;
    RemoveLeftTemporaries();
    if (!readOnly) {
        // As the kernel's results: a link in their place stays a link, the file it names goes.
        platform::RemoveOldResult(mStatusFile);
        platform::RemoveOldResult(mErrFile);
    }
    if (!CreateTaskTree(readOnly)) {
        return false;
    }
    mPaths = std::make_unique<CPathsQuarvel>();
    if (!mPaths->LoadPathsFile(mKernelFolder)) {
        WriteLnOem(mPaths->Refusal().empty() ? msg4324.Text() : mPaths->Refusal());
        return false;
    }
    SetTaskPaths();
    if (readOnly) {
        return true;
    }
    return FillTaskFolders();
}

namespace {

// Reads the lines of a file beside the programs that names the kernel, or its folder, the
// run starts: only when no other user can have put it there or changed it (platform::
// JudgeTrust). False when it cannot be read (`lines` empty: the caller names it missing), or
// after the console line that names a file another user can have put there, its owner and
// what to do (`lines` then holds that line).
bool ReadProgramsFile(const std::string& file, Astring& lines)
{
    lines.clear();
    int error = 0;
    platform::RUntrusted refused;
    platform::CFileDescriptor fd = platform::OpenTrustedFile(file, error, refused);
    if (refused) {
        lines.push_back(UntrustedFileText(platform::NormalizePath(file), refused));
        WriteLnOem(lines.back());
        return false;
    }
    std::string bytes;
    if (!fd || !ReadAllOf(fd.Get(), bytes, error)) {
        return false;
    }
    // As a text file reads: lines ended by CR LF, LF or CR; one that begins with the UTF-8
    // byte-order mark read as UTF-8.
    const std::string bom = "\xEF\xBB\xBF";
    if (bytes.starts_with(bom)) {
        bytes = platform::Utf8ToCp1252(bytes.substr(bom.size()));
    }
    for (size_t from = 0; from < bytes.size();) {
        const size_t end = std::min(bytes.find_first_of("\r\n", from), bytes.size());
        lines.push_back(bytes.substr(from, end - from));
        from = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return true;
}

} // namespace

bool CConsoleMultiQuarvel::ReadKernelFolder()
{
    Astring lines;
    if (!ReadProgramsFile(platform::ProgramFolder() + "Paths.txt", lines)) {
        if (lines.empty()) {
            WriteLnOem(msg4306.Text() + "Paths.txt");
        }
        return false;
    }
    std::string folder = lines.size() > 1 ? Trim(lines[1]) : std::string();
    // The front end keeps its chosen kernel program on this line after every project it
    // opens: the program's folder is the kernel folder then.
    if (!folder.empty() && !FolderExists(folder) && platform::EntryExists(platform::FindInputFile(folder)))
        folder = platform::FolderPart(folder);
    if (folder.empty() || !FolderExists(folder)) {
        WriteLnOem(msg4321.Text() + folder);
        return false;
    }
    // The driver changes its current folder later: the kernel folder is kept absolute.
    std::error_code error;
    const fs::path absolute = fs::absolute(OsPath(platform::FindInputFile(folder)), error);
    mKernelFolder = platform::WithFinalDelimiter(platform::Utf8ToCp1252(absolute.lexically_normal().string()));
    return true;
}

bool CConsoleMultiQuarvel::ReadKernelName(bool sayWhatIsMissing, bool* refused)
{
    if (!mKernelName.empty()) {
        return true;
    }
    Astring lines;
    if (!ReadProgramsFile(platform::ProgramFolder() + "Version.txt", lines)) {
        if (refused != nullptr) {
            *refused = !lines.empty();
        }
        if (lines.empty() && sayWhatIsMissing) {
            WriteLnOem(msg4307.Text() + "Version.txt");
        }
        return false;
    }
    std::string name = lines.empty() ? std::string() : Trim(lines.front());
    // A program written with ".exe" is the executable without it.
    if (name.size() > 4 && SameKey(name.substr(name.size() - 4), ".exe")) {
        name.resize(name.size() - 4);
    }
    const std::string found = name.empty() ? std::string() : platform::FindInputFile(mKernelFolder + name);
    if (name.empty() || !FileExists(found)) {
        if (sayWhatIsMissing) {
            WriteLnOem(msg4323.Text() + mKernelFolder + name);
        }
        return false;
    }
    mKernelName = platform::NamePart(found);
    return true;
}

bool CConsoleMultiQuarvel::CheckProject(bool readOnly)
{
    return CheckProjectAndParameters(readOnly) && (readOnly || CheckProjectAsKernel());
}

namespace {

// The folder of the weather profiles `names` takes, with a final "/"; empty when it names none
// that is there.
std::string ProfilesFolder(const CFileNameProcessingQuarvel& names)
{
    if (platform::WithoutFinalDelimiter(names.mMeteoProfilesFile).empty() || !FolderExists(names.mMeteoProfilesFile)) {
        return {};
    }
    return platform::WithFinalDelimiter(platform::FindInputFile(names.mMeteoProfilesFile));
}

// The names of every file of the profiles' folder `meteo` (a link there counts as the file it
// leads to, by the rule of shared folders). False with `error` the cause when it cannot be read.
bool ProfileNames(const std::string& meteo, std::vector<std::string>& names, int& error)
{
    error = 0;
    const platform::CFileDescriptor source = platform::OpenSharedFolder(meteo, false, error);
    const platform::UniqueFd listing = source ? platform::OpenFolder(source.Get(), ".", false) : platform::UniqueFd();
    std::vector<platform::FolderEntry> entries;
    if (!listing.Valid() || !platform::ListFolder(listing.Get(), entries)) {
        error = error != 0 ? error : (errno != 0 ? errno : EIO);
        return false;
    }
    for (const platform::FolderEntry& entry : entries) {
        std::string name;
        if ((entry.kind == platform::EntryKind::File || entry.kind == platform::EntryKind::Link)
            && platform::Utf8ToCp1252(entry.name, name)) {
            names.push_back(name);
        }
    }
    return true;
}

// The tables of `names` a task's "Set/" receives after the weapons and the weather profiles.
std::vector<std::string> SettingsTables(const CFileNameProcessingQuarvel& names)
{
    return {names.mFreqTableFile, names.mSurfaceTypesFile, names.mAbsorptionFile, names.mInsulationFile,
            names.mSurfaceStructuresFile, names.mAreaDbFile};
}

// The refusal of the first table or weather profile of `names` that is not read because another
// user can have put it there or may change it (platform::ReadOnlyWhenOwn), in the words its
// copy for the tasks would be refused with; empty when there is none. A table that cannot be
// opened for another cause is left to the checks and copies that name it.
std::string UntrustedSetting(const CFileNameProcessingQuarvel& names)
{
    std::vector<std::string> files = {names.mWeaponsFile};
    if (const std::string meteo = ProfilesFolder(names); !meteo.empty()) {
        std::vector<std::string> profiles;
        int error = 0;
        ProfileNames(meteo, profiles, error);
        for (const std::string& profile : profiles) {
            files.push_back(meteo + profile);
        }
    }
    for (const std::string& table : SettingsTables(names)) {
        files.push_back(table);
    }
    for (const std::string& file : files) {
        if (platform::NamePart(file).empty()) {
            continue;
        }
        const std::string found = platform::FindInputFile(file);
        int error = 0;
        if (!platform::OpenSharedFile(found, platform::ESharedOpen::Read, error)
            && error == platform::kUntrustedTableError) {
            return FileFailureText(FileAction::Read, found, error);
        }
    }
    return {};
}

// The same for the tables that the path file of the kernel folder `kernelFolder` names for the
// project `project`; empty also where that path file or the project cannot be read (the checks
// that follow name them).
std::string UntrustedSetting(const std::string& kernelFolder, const std::string& project)
{
    try {
        return UntrustedSetting(CFileNameProcessingQuarvel(nullptr, nullptr, kernelFolder, project));
    } catch (const EInOutError&) {
        return {};
    } catch (const EListError&) {
        return {};
    }
}

// The run's file names as the kernel's check takes them, up to the output folders, which it
// leaves unmade: Accepted() tells whether the check would go on to make them.
class CFileNamesBeforeFolders : public CFileNameProcessingQuarvel {
public:
    CFileNamesBeforeFolders(CVersionInfo* version, COpModeQuarvel* modes, const std::string& kernelFolder,
                            const std::string& project)
        : CFileNameProcessingQuarvel(DeferStart{}, version, modes, kernelFolder, project)
    {
        Start();
    }

    bool Accepted() const { return mReached; }

    bool OutputDirectoriesOK(std::string& /*errorText*/) override
    {
        mReached = true;
        return false;
    }

private:
    bool mReached = false;
};

// The name of the project's first source whose weapon takes its trajectory from the
// ballistics library, as the kernel's reading of the sources and the weapons names it; empty
// when none does, and where the weapons or the sources cannot be read so (the kernel's
// reading names what it refuses of them). The weapons are read on the standard band grid, as
// the front end reads them: a table of another grid is left to the kernel's reading.
std::string FirstSourceOnTheLibrary(const CFileNameProcessingQuarvel& names)
{
    try {
        CTeskDatabase weapons;
        weapons.ReadTesk(names.mWeaponsFile, cTeskBands, cTeskIdx1k);
        CTriFormInputs sources("Quelle");
        sources.SwitchLoggerOff();
        if (!sources.ReadInputs(names.mListFile, std::string(project_groups::kDefsSources))) {
            return {};
        }
        for (const Rinput& source : sources.mInputs) {
            const auto value = [&source](size_t field) {
                return field < source.Values.size() ? FieldFrom(source.Values[field], 1, false) : std::string();
            };
            int32_t weapon = 0;
            // A weapon the table lacks is refused by the reading at its source.
            if (!weapons.ArmIDfrom(value(3), weapon)) {
                return {};
            }
            if (weapons.Weapon(weapon).Balv == 1) {
                return value(0);
            }
        }
    } catch (const std::exception& error) {
        if (IsResourceFailure(error)) {
            throw;
        }
    }
    return {};
}

// Why the ballistics library of the kernel folder `kernelFolder` is not taken as a kernel's
// reading loads it, because another user can have put it or its projectile table there: the
// words naming the file; empty when it is taken, missing or cannot be loaded for another
// cause (the reading names those).
std::string UntrustedLibrary(const std::string& kernelFolder)
{
    try {
        const CBallist library(kernelFolder + BALLISTICS_LIBRARY_NAME);
        return library.DLLavailable() ? library.TableRefusal() : library.Refusal();
    } catch (const EInOutError&) {
        return {};
    }
}

// The refusal of the project by the kernel's reading because a weapon of it needs the
// ballistics library of the kernel folder `kernelFolder` and another user can have put that
// library or its projectile table there; empty when no weapon needs it, when it is taken, and
// where the check of the run's file names refuses first (without the output folders made).
std::string LibraryRefusal(CVersionInfo* version, COpModeQuarvel* modes, const std::string& kernelFolder,
                           const std::string& project)
{
    const std::string untrusted = UntrustedLibrary(kernelFolder);
    if (untrusted.empty()) {
        return {};
    }
    try {
        const CFileNamesBeforeFolders names(version, modes, kernelFolder, project);
        const std::string source = names.Accepted() ? FirstSourceOnTheLibrary(names) : std::string();
        return source.empty() ? std::string() : Format(msg4080, {source}) + " " + untrusted;
    } catch (const EInOutError&) {
        return {};
    } catch (const EListError&) {
        return {};
    }
}

} // namespace

// The project and the parameter file are checked before anything of the tree is touched: a
// missing or faulty project and a missing parameter file end the run with exit code 2.
bool CConsoleMultiQuarvel::CheckProjectAndParameters(bool readOnly)
{
    // A project that is there but cannot be read (a pipe, another user's link) is named with
    // its cause by the check of the file names below, as the kernel names it.
    if (!platform::EntryExists(platform::FindInputFile(mProjectPath))) {
        WriteLnOem("");
        WriteLnOem(msgStopped.Text() + ".");
        WriteLnOem(msg1018.Text());
        WriteLnOem(msg1019.Text());
        WriteLnOem("");
        mVersion->ShowSyntax();
        WriteLnOem(msg1021.Text() + mProjectFile);
        mExitCode = 2;
        return false;
    }
    // The kernel folder's path file names the folders and settings of every task's kernel, and
    // the output folders the file names below make: one that another user can have put there
    // or changed ends the run before anything is made, in the project or for a task.
    CPathsQuarvel kernelPaths;
    const bool pathsLoaded = kernelPaths.LoadPathsFile(mKernelFolder);
    if (!kernelPaths.Refusal().empty()) {
        WriteLnOem(kernelPaths.Refusal());
        return false;
    }
    // The kernel every task runs, named by the version file and judged as its copy for the tasks
    // is: one that another user can have put there, or a version file another user can have
    // put there, ends the run before the checks below make the output folders. A version file
    // or kernel that is missing is named after the project's checks, as before; a merge alone
    // runs no kernel.
    bool versionRefused = false;
    if (!readOnly && !ReadKernelName(false, &versionRefused) && versionRefused) {
        return false;
    }
    if (!mKernelName.empty()) {
        const std::string kernel = platform::FindInputFile(platform::WithFinalDelimiter(mKernelFolder) + mKernelName);
        int error = 0;
        platform::RUntrusted refused;
        if (!platform::OpenTrustedFile(kernel, error, refused) && refused) {
            WriteLnOem(msg4326.Text());
            WriteLnOem(UntrustedFileText(kernel, refused));
            return false;
        }
    }
    // The tables and weather profiles the kernel folder's path file names, judged as their copies
    // for the tasks are (every one is read only when no other user can have put it there or may
    // change it): one that fails ends the run before the checks below make the output folders.
    // A merge alone copies none.
    if (const std::string refusal = readOnly ? std::string() : UntrustedSetting(mKernelFolder, mProjectPath);
        !refusal.empty()) {
        WriteLnOem(msg4328.Text());
        mErrorText = refusal;
        return false;
    }
    // A weapon of the project that takes its trajectory from the ballistics library needs the
    // kernel folder's: one that another user can have put there, or its projectile table,
    // refuses the project as the kernel's reading does, in its words and with its code, before
    // the checks below make the output folders. The files those checks refuse first are left to
    // them; a project whose weapons need no library runs beside one; a merge alone reads none.
    if (const std::string refusal =
            readOnly ? std::string() : LibraryRefusal(mVersion, mOpMode.get(), mKernelFolder, mProjectPath);
        !refusal.empty()) {
        mErrorText = refusal;
        mExitCode = 4;
        return false;
    }
    // In the words of the kernel's own check of the same files, and in its order: a project
    // that is no project (an empty file) is named before a parameter file that is missing,
    // whose names refuse to be made without it.
    try {
        mFileNames = std::make_unique<CFileNameProcessingQuarvel>(mVersion, mOpMode.get(), mKernelFolder, mProjectPath);
    } catch (const EInOutError&) {
        mFileNames.reset();
    }
    // A path file the kernel's reading does not trust, though the driver's own judgement above
    // took it (a share that reports one owner), is refused in the kernel's words.
    const bool pathsRefused = mFileNames && mFileNames->mPathsRefused;
    if (mFileNames && !pathsRefused && !FileNamesAccepted()) {
        return false;
    }
    if (pathsRefused) {
        return FileNamesAccepted();
    }
    if (pathsLoaded) {
        const std::string parameterFile = platform::JoinPath(mProjectFolder, Trim(kernelPaths.Value("Parameter")));
        // Opened as the kernel will read it: a file that is there but cannot be read (a pipe,
        // another user's link) is named with its cause, not as a missing file.
        int error = 0;
        const platform::CFileDescriptor parameters =
            platform::OpenSharedFile(platform::FindInputFile(parameterFile), platform::ESharedOpen::Read, error);
        if (!parameters) {
            WriteLnOem(error == ENOENT ? msg1026.Text() + parameterFile
                                       : FileFailureText(FileAction::Read, parameterFile, error));
            mExitCode = 2;
            return false;
        }
    }
    if (!mFileNames) {
        mFileNames = std::make_unique<CFileNameProcessingQuarvel>(mVersion, mOpMode.get(), mKernelFolder, mProjectPath);
        return FileNamesAccepted();
    }
    return true;
}

bool CConsoleMultiQuarvel::FileNamesAccepted()
{
    std::string refusal = CConsole::FileNamesRefusal(*mFileNames, msg4065.Text());
    if (refusal.empty()) {
        return true;
    }
    mErrorText = std::move(refusal);
    mExitCode = 2;
    return false;
}

bool CConsoleMultiQuarvel::CheckProjectAsKernel()
{
    // Each task's kernel reads the inputs of the whole project but its share of the sources:
    // what one of them refuses, the reading of the whole project refuses in the same words.
    std::string refusal;
    const int32_t code = KernelInputsRefusal(mVersion, *mOpMode, mKernelFolder, mProjectPath, refusal);
    if (code == 0) {
        return true;
    }
    mErrorText = refusal;
    mExitCode = code;
    // The kernel that refuses a project says why in the run's error file too, where the front
    // end reads the reason of a run it started: so does the driver that refuses it for the
    // kernel, unless that file would lead to an input of the run. The file is the run's that
    // holds the output folder, as the kernel writes it only once it holds the folder: beside a
    // calculation of the project that holds it, the refusal is said on the console alone.
    const std::string errFile = mFileNames->mErrFolder + mFileNames->mProjectName + "Err.txt";
    if (RunOutputOverInput(mVersion, *mOpMode, mKernelFolder, mProjectPath, {errFile}).empty() &&
        mOutputLock.Take(mFileNames->mOutDetailsFolder + platform::kOutputLockFileName, false, true) !=
            platform::CFileLock::Result::Busy) {
        WriteErrorFile(errFile, refusal);
    }
    mOutputLock.Release();
    return false;
}

void CConsoleMultiQuarvel::RemoveRefusedRunsTree()
{
    // Once kernels were started the tree holds their work (their consoles, what they wrote):
    // it stays for the user to look at.
    if (mTasksLaunched || !mTreeTaken) {
        return;
    }
    ClearTaskTree();
    LeaveTaskTreeAsFound();
}

bool CConsoleMultiQuarvel::FindTasksAllowed(bool readOnly)
{
    if (readOnly) {
        // Counted in the tree of the earlier run, once it is held (CreateTaskTree).
        mTasksAllowed = 0;
        return true;
    }
    int32_t maxThreads = 0;
    if (!mFileNames->mValues->Search("MaxThreads", maxThreads)) {
        WriteLnOem(Format(msgParamLacks, {"MaxThreads"}));
        return false;
    }
    mTasksAllowed = std::min(maxThreads, ProcessorCount());
    if (mTasksAllowed <= 1) {
        WriteLnOem(msg4333.Text());
        return false;
    }
    return true;
}

std::string CConsoleMultiQuarvel::Held(const std::string& shown) const
{
    const std::string root = TempTasksFolder();
    if (!mTree.Fd || shown.compare(0, root.size(), root) != 0) {
        return shown;
    }
    return "/proc/self/fd/" + std::to_string(mTree.Fd.Get()) + "/" + shown.substr(root.size());
}

bool CConsoleMultiQuarvel::OpenTreeFolder(const RTreeFolder& parent, const std::string& leaf, bool make,
                                          RTreeFolder& folder, bool* made)
{
    folder.Name = parent.Name + leaf + "/";
    uid_t owner = 0;
    int error = 0;
    const ETreeFolder state =
        OpenPrivateFolder(parent.Fd.Get(), platform::Cp1252ToUtf8(leaf), make, folder.Fd, folder.Made, folder.ModesKept, owner, error);
    if (made != nullptr) {
        *made = state == ETreeFolder::Made;
    }
    switch (state) {
    case ETreeFolder::Made:
    case ETreeFolder::Found:
        return true;
    case ETreeFolder::Foreign:
        // Colleagues take turns on one project: the one whose tree it is, or whoever may,
        // removes it, and the next run makes its own.
        folder.Fd = platform::CFileDescriptor();
        WriteLnOem(TreeRefusal(folder.Name, owner));
        return false;
    case ETreeFolder::OpenToAll:
        folder.Fd = platform::CFileDescriptor();
        WriteLnOem(Format(msg4309g, {folder.Name}));
        return false;
    case ETreeFolder::Failed:
        break;
    }
    folder.Fd = platform::CFileDescriptor();
    WriteLnOem(FileFailureText(FileAction::MakeFolder, folder.Name, error));
    return false;
}

bool CConsoleMultiQuarvel::ProjectFolderOpenToAll() const
{
    int error = 0;
    const platform::CFileDescriptor folder = platform::OpenSharedFolder(mProjectFolder, false, error);
    return folder && platform::OthersWriteWhatIsMadeIn(folder.Get());
}

bool CConsoleMultiQuarvel::OpenTaskTree(bool readOnly)
{
    const std::string root = TempTasksFolder();
    int error = 0;
    mProjectFd = platform::OpenSharedFolder(mProjectFolder, false, error);
    if (!mProjectFd) {
        WriteLnOem(FileFailureText(FileAction::MakeFolder, root, error));
        return false;
    }
    // A task tree that is a link leads out of the project (to a user's documents, to the
    // project folder itself): the driver neither clears it nor locks or reads in it.
    struct stat entry {};
    mTaskTreeFound = fstatat(mProjectFd.Get(), "TempTasks", &entry, AT_SYMLINK_NOFOLLOW) == 0;
    if (mTaskTreeFound && S_ISLNK(entry.st_mode)) {
        mErrorText = msg4309d.Text() + root;
        return false;
    }
    // The tree is made by both builds where it is missing (the read-only build then finds
    // no task to merge); a tree that cannot be made (a project folder the user may only
    // read, a full disk) is named with the cause: it is no tree that could not be removed.
    RTreeFolder project;
    project.Fd = platform::CFileDescriptor(fcntl(mProjectFd.Get(), F_DUPFD_CLOEXEC, 0));
    project.Name = mProjectFolder;
    uid_t owner = 0;
    const ETreeFolder state =
        OpenPrivateFolder(project.Fd.Get(), "TempTasks", true, mTree.Fd, mTree.Made, mTree.ModesKept, owner, error);
    mTree.Name = root;
    if (state == ETreeFolder::Foreign) {
        mTree.Fd = platform::CFileDescriptor();
        WriteLnOem(TreeRefusal(root, owner));
        return false;
    }
    if (state == ETreeFolder::OpenToAll) {
        // Removing it would not help: the file system makes every tree so. The run names that.
        mTree.Fd = platform::CFileDescriptor();
        WriteLnOem(Format(msg4309g, {root}));
        return false;
    }
    if (state == ETreeFolder::Failed) {
        mTree.Fd = platform::CFileDescriptor();
        if (!readOnly) {
            WriteLnOem(FileFailureText(FileAction::MakeFolder, root, error));
            return false;
        }
    }
    return true;
}

bool CConsoleMultiQuarvel::LockTaskTree(bool readOnly)
{
    const std::string root = TempTasksFolder();
    struct stat lockEntry {};
    mTreeLockFileFound =
        mTree.Fd && fstatat(mTree.Fd.Get(), "MultiQuarvel.lock", &lockEntry, AT_SYMLINK_NOFOLLOW) == 0;
    // From here on a refused run of the full build removes what it made of the tree.
    mTreeTaken = !readOnly;
    switch (mTreeLock.Take(Held(TaskTreeLockFile()), readOnly)) {
    case platform::CFileLock::Result::Taken:
        return true;
    case platform::CFileLock::Result::Busy:
        // Another driver's run, or its kernels, still use the tree: that run is left alone.
        mTreeTaken = false;
        WriteLnOem(msg4309a.Text() + root + LockOwnerText(mTreeLock, TaskTreeLockFile()));
        LeaveTaskTreeAsFound();
        return false;
    case platform::CFileLock::Result::NotSupported:
        // A network share without a lock service: a second run cannot be seen, the tree is
        // used all the same.
        WriteLnOem(msg4309c.Text() + root);
        return true;
    case platform::CFileLock::Result::Failed:
        break;
    }
    // The read-only build only reads: a tree it cannot lock (a folder without write
    // access) is still merged.
    if (readOnly) {
        return true;
    }
    // The lock file cannot be made (a tree of another user that this one may only read, a
    // full disk): named with the cause; the tree is no folder that could not be removed.
    mTreeTaken = false;
    WriteLnOem(FileFailureText(FileAction::Write, TaskTreeLockFile(), mTreeLock.FailedError()));
    LeaveTaskTreeAsFound();
    return false;
}

void CConsoleMultiQuarvel::LeaveTaskTreeAsFound()
{
    // The lock file goes while it is still locked, so that no other run takes it meanwhile;
    // a removal never follows a link, and only names this run made go.
    if (!mTreeLockFileFound) {
        mTreeLock.RemoveOnRelease();
    }
    mTreeLock.Release();
    // Only the tree this run made, while it is still the one under its name (and empty).
    struct stat held {};
    struct stat named {};
    if (!mTaskTreeFound && mTree.Fd && mProjectFd && fstat(mTree.Fd.Get(), &held) == 0
        && fstatat(mProjectFd.Get(), "TempTasks", &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_dev == named.st_dev
        && held.st_ino == named.st_ino) {
        unlinkat(mProjectFd.Get(), "TempTasks", AT_REMOVEDIR);
    }
}

bool CConsoleMultiQuarvel::LockOutputFolder()
{
    const std::string& folder = mFileNames->mOutDetailsFolder;
    const std::string lockFile = folder + platform::kOutputLockFileName;
    switch (mOutputLock.Take(lockFile, false, true)) {
    case platform::CFileLock::Result::Taken:
        return true;
    case platform::CFileLock::Result::Busy:
        // A kernel started on its own, or another driver, of any user, writes the results of
        // a project that uses this output folder.
        // Said once, by the run's closing lines.
        mErrorText = msg4309b.Text() + folder + LockOwnerText(mOutputLock, lockFile);
        return false;
    case platform::CFileLock::Result::NotSupported:
        // A network share without a lock service: the run goes on.
        WriteLnOem(msg4309c.Text() + folder);
        return true;
    case platform::CFileLock::Result::Failed:
        break;
    }
    // A link, pipe or folder in the lock file's place (another user's link on the way) may
    // have been put there to let this run in beside one that holds the folder: refused,
    // naming it and the cause.
    if (mOutputLock.FailedAtTheName()) {
        mErrorText = FileFailureText(FileAction::Write, lockFile, mOutputLock.FailedError());
        return false;
    }
    // A lock file that cannot be made (a folder without write access, whose errors the
    // merge's writes report): the run goes on, the warning names it.
    WriteLnOem(msg4309c.Text() + lockFile);
    return true;
}

bool CConsoleMultiQuarvel::ClearTaskTree() const
{
    if (!mTree.Fd) {
        return false;
    }
    const platform::UniqueFd listing = platform::OpenFolder(mTree.Fd.Get(), ".", false);
    std::vector<platform::FolderEntry> entries;
    if (!listing.Valid() || !platform::ListFolder(listing.Get(), entries)) {
        return false;
    }
    bool cleared = true;
    for (const platform::FolderEntry& entry : entries) {
        if (entry.name == "MultiQuarvel.lock" || !IsDriverEntry(entry.name)) {
            continue;
        }
        // Through the tree the run holds, never through its name.
        if (entry.kind == platform::EntryKind::Folder) {
            ForceRemoveDir(Held(TempTasksFolder()) + platform::Utf8ToCp1252(entry.name) + "/");
        } else {
            unlinkat(mTree.Fd.Get(), entry.name.c_str(), 0);
        }
        struct stat left {};
        cleared = cleared && fstatat(mTree.Fd.Get(), entry.name.c_str(), &left, AT_SYMLINK_NOFOLLOW) != 0;
    }
    return cleared;
}

// Temporaries that a killed driver left beside its merged grids and its status files.
void CConsoleMultiQuarvel::RemoveLeftTemporaries() const
{
    const CFileNameProcessingQuarvel& n = *mFileNames;
    platform::RemoveLeftTemporaries({n.mOutDetailsFolder, n.mOutBasicFolder, n.mOutMeteoFolder, n.mOutReflectFolder,
                                     n.mOutForestFolder, n.mStatusFolder, n.mErrFolder});
}

bool CConsoleMultiQuarvel::CreateTaskTree(bool readOnly)
{
    const std::string root = TempTasksFolder();
    mCreatedTaskFolders.clear();
    mTaskNames.clear();
    mTaskFolders.clear();
    mTaskKernels.clear();
    // The read-only build only reads the tree of an earlier run. The full build empties it,
    // all but the lock file it holds: what a killed run left must not mix with this run.
    if (!readOnly && !ClearTaskTree()) {
        WriteLnOem(msg4309.Text() + root);
        return false;
    }
    if (!mTree.Fd) {
        // A read-only build without a tree it could make: no task to merge.
        mTasksAllowed = 0;
        return true;
    }
    if (!OpenTreeFolder(mTree, "Log", true, mTreeLog) || !OpenTreeFolder(mTree, "Out", true, mTreeOut)) {
        return false;
    }
    if (readOnly) {
        // The tree of the earlier run tells how many tasks it had, whatever this machine's
        // processors and parameters say: consecutive task folders holding their sub-project,
        // each the user's alone.
        mTasksAllowed = 0;
        for (;;) {
            const std::string sub = ReplaceExtension(platform::NamePart(mProjectPath), TaskName(mTasksAllowed) + ".wlp");
            struct stat entry {};
            const std::string leaf = platform::Cp1252ToUtf8(TaskName(mTasksAllowed) + "/" + sub);
            if (fstatat(mTree.Fd.Get(), leaf.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode)) {
                break;
            }
            ++mTasksAllowed;
        }
    }
    mTaskFolders.resize(static_cast<size_t>(std::max(mTasksAllowed, 0)));
    mTaskKernels.resize(mTaskFolders.size());
    for (int32_t i = 0; i < mTasksAllowed; ++i) {
        RTaskFolders& task = mTaskFolders[static_cast<size_t>(i)];
        mTaskNames.push_back(TaskName(i));
        bool made = false;
        if (!OpenTreeFolder(mTree, TaskName(i), true, task.Task, &made)) {
            return false;
        }
        if (made) {
            mCreatedTaskFolders.push_back(TaskFolder(i));
        }
        if (!OpenTreeFolder(task.Task, "Bin", true, task.Bin) || !OpenTreeFolder(task.Task, "Par", true, task.Par)
            || !OpenTreeFolder(task.Task, "Set", true, task.Set) || !OpenTreeFolder(task.Task, "Inp", true, task.Inp)) {
            return false;
        }
        // The tree was cleared: a task folder that is there already was put there by a
        // process of this user's meanwhile, not by this run.
        if (!readOnly && !made) {
            WriteLnOem(FileFailureText(FileAction::MakeFolder, task.Task.Name, EEXIST));
            return false;
        }
    }
    if (!readOnly) {
        platform::StopAtPointForTests(platform::kStopDriverTreeMade);
    }
    return true;
}

void CConsoleMultiQuarvel::SetTaskPaths()
{
    for (const char* key : {"Logdateipfad", "Errdateipfad", "Statusdateipfad"}) {
        mPaths->SetValue(key, "../Log/");
    }
    for (const char* key : {"OutBasicPfad", "OutMeteoPfad", "OutReflePfad", "OutWaldPfad", "OutDetailsPfad", "Plotpfad"}) {
        mPaths->SetValue(key, "../Out/");
    }
    mPaths->SetValue("Parameter", "./Par/" + platform::NamePart(mPaths->Value("Parameter")));
    for (const char* key : {"Frequenztabellen", "Oberflaechentypen", "Schallabsorption", "Schalldaemmung",
                            "Oberflaechenstrukturen", "Flaechen-DB", "Waffen"}) {
        mPaths->SetValue(key, "../Set/" + platform::NamePart(mPaths->Value(key)));
    }
    mPaths->SetValue("Meteoprofile", "../Set/");
}

bool CConsoleMultiQuarvel::FillTaskFolders()
{
    const CFileNameProcessingQuarvel& names = *mFileNames;
    for (int32_t task = 0; task < mTasksAllowed; ++task) {
        const std::string folder = TaskFolder(task);
        if (std::find(mCreatedTaskFolders.begin(), mCreatedTaskFolders.end(), folder) == mCreatedTaskFolders.end()) {
            continue;
        }
        // A file that cannot be written names itself and the cause (a full disk) in the
        // closing lines.
        const RTaskFolders& held = mTaskFolders[static_cast<size_t>(task)];
        if (const int cause = WriteTaskParameters(held.Par); cause != 0) {
            mErrorText = FileFailureText(FileAction::Write, folder + "Par/" + platform::NamePart(names.mParameterFile), cause);
            return false;
        }
        if (const int cause =
                PutTaskText(held.Bin.Fd.Get(), "PathsQuarvel.txt", LinesText(mPaths->Lines()), mProjectMode);
            cause != 0) {
            WriteLnOem(msg4325.Text());
            mErrorText = FileFailureText(FileAction::Write, folder + "Bin/PathsQuarvel.txt", cause);
            return false;
        }
        // A copy that fails names its file and the cause (a full disk) in the closing lines:
        // the user's file that cannot be read, or the copy that cannot be written.
        RCopyFailure failure;
        // The copy as written is what the task's job starts (LaunchTasks).
        if (!CopyNamedFileInto(mKernelFolder, mKernelName, held.Bin, &failure,
                               &mTaskKernels[static_cast<size_t>(task)], ECopyJudge::Program)) {
            return RefuseCopy(msg4326, failure);
        }
        const std::string library = platform::FindInputFile(mKernelFolder + BALLISTICS_LIBRARY_NAME);
        if (FileExists(library)) {
            // A library another user can have put there is not copied: the kernels, which
            // load the installation's (HeldTaskEntries), refuse it in turn and say why where
            // a weapon needs it. Said here once.
            if (!CopyNamedFileInto(mKernelFolder, platform::NamePart(library), held.Bin, &failure, nullptr,
                                   ECopyJudge::Program)) {
                if (!failure.Refused) {
                    return RefuseCopy(msg4327, failure);
                }
                if (task == 0) {
                    WriteLnOem(UntrustedFileText(failure.File, failure.Refused));
                }
                failure = RCopyFailure();
            } else {
            // The library reads its data beside itself: the projectile table of this
            // build's library ("baldll_kivo.txt") as well as the data files of other builds.
            // A data file that is there but cannot be copied (a full disk) refuses the run as
            // the library's own copy does: its kernel would fail at the first shot.
            for (const char* data : {"kivo_2004sf.dat", "kivo_2004df.dat", "Metpc.txt",
                                     "baldll_kivo.txt"}) {
                if (!CopyFileInto(mKernelFolder + data, held.Bin, &failure)) {
                    return RefuseCopy(msg4327, failure);
                }
            }
            }
        }
        if (!CopySettings(held.Set, failure)) {
            return RefuseCopy(msg4328, failure);
        }
        if (!CopyInputs(held.Inp, failure)) {
            // An input the user may not read ends the run as the kernel ends on it.
            if (failure.Reading) {
                mExitCode = 4;
            }
            return RefuseCopy(msg4329, failure);
        }
    }
    return true;
}

bool CConsoleMultiQuarvel::RefuseCopy(const Alangu& what, const RCopyFailure& failure)
{
    WriteLnOem(what.Text());
    mErrorText = failure.Refused
        ? (failure.Beside ? UntrustedBesideFileText(failure.File, failure.Refused)
                          : UntrustedFileText(failure.File, failure.Refused))
        : FileFailureText(failure.Reading ? FileAction::Read : FileAction::Write, failure.File, failure.Cause);
    return false;
}

// The task's parameter file: the run's parameters, with MaxThreads, DeleteOutput and
// FileNameNumbers written as "<key> 0 (<old value>)". A task kernel must run without job
// threads, must not delete the output folder it shares with the other tasks, and must give
// its status and result files the names the driver looks for.
int CConsoleMultiQuarvel::WriteTaskParameters(const RTreeFolder& parFolder) const
{
    Astring lines = mFileNames->mValues->ParameterLines(true);
    for (std::string& line : lines) {
        const size_t blank = line.find(' ');
        const std::string key = line.substr(0, blank);
        if (blank != std::string::npos && (SameKey(key, "DeleteOutput") || SameKey(key, "FileNameNumbers"))) {
            line = key + " 0 (" + line.substr(blank + 1) + ")";
        }
    }
    return PutTaskText(parFolder.Fd.Get(), platform::NamePart(mFileNames->mParameterFile), LinesText(lines),
                       mProjectMode & ModeOfUsersFile(mFileNames->mParameterFile));
}

bool CConsoleMultiQuarvel::CopyFilesInto(const std::vector<std::string>& files, const RTreeFolder& folder,
                                         RCopyFailure& failure)
{
    for (const std::string& file : files) {
        if (!CopyFileInto(file, folder, &failure)) {
            return false;
        }
    }
    return true;
}

bool CConsoleMultiQuarvel::CopySettings(const RTreeFolder& setFolder, RCopyFailure& failure) const
{
    const CFileNameProcessingQuarvel& n = *mFileNames;
    if (!CopyFilesInto({n.mWeaponsFile}, setFolder, failure)) {
        return false;
    }
    if (const std::string meteo = ProfilesFolder(n); !meteo.empty()) {
        // Every file of the profiles' folder, copied as every file of the task is.
        std::vector<std::string> profiles;
        int error = 0;
        if (!ProfileNames(meteo, profiles, error)) {
            failure = RCopyFailure{meteo, error, true, {}};
            return false;
        }
        for (const std::string& profile : profiles) {
            if (!CopyNamedFileInto(meteo, profile, setFolder, &failure)) {
                return false;
            }
        }
    }
    return CopyFilesInto(SettingsTables(n), setFolder, failure);
}

bool CConsoleMultiQuarvel::CopyInputs(const RTreeFolder& inpFolder, RCopyFailure& failure) const
{
    const CFileNameProcessingQuarvel& n = *mFileNames;
    if (!CopyFilesInto({n.mTerrainFile}, inpFolder, failure)) {
        return false;
    }
    if (!platform::NamePart(n.mPrimaryAreasFile).empty()) {
        if (!CopyFilesInto({n.mPrimaryAreasFile}, inpFolder, failure)) {
            return false;
        }
        // The ground cover's twin and grid, named by no text but found beside the polygons: a
        // copy in the task tree would be this user's, whoever made the file. Each is copied only
        // as the user's own that no one else may write. Another twin is no twin of this user's
        // runs: left behind, the tasks' kernels make their own. Another grid would be every
        // task's ground: the run is refused naming it, as the kernel refuses it.
        const std::string twin = platform::FindInputFile(ReplaceExtension(n.mPrimaryAreasFile, ".dat"));
        if (!CopyFileInto(twin, inpFolder, &failure, ECopyJudge::OwnInput)) {
            if (!failure.Refused) {
                return false;
            }
            failure = RCopyFailure();
        }
        const std::string grid = platform::FindInputFile(ReplaceExtension(n.mPrimaryAreasFile, ".asc"));
        if (!CopyFileInto(grid, inpFolder, &failure, ECopyJudge::OwnInput)) {
            failure.Beside = static_cast<bool>(failure.Refused);
            return false;
        }
    }
    return CopyFilesInto({n.mBuildingsFile, n.mSlopedAreasFile}, inpFolder, failure);
}

namespace {

// The copy of `folder` + `name` (a file of the user's) as PutTaskFileIn puts it into
// `place`: its mode bits but the write access of others and the set-ID bits. 0, or the
// system's error number; `readFailed` tells whether the source was what failed.
int CopyUserFile(const std::string& source, platform::RSharedPlace& place, platform::CFileDescriptor* kept,
                 bool& readFailed, CConsoleMultiQuarvel::ECopyJudge judge, platform::RUntrusted& refused)
{
    // The user's file is opened without waiting (a pipe there is refused, not waited on),
    // and only when it is a file; a program or library only when no other user can have put
    // it there: the copy would make it this user's own, which the task runs; an input found
    // beside the project only when it is the user's own.
    int error = 0;
    using ECopyJudge = CConsoleMultiQuarvel::ECopyJudge;
    const platform::CFileDescriptor in = judge == ECopyJudge::Program
        ? platform::OpenTrustedFile(source, error, refused)
        : judge == ECopyJudge::OwnInput ? platform::OpenOwnFile(source, error, refused)
                                        : platform::OpenSharedFile(source, platform::ESharedOpen::Read, error);
    struct stat info {};
    readFailed = true;
    if (refused) {
        return EPERM;
    }
    if (!in || fstat(in.Get(), &info) != 0) {
        return in ? errno : (error != 0 ? error : EIO);
    }
    readFailed = false;
    // The source's mode bits, so that a copied program stays executable; a copy is no one
    // else's to change, the kernel's least of all, which the task's job starts, and no more
    // readable by others than the source and the umask let it be.
    return PutTaskFileIn(
        place, TreeMode(info.st_mode & 0755),
        [&in](int fd, int& cause) { return platform::CopyFileContents(in.Get(), fd, cause); }, kept);
}

} // namespace

bool CConsoleMultiQuarvel::CopyNamedFile(const std::string& folder, const std::string& name, const std::string& targetFolder,
                                         RCopyFailure* failure, platform::CFileDescriptor* kept)
{
    const auto failed = [failure](const std::string& file, int error, bool reading) {
        if (failure != nullptr) {
            *failure = RCopyFailure{file, error != 0 ? error : EIO, reading, {}};
        }
        return false;
    };
    const std::string source = platform::FindInputFile(platform::WithFinalDelimiter(folder) + name);
    if (name.empty()) {
        return failed(source, ENOENT, true);
    }
    const std::string target = platform::WithFinalDelimiter(targetFolder) + name;
    platform::RSharedPlace place;
    int error = 0;
    if (!platform::OpenFolderOf(target, place, error)) {
        // As before the copy's own folder was looked at: the user's file first.
        int readError = 0;
        if (!platform::OpenSharedFile(source, platform::ESharedOpen::Read, readError)) {
            return failed(source, readError, true);
        }
        return failed(target, error, false);
    }
    bool readFailed = false;
    platform::RUntrusted refused;
    error = CopyUserFile(source, place, kept, readFailed, ECopyJudge::AsRead, refused);
    return error == 0 || failed(readFailed ? source : target, error, readFailed);
}

bool CConsoleMultiQuarvel::CopyNamedFileInto(const std::string& folder, const std::string& name,
                                             const RTreeFolder& target, RCopyFailure* failure,
                                             platform::CFileDescriptor* kept, ECopyJudge judge)
{
    const auto failed = [failure](const std::string& file, int error, bool reading) {
        if (failure != nullptr) {
            *failure = RCopyFailure{file, error != 0 ? error : EIO, reading, {}};
        }
        return false;
    };
    const std::string source = platform::FindInputFile(platform::WithFinalDelimiter(folder) + name);
    if (name.empty()) {
        return failed(source, ENOENT, true);
    }
    platform::RSharedPlace place;
    place.Folder = platform::CFileDescriptor(fcntl(target.Fd.Get(), F_DUPFD_CLOEXEC, 0));
    place.Leaf = platform::Cp1252ToUtf8(name);
    if (!place.Folder) {
        return failed(target.Name + name, errno, false);
    }
    bool readFailed = false;
    platform::RUntrusted refused;
    const int error = CopyUserFile(source, place, kept, readFailed, judge, refused);
    if (refused && failure != nullptr) {
        *failure = RCopyFailure{source, EPERM, true, refused};
        return false;
    }
    return error == 0 || failed(readFailed ? source : target.Name + name, error, readFailed);
}

bool CConsoleMultiQuarvel::CopyFileToFolder(const std::string& file, const std::string& targetFolder,
                                            RCopyFailure* failure)
{
    // An empty optional name joined to a folder names the folder: no file is given. What is
    // there under the name (a pipe, a folder) is refused by the copy, naming it.
    const std::string found = platform::FindInputFile(file);
    std::error_code error;
    if (platform::NamePart(file).empty() || !fs::exists(OsPath(found), error)) {
        return true;
    }
    return CopyNamedFile(platform::FolderPart(found), platform::NamePart(found), targetFolder, failure);
}

bool CConsoleMultiQuarvel::CopyFileInto(const std::string& file, const RTreeFolder& target, RCopyFailure* failure,
                                        ECopyJudge judge)
{
    const std::string found = platform::FindInputFile(file);
    std::error_code error;
    if (platform::NamePart(file).empty() || !fs::exists(OsPath(found), error)) {
        return true;
    }
    return CopyNamedFileInto(platform::FolderPart(found), platform::NamePart(found), target, failure, nullptr, judge);
}

std::vector<std::pair<int32_t, int32_t>> CConsoleMultiQuarvel::SplitRanges(const std::vector<int32_t>& groups,
                                                                          int32_t tasks)
{
    std::vector<std::pair<int32_t, int32_t>> ranges;
    const int32_t n = static_cast<int32_t>(groups.size());
    if (tasks <= 0) {
        return ranges;
    }
    const int32_t q = n / tasks;
    const int32_t r = n % tasks;
    int32_t start = 0;
    int32_t chunk = q + 1;
    int32_t cut = 0;
    for (int32_t i = 0; i < tasks && start < n; ++i) {
        if (start == (q + 1) * r) {
            --chunk;
        }
        int32_t end = std::max(std::min(start + chunk, n), cut);
        start += chunk;
        // A boundary inside a weapon source moves to its end: split across two tasks, the
        // weapon source would become two layers.
        while (end < n && end > 0 && groups[static_cast<size_t>(end)] == groups[static_cast<size_t>(end - 1)]) {
            ++end;
        }
        if (end > cut) {
            ranges.emplace_back(cut, end - cut);
            cut = end;
        }
    }
    return ranges;
}

void CConsoleMultiQuarvel::SplitSources(bool readOnly)
{
    // A failure throws with its message, which the run's closing lines show once.
    const std::string projectName = platform::NamePart(mProjectPath);
    // What the merged grids carry: the inputs as they are read now, when the tasks get
    // their sub-projects, as a kernel keeps them from its start.
    // The kernel's path file as it was judged and read, not read again by its name.
    const std::string pathsFile = mKernelFolder + "PathsQuarvel.txt";
    mInputTexts = std::make_unique<CInputTexts>(
        std::vector<std::string>{mProjectPath, pathsFile, mFileNames->mParameterFile},
        CInputTexts::RRead{pathsFile, mFileNames->mPathsLines});
    mSubProjects.clear();
    if (readOnly) {
        for (int32_t i = 0; i < mTasksAllowed; ++i) {
            mSubProjects.push_back(ReplaceExtension(projectName, TaskName(i) + ".wlp"));
        }
        mTasksInUse = static_cast<int32_t>(mSubProjects.size());
        return;
    }
    // The tasks get the lines of the project as the file holds them, from the one reading of
    // it that the kernel's reader takes too: each task's kernel reads the user's project with
    // its share of the sources, never a text written anew from another reading.
    const CProjectText text = CProjectText::FromFile(mProjectPath);
    if (!text.Exists() || !text.HasStart() || text.Fault()) {
        throw EInOutError(msgBadErrReading.Text() + mProjectPath + (text.Fault() ? "; " + text.Fault()->Text() : ""));
    }
    const RProjectGroup* global = text.Group("Globale_Daten");
    const RProjectGroup* sources = text.Group("Quelle");
    if (global == nullptr || global->Elements.empty()) {
        throw EInOutError(msgErrInProc.Text() + "SplitSources: Globale_Daten");
    }
    if (sources == nullptr) {
        throw EInOutError(msgErrInProc.Text() + "SplitSources: Quelle");
    }
    // The lines written anew: the files of the global data in the task's "Inp/" (the map
    // picture is not copied), the source count.
    std::map<size_t, std::string> rewritten;
    for (const char* key : {"Topo", "Kartenbild", "Prim\xE4rfl\xE4" "chen", "Gebaeude", "GeneigteFlaechen"}) {
        const RProjectField* field = global->Elements.front().Find(key);
        if (field == nullptr) {
            // The inclined areas are optional; the other four every project holds.
            if (std::string_view(key) != "GeneigteFlaechen") {
                throw EInOutError(msgErrInProc.Text() + "SplitSources: Globale_Daten/" + key);
            }
            continue;
        }
        std::string line = LineToInp(text, *field);
        if (!line.empty()) {
            rewritten[field->Line] = std::move(line);
        }
    }
    std::vector<std::pair<std::string, std::string>> keys;
    for (const RProjectElement& element : sources->Elements) {
        const auto first = [&text, &element](const char* key) {
            const RProjectField* field = element.Find(key);
            const std::vector<std::string> values = field == nullptr ? std::vector<std::string>() : text.Values(*field);
            return values.empty() ? std::string() : StripMarkers(values.front());
        };
        keys.emplace_back(first("NAME"), first("WAFFE"));
    }
    const RProjectLine& countLine = text.LineAt(sources->CountLine);
    const std::string countKey = countLine.Text.substr(0, countLine.Text.find('\t'));
    const size_t elementsFrom = sources->Elements.empty() ? sources->CountLine + 1 : sources->Elements.front().Line;
    const size_t elementsTo = sources->Elements.empty() ? elementsFrom : sources->Elements.back().End;
    for (const auto& [first, count] : SplitRanges(SourceGroups(keys), mTasksAllowed)) {
        const int32_t task = static_cast<int32_t>(mSubProjects.size());
        std::string bytes;
        for (size_t i = 0; i < text.Lines().size(); ++i) {
            if (i >= elementsFrom && i < elementsTo) {
                // The sources of this task, each with the lines that follow it in the file.
                if (i == elementsFrom) {
                    for (int32_t e = first; e < first + count; ++e) {
                        const RProjectElement& element = sources->Elements[static_cast<size_t>(e)];
                        bytes += text.Bytes(element.Line, element.End);
                    }
                }
                continue;
            }
            if (i == sources->CountLine) {
                bytes += countKey + "\t" + std::to_string(count) + countLine.End;
            } else if (const auto line = rewritten.find(i); line != rewritten.end()) {
                bytes += line->second;
            } else {
                bytes += text.Bytes(i, i + 1);
            }
        }
        const std::string subProject = ReplaceExtension(projectName, TaskName(task) + ".wlp");
        const std::string file = TaskFolder(task) + subProject;
        const int cause = static_cast<size_t>(task) < mTaskFolders.size()
            ? PutTaskText(mTaskFolders[static_cast<size_t>(task)].Task.Fd.Get(), subProject, bytes, mProjectMode)
            : ENOENT;
        if (cause != 0) {
            throw EInOutError(FileFailureText(FileAction::Write, file, cause));
        }
        mSubProjects.push_back(subProject);
    }
    mTasksInUse = static_cast<int32_t>(mSubProjects.size());
}

// ---------------------------------------------------------------------------------------
// Launch and polling.

bool CConsoleMultiQuarvel::WriteScripts(std::string& failed, int& cause, Astring& jobScripts) const
{
    const auto write = [&failed, &cause](const RTreeFolder& folder, const std::string& leaf, const std::string& body,
                                         platform::CFileDescriptor* kept = nullptr) {
        cause = WriteScript(folder.Fd.Get(), leaf, body, kept);
        if (cause != 0) {
            failed = folder.Name + leaf;
        }
        return cause == 0;
    };
    const std::string header = "cd -- \"$(dirname -- \"$0\")\" || exit 1\n";
    // The parameters from the second on pass to the kernels unchanged, one argument each.
    std::string args;
    for (size_t i = 2; i < mParams.size(); ++i) {
        args += " " + ShellQuote(mParams[i]);
    }
    // Every task's kernel runs as a background job in the task's "Bin/" folder; the job
    // records its id, and the kernel's exit status however it ended. Started by the driver,
    // a job takes the folder and the program from the descriptors the driver holds, which
    // the script's environment names (HeldTaskEntries); run by hand, by their names.
    // The job's own files likewise: those the driver made and holds (MakeJobFiles), by name
    // when run by hand.
    // What the kernels write into the task tree (their logs, status files and grids) is no
    // other user's to change, whatever the user's umask, nor more readable than it lets it be.
    char mask[32];
    std::snprintf(mask, sizeof mask, "umask %03o\n", static_cast<unsigned>(OthersMask() | 022));
    const std::string own = mask;
    std::string run = header + own;
    jobScripts.clear();
    for (int32_t t = 0; t < mTasksInUse; ++t) {
        const std::string task = TaskName(t);
        const std::string taskDir = task + "/";
        // A job ended with its group (the driver gone, or ending the run) records that end as
        // it records a kernel's; its kernel gets the signal as a program's default.
        std::string job;
        job += "( exit_record=" + JobFileTarget(kHeldExitVariable, task, "$PWD/" + taskDir + kJobExit)
            + "; trap 'echo 143 > \"$exit_record\"; exit 143' TERM; cd -- \"${" + kHeldBinVariable + task + ":-" + task
            + "/Bin}\" || { echo 127 > \"$exit_record\"; exit 127; }; kernel=${" + kHeldKernelVariable + task + ":-./"
            + ShellQuote(mKernelName) + "}; \"$kernel\" " + ShellQuote("../" + mSubProjects[static_cast<size_t>(t)]) + args
            + "; echo $? > \"$exit_record\" ) </dev/null > "
            + JobFileTarget(kHeldConsoleVariable, task, taskDir + kJobConsole) + " 2>&1 &\n";
        job += "echo $! > " + JobFileTarget(kHeldPidVariable, task, taskDir + kJobPid) + "\n";
        run += job;
        // The driver starts each task's lines on their own, so that each job holds the
        // descriptors of its own task only (HeldTaskEntries).
        jobScripts.push_back(header + own + job);
    }
    // Stops exactly this run's kernels and this driver, never another process of the same
    // name, nor one that took over a recorded id: a job counts only while it still runs in
    // its task's "Bin/" folder, the driver only while it still has its name.
    std::string killScript = header;
    for (int32_t t = 0; t < mTasksInUse; ++t) {
        const std::string taskDir = TaskName(t) + "/";
        killScript += "pid=$(cat " + ShellQuote(taskDir + "Kernel.pid") + " 2>/dev/null)\n";
        killScript += "if [ -n \"$pid\" ] && [ \"$(readlink \"/proc/$pid/cwd\")\" = \"$PWD/" + TaskName(t)
            + "/Bin\" ]; then pkill -TERM -P \"$pid\"; fi\n";
    }
    // The system keeps the first 15 bytes of a program's name.
    const std::string driverName = platform::NamePart(mParams.empty() ? "" : mParams[0]).substr(0, 15);
    killScript += "if [ \"$(cat /proc/" + std::to_string(getpid()) + "/comm 2>/dev/null)\" = " + ShellQuote(driverName)
        + " ]; then kill -TERM " + std::to_string(getpid()) + "; fi\n";

    const std::string driverFolder = platform::ProgramFolder();
    const std::string pause = "if [ -t 0 ]; then read -r pause_line; fi\n";
    const std::string assemble = header + "cd " + ShellQuote(driverFolder) + " || exit 1\n./" + ShellQuote("MultiQuarvelR")
        + " " + ShellQuote(mProjectFile) + args + "\n" + pause;
    bool ok = write(mTree, "MultiRun.bat", run) && write(mTree, "MultiKill.bat", killScript)
        && write(mTree, "MultiAssemble.bat", assemble);
    const std::string driverPath = mParams.empty() ? std::string() : mParams[0];
    for (int32_t t = 0; t < mTasksAllowed && ok; ++t) {
        const std::string sub = static_cast<size_t>(t) < mSubProjects.size() ? mSubProjects[static_cast<size_t>(t)] : "";
        const std::string body = header + "cp " + ShellQuote(driverPath) + " 'Bin/'\n"
            + "cp " + ShellQuote(driverFolder + "MultiQuarvelR") + " 'Bin/'\n"
            + "cp " + ShellQuote(driverFolder + "Version.txt") + " 'Bin/'\n"
            + "cp " + ShellQuote(mFileNames->mParameterFile) + " 'Par/'\n"
            + "cd 'Bin/' || exit 1\n"
            + "printf '%s\\r\\n' '../' > Paths.txt\n"
            + "printf '%s\\r\\n' './' >> Paths.txt\n"
            + "./" + ShellQuote(platform::NamePart(driverPath)) + " " + ShellQuote("../" + sub) + args + "\n"
            + "cd ..\n" + pause;
        ok = static_cast<size_t>(t) < mTaskFolders.size()
            && write(mTaskFolders[static_cast<size_t>(t)].Task, "MultiRunSub.bat", body);
    }
    return ok;
}

bool CConsoleMultiQuarvel::MakeJobFiles(std::string& failed, int& cause)
{
    // Each made anew over whatever stands at its name (a link too, never followed), so that
    // no job writes into a file another user put there, and nothing of an earlier run counts.
    mJobFiles.clear();
    mJobFiles.resize(static_cast<size_t>(std::max(mTasksInUse, 0)));
    const auto none = [](int, int&) { return true; };
    for (int32_t t = 0; t < mTasksInUse; ++t) {
        RJobFiles& files = mJobFiles[static_cast<size_t>(t)];
        for (const auto& [name, held] : {std::pair{kJobConsole, &files.Console}, std::pair{kJobPid, &files.Pid},
                                         std::pair{kJobExit, &files.Exit}}) {
            const std::string file = TaskFolder(t) + name;
            cause = static_cast<size_t>(t) < mTaskFolders.size()
                ? PutTaskFileAt(mTaskFolders[static_cast<size_t>(t)].Task.Fd.Get(), name, TreeMode(0644), none, held)
                : ENOENT;
            if (cause != 0) {
                failed = file;
                return false;
            }
        }
    }
    return true;
}

bool CConsoleMultiQuarvel::HeldTaskEntries(int32_t t, platform::SpawnOptions& options)
{
    const size_t task = static_cast<size_t>(t);
    const int bin = task < mTaskFolders.size() ? mTaskFolders[task].Bin.Fd.Get() : -1;
    const int kernel = task < mTaskKernels.size() ? mTaskKernels[task].Get() : -1;
    // Only what this user made is started: the folder and the program are this user's
    // own (no other user can have made them), the program a file.
    struct stat folderInfo {};
    struct stat kernelInfo {};
    const bool binMade = task < mTaskFolders.size() && mTaskFolders[task].Bin.Made;
    if (bin < 0 || fstat(bin, &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)
        || (!binMade && !platform::OwnEntryIn(mTaskFolders[task].Task.Fd.Get(), folderInfo))) {
        mErrorText = FileFailureText(FileAction::Read, TaskFolder(t) + "Bin/", EPERM);
        return false;
    }
    if (kernel < 0 || fstat(kernel, &kernelInfo) != 0 || !S_ISREG(kernelInfo.st_mode) || !platform::OwnFile(kernelInfo)) {
        mErrorText = FileFailureText(FileAction::Read, TaskFolder(t) + "Bin/" + mKernelName, EPERM);
        return false;
    }
    // Every descriptor the driver holds is close-on-exec: the job gets these of its own task,
    // under the same numbers, and no other task's.
    options.inheritedFds.push_back(bin);
    options.inheritedFds.push_back(kernel);
    options.environment.push_back(kHeldBinVariable + TaskName(t) + "=/proc/self/fd/" + std::to_string(bin));
    options.environment.push_back(kHeldKernelVariable + TaskName(t) + "=/proc/self/fd/" + std::to_string(kernel));
    const RJobFiles& files = mJobFiles[task];
    for (const auto& [variable, held] : {std::pair{&kHeldConsoleVariable, &files.Console},
                                         std::pair{&kHeldPidVariable, &files.Pid},
                                         std::pair{&kHeldExitVariable, &files.Exit}}) {
        options.inheritedFds.push_back(held->Get());
        options.environment.push_back(*variable + TaskName(t) + "=/proc/self/fd/" + std::to_string(held->Get()));
    }
    // Started through its descriptor, the kernel would show as that descriptor's number: it
    // takes the program's name for the user to see (platform/DriverWatch.h).
    options.environment.push_back(std::string(platform::kProgramNameVariable) + "=" + platform::Cp1252ToUtf8(mKernelName));
    // The kernels load the ballistics library of the installation, which the copies in the
    // task folders were made from: the copy beside a kernel is no other user's, but the
    // installation's is the one its user keeps; the library finds its tables beside the file
    // it was loaded from. Where the installation has no library, the name leads nowhere and
    // the kernels compute without one, as they would beside no copy; a library another user
    // put into a task folder is never loaded.
    options.environment.push_back(std::string(BALLISTICS_LIBRARY_VARIABLE) + "="
                                  + platform::Cp1252ToUtf8(platform::FindInputFile(mKernelFolder + BALLISTICS_LIBRARY_NAME)));
    return true;
}

bool CConsoleMultiQuarvel::LaunchTasks(bool readOnly)
{
    SplitSources(readOnly);
    if (readOnly) {
        return true;
    }
    mTaskStatus.assign(static_cast<size_t>(mTasksInUse), 0);
    WriteStatusLine(Format(msg4311, {static_cast<int64_t>(mTasksInUse)}));
    // A script that cannot be written names itself and the cause (a full disk) in the
    // closing lines.
    std::string failed;
    int cause = 0;
    Astring jobScripts;
    if (!WriteScripts(failed, cause, jobScripts) || !MakeJobFiles(failed, cause)) {
        WriteLnOem(msg4318.Text());
        mErrorText = FileFailureText(FileAction::Write, failed, cause);
        return false;
    }
    platform::StopAtPointForTests(platform::kStopDriverScriptsWritten);
    // The kernels watch this driver and end with it, however it ends.
    platform::NameThisProcessAsDriver();
    // The shell runs the lines of the launch script as the driver wrote them (its copy the
    // user keeps in the tree may be changed by then), each task's lines in a shell of their
    // own with that task's descriptors only. The script's name stays their "$0", so that they
    // change to the script's folder as when the user starts it. All of them, their jobs and
    // their kernels are one process group that ends with this driver, also where it is
    // killed while a kernel is still being loaded and cannot watch it yet.
    int groupError = 0;
    if (!mJobs.Start(groupError)) {
        mErrorText = msg4318.Text();
        return false;
    }
    mJobGroup = static_cast<int32_t>(mJobs.Group());
    std::vector<pid_t> scripts;
    bool started = true;
    for (int32_t t = 0; t < mTasksInUse && started; ++t) {
        platform::SpawnOptions options;
        // The scripts start in the tree this run holds, never in what its name leads to now.
        options.workingFolder = platform::Cp1252ToUtf8(TempTasksFolder());
        options.workingFolderFd = mTree.Fd.Get();
        if (!HeldTaskEntries(t, options)) {
            for (const pid_t script : scripts) {
                platform::WaitForChild(script);
            }
            EndJobs();
            WriteLnOem(msg4318.Text());
            return false;
        }
        options.processGroup = mJobs.Group();
        int error = 0;
        const pid_t script = platform::Spawn({"/bin/sh", "-c", jobScripts[static_cast<size_t>(t)], "MultiRun.bat"},
                                             options, error);
        started = script > 0;
        if (started) {
            scripts.push_back(script);
            mTasksLaunched = true;
        }
    }
    for (const pid_t script : scripts) {
        const platform::SpawnResult ended = platform::WaitForChild(script);
        started = started && ended.started && ended.exitCode == 0;
    }
    if (!started) {
        mErrorText = msg4318.Text();
        EndJobs();
        return false;
    }
    if (!ReadJobIds()) {
        EndJobs();
        return false;
    }
    platform::StopAtPointForTests(platform::kStopDriverTasksStarted);
    while (!PollTasks()) {
        std::this_thread::sleep_for(std::chrono::seconds(mPollSeconds));
        PrintTaskTable();
    }
    // A tree that went away leaves the kernels nowhere to write their results: they are
    // stopped, not left to compute for no one.
    if (!mErrorText.empty()) {
        EndJobs();
        return false;
    }
    // Every task has ended: what is left of their jobs (the record of a kernel's end) goes on.
    mJobs.Release();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    PrintTaskTable();
    return true;
}

bool CConsoleMultiQuarvel::ReadJobIds()
{
    // The script records each job's id before it ends: a record that cannot be read now is
    // lost, and a job without its id could never be seen to end.
    mJobIds.assign(static_cast<size_t>(mTasksInUse), 0);
    for (int32_t t = 0; t < mTasksInUse; ++t) {
        const std::string file = TaskFolder(t) + kJobPid;
        std::string text;
        int cause = 0;
        const bool read = ReadHeldFile(mJobFiles[static_cast<size_t>(t)].Pid.Get(), text, cause);
        int32_t pid = 0;
        if (!read || !ParseWlpCount(Trim(text.substr(0, text.find('\n'))), pid) || pid <= 0) {
            mErrorText = FileFailureText(FileAction::Read, file, read ? 0 : cause);
            return false;
        }
        mJobIds[static_cast<size_t>(t)] = pid;
    }
    return true;
}

void CConsoleMultiQuarvel::EndJobs()
{
    // While the group's first member is held, the group's id is this run's.
    if (mJobs.Group() > 0) {
        mJobs.End();
        return;
    }
    if (mJobGroup <= 0) {
        return;
    }
    // Released, once every recorded job is gone the group's id may be another's: it is only
    // signalled while a job of this run still belongs to it.
    const bool ours = std::any_of(mJobIds.begin(), mJobIds.end(), [this](int32_t job) {
        return job > 0 && getpgid(static_cast<pid_t>(job)) == static_cast<pid_t>(mJobGroup);
    });
    if (ours) {
        kill(-static_cast<pid_t>(mJobGroup), SIGTERM);
    }
}

bool CConsoleMultiQuarvel::WriteStatusLine(const std::string& text) const
{
    // As the kernel writes its status: a reader never finds half a line, and a status folder
    // moved or exchanged while the tasks run takes no line of this run anywhere.
    return mStatusFile.empty() || mStatusWriter.Rewrite(platform::NormalizePath(mStatusFile), {text});
}

void CConsoleMultiQuarvel::WriteErrorLine(const std::string& text) const
{
    WriteErrorFile(mErrFile, text);
}

namespace {

// The stage code of a status file's first line (ReadStageStatus).
int32_t StageCodeOf(const std::string& line)
{
    const std::string head = Head8(line);
    if (head.empty()) {
        return 2;
    }
    if (head == Head8(msg1303.Text())) return 3;
    if (head == Head8(msg1312.Text())) return 2;
    if (head == Head8(msg1314.Text())) return 1;
    if (head == Head8(msg1313.Text())) return 0;
    return 2;
}

} // namespace

int32_t CConsoleMultiQuarvel::ReadStageStatus(const std::string& file, int* cause)
{
    if (!platform::EntryExists(platform::FindInputFile(file))) {
        return 5;
    }
    TextFile in;
    std::string line;
    bool read = false;
    try {
        read = OpenRead(in, file);
        if (read && !in.ReadLn(line)) {
            line.clear();
        }
    } catch (const EInOutError&) {
        read = false;
    }
    if (!read) {
        if (cause != nullptr) {
            *cause = in.Error();
        }
        return 4;
    }
    return StageCodeOf(line);
}

int32_t CConsoleMultiQuarvel::ReadStageStatusAt(int folderFd, const std::string& leaf, int* cause, bool folderMade,
                                                bool modesKept)
{
    int error = 0;
    const platform::CFileDescriptor file = OpenOwnFileAt(folderFd, folderMade, modesKept, leaf, error);
    std::string bytes;
    if (!file && error == ENOENT) {
        return 5;
    }
    if (!file || !ReadAllOf(file.Get(), bytes, error)) {
        if (cause != nullptr) {
            *cause = error;
        }
        return 4;
    }
    // The first line, ended as a text file's (CR LF, LF or CR).
    return StageCodeOf(bytes.substr(0, bytes.find_first_of("\r\n")));
}

int32_t CConsoleMultiQuarvel::GetTaskStatus(int32_t task, bool& done, bool& aborted) const
{
    // What the task's job shows is taken before its kernel's status files are read: a job
    // that had ended by then left every status its kernel ever writes, so states still short
    // of an end are final. Taken after them, a kernel that ended in between (a moment that
    // lasts on a busy machine) would count as aborted with its last status not yet read.
    // The job writes its exit record only once the kernel ended (the driver made it empty);
    // it counts as running only while its id is still a live process of the run's group: a
    // job whose record could not be written (its folder went away) is gone all the same, also
    // when the process that took it over from the ended script has not reaped it (its id then
    // names an ended process of the group).
    struct stat exitInfo {};
    const bool recorded = static_cast<size_t>(task) < mJobFiles.size()
        && fstat(mJobFiles[static_cast<size_t>(task)].Exit.Get(), &exitInfo) == 0 && exitInfo.st_size > 0;
    const pid_t job = static_cast<size_t>(task) < mJobIds.size() ? mJobIds[static_cast<size_t>(task)] : 0;
    platform::ProcessStat stat;
    const bool running = job > 0 && mJobGroup > 0 && getpgid(job) == static_cast<pid_t>(mJobGroup)
        && platform::ReadProcessStat(job, stat) && stat.state != 'Z' && stat.state != 'X';
    const bool jobEnded = recorded || !running;
    platform::StopAtPointForTests(platform::kStopDriverTaskHalfLooked);
    int32_t code = 0;
    aborted = false;
    for (int32_t stage = 1; stage <= 5; ++stage) {
        const int32_t stageCode = mTreeLog.Fd ? ReadStageStatusAt(mTreeLog.Fd.Get(), StageStatusLeaf(task, stage), nullptr,
                                                                  mTreeLog.Made, mTreeLog.ModesKept)
                                              : ReadStageStatus(StageStatusFile(task, stage));
        code = code * 10 + stageCode;
        aborted = aborted || stageCode == 1;
    }
    done = code % 10 == 0;
    // A kernel that ended, or whose job is gone, without the final state never writes it.
    aborted = aborted || (!done && jobEnded);
    return code;
}

std::string CConsoleMultiQuarvel::LostTaskFolder() const
{
    if (mTree.Fd) {
        // The folders the run holds: one removed from its project (its last name gone) holds
        // nothing any kernel could write any more.
        std::vector<const RTreeFolder*> held = {&mTree, &mTreeLog};
        for (int32_t t = 0; t < mTasksInUse && static_cast<size_t>(t) < mTaskFolders.size(); ++t) {
            held.push_back(&mTaskFolders[static_cast<size_t>(t)].Task);
        }
        for (const RTreeFolder* folder : held) {
            struct stat entry {};
            if (!folder->Fd || fstat(folder->Fd.Get(), &entry) != 0) {
                return msg4319.Text() + folder->Name + " (" + FolderCause(folder->Fd ? errno : ENOENT) + ")";
            }
            if (entry.st_nlink == 0) {
                return msg4319.Text() + folder->Name + " (" + FolderCause(ENOENT) + ")";
            }
        }
        return std::string();
    }
    std::vector<std::string> folders = {TempTasksFolder(), TempTasksFolder() + "Log/"};
    for (int32_t t = 0; t < mTasksInUse; ++t) {
        folders.push_back(TaskFolder(t));
    }
    for (const std::string& folder : folders) {
        struct stat entry {};
        const std::string name = platform::Cp1252ToUtf8(platform::NormalizePath(folder));
        if (stat(name.c_str(), &entry) != 0) {
            return msg4319.Text() + folder + " (" + FolderCause(errno) + ")";
        }
        if (!S_ISDIR(entry.st_mode)) {
            return msg4319.Text() + folder + " (" + FolderCause(ENOTDIR) + ")";
        }
    }
    return std::string();
}

bool CConsoleMultiQuarvel::PollTasks()
{
    const std::string lost = LostTaskFolder();
    if (!lost.empty()) {
        mErrorText = lost;
        return true;
    }
    int32_t done = 0;
    int32_t aborted = 0;
    mTaskStatus.resize(static_cast<size_t>(mTasksInUse));
    for (int32_t t = 0; t < mTasksInUse; ++t) {
        bool isDone = false;
        bool isAborted = false;
        mTaskStatus[static_cast<size_t>(t)] = GetTaskStatus(t, isDone, isAborted);
        if (isDone) {
            ++done;
        } else if (isAborted) {
            ++aborted;
        }
    }
    if (done + aborted < mTasksInUse) {
        return false;
    }
    if (done == mTasksInUse) {
        // The status that tells the front end the tasks are done: a run that could not put it
        // in place is no run done.
        if (!WriteStatusLine(Format(msg4312, {static_cast<int64_t>(done), static_cast<int64_t>(mTasksInUse)}))) {
            mErrorText = FileFailureText(FileAction::Write, mStatusFile, mStatusWriter.Error());
        }
    } else {
        WriteStatusLine(Format(msg4313, {static_cast<int64_t>(mTasksInUse), static_cast<int64_t>(done)}));
        WriteErrorLine(Format(msg4314, {static_cast<int64_t>(mTasksInUse), static_cast<int64_t>(aborted)}));
    }
    return true;
}

std::string CConsoleMultiQuarvel::StageStatusWord(int32_t task, int32_t stage) const
{
    const int32_t status = static_cast<size_t>(task) < mTaskStatus.size() ? mTaskStatus[static_cast<size_t>(task)] : 55555;
    int32_t divisor = 1;
    for (int32_t s = stage; s < 5; ++s) {
        divisor *= 10;
    }
    switch ((status / divisor) % 10) {
    case 3: return msg1303.Text().substr(0, 5);
    case 2: return msg1312.Text().substr(0, 5);
    case 1: return msg1314.Text().substr(0, 5);
    case 0: return msg1313.Text().substr(0, 5);
    default: return "-----";
    }
}

void CConsoleMultiQuarvel::PrintTaskTable() const
{
    WriteLnOem("");
    const size_t width = mSubProjects.empty() ? 0 : mSubProjects.front().size() + 2;
    std::string head = msg4310.Text();
    if (head.size() < width) {
        head += std::string(width - head.size(), ' ');
    }
    WriteLnOem(head + "basic meteo fores refle final");
    WriteLnOem("");
    for (int32_t t = 0; t < mTasksInUse; ++t) {
        std::string line = mSubProjects[static_cast<size_t>(t)] + ": ";
        for (int32_t stage = 1; stage <= 5; ++stage) {
            line += (stage > 1 ? " " : "") + StageStatusWord(t, stage);
        }
        WriteLnOem(line);
    }
}

std::string CConsoleMultiQuarvel::FormatElapsedTime(double days)
{
    // Whole milliseconds first: fractions of a float day show 3 s as "2 Sekunden".
    const int64_t ms = days > 0 && days < 1e9 ? static_cast<int64_t>(std::llround(days * 86400000.0)) : 0;
    const int64_t d = ms / 86400000;
    const int64_t h = ms / 3600000 % 24;
    const int64_t m = ms / 60000 % 60;
    const int64_t s = ms / 1000 % 60;
    const auto word = [](int64_t value, const Alangu& one, const Alangu& many) {
        return value < 2 ? one.Text() : many.Text();
    };
    if (d > 0) {
        return Format("%3d %s %2d %s", {d, word(d, msgDay, msgDays), h, word(h, msgHour, msgHours)});
    }
    if (h > 0) {
        return Format("%2d %s %2d %s", {h, word(h, msgHour, msgHours), m, word(m, msgMinute, msgMinutes)});
    }
    if (m > 0) {
        return Format("%2d %s %2d %s", {m, word(m, msgMinute, msgMinutes), s, word(s, msgSecond, msgSeconds)});
    }
    return Format("%2d %s", {s, word(s, msgSecond, msgSeconds)});
}

// ---------------------------------------------------------------------------------------
// Merging.

namespace {

// msg4320 "Schreibproblem mit: " and the file, then the cause of the system's error number in
// parentheses (none for 0).
std::string WriteProblemText(const std::string& file, int cause)
{
    const std::string reason = FileFailureCause(FileAction::Write, cause);
    return msg4320.Text() + file + (reason.empty() ? std::string() : " (" + reason + ")");
}

} // namespace

bool CConsoleMultiQuarvel::MergeResults()
{
    WriteLnOem("");
    WriteLnOem(msg4052.Text());
    WriteLnOem(msg4053.Text());
    WriteLnOem(msg4052.Text());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string elapsed = FormatElapsedTime(mProgress != nullptr ? mProgress->ElapsedTime() : 0.0);
    if (mOpMode->mPoint) {
        // Said once, by the run's closing lines, with where the tasks' results are.
        mErrorText = msg4315.Text() + "\r\n" + msg4316.Text() + "\r\n" + TempTasksFolder();
        return false;
    }
    if (!mOpMode->mRaster) {
        return true;
    }
    CFileNameProcessingQuarvel& n = *mFileNames;
    platform::CFileSet grids;
    bool merged = false;
    if (!mOpMode->mDoMeteo) {
        merged = MergeResultKind("_LAFmax.wlm", "LAFmax", n.mResultFile, elapsed, msg4250.Text(), grids)
            && MergeResultKind("_LAE.wlm", "LAE", n.mLaeFile, elapsed, msg4250.Text(), grids);
    } else {
        while (!mOpMode->mMeteo && mOpMode->SetNextMode()) {
        }
        n.ConvertRunModeToOutFileNames();
        const std::string& mm = n.mMinMax;
        merged =
            MergeResultKind("_LAFmax_Day" + mm + ".wlm", "LAFmax", n.mDayResultFile, elapsed, msg4230.Text(), grids)
            && MergeResultKind("_LAE_Day" + mm + ".wlm", "LAE", n.mLaeDayFile, elapsed, msg4230.Text(), grids)
            && MergeResultKind("_LAFmax_Eve" + mm + ".wlm", "LAFmax", n.mEveResultFile, elapsed, msg4231.Text(), grids)
            && MergeResultKind("_LAE_Eve" + mm + ".wlm", "LAE", n.mLaeEveFile, elapsed, msg4231.Text(), grids)
            && MergeResultKind("_LAFmax_Nig" + mm + ".wlm", "LAFmax", n.mNigResultFile, elapsed, msg4232.Text(), grids)
            && MergeResultKind("_LAE_Nig" + mm + ".wlm", "LAE", n.mLaeNigFile, elapsed, msg4232.Text(), grids);
    }
    // A kind that failed leaves the set unwritten: the grids' temporaries go with `grids`.
    if (!merged) {
        return false;
    }
    if (!grids.Commit()) {
        mErrorText = WriteProblemText(grids.FailedFile(), grids.FailedError());
        return false;
    }
    return true;
}

bool CConsoleMultiQuarvel::MergeResultKind(const std::string& suffix, const std::string& levelKind,
                                           const std::string& target, const std::string& elapsedText,
                                           const std::string& timeGroup, platform::CFileSet& grids)
{
    CWlpGeneric model;
    bool ok = mTasksInUse > 0;
    if (!ok) {
        mErrorText = msg4331.Text() + TempTasksFolder() + "Out/" + ReplaceExtension(ReplaceExtension(platform::NamePart(mProjectPath), TaskName(0) + ".wlp"), suffix);
    }
    for (int32_t t = 0; t < mTasksInUse && ok; ++t) {
        const std::string file = TempTasksFolder() + "Out/" + ReplaceExtension(mSubProjects[static_cast<size_t>(t)], suffix);
        ok = ReadResultPart(t, file, t > 0, model);
    }
    if (!ok) {
        return false;
    }
    SetMergedHeader(model, levelKind, target, elapsedText, timeGroup);
    // Written whole beside the target, put in place with the other kinds by MergeResults: a
    // merge that stops midway leaves no partial grid under the result's name.
    const std::string temporary = grids.AddFile(target);
    bool written = false;
    int cause = 0;
    try {
        errno = 0;
        written = model.WriteFile(temporary) && mInputTexts != nullptr && mInputTexts->AppendTo(temporary);
        cause = errno;
    } catch (const EInOutError&) {
        cause = errno;
        written = false;
    }
    if (!written) {
        mErrorText = WriteProblemText(target, cause);
        return false;
    }
    return true;
}

bool CConsoleMultiQuarvel::ReadResultPart(int32_t task, const std::string& file, bool further, CWlpGeneric& model)
{
    // An aborted task may have left half a grid: only a finished task's complete grid counts.
    const std::string statusFile = StageStatusFile(task, 5);
    int statusCause = 0;
    const int32_t status = mTreeLog.Fd ? ReadStageStatusAt(mTreeLog.Fd.Get(), StageStatusLeaf(task, 5), &statusCause,
                                                         mTreeLog.Made, mTreeLog.ModesKept)
                                       : ReadStageStatus(statusFile, &statusCause);
    bool ok = status == 0;
    int gridCause = 0;
    // The grid is read from the run's own "Out/" folder, only as a file of this user's.
    const auto read = [this, &file, &gridCause](CWlpGeneric& into) {
        if (!mTreeOut.Fd) {
            const bool done = into.ReadFile(file);
            gridCause = into.OpenError();
            return done;
        }
        std::string bytes;
        const platform::CFileDescriptor grid =
            OpenOwnFileAt(mTreeOut.Fd.Get(), mTreeOut.Made, mTreeOut.ModesKept,
                          platform::Cp1252ToUtf8(platform::NamePart(file)), gridCause);
        return grid && ReadAllOf(grid.Get(), bytes, gridCause) && into.ReadBytes(bytes, file);
    };
    if (ok && !further) {
        ok = read(model) && LayersComplete(model);
    } else if (ok) {
        CWlpGeneric part;
        ok = read(part) && LayersComplete(part) && CWlpGeneric::AppendElementRows(model, part.Groups());
    }
    if (!ok) {
        // Shown once, by the run's closing lines; a grid that is there but cannot be read
        // (a pipe, another user's link) with its cause.
        mErrorText = msg4331.Text() + file;
        if (gridCause != 0 && gridCause != ENOENT) {
            mErrorText += " (" + FileFailureCause(FileAction::Read, gridCause) + ")";
        }
        if (status == 4) {
            // The task's final status could not be read: that file, not the grid, is what
            // the user must look at.
            mErrorText += "\r\n" + FileFailureText(FileAction::Read, statusFile, statusCause);
        } else if (status != 0) {
            // The grid is missing because its kernel failed: the reason is only in that task's
            // console output, which the user would otherwise have to find in the tree.
            mErrorText += "\r\n" + TaskFailureLine(task);
        }
    }
    return ok;
}

std::string CConsoleMultiQuarvel::TaskFailureLine(int32_t task) const
{
    const std::string console = TaskFolder(task) + "Console.txt";
    Astring lines;
    bool read = false;
    if (static_cast<size_t>(task) < mJobFiles.size() && mJobFiles[static_cast<size_t>(task)].Console) {
        // The console output the task's job wrote into the file the driver made and holds.
        std::string bytes;
        int cause = 0;
        read = ReadAllOf(mJobFiles[static_cast<size_t>(task)].Console.Get(), bytes, cause);
        for (size_t from = 0; read && from < bytes.size();) {
            size_t end = bytes.find('\n', from);
            end = end == std::string::npos ? bytes.size() : end;
            std::string line = bytes.substr(from, end - from);
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(std::move(line));
            from = end + 1;
        }
    } else {
        read = ReadTextLines(console, lines);
    }
    const std::string line = read ? KernelErrorLine(lines) : std::string();
    const std::string name = static_cast<size_t>(task) < mSubProjects.size() ? mSubProjects[static_cast<size_t>(task)]
                                                                               : TaskName(task);
    return name + ": " + (line.empty() ? console : line);
}

std::string CConsoleMultiQuarvel::KernelErrorLine(const Astring& consoleLines)
{
    const std::string closing[] = {Trim(msg4137.Text()), Trim(msg1025.Text()), Trim(msg4066.Text())};
    std::string found;
    for (std::string line : consoleLines) {
        // A progress line overwrites the text before it with backspaces.
        const size_t back = line.rfind('\b');
        if (back != std::string::npos) {
            line.erase(0, back + 1);
        }
        line = Trim(platform::Utf8ToCp1252(line));
        // The prompt to press Enter has no line end of its own: what follows it on the line
        // comes after the answer.
        for (const std::string& prompt : {closing[1], closing[2]}) {
            if (line.compare(0, prompt.size(), prompt) == 0) {
                line = Trim(line.substr(prompt.size()));
            }
        }
        if (!line.empty() && line != closing[0]) {
            found = line;
        }
    }
    return found;
}

void CConsoleMultiQuarvel::SetMergedHeader(CWlpGeneric& model, const std::string& levelKind, const std::string& target,
                                           const std::string& elapsedText, const std::string& timeGroup) const
{
    const std::string rule(62, '-');
    std::string text = mVersion->ResultHeaderText(mStartTime, elapsedText, mKernelName, mProjectFolder + platform::NamePart(mProjectPath),
                                                  target, *mOpMode);
    text += rule + "\r\n" + msg4244.Text() + levelKind + "\r\n" + msg4245.Text() + timeGroup + "\r\n" + rule;
    if (gLang != 0) {
        text += "\r\n" + msg4244[0] + levelKind;
    }
    model.mOpeningText = text;
    model.mClosingText = "";
}
