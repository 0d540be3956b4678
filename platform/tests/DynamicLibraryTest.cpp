// Loading shared libraries at run time: the first loadable name wins, symbols resolve to
// callable functions, failures leave the object unloaded with a reason.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>
#include <pwd.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/DynamicLibrary.h"
#include "platform/tests/support/OneOwnerFileSystem.h"
#include "platform/tests/support/TempFolder.h"

using platform::CDynamicLibrary;

TEST(DynamicLibrary, FirstLoadableNameWinsAndItsFunctionsWork)
{
    CDynamicLibrary lib;
    ASSERT_TRUE(lib.Load({"libdoes-not-exist.so.9", "libm.so.6"})) << lib.LastError();
    EXPECT_TRUE(lib.IsLoaded());
    EXPECT_EQ(lib.LoadedName(), "libm.so.6");
    using CosFn = double (*)(double);
    const auto cosFn = lib.Function<CosFn>("cos");
    ASSERT_NE(cosFn, nullptr);
    EXPECT_DOUBLE_EQ(cosFn(0.5), std::cos(0.5));
    EXPECT_EQ(lib.Symbol("no_such_function_here"), nullptr);
}

TEST(DynamicLibrary, NothingLoadableLeavesItUnloadedWithAReason)
{
    CDynamicLibrary lib;
    EXPECT_FALSE(lib.Load({"/nonexistent/folder/libx.so", "libdoes-not-exist.so.9"}));
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_FALSE(lib.LastError().empty());
    EXPECT_EQ(lib.Symbol("cos"), nullptr);
    EXPECT_FALSE(lib.Load({}));
}

TEST(DynamicLibrary, UnloadForgetsTheLibrary)
{
    CDynamicLibrary lib;
    ASSERT_TRUE(lib.Load({"libm.so.6"}));
    lib.Unload();
    EXPECT_FALSE(lib.IsLoaded());
    EXPECT_EQ(lib.LoadedName(), "");
    EXPECT_EQ(lib.Symbol("cos"), nullptr);
}

namespace dynamic_library_test {

namespace fs = std::filesystem;

// The file the system loads for `name` (a bare library name).
std::string SystemLibraryFile(const char* name)
{
    void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    link_map* map = nullptr;
    std::string file;
    if (handle != nullptr && dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr) {
        file = map->l_name;
    }
    if (handle != nullptr) {
        dlclose(handle);
    }
    return file;
}

// A library given by its path is loaded only when no other user can have put it there: the
// file and every folder on its way are this user's or root's and no one else may write them
// (a sticky folder, as /tmp, excepted); otherwise it is refused, naming the file. A library
// loaded is the file that was checked, which its own code finds as its file.
TEST(DynamicLibrary, ALibraryByPathLoadsOnlyWhereNoOtherUserCanHavePutIt)
{
    const std::string original = SystemLibraryFile("libm.so.6");
    ASSERT_FALSE(original.empty());
    const bool asRoot = geteuid() == 0;
    const passwd* nobody = getpwnam("nobody");
    const uid_t other = nobody != nullptr ? nobody->pw_uid : 65534;
    struct RRow {
        const char* name;
        fs::perms above;  // the folder the library's folder lies in
        fs::perms folder; // the library's folder
        fs::perms file;
        bool othersFolder; // the library's folder belongs to another user (needs root)
        bool othersFile;   // the library belongs to another user (needs root)
        bool loads;
    };
    const RRow rows[] = {
        {"own folder and file, no one else may write", fs::perms(0755), fs::perms(0755), fs::perms(0644), false, false, true},
        {"a sticky folder everyone may write", fs::perms(0755), fs::perms(01777), fs::perms(0644), false, false, true},
        {"the file writable by everyone", fs::perms(0755), fs::perms(0755), fs::perms(0666), false, false, false},
        {"the file writable by its group", fs::perms(0755), fs::perms(0755), fs::perms(0664), false, false, false},
        {"its folder writable by everyone", fs::perms(0755), fs::perms(0777), fs::perms(0644), false, false, false},
        {"its folder writable by its group (set-group-ID)", fs::perms(0755), fs::perms(02775), fs::perms(0644), false,
         false, false},
        {"a folder above writable by everyone", fs::perms(0777), fs::perms(0755), fs::perms(0644), false, false, false},
        {"the file another user's", fs::perms(0755), fs::perms(0755), fs::perms(0644), false, true, false},
        {"its folder another user's", fs::perms(0755), fs::perms(0755), fs::perms(0644), true, false, false},
    };
    test_support::TempFolder temp("quarvel-dynlib");
    fs::permissions(temp.Path(), fs::perms(0755));
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const RRow& row = rows[r];
        SCOPED_TRACE(row.name);
        if ((row.othersFolder || row.othersFile) && !asRoot) {
            continue;
        }
        const std::string above = temp.File("row" + std::to_string(r));
        const std::string folder = above + "/lib";
        const std::string file = folder + "/libcopy.so";
        fs::create_directories(folder);
        fs::copy_file(original, file);
        fs::permissions(file, row.file);
        fs::permissions(folder, row.folder);
        fs::permissions(above, row.above);
        if (row.othersFile) {
            ASSERT_EQ(chown(file.c_str(), other, static_cast<gid_t>(-1)), 0);
        }
        if (row.othersFolder) {
            ASSERT_EQ(chown(folder.c_str(), other, static_cast<gid_t>(-1)), 0);
        }
        CDynamicLibrary lib;
        EXPECT_EQ(lib.Load({file}), row.loads) << lib.LastError();
        EXPECT_EQ(lib.IsLoaded(), row.loads);
        if (row.loads) {
            using CosFn = double (*)(double);
            const auto cosFn = lib.Function<CosFn>("cos");
            ASSERT_NE(cosFn, nullptr);
            EXPECT_DOUBLE_EQ(cosFn(0.25), std::cos(0.25));
            // The library's own code finds the file it was loaded from.
            Dl_info info{};
            ASSERT_NE(dladdr(reinterpret_cast<void*>(cosFn), &info), 0);
            EXPECT_EQ(fs::canonical(info.dli_fname).string(), fs::canonical(file).string());
        } else {
            EXPECT_NE(lib.LastError().find(file), std::string::npos) << lib.LastError();
        }
    }
    // A link in a folder of this user's to a library in a folder everyone may write: what is
    // loaded is judged where it lies.
    const std::string open = temp.File("open");
    fs::create_directories(open);
    fs::copy_file(original, open + "/libcopy.so");
    fs::permissions(open, fs::perms(0777));
    fs::create_directories(temp.File("own"));
    fs::create_symlink(open + "/libcopy.so", temp.File("own/libcopy.so"));
    CDynamicLibrary linked;
    EXPECT_FALSE(linked.Load({temp.File("own/libcopy.so")}));
}

// A file that names only the data and folders of a run (the path file the driver writes for
// each task's kernel) is opened when it is the user's own and no one else may write it, judged
// with the folder the open reached. On an ordinary folder nobody's file is refused. On a file
// system that reports one owner for every entry (the seam, a bindfs view forced to nobody) the
// file another process of the user's wrote there (the driver, an earlier run), reported as
// that owner's as everything there, is the user's own and opened; one that others may write
// is refused there too.
TEST(DynamicLibrary, AnOwnFileIsJudgedWithTheFolderItLiesIn)
{
    const passwd* nobody = getpwnam("nobody");
    const uid_t nobodys = nobody != nullptr ? nobody->pw_uid : 65534;
    test_support::TempFolder temp("quarvel-own-file");
    fs::permissions(temp.Path(), fs::perms(0755));
    // Written by name, not by this process's exclusive making: as another process's file.
    const auto written = [](const std::string& file, fs::perms mode) {
        const bool done = test_support::WriteBytes(file, "Parameter Quarvel.par\r\n");
        fs::permissions(file, mode);
        return done;
    };
    fs::create_directory(temp.File("Bin"));
    ASSERT_TRUE(written(temp.File("Bin/PathsQuarvel.txt"), fs::perms(0644)));
    ASSERT_TRUE(written(temp.File("Bin/Offen.txt"), fs::perms(0666)));
    struct Row {
        const char* name;
        std::string file;
        bool everyFileNobodys; // the seam
        platform::EUntrusted why;
        uid_t owner; // the owner a refusal names
    };
    std::vector<Row> rows = {
        {"an ordinary folder: the user's file", temp.File("Bin/PathsQuarvel.txt"), false, platform::EUntrusted::None, 0},
        {"every entry reported as nobody's: a file another process wrote", temp.File("Bin/PathsQuarvel.txt"), true,
         platform::EUntrusted::None, 0},
        {"every entry reported as nobody's: a file others may write", temp.File("Bin/Offen.txt"), true,
         platform::EUntrusted::OthersWriteFile, nobodys},
    };
    if (geteuid() == 0) {
        ASSERT_TRUE(written(temp.File("Bin/Fremd.txt"), fs::perms(0644)));
        ASSERT_EQ(chown(temp.File("Bin/Fremd.txt").c_str(), nobodys, static_cast<gid_t>(-1)), 0);
        rows.push_back({"an ordinary folder: nobody's file", temp.File("Bin/Fremd.txt"), false,
                        platform::EUntrusted::ForeignFile, nobodys});
    }
    const test_support::CNobodysMount view;
    if (view.Mounted()) {
        fs::create_directory(view.Source() + "Bin");
        ASSERT_TRUE(written(view.Source() + "Bin/PathsQuarvel.txt", fs::perms(0644)));
        ASSERT_TRUE(written(view.Source() + "Bin/Offen.txt", fs::perms(0666)));
        rows.push_back({"a view forced to nobody: the file the driver wrote", view.Folder() + "Bin/PathsQuarvel.txt",
                        false, platform::EUntrusted::None, 0});
        rows.push_back({"a view forced to nobody: a file others may write", view.Folder() + "Bin/Offen.txt", false,
                        platform::EUntrusted::OthersWriteFile, nobodys});
    }
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::optional<test_support::CEveryFileReportedAsNobodys> seam;
        if (row.everyFileNobodys) {
            seam.emplace();
        }
        int error = 0;
        platform::RUntrusted refused;
        const platform::CFileDescriptor file = platform::OpenOwnFile(row.file, error, refused);
        EXPECT_EQ(error, 0) << std::strerror(error);
        EXPECT_EQ(refused.Why, row.why) << refused.Entry;
        if (row.why == platform::EUntrusted::None) {
            EXPECT_TRUE(file);
            char bytes[9] = {};
            EXPECT_EQ(file ? read(file.Get(), bytes, sizeof bytes - 1) : -1, 8);
            EXPECT_STREQ(bytes, "Paramete");
        } else {
            EXPECT_FALSE(file);
            EXPECT_EQ(refused.Owner, row.owner);
            EXPECT_NE(refused.Entry.find(fs::path(row.file).filename().string()), std::string::npos) << refused.Entry;
        }
    }
}

} // namespace dynamic_library_test
