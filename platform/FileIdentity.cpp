// One file under two names: compared by device and inode, never by the texts.
#include "platform/FileIdentity.h"

#include <sys/stat.h>

#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace platform {
namespace {

// The identity of an existing file (links followed); false when the name leads nowhere.
bool Identity(const std::string& name, struct stat& info)
{
    return !name.empty() && stat(Cp1252ToUtf8(name).c_str(), &info) == 0;
}

} // namespace

bool SameExistingFile(const std::string& a, const std::string& b)
{
    struct stat first {};
    struct stat second {};
    if (!Identity(a, first) || !Identity(b, second)) {
        return false;
    }
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

std::string OutputOverInput(const std::vector<std::string>& outputs, const std::vector<std::string>& inputs)
{
    for (const std::string& output : outputs) {
        if (output.empty()) {
            continue;
        }
        // Some writers take a backslash as a separator and some do not: both forms count.
        const std::string normal = NormalizePath(output);
        for (const std::string& input : inputs) {
            if (input.empty()) {
                continue;
            }
            const std::string found = FindInputFile(input);
            if (SameExistingFile(output, found) || SameExistingFile(normal, found)) {
                return output;
            }
        }
    }
    return std::string();
}

} // namespace platform
