#include "gui/core/FrmVersionState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <utility>

#include "base/TextRules.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/StringLists.h"
#include "foundation/TextFile.h"
#include "foundation/UiServices.h"
#include "gui/core/PathsFile.h"
#include "gui/core/wdows_b.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "project/PathFiles.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

constexpr const char* kVersionFile = "Version.txt";
constexpr const char* kKernelPrefix = "QUARVEL_";

// One entry of a listed folder, its name as Windows-1252 text.
struct ListedFile {
    std::string name;
    struct stat info;
};

// The entries of the folder that are (or lead to) regular files; names that do not convert
// to Windows-1252 are left out, as no text of the front end can name them.
std::vector<ListedFile> RegularFiles(const std::string& folder, bool executableOnly)
{
    std::vector<ListedFile> files;
    const platform::UniqueFd fd =
        platform::OpenFolder(AT_FDCWD, platform::Cp1252ToUtf8(folder.empty() ? "." : folder), true);
    std::vector<platform::FolderEntry> entries;
    if (!fd.Valid() || !platform::ListFolder(fd.Get(), entries))
        return files;
    for (const platform::FolderEntry& entry : entries) {
        ListedFile file;
        if (!platform::Utf8ToCp1252(entry.name, file.name))
            continue;
        if (fstatat(fd.Get(), entry.name.c_str(), &file.info, 0) != 0 || !S_ISREG(file.info.st_mode))
            continue;
        if (executableOnly && faccessat(fd.Get(), entry.name.c_str(), X_OK, 0) != 0)
            continue;
        files.push_back(std::move(file));
    }
    return files;
}

std::string CleanVersionText(const std::string& text)
{
    std::string clean(TrimmedView(text));
    std::replace(clean.begin(), clean.end(), '\n', ' ');
    std::replace(clean.begin(), clean.end(), '\t', ' ');
    return clean;
}

bool WriteVersionText(const std::string& file, const std::string& text)
{
    try {
        TextFile out;
        if (!out.Open(file, TextFile::Mode::Write))
            return false;
        out.WriteLn(text);
        out.WriteLn();
        out.Close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool Newer(const struct stat& a, const struct stat& b)
{
    if (a.st_mtim.tv_sec != b.st_mtim.tv_sec)
        return a.st_mtim.tv_sec > b.st_mtim.tv_sec;
    return a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

bool SameTime(const struct stat& a, const struct stat& b)
{
    return a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

} // namespace

CFrmVersionState::CFrmVersionState() : CFrmVersionState(GetExeDir())
{
}

CFrmVersionState::CFrmVersionState(const std::string& guiDir) : mGuiDir(guiDir)
{
    ReadPathsFile(mGuiDir, mDataDir, mKernelDir);
}

bool CFrmVersionState::ReadWriteVersionFile(const std::string& name, bool write, std::string& text)
{
    const std::string file = mGuiDir + name;
    if (write) {
        text = CleanVersionText(text);
        return WriteVersionText(file, text);
    }
    TextFile in;
    if (!in.Open(platform::FindInputFile(file), TextFile::Mode::Read)) {
        WriteVersionText(file, text);
        return false;
    }
    std::string line;
    try {
        if (!in.ReadLn(line))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    text = CleanVersionText(line);
    return true;
}

std::vector<std::string> CFrmVersionState::KernelPrograms() const
{
    std::vector<std::string> names;
    for (const ListedFile& file : RegularFiles(mKernelDir, true))
        if (file.name.size() >= 8 && UpperCase(file.name.substr(0, 8)) == kKernelPrefix)
            names.push_back(file.name);
    std::sort(names.begin(), names.end());
    return names;
}

std::string CFrmVersionState::FindKernelProgram(const std::string& name) const
{
    const std::string wanted = WithoutExe(name);
    if (wanted.empty())
        return "";
    const std::vector<std::string> programs = KernelPrograms();
    if (std::find(programs.begin(), programs.end(), wanted) != programs.end())
        return wanted;
    std::string found;
    int matches = 0;
    for (const std::string& program : programs) {
        if (SameKey(program, wanted)) {
            found = program;
            ++matches;
        }
    }
    return matches == 1 ? found : "";
}

std::string CFrmVersionState::RefreshKernelList(bool reread)
{
    if (reread)
        ReadPathsFile(mGuiDir, mDataDir, mKernelDir);
    ReadWriteVersionFile(kVersionFile, false, mKernelName);
    mKernelName = FindKernelProgram(mKernelName);
    return mKernelName;
}

bool CFrmVersionState::GetKernelName(std::string& name)
{
    name = RefreshKernelList(true);
    if (name.empty()) {
        BoxOK(msg8251.Text(), "");
        return false;
    }
    return true;
}

bool CFrmVersionState::GetKernelExePath(std::string& path)
{
    if (!GetKernelName(path))
        return false;
    path = mKernelDir + path;
    return true;
}

void CFrmVersionState::SetProjectFile(const std::string& file)
{
    mProjectFile = file;
    mDataDir = platform::FolderPart(file);
}

std::string CFrmVersionState::GetKernelPathValue(const std::string& key) const
{
    const std::string file = platform::FindInputFile(mKernelDir + "PathsQuarvel.txt");
    if (!platform::EntryExists(file))
        return "";
    try {
        CStrList paths(file);
        paths.ConvertToSimpleFormat();
        return paths.Values(key);
    } catch (const std::exception&) {
        return ""; // a file without data lines holds no key
    }
}

std::string CFrmVersionState::GetParameterFilePath() const
{
    const std::string value = GetKernelPathValue("Parameter");
    if (value.empty())
        return "";
    return ExpandFileName(platform::JoinPath(mDataDir, value));
}

std::string CFrmVersionState::GetLastKernelError() const
{
    const std::string folder =
        platform::WithFinalDelimiter(platform::JoinPath(mDataDir, GetKernelPathValue("Errdateipfad")));
    std::string prefix = UpperCase(platform::NamePart(mProjectFile));
    if (const size_t dot = prefix.rfind('.'); dot != std::string::npos)
        prefix.resize(dot);
    if (prefix.empty())
        return "";
    const ListedFile* newest = nullptr;
    const std::vector<ListedFile> files = RegularFiles(folder, false);
    for (const ListedFile& file : files) {
        const std::string upper = UpperCase(file.name);
        const size_t err = upper.find("ERR.TXT");
        if (upper.rfind(prefix, 0) != 0 || err == std::string::npos || err + 7 != upper.size())
            continue;
        // Equal times go to the name first in the order letters compare without case.
        if (newest == nullptr || Newer(file.info, newest->info) ||
            (SameTime(file.info, newest->info) && upper < UpperCase(newest->name)))
            newest = &file;
    }
    if (newest == nullptr)
        return "";
    TextFile in;
    if (!in.Open(folder + newest->name, TextFile::Mode::Read))
        return "";
    std::string line;
    try {
        if (!in.ReadLn(line))
            return "";
        in.ReadLn(line);
    } catch (const std::exception&) {
        return "";
    }
    return Trim(line);
}

std::string CFrmVersionState::GetGuiVersionText() const
{
    std::string library;
    if (gQuarvelInputsWrapper != nullptr) {
        gQuarvelInputsWrapper->GetVersionInfo(library);
    } else {
        CReliefWrapper().GetVersionInfo(library);
    }
    return "GUIquarvel V5.1.0" + msg1452.Text() + "17.12.2025" + ", " + msg4251.Text() + library;
}
