// The part list of a split binary result (see Filesplit.h). File names are Windows-1252
// with "/" (a backslash counts as "/" too); they are converted to UTF-8 only for the system.
#include "acoustics/Filesplit.h"

#include <filesystem>
#include <limits>
#include <system_error>

#include "foundation/Log.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"

namespace {

// Part files are the kernel's own outputs: looked up by their exact name.
bool PartFileExists(const std::string& fileName)
{
    std::error_code error;
    return !fileName.empty() &&
           std::filesystem::is_regular_file(
               platform::Cp1252ToUtf8(platform::NormalizePath(fileName)), error);
}

} // namespace

std::string PutNumberTo(const std::string& fileName, int32_t n)
{
    const std::size_t nameStart = fileName.find_last_of("/\\") + 1;
    const std::size_t dot = fileName.rfind('.');
    const std::string number = std::to_string(n);
    if (dot == std::string::npos || dot < nameStart) {
        return fileName + number;
    }
    return fileName.substr(0, dot) + number + fileName.substr(dot);
}

void CSplitCtrl::FreeListedSplitFiles()
{
    for (RSplitCtrl& entry : Files) {
        // Destroying the stream closes it; a failing close has nothing left to report to.
        entry.Stream.reset();
    }
}

void CSplitCtrl::DeleteListedSplitFiles()
{
    FreeListedSplitFiles();
    for (const RSplitCtrl& entry : Files) {
        platform::DiscardFile(entry.FileName);
    }
}

void CSplitCtrl::BuildSplitCtrl(const std::string& fileName)
{
    FreeListedSplitFiles();
    Files.clear();
    Current = -1;
    if (!PartFileExists(fileName)) {
        return;
    }
    Files.push_back(RSplitCtrl{fileName, 0, nullptr, 0});
    for (int32_t k = 1; k < std::numeric_limits<int32_t>::max(); ++k) {
        std::string part = PutNumberTo(fileName, k);
        if (!PartFileExists(part)) {
            break;
        }
        Files.push_back(RSplitCtrl{std::move(part), 0, nullptr, 0});
    }
}
