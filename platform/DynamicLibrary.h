// Run-time loading of a shared library (the stand-in for loading a DLL by name): the
// shapefile library and the ballistics library are bound through it. Thread-compatible:
// load and resolve before threads start; resolved functions may then be called anywhere.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/SharedFiles.h"

namespace platform {

// Why a file is not trusted with code this process runs, loads or copies for a run, nor with
// naming such code (a path file): another user can have put it there or can change it.
enum class EUntrusted {
    None,             // no other user can have put it there
    NoWay,            // the file or a folder on its way cannot be looked at, or it moved meanwhile
    NotAFile,         // no regular file
    ForeignFile,      // the file is another user's (Owner)
    OthersWriteFile,  // other users may write the file
    ForeignFolder,    // a folder on its way (Entry) is another user's (Owner)
    OthersWriteFolder // other users may write a folder on its way (Entry), which is not sticky
};

struct RUntrusted {
    EUntrusted Why = EUntrusted::None;
    std::string Entry; // the file or the folder at fault, as the system names it now (Windows-1252)
    uid_t Owner = 0;   // the owner the file system reports for it
    explicit operator bool() const { return Why != EUntrusted::None; }
};

// Judges the file open as `fd` by who can have put it there: trusted when it is a regular file
// of this user's (platform::OwnFile) or root's that no one else may write, in folders of this
// user's or root's that no one else may write, from "/" down (a sticky folder, as /tmp,
// excepted: there no other user may rename or replace what this user or root keeps).
RUntrusted JudgeTrust(int fd);

// Judges the file open as `fd` by itself, not by its way (JudgeTrust's first part): trusted
// when it is a regular file of this user's (platform::OwnFile) or root's that no one else may
// write; with the folder it lies in open as `folderFd`, also an entry of the one owner a share
// of one owner reports for every entry there (platform::OwnEntryIn). For a file that names no
// code, only the data and folders of a run (a kernel's path file), which may lie in the user's
// own tree below a folder others may write: no other user can have made it, nor change it now.
RUntrusted JudgeOwnFile(int fd, int folderFd = -1);

// Opens the file `name` (Windows-1252) for reading by the rule of shared folders and judges
// what was opened (JudgeTrust): the descriptor only of a file that can be trusted. Else an
// invalid one, with `error` the system's error number of the open that failed, or 0 and
// `refused` telling why the file is not trusted.
CFileDescriptor OpenTrustedFile(const std::string& name, int& error, RUntrusted& refused);

// The same judged by JudgeOwnFile: the descriptor only of a file that is the user's own or
// root's and that no one else may write.
CFileDescriptor OpenOwnFile(const std::string& name, int& error, RUntrusted& refused);

// The system's library folders, owned by root, in the order they are searched for a bare
// library name: the folder the C library was loaded from, then the usual ones. Each ends with "/".
std::vector<std::string> SystemLibraryFolders();

class CDynamicLibrary {
public:
    CDynamicLibrary() = default;
    ~CDynamicLibrary();
    CDynamicLibrary(const CDynamicLibrary&) = delete;
    CDynamicLibrary& operator=(const CDynamicLibrary&) = delete;

    // Loads the first of `names` that the system can load; a name with a "/" is a path
    // (Windows-1252, converted for the system), a bare name is looked for in the system's
    // library folders (SystemLibraryFolders), never along a search path the environment gives
    // (an empty entry there would be the current folder). A path is opened by the rule of shared folders (platform/SharedFiles.h) and loaded from
    // the file that was opened ("/proc/self/fd/<n>", the descriptor held while the library
    // is), and only when no other user can have put it there: a regular file of this user's
    // or root's that no one else may write, in folders of this user's or root's that no one
    // else may write (a sticky folder, as /tmp, excepted). A library loaded before is
    // released first. False when none loads; LastError() tells why.
    bool Load(const std::vector<std::string>& names);

    // Releases the library; every resolved address becomes invalid.
    void Unload();

    bool IsLoaded() const { return mHandle != nullptr; }
    // The name (as given) of the library that was loaded, or "".
    const std::string& LoadedName() const { return mName; }
    // The file the library was loaded from, as the system names it now (Windows-1252); "" when
    // none is loaded.
    std::string LoadedFile() const;
    // The loader's text for the last failure, or "".
    const std::string& LastError() const { return mError; }
    // Why the last library that was found was not loaded because it is not trusted
    // (JudgeTrust); false (None) when none was refused so.
    const RUntrusted& Refused() const { return mRefused; }

    // The address of the exported symbol, or nullptr when the library is not loaded or
    // lacks it.
    void* Symbol(const char* name);

    // The symbol as a function pointer of type F (F must be a pointer to function).
    template <typename F>
    F Function(const char* name)
    {
        return reinterpret_cast<F>(Symbol(name));
    }

private:
    void* mHandle = nullptr;
    int mHeldFd = -1; // the file a library named by its path was loaded from
    std::string mName;
    std::string mError;
    RUntrusted mRefused;
};

} // namespace platform
