// quarvel_Kernel as a process on a project that an import killed between the renames of its
// files left half replaced (the new project file beside the former tables, or new tables of one
// folder beside former ones): the run is refused at its start naming the file, in the run's
// language, and writes nothing; once the set is put in place whole the project runs again.
#include "kernel/driver/tests/KernelTree.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "catalogues/LanguageTesk.h"
#include "foundation/tests/support/LanguageArgs.h"
#include "platform/CodePage.h"
#include "platform/TempFiles.h"
#include "platform/tests/support/KilledFileSet.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using kernel_test::Contains;
using kernel_test::KernelTree;
using test_support::ReadBytes;
using test_support::TempFolder;

class KernelIncompleteProject : public ::testing::Test {
protected:
    void SetUp() override
    {
        mTree.WriteProgramFolder();
        fs::copy_file(fs::path(QUARVEL_BIN_DIR) / "quarvel_Kernel", mTree.Prog() + "quarvel_Kernel");
        kernel_test::RProjectSpec spec;
        spec.Areas = "tab/Bodenbedeckung.txt";
        mTree.WriteProject(spec);
        mTemp.Write("proj/tab/Bodenbedeckung.txt", ReadBytes(mTree.Proj() + "areas.txt"));
        mTree.WriteParameters(KernelTree::QuietParameters());
    }

    int Run(const test_support::RLanguageArg& language = test_support::kLanguageArgs[0])
    {
        std::vector<std::string> argv = {mTree.Prog() + "quarvel_Kernel"};
        for (const std::string& arg : test_support::WithLanguage({mTree.ProjectFile(), "P", "B"}, language)) {
            argv.push_back(arg);
        }
        return kernel_test::RunProgram(argv, mTree.Prog(), mTemp.File("console.txt"), mConsole);
    }

    // The set an import writes here, each member with its bytes as they stand: the project, its
    // parameter file, and the tables in their folder.
    std::vector<std::pair<std::string, std::string>> ImportSet() const
    {
        std::vector<std::pair<std::string, std::string>> members;
        for (const char* name : {"site.wlp", "param.txt", "tab/Bodenbedeckung.txt"}) {
            members.emplace_back(mTree.Proj() + name, ReadBytes(mTree.Proj() + name));
        }
        return members;
    }

    static std::vector<std::string> NamesIn(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
            names.push_back(entry.path().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder mTemp{"quarvel-kernel-incomplete"};
    KernelTree mTree{mTemp};
    std::string mConsole;
};

TEST_F(KernelIncompleteProject, AProjectAnImportLeftHalfReplacedIsRefusedNamingItsFileUntilTheSetIsWhole)
{
    // The project as it stands runs (and stops for want of a source).
    ASSERT_EQ(Run(), 4) << mConsole;
    fs::remove_all(mTree.Proj() + "Out");
    fs::remove_all(mTree.Proj() + "Log");

    ASSERT_TRUE(test_support::CommitSetKilledBetweenRenames(ImportSet()));
    ASSERT_NE(platform::IncompleteSetOf(mTree.ProjectFile()), "");
    const std::vector<std::string> before = NamesIn(mTree.Proj());
    for (const test_support::RLanguageArg& language : test_support::kLanguageArgs) {
        SCOPED_TRACE(language.lang);
        EXPECT_EQ(Run(language), 2) << mConsole;
        EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(msg4065[language.lang] + msg1101d[language.lang]) +
                                           mTree.ProjectFile() + "\n"))
            << mConsole;
    }
    EXPECT_EQ(NamesIn(mTree.Proj()), before) << "nothing written beside the project";

    // The next import puts the whole set in place.
    platform::CFileSet set;
    for (const auto& [file, bytes] : ImportSet()) {
        ASSERT_TRUE(test_support::WriteBytes(set.AddFile(file), bytes));
    }
    ASSERT_TRUE(set.Commit());
    EXPECT_EQ(Run(), 4) << mConsole;
    EXPECT_FALSE(Contains(mConsole, platform::Cp1252ToUtf8(msg1101d.Text()))) << mConsole;
}

// The record of the half replaced set is another user's file (nobody's): the run is refused all
// the same, and names the record as that user's file, not as an import of this user's.
TEST_F(KernelIncompleteProject, AnotherUsersRecordIsNamedAsTheirFile)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    ASSERT_TRUE(test_support::CommitSetKilledBetweenRenames(ImportSet()));
    const std::string record = platform::IncompleteSetOf(mTree.ProjectFile());
    ASSERT_NE(record, "");
    const passwd* nobody = getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    ASSERT_EQ(chown(record.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    for (const test_support::RLanguageArg& language : test_support::kLanguageArgs) {
        SCOPED_TRACE(language.lang);
        EXPECT_EQ(Run(language), 2) << mConsole;
        const std::string named = Format(msgFileFailForeignSetRecord[language.lang], {record, "nobody"});
        const std::string refusal = platform::Cp1252ToUtf8(msg4065[language.lang] + named) + mTree.ProjectFile();
        EXPECT_TRUE(Contains(mConsole, refusal + "\n")) << mConsole;
        EXPECT_FALSE(Contains(mConsole, platform::Cp1252ToUtf8(msg1101d[language.lang]))) << mConsole;
    }
}

TEST_F(KernelIncompleteProject, ATableOfAnotherFolderLeftHalfReplacedIsRefusedNamingTheTable)
{
    // An import that writes the tables and not the project: the record lies beside them alone.
    const std::string table = mTree.Proj() + "tab/Bodenbedeckung.txt";
    ASSERT_TRUE(test_support::CommitSetKilledBetweenRenames(
        {{mTree.Proj() + "tab/Gebaeude.txt", "new buildings"}, {table, ReadBytes(table)}}));
    ASSERT_EQ(platform::IncompleteSetOf(mTree.ProjectFile()), "");
    EXPECT_EQ(Run(), 2) << mConsole;
    EXPECT_TRUE(Contains(mConsole, platform::Cp1252ToUtf8(msg4065.Text() + msg1101d.Text()) + table + "\n"))
        << mConsole;
}

} // namespace
