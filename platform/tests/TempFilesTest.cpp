// Temporary result names, their renaming and the clean-up of those a killed run left, on a
// temporary folder. A process that ran and ended gives the id of a writer that is gone.
#include "platform/TempFiles.h"

#include "platform/Spawn.h"
#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

std::string GonePid()
{
    int error = 0;
    const pid_t pid = platform::Spawn({"/bin/true"}, {}, error);
    platform::WaitForChild(pid);
    return std::to_string(pid);
}

TEST(TempFiles, ATemporaryLiesBesideItsTargetAndTheRenameReplacesTheTarget)
{
    TempFolder temp;
    const std::string target = temp.File("Res_LAE_Day.wlm");
    const std::string own = std::to_string(getpid());
    EXPECT_EQ(platform::TemporaryName(target), target + "." + own + ".part");
    temp.Write("Res_LAE_Day.wlm", "old");
    const std::string temporary = temp.Write("Res_LAE_Day.wlm." + own + ".part", "new whole");
    EXPECT_EQ(ReadBytes(target), "old") << "the target keeps its bytes until the rename";
    ASSERT_TRUE(platform::CommitFile(temporary, target));
    EXPECT_EQ(ReadBytes(target), "new whole");
    EXPECT_FALSE(fs::exists(temporary));

    // A rename that cannot be done (the folder is gone) gives up the temporary.
    const std::string lost = temp.Write("lost." + own + ".part", "x");
    EXPECT_FALSE(platform::CommitFile(lost, temp.File("none/lost")));
    EXPECT_FALSE(fs::exists(lost));
}

TEST(TempFiles, ATableIsRenamedWithItsCodePageFile)
{
    TempFolder temp;
    const std::string target = temp.File("Res_A7p.dbf");
    const std::string temporary = platform::TemporaryTableName(target);
    EXPECT_EQ(temporary, target + "." + std::to_string(getpid()) + ".part.dbf");
    temp.Write(fs::path(temporary).filename().string(), "table");
    temp.Write(fs::path(temporary).replace_extension(".cpg").filename().string(), "1252");
    ASSERT_TRUE(platform::CommitTable(temporary, target));
    EXPECT_EQ(ReadBytes(target), "table");
    EXPECT_EQ(ReadBytes(temp.File("Res_A7p.cpg")), "1252");
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 2);

    // Without a code-page file only the table moves, and the code-page file of the table
    // it replaces (in another case, as a GIS program may write it) goes.
    temp.Write("Other.dbf", "old");
    temp.Write("Other.CPG", "UTF-8");
    const std::string second = platform::TemporaryTableName(temp.File("Other.dbf"));
    temp.Write(fs::path(second).filename().string(), "other");
    ASSERT_TRUE(platform::CommitTable(second, temp.File("Other.dbf")));
    EXPECT_EQ(ReadBytes(temp.File("Other.dbf")), "other");
    EXPECT_FALSE(fs::exists(temp.File("Other.CPG")));
    EXPECT_FALSE(fs::exists(temp.File("Other.cpg")));

    // A table given up goes with its code-page file.
    const std::string third = platform::TemporaryTableName(temp.File("Third.dbf"));
    temp.Write(fs::path(third).filename().string(), "half");
    temp.Write(fs::path(third).replace_extension(".cpg").filename().string(), "1252");
    platform::DiscardTable(third);
    EXPECT_EQ(std::distance(fs::directory_iterator(temp.Path()), fs::directory_iterator()), 3);
}

TEST(TempFiles, OnlyTemporariesOfWritersThatAreGoneAreRemoved)
{
    TempFolder temp;
    const std::string gone = GonePid();
    const std::string running = std::to_string(getppid());
    struct Row {
        const char* name;
        std::string file;
        bool removed;
    };
    const Row rows[] = {
        {"writer gone", "Res_LAE_Day.wlm." + gone + ".part", true},
        {"table of a writer gone", "Res_A7p.dbf." + gone + ".part.dbf", true},
        {"code page of a writer gone", "Res_A7p.dbf." + gone + ".part.cpg", true},
        {"own id: left by an earlier process of that id", "Res.wlr." + std::to_string(getpid()) + ".part", true},
        {"writer still running", "Res_LAE_Eve.wlm." + running + ".part", false},
        {"no id", "Res.wlr.part", false},
        {"id not after a dot", "Res" + gone + ".part", false},
        {"more than one extension after it", "Res.wlr." + gone + ".part.x.y", false},
        {"a user's file", "Notes.part.txt", false},
        // Names of the user's own that only look like ours.
        {"an extension the scheme never makes", "Plan." + gone + ".part.pdf", false},
        {"a number no process id reaches (a date)", "Messung.20240301.part", false},
        {"a result", "Res_LAE_Day.wlm", false},
    };
    for (const Row& row : rows) {
        temp.Write(row.file, "x");
    }
    fs::create_directories(temp.File("sub." + gone + ".part"));
    temp.Write("sub/inner.wlm." + gone + ".part", "x");
    const int expected = static_cast<int>(std::count_if(std::begin(rows), std::end(rows), [](const Row& r) { return r.removed; }));
    EXPECT_EQ(platform::RemoveLeftTemporaries(temp.Folder()), expected);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::IsLeftTemporary(row.file), row.removed);
        EXPECT_EQ(fs::exists(temp.File(row.file)), !row.removed);
    }
    EXPECT_TRUE(fs::exists(temp.File("sub." + gone + ".part"))) << "a folder is not touched";
    EXPECT_TRUE(fs::exists(temp.File("sub/inner.wlm." + gone + ".part"))) << "nor what it holds";
    EXPECT_EQ(platform::RemoveLeftTemporaries(temp.File("missing/")), 0);
}

TEST(TempFiles, EachOutputFolderIsSweptOnceAndAnUnusedOneNotAtAll)
{
    TempFolder temp;
    const std::string gone = GonePid();
    fs::create_directories(temp.File("a"));
    fs::create_directories(temp.File("b"));
    temp.Write("a/Res.wlr." + gone + ".part", "x");
    temp.Write("b/Res.wld." + gone + ".part", "x");
    temp.Write("b/Res.wlt." + gone + ".part", "x");
    temp.Write("c." + gone + ".part", "x");
    const std::string a = temp.File("a/");
    const std::string b = temp.File("b/");
    // The current folder holds a temporary too: an empty name (no folder) must not sweep it.
    const test_support::CurrentFolderGuard inTemp(temp.Path());
    // Each file is counted once although its folder is named twice.
    EXPECT_EQ(platform::RemoveLeftTemporaries(std::vector<std::string> {a, "", b, a, b}), 3);
    EXPECT_TRUE(fs::is_empty(temp.File("a")));
    EXPECT_TRUE(fs::is_empty(temp.File("b")));
    EXPECT_TRUE(fs::exists(temp.File("c." + gone + ".part")));
}

} // namespace
