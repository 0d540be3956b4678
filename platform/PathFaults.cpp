// Paths the programs cannot hold (see PathFaults.h).
#include "platform/PathFaults.h"

#include <climits>

#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace platform {
namespace {

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Bytes of the Windows-1252 text once converted to UTF-8, as the system counts a name.
std::size_t BytesOnDisk(std::string_view text)
{
    return Cp1252ToUtf8(text).size();
}

std::string_view Stem(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot);
}

} // namespace

std::size_t LongestName()
{
    // Linux file systems (ext4, xfs, btrfs, tmpfs) all stop at NAME_MAX bytes.
    return NAME_MAX;
}

PathFault FaultOfPath(std::string_view path, std::size_t derivedSuffix)
{
    for (const char c : path) {
        if (IsLineBreak(c)) {
            return PathFault::LineBreak;
        }
    }
    const std::string normal = NormalizePath(path);
    std::string_view rest = normal;
    std::string_view last;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view component = rest.substr(0, slash);
        if (BytesOnDisk(component) > LongestName()) {
            return PathFault::NameTooLong;
        }
        last = component;
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
    }
    // A path that ends in "/" names a folder: the run derives no name from it.
    if (derivedSuffix > 0 && !normal.empty() && normal.back() != '/'
        && BytesOnDisk(Stem(last)) + derivedSuffix > LongestName()) {
        return PathFault::NameTooLong;
    }
    return PathFault::None;
}

std::string PathShownOnOneLine(std::string_view path)
{
    std::string shown(path);
    for (char& c : shown) {
        if (IsLineBreak(c)) {
            c = '\xB6';
        }
    }
    return shown;
}

} // namespace platform
