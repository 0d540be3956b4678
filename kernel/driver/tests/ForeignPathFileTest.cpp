// quarvel_Kernel as a process on a copy of the bundled example whose programs' folder every
// user may write into (sticky, as the system's temporary folder), run as root beside a second
// user ("nobody"). The path file names the tables and the output and log folders of the run,
// the projectile table the paths of every rifle: a path file or a table that another user can
// have put there, or may change, is not read, and the run ends naming it, its owner and what
// to do, without a file written where it pointed nor the project touched.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogues/FileFailure.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/DynamicLibrary.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

namespace kernel_foreign_path_file {

namespace fs = std::filesystem;
using test_support::TempFolder;

// Every file below `folder` with its bytes.
std::map<std::string, std::string> TreeBytes(const std::string& folder)
{
    std::map<std::string, std::string> bytes;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            bytes[entry.path().string()] = test_support::ReadBytes(entry.path());
        }
    }
    return bytes;
}

// The files of `after` that `before` does not hold as they are (made, changed) and those gone.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after)
{
    std::vector<std::string> changed;
    for (const auto& [name, bytes] : after) {
        const auto found = before.find(name);
        if (found == before.end() || found->second != bytes) {
            changed.push_back(name);
        }
    }
    for (const auto& [name, bytes] : before) {
        if (after.count(name) == 0) {
            changed.push_back(name);
        }
    }
    return changed;
}

uid_t NobodysUid()
{
    const passwd* nobody = getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : 65534;
}

class KernelForeignPathFile : public kernel_test::TwoUsersTest {
protected:
    // The example in `temp`: the programs' folder sticky and open to every user, its files
    // root's; the project in a folder of root's.
    void Place(const TempFolder& temp)
    {
        kernel_test::CopyExample(temp.File("Programm/"), temp.File("Projekt/"));
        fs::permissions(temp.Path(), fs::perms(0755));
        for (const auto& entry : fs::recursive_directory_iterator(temp.File("Programm"))) {
            fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644),
                            fs::perm_options::add);
        }
        fs::permissions(temp.File("Programm/quarvel_Kernel"), fs::perms(0755));
        fs::permissions(temp.File("Programm/baldll_kivo.so"), fs::perms(0755));
        ASSERT_EQ(chmod(temp.File("Programm").c_str(), 01777), 0);
    }

    int Run(const TempFolder& temp)
    {
        return kernel_test::RunProgram(
            test_support::WithLanguage(
                {temp.File("Programm/quarvel_Kernel"), temp.File("Projekt/Schiessanlage.wlp"), "P", "B"},
                test_support::kLanguageArgs[0]),
            temp.File("Projekt/"), temp.File("console.txt"), mConsole);
    }

    std::string mConsole;
};

// The path file of the programs' folder names the output and log folders of root's run: one
// that nobody wrote where there was none, and root's own that everyone may write (nobody's
// text in it), are not read. The run ends as for a path file it cannot read, naming the file,
// whose it is and what to do; nothing is made where the file pointed, the project stays as it
// was. Root's own file that no one else may write is read in the same folder.
TEST_F(KernelForeignPathFile, APathFileAnotherUserCanHavePutThereIsNotRead)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "another user's path file needs root";
    struct Row {
        const char* name;
        bool nobodys;            // nobody writes it where there is none; else root's own file
        mode_t mode;
        platform::EUntrusted why; // None: it is read
    };
    const Row rows[] = {
        {"nobody's path file where there was none", true, 0644, platform::EUntrusted::ForeignFile},
        {"root's path file that everyone may write", false, 0666, platform::EUntrusted::OthersWriteFile},
        {"root's own path file no one else may write", false, 0644, platform::EUntrusted::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp{"quarvel-foreign-paths"};
        Place(temp);
        const std::string paths = temp.File("Programm/PathsQuarvel.txt");
        // The example's path file with every folder of the run moved to where its writer wants it.
        std::string text = test_support::ReadBytes(paths);
        for (std::size_t at = text.find("Ausgabe\\"); at != std::string::npos; at = text.find("Ausgabe\\", at)) {
            text.replace(at, 8, "Fremd\\");
        }
        ASSERT_TRUE(fs::remove(paths));
        if (row.nobodys) {
            ASSERT_EQ(test_support::RunAsNobody([&paths, &text, &row] {
                          return test_support::WriteBytes(paths, text) && chmod(paths.c_str(), row.mode) == 0 ? 0 : 1;
                      }),
                      0);
        } else {
            ASSERT_TRUE(test_support::WriteBytes(paths, text));
            ASSERT_EQ(chmod(paths.c_str(), row.mode), 0);
        }
        const std::map<std::string, std::string> before = TreeBytes(temp.File("Projekt"));

        const int code = Run(temp);
        if (row.why == platform::EUntrusted::None) {
            EXPECT_EQ(code, 0) << mConsole;
            EXPECT_TRUE(fs::exists(temp.File("Projekt/Fremd/Resultate/Schiessanlage.wlr"))) << mConsole;
            continue;
        }
        EXPECT_EQ(code, 2) << mConsole;
        const std::string refusal = platform::Cp1252ToUtf8(
            UntrustedFileText(paths, platform::RUntrusted{row.why, "", row.nobodys ? NobodysUid() : 0}));
        EXPECT_TRUE(kernel_test::Contains(mConsole, refusal)) << refusal << "\n" << mConsole;
        EXPECT_TRUE(kernel_test::Contains(mConsole, row.nobodys ? "nobody" : "PathsQuarvel.txt")) << mConsole;
        EXPECT_FALSE(fs::exists(temp.File("Projekt/Fremd"))) << "nothing is made where the file pointed";
        EXPECT_EQ(Changed(before, TreeBytes(temp.File("Projekt"))), std::vector<std::string>{})
            << "the project stays as it was";
        EXPECT_EQ(test_support::ReadBytes(paths), text) << "the path file stays as its writer left it";
    }
}

// The projectile table beside the ballistics library gives the paths of the example's rifle:
// one that another user can have put there ends the run as a library that another user can have
// put there does, with the same code, naming the file, whose it is and what to do; no run
// computes approximated paths in its place and reports success.
TEST_F(KernelForeignPathFile, AProjectileTableAnotherUserCanHavePutThereEndsTheRunAsARefusedLibrary)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "another user's table needs root";
    struct Row {
        const char* name;
        const char* file; // in the programs' folder
        bool nobodys;     // nobody's file; else root's own that everyone may write
    };
    const Row rows[] = {
        {"root's library that everyone may write", "baldll_kivo.so", false},
        {"nobody's projectile table", "baldll_kivo.txt", true},
        {"root's projectile table that everyone may write", "baldll_kivo.txt", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp{"quarvel-foreign-table"};
        Place(temp);
        const std::string file = temp.File("Programm/") + row.file;
        if (row.nobodys) {
            ASSERT_EQ(chown(file.c_str(), NobodysUid(), static_cast<gid_t>(-1)), 0);
        } else {
            ASSERT_EQ(chmod(file.c_str(), 0666), 0);
        }
        const int code = Run(temp);
        EXPECT_EQ(code, 4) << mConsole;
        const platform::RUntrusted why{row.nobodys ? platform::EUntrusted::ForeignFile : platform::EUntrusted::OthersWriteFile,
                                       "", row.nobodys ? NobodysUid() : 0};
        const std::string refusal = platform::Cp1252ToUtf8(UntrustedFileText(file, why));
        EXPECT_TRUE(kernel_test::Contains(mConsole, refusal)) << refusal << "\n" << mConsole;
        EXPECT_FALSE(fs::exists(temp.File("Projekt/Ausgabe/Resultate/Schiessanlage.wlr"))) << mConsole;
    }
}

// The tables the path file names (weapons, bands, ground types, weather profiles) give the
// levels of root's run: one that nobody put into the programs' folder where root had none, one
// of nobody's among the weather profiles, and root's own that everyone may write are not read.
// The run ends as for a table it cannot read, with that table's code, naming the file, whose it
// is or that others may write it, and what to do; no result is written. Root's own table that
// no one else may write is read in the same folder.
TEST_F(KernelForeignPathFile, ATableAnotherUserCanHavePutThereIsNotRead)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "another user's table needs root";
    enum class EWho { NobodyMakesIt, NobodyOwnsIt, RootsForAll, RootsOwn };
    struct Row {
        const char* name;
        const char* file;  // in the programs' folder
        EWho who;
        const char* modes; // the run's modes
        int code;          // the code of a run that cannot read that table
    };
    const Row rows[] = {
        {"nobody's weapons where root had none", "Waffen.txt", EWho::NobodyMakesIt, "B", 4},
        {"root's weapons that everyone may write", "Waffen.txt", EWho::RootsForAll, "B", 4},
        {"nobody's weather profile", "meteo/Mitwind.mvp", EWho::NobodyOwnsIt, "BM", 4},
        {"nobody's ground types", "Bodentypen.txt", EWho::NobodyOwnsIt, "B", 4},
        {"root's band table that everyone may write", "Frequenztabelle.txt", EWho::RootsForAll, "B", 3},
        {"root's own weapons no one else may write", "Waffen.txt", EWho::RootsOwn, "B", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const TempFolder temp{"quarvel-foreign-tables"};
        Place(temp);
        const std::string file = temp.File("Programm/") + row.file;
        const std::string text = test_support::ReadBytes(file);
        switch (row.who) {
        case EWho::NobodyMakesIt:
            ASSERT_TRUE(fs::remove(file));
            ASSERT_EQ(test_support::RunAsNobody([&file, &text] {
                          return test_support::WriteBytes(file, text) && chmod(file.c_str(), 0644) == 0 ? 0 : 1;
                      }),
                      0);
            break;
        case EWho::NobodyOwnsIt:
            ASSERT_EQ(chown(file.c_str(), NobodysUid(), static_cast<gid_t>(-1)), 0);
            break;
        case EWho::RootsForAll:
            ASSERT_EQ(chmod(file.c_str(), 0666), 0);
            break;
        case EWho::RootsOwn:
            ASSERT_EQ(chmod(file.c_str(), 0644), 0);
            break;
        }
        const std::string results = temp.File("Projekt/Ausgabe/Resultate");

        const int code = kernel_test::RunProgram(
            test_support::WithLanguage({temp.File("Programm/quarvel_Kernel"), temp.File("Projekt/Schiessanlage.wlp"),
                                        "P", row.modes},
                                       test_support::kLanguageArgs[0]),
            temp.File("Projekt/"), temp.File("console.txt"), mConsole);
        EXPECT_EQ(code, row.code) << mConsole;
        if (row.who == EWho::RootsOwn) {
            EXPECT_TRUE(fs::exists(results + "/Schiessanlage.wlr")) << mConsole;
            continue;
        }
        const bool nobodys = row.who != EWho::RootsForAll;
        const platform::RUntrusted why{
            nobodys ? platform::EUntrusted::ForeignFile : platform::EUntrusted::OthersWriteFile, "",
            nobodys ? NobodysUid() : 0};
        const std::string refusal = platform::Cp1252ToUtf8(UntrustedFileText(file, why));
        EXPECT_TRUE(kernel_test::Contains(mConsole, refusal)) << refusal << "\n" << mConsole;
        EXPECT_TRUE(kernel_test::Contains(mConsole, nobodys ? "nobody" : "andere Benutzer")) << mConsole;
        EXPECT_FALSE(kernel_test::Contains(mConsole, "existiert nicht")) << mConsole;
        // No result claims a run that took the table.
        std::vector<std::string> written;
        if (fs::exists(results)) {
            for (const auto& entry : fs::recursive_directory_iterator(results)) {
                written.push_back(entry.path().string());
            }
        }
        EXPECT_EQ(written, std::vector<std::string>{}) << mConsole;
    }
}

} // namespace kernel_foreign_path_file
