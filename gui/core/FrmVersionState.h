// What the kernel-choice form holds for the whole front end, without its widgets: the data
// folder (the open project's), the kernel folder, the front end's own folder and the open
// project file, the chosen kernel program kept in "Version.txt" beside the front end, and
// the answers derived from them (the kernel's path, values of the kernel's path file, the
// project's parameter file, the newest kernel error text). Folders end with "/"; texts are
// Windows-1252.
#pragma once

#include <string>
#include <vector>

class CFrmVersionState {
public:
    // Reads "Paths.txt" for the data and kernel folders; the front end's folder is the
    // running program's.
    CFrmVersionState();
    // The same with the front end's folder given (ending with "/"), for tools and tests.
    explicit CFrmVersionState(const std::string& guiDir);

    // Reads or writes the one-line file `name` in the front end's folder. Reading: a file
    // that cannot be opened is created with the current text and two line ends (false, text
    // unchanged); nothing readable gives false; else text is the line without a leading
    // UTF-8 byte-order mark. Both: trimmed of blanks, line feeds and tabs made blanks.
    // Writing: text and two line ends (CR LF); false when the file cannot be written.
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
    std::string RefreshKernelList(bool reread);
    // The valid kernel name; empty: BoxOK with msg8251 and false.
    bool GetKernelName(std::string& name);
    // The full path of the valid kernel program; as GetKernelName otherwise.
    bool GetKernelExePath(std::string& path);

    const std::string& GetKernelDir() const { return mKernelDir; }
    const std::string& GetProjectDir() const { return mDataDir; }
    const std::string& GetGuiDir() const { return mGuiDir; }
    const std::string& GetProjectFile() const { return mProjectFile; }
    // The project file, and its folder becomes the data folder.
    void SetProjectFile(const std::string& file);

    // The value of `key` in the kernel folder's "PathsQuarvel.txt", read as the kernel reads
    // it; empty when the file or the key is missing.
    std::string GetKernelPathValue(const std::string& key) const;
    // The data folder joined with the kernel's "Parameter" value, absolute; empty without one.
    std::string GetParameterFilePath() const;
    // Line 2 of the project's newest error file ("<PROJECT>...ERR.TXT" in the kernel's
    // error folder below the data folder), trimmed; empty when there is none.
    std::string GetLastKernelError() const;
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
};
