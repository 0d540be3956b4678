// The path file of the front end. "Made absolute" is std::filesystem's absolute path made
// lexically normal, so "../" steps are resolved without following links.
#include "gui/core/PathsFile.h"

#include <filesystem>
#include <memory>
#include <set>

#include "base/Exceptions.h"
#include "base/TextRules.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageGUI.h"
#include "foundation/Log.h"
#include "foundation/PathRefusal.h"
#include "foundation/TextFile.h"
#include "foundation/UiServices.h"
#include "gui/core/dan_b.h"
#include "gui/core/wdows_b.h"
#include "platform/CodePage.h"
#include "platform/DiskFlush.h"
#include "platform/Paths.h"
#include "platform/TempFiles.h"
#include "project/PathFiles.h"

namespace {

const char* const cPathsFile = "Paths.txt";

// The path made absolute and normal, as Windows-1252 text with "/"; empty stays empty.
std::string FullPath(const std::string& path)
{
    if (path.empty())
        return path;
    const std::filesystem::path native(platform::Cp1252ToUtf8(platform::NormalizePath(path)));
    std::error_code ignored;
    std::filesystem::path full = std::filesystem::absolute(native, ignored).lexically_normal();
    return platform::Utf8ToCp1252(full.string());
}

// A path file the user may not write (the program's folder belongs to the administrator)
// fails at every start and every opening: said once a session, with what it means, not at
// each write.
void ReportPathsFileNotUpdated(const std::string& file)
{
    static std::set<std::string> reported;
    if (!reported.insert(file).second)
        return;
    BoxOK(msg8464.Text() + file + "\n" + msg8464a.Text(), "");
}

bool IsFolder(const std::string& folder)
{
    std::error_code ignored;
    return !folder.empty() && std::filesystem::is_directory(platform::Cp1252ToUtf8(folder), ignored);
}

// The folder part of a line made absolute; empty for an empty line.
std::string FolderOfLine(const std::string& line)
{
    std::string trimmed(TrimmedView(line));
    if (trimmed.empty())
        return trimmed;
    return platform::FolderPart(FullPath(trimmed));
}

} // namespace

std::string KernelFolder(const std::string& programFolder)
{
    const std::string kernel = platform::WithFinalDelimiter(FullPath(programFolder + "../Kernel/Bin/"));
    return IsFolder(kernel) ? kernel : programFolder;
}

std::string DefaultDataFolder(const std::string& programFolder)
{
    return platform::WithFinalDelimiter(FullPath(programFolder + "../"));
}

bool ReadPathsFile(const std::string& programFolder, std::string& first, std::string& second,
                   platform::RUntrusted& refused)
{
    // The second line names the folder whose programs the front end starts: a file another
    // user can have put there or changed is read as none (and the calculation says so).
    std::string lines[2];
    if (!ReadPathsLines(programFolder + cPathsFile, lines[0], lines[1], refused)) {
        first = DefaultDataFolder(programFolder);
        second = KernelFolder(programFolder);
        return false;
    }
    first = FolderOfLine(StripBom(lines[0]));
    // The kernel folder is the one program folder the front end starts programs from: a
    // relative line (the rest of a path that a line break split) would name a folder below
    // whatever folder is current.
    const std::string kernelLine(TrimmedView(lines[1]));
    second = platform::IsAbsolutePath(kernelLine) ? FolderOfLine(kernelLine) : std::string();
    bool ok = true;
    if (!IsFolder(first)) {
        first = DefaultDataFolder(programFolder);
        ok = false;
    }
    if (!IsFolder(second)) {
        second = KernelFolder(programFolder);
        ok = false;
    }
    return ok;
}

bool ReadPathsFile(const std::string& programFolder, std::string& first, std::string& second)
{
    platform::RUntrusted refused;
    return ReadPathsFile(programFolder, first, second, refused);
}

bool WritePathsFile(const std::string& programFolder, const std::string& first, const std::string& second)
{
    const std::string file = programFolder + cPathsFile;
    // A line break would split the path into two lines, the second read as the kernel's.
    for (const std::string* path : {&first, &second}) {
        const std::string refusal = PathRefusal(*path);
        if (!refusal.empty()) {
            BoxOK(refusal, msgError.Text());
            return false;
        }
    }
    // Written beside its name and put in place whole, flushed to the disk first: a power
    // loss or a full disk never leaves an empty path file, which would lose both folders. A
    // program folder that takes no new file, where the path file itself may be written, is
    // written in place as before. The temporary is made anew under a name no one can foresee.
    // The temporary is put in place in the folder it was made in, or not at all.
    TextFile out;
    platform::CKeptTemporary temporary;
    try {
        const bool beside = out.OpenTemporaryFor(temporary, platform::NormalizePath(file));
        if (beside || OpenWrite(out, file)) {
            out.WriteLn(FullPath(first));
            out.WriteLn(FullPath(second));
            out.Close();
            if (beside ? temporary.Commit() : platform::FlushFileToDisk(file))
                return true;
        }
    } catch (const EInOutError&) {
        // Reported below like a file that could not be created.
    }
    temporary.Discard();
    ReportPathsFileNotUpdated(FullPath(file));
    return false;
}

std::string KernelFolder()
{
    return KernelFolder(GetExeDir());
}

std::string DefaultDataFolder()
{
    return DefaultDataFolder(GetExeDir());
}

bool ReadPathsFile(std::string& first, std::string& second)
{
    return ReadPathsFile(GetExeDir(), first, second);
}

bool WritePathsFile(const std::string& first, const std::string& second)
{
    return WritePathsFile(GetExeDir(), first, second);
}
