// Run-time loading of a shared library (the stand-in for loading a DLL by name): the
// shapefile library and the ballistics library are bound through it. Thread-compatible:
// load and resolve before threads start; resolved functions may then be called anywhere.
#pragma once

#include <string>
#include <vector>

namespace platform {

class CDynamicLibrary {
public:
    CDynamicLibrary() = default;
    ~CDynamicLibrary();
    CDynamicLibrary(const CDynamicLibrary&) = delete;
    CDynamicLibrary& operator=(const CDynamicLibrary&) = delete;

    // Loads the first of `names` that the system can load; a name with a "/" is a path
    // (Windows-1252, converted for the system), a bare name is searched as dlopen searches.
    // A path is opened by the rule of shared folders (platform/SharedFiles.h) and loaded from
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
    // The loader's text for the last failure, or "".
    const std::string& LastError() const { return mError; }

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
};

} // namespace platform
