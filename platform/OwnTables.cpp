// The registry of the tables read only when they are the user's own (see OwnTables.h). The names
// are kept in one block from malloc, not from operator new: the registry lives as long as the
// process, and the console programs' memory checker, which counts the blocks of operator new
// between the start and the end of a run, would report it as memory the run lost.
#include "platform/OwnTables.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// Every registered name, each as a kind byte ('F' a file, 'B' a folder with what lies below it)
// followed by the name (system bytes, absolute, without "." and empty components) and a 0.
struct RTableNames {
    char* Bytes = nullptr;
    std::size_t Used = 0;
    std::size_t Capacity = 0;
};

std::shared_mutex gTablesMutex;
RTableNames gTables;

thread_local EUntrusted tRefusedWhy = EUntrusted::None;
thread_local uid_t tRefusedOwner = 0;

bool SameLetter(char a, char b)
{
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
}

// Whether `name` equals `table` (a file) or lies below it (a folder), letters compared without
// regard to case as input files are looked up (platform::FindInputFile).
bool Covers(std::string_view table, bool below, std::string_view name)
{
    if (name.size() < table.size() || (!below && name.size() != table.size())) {
        return false;
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!SameLetter(table[i], name[i])) {
            return false;
        }
    }
    return name.size() == table.size() || table == "/" || name[table.size()] == '/';
}

// The absolute system name of `name` (Windows-1252) as written: a relative one from the current
// folder, "." and empty components dropped, ".." kept (what it leads to is the place's part).
// Empty when the current folder cannot be told.
std::string AbsoluteAsWritten(const std::string& name)
{
    std::string os = Cp1252ToUtf8(NormalizePath(name));
    if (os.empty()) {
        return {};
    }
    if (os.front() != '/') {
        char here[PATH_MAX];
        if (getcwd(here, sizeof here) == nullptr) {
            return {};
        }
        os = std::string(here) + "/" + os;
    }
    std::string clean;
    std::size_t start = 0;
    while (start < os.size()) {
        const std::size_t slash = os.find('/', start);
        const std::size_t end = slash == std::string::npos ? os.size() : slash;
        const std::string_view part(os.data() + start, end - start);
        if (!part.empty() && part != ".") {
            clean += "/";
            clean += part;
        }
        start = end + 1;
    }
    return clean.empty() ? std::string("/") : clean;
}

// The system name of what `place` reaches: its folder as walked (without links) and its leaf.
std::string PlaceName(const RSharedPlace& place)
{
    if (place.FolderName.empty()) {
        return {};
    }
    return place.FolderName == "/" ? "/" + place.Leaf : place.FolderName + "/" + place.Leaf;
}

// Whether any registered table covers `name`; the caller holds the lock.
bool AnyCovers(std::string_view name)
{
    for (std::size_t at = 0; at < gTables.Used;) {
        const bool below = gTables.Bytes[at] == 'B';
        const std::string_view table(gTables.Bytes + at + 1);
        if (!name.empty() && Covers(table, below, name)) {
            return true;
        }
        at += table.size() + 2;
    }
    return false;
}

// Keeps `name` (unless already kept as that kind); the caller holds the lock exclusively.
bool Keep(const std::string& name, bool below, int& error)
{
    if (name.empty()) {
        return true;
    }
    for (std::size_t at = 0; at < gTables.Used;) {
        const std::string_view table(gTables.Bytes + at + 1);
        if ((gTables.Bytes[at] == 'B') == below && table == name) {
            return true;
        }
        at += table.size() + 2;
    }
    const std::size_t need = gTables.Used + name.size() + 2;
    if (need > gTables.Capacity) {
        const std::size_t capacity = std::max<std::size_t>(need, 2 * gTables.Capacity + 1024);
        char* grown = static_cast<char*>(std::realloc(gTables.Bytes, capacity));
        if (grown == nullptr) {
            error = ENOMEM;
            return false;
        }
        gTables.Bytes = grown;
        gTables.Capacity = capacity;
    }
    gTables.Bytes[gTables.Used] = below ? 'B' : 'F';
    std::memcpy(gTables.Bytes + gTables.Used + 1, name.c_str(), name.size() + 1);
    gTables.Used = need;
    return true;
}

// Registers `name` as written and as the places it reaches now: its folders without links,
// and where its last name is a link that may be followed, the entry it leads to.
bool Register(const std::string& name, bool below, int& error)
{
    error = 0;
    const std::string entry = below ? WithoutFinalDelimiter(name) : name;
    if (NamePart(NormalizePath(entry)).empty() && entry != "/") {
        return true;
    }
    const std::string written = AbsoluteAsWritten(entry);
    if (written.size() >= PATH_MAX) {
        error = ENAMETOOLONG;
        return false;
    }
    std::string reached;
    std::string resolved;
    // Walked as the readers find it: each name written in other letters than the file's is
    // looked up as every input file is.
    const std::string found = FindInputFile(entry);
    RSharedPlace place;
    int ignored = 0;
    if (OpenFolderOf(found, place, ignored)) {
        reached = PlaceName(place);
    }
    RSharedPlace end;
    if (ResolveEntry(found, end, ignored)) {
        resolved = PlaceName(end);
    }
    const std::unique_lock<std::shared_mutex> guard(gTablesMutex);
    return Keep(written, below, error) && Keep(reached, below, error) && Keep(resolved, below, error);
}

} // namespace

bool ReadOnlyWhenOwn(const std::string& file, int& error)
{
    return Register(file, false, error);
}

bool ReadOnlyWhenOwnBelow(const std::string& folder, int& error)
{
    return Register(folder, true, error);
}

bool IsReadOnlyWhenOwn(const std::string& name, const RSharedPlace& place)
{
    const std::shared_lock<std::shared_mutex> guard(gTablesMutex);
    if (gTables.Used == 0) {
        return false;
    }
    return AnyCovers(PlaceName(place)) || (!name.empty() && AnyCovers(AbsoluteAsWritten(name)));
}

int JudgeReadOnlyWhenOwn(int fd, int folderFd)
{
    const RUntrusted refused = JudgeOwnFile(fd, folderFd);
    if (!refused) {
        return 0;
    }
    tRefusedWhy = refused.Why;
    tRefusedOwner = refused.Owner;
    return kUntrustedTableError;
}

RUntrusted LastRefusedTable()
{
    return RUntrusted{tRefusedWhy, {}, tRefusedOwner};
}

void ForgetReadOnlyWhenOwnForTests()
{
    const std::unique_lock<std::shared_mutex> guard(gTablesMutex);
    gTables.Used = 0;
}

} // namespace platform
