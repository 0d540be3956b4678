// Tests of the task path file: loading the kernel folder's file, replacing and adding
// entries, writing "name value" lines with CR LF; a file another user can have put there
// names nothing, and a written file is made anew and put in place whole.
#include "multirun/PathsQuarvel.h"

#include "catalogues/FileFailure.h"
#include "platform/DynamicLibrary.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

const char* const kKernelPaths = "Parameter ..\\Par\\Quarvel.par\r\nWaffen Waffen.txt\r\n";

TEST(PathsQuarvel, LoadedEntriesAreReplacedAndWrittenInTheirOrder)
{
    TempFolder temp("quarvel-paths");
    temp.Write("kernel/pathsquarvel.TXT", "// comment\nParameter  ..\\Par\\Quarvel.par\r\n\r\nWaffen\tWaffen.txt\rLogdateipfad Log\n");
    CPathsQuarvel paths;
    EXPECT_FALSE(paths.SavePathsFile(temp.File("bin")));
    ASSERT_TRUE(paths.LoadPathsFile(temp.File("kernel")));
    EXPECT_EQ(paths.Value("parameter"), "..\\Par\\Quarvel.par");
    paths.SetValue("LOGDATEIPFAD", "../Log/");
    paths.SetValue("Plotpfad", "../Out/");
    std::filesystem::create_directory(temp.File("bin"));
    ASSERT_TRUE(paths.SavePathsFile(temp.File("bin/")));
    EXPECT_EQ(ReadBytes(temp.File("bin/PathsQuarvel.txt")),
              "Parameter ..\\Par\\Quarvel.par\r\nWaffen Waffen.txt\r\nLOGDATEIPFAD ../Log/\r\nPlotpfad ../Out/\r\n");
    EXPECT_FALSE(paths.SavePathsFile(temp.File("missing/")));
}

TEST(PathsQuarvel, AMissingFileLoadsNothing)
{
    TempFolder temp("quarvel-paths");
    CPathsQuarvel paths;
    EXPECT_FALSE(paths.LoadPathsFile(temp.Folder()));
    EXPECT_FALSE(paths.Loaded());
    paths.SetValue("Parameter", "x");
    EXPECT_EQ(paths.Value("Parameter"), "");
}

// The kernel folder's path file names the folders and settings of every task's kernel: one
// that another user can have put there or changed is not read, and the refusal names it, whose
// it is and what to do.
TEST(PathsQuarvel, AFileAnotherUserCanHavePutThereLoadsNothingAndIsNamed)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's file needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const struct {
        const char* name;
        mode_t folderMode;
        mode_t fileMode;
        bool nobodys;
        platform::EUntrusted why;
    } rows[] = {
        {"root's own file", 0755, 0644, false, platform::EUntrusted::None},
        {"nobody's file in a sticky folder", 01777, 0644, true, platform::EUntrusted::ForeignFile},
        {"root's file that everyone may write", 0755, 0666, false, platform::EUntrusted::OthersWriteFile},
        {"root's file in a folder everyone may write", 0777, 0644, false, platform::EUntrusted::OthersWriteFolder},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp("quarvel-paths");
        const std::string file = temp.Write("kernel/PathsQuarvel.txt", kKernelPaths);
        ASSERT_EQ(chmod(file.c_str(), row.fileMode), 0);
        ASSERT_EQ(chown(file.c_str(), row.nobodys ? nobody->pw_uid : 0, static_cast<gid_t>(-1)), 0);
        fs::permissions(temp.File("kernel"), fs::perms(row.folderMode));
        CPathsQuarvel paths;
        const bool loaded = paths.LoadPathsFile(temp.File("kernel/"));
        fs::permissions(temp.File("kernel"), fs::perms(0755));
        if (row.why == platform::EUntrusted::None) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(paths.Value("Waffen"), "Waffen.txt");
            EXPECT_EQ(paths.Refusal(), "");
            continue;
        }
        EXPECT_FALSE(loaded);
        EXPECT_FALSE(paths.Loaded());
        EXPECT_EQ(paths.Value("Waffen"), "");
        const platform::RUntrusted why{row.why, temp.File("kernel/"), row.nobodys ? nobody->pw_uid : 0};
        EXPECT_EQ(paths.Refusal(), UntrustedFileText(file, why));
        EXPECT_NE(paths.Refusal().find(row.nobodys ? "nobody" : file), std::string::npos) << paths.Refusal();
    }
}

// What stands under the name is never written into: a file linked to it keeps its bytes, and
// another user's file in a sticky folder is replaced by this user's own.
TEST(PathsQuarvel, ASavedFileIsMadeAnewAndPutInPlaceWhole)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's file needs root";
    }
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    const std::string before = "Parameter alt\r\n";
    const struct {
        const char* name;
        mode_t folderMode;
        bool linked;   // another file of the folder is a hard link to the file saved over
        bool nobodys;  // the file saved over is nobody's
    } rows[] = {
        {"a file linked to another", 0755, true, false},
        {"nobody's file in a sticky folder", 01777, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp("quarvel-paths");
        temp.Write("kernel/PathsQuarvel.txt", kKernelPaths);
        const std::string saved = temp.Write("bin/PathsQuarvel.txt", before);
        const std::string other = temp.File("bin/Kopie.txt");
        if (row.linked) {
            fs::create_hard_link(saved, other);
        }
        ASSERT_EQ(chown(saved.c_str(), row.nobodys ? nobody->pw_uid : 0, static_cast<gid_t>(-1)), 0);
        fs::permissions(temp.File("bin"), fs::perms(row.folderMode));
        CPathsQuarvel paths;
        ASSERT_TRUE(paths.LoadPathsFile(temp.File("kernel/")));
        paths.SetValue("Parameter", "./Par/Quarvel.par");
        EXPECT_TRUE(paths.SavePathsFile(temp.File("bin/")));
        fs::permissions(temp.File("bin"), fs::perms(0755));
        EXPECT_EQ(ReadBytes(saved), "Parameter ./Par/Quarvel.par\r\nWaffen Waffen.txt\r\n");
        struct stat info {};
        ASSERT_EQ(lstat(saved.c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 0u);
        EXPECT_EQ(info.st_nlink, 1u);
        if (row.linked) {
            EXPECT_EQ(ReadBytes(other), before) << "written through the link";
        }
        for (const auto& entry : fs::directory_iterator(temp.File("bin"))) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "PathsQuarvel.txt" || name == "Kopie.txt") << name << " left behind";
        }
    }
}

} // namespace
