// What the kernel-choice form holds for the whole front end, without its widgets: the data
// folder (the open project's), the kernel folder, the front end's own folder and the open
// project file, the chosen kernel program kept in "Version.txt" beside the front end, and
// the answers derived from them (the kernel's path, values of the kernel's path file, the
// project's parameter file, the newest kernel error text). Folders end with "/"; texts are
// Windows-1252.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DynamicLibrary.h"

// One of the project's kernel files (an error file, a log) as it stands: its name and what
// writing it anew changes (the file's identity, its size, its change and modification times
// in nanoseconds, and its first bytes: an error file is two short lines, and a file system
// with coarse times may give a rewritten file the times it had).
struct RProjectFileState {
    std::string name;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t changedNs = 0;
    int64_t modifiedNs = 0;
    std::string head;

    bool operator==(const RProjectFileState&) const = default;
};

// The files of `folder` that are (or lead to) regular files named "<projectName>...<suffix>",
// letters compared without regard to case, each as it stands now, ordered by name. Names that
// do not convert to Windows-1252 are none of the kernel's. None without a project name.
std::vector<RProjectFileState> ProjectFileStates(const std::string& folder, const std::string& projectName,
                                                 const std::string& suffix);

// The files of `now` that are not in `before` as they stood there: those a run that started
// after `before` was taken has written (a new file, or one made anew).
std::vector<RProjectFileState> WrittenSince(const std::vector<RProjectFileState>& now,
                                            const std::vector<RProjectFileState>& before);

class CFrmVersionState {
public:
    // Reads "Paths.txt" for the data and kernel folders; the front end's folder is the
    // running program's.
    CFrmVersionState();
    // The same with the front end's folder given (ending with "/"), for tools and tests.
    explicit CFrmVersionState(const std::string& guiDir);

    // Reads or writes the one-line file `name` in the front end's folder. Reading: a missing
    // file is created with the current text and two line ends (false, text unchanged); one
    // that stands there and cannot be opened stays as it is (false); nothing readable gives
    // false; else text is the line without a leading UTF-8 byte-order mark, read from the
    // file that was judged. Both: trimmed of blanks, line feeds and tabs made blanks.
    // Writing: text and two line ends (CR LF), made anew under a name no one can foresee and
    // put in place whole (platform::CKeptTemporary); false when that fails, the file then as
    // it was. A file another user can have put there or changed (project/PathFiles
    // ReadTrustedLines) is neither read nor created: false, text unchanged, and the kernel
    // choice notes it.
    bool ReadWriteVersionFile(const std::string& name, bool write, std::string& text);

    // The kernel programs of the kernel folder: executable regular files whose names begin
    // with "quarvel_", letters compared without regard to case; sorted by name.
    std::vector<std::string> KernelPrograms() const;
    // The program of the kernel folder that `name` means: ".exe" dropped, then the exact
    // name, else the one name that equals it without regard to case; it must be one of the
    // kernel programs. Empty when there is none.
    std::string FindKernelProgram(const std::string& name) const;

    // Re-reads "Paths.txt" when asked, then the name in "Version.txt"; a name that means a
    // kernel program becomes that program's real name, any other leaves mKernelName empty.
    // Of the two files, the first that another user can have put there or changed is noted
    // (it is read as missing).
    std::string RefreshKernelList(bool reread);
    // The valid kernel name; empty: BoxOK with msg8251 and false. A path file that another
    // user can have put there or changed (noted by RefreshKernelList): BoxOK naming it,
    // whose it is and what to do, and false.
    bool GetKernelName(std::string& name);
    // The full path of the valid kernel program; as GetKernelName otherwise. A program that
    // another user can have put there or changed (platform::JudgeTrust) is refused: BoxOK
    // naming it, whose it is and what to do, and false; so is the kernel folder's
    // "PathsQuarvel.txt" when it is there and not trusted so.
    bool GetKernelExePath(std::string& path);
    // As GetKernelExePath, with `program` the descriptor of the very file that was judged:
    // what starts the kernel starts that file (platform::SpawnOptions::programFd), never the
    // name again, which another user may have pointed elsewhere since. A program that cannot
    // be opened is refused too: BoxOK naming it and the cause, and false.
    bool GetKernelExePath(std::string& path, platform::CFileDescriptor& program);

    const std::string& GetKernelDir() const { return mKernelDir; }
    const std::string& GetProjectDir() const { return mDataDir; }
    const std::string& GetGuiDir() const { return mGuiDir; }
    const std::string& GetProjectFile() const { return mProjectFile; }
    // The project file, and its folder becomes the data folder.
    void SetProjectFile(const std::string& file);

    // The value of `key` in the kernel folder's "PathsQuarvel.txt", read as the kernel reads
    // it from the very file that was judged; empty when the file or the key is missing, or
    // when another user can have put the file there or changed it (platform::JudgeTrust).
    std::string GetKernelPathValue(const std::string& key) const;
    // The data folder joined with the kernel's "Parameter" value, absolute; empty without one.
    std::string GetParameterFilePath() const;
    // Line 2 of the project's newest error file ("<PROJECT>...ERR.TXT" in the kernel's
    // error folder below the data folder) and the lines with text after it, each trimmed,
    // joined by "\n"; empty when there is none.
    std::string GetLastKernelError() const;
    // The project's error files (those GetLastKernelError chooses from) as they stand now.
    std::vector<RProjectFileState> KernelErrorFiles() const;
    // As GetLastKernelError, but only among the files that are not in `before` as they stood
    // there: the error text of a run that started after `before` was taken. Empty when that
    // run wrote no error file. Timestamps alone would not tell, as a file system may keep
    // them in whole seconds.
    std::string GetKernelErrorSince(const std::vector<RProjectFileState>& before) const;
    // "GUIquarvel V5.1.0" + msg1452 + "17.12.2025, " + msg4251 + the calculation library's
    // version line (of the front end's relief facade; one made for the question when the
    // program has none yet).
    std::string GetGuiVersionText() const;

    std::string mKernelName;
    std::string mDataDir;
    std::string mKernelDir;
    std::string mGuiDir;
    std::string mProjectFile;
    bool mCancelled = false;

private:
    // The kernel's error folder below the data folder, with a final "/".
    std::string ErrorFolder() const;
    // Keeps the first path file of the kernel choice that was not read as untrusted.
    void NoteRefusedPathFile(const std::string& file, const platform::RUntrusted& refused);
    // GetKernelExePath's judgement: true with `program` the judged file, or invalid with
    // `error` the cause when it cannot be opened; false after the box of a refusal.
    bool JudgeKernel(std::string& path, platform::CFileDescriptor& program, int& error);

    // The path file of the last kernel choice (RefreshKernelList) that another user can have
    // put there or changed, and why; none when there was no such file.
    std::string mRefusedFile;
    platform::RUntrusted mRefused;
};
