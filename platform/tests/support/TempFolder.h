// Test support shared by the test folders: a fresh temporary folder that is removed with
// everything in it, and files written and read byte for byte. Standard library and
// GoogleTest only, so that the platform's tests can use it too.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_support {

// Writes the bytes unchanged (no line-end translation), replacing the file; false when it
// cannot be written.
inline bool WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out << bytes;
    out.close();
    return !out.fail();
}

// The file's bytes; empty when it cannot be read. A read that fails midway (a /proc file
// of a process that ended while it was read) also gives empty: the stream buffer throws
// there whatever the stream's exception mask says.
inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    try {
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return std::string();
    }
}

#ifdef QUARVEL_TEST_DATA
// A fixture file of the test folder's data/ by name.
inline std::string DataFile(const std::string& name)
{
    std::string path(QUARVEL_TEST_DATA);
    path += '/';
    path += name;
    return path;
}
#endif

// A fresh folder under the system's temporary folder, named `prefix` and six random
// characters (mkdtemp), so that parallel test runs never share one. Throws
// std::runtime_error when it cannot be made; as a fixture member that fails the test.
// The destructor gives back the owner's permissions a test may have taken away, then
// removes the folder with everything in it (links are removed, never followed).
class TempFolder {
public:
    explicit TempFolder(const std::string& prefix = "quarvel-test")
    {
        namespace fs = std::filesystem;
        std::string pattern = (fs::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot create a temporary folder " + pattern);
        mPath = pattern;
    }

    ~TempFolder()
    {
        namespace fs = std::filesystem;
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(mPath, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored) && !it->is_symlink(ignored))
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        }
        fs::remove_all(mPath, ignored);
    }

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

    // The folder as the programs take it: the path ending in "/".
    std::string Folder() const { return mPath.string() + "/"; }

    // The full name of an entry of the folder ("sub/name" for one in a sub-folder).
    std::string File(const std::string& name) const { return Folder() + name; }

    // Writes the bytes unchanged to that entry, creating the sub-folders on the way; its
    // full name. A failed write fails the calling test.
    std::string Write(const std::string& name, const std::string& bytes) const
    {
        const std::string file = File(name);
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ignored);
        if (!WriteBytes(file, bytes))
            ADD_FAILURE() << "cannot write " << file;
        return file;
    }

private:
    std::filesystem::path mPath;
};

} // namespace test_support
