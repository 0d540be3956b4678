// Path forms of the port and the one look-up routine for input files. Names arrive as
// Windows-1252 text and are converted to UTF-8 only where the system is asked; names from
// folder listings are compared as the system gives them.
#include "platform/Paths.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Folders.h"

namespace platform {
namespace {

std::vector<std::string> SplitComponents(std::string_view path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start) {
            parts.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

// The one entry of `folder` (Windows-1252, "" for the current folder) whose name equals
// `component` without regard to ASCII case, as Windows-1252; empty when there is none or
// more than one.
std::string UniqueCaselessMatch(const std::string& folder, const std::string& component)
{
    const UniqueFd fd = OpenFolder(AT_FDCWD, folder.empty() ? "." : Cp1252ToUtf8(folder), true);
    std::vector<FolderEntry> entries;
    if (!fd.Valid() || !ListFolder(fd.Get(), entries)) {
        return {};
    }
    const FolderEntry* match = UniqueCaselessEntry(entries, Cp1252ToUtf8(component));
    // The match differs from the wanted name in ASCII letters only, so it converts back
    // to Windows-1252 without loss.
    return match == nullptr ? std::string() : Utf8ToCp1252(match->name);
}

} // namespace

std::string ProgramFolder()
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) {
            return {};
        }
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            break;
        }
        buffer.resize(buffer.size() * 2);
    }
    return Utf8ToCp1252(FolderPart(buffer));
}

std::string NormalizePath(std::string_view path)
{
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    return out;
}

bool IsAbsolutePath(std::string_view path)
{
    return !path.empty() && (path.front() == '/' || path.front() == '\\');
}

std::string JoinPath(std::string_view folder, std::string_view value)
{
    if (IsAbsolutePath(value) || folder.empty()) {
        return NormalizePath(value);
    }
    return WithFinalDelimiter(NormalizePath(folder)) + NormalizePath(value);
}

std::string WithFinalDelimiter(std::string_view folder)
{
    std::string out = NormalizePath(folder);
    if (!out.empty() && out.back() != '/') {
        out += '/';
    }
    return out;
}

std::string WithoutFinalDelimiter(std::string_view folder)
{
    std::string out = NormalizePath(folder);
    while (out.size() > 1 && out.back() == '/') {
        out.pop_back();
    }
    return out;
}

std::string FolderPart(std::string_view path)
{
    const std::string normal = NormalizePath(path);
    const std::size_t slash = normal.rfind('/');
    return slash == std::string::npos ? std::string() : normal.substr(0, slash + 1);
}

std::string NamePart(std::string_view path)
{
    const std::string normal = NormalizePath(path);
    const std::size_t slash = normal.rfind('/');
    return slash == std::string::npos ? normal : normal.substr(slash + 1);
}

bool EntryExists(const std::string& path)
{
    struct stat info {};
    return !path.empty() && lstat(Cp1252ToUtf8(path).c_str(), &info) == 0;
}

std::string FindInputFile(const std::string& path)
{
    const std::string normal = NormalizePath(path);
    if (normal.empty() || EntryExists(normal)) {
        return normal.empty() ? path : normal;
    }
    std::string found = IsAbsolutePath(normal) ? "/" : "";
    const std::vector<std::string> parts = SplitComponents(normal);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string name = part;
        if (part != "." && part != ".." && !EntryExists(found + part)) {
            name = UniqueCaselessMatch(found, part);
            if (name.empty()) {
                return path;
            }
        }
        found += name;
        if (i + 1 < parts.size()) {
            found += '/';
        }
    }
    if (normal.back() == '/' && found.back() != '/') {
        found += '/';
    }
    return found;
}

} // namespace platform
