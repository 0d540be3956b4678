// The front end's small path files beside its program ("Paths.txt", "Version.txt",
// "ImportExportPaths.txt") and the status marks that the import and export dialogs put
// beside every path. No Qt: a mark is a plain record that the front end draws. Paths are
// Windows-1252 with "/" (a backslash read from a file counts as "/"). Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DynamicLibrary.h"

// The kernel program run when "Paths.txt" cannot be read (also the GIS import's default).
inline constexpr const char* kDefaultKernelProgram = "quarvel_Kernel";

// VCL colours (TColor, blue-green-red) of the status marks.
inline constexpr int32_t kPathColorGreen = 0x008000;
inline constexpr int32_t kPathColorMaroon = 0x000080;
inline constexpr int32_t kPathColorRed = 0x0000FF;
inline constexpr int32_t kPathColorWindowText = static_cast<int32_t>(0x80000008u);

// What a status mark says of a path: the file exists; only its folder exists; neither
// exists; the path is too long to export; no path is given.
enum class TPathMark { Ok, FolderOnly, Missing, TooLong, Empty };

// A status mark: the front end draws a check (Ok, FolderOnly), a cross (Missing), a sad
// face (TooLong) or "-" (Empty) in the colour, with the hint as its tool tip.
struct RPathLabel {
    TPathMark Mark = TPathMark::Empty;
    int32_t Color = kPathColorWindowText;
    std::string Hint;
};

// The path made absolute against the current folder, backslashes as "/", "." and ".."
// steps resolved; a final "/" stays.
std::string ExpandFileName(const std::string& path);

// The lines of a path file that names the programs a run starts or their folder
// ("Paths.txt", "Version.txt"), found as every input file:
// read only when no other user can have put it there or changed it (platform::
// OpenTrustedFile), from the file that was judged. Lines end at CR LF, LF or CR; a file that
// begins with the UTF-8 byte-order mark is read as UTF-8. False with `lines` empty when the
// file cannot be opened or read; also when it is not trusted, `refused` then telling why
// (else it is none).
bool ReadTrustedLines(const std::string& fileName, std::vector<std::string>& lines, platform::RUntrusted& refused);
// The same, `error` the system's error number of an open that failed (ENOENT: no such file),
// else 0.
bool ReadTrustedLines(const std::string& fileName, std::vector<std::string>& lines, platform::RUntrusted& refused,
                      int& error);

// The first two lines of a "Paths.txt" (a missing line reads as empty), read by the rule of
// ReadTrustedLines. False, both empty, when the file cannot be opened or is not trusted
// (`refused` tells which).
bool ReadPathsLines(const std::string& fileName, std::string& line1, std::string& line2);
bool ReadPathsLines(const std::string& fileName, std::string& line1, std::string& line2,
                    platform::RUntrusted& refused);

// Reads "Paths.txt" and "Version.txt" of the program folder: the folder parts of the last
// project and of the kernel folder, and the kernel program (the first line of
// "Version.txt" without ".exe"). A missing "Paths.txt", or one another user can have put
// there or changed (ReadTrustedLines), gives the program folder twice and
// kDefaultKernelProgram; a folder that does not exist, and a kernel folder that is not
// an absolute path, give the program folder; a missing or untrusted "Version.txt" an empty
// program. Each
// of these makes the result false.
bool ReadPathsP(std::string& programFolder, std::string& projectFolder, std::string& kernelFolder,
                std::string& kernelProgram);
// The same for the files of another folder (the program folder with a final "/").
bool ReadPathsPFrom(const std::string& programFolder, std::string& projectFolder,
                    std::string& kernelFolder, std::string& kernelProgram);

// Writes the two texts unchanged as the lines of "Paths.txt" in the program folder (beside
// it first, then renamed over it). False when the file cannot be written.
bool WritePathsP(const std::string& projectPath, const std::string& kernelFolder);
bool WritePathsPTo(const std::string& programFolder, const std::string& projectPath,
                   const std::string& kernelFolder);

// Reads "ImportExportPaths.txt" of the program folder. Defaults: the program folder with
// "GUIimport/", "GUIexport/" and "GUIwlp/". Lines are taken in order up to the first blank
// or missing one. True only when all three were taken; they are then made absolute.
bool ReadImportExportDirs(std::string& importFolder, std::string& exportFolder,
                          std::string& projectFolder);
bool ReadImportExportDirsFrom(const std::string& programFolder, std::string& importFolder,
                              std::string& exportFolder, std::string& projectFolder);

// Writes the three folders as the lines of "ImportExportPaths.txt" in the program folder.
bool WriteImportExportDirs(const std::string& importFolder, const std::string& exportFolder,
                           const std::string& projectFolder);
bool WriteImportExportDirsTo(const std::string& programFolder, const std::string& importFolder,
                             const std::string& exportFolder, const std::string& projectFolder);

// Sets the mark of a path shown in a dialog; true when the path is usable. A path of 256
// characters or more is too long. With a folder given, an empty path, "./" or ".\" is no
// path. Otherwise the folder joined with the path, made absolute: an existing file is
// Ok, an existing folder of it FolderOnly (both usable), else Missing.
bool SetPathStatus(const std::string& folder, const std::string& path, RPathLabel& label);

// The four marks with their colours and hints in the current language.
void SetLabelOK(RPathLabel& label);
void SetLabelOKm(RPathLabel& label);
void SetLabelNOK(RPathLabel& label);
void SetLabelLong(RPathLabel& label);
