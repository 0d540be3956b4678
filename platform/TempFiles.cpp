// Temporary names of results and their renaming; the clean-up of temporaries that killed
// runs left.
#include "platform/TempFiles.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

fs::path OsPath(const std::string& name)
{
    return fs::path(Cp1252ToUtf8(NormalizePath(name)));
}

// The name without its last extension (a "." inside the name part only).
std::string WithoutExtension(const std::string& file)
{
    const std::string name = NamePart(file);
    const size_t dot = name.rfind('.');
    return FolderPart(file) + (dot == std::string::npos || dot == 0 ? name : name.substr(0, dot));
}

// The process id a temporary's name carries ("....<pid>.part" with an optional
// extension after it); 0 when the name is none of ours.
pid_t WriterOf(std::string_view name)
{
    constexpr std::string_view part = ".part";
    size_t end = name.rfind(part);
    if (end == std::string_view::npos) {
        return 0;
    }
    // After ".part" nothing, or the extension of a table's temporary or of its code-page
    // file: the sweep deletes, so a user's "Plan.2.part.pdf" must not count as ours.
    const std::string_view rest = name.substr(end + part.size());
    if (!rest.empty() && rest != ".dbf" && rest != ".cpg") {
        return 0;
    }
    size_t start = end;
    while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') {
        --start;
    }
    // Linux gives no process an id above 4194304 (2^22): a longer number (a date such as
    // "Messung.20240301.part") names no writer, and kill() would call its writer gone.
    constexpr pid_t kHighestProcessId = 4194304;
    if (start == end || start < 2 || name[start - 1] != '.' || end - start > 7) {
        return 0;
    }
    pid_t pid = 0;
    for (size_t i = start; i < end; ++i) {
        pid = pid * 10 + (name[i] - '0');
    }
    return pid <= kHighestProcessId ? pid : 0;
}

bool ProcessRuns(pid_t pid)
{
    return kill(pid, 0) == 0 || errno == EPERM;
}

} // namespace

std::string TemporaryName(const std::string& target)
{
    return target + "." + std::to_string(getpid()) + ".part";
}

std::string TemporaryTableName(const std::string& target)
{
    return TemporaryName(target) + ".dbf";
}

bool CommitFile(const std::string& temporary, const std::string& target)
{
    std::error_code error;
    fs::rename(OsPath(temporary), OsPath(target), error);
    if (error) {
        DiscardFile(temporary);
        return false;
    }
    return true;
}

bool CommitTable(const std::string& temporary, const std::string& target)
{
    const std::string codePage = WithoutExtension(temporary) + ".cpg";
    const std::string oldCodePage = FindInputFile(WithoutExtension(target) + ".cpg");
    if (EntryExists(oldCodePage)) {
        DiscardFile(oldCodePage);
    }
    if (EntryExists(codePage) && !CommitFile(codePage, WithoutExtension(target) + ".cpg")) {
        DiscardFile(temporary);
        return false;
    }
    return CommitFile(temporary, target);
}

void DiscardTable(const std::string& temporary)
{
    DiscardFile(temporary);
    DiscardFile(WithoutExtension(temporary) + ".cpg");
}

void DiscardFile(const std::string& temporary)
{
    std::error_code ignored;
    fs::remove(OsPath(temporary), ignored);
}

bool IsLeftTemporary(const std::string& name)
{
    const pid_t pid = WriterOf(name);
    return pid > 0 && (pid == getpid() || !ProcessRuns(pid));
}

namespace {

// Removes the plain files of `folder` (not its sub-folders) whose names (UTF-8, as on disk)
// `remove` picks; how many were removed.
template <class Pick>
int RemoveFiles(const std::string& folder, Pick remove)
{
    std::error_code error;
    const fs::path root = OsPath(WithFinalDelimiter(folder.empty() ? std::string("./") : folder));
    fs::directory_iterator it(root, error);
    int removed = 0;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code kind;
        // Only plain files; a link is never followed, a folder never entered.
        if (!it->is_regular_file(kind) || it->is_symlink(kind)) {
            continue;
        }
        if (remove(it->path().filename().string())) {
            std::error_code ignored;
            removed += fs::remove(it->path(), ignored) ? 1 : 0;
        }
    }
    return removed;
}

} // namespace

int RemoveLeftTemporaries(const std::string& folder)
{
    return RemoveFiles(folder, [](const std::string& name) { return IsLeftTemporary(name); });
}

int RemoveLeftTemporariesOf(const std::string& target)
{
    const std::string file = NormalizePath(target);
    // "<name>.<digits>.part": a temporary of this file, not of "<name>.x" nor a table's.
    const std::string prefix = Cp1252ToUtf8(NamePart(file) + ".");
    return RemoveFiles(FolderPart(file), [&prefix](const std::string& name) {
        constexpr std::string_view part = ".part";
        const std::string_view view(name);
        if (view.size() <= prefix.size() + part.size() || !view.starts_with(prefix) || !view.ends_with(part)) {
            return false;
        }
        const std::string_view digits = view.substr(prefix.size(), view.size() - prefix.size() - part.size());
        return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })
            && IsLeftTemporary(name);
    });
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
