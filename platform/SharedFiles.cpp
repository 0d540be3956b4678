// Files in folders others may write (see SharedFiles.h). Every name is walked from "/" one
// component at a time with openat(O_PATH|O_NOFOLLOW); a link is judged by fstat of its own
// descriptor and its target read from that descriptor, so nothing can be swapped between the
// judgement and the follow.
#include "platform/SharedFiles.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <deque>
#include <mutex>

#include "platform/CodePage.h"
#include "platform/OwnTables.h"
#include "platform/Paths.h"
#include "platform/SharedEntries.h"
#include "platform/TempFiles.h"

namespace platform {
namespace {

thread_local std::string tLastRefused;

OwnerReport gOwnerReport = nullptr;

// Tries of a temporary's name before giving up (each taken name costs one).
constexpr int kTemporaryTries = 64;

// `leaf` in the folder `folder` (both system bytes).
std::string Joined(const std::string& folder, const std::string& leaf)
{
    return folder == "/" ? "/" + leaf : folder + "/" + leaf;
}

std::string ParentOf(const std::string& folder)
{
    const std::size_t slash = folder.rfind('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : folder.substr(0, slash);
}

// The components of `path` in their order, appended to the front of `queue`.
void PushFront(std::deque<std::string>& queue, const std::string& path)
{
    std::deque<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    queue.insert(queue.begin(), parts.begin(), parts.end());
}

// A folder others may write: its group or everyone may, or it is another user's (who may
// change it at will). Root's folders and the user's own are the user's to trust.
bool OthersMayWrite(const struct stat& folder)
{
    const uid_t owner = ReportedOwner(folder);
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (owner != geteuid() && owner != 0);
}

// Where the walk stands: the folder reached and how it was reached.
struct RWalk {
    CFileDescriptor Folder;
    std::string Path;
    bool Shared = false;
    int Links = 0;
    // Where the folders the walk makes are recorded, if anywhere.
    CMadeFolders* Made = nullptr;
};

// Steps into the folder open as `fd` (O_PATH), named `path`.
void Enter(RWalk& walk, CFileDescriptor fd, const struct stat& info, std::string path)
{
    walk.Shared = walk.Shared || OthersMayWrite(info);
    walk.Folder = std::move(fd);
    walk.Path = std::move(path);
}

bool StartAtRoot(RWalk& walk, int& error)
{
    CFileDescriptor root(open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat info {};
    if (!root || fstat(root.Get(), &info) != 0) {
        error = errno;
        return false;
    }
    walk.Shared = false;
    Enter(walk, std::move(root), info, "/");
    return true;
}

// The link open as `link` (O_PATH|O_NOFOLLOW, `info` its fstat), named `leaf` in the walk's
// folder: judged, and its target put before the components still to walk. An absolute
// target restarts the walk at "/", a relative one goes on from the link's own folder.
bool FollowLink(RWalk& walk, int link, const struct stat& info, const std::string& leaf,
                std::deque<std::string>& rest, int& error)
{
    if (walk.Shared && ReportedOwner(info) != geteuid() && ReportedOwner(info) != 0) {
        tLastRefused = Utf8ToCp1252(Joined(walk.Path, leaf));
        error = kForeignLinkError;
        return false;
    }
    if (++walk.Links > kMostLinkLevels) {
        error = ELOOP;
        return false;
    }
    std::string target(PATH_MAX, '\0');
    const ssize_t got = readlinkat(link, "", target.data(), target.size());
    if (got <= 0 || static_cast<std::size_t>(got) >= target.size()) {
        error = got < 0 ? errno : ENOENT;
        return false;
    }
    target.resize(static_cast<std::size_t>(got));
    if (target.front() == '/' && !StartAtRoot(walk, error)) {
        return false;
    }
    PushFront(rest, target);
    return true;
}

// Makes the missing folder `leaf` in the walk's folder, sharing as its folder. False with
// errno the cause when it cannot be made (one made meanwhile by another run counts as made).
bool MakeFolder(const RWalk& walk, const std::string& leaf)
{
    if (mkdirat(walk.Folder.Get(), leaf.c_str(), 0777) != 0) {
        return errno == EEXIST;
    }
    // fchmod needs a descriptor that is no O_PATH one; the folder just made, never a link.
    const CFileDescriptor made(openat(walk.Folder.Get(), leaf.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (made) {
        ShareAsItsFolder(made.Get(), walk.Folder.Get());
        struct stat info {};
        if (walk.Made != nullptr && fstat(made.Get(), &info) == 0) {
            walk.Made->Record(walk.Folder.Get(), leaf, info);
        }
    }
    return true;
}

// Walks every component of `rest` as a folder (links followed by the rule).
bool WalkFolders(RWalk& walk, std::deque<std::string>& rest, bool makeMissing, int& error)
{
    while (!rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        if (part == ".") {
            continue;
        }
        const bool up = part == "..";
        CFileDescriptor entry(openat(walk.Folder.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!entry && errno == ENOENT && makeMissing && !up) {
            if (!MakeFolder(walk, part)) {
                error = errno;
                return false;
            }
            entry = CFileDescriptor(openat(walk.Folder.Get(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        }
        struct stat info {};
        if (!entry || fstat(entry.Get(), &info) != 0) {
            error = errno;
            return false;
        }
        if (S_ISLNK(info.st_mode)) {
            if (!FollowLink(walk, entry.Get(), info, part, rest, error)) {
                return false;
            }
            continue;
        }
        if (!S_ISDIR(info.st_mode)) {
            error = ENOTDIR;
            return false;
        }
        Enter(walk, std::move(entry), info, up ? ParentOf(walk.Path) : Joined(walk.Path, part));
    }
    return true;
}

// The name as the system's absolute path (a relative one from the current folder, which
// getcwd gives without links).
bool AbsoluteOsName(const std::string& name, std::string& os, int& error)
{
    os = Cp1252ToUtf8(NormalizePath(name));
    if (os.empty()) {
        error = ENOENT;
        return false;
    }
    if (os.front() != '/') {
        char here[PATH_MAX];
        if (getcwd(here, sizeof here) == nullptr) {
            error = errno;
            return false;
        }
        os = Joined(here, os);
    }
    return true;
}

// The place from the walk and its leaf.
void TakePlace(RWalk& walk, std::string leaf, RSharedPlace& place)
{
    place.Folder = std::move(walk.Folder);
    place.FolderName = std::move(walk.Path);
    place.Shared = walk.Shared;
    place.Links = walk.Links;
    place.Leaf = std::move(leaf);
}

RWalk WalkOf(RSharedPlace& place)
{
    RWalk walk;
    walk.Folder = std::move(place.Folder);
    walk.Path = std::move(place.FolderName);
    walk.Shared = place.Shared;
    walk.Links = place.Links;
    return walk;
}

// Walks `rest` up to its last component, which becomes the place's leaf.
bool WalkToLeaf(RWalk& walk, std::deque<std::string>& rest, RSharedPlace& place, int& error)
{
    // "name/." is the folder itself: the leaf is the last real component.
    while (!rest.empty() && rest.back() == ".") {
        rest.pop_back();
    }
    std::string leaf = rest.empty() ? std::string(".") : rest.back();
    if (!rest.empty()) {
        rest.pop_back();
    }
    if (!WalkFolders(walk, rest, false, error)) {
        place.Refused = error == kForeignLinkError ? tLastRefused : std::string();
        return false;
    }
    TakePlace(walk, std::move(leaf), place);
    return true;
}

// The leaf of `place` if it is a link: judged and followed, `place` then the entry it names.
// True also when the leaf is no link (any more) or names nothing (error ENOENT). After a
// failure `place` holds only Refused.
bool FollowLeaf(RSharedPlace& place, int& error)
{
    CFileDescriptor link(openat(place.Folder.Get(), place.Leaf.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!link || fstat(link.Get(), &info) != 0) {
        error = errno;
        return errno == ENOENT;
    }
    if (!S_ISLNK(info.st_mode)) {
        return true;
    }
    RWalk walk = WalkOf(place);
    std::deque<std::string> rest;
    if (!FollowLink(walk, link.Get(), info, place.Leaf, rest, error)) {
        place.Refused = error == kForeignLinkError ? tLastRefused : std::string();
        return false;
    }
    return WalkToLeaf(walk, rest, place, error);
}

// The error of an open that found no regular file, from what `fd` or the name holds.
int NotAFileError(const struct stat& info)
{
    if (S_ISDIR(info.st_mode)) {
        return EISDIR;
    }
    if (S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode)) {
        return ESPIPE;
    }
    return ENODEV;
}

// An open refused without a descriptor: a pipe without a reader or a socket gives ENXIO.
int OpenError(const RSharedPlace& place, int error)
{
    struct stat info {};
    if (error == ENXIO && fstatat(place.Folder.Get(), place.Leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        !S_ISREG(info.st_mode)) {
        return NotAFileError(info);
    }
    return error;
}

constexpr int kNoWait = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The files this process made whose file system reported another owner for them: by device
// and inode, the last kMadeFiles of them (a ring; a fixed array, so that the console
// programs' memory checker sees no block of it).
constexpr std::size_t kMadeFiles = 4096;

struct RMadeFile {
    dev_t Device = 0;
    ino_t Inode = 0;
    bool Used = false;
};

class CMadeFiles {
public:
    void Note(const struct stat& info)
    {
        const std::lock_guard<std::mutex> guard(mMutex);
        mFiles[mNext] = {info.st_dev, info.st_ino, true};
        mNext = (mNext + 1) % kMadeFiles;
    }

    bool Holds(const struct stat& info)
    {
        const std::lock_guard<std::mutex> guard(mMutex);
        return Find(info) != nullptr;
    }

    void Forget(const struct stat& info)
    {
        const std::lock_guard<std::mutex> guard(mMutex);
        for (RMadeFile* file = Find(info); file != nullptr; file = Find(info)) {
            file->Used = false;
        }
    }

private:
    RMadeFile* Find(const struct stat& info)
    {
        for (RMadeFile& file : mFiles) {
            if (file.Used && file.Device == info.st_dev && file.Inode == info.st_ino) {
                return &file;
            }
        }
        return nullptr;
    }

    std::mutex mMutex;
    RMadeFile mFiles[kMadeFiles];
    std::size_t mNext = 0;
};

CMadeFiles& MadeFiles()
{
    static CMadeFiles files;
    return files;
}

// Creates `leaf` exclusively in `folder`; shared as its folder. A file the file system reports
// as another owner's is noted as made by this process (by the descriptor that made it).
CFileDescriptor CreateIn(int folder, const std::string& leaf, mode_t mode, bool share = true)
{
    CFileDescriptor fd(openat(folder, leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | kNoWait, mode));
    if (fd) {
        struct stat made {};
        if (fstat(fd.Get(), &made) == 0 && ReportedOwner(made) != geteuid()) {
            MadeFiles().Note(made);
        }
        if (share) {
            ShareAsItsFolder(fd.Get(), folder);
        }
    }
    return fd;
}

// True when a file made at `place` is a temporary (platform/TempFiles.h): its name is one, or
// its folder's (a set staged in a folder of its own before it is put in place).
bool TemporaryPlace(const RSharedPlace& place)
{
    const std::size_t slash = place.FolderName.rfind('/');
    return IsTemporaryName(place.Leaf)
        || (slash != std::string::npos && IsTemporaryName(place.FolderName.substr(slash + 1)));
}

// The first open of the leaf as `how` asks; `made` when it made the file.
CFileDescriptor OpenLeaf(const RSharedPlace& place, ESharedOpen how, mode_t mode, bool& made)
{
    made = false;
    const int folder = place.Folder.Get();
    const char* leaf = place.Leaf.c_str();
    switch (how) {
    case ESharedOpen::Read:
        return CFileDescriptor(openat(folder, leaf, O_RDONLY | kNoWait));
    case ESharedOpen::Append:
        return CFileDescriptor(openat(folder, leaf, O_WRONLY | O_APPEND | kNoWait));
    case ESharedOpen::CreateNew:
    case ESharedOpen::Write: {
        // A temporary is the user's alone from its making, whatever its folder shares: another
        // user who opened it while it is written would keep a descriptor into the file once it
        // is in place. Its commit gives it its final mode just before the rename.
        const bool temporary = TemporaryPlace(place);
        CFileDescriptor fd = CreateIn(folder, place.Leaf, temporary ? mode & S_IRWXU : mode, !temporary);
        made = static_cast<bool>(fd);
        if (fd || errno != EEXIST || how == ESharedOpen::CreateNew) {
            return fd;
        }
        // Without O_TRUNC: what stands there is emptied only once it is seen to be a file.
        return CFileDescriptor(openat(folder, leaf, O_WRONLY | kNoWait));
    }
    }
    return CFileDescriptor();
}

// Whether the file open as `info` may be used as `how` asks: a regular file; for a write
// also a device the user named outside any folder others may write (/dev/null, /dev/full),
// which only root can make and which takes what is written without keeping a reader waiting.
bool Usable(const struct stat& info, ESharedOpen how, bool shared)
{
    return S_ISREG(info.st_mode) || (how != ESharedOpen::Read && !shared && S_ISCHR(info.st_mode));
}

// The opened file checked and made ready: a file, emptied for Write, waiting again.
bool Ready(int fd, ESharedOpen how, bool made, bool shared, int& error)
{
    struct stat info {};
    if (fstat(fd, &info) != 0) {
        error = errno;
        return false;
    }
    if (!Usable(info, how, shared)) {
        error = NotAFileError(info);
        return false;
    }
    // What another user put under a name this run writes, in a folder others may write, stays
    // theirs: written into, it would hand them what the run writes and let them change it.
    if (how != ESharedOpen::Read && shared && !made && S_ISREG(info.st_mode) && !OwnFile(info)) {
        error = kForeignFileError;
        return false;
    }
    if (how == ESharedOpen::Write && !made && S_ISREG(info.st_mode) && ftruncate(fd, 0) != 0) {
        error = errno;
        return false;
    }
    // Opened, the file is read and written as every file: without O_NONBLOCK a slow disk
    // makes a read wait instead of failing with EAGAIN.
    const int flags = fcntl(fd, F_GETFL);
    if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        error = errno;
        return false;
    }
    return true;
}

} // namespace

bool OpenFolderOf(const std::string& name, RSharedPlace& place, int& error)
{
    error = 0;
    place.Refused.clear();
    std::string os;
    RWalk walk;
    if (!AbsoluteOsName(name, os, error) || !StartAtRoot(walk, error)) {
        return false;
    }
    std::deque<std::string> rest;
    PushFront(rest, os);
    return WalkToLeaf(walk, rest, place, error);
}

bool ResolveEntry(const std::string& name, RSharedPlace& place, int& error)
{
    if (!OpenFolderOf(name, place, error)) {
        return false;
    }
    // Each round follows one link (FollowLeaf counts them up to ELOOP) or ends.
    for (;;) {
        const int links = place.Links;
        if (!FollowLeaf(place, error)) {
            return false;
        }
        if (place.Links == links) {
            error = 0;
            return true;
        }
    }
}

CFileDescriptor OpenSharedFileAt(RSharedPlace& place, ESharedOpen how, int& error, mode_t mode)
{
    // A link at the leaf moves the place one level (up to ELOOP); a file that vanishes
    // between the exclusive create and the open of what stood there is tried again.
    int failed = ELOOP;
    for (int round = 0; round <= 2 * kMostLinkLevels + 2; ++round) {
        bool made = false;
        CFileDescriptor fd = OpenLeaf(place, how, mode, made);
        if (!fd) {
            failed = errno;
            if (failed == ELOOP) {
                if (!FollowLeaf(place, error)) {
                    return CFileDescriptor();
                }
                continue;
            }
            if (failed == ENOENT && how == ESharedOpen::Write) {
                continue;
            }
            error = OpenError(place, failed);
            return CFileDescriptor();
        }
        if (!Ready(fd.Get(), how, made, place.Shared, error)) {
            return CFileDescriptor();
        }
        error = 0;
        return fd;
    }
    error = failed;
    return CFileDescriptor();
}

CFileDescriptor OpenSharedFile(const std::string& name, ESharedOpen how, int& error, mode_t mode)
{
    RSharedPlace place;
    if (!OpenFolderOf(name, place, error)) {
        return CFileDescriptor();
    }
    // A table of the program's installation is judged on what was opened: by the name asked
    // for and the place it reached, and, where a link there was followed, the place it led to.
    const bool table = how == ESharedOpen::Read && IsReadOnlyWhenOwn(name, place);
    CFileDescriptor fd = OpenSharedFileAt(place, how, error, mode);
    if (!fd || how != ESharedOpen::Read || !(table || IsReadOnlyWhenOwn({}, place))) {
        return fd;
    }
    error = JudgeReadOnlyWhenOwn(fd.Get(), place.Folder.Get());
    return error == 0 ? std::move(fd) : CFileDescriptor();
}

void CMadeFolders::Record(int parentFd, const std::string& leaf, const struct stat& made)
{
    CFileDescriptor parent(fcntl(parentFd, F_DUPFD_CLOEXEC, 0));
    if (parent) {
        mMade.push_back({std::move(parent), leaf, made.st_dev, made.st_ino});
    }
}

void CMadeFolders::RemoveEmpty()
{
    for (auto made = mMade.rbegin(); made != mMade.rend(); ++made) {
        struct stat info {};
        if (fstatat(made->Parent.Get(), made->Leaf.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISDIR(info.st_mode) || info.st_dev != made->Device || info.st_ino != made->Inode) {
            continue;
        }
        // The system removes a folder only while it is empty: one that holds anything stays.
        unlinkat(made->Parent.Get(), made->Leaf.c_str(), AT_REMOVEDIR);
    }
    mMade.clear();
}

CFileDescriptor OpenSharedFolder(const std::string& folder, bool makeMissing, int& error, CMadeFolders* made)
{
    error = 0;
    std::string os;
    RWalk walk;
    walk.Made = made;
    if (!AbsoluteOsName(folder, os, error) || !StartAtRoot(walk, error)) {
        return CFileDescriptor();
    }
    std::deque<std::string> rest;
    PushFront(rest, os);
    if (!WalkFolders(walk, rest, makeMissing, error)) {
        return CFileDescriptor();
    }
    return std::move(walk.Folder);
}

CFileDescriptor CreateTemporaryBeside(const RSharedPlace& place, const std::string& stem, std::string& madeLeaf,
                                      int& error, mode_t mode, const std::string& suffix)
{
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    for (int attempt = 0; attempt < kTemporaryTries; ++attempt) {
        unsigned char random[12] {};
        if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
            error = errno != 0 ? errno : EIO;
            return CFileDescriptor();
        }
        madeLeaf = stem;
        for (const unsigned char byte : random) {
            madeLeaf += kDigits[byte % 36];
        }
        madeLeaf += suffix;
        // The user's alone from its making, whatever the folder shares: no one else may open
        // it while it is written (a descriptor kept would write into the file once in place).
        CFileDescriptor fd = CreateIn(place.Folder.Get(), madeLeaf, mode & S_IRWXU, false);
        if (fd) {
            error = 0;
            return fd;
        }
        if (errno != EEXIST) {
            error = errno;
            return CFileDescriptor();
        }
    }
    error = EEXIST;
    return CFileDescriptor();
}

bool CopyFileContents(int fromFd, int toFd, int& error)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = read(fromFd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            error = got == 0 ? 0 : errno;
            return got == 0;
        }
        for (ssize_t done = 0; done < got;) {
            const ssize_t put = write(toFd, buffer + done, static_cast<std::size_t>(got - done));
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                // A write of nothing on a file that takes no more: the disk is full.
                error = put == 0 ? ENOSPC : errno;
                return false;
            }
            done += put;
        }
    }
}

uid_t ReportedOwner(const struct stat& info)
{
    return gOwnerReport != nullptr ? gOwnerReport(info) : info.st_uid;
}

OwnerReport SetOwnerReportForTests(OwnerReport report)
{
    const OwnerReport before = gOwnerReport;
    gOwnerReport = report;
    return before;
}

bool MadeByThisProcess(const struct stat& info)
{
    return S_ISREG(info.st_mode) && MadeFiles().Holds(info);
}

bool NothingStandsAt(const std::string& name)
{
    RSharedPlace place;
    int error = 0;
    if (!OpenFolderOf(name, place, error))
        return error == ENOENT;
    struct stat entry {};
    return fstatat(place.Folder.Get(), place.Leaf.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

std::string NameThroughDescriptor(int folderFd)
{
    // The system's own link to the open folder: a name walked through it is walked from that
    // folder, not from where its name now leads.
    return "/proc/self/fd/" + std::to_string(folderFd) + "/";
}

mode_t CurrentUmask()
{
    // Linux tells it in the process's status ("Umask:\t0022"), since 4.7.
    const CFileDescriptor status(open("/proc/self/status", O_RDONLY | O_CLOEXEC));
    std::string text(4096, '\0');
    const ssize_t got = status ? ::read(status.Get(), text.data(), text.size()) : -1;
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    const std::size_t at = text.find("\nUmask:");
    if (at == std::string::npos) {
        return 022;
    }
    mode_t mask = 0;
    std::size_t i = at + 7;
    while (i < text.size() && (text[i] == '\t' || text[i] == ' ')) {
        ++i;
    }
    for (; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i) {
        mask = static_cast<mode_t>(mask * 8 + static_cast<mode_t>(text[i] - '0'));
    }
    return mask & 0777;
}

bool OwnFile(const struct stat& info)
{
    return ReportedOwner(info) == geteuid() || MadeByThisProcess(info);
}

void ForgetMadeFile(const struct stat& info)
{
    MadeFiles().Forget(info);
}

namespace {

// What ReportForNewFile learnt, per file system (by the folder's device): the probe's fstat,
// whose owner is read as reported when asked. A fixed array, so that the console programs'
// memory checker sees no block of it.
struct RKnownReport {
    dev_t Device = 0;
    struct stat Probe {};
    bool Used = false;
};

constexpr std::size_t kKnownReports = 64;
std::mutex gKnownReportsMutex;
RKnownReport gKnownReports[kKnownReports];
std::size_t gNextKnownReport = 0;

} // namespace

bool ReportForNewFile(int folderFd, RNewFileReport& report, int& error)
{
    struct stat folder {};
    if (fstat(folderFd, &folder) != 0) {
        error = errno;
        return false;
    }
    {
        const std::lock_guard<std::mutex> guard(gKnownReportsMutex);
        for (const RKnownReport& known : gKnownReports) {
            if (known.Used && known.Device == folder.st_dev) {
                report = {ReportedOwner(known.Probe), static_cast<mode_t>(known.Probe.st_mode & 07777)};
                return true;
            }
        }
    }
    RSharedPlace place;
    place.Folder = CFileDescriptor(fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
    if (!place.Folder) {
        error = errno;
        return false;
    }
    // Under a temporary's name of this process (one a killed run leaves is swept as left).
    std::string stem = TemporaryName("Besitzer");
    if (stem.ends_with(".part")) {
        stem.resize(stem.size() - 5);
    }
    std::string probe;
    const CFileDescriptor made = CreateTemporaryBeside(place, stem + "-", probe, error, 0600, ".part");
    if (!made) {
        return false;
    }
    struct stat info {};
    const bool seen = fstat(made.Get(), &info) == 0;
    if (!seen) {
        error = errno;
    }
    ForgetMadeFile(info);
    // Taken out only while the name still holds the probe: in a folder others may write,
    // another user may have renamed it away and put a file of theirs under its name.
    struct stat entry {};
    if (seen && fstatat(folderFd, probe.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && entry.st_dev == info.st_dev
        && entry.st_ino == info.st_ino) {
        unlinkat(folderFd, probe.c_str(), 0);
    }
    if (!seen) {
        return false;
    }
    report = {ReportedOwner(info), static_cast<mode_t>(info.st_mode & 07777)};
    const std::lock_guard<std::mutex> guard(gKnownReportsMutex);
    gKnownReports[gNextKnownReport] = {folder.st_dev, info, true};
    gNextKnownReport = (gNextKnownReport + 1) % kKnownReports;
    return true;
}

bool OwnEntryIn(int folderFd, const struct stat& info)
{
    if (OwnFile(info)) {
        return true;
    }
    RNewFileReport report;
    int error = 0;
    return ReportForNewFile(folderFd, report, error) && report.Owner == ReportedOwner(info);
}

bool OthersWriteWhatIsMadeIn(int folderFd)
{
    RNewFileReport report;
    int error = 0;
    return ReportForNewFile(folderFd, report, error) && (report.Mode & (S_IWGRP | S_IWOTH)) != 0;
}

std::string OwnerName(uid_t owner)
{
    passwd entry {};
    passwd* found = nullptr;
    char buffer[1024];
    if (getpwuid_r(owner, &entry, buffer, sizeof buffer, &found) == 0 && found != nullptr && found->pw_name != nullptr) {
        return Utf8ToCp1252(found->pw_name);
    }
    return std::to_string(owner);
}

const std::string& LastRefusedEntry()
{
    return tLastRefused;
}

} // namespace platform
