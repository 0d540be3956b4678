// Temporary names of results and their renaming; the clean-up of temporaries that killed
// runs left.
#include "platform/TempFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/DiskFlush.h"
#include "platform/PathFaults.h"
#include "platform/Paths.h"
#include "platform/SharedEntries.h"
#include "platform/SharedFiles.h"
#include "platform/StopPoint.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path OsPath(const std::string& name)
{
    return fs::path(Cp1252ToUtf8(NormalizePath(name)));
}

// Memory taken straight from malloc, outside the heap that the console programs' memory
// checker counts: what lives in it is kept for the whole process on purpose (an old result
// whose new file a run never writes, such as a log, keeps its entry), not a leak of a run.
template <class T>
struct UncountedAllocator {
    using value_type = T;
    UncountedAllocator() = default;
    template <class U>
    UncountedAllocator(const UncountedAllocator<U>& /*other*/) noexcept
    {
    }
    T* allocate(std::size_t count)
    {
        void* block = std::malloc(count * sizeof(T));
        if (block == nullptr) {
            throw std::bad_alloc();
        }
        return static_cast<T*>(block);
    }
    void deallocate(T* block, std::size_t /*count*/) noexcept { std::free(block); }
    template <class U>
    bool operator==(const UncountedAllocator<U>& /*other*/) const noexcept
    {
        return true;
    }
};

// What this process keeps of its files for its whole life, by a key: one map behind one lock,
// in memory outside the counted heap. Each kind of registry is a type of its own (`Tag`).
template <class Tag, class Key, class Value>
class CProcessRegistry {
public:
    using Map = std::map<Key, Value, std::less<Key>, UncountedAllocator<std::pair<const Key, Value>>>;

    // Calls `use` with the map while the lock is held; what it returns.
    template <class Use>
    static auto With(Use use)
    {
        const std::lock_guard<std::mutex> guard(Mutex());
        return use(Entries());
    }

private:
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    static Map& Entries()
    {
        static Map map;
        return map;
    }
};

// The permission bits of the old results this process removed, by the removed file's name as
// the walk of its folder reached it (folders without links, so two spellings of one file meet
// there): the result written there later takes them, although no file is left to copy them
// from. A result kept private stays private, one shared with a group stays shared.
class CRemovedPermissions {
public:
    static void Keep(const std::string& file, mode_t permissions)
    {
        Registry::With([&](Registry::Map& kept) {
            kept[Name(file.data(), file.size())] = permissions;
        });
    }

    // The bits kept for `file`, forgotten with this call; none when none were kept.
    static std::optional<mode_t> Take(const std::string& file)
    {
        return Registry::With([&](Registry::Map& kept) -> std::optional<mode_t> {
            const auto found = kept.find(Name(file.data(), file.size()));
            if (found == kept.end()) {
                return std::nullopt;
            }
            const mode_t permissions = found->second;
            kept.erase(found);
            return permissions;
        });
    }

private:
    using Name = std::basic_string<char, std::char_traits<char>, UncountedAllocator<char>>;
    using Registry = CProcessRegistry<CRemovedPermissions, Name, mode_t>;
};

// The temporaries this process keeps open until their commit (CKeptTemporary), by device and
// inode: the sweep of left temporaries takes this process's own names for left ones, and must
// not take these.
class CKeptFiles {
public:
    static void Note(const struct stat& info, bool kept)
    {
        Registry::With([&](Registry::Map& files) {
            if (kept) {
                files[KeyOf(info)] = true;
            } else {
                files.erase(KeyOf(info));
            }
        });
    }

    static bool Holds(const struct stat& info)
    {
        return Registry::With([&](Registry::Map& files) { return files.count(KeyOf(info)) != 0; });
    }

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    using Registry = CProcessRegistry<CKeptFiles, Key, bool>;

    static Key KeyOf(const struct stat& info)
    {
        return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
    }
};

// The entry of `place` as the walk reached it (system bytes): the key of the kept bits.
std::string WalkedName(const RSharedPlace& place)
{
    return (place.FolderName == "/" ? std::string() : place.FolderName) + "/" + place.Leaf;
}

// Removes the entry `leaf` of the folder open as `folder` (never what a link there names); a
// file this process made is forgotten as such, so that a later file under its inode number is
// never taken for it. What unlinkat gives.
int RemoveEntry(int folder, const char* leaf)
{
    struct stat entry {};
    const bool known = fstatat(folder, leaf, &entry, AT_SYMLINK_NOFOLLOW) == 0;
    const int result = unlinkat(folder, leaf, 0);
    if (result == 0 && known && S_ISREG(entry.st_mode)) {
        ForgetMadeFile(entry);
    }
    return result;
}

// The names (system bytes) of the entries of the folder open as `folder` (O_PATH is enough).
std::vector<std::string> EntriesOf(int folder)
{
    std::vector<std::string> names;
    const int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) {
        return names;
    }
    DIR* dir = fdopendir(listing);
    if (dir == nullptr) {
        ::close(listing);
        return names;
    }
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(dir);
    return names;
}

// The permission bits a replacing file takes from `mode`: never set-user-ID, set-group-ID
// or sticky (a result copied into place must not run as its old owner, nor keep a folder's
// bit on a file).
mode_t PermissionBits(mode_t mode)
{
    return mode & 0777;
}

// The name without its last extension (a "." inside the name part only).
std::string WithoutExtension(const std::string& file)
{
    const std::string name = NamePart(file);
    const size_t dot = name.rfind('.');
    return FolderPart(file) + (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
}

// The mark that sets this system's temporaries apart from a user's files: "<name>" +
// kTemporaryMark + "<pid>" + kTemporaryEnd, with ".dbf" or ".cpg" after it for a table's.
// A user names files "Bericht.2023.part" or "Plan.12.part" too; none puts this mark in a
// name, so the sweep can never take such a file for a temporary of a run that is gone.
constexpr std::string_view kTemporaryMark = ".~quarvel";
constexpr std::string_view kTemporaryEnd = ".part";
// What an unforeseeable temporary (CreateResultTemporary) puts between the process id and
// ".part": "-" and the random part of CreateTemporaryBeside, this many small letters and digits.
constexpr std::size_t kExclusiveRandom = 12;

// What a temporary made now carries after its writer's process id: "@" and eight hex digits
// of a hash of this machine's name. On a share that several machines write, a process id
// tells nothing of another machine's runs: only what this machine's runs left is judged by it.
constexpr std::size_t kHostTag = 9;

const std::string& HostTag()
{
    static const std::string tag = [] {
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) != 0) {
            host[0] = '\0';
        }
        // FNV-1a over the machine's name.
        uint32_t hash = 2166136261u;
        for (const char* c = host; *c != '\0'; ++c) {
            hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
        }
        char text[kHostTag + 1];
        std::snprintf(text, sizeof text, "@%08x", static_cast<unsigned>(hash));
        return std::string(text);
    }();
    return tag;
}

// The writer a temporary's name tells: its process id (0 when the name is none of ours) and,
// in a name made since machines are told apart, its machine's tag (HostTag, empty for none).
struct RWriter {
    pid_t pid = 0;
    std::string_view host;
};

RWriter WriterAndHostOf(std::string_view name);

// The process id a temporary's name carries; 0 when the name is none of ours.
pid_t WriterOf(std::string_view name)
{
    return WriterAndHostOf(name).pid;
}

RWriter WriterAndHostOf(std::string_view name)
{
    // After ".part" nothing, or the extension of a table's temporary or of its code-page
    // file: the sweep deletes, so a user's "Plan.~quarvel2.part.pdf" must not count.
    if (name.ends_with(".dbf") || name.ends_with(".cpg")) {
        name.remove_suffix(4);
    }
    if (!name.ends_with(kTemporaryEnd)) {
        return {};
    }
    name.remove_suffix(kTemporaryEnd.size());
    const size_t mark = name.rfind(kTemporaryMark);
    // The mark follows a name of at least one character.
    if (mark == std::string_view::npos || mark == 0) {
        return {};
    }
    std::string_view digits = name.substr(mark + kTemporaryMark.size());
    // "<pid>-<part no one can foresee>": a temporary made under an unpredictable name, whose
    // part is made of small letters and digits (a user's "~quarvel12-Alt.part" is none).
    if (const std::size_t dash = digits.find('-'); dash != std::string_view::npos) {
        const std::string_view tail = digits.substr(dash + 1);
        if (tail.size() != kExclusiveRandom || !std::all_of(tail.begin(), tail.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z');
            })) {
            return {};
        }
        digits = digits.substr(0, dash);
    }
    // "<pid>@<machine>": eight small hex digits (HostTag); a name without them is of a version
    // that did not tell machines apart.
    RWriter writer;
    if (const std::size_t at = digits.find('@'); at != std::string_view::npos) {
        writer.host = digits.substr(at);
        if (writer.host.size() != kHostTag || !std::all_of(writer.host.begin() + 1, writer.host.end(), [](char c) {
                return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
            })) {
            return {};
        }
        digits = digits.substr(0, at);
    }
    // Linux gives no process an id above 4194304 (2^22): a longer number names no writer,
    // and kill() would call its writer gone.
    constexpr pid_t kHighestProcessId = 4194304;
    if (digits.empty() || digits.size() > 7 || digits[0] == '0'
        || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return {};
    }
    pid_t pid = 0;
    for (const char c : digits) {
        pid = pid * 10 + (c - '0');
    }
    writer.pid = pid <= kHighestProcessId ? pid : 0;
    return writer;
}

// The file a write of `target` replaces: a symbolic link at its name is followed, over every
// level, to the entry it names (which need not exist: the file is made there), so that a
// result or a project shared through a link is written where it lies and the link stays.
// The links are walked by the one rule of folders others may write (platform/SharedFiles.h);
// where that rule refuses (another user's link, a loop) or the folder cannot be reached, the
// name as given: CommitFile refuses it or fails with the cause. A name that is no link keeps
// its spelling.
// The name of `place`, reached from `target` by ResolveEntry: the target's own spelling when
// no link was followed, else the folder and leaf the last link led to.
std::string ResolvedName(const std::string& target, const RSharedPlace& place)
{
    std::string folder;
    std::string leaf;
    if (place.Links == 0 || !Utf8ToCp1252(place.FolderName, folder) || !Utf8ToCp1252(place.Leaf, leaf)) {
        return NormalizePath(target);
    }
    return WithFinalDelimiter(folder) + leaf;
}

std::string ResolvedTarget(const std::string& target)
{
    RSharedPlace place;
    int error = 0;
    if (!ResolveEntry(target, place, error)) {
        return NormalizePath(target);
    }
    return ResolvedName(target, place);
}

bool ProcessRuns(pid_t pid)
{
    return kill(pid, 0) == 0 || errno == EPERM;
}

// What a temporary's name adds at most to its stem: the mark, a process id of 7 digits,
// ".part" and a table's ".dbf".
constexpr std::size_t kLongestTemporaryTail = kTemporaryMark.size() + 7 + kTemporaryEnd.size() + 4;

// The stem of the temporaries of the file `name` (without folder). A name that leaves no room
// for the mark keeps as much of its beginning as leaves room, followed by "~" and eight hex
// digits of a hash of the whole name: its temporary then fits wherever the name fits, and two
// long names that begin alike (a project's "..._LAFmax.wlm" and "..._LAE.wlm") still get
// temporaries of their own. The stem depends on the name alone, so the clean-up finds the
// temporaries of a file that any run left. `more` bytes more are kept free after the stem
// where a temporary's name carries them too.
std::string TemporaryStem(const std::string& name, std::size_t more = 0)
{
    const std::size_t room = LongestName() - kLongestTemporaryTail - more;
    if (Cp1252ToUtf8(name).size() <= room) {
        return name;
    }
    // FNV-1a over the name's bytes.
    uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    }
    constexpr std::size_t kHashTail = 9;
    std::string stem;
    std::size_t bytes = 0;
    for (const char c : name) {
        const std::size_t size = Cp1252ToUtf8(std::string_view(&c, 1)).size();
        if (bytes + size + kHashTail > room) {
            break;
        }
        stem += c;
        bytes += size;
    }
    constexpr char kHex[] = "0123456789abcdef";
    stem += '~';
    for (int shift = 28; shift >= 0; shift -= 4) {
        stem += kHex[(hash >> shift) & 0xFu];
    }
    return stem;
}

// The resolved target's folder and the stem of its temporaries.
std::string TemporaryPrefix(const std::string& file)
{
    return FolderPart(file) + TemporaryStem(NamePart(file));
}

} // namespace

std::string TemporaryName(const std::string& target)
{
    return TemporaryPrefix(ResolvedTarget(target)) + std::string(kTemporaryMark) + std::to_string(getpid())
        + std::string(kTemporaryEnd);
}

std::string TemporaryTableName(const std::string& target)
{
    return TemporaryName(target) + ".dbf";
}

std::string FinalNameOfTemporary(const std::string& name)
{
    const std::string file = NamePart(name);
    if (WriterOf(PlainTemporaryName(file)) == 0) {
        return name;
    }
    std::string stem = file.substr(0, file.rfind(kTemporaryMark));
    // A table's code-page file is written beside the table's temporary under its stem.
    if (file.ends_with(".cpg")) {
        stem = NamePart(WithoutExtension(stem)) + ".cpg";
    }
    return FolderPart(name) + stem;
}

namespace {

// Opens the temporary of `place` (its folder opened by the rule) that this process wrote, as
// the file to flush, to give its permissions and to rename: never through a link, never
// waiting, a regular file only. In a folder others may write, what stands under the name must
// also be this user's own file with no other name: another user may have put a file of theirs
// (or a name of someone else's file) there, and that is not the result to put in place. An
// invalid descriptor and `error` on refusal: kForeignLinkError for another user's link (its
// name is the refused entry), EEXIST for a name another entry took.
CFileDescriptor OpenWrittenTemporary(const std::string& temporary, const RSharedPlace& place, int& error)
{
    const int folder = place.Folder.Get();
    const char* leaf = place.Leaf.c_str();
    constexpr int kNoWait = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    CFileDescriptor file(openat(folder, leaf, O_RDONLY | kNoWait));
    if (!file && errno == EACCES) {
        // A file only its writer may write: flushed and renamed through that descriptor as well.
        file = CFileDescriptor(openat(folder, leaf, O_WRONLY | kNoWait));
    }
    if (!file) {
        error = errno;
        if (error == ELOOP) {
            // A link under the temporary's name: judged by the rule, so that another user's is
            // named as such; any link there is no file this process wrote.
            RSharedPlace judged;
            int judgement = 0;
            error = !ResolveEntry(temporary, judged, judgement) && judgement == kForeignLinkError ? kForeignLinkError
                                                                                                   : EEXIST;
        } else if (error == ENXIO) {
            // A pipe without a reader, or a socket.
            error = ESPIPE;
        }
        return CFileDescriptor();
    }
    struct stat info {};
    if (fstat(file.Get(), &info) != 0) {
        error = errno;
        return CFileDescriptor();
    }
    if (!S_ISREG(info.st_mode)) {
        error = S_ISDIR(info.st_mode) ? EISDIR : S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ? ESPIPE : ENODEV;
        return CFileDescriptor();
    }
    // A file this process made is its own by which file it is, whatever owner the file
    // system reports (a share mounted for one owner).
    if (place.Shared && (!OwnFile(info) || info.st_nlink != 1)) {
        error = EEXIST;
        return CFileDescriptor();
    }
    error = 0;
    return file;
}

// True when the entry `leaf` of the folder `folder` is the file open as `fd`.
bool EntryIsFile(int folder, const std::string& leaf, int fd)
{
    struct stat entry {};
    struct stat file {};
    return fstatat(folder, leaf.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &file) == 0
        && entry.st_dev == file.st_dev && entry.st_ino == file.st_ino;
}

} // namespace

namespace {

// A temporary kept from its making (CKeptTemporary): the folder it was made in, its name there
// and the file made.
struct RKeptPlace {
    int folder = -1;
    std::string leaf;
    int file = -1;
    bool shared = false;
};

// True when the descriptors `a` and `b` are open on one file or folder (device and inode).
bool SameObject(int a, int b)
{
    struct stat first {};
    struct stat second {};
    return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
}

// The temporary `kept` in the place `from` (its folder, not looked up by name) and, open as
// `file`, what stands there, when that is still the file made; else `error` kTemporaryLostError.
void TakeKeptTemporary(const std::string& temporary, const RKeptPlace& kept, RSharedPlace& from,
                       CFileDescriptor& file, int& error)
{
    from.Folder = CFileDescriptor(fcntl(kept.folder, F_DUPFD_CLOEXEC, 0));
    from.Leaf = kept.leaf;
    from.Shared = kept.shared;
    if (!from.Folder) {
        error = errno;
        return;
    }
    file = OpenWrittenTemporary(temporary, from, error);
    if (error == ENOENT || (file && !SameObject(file.Get(), kept.file))) {
        // Removed, or another file under its name (which stays where it is).
        file = CFileDescriptor();
        error = kTemporaryLostError;
    }
}

} // namespace

bool GiveResultMode(int fd, const RSharedPlace& to)
{
    // The new file keeps the permissions of the one it replaces (a project kept writable for
    // a group stays so), or of the old result the run removed at its start; a new one has
    // those the process's umask gives. Given on the open file, never by name.
    std::optional<mode_t> permissions = CRemovedPermissions::Take(WalkedName(to));
    struct stat old {};
    // Only the user's own file gives its mode: another user's planted under the name would
    // open the result to whom they chose.
    if (fstatat(to.Folder.Get(), to.Leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode)
        && OwnFile(old)) {
        permissions = PermissionBits(old.st_mode);
    }
    if (!permissions) {
        // A result new to its folder: the temporary was the user's alone while it was
        // written; now it gets what the umask gives and serves every user who may write
        // the folder.
        GiveNewFileMode(fd, to.Folder.Get());
        return true;
    }
    // A file system that keeps one mode for all files (a FAT disk) refuses every change: a
    // file that has the mode already is as it should be; one that would stand with other
    // access than the file it replaces (a private result readable to all) is not put in place.
    if (ChangeModeOf(fd, *permissions) != 0) {
        const int cause = errno;
        struct stat made {};
        if (fstat(fd, &made) != 0 || (made.st_mode & 07777) != *permissions) {
            errno = cause;
            return false;
        }
    }
    return true;
}

namespace {

// CommitFile; `renamed` tells whether the temporary was put in place (a failure after the
// rename leaves the new file there). With `kept`, the temporary is taken from the folder it was
// made in, and the target's name must still lead to that folder.
bool CommitFileNoting(const std::string& temporary, const std::string& target, bool& renamed,
                      const RKeptPlace* kept = nullptr)
{
    renamed = false;
    StopAtPointForTests(kStopCommitStarted);
    // Both names are reached by the rule of folders others may write, once: the folders opened
    // here are where the temporary is taken from and where it is put, whatever their names
    // lead to meanwhile. Another user's link on the way to the target, or at its name, is not
    // written through nor replaced: it stays as the user finds it (kForeignLinkError).
    RSharedPlace from;
    RSharedPlace to;
    int error = 0;
    CFileDescriptor file;
    if (kept != nullptr) {
        TakeKeptTemporary(temporary, *kept, from, file, error);
    } else if (OpenFolderOf(temporary, from, error)) {
        file = OpenWrittenTemporary(temporary, from, error);
    }
    // A temporary refused leaves its name to its owner: only this process's own file goes.
    const auto fail = [&](int cause) {
        if (file && EntryIsFile(from.Folder.Get(), from.Leaf, file.Get())) {
            RemoveEntry(from.Folder.Get(), from.Leaf.c_str());
        }
        errno = cause;
        return false;
    };
    if (!file) {
        // This user's own temporary that not even its writer may open is given up, as one that
        // could not be flushed: what no one could read must not stand under a result's name.
        struct stat left {};
        if (error == EACCES && fstatat(from.Folder.Get(), from.Leaf.c_str(), &left, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(left.st_mode) && OwnFile(left)) {
            RemoveEntry(from.Folder.Get(), from.Leaf.c_str());
        }
        return fail(error);
    }
    // The new file's data reach the disk before its name does: otherwise a power loss soon
    // after the rename may leave an empty file where the old one was. A write error that the
    // file system held back (a full disk) shows here, and the old file stays.
    if (!FlushOpenFileToDisk(file.Get(), temporary)) {
        return fail(errno);
    }
    if (!ResolveEntry(target, to, error)) {
        // A kept temporary was made in the result's folder: that folder no longer under its name
        // was moved aside or removed while the run wrote it.
        return fail(kept != nullptr && error == ENOENT ? kTemporaryLostError : error);
    }
    // A kept temporary goes where it was made, or nowhere: a result's folder moved aside or
    // exchanged meanwhile would take the result to where the user no longer looks for it.
    if (kept != nullptr && !SameObject(to.Folder.Get(), kept->folder)) {
        return fail(kTemporaryLostError);
    }
    const std::string resolved = ResolvedName(target, to);
    // A file put in place under a temporary's name (a writer that writes a set's member through
    // a temporary of its own) is still a temporary: the user's alone, and this process's own
    // whatever owner the file system reports, until the set's commit puts it in place and gives
    // it its mode.
    const bool intoTemporary = IsTemporaryName(to.Leaf);
    // Left as it was made when it goes under a temporary's name.
    if (!intoTemporary && !GiveResultMode(file.Get(), to)) {
        return fail(errno);
    }
    StopAtPointForTests(kStopCommitFlushed);
    // The entry renamed is the file checked and flushed: one swapped under the temporary's
    // name meanwhile is left where it is.
    if (!EntryIsFile(from.Folder.Get(), from.Leaf, file.Get())) {
        errno = EEXIST;
        return false;
    }
    StopAtPointForTests(kStopCommitBeforeRename);
    struct stat placed {};
    const bool known = fstat(file.Get(), &placed) == 0;
    if (renameat(from.Folder.Get(), from.Leaf.c_str(), to.Folder.Get(), to.Leaf.c_str()) != 0) {
        return fail(errno);
    }
    renamed = true;
    if (known && !intoTemporary) {
        // A result now: never again taken for a temporary this process made.
        ForgetMadeFile(placed);
    }
    // What the rename put under the target's name is the file written: in a folder others
    // may write, one who moved the temporary away after the check above and put a link or a
    // file of theirs under its name had that put in place, and the file written lies under a
    // name of theirs. That is no commit: the cause names what stands there now.
    if (!EntryIsFile(to.Folder.Get(), to.Leaf, file.Get())) {
        RSharedPlace judged;
        int judgement = 0;
        const int cause = !ResolveEntry(target, judged, judgement) && judgement == kForeignLinkError ? kForeignLinkError
                                                                                                     : EEXIST;
        // A link the rename took there must not stand under the result's name, where this
        // user's programs would follow it to a file of someone's choice: it holds no data, it
        // goes. A file swapped in stays, named by the cause.
        struct stat there {};
        if (fstatat(to.Folder.Get(), to.Leaf.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(there.st_mode)) {
            RemoveEntry(to.Folder.Get(), to.Leaf.c_str());
        }
        errno = cause;
        return false;
    }
    NoteRenameForTests(resolved);
    // The rename itself is in the folder's entries; a power loss before that may bring the
    // old file back, so a failed flush fails the commit (the new file stands in place).
    return FlushOpenFolderToDisk(to.Folder.Get(), FolderPart(resolved));
}

} // namespace

bool CommitFile(const std::string& temporary, const std::string& target)
{
    bool renamed = false;
    return CommitFileNoting(temporary, target, renamed);
}

namespace {

// A member of a set: written under `temporary`, to be put in place as `target`.
struct RSetMember {
    std::string temporary;
    std::string target;
    bool table = false;
};

// One step of a set's commit: `from` renamed over `to` (the resolved name), or `to` removed
// when `from` is empty.
struct RSetStep {
    std::string from;
    std::string to;
    // The member's resolved name: a journal made for this step is named after it.
    std::string member;
};

constexpr std::string_view kJournalEnd = ".~quarvelset";
// The record's first line: what a user who opens it learns.
constexpr std::string_view kJournalHead = "Quarvel: unvollstaendig ersetzte Dateien (Lauf abgebrochen)";
// The line with the number of the set's members, and the record's last line.
constexpr std::string_view kJournalCount = "Dateien: ";
constexpr std::string_view kJournalClose = "Ende";

// What a member holds, as a record notes it: no file, a file that could not be read, or the
// file's size and checksum. The contents decide, never file times: a copy of the folder, an
// unzip or a restored backup gives every file a new time and keeps what the files hold.
// A file that could not be read is known by its size and which file it is (its inode and the
// time its data last changed): what it holds cannot be seen, but that it is still the same
// file can. A record of an earlier version notes such a file without it ("?").
struct RContent {
    enum class EKind { Absent, Unreadable, Present };
    EKind kind = EKind::Absent;
    std::uint64_t size = 0;
    std::uint64_t checksum = 0;
    // Which file it is (never 0 for a file seen); 0 when not known.
    std::uint64_t identity = 0;
};

// True when `now` is what `recorded` notes. A file that could not be read matches the very
// same file only, unchanged (readable now or not); one noted without knowing which file it
// was matches nothing.
bool Holds(const RContent& now, const RContent& recorded)
{
    if (recorded.kind == RContent::EKind::Unreadable) {
        return recorded.identity != 0 && now.kind != RContent::EKind::Absent && now.identity == recorded.identity
            && now.size == recorded.size;
    }
    if (now.kind != recorded.kind) {
        return false;
    }
    return recorded.kind == RContent::EKind::Absent
        || (now.size == recorded.size && now.checksum == recorded.checksum);
}

// Which file `status` describes, as RContent::identity notes it.
std::uint64_t IdentityOf(const struct stat& status)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint64_t part :
         {static_cast<std::uint64_t>(status.st_ino), static_cast<std::uint64_t>(status.st_mtim.tv_sec),
          static_cast<std::uint64_t>(status.st_mtim.tv_nsec)}) {
        for (int shift = 0; shift < 64; shift += 8) {
            hash = (hash ^ ((part >> shift) & 0xFFu)) * 1099511628211ULL;
        }
    }
    return hash == 0 ? 1 : hash;
}

// 64-bit FNV-1a of what `fd` holds from where it stands to its end; false on a read error.
bool Checksum(int fd, std::uint64_t& checksum)
{
    std::uint64_t hash = 14695981039346656037ULL;
    std::vector<unsigned char> buffer(1 << 16);
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        for (ssize_t i = 0; i < got; ++i) {
            hash ^= buffer[static_cast<std::size_t>(i)];
            hash *= 1099511628211ULL;
        }
    }
    checksum = hash;
    return true;
}

// What `file` holds now. With `sizeOf` given, a file is read for its checksum only when its
// size is that of one of them: a file of another size holds neither, and a result of tens of
// megabytes is not read for nothing.
RContent ContentOf(const std::string& file, const RContent* sizeOf = nullptr, const RContent* orSizeOf = nullptr)
{
    RContent content;
    // By the rule of folders others may write, without waiting: another user's link is not
    // read through (what it leads to is no member of a set this system wrote), and a pipe put
    // under a member's name is no file to read and must not hold the run for ever.
    RSharedPlace place;
    int error = 0;
    if (!OpenFolderOf(file, place, error)) {
        content.kind = error == ENOENT || error == ENOTDIR ? RContent::EKind::Absent : RContent::EKind::Unreadable;
        return content;
    }
    const CFileDescriptor fd = OpenSharedFileAt(place, ESharedOpen::Read, error);
    struct stat status {};
    if (!fd) {
        if (error == ENOENT || error == ENOTDIR) {
            return content;
        }
        // There, but not to be read by this user: still known by which file it is (a link
        // refused is known as nothing).
        content.kind = RContent::EKind::Unreadable;
        if (error != kForeignLinkError && error != ELOOP
            && fstatat(place.Folder.Get(), place.Leaf.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0
            && !S_ISLNK(status.st_mode)) {
            content.size = static_cast<std::uint64_t>(status.st_size);
            content.identity = IdentityOf(status);
        }
        return content;
    }
    content.kind = RContent::EKind::Unreadable;
    if (fstat(fd.Get(), &status) == 0) {
        content.size = static_cast<std::uint64_t>(status.st_size);
        content.identity = IdentityOf(status);
        const auto sameSize = [&content](const RContent* other) {
            return other != nullptr && other->kind == RContent::EKind::Present && other->size == content.size;
        };
        const bool worth = sizeOf == nullptr || sameSize(sizeOf) || sameSize(orSizeOf);
        if (!worth || Checksum(fd.Get(), content.checksum)) {
            content.kind = RContent::EKind::Present;
        }
    }
    return content;
}

// A content as a record's line holds it: "-" for no file, "?<size>/<identity in 16 hex
// digits>" for one that could not be read ("?" alone when not even that is known), else
// "<size>/<checksum in 16 hex digits>".
std::string ContentText(const RContent& content)
{
    if (content.kind == RContent::EKind::Absent) {
        return "-";
    }
    if (content.kind == RContent::EKind::Unreadable && content.identity == 0) {
        return "?";
    }
    const bool unreadable = content.kind == RContent::EKind::Unreadable;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx",
                  static_cast<unsigned long long>(unreadable ? content.identity : content.checksum));
    return (unreadable ? "?" : "") + std::to_string(content.size) + "/" + hex;
}

// A whole number of decimal digits; false for anything else (an empty text, a sign).
bool ParseNumber(std::string_view text, std::uint64_t& number, int base = 10)
{
    if (text.empty() || text.size() > 20) {
        return false;
    }
    number = 0;
    for (const char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (base == 16 && c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        }
        if (digit < 0 || number > (UINT64_MAX - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base)) {
            return false;
        }
        number = number * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    return true;
}

bool ParseContent(std::string_view text, RContent& content)
{
    content = RContent{};
    if (text == "-") {
        return true;
    }
    if (text == "?") {
        content.kind = RContent::EKind::Unreadable;
        return true;
    }
    const bool unreadable = text.starts_with('?');
    if (unreadable) {
        text.remove_prefix(1);
    }
    const std::size_t slash = text.find('/');
    content.kind = unreadable ? RContent::EKind::Unreadable : RContent::EKind::Present;
    std::uint64_t& hex = unreadable ? content.identity : content.checksum;
    return slash != std::string_view::npos && text.size() - slash - 1 == 16
        && ParseNumber(text.substr(0, slash), content.size) && ParseNumber(text.substr(slash + 1), hex, 16)
        && (!unreadable || content.identity != 0);
}

// A member as its set's record notes it: its place in the order of the renames (from 0), what
// it held before the set and what the set puts there, and its name (without folder in the
// record's folder, else relative to that folder, or absolute).
struct RRecordedMember {
    std::size_t position = 0;
    RContent before;
    RContent after;
    std::string name;
};

// A member's line: "<place from 1>\t<before>\t<after>\t<name>".
std::string MemberLine(const RRecordedMember& member)
{
    return std::to_string(member.position + 1) + "\t" + ContentText(member.before) + "\t" + ContentText(member.after)
        + "\t" + member.name;
}

// A record as read: the member lines that were read whole, the number of members it names
// (0 when that line was not read) and whether it was read whole (its last line there, and a
// line for each member).
struct RRecord {
    std::size_t count = 0;
    bool whole = false;
    std::vector<RRecordedMember> members;
};

RRecord ParseRecord(const std::string& text)
{
    RRecord record;
    bool closed = false;
    bool faulty = false;
    // Which places in the order were read already, so that a place named twice is found in
    // one look (a record planted with many lines is read in time linear in its length).
    std::vector<bool> seen;
    std::size_t start = text.find('\n');
    // Only lines that end with their line break: a line cut short is not read.
    for (; start != std::string::npos && !closed;) {
        const std::size_t end = text.find('\n', start + 1);
        if (end == std::string::npos) {
            break;
        }
        std::string_view line(text.data() + start + 1, end - start - 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        start = end;
        std::uint64_t number = 0;
        if (line == kJournalClose) {
            closed = true;
        } else if (line.starts_with(kJournalCount) && record.count == 0 && record.members.empty()) {
            faulty = !ParseNumber(line.substr(kJournalCount.size()), number) || number < 2 || number > 100000;
            record.count = faulty ? 0 : static_cast<std::size_t>(number);
            seen.assign(record.count + 1, false);
        } else {
            std::size_t tab[3];
            tab[0] = line.find('\t');
            tab[1] = tab[0] == std::string_view::npos ? tab[0] : line.find('\t', tab[0] + 1);
            tab[2] = tab[1] == std::string_view::npos ? tab[1] : line.find('\t', tab[1] + 1);
            RRecordedMember member;
            const bool read = tab[2] != std::string_view::npos && tab[2] + 1 < line.size()
                && ParseNumber(line.substr(0, tab[0]), number) && number >= 1 && number <= record.count
                && ParseContent(line.substr(tab[0] + 1, tab[1] - tab[0] - 1), member.before)
                && ParseContent(line.substr(tab[1] + 1, tab[2] - tab[1] - 1), member.after);
            const bool twice = read && seen[static_cast<std::size_t>(number)];
            if (!read || twice) {
                faulty = true;
                continue;
            }
            seen[static_cast<std::size_t>(number)] = true;
            member.position = static_cast<std::size_t>(number - 1);
            member.name = std::string(line.substr(tab[2] + 1));
            record.members.push_back(std::move(member));
        }
    }
    record.whole = closed && !faulty && record.count > 0 && record.members.size() == record.count;
    return record;
}

// The path of a member named in the record of `folder`.
std::string RecordedMemberPath(const std::string& folder, const std::string& name)
{
    return IsAbsolutePath(name) ? name : folder + name;
}

// The name of `file` in the record of `folder`: its own name there, else its path relative to
// that folder (so that a copy of a tree keeps the set together), absolute when there is none.
std::string NameFromFolder(const std::string& folder, const std::string& file)
{
    if (FolderPart(file) == folder) {
        return NamePart(file);
    }
    std::error_code error;
    const fs::path base = fs::absolute(fs::path(folder.empty() ? std::string(".") : folder), error).lexically_normal();
    const fs::path target = fs::absolute(fs::path(file), error).lexically_normal();
    if (error) {
        return file;
    }
    const fs::path relative = target.lexically_relative(base);
    return relative.empty() ? target.string() : relative.string();
}

// Whether the members of a record's set hold a whole set now: every one what it held before
// the set (no rename done), every one what the set put there (every rename done), or every
// one of them written anew since by another writer (a later run, or a program that writes
// these files one by one). A mix of these is a set that was replaced only in part.
//
// A record is written under a temporary, flushed and renamed into place whole, so neither a
// kill nor a power loss leaves it cut short; one that is not whole all the same (a copy that
// stopped midway, a damaged disk) is judged by the member lines it holds whole. As the renames
// go in the record's order, and the record names the first member to be renamed and the last
// one first, those lines can still prove a whole set: the first member as before means no
// rename was done, the last one as after means all were. Anything it cannot prove whole is
// taken as half replaced: it is refused, naming the record, and the next run of its writer
// (or removing the record) mends it. A cut record thus never lets a mixed set be read.
bool HoldsWholeSet(const RRecord& record, const std::string& folder)
{
    if (record.count == 0 || record.members.empty()) {
        return false;
    }
    bool allBefore = true;
    bool allAfter = true;
    bool allRewritten = true;
    // The renames done, as far as the members tell: at least `least`, at most `most`.
    std::size_t least = 0;
    std::size_t most = record.count;
    for (const RRecordedMember& member : record.members) {
        const RContent now = ContentOf(RecordedMemberPath(folder, member.name), &member.before, &member.after);
        const bool before = Holds(now, member.before);
        const bool after = Holds(now, member.after);
        allBefore = allBefore && before;
        allAfter = allAfter && after;
        allRewritten = allRewritten && before == after;
        if (before && !after) {
            most = std::min(most, member.position);
        } else if (after && !before) {
            least = std::max(least, member.position + 1);
        } else if (!before && !after) {
            // Written anew by another writer: what the unread members hold is not known.
            least = record.count + 1;
        }
    }
    if (record.whole) {
        return allBefore || allAfter || allRewritten;
    }
    return least <= most && (most == 0 || least == record.count);
}

// The renames and removals that put `members` in place, in their order.
std::vector<RSetStep> SetSteps(const std::vector<RSetMember>& members)
{
    std::vector<RSetStep> steps;
    for (const RSetMember& member : members) {
        const std::string target = ResolvedTarget(member.target);
        if (member.table) {
            // The table's code-page file is the one where a linked table lies.
            const std::string codePage = WithoutExtension(member.temporary) + ".cpg";
            const std::string newCodePage = WithoutExtension(target) + ".cpg";
            const std::string oldCodePage = FindInputFile(newCodePage);
            const bool written = EntryExists(codePage);
            if (written) {
                steps.push_back({codePage, newCodePage, target});
            }
            steps.push_back({member.temporary, target, target});
            if (EntryExists(oldCodePage) && (!written || oldCodePage != newCodePage)) {
                steps.push_back({std::string(), oldCodePage, target});
            }
        } else {
            steps.push_back({member.temporary, target, target});
        }
    }
    return steps;
}

// True when `a` and `b` are equal but for the case of their letters.
bool SameNameAnyCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && UpperCaseAnsi(a) == UpperCaseAnsi(b);
}

// The names of a set's records and their temporaries: "<first member there>.~quarvelset",
// or, where that name is taken (the record of another set that shares the member and is not
// whole yet), "<first member there>.~<n>.~quarvelset". Each set keeps a record of its own: two
// sets that share a member never take or remove each other's.
std::string RecordName(const std::string& folder, const std::string& member, int n)
{
    const std::string stem = folder + TemporaryStem(NamePart(member));
    return stem + (n == 0 ? std::string() : ".~" + std::to_string(n)) + std::string(kJournalEnd);
}

// True when the record named `entry` (without folder) is named after the member `name` (as
// RecordName names it): a record this user may not read still names that member.
bool RecordNamedAfter(const std::string& entry, const std::string& name)
{
    const std::string stem = TemporaryStem(name);
    if (entry.size() < stem.size() + kJournalEnd.size() || !SameNameAnyCase(entry.substr(0, stem.size()), stem)
        || !std::string_view(entry).ends_with(kJournalEnd)) {
        return false;
    }
    const std::string_view middle =
        std::string_view(entry).substr(stem.size(), entry.size() - stem.size() - kJournalEnd.size());
    return middle.empty()
        || (middle.size() > 2 && middle.starts_with(".~")
            && std::all_of(middle.begin() + 2, middle.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// The longest record read: a record notes a few lines for each member of a set, far less than
// this. A longer file under a record's name (damaged, or put there) is read no further; as a
// record cut short it proves no set whole.
constexpr std::size_t kLongestRecord = 1 << 20;

// What the record `leaf` of the folder open as `folder` holds, at most kLongestRecord bytes;
// false when it cannot be opened or is no regular file. It is opened without waiting and
// never through a link.
bool ReadRecordText(int folder, const std::string& leaf, std::string& text)
{
    text.clear();
    const CFileDescriptor fd(openat(folder, leaf.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY));
    if (!fd) {
        return false;
    }
    struct stat status {};
    const bool regular = fstat(fd.Get(), &status) == 0 && S_ISREG(status.st_mode);
    char buffer[4096];
    while (regular && text.size() < kLongestRecord) {
        const ssize_t got = ::read(fd.Get(), buffer, std::min(sizeof buffer, kLongestRecord - text.size()));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return regular;
}

// A record found in a folder: its name (with folder), whether it could be read, and what it holds.
struct RFoundRecord {
    std::string file;
    std::string entry;
    bool opened = false;
    RRecord record;
    // Made by another user than this one and root (whose: `owner`), and so in a sticky folder
    // (where no user may rename over another's file).
    bool foreign = false;
    bool foreignInSticky = false;
    uid_t owner = 0;
};

// Every record of `folder` (a name that ends in ".~quarvelset": a regular file, or a link,
// which is never read through and counts as a record that cannot be opened), the folder
// reached by the rule of folders others may write.
std::vector<RFoundRecord> RecordsIn(const std::string& folder)
{
    std::vector<RFoundRecord> found;
    int error = 0;
    const CFileDescriptor at =
        OpenSharedFolder(WithFinalDelimiter(folder.empty() ? std::string("./") : folder), false, error);
    if (!at) {
        return found;
    }
    struct stat folderInfo {};
    const bool sticky = fstat(at.Get(), &folderInfo) == 0 && (folderInfo.st_mode & S_ISVTX) != 0;
    for (const std::string& entry : EntriesOf(at.Get())) {
        struct stat info {};
        if (!entry.ends_with(kJournalEnd) || fstatat(at.Get(), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0
            || !(S_ISREG(info.st_mode) || S_ISLNK(info.st_mode))) {
            continue;
        }
        RFoundRecord record;
        record.owner = ReportedOwner(info);
        record.foreign = record.owner != 0 && !OwnFile(info);
        record.foreignInSticky = sticky && record.foreign;
        record.entry = Utf8ToCp1252(entry);
        record.file = folder + record.entry;
        std::string text;
        record.opened = ReadRecordText(at.Get(), entry, text);
        record.record = ParseRecord(text);
        found.push_back(std::move(record));
    }
    return found;
}

// True when `record`, found in its folder, names the member `name` of that folder: a member
// line names it, or, for one that holds none (this user may not read it), its name does.
bool RecordNames(const RFoundRecord& record, const std::string& name)
{
    bool holds = RecordNamedAfter(record.entry, name);
    for (const RRecordedMember& member : record.record.members) {
        holds = holds || (member.name.find('/') == std::string::npos && SameNameAnyCase(member.name, name));
    }
    return holds;
}

// One spelling of a file's path, so that two spellings of one name meet ("P/./a", "P/a").
std::string PathKey(const std::string& file)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(OsPath(file), error);
    return (error ? OsPath(file) : absolute).lexically_normal().string();
}

// The read bits for group and others of the files that the set's `steps` replace: whoever
// may read one of them may read the set's record.
mode_t MembersReaders(const std::vector<RSetStep>& steps)
{
    mode_t readers = 0;
    for (const RSetStep& step : steps) {
        RSharedPlace place;
        int error = 0;
        struct stat member {};
        if (ResolveEntry(step.to, place, error)
            && fstatat(place.Folder.Get(), place.Leaf.c_str(), &member, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(member.st_mode)) {
            readers |= member.st_mode & (S_IRGRP | S_IROTH);
        }
    }
    return readers;
}

// The random part a temporary made by CreateTemporaryBeside carries, with the dot before it.
constexpr std::size_t kRandomPart = 13;

// Creates a new file for a temporary of `file` by the rule of folders others may write
// (CreateTemporaryBeside: exclusively, never through a link nor into what stands there,
// without waiting on a pipe, under a name no one can foresee):
// "<file>.<random>.~quarvel<pid>.part", which the sweep of left temporaries knows as this
// system's. `place` receives the folder it was made in and `temporary` its name; an invalid
// descriptor with errno set on failure.
CFileDescriptor CreateTemporaryOf(const std::string& file, RSharedPlace& place, std::string& temporary)
{
    int error = 0;
    if (!OpenFolderOf(file, place, error)) {
        errno = error;
        return CFileDescriptor();
    }
    const std::string stem = Cp1252ToUtf8(TemporaryStem(NamePart(file), kRandomPart + kHostTag) + ".");
    const std::string tail =
        std::string(kTemporaryMark) + std::to_string(getpid()) + HostTag() + std::string(kTemporaryEnd);
    std::string made;
    CFileDescriptor fd = CreateTemporaryBeside(place, stem, made, error, 0666, tail);
    if (!fd) {
        errno = error;
        return fd;
    }
    place.Leaf = made;
    temporary = FolderPart(file) + Utf8ToCp1252(made);
    return fd;
}

// Puts the entry `from` of the folder open as `folder` in place as its entry `to` only when
// no entry stands there: false with errno EEXIST when one does.
bool RenameWithoutReplacing(int folder, const std::string& from, const std::string& to)
{
    if (renameat2(folder, from.c_str(), folder, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
    // A file system that cannot rename so: a second name made, which fails where one stands.
    if (linkat(folder, from.c_str(), folder, to.c_str(), 0) != 0) {
        return false;
    }
    unlinkat(folder, from.c_str(), 0);
    return true;
}

// Writes `lines` whole (CR LF line ends) as a new record after the first member `member` of
// the set in `folder` (RecordName), readable for `readers` too (read bits); `placed` names
// it. Written, flushed and renamed in the folder opened once, on the file made there: no
// name is looked up again. False with errno set when that fails.
bool WriteJournal(const std::string& folder, const std::string& member, const std::vector<std::string>& lines,
                  mode_t readers, std::string& placed)
{
    RSharedPlace place;
    std::string temporary;
    CFileDescriptor fd = CreateTemporaryOf(RecordName(folder, member, 0), place, temporary);
    if (!fd) {
        return false;
    }
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    int error = 0;
    for (std::size_t done = 0; done < text.size() && error == 0;) {
        const ssize_t wrote = ::write(fd.Get(), text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        error = wrote < 0 ? errno : wrote == 0 ? EIO : 0;
        done += wrote > 0 ? static_cast<std::size_t>(wrote) : 0;
    }
    if (error == 0) {
        // A reader that may read a member but not its record would take a half replaced set
        // for a whole one: the record serves whom its folder serves (given once it is
        // written), and every reader of a member. Set on the open file, never by name.
        // A record they could not read would hide the mix from them: no member moves then.
        GiveNewFileMode(fd.Get(), place.Folder.Get());
        struct stat made {};
        if (fstat(fd.Get(), &made) != 0) {
            error = errno;
        } else if ((made.st_mode & readers) != readers && ChangeModeOf(fd.Get(), PermissionBits(made.st_mode) | readers) != 0) {
            error = errno;
        }
    }
    // The record reaches the disk before any member's rename does.
    if (error == 0 && !FlushOpenFileToDisk(fd.Get(), temporary)) {
        error = errno;
    }
    // A record whose close fails (a full share, a lost connection) may not hold what was
    // written: no member moves on it.
    if (CloseWritten(fd.Release()) != 0 && error == 0) {
        error = errno;
    }
    for (int n = 0; error == 0; ++n) {
        placed = RecordName(folder, member, n);
        const std::string leaf = Cp1252ToUtf8(NamePart(placed));
        if (RenameWithoutReplacing(place.Folder.Get(), place.Leaf, leaf)) {
            NoteRenameForTests(placed);
            // A record that a power loss may take back guards no member: none moves on it.
            if (FlushOpenFolderToDisk(place.Folder.Get(), FolderPart(placed))) {
                return true;
            }
            error = errno;
            RemoveEntry(place.Folder.Get(), leaf.c_str());
            errno = error;
            return false;
        }
        error = errno == EEXIST && n < 1000 ? 0 : errno;
    }
    RemoveEntry(place.Folder.Get(), place.Leaf.c_str());
    errno = error;
    return false;
}

// Removes the entry `file` (never what a link there names) in its folder reached by the rule of
// folders others may write; a set's record (`record`) is reported and its folder flushed.
// True when it is gone (also when there was none); false with errno the cause.
bool RemoveInItsFolder(const std::string& file, bool record)
{
    RSharedPlace place;
    int error = 0;
    if (!OpenFolderOf(file, place, error)) {
        errno = error;
        return error == ENOENT;
    }
    if (RemoveEntry(place.Folder.Get(), place.Leaf.c_str()) != 0) {
        return errno == ENOENT;
    }
    if (record) {
        NoteRemovalForTests(file);
        FlushOpenFolderToDisk(place.Folder.Get(), FolderPart(file));
    }
    return true;
}

// Removes a set's record and flushes its folder: a power loss soon after a run must not bring
// back the record of a set that is whole.
void RemoveJournal(const std::string& file)
{
    RemoveInItsFolder(file, true);
}

// The records of the set put in place by `steps`: one in each folder where a member lies,
// after the first member there (its folder and that member's name), each naming every member
// of the set (in its folder by name, in another by its path from there) with what it holds
// before and after. The lines of the first and of the last member to be renamed come first
// (see HoldsWholeSet).
struct RSetJournal {
    std::string folder;
    std::string member;
    std::vector<std::string> lines;
};

std::vector<RSetJournal> SetJournals(const std::vector<RSetStep>& steps)
{
    std::vector<RRecordedMember> recorded;
    for (std::size_t s = 0; s < steps.size(); ++s) {
        RRecordedMember member;
        member.position = s;
        member.before = ContentOf(steps[s].to);
        if (!steps[s].from.empty()) {
            member.after = ContentOf(steps[s].from);
        }
        recorded.push_back(std::move(member));
    }
    std::vector<std::size_t> order = {0, steps.size() - 1};
    for (std::size_t s = 1; s + 1 < steps.size(); ++s) {
        order.push_back(s);
    }
    // One folder has one record, however its members' names spell it ("P/./a.txt", "P/b.txt").
    const auto folderKey = [](const std::string& file) {
        return fs::path(FolderPart(file)).lexically_normal().string();
    };
    std::vector<RSetJournal> journals;
    for (const RSetStep& step : steps) {
        const std::string folder = FolderPart(step.to);
        if (std::any_of(journals.begin(), journals.end(),
                        [&](const RSetJournal& j) { return folderKey(j.folder) == folderKey(step.to); })) {
            continue;
        }
        std::vector<std::string> lines = {std::string(kJournalHead),
                                          std::string(kJournalCount) + std::to_string(steps.size())};
        for (const std::size_t s : order) {
            RRecordedMember member = recorded[s];
            member.name = NameFromFolder(folder, steps[s].to);
            lines.push_back(MemberLine(member));
        }
        lines.push_back(std::string(kJournalClose));
        journals.push_back({folder, step.member, lines});
    }
    return journals;
}

// The records that other sets left beside the members of `steps` and that name one of them:
// in each members' folder once. `whole` tells for each whether it shows its set whole now.
std::vector<RFoundRecord> RecordsBeside(const std::vector<RSetStep>& steps, std::vector<bool>& whole)
{
    std::vector<RFoundRecord> found;
    std::vector<std::string> folders;
    for (const RSetStep& step : steps) {
        const std::string folder = FolderPart(step.to);
        const std::string key = PathKey(WithFinalDelimiter(folder.empty() ? std::string("./") : folder));
        if (std::find(folders.begin(), folders.end(), key) != folders.end()) {
            continue;
        }
        folders.push_back(key);
        for (RFoundRecord& record : RecordsIn(folder)) {
            const bool names = std::any_of(steps.begin(), steps.end(), [&](const RSetStep& member) {
                return PathKey(WithFinalDelimiter(FolderPart(member.to).empty() ? std::string("./") : FolderPart(member.to)))
                        == key
                    && RecordNames(record, NamePart(member.to));
            });
            if (names) {
                whole.push_back(HoldsWholeSet(record.record, folder));
                found.push_back(std::move(record));
            }
        }
    }
    return found;
}

// True when every member that `record` (read whole, in `folder`) names is one of `steps`'
// files: a set that put all of them in place has made that record's set whole.
bool WritesEveryMemberOf(const RFoundRecord& record, const std::string& folder, const std::vector<RSetStep>& steps)
{
    if (!record.opened || !record.record.whole) {
        return false;
    }
    return std::all_of(record.record.members.begin(), record.record.members.end(), [&](const RRecordedMember& m) {
        const std::string key = PathKey(RecordedMemberPath(folder, m.name));
        return std::any_of(steps.begin(), steps.end(), [&key](const RSetStep& s) { return PathKey(s.to) == key; });
    });
}

// Puts `members` in place as one set (CFileSet::Commit); on failure `failedFile` and
// `failedError` name the file and the cause.
//
// A record that another set left beside a member stands until its set is whole again: one
// that shows its set whole now goes before any member moves (it guards nothing, and the
// renames would make it speak of a mix); one that shows a mix is the evidence of what its
// members last held as a whole, and stays beside this set's own record, however this commit
// ends; it goes once this set is whole only when this set put every member it names in place.
bool CommitMembers(const std::vector<RSetMember>& members, std::string& failedFile, int& failedError)
{
    const std::vector<RSetStep> steps = SetSteps(members);
    // A single rename is one step of its own: no record needed.
    const bool recorded = steps.size() > 1;
    const auto discardTemporaries = [&steps](std::size_t from) {
        for (std::size_t s = from; s < steps.size(); ++s) {
            if (!steps[s].from.empty()) {
                DiscardFile(steps[s].from);
            }
        }
    };
    // A member that CommitFile would refuse at another user's link is refused before any
    // member moves: the earlier set stays whole, and no record is left.
    for (const RSetStep& step : steps) {
        if (!step.from.empty() && IsForeignLink(step.to)) {
            failedFile = step.to;
            failedError = kForeignLinkError;
            discardTemporaries(0);
            return false;
        }
    }
    std::vector<bool> earlierWhole;
    const std::vector<RFoundRecord> earlier = RecordsBeside(steps, earlierWhole);
    const std::vector<RSetJournal> journals = recorded ? SetJournals(steps) : std::vector<RSetJournal>();
    std::vector<std::string> placed;
    const auto removeJournals = [&placed]() {
        for (const std::string& journal : placed) {
            RemoveJournal(journal);
        }
    };
    const mode_t readers = recorded ? MembersReaders(steps) : 0;
    for (const RSetJournal& journal : journals) {
        std::string file;
        if (!WriteJournal(journal.folder, journal.member, journal.lines, readers, file)) {
            failedFile = RecordName(journal.folder, journal.member, 0);
            failedError = errno;
            removeJournals();
            discardTemporaries(0);
            return false;
        }
        placed.push_back(file);
    }
    for (std::size_t r = 0; r < earlier.size(); ++r) {
        if (earlierWhole[r]) {
            RemoveJournal(earlier[r].file);
        }
    }
    if (recorded) {
        StopAtPointForTests(kStopSetBeforeRenames);
    }
    for (std::size_t s = 0; s < steps.size(); ++s) {
        if (s >= 1) {
            StopAtPointForTests(SetStopAfterRename(s).c_str());
        }
        errno = 0;
        bool done = true;
        bool moved = false;
        if (steps[s].from.empty()) {
            done = RemoveInItsFolder(steps[s].to, false);
            moved = done;
        } else {
            done = CommitFileNoting(steps[s].from, steps[s].to, moved);
        }
        if (!done) {
            failedFile = steps[s].to;
            failedError = errno;
            discardTemporaries(s + 1);
            // Nothing moved yet: the earlier set is whole, and no record may call it otherwise.
            // A member put in place before its commit failed (its folder not flushed) has
            // moved: the record stands.
            if (s == 0 && !moved) {
                removeJournals();
            }
            return false;
        }
    }
    if (recorded) {
        StopAtPointForTests(kStopSetRecordsLeft);
    }
    removeJournals();
    for (std::size_t r = 0; r < earlier.size(); ++r) {
        if (!earlierWhole[r] && WritesEveryMemberOf(earlier[r], FolderPart(earlier[r].file), steps)) {
            RemoveJournal(earlier[r].file);
        }
    }
    return true;
}

} // namespace

bool CommitTable(const std::string& temporary, const std::string& target)
{
    std::string failedFile;
    int failedError = 0;
    return CommitMembers({{temporary, target, true}}, failedFile, failedError);
}

CFileSet::~CFileSet()
{
    Discard();
}

// The writers of a set open the names it hands out by name: no one may put anything under
// them beforehand.
std::string CFileSet::AddFile(const std::string& target)
{
    mMembers.push_back({UnforeseenTemporaryName(target), target, false});
    return mMembers.back().temporary;
}

void CFileSet::AddFile(const std::string& target, const std::string& temporary)
{
    mMembers.push_back({temporary, target, false});
}

std::string CFileSet::AddTable(const std::string& target)
{
    // The shape library takes the table's name by its extension and writes the code-page
    // file beside it under the same stem.
    mMembers.push_back({UnforeseenTemporaryName(target) + ".dbf", target, true});
    return mMembers.back().temporary;
}

bool CFileSet::Commit()
{
    std::vector<RSetMember> members;
    for (const RMember& member : mMembers) {
        members.push_back({member.temporary, member.target, member.table});
    }
    mMembers.clear();
    mFailedFile.clear();
    mFailedError = 0;
    return CommitMembers(members, mFailedFile, mFailedError);
}

void CFileSet::Discard()
{
    for (const RMember& member : mMembers) {
        if (member.table) {
            DiscardTable(member.temporary);
        } else {
            DiscardFile(member.temporary);
        }
    }
    mMembers.clear();
}

namespace {

// True when `record` can tell of the file `name` of its folder. In a sticky folder a set of
// another user can have put in place only files of that user's (no one may rename over
// another's file there): a record of theirs that is not whole (cut short, or put there as it
// is) proves nothing of a file they do not own, such as this user's result. One read whole
// tells of the set their run left mixed, which a reader of any member must learn.
bool CanTellOf(const RFoundRecord& record, const std::string& folder, const std::string& name)
{
    if (!record.foreignInSticky || (record.opened && record.record.whole)) {
        return true;
    }
    RSharedPlace place;
    int error = 0;
    struct stat member {};
    if (!OpenFolderOf(folder + name, place, error)
        || fstatat(place.Folder.Get(), place.Leaf.c_str(), &member, AT_SYMLINK_NOFOLLOW) != 0) {
        // No file: what the set meant to put there is not known.
        return true;
    }
    return ReportedOwner(member) == record.owner;
}

} // namespace

std::string IncompleteSetOf(const std::string& file, bool& foreign, uid_t& owner)
{
    foreign = false;
    owner = geteuid();
    const std::string resolved = ResolvedTarget(file);
    const std::string name = NamePart(resolved);
    const std::string folder = FolderPart(resolved);
    for (const RFoundRecord& record : RecordsIn(folder)) {
        if (RecordNames(record, name) && CanTellOf(record, folder, name) && !HoldsWholeSet(record.record, folder)) {
            foreign = record.foreign;
            owner = record.owner;
            return record.file;
        }
    }
    return std::string();
}

std::string IncompleteSetOf(const std::string& file)
{
    bool foreign = false;
    uid_t owner = 0;
    return IncompleteSetOf(file, foreign, owner);
}

std::string SetStopAfterRename(std::size_t renames)
{
    return renames <= 1 ? std::string(kStopSetBetweenRenames)
                        : std::string(kStopSetBetweenRenames) + "-" + std::to_string(renames);
}

void DiscardTable(const std::string& temporary)
{
    DiscardFile(temporary);
    DiscardFile(WithoutExtension(temporary) + ".cpg");
}

namespace {

// Removes the entry `leaf` of the folder open as `folder` when it is a temporary this system
// may take: a regular file of the user's own. A link (never what it names), a folder, a pipe,
// a device or another user's file stays. True when it was removed.
bool RemoveTemporaryEntry(int folder, const std::string& leaf)
{
    struct stat entry {};
    // Only a file: this system writes no links, so a link under a temporary's name is another
    // user's (or the user's own) and stays as it is; no writer opens through it, since every
    // temporary is made anew under a name no one can foresee. Only the user's own: every
    // temporary is its writer's alone, and in a folder others share (root's everywhere) a
    // file under such a name is another user's to clear, whoever may remove it.
    if (fstatat(folder, leaf.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(entry.st_mode)
        || CKeptFiles::Holds(entry) || !OwnEntryIn(folder, entry)) {
        return false;
    }
    if (unlinkat(folder, leaf.c_str(), 0) != 0) {
        return false;
    }
    ForgetMadeFile(entry);
    return true;
}

} // namespace

void DiscardFile(const std::string& temporary)
{
    RSharedPlace place;
    int error = 0;
    if (OpenFolderOf(temporary, place, error)) {
        RemoveTemporaryEntry(place.Folder.Get(), place.Leaf);
    }
}

void RemoveOldResult(const std::string& target)
{
    // The links at the name are followed by the rule; neither another user's link nor what it
    // names goes (the run's commit refuses it, naming it).
    RSharedPlace place;
    int error = 0;
    if (!ResolveEntry(target, place, error)) {
        // Where the links lead nowhere sensible (a loop), the last of them is removed as a
        // plain name would be.
        if (error != ELOOP || !OpenFolderOf(target, place, error)) {
            return;
        }
    }
    const int folder = place.Folder.Get();
    struct stat old {};
    if (fstatat(folder, place.Leaf.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(old.st_mode)) {
        return;
    }
    if (S_ISLNK(old.st_mode) && place.Shared && ReportedOwner(old) != geteuid() && ReportedOwner(old) != 0) {
        return;
    }
    // Another user's file gives the result that takes its place no mode (see CommitFile).
    if (RemoveEntry(folder, place.Leaf.c_str()) == 0 && S_ISREG(old.st_mode) && OwnFile(old)) {
        CRemovedPermissions::Keep(WalkedName(place), PermissionBits(old.st_mode));
    }
}

bool IsTemporaryName(const std::string& name)
{
    return WriterOf(name) != 0;
}

bool IsLeftTemporary(const std::string& name)
{
    // A temporary of another machine's run is judged by no process of this one: it stays.
    const RWriter writer = WriterAndHostOf(name);
    if (writer.pid <= 0 || (!writer.host.empty() && writer.host != HostTag())) {
        return false;
    }
    return writer.pid == getpid() || !ProcessRuns(writer.pid);
}

namespace {

// Removes from the folder open as `folder` (not its sub-folders) the temporaries whose names
// (system bytes) `remove` picks; how many were removed.
template <class Pick>
int RemoveTemporariesAt(int folder, Pick remove)
{
    int removed = 0;
    for (const std::string& name : EntriesOf(folder)) {
        if (remove(name) && RemoveTemporaryEntry(folder, name)) {
            ++removed;
        }
    }
    return removed;
}

// Removes the temporaries of the file `place` names, in its folder, that writers which are
// gone left.
int RemoveLeftTemporariesAt(const RSharedPlace& place)
{
    // "<name>" + mark + "<pid>.part" (or "<pid>-<part>.part"): a temporary of this file, not
    // of "<name>.x" nor a table's.
    const std::string prefix = Cp1252ToUtf8(TemporaryStem(Utf8ToCp1252(place.Leaf)) + std::string(kTemporaryMark));
    return RemoveTemporariesAt(place.Folder.Get(), [&prefix](const std::string& name) {
        return name.starts_with(prefix) && name.ends_with(kTemporaryEnd)
            && name.find('.', prefix.size()) == name.size() - kTemporaryEnd.size() && IsLeftTemporary(name);
    });
}

} // namespace

int RemoveLeftTemporaries(const std::string& folder)
{
    int error = 0;
    const std::string name = WithFinalDelimiter(folder.empty() ? std::string("./") : folder);
    const CFileDescriptor at = OpenSharedFolder(name, false, error);
    if (!at) {
        return 0;
    }
    int removed = 0;
    for (const std::string& entry : EntriesOf(at.Get())) {
        struct stat info {};
        if (fstatat(at.Get(), entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            continue;
        }
        if (IsLeftTemporary(entry)) {
            removed += RemoveTemporaryEntry(at.Get(), entry) ? 1 : 0;
        } else if (S_ISLNK(info.st_mode)) {
            // A result linked to a file elsewhere (another folder, another disk) is written
            // beside that file: its temporaries are left there.
            removed += RemoveLeftTemporariesOf(name + Utf8ToCp1252(entry));
        }
    }
    return removed;
}

int RemoveLeftTemporariesOf(const std::string& target)
{
    // Written beside the file a link names, so they are left there.
    RSharedPlace place;
    int error = 0;
    if (!ResolveEntry(target, place, error)) {
        return 0;
    }
    return RemoveLeftTemporariesAt(place);
}

int RemoveLeftTemporaries(const std::vector<std::string>& folders)
{
    int removed = 0;
    for (auto folder = folders.begin(); folder != folders.end(); ++folder) {
        if (!folder->empty() && std::find(folders.begin(), folder, *folder) == folder) {
            removed += RemoveLeftTemporaries(*folder);
        }
    }
    return removed;
}

} // namespace platform

// Temporaries created anew.
#include <random>
#include <sys/random.h>

namespace platform {
namespace {

// The beginning of the temporaries CreateResultTemporary makes for the file `resolved` (a link
// at its name followed), up to its random part.
std::string ExclusiveStem(const std::string& resolved)
{
    return TemporaryStem(NamePart(resolved), kExclusiveRandom + 1 + kHostTag) + std::string(kTemporaryMark)
        + std::to_string(getpid()) + HostTag() + "-";
}

// Makes the temporary of `target` beside the file it names, under a name no one can foresee:
// `place` receives the folder it was made in, `made` its name there (system bytes), and
// `temporary` its full name (Windows-1252).
CFileDescriptor MakeResultTemporary(const std::string& target, RSharedPlace& place, std::string& made,
                                    std::string& temporary, int& error, mode_t mode)
{
    if (!ResolveEntry(target, place, error)) {
        return CFileDescriptor();
    }
    const std::string resolved = ResolvedName(target, place);
    const std::string stem = Cp1252ToUtf8(ExclusiveStem(resolved));
    CFileDescriptor fd = CreateTemporaryBeside(place, stem, made, error, mode, std::string(kTemporaryEnd));
    if (fd) {
        temporary = FolderPart(resolved) + Utf8ToCp1252(made);
    }
    return fd;
}

} // namespace

CFileDescriptor CreateResultTemporary(const std::string& target, std::string& temporary, int& error, mode_t mode)
{
    RSharedPlace place;
    std::string made;
    return MakeResultTemporary(target, place, made, temporary, error, mode);
}

namespace {

// Drops a kept temporary's descriptors and names without touching the file. Nothing of it stays
// on the heap: a program that counts its memory at its end finds the memory of a temporary long
// put in place given back.
void ForgetKept(CFileDescriptor& folder, CFileDescriptor& file, std::string& leaf, std::string& name,
                std::string& target)
{
    file = CFileDescriptor();
    folder = CFileDescriptor();
    std::string().swap(leaf);
    std::string().swap(name);
    std::string().swap(target);
}

} // namespace

CKeptTemporary::~CKeptTemporary()
{
    Discard();
}

CKeptTemporary& CKeptTemporary::operator=(CKeptTemporary&& other) noexcept
{
    if (this != &other) {
        Discard();
        mFolder = std::move(other.mFolder);
        mFile = std::move(other.mFile);
        mLeaf = std::move(other.mLeaf);
        mName = std::move(other.mName);
        mTarget = std::move(other.mTarget);
        mShared = other.mShared;
    }
    return *this;
}

CFileDescriptor CKeptTemporary::Make(const std::string& target, int& error, mode_t mode)
{
    Discard();
    RSharedPlace place;
    std::string made;
    std::string temporary;
    CFileDescriptor fd = MakeResultTemporary(target, place, made, temporary, error, mode);
    if (!fd) {
        return fd;
    }
    CFileDescriptor own(fcntl(fd.Get(), F_DUPFD_CLOEXEC, 0));
    if (!own) {
        error = errno;
        RemoveTemporaryEntry(place.Folder.Get(), made);
        return CFileDescriptor();
    }
    struct stat info {};
    if (fstat(own.Get(), &info) == 0) {
        CKeptFiles::Note(info, true);
        mMadeSeconds = info.st_mtim.tv_sec;
        mMadeNanoseconds = info.st_mtim.tv_nsec;
    }
    mFolder = std::move(place.Folder);
    mFile = std::move(own);
    mLeaf = made;
    mShared = place.Shared;
    mName = temporary;
    mTarget = target;
    return fd;
}

bool CKeptTemporary::Written() const
{
    struct stat info {};
    if (!Made() || fstat(mFile.Get(), &info) != 0) {
        // What cannot be looked at is left to Commit, which names the cause.
        return true;
    }
    return info.st_size > 0 || info.st_mtim.tv_sec != mMadeSeconds || info.st_mtim.tv_nsec != mMadeNanoseconds;
}

bool CKeptTemporary::Commit()
{
    if (!Made()) {
        errno = kTemporaryLostError;
        return false;
    }
    const RKeptPlace kept{mFolder.Get(), mLeaf, mFile.Get(), mShared};
    struct stat info {};
    if (fstat(mFile.Get(), &info) == 0) {
        CKeptFiles::Note(info, false);
    }
    bool renamed = false;
    const bool done = CommitFileNoting(mName, mTarget, renamed, &kept);
    const int cause = errno;
    if (done || renamed) {
        ForgetKept(mFolder, mFile, mLeaf, mName, mTarget);
    } else {
        Discard();
    }
    errno = cause;
    return done;
}

bool CKeptTemporary::Intact(int& error) const
{
    error = kTemporaryLostError;
    if (!Made() || !EntryIsFile(mFolder.Get(), mLeaf, mFile.Get())) {
        return false;
    }
    RSharedPlace place;
    int cause = 0;
    if (!ResolveEntry(mTarget, place, cause)) {
        error = cause == ENOENT ? kTemporaryLostError : cause;
        return false;
    }
    if (!SameObject(place.Folder.Get(), mFolder.Get())) {
        return false;
    }
    error = 0;
    return true;
}

void CKeptTemporary::Release()
{
    struct stat info {};
    if (mFile && fstat(mFile.Get(), &info) == 0) {
        CKeptFiles::Note(info, false);
    }
    ForgetKept(mFolder, mFile, mLeaf, mName, mTarget);
}

void CKeptTemporary::Discard()
{
    struct stat info {};
    if (mFile && fstat(mFile.Get(), &info) == 0) {
        CKeptFiles::Note(info, false);
    }
    if (mFile && mFolder && EntryIsFile(mFolder.Get(), mLeaf, mFile.Get())) {
        RemoveEntry(mFolder.Get(), mLeaf.c_str());
    }
    ForgetKept(mFolder, mFile, mLeaf, mName, mTarget);
}

std::string UnforeseenTemporaryName(const std::string& target)
{
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    unsigned char random[kExclusiveRandom] {};
    if (getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) {
        // The system's call refused (an old kernel): the library's own source of randomness.
        std::random_device device;
        for (unsigned char& byte : random) {
            byte = static_cast<unsigned char>(device());
        }
    }
    const std::string resolved = ResolvedTarget(target);
    std::string name = FolderPart(resolved) + ExclusiveStem(resolved);
    for (const unsigned char byte : random) {
        name += kDigits[byte % 36];
    }
    return name + std::string(kTemporaryEnd);
}

std::string PlainTemporaryName(const std::string& name)
{
    // "...~quarvel<pid>@<machine>-<random>.part", with ".dbf" or ".cpg" after it for a table's;
    // "@<machine>" is missing in a name of an earlier version.
    const std::size_t ending = name.ends_with(".dbf") || name.ends_with(".cpg") ? 4 : 0;
    const std::size_t tail = 1 + kExclusiveRandom + kTemporaryEnd.size() + ending;
    if (name.size() <= tail || name[name.size() - tail] != '-'
        || name.compare(name.size() - ending - kTemporaryEnd.size(), kTemporaryEnd.size(), kTemporaryEnd) != 0) {
        return name;
    }
    const std::size_t random = name.size() - tail + 1;
    for (std::size_t i = random; i < random + kExclusiveRandom; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z'))) {
            return name;
        }
    }
    std::size_t head = random - 1;
    if (head > kHostTag && name[head - kHostTag] == '@') {
        head -= kHostTag;
    }
    return name.substr(0, head) + name.substr(random + kExclusiveRandom);
}

} // namespace platform
