// Files that belong together are replaced together: all or none, and a set that a killed
// writer left half replaced is named as incomplete until the next writer replaces it whole.
#include "platform/TempFiles.h"

#include "platform/StopPoint.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;

using Contents = std::map<std::string, std::string>;

// Every file of `folder` (not its sub-folders) with its bytes.
Contents ContentsOf(const std::string& folder)
{
    Contents contents;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            contents[entry.path().filename().string()] = ReadBytes(entry.path());
        }
    }
    return contents;
}

// The rating program's set: the text table and the dBASE table with its code-page file.
const Contents kEarlierSet = {
    {"Res_A7p.txt", "old text table\r\n"}, {"Res_A7p.dbf", "old dbf"}, {"Res_A7p.cpg", "UTF-8"}};

// Adds the set of the text table and the dBASE table over `folder` to `set` and writes each
// member's temporary with the new contents ("new " + the name; "1252" for the code page).
void WriteNewSet(platform::CFileSet& set, const std::string& folder)
{
    ASSERT_TRUE(test_support::WriteBytes(set.AddFile(folder + "Res_A7p.txt"), "new Res_A7p.txt"));
    const std::string table = set.AddTable(folder + "Res_A7p.dbf");
    ASSERT_TRUE(test_support::WriteBytes(table, "new Res_A7p.dbf"));
    ASSERT_TRUE(test_support::WriteBytes(fs::path(table).replace_extension(".cpg"), "1252"));
}

const Contents kNewSet = {
    {"Res_A7p.txt", "new Res_A7p.txt"}, {"Res_A7p.dbf", "new Res_A7p.dbf"}, {"Res_A7p.cpg", "1252"}};

void WriteAll(TempFolder& temp, const Contents& contents)
{
    for (const auto& [name, bytes] : contents) {
        temp.Write(name, bytes);
    }
}

TEST(FileSet, ASetReplacesTheEarlierOneWholeAndLeavesNothingElse)
{
    TempFolder temp;
    WriteAll(temp, kEarlierSet);
    platform::CFileSet set;
    WriteNewSet(set, temp.Folder());
    ASSERT_TRUE(set.Commit());
    EXPECT_EQ(ContentsOf(temp.Path()), kNewSet);
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Res_A7p.txt")), "");

    // A table whose earlier code-page file is written in another case: the new one takes the
    // table's own stem, the other goes; without a new one, the old one goes all the same.
    temp.Write("Grid.dbf", "old");
    temp.Write("Grid.CPG", "UTF-8");
    temp.Write("Bare.dbf", "old");
    temp.Write("Bare.cpg", "UTF-8");
    platform::CFileSet tables;
    const std::string grid = tables.AddTable(temp.File("Grid.dbf"));
    test_support::WriteBytes(grid, "new grid");
    test_support::WriteBytes(fs::path(grid).replace_extension(".cpg"), "1252");
    test_support::WriteBytes(tables.AddTable(temp.File("Bare.dbf")), "new bare");
    ASSERT_TRUE(tables.Commit());
    Contents expected = kNewSet;
    expected.insert({{"Grid.dbf", "new grid"}, {"Grid.cpg", "1252"}, {"Bare.dbf", "new bare"}});
    EXPECT_EQ(ContentsOf(temp.Path()), expected);
}

TEST(FileSet, ASetGivenUpOrRefusedLeavesTheEarlierSetAsItWas)
{
    TempFolder temp;
    WriteAll(temp, kEarlierSet);
    {
        // Given up (a writer that failed before the commit): the object's end removes what it wrote.
        platform::CFileSet set;
        WriteNewSet(set, temp.Folder());
    }
    EXPECT_EQ(ContentsOf(temp.Path()), kEarlierSet);

    // The first rename fails (a folder stands in the text table's place): nothing moved, so
    // no journal calls the earlier set incomplete, and the failure names the file.
    fs::create_directories(temp.File("Res_A9p.txt/inside"));
    platform::CFileSet refused;
    test_support::WriteBytes(refused.AddFile(temp.File("Res_A9p.txt")), "new");
    WriteNewSet(refused, temp.Folder());
    EXPECT_FALSE(refused.Commit());
    EXPECT_EQ(refused.FailedFile(), temp.File("Res_A9p.txt"));
    EXPECT_NE(refused.FailedError(), 0);
    EXPECT_EQ(ContentsOf(temp.Path()), kEarlierSet);
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Res_A7p.dbf")), "");
}

TEST(FileSet, OnAFullDiskTheEarlierSetStaysByteForByte)
{
    test_support::SmallFileSystem disk(64 * 1024);
    if (!disk.Mounted()) {
        GTEST_SKIP() << "a file system of its own needs root";
    }
    for (const auto& [name, bytes] : kEarlierSet) {
        ASSERT_TRUE(test_support::WriteBytes(disk.Path() + "/" + name, bytes));
    }
    platform::CFileSet set;
    WriteNewSet(set, disk.Folder());
    ASSERT_TRUE(disk.FillLeaving(0));
    EXPECT_FALSE(set.Commit());
    EXPECT_EQ(set.FailedError(), ENOSPC);
    Contents expected = kEarlierSet;
    expected["Fuellung.bin"] = ReadBytes(disk.Path() + "/Fuellung.bin");
    EXPECT_EQ(ContentsOf(disk.Path()), expected);
}

// Commits the new set in a child that is killed where its first member is in place and the
// others are not; the child is reaped.
void CommitKilledBetweenRenames(const std::string& folder)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(platform::kStopAtVariable, platform::kStopSetBetweenRenames, 1);
        platform::CFileSet set;
        WriteNewSet(set, folder);
        set.Commit();
        _exit(0);
    }
    const bool stopped = test_support::WaitUntilStopped(child);
    if (stopped) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(stopped) << "the commit passed no point between its renames";
}

TEST(FileSet, AWriterKilledBetweenItsRenamesLeavesTheSetNamedIncompleteUntilTheNextCommit)
{
    TempFolder temp;
    WriteAll(temp, kEarlierSet);
    temp.Write("Other.txt", "someone else's");
    CommitKilledBetweenRenames(temp.Folder());

    // The text table is new, the dBASE table old: no reader may take the two as one result.
    EXPECT_EQ(ReadBytes(temp.File("Res_A7p.txt")), "new Res_A7p.txt");
    EXPECT_EQ(ReadBytes(temp.File("Res_A7p.dbf")), "old dbf");
    const std::string journal = temp.File("Res_A7p.txt.~quarvelset");
    EXPECT_EQ(ReadBytes(journal),
              "Quarvel: unvollstaendig ersetzte Dateien (Lauf abgebrochen)\r\nRes_A7p.txt\r\nRes_A7p.cpg\r\n"
              "Res_A7p.dbf\r\n");
    for (const char* member : {"Res_A7p.txt", "Res_A7p.dbf", "Res_A7p.cpg", "RES_A7P.DBF"}) {
        EXPECT_EQ(platform::IncompleteSetOf(temp.File(member)), journal) << member;
    }
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Other.txt")), "");
    // Through a link the set of the file it names is asked.
    fs::create_symlink(temp.File("Res_A7p.dbf"), temp.File("Link.dbf"));
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Link.dbf")), journal);

    // Members written anew one by one after the record (as the kernel writes its grids) make
    // it count no more; one of them alone does not. (The members the killed writer left are
    // and the record are dated back, so that the test does not hang on the clock's grain.)
    const fs::file_time_type recorded = fs::last_write_time(journal) - std::chrono::seconds(5);
    fs::last_write_time(journal, recorded);
    for (const char* member : {"Res_A7p.txt", "Res_A7p.cpg", "Res_A7p.dbf"}) {
        fs::last_write_time(temp.File(member), recorded - std::chrono::seconds(5));
    }
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Res_A7p.dbf")), journal);
    temp.Write("Res_A7p.txt", "rewritten");
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Res_A7p.dbf")), journal);
    for (const char* member : {"Res_A7p.cpg", "Res_A7p.dbf"}) {
        temp.Write(member, std::string("rewritten ") + member);
    }
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Res_A7p.dbf")), "");

    // The killed writer's temporaries go with the next sweep; the journal does not.
    EXPECT_EQ(platform::RemoveLeftTemporaries(temp.Folder()), 2);
    EXPECT_TRUE(fs::exists(journal));

    // The next commit of the set replaces it whole and removes the journal.
    platform::CFileSet next;
    WriteNewSet(next, temp.Folder());
    ASSERT_TRUE(next.Commit());
    Contents expected = kNewSet;
    expected["Other.txt"] = "someone else's";
    EXPECT_EQ(ContentsOf(temp.Path()), expected);
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Res_A7p.dbf")), "");
}

TEST(FileSet, ATableKilledBetweenItsRenamesKeepsACodePageFileAndIsNamedIncomplete)
{
    TempFolder temp;
    temp.Write("Korr.dbf", "old table");
    temp.Write("Korr.cpg", "UTF-8");
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setenv(platform::kStopAtVariable, platform::kStopSetBetweenRenames, 1);
        const std::string temporary = platform::TemporaryTableName(temp.File("Korr.dbf"));
        test_support::WriteBytes(temporary, "new table");
        test_support::WriteBytes(fs::path(temporary).replace_extension(".cpg"), "1252");
        platform::CommitTable(temporary, temp.File("Korr.dbf"));
        _exit(0);
    }
    const bool stopped = test_support::WaitUntilStopped(child);
    if (stopped) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    ASSERT_TRUE(stopped) << "the table's commit passed no point between its renames";
    // A table is never left without a code-page file, and the pair is named as incomplete.
    EXPECT_EQ(ReadBytes(temp.File("Korr.cpg")), "1252");
    EXPECT_EQ(ReadBytes(temp.File("Korr.dbf")), "old table");
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Korr.dbf")), temp.File("Korr.dbf.~quarvelset"));
}

} // namespace
