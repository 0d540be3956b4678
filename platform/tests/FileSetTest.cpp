// Files that belong together are replaced together: all or none, and a set that a killed
// writer left half replaced is named as incomplete until the next writer replaces it whole.
#include "platform/TempFiles.h"

#include "platform/DiskFlush.h"
#include "platform/SharedFiles.h"
#include "platform/StopPoint.h"
#include "platform/tests/support/FaultChoice.h"
#include "platform/tests/support/ForeseenTemporaries.h"
#include "platform/tests/support/KilledFileSet.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/SmallFileSystem.h"
#include "platform/tests/support/StoppedProgram.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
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

// 64-bit FNV-1a, as the records note a member's content.
std::string Checksum(const std::string& bytes)
{
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const unsigned char c : bytes) {
        hash = (hash ^ c) * 0x100000001b3ULL;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return std::to_string(bytes.size()) + "/" + text;
}

// A record's line of the member `name`, renamed `place`-th, that held `before` and is given `after`.
std::string RecordLine(int place, const std::string& before, const std::string& after, const std::string& name)
{
    return std::to_string(place) + "\t" + Checksum(before) + "\t" + Checksum(after) + "\t" + name + "\r\n";
}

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

// In a folder every user may write, another user foresees the names of a set's temporaries
// and puts links to root's notes there. The writers of a set open the names it hands out by
// the rule of shared folders (made or emptied, never through another user's link): the
// members are written and put in place all the same, and the notes stay as they were.
TEST(FileSet, MembersAreWrittenBesideLinksAtTheirForeseenTemporaryNames)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    test_support::ForeseenTemporaryLinks shared;
    const std::string text = shared.Shared() + "Res_A7p.txt";
    const std::string table = shared.Shared() + "Res_A7p.dbf";
    const std::string foreseenTable = test_support::ForeseenTemporary(table) + ".dbf";
    ASSERT_TRUE(shared.LinkAs({test_support::ForeseenTemporary(text), foreseenTable,
                               fs::path(foreseenTable).replace_extension(".cpg").string()}));
    const auto write = [](const std::string& name, const std::string& bytes) {
        int error = 0;
        const platform::CFileDescriptor fd = platform::OpenSharedFile(name, platform::ESharedOpen::Write, error);
        return fd && ::write(fd.Get(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    };
    platform::CFileSet set;
    EXPECT_TRUE(write(set.AddFile(text), "new text"));
    const std::string tableTemporary = set.AddTable(table);
    EXPECT_TRUE(write(tableTemporary, "new dbf"));
    EXPECT_TRUE(write(fs::path(tableTemporary).replace_extension(".cpg").string(), "1252"));
    ASSERT_TRUE(set.Commit()) << set.FailedFile() << " " << set.FailedError();
    EXPECT_EQ(ReadBytes(text), "new text");
    EXPECT_EQ(ReadBytes(table), "new dbf");
    EXPECT_EQ(ReadBytes(shared.Shared() + "Res_A7p.cpg"), "1252");
    EXPECT_TRUE(shared.Untouched());
    EXPECT_TRUE(shared.LinksStay());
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

// Commits the new set over `folder` in a child that is killed at `point` of the commit; the
// child is reaped. False when it never got there.
bool CommitKilledAt(const char* point, const std::string& folder)
{
    return test_support::RunKilledAt(point, [&folder] {
        platform::CFileSet set;
        WriteNewSet(set, folder);
        set.Commit();
    });
}

// Commits the new set in a child that is killed where its first member is in place and the
// others are not; the child is reaped.
void CommitKilledBetweenRenames(const std::string& folder)
{
    ASSERT_TRUE(CommitKilledAt(platform::kStopSetBetweenRenames, folder))
        << "the commit passed no point between its renames";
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
    // Each member with its place in the order of the renames, what it held and what the set
    // puts there; the first and the last to be renamed come first.
    EXPECT_EQ(ReadBytes(journal), "Quarvel: unvollstaendig ersetzte Dateien (Lauf abgebrochen)\r\nDateien: 3\r\n"
                                      + RecordLine(1, kEarlierSet.at("Res_A7p.txt"), "new Res_A7p.txt", "Res_A7p.txt")
                                      + RecordLine(3, "old dbf", "new Res_A7p.dbf", "Res_A7p.dbf")
                                      + RecordLine(2, "UTF-8", "1252", "Res_A7p.cpg") + "Ende\r\n");
    for (const char* member : {"Res_A7p.txt", "Res_A7p.dbf", "Res_A7p.cpg", "RES_A7P.DBF"}) {
        EXPECT_EQ(platform::IncompleteSetOf(temp.File(member)), journal) << member;
    }
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Other.txt")), "");
    // Through a link the set of the file it names is asked.
    fs::create_symlink(temp.File("Res_A7p.dbf"), temp.File("Link.dbf"));
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Link.dbf")), journal);

    // Members written anew one by one after the record (as the kernel writes its grids) make
    // it count no more; one of them alone does not.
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
    ASSERT_TRUE(test_support::RunKilledAt(platform::kStopSetBetweenRenames, [&temp] {
        const std::string temporary = platform::TemporaryTableName(temp.File("Korr.dbf"));
        test_support::WriteBytes(temporary, "new table");
        test_support::WriteBytes(fs::path(temporary).replace_extension(".cpg"), "1252");
        platform::CommitTable(temporary, temp.File("Korr.dbf"));
    })) << "the table's commit passed no point between its renames";
    // A table is never left without a code-page file, and the pair is named as incomplete.
    EXPECT_EQ(ReadBytes(temp.File("Korr.cpg")), "1252");
    EXPECT_EQ(ReadBytes(temp.File("Korr.dbf")), "old table");
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Korr.dbf")), temp.File("Korr.dbf.~quarvelset"));
}

// A set is whole when every member holds what it held before the set or every one what the set
// put there: a writer killed before its first rename, or after its last one where it removes
// the record, leaves a whole set beside its record, and every reader takes it. Only one
// killed between its renames leaves a mix, which every member's reader refuses.
TEST(FileSet, OnlyASetKilledBetweenItsRenamesIsNamedIncomplete)
{
    Contents mixed = kEarlierSet;
    mixed["Res_A7p.txt"] = kNewSet.at("Res_A7p.txt");
    struct Row {
        const char* name;
        const char* point;
        Contents left;
        bool incomplete;
    };
    const Row rows[] = {
        {"before the first rename", platform::kStopSetBeforeRenames, kEarlierSet, false},
        {"at the record's removal", platform::kStopSetRecordsLeft, kNewSet, false},
        {"between the renames", platform::kStopSetBetweenRenames, mixed, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        WriteAll(temp, kEarlierSet);
        ASSERT_TRUE(CommitKilledAt(row.point, temp.Folder()));
        platform::RemoveLeftTemporaries(temp.Folder());
        const std::string journal = temp.File("Res_A7p.txt.~quarvelset");
        Contents expected = row.left;
        expected["Res_A7p.txt.~quarvelset"] = ReadBytes(journal);
        EXPECT_EQ(ContentsOf(temp.Path()), expected);
        for (const char* member : {"Res_A7p.txt", "Res_A7p.cpg", "Res_A7p.dbf"}) {
            EXPECT_EQ(platform::IncompleteSetOf(temp.File(member)), row.incomplete ? journal : "") << member;
        }
    }

    // A set over two folders, one member new to its folder: each folder's record judges the
    // whole set, so the grid in place beside its record is refused while its partner is old.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string("two folders, ") + row.name);
        TempFolder temp;
        temp.Write("day/Grid_Day.wlm", "earlier day");
        fs::create_directories(temp.File("eve"));
        ASSERT_TRUE(test_support::CommitSetKilledAt(
            row.point, {{temp.File("day/Grid_Day.wlm"), "day"}, {temp.File("eve/Grid_Eve.wlm"), "evening"}}));
        platform::RemoveLeftTemporaries(temp.File("day"));
        platform::RemoveLeftTemporaries(temp.File("eve"));
        const std::string day = temp.File("day/Grid_Day.wlm");
        const std::string eve = temp.File("eve/Grid_Eve.wlm");
        EXPECT_EQ(platform::IncompleteSetOf(day), row.incomplete ? day + ".~quarvelset" : "");
        EXPECT_EQ(platform::IncompleteSetOf(eve), row.incomplete ? eve + ".~quarvelset" : "");
        EXPECT_EQ(fs::exists(eve), row.left == kNewSet);
    }
}

// A set killed between its renames in a folder that another user reads or writes: that user's
// readers refuse it as the writer's own do, whatever umask the writer ran under. Its record
// serves whom the folder serves and every reader of a member; a record the other user may not
// read all the same names the member it is named after.
TEST(FileSet, AnotherUsersReaderRefusesAHalfReplacedSetToo)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    struct Row {
        const char* name;
        mode_t folderMode;
        bool earlierSet;    // the earlier set in place, readable for everyone (0644)
        bool recordHidden;  // the record made unreadable for the other user after the kill
        std::vector<const char*> asked;
    };
    const Row rows[] = {
        {"everyone's folder, a set new there", 0777, false, false, {"Res_A7p.txt", "Res_A7p.dbf", "Res_A7p.cpg"}},
        {"a folder others read, its members readable", 0755, true, false, {"Res_A7p.txt", "Res_A7p.dbf", "Res_A7p.cpg"}},
        {"a record the other user may not read", 0755, true, true, {"Res_A7p.txt"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        fs::permissions(temp.Path(), fs::perms(0755));
        const std::string folder = temp.File("set/");
        fs::create_directories(folder);
        fs::permissions(folder, fs::perms(row.folderMode));
        if (row.earlierSet) {
            for (const auto& [name, bytes] : kEarlierSet) {
                ASSERT_TRUE(test_support::WriteBytes(folder + name, bytes));
                fs::permissions(folder + name, fs::perms(0644));
            }
        }
        // The writer keeps everything it makes to itself.
        const mode_t umaskBefore = umask(077);
        const bool stopped = CommitKilledAt(platform::kStopSetBetweenRenames, folder);
        umask(umaskBefore);
        ASSERT_TRUE(stopped) << "the commit passed no point between its renames";
        const std::string journal = folder + "Res_A7p.txt.~quarvelset";
        ASSERT_TRUE(fs::exists(journal));
        if (row.recordHidden) {
            fs::permissions(journal, fs::perms(0600));
        }
        ASSERT_TRUE(fs::is_regular_file(folder + "Res_A7p.txt"));
        const auto& asked = row.asked;
        // One bit for each member the other user's reader does not refuse naming the record.
        const int unrefused = test_support::RunAsNobody([&asked, &folder, &journal] {
            int bits = 0;
            for (std::size_t m = 0; m < asked.size(); ++m) {
                bits |= platform::IncompleteSetOf(folder + asked[m]) == journal ? 0 : 1 << m;
            }
            return bits;
        });
        EXPECT_EQ(unrefused, 0);
        for (const char* member : asked) {
            EXPECT_EQ(platform::IncompleteSetOf(folder + member), journal) << member;
        }
    }
}

// Whether a record counts is decided by what the members hold, not by file times: a copy of
// the folder (cp -r, an unzip, a restored backup), whatever times it gives the record and the
// members, reads as the folder it was copied from.
TEST(FileSet, ACopyOfTheFolderWithNewFileTimesReadsAsTheOriginal)
{
    const auto now = fs::file_time_type::clock::now();
    struct Row {
        const char* name;
        const char* point;
        // The time the copy gives the record, set against its members'.
        fs::file_time_type recordTime;
        bool incomplete;
    };
    const Row rows[] = {
        {"a whole set, the record copied last", platform::kStopSetBeforeRenames, now + std::chrono::hours(1), false},
        {"a whole set, the record copied first", platform::kStopSetRecordsLeft, now - std::chrono::hours(1), false},
        {"a mixed set, the record copied first", platform::kStopSetBetweenRenames, now - std::chrono::hours(1), true},
        {"a mixed set, the record copied last", platform::kStopSetBetweenRenames, now + std::chrono::hours(1), true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        for (const auto& [name, bytes] : kEarlierSet) {
            temp.Write("original/" + name, bytes);
        }
        ASSERT_TRUE(CommitKilledAt(row.point, temp.File("original/")));
        platform::RemoveLeftTemporaries(temp.File("original/"));
        fs::copy(temp.File("original"), temp.File("copy"), fs::copy_options::recursive);
        const std::string journal = temp.File("copy/Res_A7p.txt.~quarvelset");
        ASSERT_TRUE(fs::exists(journal));
        fs::last_write_time(journal, row.recordTime);
        for (const char* member : {"Res_A7p.txt", "Res_A7p.cpg", "Res_A7p.dbf"}) {
            EXPECT_EQ(platform::IncompleteSetOf(temp.File("copy/") + member), row.incomplete ? journal : "") << member;
            EXPECT_EQ(platform::IncompleteSetOf(temp.File("original/") + member).empty(), !row.incomplete) << member;
        }
    }
}

// A record is put in place only whole, so a kill or a power loss never cuts it; one cut all
// the same (a copy that stopped midway) is judged by the lines it holds whole: the first
// member to be renamed as before proves that none moved, the last one as after that all did.
// What it cannot prove whole is refused; a mixed set is refused however it is cut.
TEST(FileSet, ACutRecordNeverLetsAMixedSetBeReadAndStillProvesAWholeOne)
{
    struct Situation {
        const char* name;
        const char* point;
    };
    const Situation situations[] = {{"old", platform::kStopSetBeforeRenames},
                                    {"new", platform::kStopSetRecordsLeft},
                                    {"mixed", platform::kStopSetBetweenRenames}};
    // The record's lines: the head, the count, the first, last and middle member, the end.
    struct Cut {
        const char* name;
        int lines;       // whole lines kept
        int extraBytes;  // bytes of the next line kept
        bool oldRead, newRead, mixedRead;
    };
    const Cut cuts[] = {
        {"nothing", 0, 0, false, false, false},
        {"the head only", 1, 0, false, false, false},
        {"the count", 2, 0, false, false, false},
        {"the first member", 3, 0, true, false, false},
        {"the first member and half the last", 3, 20, true, false, false},
        {"the first and the last member", 4, 0, true, true, false},
        {"all members, no end", 5, 0, true, true, false},
        {"whole", 6, 0, true, true, false},
    };
    for (const Situation& situation : situations) {
        TempFolder temp;
        const std::vector<std::pair<std::string, std::string>> set = {
            {temp.File("A.txt"), "new a"}, {temp.File("B.txt"), "new b"}, {temp.File("C.txt"), "new c"}};
        for (const auto& [file, bytes] : set) {
            test_support::WriteBytes(file, "old" + bytes.substr(3));
        }
        ASSERT_TRUE(test_support::CommitSetKilledAt(situation.point, set)) << situation.name;
        const std::string journal = temp.File("A.txt.~quarvelset");
        const std::string whole = ReadBytes(journal);
        for (const Cut& cut : cuts) {
            SCOPED_TRACE(std::string(situation.name) + ", cut after " + cut.name);
            std::size_t end = 0;
            for (int line = 0; line < cut.lines; ++line) {
                end = whole.find('\n', end) + 1;
            }
            test_support::WriteBytes(journal, whole.substr(0, end + cut.extraBytes));
            const bool read = situation.name == std::string("old")   ? cut.oldRead
                              : situation.name == std::string("new") ? cut.newRead
                                                                     : cut.mixedRead;
            EXPECT_EQ(platform::IncompleteSetOf(temp.File("A.txt")), read ? "" : journal);
        }
    }
}

// Members named with "." steps ("F/./a.txt" beside "F/b.txt") lie in one folder: the set keeps
// one record there, which names each of them.
TEST(FileSet, OneFolderHasOneRecordHoweverItsMembersSpellIt)
{
    TempFolder temp;
    temp.Write("a.txt", "old a");
    temp.Write("b.txt", "old b");
    ASSERT_TRUE(test_support::CommitSetKilledAt(platform::kStopSetBetweenRenames,
                                                {{temp.File("./a.txt"), "new a"}, {temp.File("b.txt"), "new b"}}));
    platform::RemoveLeftTemporaries(temp.Folder());
    int records = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp.Path())) {
        records += entry.path().filename().string().ends_with(".~quarvelset") ? 1 : 0;
    }
    EXPECT_EQ(records, 1);
    EXPECT_NE(platform::IncompleteSetOf(temp.File("a.txt")), "");
    EXPECT_NE(platform::IncompleteSetOf(temp.File("b.txt")), "");
}

// A pipe under a member's name holds no content to note: the set is put in place without
// waiting for a writer of the pipe, and its reader is not held either.
TEST(FileSet, APipeUnderAMembersNameHoldsNoRunBack)
{
    TempFolder temp;
    ASSERT_EQ(mkfifo(temp.File("Grid_Eve.wlm").c_str(), 0644), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A child that waits for ever is ended by the alarm.
        alarm(20);
        platform::CFileSet set;
        const bool written = test_support::WriteBytes(set.AddFile(temp.File("Grid_Day.wlm")), "day")
            && test_support::WriteBytes(set.AddFile(temp.File("Grid_Eve.wlm")), "evening");
        const bool done = written && set.Commit() && platform::IncompleteSetOf(temp.File("Grid_Eve.wlm")).empty();
        _exit(done ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the commit waited on the pipe";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(temp.File("Grid_Eve.wlm")), "evening");
}

// The records in `folder`, by name.
std::vector<std::string> RecordsIn(const TempFolder& temp)
{
    std::vector<std::string> records;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp.Path())) {
        if (entry.path().filename().string().ends_with(".~quarvelset")) {
            records.push_back(entry.path().string());
        }
    }
    std::sort(records.begin(), records.end());
    return records;
}

// A set stopped twice in a row: the second commit's record notes the mix the first one left
// as what its members held "before", so that record alone would call the mix whole where the
// second commit stops before its renames. The first record stays and refuses it, until a
// commit puts the whole set in place.
TEST(FileSet, ASetStoppedTwiceInARowStaysRefusedUntilItIsWhole)
{
    TempFolder temp;
    temp.Write("A.txt", "first a");
    temp.Write("B.txt", "first b");
    const std::string a = temp.File("A.txt");
    const std::string b = temp.File("B.txt");
    ASSERT_TRUE(test_support::CommitSetKilledAt(platform::kStopSetBetweenRenames, {{a, "second a"}, {b, "second b"}}));
    const std::string first = temp.File("A.txt.~quarvelset");
    EXPECT_EQ(platform::IncompleteSetOf(b), first);
    ASSERT_TRUE(test_support::CommitSetKilledAt(platform::kStopSetBeforeRenames, {{a, "third a"}, {b, "third b"}}));
    EXPECT_EQ(ReadBytes(a), "second a");
    EXPECT_EQ(ReadBytes(b), "first b");
    EXPECT_EQ(RecordsIn(temp).size(), 2u);
    EXPECT_EQ(platform::IncompleteSetOf(a), first);
    EXPECT_EQ(platform::IncompleteSetOf(b), first);

    platform::CFileSet whole;
    ASSERT_TRUE(test_support::WriteBytes(whole.AddFile(a), "fourth a"));
    ASSERT_TRUE(test_support::WriteBytes(whole.AddFile(b), "fourth b"));
    ASSERT_TRUE(whole.Commit());
    EXPECT_EQ(RecordsIn(temp), std::vector<std::string>());
    EXPECT_EQ(platform::IncompleteSetOf(a), "");
}

// Two sets that share their first member ({A, B} and {A, C}): each keeps a record of its own,
// and a commit of one never takes the other's. B's old content beside an A of a third run
// stays refused until {A, B} is put in place whole.
TEST(FileSet, ASetThatSharesAMemberNeverRemovesAnotherSetsRecord)
{
    TempFolder temp;
    for (const char* name : {"A.txt", "B.txt", "C.txt"}) {
        temp.Write(name, std::string("first ") + name);
    }
    const std::string a = temp.File("A.txt");
    const std::string b = temp.File("B.txt");
    const std::string c = temp.File("C.txt");
    ASSERT_TRUE(test_support::CommitSetKilledAt(platform::kStopSetBetweenRenames, {{a, "second a"}, {b, "second b"}}));
    const std::string record = temp.File("A.txt.~quarvelset");
    ASSERT_TRUE(test_support::CommitSetKilledAt(platform::kStopSetBetweenRenames, {{a, "third a"}, {c, "third c"}}));
    const std::string other = temp.File("A.txt.~1.~quarvelset");
    EXPECT_EQ(RecordsIn(temp), (std::vector<std::string>{other, record}));
    {
        platform::CFileSet ac;
        ASSERT_TRUE(test_support::WriteBytes(ac.AddFile(a), "fourth a"));
        ASSERT_TRUE(test_support::WriteBytes(ac.AddFile(c), "fourth c"));
        ASSERT_TRUE(ac.Commit());
    }
    EXPECT_EQ(RecordsIn(temp), std::vector<std::string>{record});
    EXPECT_EQ(platform::IncompleteSetOf(b), record);
    EXPECT_EQ(platform::IncompleteSetOf(a), record);
    EXPECT_EQ(platform::IncompleteSetOf(c), "");
    platform::CFileSet ab;
    ASSERT_TRUE(test_support::WriteBytes(ab.AddFile(a), "fifth a"));
    ASSERT_TRUE(test_support::WriteBytes(ab.AddFile(b), "fifth b"));
    ASSERT_TRUE(ab.Commit());
    EXPECT_EQ(RecordsIn(temp), std::vector<std::string>());
}

// A member its writer may not read (another user's file, mode 0600, in everyone's folder) is
// known by which file it is: a set killed before its first rename is whole for every reader,
// one killed between its renames is refused.
TEST(FileSet, AMemberItsWriterMayNotReadIsKnownByWhichFileItIs)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    struct Row {
        const char* name;
        const char* point;
        bool incomplete;
    };
    const Row rows[] = {{"killed before its renames", platform::kStopSetBeforeRenames, false},
                        {"killed between its renames", platform::kStopSetBetweenRenames, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        fs::permissions(temp.Path(), fs::perms(0777));
        temp.Write("A.txt", "old a");
        temp.Write("B.txt", "old b, root's own");
        fs::permissions(temp.File("A.txt"), fs::perms(0644));
        fs::permissions(temp.File("B.txt"), fs::perms(0600));
        const std::string a = temp.File("A.txt");
        const std::string b = temp.File("B.txt");
        const char* point = row.point;
        // 0: stopped, and the writer's own reader judges as the row says; 1: not stopped; 2: judged otherwise.
        const int result = test_support::RunAsNobody([&] {
            if (!test_support::CommitSetKilledAt(point, {{a, "new a"}, {b, "new b"}})) {
                return 1;
            }
            return platform::IncompleteSetOf(a).empty() == !row.incomplete ? 0 : 2;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(platform::IncompleteSetOf(a).empty(), !row.incomplete);
        EXPECT_EQ(platform::IncompleteSetOf(b).empty(), !row.incomplete);
    }
}

// A record an earlier version wrote notes a member it could not read as "?", without knowing
// which file it was: such a member matches nothing, so a record that names one never proves
// its set whole.
TEST(FileSet, AMemberNotedUnreadableWithoutItsFileNeverMatches)
{
    TempFolder temp;
    temp.Write("A.txt", "old a");
    ASSERT_EQ(mkfifo(temp.File("B.txt").c_str(), 0644), 0);
    temp.Write("A.txt.~quarvelset", "Quarvel: unvollstaendig ersetzte Dateien (Lauf abgebrochen)\r\nDateien: 2\r\n"
                                        "1\t" + Checksum("old a") + "\t" + Checksum("new a") + "\tA.txt\r\n"
                                        "2\t?\t" + Checksum("new b") + "\tB.txt\r\nEnde\r\n");
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("A.txt")), temp.File("A.txt.~quarvelset"));
}

// Records that were damaged or written by hand prove nothing whole that their lines do not
// prove: a count of one member, a member's line given twice for another, a record without its
// last line whose members were all written anew, a cut one of which a member was written anew.
// The record is named after its first member, so that it names that member however damaged.
TEST(FileSet, ADamagedRecordProvesNoSetWholeItsLinesDoNotProve)
{
    const std::string head = "Quarvel: unvollstaendig ersetzte Dateien (Lauf abgebrochen)\r\n";
    struct Row {
        const char* name;
        // What A.txt, B.txt and C.txt hold, and the record beside them.
        const char* a;
        const char* b;
        const char* c;
        const char* asked;
        std::string record;
    };
    const Row rows[] = {
        {"a count of one", "old a", "old b", "old c", "A.txt",
         head + "Dateien: 1\r\n" + RecordLine(1, "old a", "new a", "A.txt") + "Ende\r\n"},
        {"the second member's line twice, the first one missing", "new a", "old b", "old c", "B.txt",
         head + "Dateien: 2\r\n" + RecordLine(2, "old b", "new b", "B.txt") + RecordLine(2, "old b", "new b", "B.txt")
             + "Ende\r\n"},
        {"no last line, every member written anew since", "third a", "third b", "third c", "B.txt",
         head + "Dateien: 3\r\n" + RecordLine(1, "old a", "new a", "A.txt") + RecordLine(3, "old c", "new c", "C.txt")
             + RecordLine(2, "old b", "new b", "B.txt")},
        {"cut after the first and the last member, the last one written anew", "old a", "old b", "third c", "A.txt",
         head + "Dateien: 3\r\n" + RecordLine(1, "old a", "new a", "A.txt")
             + RecordLine(3, "old c", "new c", "C.txt")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        temp.Write("A.txt", row.a);
        temp.Write("B.txt", row.b);
        temp.Write("C.txt", row.c);
        temp.Write("A.txt.~quarvelset", row.record);
        EXPECT_EQ(platform::IncompleteSetOf(temp.File(row.asked)), temp.File("A.txt.~quarvelset"));
    }
}

// A cut record that still holds its last member's line proves a set whole whose new members
// are of other sizes than the old ones: the last member is recognised as new however long.
TEST(FileSet, ACutRecordProvesANewSetWholeWhateverItsMembersSizes)
{
    TempFolder temp;
    const std::vector<std::pair<std::string, std::string>> set = {
        {temp.File("A.txt"), "a, new and longer"}, {temp.File("B.txt"), "b, new and longer"}, {temp.File("C.txt"), "c"}};
    for (const auto& [file, bytes] : set) {
        test_support::WriteBytes(file, "old");
    }
    ASSERT_TRUE(test_support::CommitSetKilledAt(platform::kStopSetRecordsLeft, set));
    const std::string record = temp.File("A.txt.~quarvelset");
    const std::string whole = ReadBytes(record);
    std::size_t end = 0;
    for (int line = 0; line < 4; ++line) {
        end = whole.find('\n', end) + 1;
    }
    test_support::WriteBytes(record, whole.substr(0, end));
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("A.txt")), "");
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("C.txt")), "");
}

// A record names the members of another folder by their path: a file there of the same name
// as a member elsewhere is no member.
TEST(FileSet, AFileNamedAsAMemberOfAnotherFolderIsNoMember)
{
    TempFolder temp;
    temp.Write("day/Grid_Day.wlm", "old day");
    temp.Write("eve/Grid_Eve.wlm", "old evening");
    temp.Write("day/Grid_Eve.wlm", "the user's own");
    ASSERT_TRUE(test_support::CommitSetKilledAt(
        platform::kStopSetBetweenRenames,
        {{temp.File("day/Grid_Day.wlm"), "day"}, {temp.File("eve/Grid_Eve.wlm"), "evening"}}));
    EXPECT_NE(platform::IncompleteSetOf(temp.File("day/Grid_Day.wlm")), "");
    EXPECT_NE(platform::IncompleteSetOf(temp.File("eve/Grid_Eve.wlm")), "");
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("day/Grid_Eve.wlm")), "");
}

// The record serves every reader of a member: a member its group may read gives the record
// that bit, whatever umask the writer ran under; it is set on the record itself, which is
// made anew, never through what stands under its temporary's name.
TEST(FileSet, TheRecordIsMadeAnewAndServesTheMembersGroup)
{
    TempFolder temp;
    temp.Write("A.txt", "old a");
    temp.Write("B.txt", "old b");
    fs::permissions(temp.File("A.txt"), fs::perms(0640));
    fs::permissions(temp.File("B.txt"), fs::perms(0600));
    temp.Write("victim.txt", "not to be written");
    const std::string record = temp.File("A.txt.~quarvelset");
    // Another's link under the name of the record's temporary of the writer below.
    const mode_t umaskBefore = umask(077);
    const bool stopped = test_support::RunKilledAt(platform::kStopSetBetweenRenames, [&] {
        fs::create_symlink(temp.File("victim.txt"), platform::TemporaryName(record));
        platform::CFileSet set;
        test_support::WriteBytes(set.AddFile(temp.File("A.txt")), "new a");
        test_support::WriteBytes(set.AddFile(temp.File("B.txt")), "new b");
        set.Commit();
    });
    umask(umaskBefore);
    ASSERT_TRUE(stopped);
    struct stat made {};
    ASSERT_EQ(lstat(record.c_str(), &made), 0);
    EXPECT_TRUE(S_ISREG(made.st_mode));
    EXPECT_EQ(made.st_mode & 0777, 0640u);
    EXPECT_EQ(ReadBytes(temp.File("victim.txt")), "not to be written");
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("B.txt")), record);
}

// A pipe under the name of the record's temporary holds no commit back: the record is made
// under another name.
TEST(FileSet, APipeUnderTheRecordsTemporaryHoldsNoCommitBack)
{
    TempFolder temp;
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A child that waits for ever is ended by the alarm.
        alarm(20);
        const std::string record = temp.File("Grid_Day.wlm.~quarvelset");
        const bool made = mkfifo(platform::TemporaryName(record).c_str(), 0666) == 0;
        platform::CFileSet set;
        const bool written = test_support::WriteBytes(set.AddFile(temp.File("Grid_Day.wlm")), "day")
            && test_support::WriteBytes(set.AddFile(temp.File("Grid_Eve.wlm")), "evening");
        _exit(made && written && set.Commit() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the commit waited on the pipe";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadBytes(temp.File("Grid_Eve.wlm")), "evening");
}

// The bytes this process has read so far (the kernel's count).
std::uint64_t BytesRead()
{
    const std::string io = ReadBytes("/proc/self/io");
    const std::size_t at = io.find("rchar: ");
    return at == std::string::npos ? 0 : std::stoull(io.substr(at + 7));
}

// A file of a gigabyte under a record's name (damaged, or put there) is not read whole: a
// record is small. Beside it a whole set reads, and a mixed one is refused.
TEST(FileSet, AHugeFileUnderARecordsNameIsNotReadWhole)
{
    TempFolder temp;
    temp.Write("Grid_Day.wlm", "old day");
    temp.Write("Grid_Eve.wlm", "old evening");
    {
        std::FILE* junk = std::fopen(temp.File("junk.~quarvelset").c_str(), "wb");
        ASSERT_NE(junk, nullptr);
        ASSERT_EQ(ftruncate(fileno(junk), std::int64_t{1} << 30), 0);
        std::fclose(junk);
    }
    const std::uint64_t before = BytesRead();
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Grid_Day.wlm")), "");
    EXPECT_LT(BytesRead() - before, std::uint64_t{4} << 20);
    ASSERT_TRUE(test_support::CommitSetKilledAt(
        platform::kStopSetBetweenRenames, {{temp.File("Grid_Day.wlm"), "day"}, {temp.File("Grid_Eve.wlm"), "evening"}}));
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Grid_Eve.wlm")), temp.File("Grid_Day.wlm.~quarvelset"));
}

} // namespace

namespace {

// What a set's commit in a child process reported: whether it put the set in place, and else
// the file it named, the cause and the entry it refused.
struct RChildCommit {
    bool stopped = false;
    bool done = false;
    std::string failedFile;
    int error = 0;
    std::string refused;
};

// Commits `members` (name and new bytes) as one set in a forked child of root's that is held
// after the first rename; `act` (given the child's process id) runs while it is held, then the
// child goes on to the end of its commit and reports.
template <class Act>
RChildCommit CommitHeldAfterFirstRename(const std::vector<std::pair<std::string, std::string>>& members, Act act)
{
    RChildCommit seen;
    int report[2];
    if (pipe(report) != 0) {
        return seen;
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        setenv(platform::kStopAtVariable, platform::kStopSetBetweenRenames, 1);
        platform::CFileSet set;
        for (const auto& [file, bytes] : members) {
            if (!test_support::WriteBytes(set.AddFile(file), bytes)) {
                _exit(1);
            }
        }
        const bool done = set.Commit();
        const std::string text = std::string(done ? "1" : "0") + "\n" + set.FailedFile() + "\n"
            + std::to_string(set.FailedError()) + "\n" + platform::LastRefusedEntry() + "\n";
        const bool sent = write(report[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(sent ? 0 : 2);
    }
    close(report[1]);
    seen.stopped = child > 0 && test_support::WaitUntilStopped(child);
    if (seen.stopped) {
        act(child);
        kill(child, SIGCONT);
    }
    std::string text;
    char buffer[512];
    for (ssize_t got = 0; (got = read(report[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(report[0]);
    if (child > 0) {
        waitpid(child, nullptr, 0);
    }
    std::vector<std::string> lines;
    for (std::size_t start = 0, end = 0; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (lines.size() == 4) {
        seen.done = lines[0] == "1";
        seen.failedFile = lines[1];
        seen.error = std::atoi(lines[2].c_str());
        seen.refused = lines[3];
    }
    return seen;
}

// Another user's link under a member's name, leading to root's private notes, is never read
// through: a record that notes those notes' content as the member's (a guess at what they
// hold) learns nothing from root's reader, which takes the member as no file it can know and
// the set as mixed.
TEST(FileSet, AnotherUsersLinkUnderAMembersNameIsNeverReadThrough)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    TempFolder temp;
    fs::permissions(temp.Path(), fs::perms(0755));
    const std::string notes = temp.Write("Privat/Notizen.txt", "root's notes");
    fs::permissions(notes, fs::perms(0600));
    fs::permissions(temp.File("Privat"), fs::perms(0700));
    const std::string folder = temp.File("Projekt/");
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms(0777));
    ASSERT_TRUE(test_support::WriteBytes(folder + "A.txt", "old a"));
    const std::string record = folder + "A.txt.~quarvelset";
    ASSERT_EQ(test_support::RunAsNobody([&] {
                  const bool written = test_support::WriteBytes(
                      record, "Quarvel: unvollstaendig ersetzte Dateien (Lauf abgebrochen)\r\nDateien: 2\r\n"
                                  + RecordLine(1, "old a", "new a", "A.txt") + RecordLine(2, "root's notes", "new b", "B.txt")
                                  + "Ende\r\n");
                  return written && symlink(notes.c_str(), (folder + "B.txt").c_str()) == 0 ? 0 : 1;
              }),
              0);
    EXPECT_EQ(platform::IncompleteSetOf(folder + "A.txt"), record);
    EXPECT_EQ(test_support::ReadBytes(notes), "root's notes");
}

using test_support::FaultGuard;
using test_support::FailClose;

// Folder flushes counted from the fault's setting: the first ones pass (a set's record must be
// flushed in its folder before any member moves), the one after them fails.
int gFolderFlushes = 0;
constexpr int kFlushesPassing = 1;

int FailFolderFlushAfterTheRecords(platform::EFaultyCall call)
{
    return call == platform::EFaultyCall::FlushFolder && ++gFolderFlushes > kFlushesPassing ? EIO : 0;
}

// A set whose commit fails at a step after a member moved keeps its record: the set is mixed,
// and every reader must learn it. The first member put in place with its folder not flushed
// after it, or a later member's rename refused (a sticky folder keeps another user's file from
// being replaced), both leave the record naming the set; the failure names the member and its
// cause.
TEST(FileSet, ARecordStandsWhenItsCommitFailsAfterAMemberMoved)
{
    {
        SCOPED_TRACE("the folder not flushed after the first rename");
        TempFolder temp;
        const std::string a = temp.Write("A.txt", "old a");
        const std::string b = temp.Write("B.txt", "old b");
        platform::CFileSet set;
        ASSERT_TRUE(test_support::WriteBytes(set.AddFile(a), "new a"));
        ASSERT_TRUE(test_support::WriteBytes(set.AddFile(b), "new b"));
        {
            gFolderFlushes = 0;
            const FaultGuard fault(&FailFolderFlushAfterTheRecords);
            EXPECT_FALSE(set.Commit());
        }
        EXPECT_EQ(set.FailedFile(), a);
        EXPECT_EQ(set.FailedError(), EIO);
        EXPECT_EQ(ReadBytes(a), "new a");
        EXPECT_EQ(ReadBytes(b), "old b");
        EXPECT_EQ(platform::IncompleteSetOf(b), temp.File("A.txt.~quarvelset"));
        EXPECT_EQ(platform::IncompleteSetOf(a), temp.File("A.txt.~quarvelset"));
    }
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    SCOPED_TRACE("a sticky folder refuses the second rename over root's file");
    TempFolder temp;
    fs::permissions(temp.Path(), fs::perms(0755));
    const std::string folder = temp.File("set/");
    fs::create_directories(folder);
    ASSERT_EQ(chmod(folder.c_str(), 01777), 0);
    const std::string a = folder + "A.txt";
    const std::string b = folder + "B.txt";
    ASSERT_TRUE(test_support::WriteBytes(b, "root's b"));
    fs::permissions(b, fs::perms(0644));
    // 0: refused as asked, with the record left; 1: committed; 2: another failure.
    const int result = test_support::RunAsNobody([&] {
        platform::CFileSet set;
        if (!test_support::WriteBytes(set.AddFile(a), "nobody's a") || !test_support::WriteBytes(set.AddFile(b), "nobody's b")) {
            return 3;
        }
        if (set.Commit()) {
            return 1;
        }
        return set.FailedFile() == b && set.FailedError() == EPERM ? 0 : 2;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(a), "nobody's a");
    EXPECT_EQ(ReadBytes(b), "root's b");
    EXPECT_EQ(platform::IncompleteSetOf(b), folder + "A.txt.~quarvelset");
}

// A record whose close fails (a full share, a lost connection) may not hold what was written:
// no member moves, no record or temporary is left, and the failure names the record.
TEST(FileSet, ARecordWhoseCloseFailsMovesNoMember)
{
    TempFolder temp;
    WriteAll(temp, kEarlierSet);
    platform::CFileSet set;
    WriteNewSet(set, temp.Folder());
    {
        const FaultGuard fault(&FailClose);
        EXPECT_FALSE(set.Commit());
    }
    EXPECT_EQ(set.FailedFile(), temp.File("Res_A7p.txt.~quarvelset"));
    EXPECT_EQ(set.FailedError(), EIO);
    EXPECT_EQ(ContentsOf(temp.Path()), kEarlierSet);
    EXPECT_EQ(platform::IncompleteSetOf(temp.File("Res_A7p.dbf")), "");
}

// A member its writer may not read is noted by which file it is, not by its size: another
// file of the same size put in its place (a colleague's new result) is no longer what the
// record noted, so a set killed before its renames reads as mixed once that file stands there.
TEST(FileSet, AMemberItsWriterMayNotReadMatchesOnlyThatVeryFile)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    TempFolder temp;
    fs::permissions(temp.Path(), fs::perms(0777));
    const std::string a = temp.Write("A.txt", "old a");
    const std::string b = temp.Write("B.txt", "old b, root's own");
    fs::permissions(a, fs::perms(0644));
    fs::permissions(b, fs::perms(0600));
    const int stopped = test_support::RunAsNobody([&] {
        return test_support::CommitSetKilledAt(platform::kStopSetBeforeRenames, {{a, "new a"}, {b, "new b"}}) ? 0 : 1;
    });
    ASSERT_EQ(stopped, 0);
    EXPECT_EQ(platform::IncompleteSetOf(a), "") << "killed before its renames, the set is whole";
    // Another file of the very size, put in B's place.
    const std::string other = temp.Write("B.neu", "new b, root's own");
    ASSERT_EQ(ReadBytes(other).size(), ReadBytes(b).size());
    fs::rename(other, b);
    EXPECT_EQ(platform::IncompleteSetOf(a), temp.File("A.txt.~quarvelset"));
    EXPECT_EQ(platform::IncompleteSetOf(b), temp.File("A.txt.~quarvelset"));
}

} // namespace

// Root's set in a folder every user may write: while root's commit is held between its renames,
// "nobody" swaps what the commit is about to put in place, the temporary of the next member or
// the folder on its way, for a file of their own or a link to root's private file or folder.
// The commit puts none of it in place, changes nothing of root's private file, and is refused
// naming the member (or the link it met) and the cause.
TEST(FileSet, WhatAnotherUserSwapsBeforeTheCommitIsNeverPutInPlace)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    enum class ESwap { TemporaryForOwnFile, TemporaryForLink, FolderForLink };
    struct Row {
        const char* what;
        ESwap swap;
        int cause;
        bool namesLink; // the refusal names the link met, else the member
    };
    const Row rows[] = {
        {"the temporary swapped for nobody's own file", ESwap::TemporaryForOwnFile, EEXIST, false},
        {"the temporary swapped for nobody's link to root's notes", ESwap::TemporaryForLink,
         platform::kForeignLinkError, true},
        {"the members' folder swapped for nobody's link to root's private folder", ESwap::FolderForLink,
         platform::kForeignLinkError, true},
    };
    const std::string kNotes = "root's private notes\n";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder temp;
        fs::permissions(temp.Path(), fs::perms(0755));
        const std::string notes = temp.Write("privat/Grid_Eve.wlm", kNotes);
        fs::permissions(temp.File("privat"), fs::perms(0700));
        fs::permissions(notes, fs::perms(0600));
        const std::string day = temp.Write("Ausgabe/Res/Grid_Day.wlm", "earlier day");
        const std::string eve = temp.Write("Ausgabe/Res/Grid_Eve.wlm", "earlier eve");
        test_support::OpenFoldersToAllUsers(temp.File("Ausgabe"));
        const std::string folder = temp.File("Ausgabe/Res");

        std::string temporary;
        const RChildCommit seen = CommitHeldAfterFirstRename(
            {{day, "new day"}, {eve, "new eve"}}, [&](pid_t child) {
                // The folder is everyone's to read: its listing gives the temporary's name.
                const std::string start = "Grid_Eve.wlm.~quarvel" + std::to_string(child);
                for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                    const std::string name = entry.path().filename().string();
                    if (name.starts_with(start) && name.ends_with(".part")) {
                        temporary = entry.path().string();
                    }
                }
                ASSERT_FALSE(temporary.empty());
                const int swapped = test_support::RunAsNobody([&] {
                    switch (row.swap) {
                    case ESwap::TemporaryForOwnFile:
                        return rename(temporary.c_str(), (temporary + ".weg").c_str()) == 0
                                && test_support::WriteBytes(temporary, "nobody's grid")
                            ? 0
                            : 1;
                    case ESwap::TemporaryForLink:
                        return rename(temporary.c_str(), (temporary + ".weg").c_str()) == 0
                                && symlink(notes.c_str(), temporary.c_str()) == 0
                            ? 0
                            : 1;
                    case ESwap::FolderForLink:
                        return rename(folder.c_str(), (folder + ".weg").c_str()) == 0
                                && symlink(temp.File("privat").c_str(), folder.c_str()) == 0
                            ? 0
                            : 1;
                    }
                    return 1;
                });
                ASSERT_EQ(swapped, 0);
            });
        ASSERT_TRUE(seen.stopped);
        EXPECT_FALSE(seen.done);
        EXPECT_EQ(seen.failedFile, eve);
        EXPECT_EQ(seen.error, row.cause);
        if (row.namesLink) {
            EXPECT_EQ(seen.refused, row.swap == ESwap::FolderForLink ? folder : temporary);
        }
        EXPECT_EQ(ReadBytes(notes), kNotes) << "root's private file stays byte for byte";
        EXPECT_EQ(fs::status(notes).permissions(), fs::perms(0600)) << "and keeps its mode";
        // What the commit had put in place stays; the member it refused keeps its earlier bytes.
        const std::string moved = row.swap == ESwap::FolderForLink ? folder + ".weg/" : folder + "/";
        EXPECT_EQ(ReadBytes(moved + "Grid_Day.wlm"), "new day");
        EXPECT_EQ(ReadBytes(moved + "Grid_Eve.wlm"), "earlier eve");
    }
}
