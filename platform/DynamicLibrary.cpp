// Run-time loading of shared libraries through dlopen/dlsym.

#include "platform/DynamicLibrary.h"

#include <dlfcn.h>

#include "platform/CodePage.h"

namespace platform {

CDynamicLibrary::~CDynamicLibrary()
{
    Unload();
}

bool CDynamicLibrary::Load(const std::vector<std::string>& names)
{
    Unload();
    mError.clear();
    for (const std::string& name : names) {
        // RTLD_LOCAL keeps two bindings of libraries with equal symbol names apart.
        void* handle = dlopen(Cp1252ToUtf8(name).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle != nullptr) {
            mHandle = handle;
            mName = name;
            mError.clear();
            return true;
        }
        const char* why = dlerror();
        mError = why != nullptr ? why : "cannot load " + name;
    }
    return false;
}

void CDynamicLibrary::Unload()
{
    if (mHandle != nullptr)
        dlclose(mHandle);
    mHandle = nullptr;
    mName.clear();
}

void* CDynamicLibrary::Symbol(const char* name)
{
    if (mHandle == nullptr)
        return nullptr;
    dlerror();
    return dlsym(mHandle, name);
}

} // namespace platform
