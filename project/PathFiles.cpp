// The front end's path files and path status marks.

#include "project/PathFiles.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/TextRules.h"
#include "catalogues/LanguageGUI.h"
#include "formats/WlpData.h"
#include "foundation/Log.h"
#include "foundation/StringLists.h"
#include "foundation/TextFile.h"
#include "platform/CodePage.h"
#include "platform/Paths.h"

namespace {

// These names are appended directly to the program folder, so that folder must end with "/":
// "/opt/x/" gives "/opt/x/Paths.txt", but "/opt/x" would give "/opt/xPaths.txt".
const char* const kPathsFile = "Paths.txt";
const char* const kVersionFile = "Version.txt";
const char* const kImportExportFile = "ImportExportPaths.txt";

// An entry of that name (found as every input file) is a folder / a file other than a
// folder.
bool FolderExists(const std::string& folder)
{
    if (folder.empty())
        return false;
    // With an error code passed, a check that fails reads as "no folder" instead of throwing.
    std::error_code ignored;
    const std::string found = platform::FindInputFile(platform::NormalizePath(folder));
    return std::filesystem::is_directory(platform::Cp1252ToUtf8(found), ignored);
}

bool FileExists(const std::string& file)
{
    std::error_code ignored;
    const std::string found = platform::FindInputFile(file);
    const std::filesystem::path name = platform::Cp1252ToUtf8(found);
    return std::filesystem::exists(name, ignored) && !std::filesystem::is_directory(name, ignored);
}

// The line with its folder part only; a folder that does not exist gives the program
// folder and clears `ok`.
std::string ExistingFolderPart(const std::string& line, const std::string& programFolder, bool& ok)
{
    const std::string folder = platform::FolderPart(line);
    if (FolderExists(folder))
        return folder;
    // The flag is cleared here but never set, so a caller can pass one flag through several calls
    // and learn whether any of them fell back.
    ok = false;
    return programFolder;
}

// The kernel program named by the first line of "Version.txt", without ".exe".
std::string ProgramName(const std::string& line)
{
    std::string name = Trim(line);
    // The length test keeps the start of substr from wrapping below zero. The case of the ending
    // does not matter: "abc.Exe " is trimmed to 7 characters and cut to "abc".
    if (name.size() >= 4 && UpperCase(name.substr(name.size() - 4)) == ".EXE")
        name.resize(name.size() - 4);
    return name;
}

// Writes the lines to the file beside it first, then renames it over the file.
bool WriteLines(const std::string& fileName, std::initializer_list<std::string_view> lines)
{
    CWlpWriter writer;
    if (!writer.Open(fileName))
        return false;
    for (std::string_view line : lines)
        writer.WriteLine(line);
    return writer.Commit();
}

// The hint is stored as text, so a label set before a change of language keeps its old wording
// until it is set again.
void SetLabel(RPathLabel& label, TPathMark mark, int32_t color, const Alangu& hint)
{
    label.Mark = mark;
    label.Color = color;
    label.Hint = hint.Text();
}

} // namespace

std::string ExpandFileName(const std::string& path)
{
    std::string full = platform::NormalizePath(path);
    if (!platform::IsAbsolutePath(full)) {
        std::error_code error;
        const std::string current = platform::Utf8ToCp1252(std::filesystem::current_path(error).string());
        // If the current folder cannot be read, the path is joined to an empty base; the error
        // code keeps current_path from throwing.
        full = platform::JoinPath(error ? std::string() : current, full);
    }
    // The steps are resolved on the text alone: "/data/run/../in/./x.txt" becomes
    // "/data/in/x.txt". The path need not exist, and symbolic links are not followed.
    return std::filesystem::path(full).lexically_normal().string();
}

bool ReadTrustedLines(const std::string& fileName, std::vector<std::string>& lines, platform::RUntrusted& refused)
{
    int error = 0;
    return ReadTrustedLines(fileName, lines, refused, error);
}

bool ReadTrustedLines(const std::string& fileName, std::vector<std::string>& lines, platform::RUntrusted& refused,
                      int& error)
{
    // Cleared before anything can fail, so a refused open cannot leave the lines of an earlier
    // file with the caller.
    lines.clear();
    error = 0;
    const std::string name = platform::FindInputFile(fileName);
    platform::CFileDescriptor fd = platform::OpenTrustedFile(name, error, refused);
    // Read from the very file that was judged, never by its name again.
    return fd && ReadLinesFrom(std::move(fd), name, lines, error);
}

bool ReadPathsLines(const std::string& fileName, std::string& line1, std::string& line2,
                    platform::RUntrusted& refused)
{
    line1.clear();
    line2.clear();
    std::vector<std::string> lines;
    if (!ReadTrustedLines(fileName, lines, refused))
        return false;
    // An empty file still counts as read and gives two empty lines; lines after the second are
    // ignored.
    if (!lines.empty())
        line1 = lines[0];
    if (lines.size() > 1)
        line2 = lines[1];
    return true;
}

bool ReadPathsLines(const std::string& fileName, std::string& line1, std::string& line2)
{
    platform::RUntrusted refused;
    return ReadPathsLines(fileName, line1, line2, refused);
}

// All three outputs are set on every way out, so they can be used even when the result is false.
// None of them may be the string passed as programFolder, which is read again after projectFolder
// has been assigned.
bool ReadPathsPFrom(const std::string& programFolder, std::string& projectFolder,
                    std::string& kernelFolder, std::string& kernelProgram)
{
    std::string line1;
    std::string line2;
    // Without "Paths.txt" the function ends here, so "Version.txt" is not read and its program
    // name is not used.
    if (!ReadPathsLines(programFolder + kPathsFile, line1, line2)) {
        projectFolder = programFolder;
        kernelFolder = programFolder;
        kernelProgram = kDefaultKernelProgram;
        return false;
    }
    bool ok = true;
    projectFolder = ExistingFolderPart(line1, programFolder, ok);
    // A kernel folder names the programs that are started: a relative line (the rest of a
    // path a line break split) would name one below whatever folder is current.
    kernelFolder = platform::IsAbsolutePath(line2) ? ExistingFolderPart(line2, programFolder, ok) : programFolder;
    // The fallback for a relative kernel line above does not touch the flag, so it is cleared
    // here.
    ok = ok && platform::IsAbsolutePath(line2);
    std::string version;
    std::string unused;
    if (ReadPathsLines(programFolder + kVersionFile, version, unused)) {
        kernelProgram = ProgramName(version);
    } else {
        // The default program is not used here; it belongs to the case where "Paths.txt" itself
        // could not be read.
        kernelProgram.clear();
        ok = false;
    }
    return ok;
}

bool ReadPathsP(std::string& programFolder, std::string& projectFolder, std::string& kernelFolder,
                std::string& kernelProgram)
{
    programFolder = platform::ProgramFolder();
    return ReadPathsPFrom(programFolder, projectFolder, kernelFolder, kernelProgram);
}

bool WritePathsPTo(const std::string& programFolder, const std::string& projectPath,
                   const std::string& kernelFolder)
{
    // The order of the lines must match ReadPathsPFrom, which takes the project first. It reduces
    // both lines to their folder parts, so projectPath may name a file.
    return WriteLines(programFolder + kPathsFile, {projectPath, kernelFolder});
}

bool WritePathsP(const std::string& projectPath, const std::string& kernelFolder)
{
    return WritePathsPTo(platform::ProgramFolder(), projectPath, kernelFolder);
}

bool ReadImportExportDirsFrom(const std::string& programFolder, std::string& importFolder,
                              std::string& exportFolder, std::string& projectFolder)
{
    // The defaults go in first, so each early return below leaves usable folders. The outputs must
    // not share a string with programFolder, which is still needed for the next default and the
    // file name.
    importFolder = programFolder + "GUIimport/";
    exportFolder = programFolder + "GUIexport/";
    projectFolder = programFolder + "GUIwlp/";
    TextFile file;
    if (!OpenRead(file, programFolder + kImportExportFile))
        return false;
    // The order of the lines in the file, the same as WriteImportExportDirsTo writes.
    std::string* const outputs[] = {&importFolder, &exportFolder, &projectFolder};
    int taken = 0;
    try {
        std::string line;
        // The count is tested first, so a fourth line is never read. Trimming serves only the
        // blank test; the line is stored with its spaces. With two lines and then a blank one,
        // import and export come from the file, the project folder keeps "GUIwlp/", and the result
        // is false.
        while (taken < 3 && file.ReadLn(line) && !TrimmedView(line).empty())
            *outputs[taken++] = line;
        // An error on closing is swallowed as well, and three lines already taken still count.
        file.Close();
    } catch (const std::exception&) {
        // A read error ends the reading; the values not read keep their defaults.
    }
    // Lines taken before a short end stay as they were written, possibly relative, because the
    // expansion below is reached only with all three.
    if (taken < 3)
        return false;
    // The original also upper-cased a drive letter here; on Linux that would name
    // another folder.
    for (std::string* output : outputs)
        *output = ExpandFileName(*output);
    return true;
}

bool ReadImportExportDirs(std::string& importFolder, std::string& exportFolder,
                          std::string& projectFolder)
{
    return ReadImportExportDirsFrom(platform::ProgramFolder(), importFolder, exportFolder,
                                    projectFolder);
}

bool WriteImportExportDirsTo(const std::string& programFolder, const std::string& importFolder,
                             const std::string& exportFolder, const std::string& projectFolder)
{
    return WriteLines(programFolder + kImportExportFile, {importFolder, exportFolder, projectFolder});
}

bool WriteImportExportDirs(const std::string& importFolder, const std::string& exportFolder,
                           const std::string& projectFolder)
{
    return WriteImportExportDirsTo(platform::ProgramFolder(), importFolder, exportFolder,
                                   projectFolder);
}

bool SetPathStatus(const std::string& folder, const std::string& path, RPathLabel& label)
{
    // The length is that of the path as given, before trimming and without the folder: 255
    // characters pass, 256 do not.
    if (path.size() >= 256) {
        SetLabelLong(label);
        return false;
    }
    const std::string base = Trim(folder);
    const std::string value = Trim(path);
    // Without this case, "./" under "/p" would come down to the folder "/p/" itself and could get
    // the usable FolderOnly mark.
    if (!base.empty() && (value.empty() || value == ".\\" || value == "./")) {
        SetLabel(label, TPathMark::Empty, kPathColorWindowText, msg8336);
        return false;
    }
    // With neither part given there is nothing to look up, and the mark is Missing, not Empty. A
    // path without a folder goes on and is taken against the current folder if it is relative.
    if (base.empty() && value.empty()) {
        SetLabelNOK(label);
        return false;
    }
    const std::string full = ExpandFileName(platform::JoinPath(base, value));
    // The file must be tested before its folder: an existing file also has an existing folder, so
    // the other order would mark it FolderOnly.
    if (FileExists(full)) {
        SetLabelOK(label);
        return true;
    }
    if (FolderExists(platform::FolderPart(full))) {
        SetLabelOKm(label);
        return true;
    }
    SetLabelNOK(label);
    return false;
}

void SetLabelOK(RPathLabel& label)
{
    SetLabel(label, TPathMark::Ok, kPathColorGreen, msg8333);
}

void SetLabelOKm(RPathLabel& label)
{
    SetLabel(label, TPathMark::FolderOnly, kPathColorMaroon, msg8334);
}

void SetLabelNOK(RPathLabel& label)
{
    SetLabel(label, TPathMark::Missing, kPathColorRed, msg8335);
}

// The colour is the same red as for a missing path; only the mark and the hint tell the two apart.
void SetLabelLong(RPathLabel& label)
{
    SetLabel(label, TPathMark::TooLong, kPathColorRed, msg8573);
}
