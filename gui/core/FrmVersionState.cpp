#include "gui/core/FrmVersionState.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <utility>

#include "base/TextRules.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/StringLists.h"
#include "foundation/TextFile.h"
#include "foundation/UiServices.h"
#include "gui/core/PathsFile.h"
#include "gui/core/wdows_b.h"
#include "platform/CodePage.h"
#include "platform/DynamicLibrary.h"
#include "platform/FdStreamBuf.h"
#include "platform/Folders.h"
#include "platform/Paths.h"
#include "platform/SharedFiles.h"
#include "platform/TempFiles.h"
#include "project/PathFiles.h"
#include "terrain/facade/Reliefwrapper.h"

namespace {

constexpr const char* kVersionFile = "Version.txt";
constexpr const char* kKernelPathsFile = "PathsQuarvel.txt";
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
    // Reached by the rule of folders others may write, then listed through that descriptor.
    int error = 0;
    const platform::CFileDescriptor reached = platform::OpenSharedFolder(folder.empty() ? "." : folder, false, error);
    const platform::UniqueFd fd = reached.Valid() ? platform::OpenFolder(reached.Get(), ".", true) : platform::UniqueFd();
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

// Written anew beside its name under a name no one can foresee and put in place whole in the
// folder it was made in: the file names the program every calculation starts, and is never
// written into where it stands (a file linked to it, a half-written choice on a full disk).
bool WriteVersionText(const std::string& file, const std::string& text)
{
    TextFile out;
    platform::CKeptTemporary temporary;
    try {
        if (!out.OpenTemporaryFor(temporary, platform::NormalizePath(file)))
            return false;
        out.WriteLn(text);
        out.WriteLn();
        out.Close();
    } catch (const std::exception&) {
        temporary.Discard();
        return false;
    }
    return temporary.Commit();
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
    // The file names the program the calculation starts: one another user can have put there
    // or changed is not read, nor written over.
    std::vector<std::string> lines;
    platform::RUntrusted refused;
    int error = 0;
    if (!ReadTrustedLines(file, lines, refused, error)) {
        if (refused)
            NoteRefusedPathFile(platform::FindInputFile(file), refused);
        // Only a missing file is made: one that stands there and cannot be read (another
        // user's link, a pipe) is left as it is.
        else if (error == ENOENT)
            WriteVersionText(file, text);
        return false;
    }
    if (lines.empty())
        return false;
    text = CleanVersionText(lines.front());
    return true;
}

void CFrmVersionState::NoteRefusedPathFile(const std::string& file, const platform::RUntrusted& refused)
{
    if (!mRefused) {
        mRefusedFile = file;
        mRefused = refused;
    }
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
    mRefusedFile.clear();
    mRefused = platform::RUntrusted();
    if (reread) {
        platform::RUntrusted refused;
        ReadPathsFile(mGuiDir, mDataDir, mKernelDir, refused);
        if (refused)
            NoteRefusedPathFile(platform::FindInputFile(mGuiDir + "Paths.txt"), refused);
    }
    ReadWriteVersionFile(kVersionFile, false, mKernelName);
    mKernelName = FindKernelProgram(mKernelName);
    return mKernelName;
}

bool CFrmVersionState::GetKernelName(std::string& name)
{
    name = RefreshKernelList(true);
    // A kernel choice another user can have made is no choice: the box says whose file it
    // is and what to do, before any program is looked for.
    if (mRefused) {
        BoxOK(UntrustedFileText(mRefusedFile, mRefused), "");
        name.clear();
        return false;
    }
    if (name.empty()) {
        BoxOK(msg8251.Text(), "");
        return false;
    }
    return true;
}

bool CFrmVersionState::GetKernelExePath(std::string& path)
{
    platform::CFileDescriptor program;
    int error = 0;
    return JudgeKernel(path, program, error);
}

bool CFrmVersionState::GetKernelExePath(std::string& path, platform::CFileDescriptor& program)
{
    int error = 0;
    if (!JudgeKernel(path, program, error))
        return false;
    if (!program) {
        BoxOK(FileFailureText(FileAction::Read, path, error), "");
        return false;
    }
    return true;
}

bool CFrmVersionState::JudgeKernel(std::string& path, platform::CFileDescriptor& program, int& error)
{
    program = platform::CFileDescriptor();
    if (!GetKernelName(path))
        return false;
    path = mKernelDir + path;
    // The path file that names the kernel's folder may lie where another user can write: a
    // kernel another user can have put there, or changed, is never started; nor is one whose
    // own path file (where it writes, which parameters it takes) another user can have put
    // beside it.
    platform::RUntrusted refused;
    program = platform::OpenTrustedFile(path, error, refused);
    if (!program && refused) {
        BoxOK(UntrustedFileText(path, refused), "");
        return false;
    }
    const std::string kernelPaths = platform::FindInputFile(mKernelDir + kKernelPathsFile);
    int pathsError = 0;
    if (!platform::OpenTrustedFile(kernelPaths, pathsError, refused) && refused) {
        program = platform::CFileDescriptor();
        BoxOK(UntrustedFileText(kernelPaths, refused), "");
        return false;
    }
    return true;
}

void CFrmVersionState::SetProjectFile(const std::string& file)
{
    mProjectFile = file;
    mDataDir = platform::FolderPart(file);
}

std::string CFrmVersionState::GetKernelPathValue(const std::string& key) const
{
    // Its values name the parameter file the front end writes and the folders it reads: a
    // file another user can have put there or changed names none. Judged on what was opened,
    // it is read from that very descriptor, never by its name again.
    const std::string file = platform::FindInputFile(mKernelDir + kKernelPathsFile);
    std::vector<std::string> lines;
    platform::RUntrusted refused;
    if (!ReadTrustedLines(file, lines, refused))
        return "";
    try {
        CStrList paths(file, lines);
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

namespace {

int64_t Nanoseconds(const struct timespec& time)
{
    return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// How much of a file its state keeps.
constexpr std::streamsize kStateHeadBytes = 4096;

RProjectFileState StateOf(const std::string& folder, const ListedFile& file)
{
    RProjectFileState state;
    // The listing judged the name; what is read is judged again on the opened file: another
    // user's link or a pipe put there since gives no head.
    platform::CSharedFileStream in;
    in.Open(folder + file.name, platform::ESharedOpen::Read);
    state.head.resize(static_cast<std::size_t>(kStateHeadBytes));
    in.read(state.head.data(), kStateHeadBytes);
    state.head.resize(static_cast<std::size_t>(in.gcount()));
    state.name = file.name;
    state.device = static_cast<uint64_t>(file.info.st_dev);
    state.inode = static_cast<uint64_t>(file.info.st_ino);
    state.size = static_cast<int64_t>(file.info.st_size);
    state.changedNs = Nanoseconds(file.info.st_ctim);
    state.modifiedNs = Nanoseconds(file.info.st_mtim);
    return state;
}

// The regular files of the folder named "<projectName>...<suffix>", letters compared without
// regard to case, ordered by name.
std::vector<ListedFile> ProjectFiles(const std::string& folder, const std::string& projectName,
                                     const std::string& suffix)
{
    std::vector<ListedFile> matching;
    const std::string prefix = UpperCase(projectName);
    const std::string ending = UpperCase(suffix);
    if (prefix.empty())
        return matching;
    for (ListedFile& file : RegularFiles(folder, false)) {
        const std::string upper = UpperCase(file.name);
        if (upper.starts_with(prefix) && upper.ends_with(ending))
            matching.push_back(std::move(file));
    }
    std::sort(matching.begin(), matching.end(),
              [](const ListedFile& a, const ListedFile& b) { return a.name < b.name; });
    return matching;
}

// The project's error files: in the kernel's error folder below the data folder, named
// "<PROJECT>...ERR.TXT" without regard to case.
std::vector<ListedFile> ProjectErrorFiles(const std::string& folder, const std::string& projectFile)
{
    std::string projectName = platform::NamePart(projectFile);
    if (const size_t dot = projectName.rfind('.'); dot != std::string::npos)
        projectName.resize(dot);
    return ProjectFiles(folder, projectName, "ERR.TXT");
}

// Line 2 of the newest of the files and the lines with text after it, each trimmed, joined by
// "\n"; equal times go to the name first in the order letters compare without case. Empty
// without a file or a readable first line. The lines after the second carry the reason when
// the error names a consequence (the multi-run driver: a task's result is missing, and the
// next line says why that task's kernel refused).
std::string NewestErrorText(const std::string& folder, const std::vector<ListedFile>& files)
{
    const ListedFile* newest = nullptr;
    for (const ListedFile& file : files) {
        if (newest == nullptr || Newer(file.info, newest->info) ||
            (SameTime(file.info, newest->info) && UpperCase(file.name) < UpperCase(newest->name)))
            newest = &file;
    }
    if (newest == nullptr)
        return "";
    TextFile in;
    if (!in.Open(folder + newest->name, TextFile::Mode::Read))
        return "";
    std::string line;
    std::string text;
    try {
        if (!in.ReadLn(line))
            return "";
        const bool more = in.ReadLn(line);
        text = Trim(line);
        while (more && in.ReadLn(line)) {
            const std::string next = Trim(line);
            if (!next.empty())
                text += "\n" + next;
        }
    } catch (const std::exception&) {
        // What was read stands: a reason is worth more than nothing.
    }
    return text;
}

} // namespace

std::vector<RProjectFileState> ProjectFileStates(const std::string& folder, const std::string& projectName,
                                                 const std::string& suffix)
{
    std::vector<RProjectFileState> states;
    for (const ListedFile& file : ProjectFiles(folder, projectName, suffix))
        states.push_back(StateOf(folder, file));
    return states;
}

std::vector<RProjectFileState> WrittenSince(const std::vector<RProjectFileState>& now,
                                            const std::vector<RProjectFileState>& before)
{
    std::vector<RProjectFileState> written;
    for (const RProjectFileState& file : now)
        if (std::find(before.begin(), before.end(), file) == before.end())
            written.push_back(file);
    return written;
}

std::string CFrmVersionState::ErrorFolder() const
{
    return platform::WithFinalDelimiter(platform::JoinPath(mDataDir, GetKernelPathValue("Errdateipfad")));
}

std::string CFrmVersionState::GetLastKernelError() const
{
    const std::string folder = ErrorFolder();
    return NewestErrorText(folder, ProjectErrorFiles(folder, mProjectFile));
}

std::vector<RProjectFileState> CFrmVersionState::KernelErrorFiles() const
{
    std::vector<RProjectFileState> states;
    const std::string folder = ErrorFolder();
    for (const ListedFile& file : ProjectErrorFiles(folder, mProjectFile))
        states.push_back(StateOf(folder, file));
    return states;
}

std::string CFrmVersionState::GetKernelErrorSince(const std::vector<RProjectFileState>& before) const
{
    const std::string folder = ErrorFolder();
    std::vector<ListedFile> written = ProjectErrorFiles(folder, mProjectFile);
    std::erase_if(written, [&](const ListedFile& file) {
        return std::find(before.begin(), before.end(), StateOf(folder, file)) != before.end();
    });
    return NewestErrorText(folder, written);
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
