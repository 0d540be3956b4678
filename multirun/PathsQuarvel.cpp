// Path file of a task: the kernel folder's entries with some values replaced.
#include "multirun/PathsQuarvel.h"

#include "catalogues/FileFailure.h"
#include "foundation/StringLists.h"
#include "foundation/TextFile.h"
#include "platform/DynamicLibrary.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "project/PathFiles.h"

namespace {

const char* const kPathsFile = "PathsQuarvel.txt";

// The list's entries are reachable for writing through a subclass only.
class CEditableStrList : public CStrList {
public:
    using CStrList::CStrList;
    Astring& Entries() { return mLines; }
};

} // namespace

CPathsQuarvel::CPathsQuarvel() = default;
CPathsQuarvel::~CPathsQuarvel() = default;

bool CPathsQuarvel::LoadPathsFile(const std::string& folder)
{
    mRefusal.clear();
    // Opened, then judged on what was opened, and read from that descriptor: another user's
    // file, or one in a folder another user may write, names no folder of a run.
    const std::string file = platform::FindInputFile(platform::WithFinalDelimiter(folder) + kPathsFile);
    Astring lines;
    platform::RUntrusted refused;
    if (!ReadTrustedLines(file, lines, refused)) {
        if (refused) {
            mRefusal = UntrustedFileText(platform::NormalizePath(file), refused);
        }
        return false;
    }
    auto list = std::make_unique<CEditableStrList>(file, lines);
    list->ConvertToSimpleFormat();
    mList = std::move(list);
    return true;
}

bool CPathsQuarvel::SavePathsFile(const std::string& folder) const
{
    if (mList == nullptr) {
        return false;
    }
    TextFile file;
    platform::CKeptTemporary temporary;
    if (!file.OpenTemporaryFor(temporary, platform::NormalizePath(platform::WithFinalDelimiter(folder) + kPathsFile))) {
        return false;
    }
    try {
        for (const std::string& line : Lines()) {
            file.WriteLn(line);
        }
        file.Close();
    } catch (const std::exception&) {
        temporary.Discard();
        return false;
    }
    return temporary.Commit();
}

Astring CPathsQuarvel::Lines() const
{
    Astring lines;
    if (mList == nullptr) {
        return lines;
    }
    for (const std::string& line : mList->Lines()) {
        const size_t eq = line.find('=');
        lines.push_back(eq == std::string::npos ? line : line.substr(0, eq) + " " + line.substr(eq + 1));
    }
    return lines;
}

std::string CPathsQuarvel::Value(const std::string& name) const
{
    return mList == nullptr ? std::string() : mList->Values(name);
}

void CPathsQuarvel::SetValue(const std::string& name, const std::string& value)
{
    if (mList == nullptr) {
        return;
    }
    Astring& entries = static_cast<CEditableStrList&>(*mList).Entries();
    const int32_t index = mList->IndexOfName(name);
    if (index < 0) {
        entries.push_back(name + "=" + value);
    } else {
        entries[static_cast<size_t>(index)] = name + "=" + value;
    }
}
