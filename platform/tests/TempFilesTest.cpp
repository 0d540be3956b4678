// Temporary result names, their renaming and the clean-up of those a killed run left, on a
// temporary folder. A process that ran and ended gives the id of a writer that is gone.
#include "platform/TempFiles.h"

#include "platform/CodePage.h"
#include "platform/DiskFlush.h"
#include "platform/Paths.h"

#include "platform/SharedFiles.h"
#include "platform/StopPoint.h"

#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/FaultChoice.h"
#include "platform/tests/support/FileModes.h"
#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/ExchangeRace.h"
#include "platform/tests/support/KilledFileSet.h"
#include "platform/tests/support/LeftTemporaries.h"
#include "platform/tests/support/OneOwnerFileSystem.h"
#include "platform/tests/support/OtherUser.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::GonePid;
using test_support::ModeOf;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::UmaskGuard;

// Writes `bytes` under TemporaryName(target), as a writer does, and commits it.
bool WriteThrough(const std::string& target, const std::string& bytes)
{
    const std::string temporary = platform::TemporaryName(target);
    return test_support::WriteBytes(temporary, bytes) && platform::CommitFile(temporary, target);
}

std::vector<std::string> NamesIn(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(TempFiles, ATemporaryLiesBesideItsTargetAndTheRenameReplacesTheTarget)
{
    TempFolder temp;
    const std::string target = temp.File("Res_LAE_Day.wlm");
    const std::string own = std::to_string(getpid());
    EXPECT_EQ(platform::TemporaryName(target), target + ".~quarvel" + own + ".part");
    temp.Write("Res_LAE_Day.wlm", "old");
    const std::string temporary = temp.Write("Res_LAE_Day.wlm.~quarvel" + own + ".part", "new whole");
    EXPECT_EQ(ReadBytes(target), "old") << "the target keeps its bytes until the rename";
    ASSERT_TRUE(platform::CommitFile(temporary, target));
    EXPECT_EQ(ReadBytes(target), "new whole");
    EXPECT_FALSE(fs::exists(temporary));

    // A rename that cannot be done (the folder is gone) gives up the temporary.
    const std::string lost = temp.Write("lost.~quarvel" + own + ".part", "x");
    EXPECT_FALSE(platform::CommitFile(lost, temp.File("none/lost")));
    EXPECT_FALSE(fs::exists(lost));
}

TEST(TempFiles, TheNewFileKeepsThePermissionsOfTheOneItReplaces)
{
    TempFolder temp;
    const UmaskGuard mask(022);
    const std::string shared = temp.Write("Projekt.wlp", "old");
    fs::permissions(shared, fs::perms(0664));
    ASSERT_TRUE(WriteThrough(shared, "new"));
    EXPECT_EQ(ReadBytes(shared), "new");
    EXPECT_EQ(ModeOf(shared), 0664u);

    // A read-only result is replaced all the same (the folder allows it) and stays read-only.
    const std::string locked = temp.Write("Res.wlr", "old");
    fs::permissions(locked, fs::perms(0444));
    ASSERT_TRUE(WriteThrough(locked, "new"));
    EXPECT_EQ(ReadBytes(locked), "new");
    EXPECT_EQ(ModeOf(locked), 0444u);

    // A file made anew has what the mask gives.
    const std::string fresh = temp.File("Neu.wlr");
    ASSERT_TRUE(WriteThrough(fresh, "first"));
    EXPECT_EQ(ModeOf(fresh), 0644u);
}

TEST(TempFiles, ALinkIsFollowedToTheFileItNamesAndStaysALink)
{
    TempFolder temp;
    const UmaskGuard mask(022);
    fs::create_directories(temp.File("shared"));
    fs::create_directories(temp.File("work"));
    const std::string own = std::to_string(getpid());
    struct Row {
        const char* name;
        std::string link;       // under work/
        std::string points;     // what the (first) link holds
        std::string file;       // the file written, under the folder
        bool exists;            // the file is there before the write
    };
    const Row rows[] = {
        {"relative link", "proj.wlp", "../shared/proj.wlp", "shared/proj.wlp", true},
        {"absolute link", "abs.wlp", temp.File("shared/abs.wlp"), "shared/abs.wlp", true},
        {"link to a link in another folder", "chain.wlm", "../shared/chain-link.wlm", "shared/chain.wlm", true},
        {"link that names no file yet", "dangling.wlr", "../shared/dangling.wlr", "shared/dangling.wlr", false},
    };
    // The second level of the chain: shared/chain-link.wlm -> chain.wlm (beside itself).
    fs::create_symlink("chain.wlm", temp.File("shared/chain-link.wlm"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string link = temp.File("work/" + row.link);
        const std::string file = temp.File(row.file);
        fs::create_symlink(row.points, link);
        if (row.exists) {
            temp.Write(row.file, "old");
            fs::permissions(file, fs::perms(0664));
        }
        const std::string temporary = platform::TemporaryName(link);
        EXPECT_EQ(fs::canonical(fs::path(temporary).parent_path()), fs::canonical(temp.File("shared")))
            << "the temporary lies beside the file written: " << temporary;
        EXPECT_EQ(fs::path(temporary).filename().string(),
                  fs::path(file).filename().string() + ".~quarvel" + own + ".part");
        ASSERT_TRUE(test_support::WriteBytes(temporary, "new"));
        ASSERT_TRUE(platform::CommitFile(temporary, link));
        EXPECT_TRUE(fs::is_symlink(link)) << "the link stays a link";
        EXPECT_EQ(fs::read_symlink(link).string(), row.points) << "and names what it named";
        EXPECT_FALSE(fs::is_symlink(file));
        EXPECT_EQ(ReadBytes(file), "new");
        EXPECT_EQ(ReadBytes(link), "new");
        EXPECT_EQ(ModeOf(file), row.exists ? 0664u : 0644u);
    }
    EXPECT_TRUE(fs::is_symlink(temp.File("shared/chain-link.wlm")));
    EXPECT_EQ(NamesIn(temp.File("work")),
              (std::vector<std::string> {"abs.wlp", "chain.wlm", "dangling.wlr", "proj.wlp"}));
    EXPECT_EQ(NamesIn(temp.File("shared")),
              (std::vector<std::string> {"abs.wlp", "chain-link.wlm", "chain.wlm", "dangling.wlr", "proj.wlp"}));

    // A linked table: table and code-page file are written in the table's folder.
    temp.Write("shared/Res_A7p.dbf", "old table");
    temp.Write("shared/Res_A7p.cpg", "UTF-8");
    fs::create_symlink("../shared/Res_A7p.dbf", temp.File("work/Res_A7p.dbf"));
    const std::string table = platform::TemporaryTableName(temp.File("work/Res_A7p.dbf"));
    ASSERT_TRUE(test_support::WriteBytes(table, "table"));
    ASSERT_TRUE(test_support::WriteBytes(fs::path(table).replace_extension(".cpg"), "1252"));
    ASSERT_TRUE(platform::CommitTable(table, temp.File("work/Res_A7p.dbf")));
    EXPECT_TRUE(fs::is_symlink(temp.File("work/Res_A7p.dbf")));
    EXPECT_EQ(ReadBytes(temp.File("shared/Res_A7p.dbf")), "table");
    EXPECT_EQ(ReadBytes(temp.File("shared/Res_A7p.cpg")), "1252");
    EXPECT_FALSE(fs::exists(temp.File("work/Res_A7p.cpg")));

    // What stopped saves of a linked file left lies beside the file it names, and goes there.
    const std::string gone = GonePid();
    temp.Write("shared/proj.wlp.~quarvel" + gone + ".part", "half");
    temp.Write("shared/proj.wlp.~quarvel" + std::to_string(getppid()) + ".part", "still written");
    EXPECT_EQ(platform::RemoveLeftTemporariesOf(temp.File("work/proj.wlp")), 1);
    EXPECT_FALSE(fs::exists(temp.File("shared/proj.wlp.~quarvel" + gone + ".part")));
    EXPECT_TRUE(fs::exists(temp.File("shared/proj.wlp.~quarvel" + std::to_string(getppid()) + ".part")));
}

TEST(TempFiles, AnOldResultGoesThroughItsLinkAndTheNewOneTakesItsPermissions)
{
    TempFolder temp;
    const UmaskGuard mask(022);
    fs::create_directories(temp.File("shared/sub"));
    fs::create_directories(temp.File("work"));
    struct Row {
        const char* name;
        std::string result;     // under work/
        std::string points;     // what the link holds; empty: a plain file
        std::string file;       // the old file, under the folder; empty: none
        mode_t mode;            // the old file's mode, and the new one's
    };
    const Row rows[] = {
        {"absolute link, private", "abs.wlr", temp.File("shared/abs.wlr"), "shared/abs.wlr", 0600},
        {"relative link, group-writable", "rel.wlm", "../shared/rel.wlm", "shared/rel.wlm", 0664},
        {"link to a link", "chain.wld", "../shared/chain-link.wld", "shared/sub/chain.wld", 0640},
        {"dangling link", "dangling.wlt", "../shared/dangling.wlt", "", 0644},
        {"plain file, private", "plain.wlr", "", "work/plain.wlr", 0600},
    };
    fs::create_symlink("sub/chain.wld", temp.File("shared/chain-link.wld"));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string result = temp.File("work/" + row.result);
        if (!row.file.empty()) {
            temp.Write(row.file, "old");
            fs::permissions(temp.File(row.file), fs::perms(row.mode));
        }
        if (!row.points.empty()) {
            fs::create_symlink(row.points, result);
        }
        platform::RemoveOldResult(result);
        if (!row.file.empty()) {
            EXPECT_FALSE(fs::exists(temp.File(row.file))) << "no old result is left behind a failed run";
        }
        EXPECT_EQ(fs::is_symlink(result), !row.points.empty()) << "a link stays a link";
        ASSERT_TRUE(WriteThrough(result, "new"));
        EXPECT_EQ(ReadBytes(result), "new");
        EXPECT_EQ(fs::is_symlink(result), !row.points.empty());
        EXPECT_EQ(ModeOf(result), row.mode);
    }
    EXPECT_TRUE(fs::is_symlink(temp.File("shared/chain-link.wld")));
    EXPECT_EQ(ReadBytes(temp.File("shared/dangling.wlt")), "new") << "written where the link points";

    // A link to a folder leaves the folder and what it holds alone.
    temp.Write("shared/sub/keep.txt", "user");
    fs::create_symlink("../shared/sub", temp.File("work/folder.wlr"));
    platform::RemoveOldResult(temp.File("work/folder.wlr"));
    EXPECT_TRUE(fs::is_symlink(temp.File("work/folder.wlr")));
    EXPECT_EQ(ReadBytes(temp.File("shared/sub/keep.txt")), "user");
}

TEST(TempFiles, ATableIsRenamedWithItsCodePageFile)
{
    TempFolder temp;
    const std::string target = temp.File("Res_A7p.dbf");
    const std::string temporary = platform::TemporaryTableName(target);
    EXPECT_EQ(temporary, target + ".~quarvel" + std::to_string(getpid()) + ".part.dbf");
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

// The flushes and renames the commit routines make, in their order ("what name").
std::vector<std::string> gDiskEvents;

void RecordDiskEvent(std::string_view event, const std::string& name)
{
    gDiskEvents.push_back(std::string(event) + " " + name);
}

// Records the disk events for one test.
class DiskEventRecorder {
public:
    DiskEventRecorder()
    {
        gDiskEvents.clear();
        platform::SetDiskEventObserverForTests(&RecordDiskEvent);
    }
    ~DiskEventRecorder() { platform::SetDiskEventObserverForTests(nullptr); }
    DiskEventRecorder(const DiskEventRecorder&) = delete;
    DiskEventRecorder& operator=(const DiskEventRecorder&) = delete;
};

// What is put in place reaches the disk in the order that survives a power loss: the new
// file's data, then its name, then the folder that holds the name; for a link's target in
// the folder where the file lies; for a table its code-page file as well.
TEST(TempFiles, TheNewFileIsFlushedBeforeTheRenameAndItsFolderAfterIt)
{
    TempFolder temp;
    fs::create_directory(temp.Path() / "shared");
    const std::string shared = temp.File("shared/");
    fs::create_symlink(temp.Path() / "shared/Plan.wlp", temp.Path() / "Plan.wlp");
    const std::string table = temp.File("Res_A7p.dbf");
    const std::string tableTemporary = platform::TemporaryTableName(table);
    const std::string codePageTemporary = fs::path(tableTemporary).replace_extension(".cpg").string();
    struct Row {
        const char* name;
        std::string target;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {"a plain file", temp.File("Res.wld"),
         {"flush " + platform::TemporaryName(temp.File("Res.wld")), "rename " + temp.File("Res.wld"),
          "flush folder " + temp.Folder()}},
        {"a link's file", temp.File("Plan.wlp"),
         {"flush " + platform::TemporaryName(temp.File("Plan.wlp")), "rename " + shared + "Plan.wlp",
          "flush folder " + shared}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        DiskEventRecorder recorder;
        ASSERT_TRUE(WriteThrough(row.target, "new"));
        EXPECT_EQ(gDiskEvents, row.expected);
        EXPECT_EQ(ReadBytes(row.target), "new");
    }

    DiskEventRecorder recorder;
    temp.Write(platform::NamePart(tableTemporary), "table");
    temp.Write(platform::NamePart(codePageTemporary), "1252");
    ASSERT_TRUE(platform::CommitTable(tableTemporary, table));
    const std::vector<std::string> expected{"flush " + codePageTemporary, "rename " + temp.File("Res_A7p.cpg"),
                                            "flush folder " + temp.Folder(), "flush " + tableTemporary,
                                            "rename " + table, "flush folder " + temp.Folder()};
    // The set's journal is flushed too, before the members; their order is what counts.
    EXPECT_NE(std::search(gDiskEvents.begin(), gDiskEvents.end(), expected.begin(), expected.end()), gDiskEvents.end())
        << testing::PrintToString(gDiskEvents);
}

// A set's record reaches the disk before any member moves, and its removal after the last
// one: a power loss at any moment finds a record beside a set that is half replaced, and no
// record once the run is over.
TEST(TempFiles, ASetsRecordIsFlushedBeforeItsMembersMoveAndItsRemovalAfter)
{
    TempFolder temp;
    const std::string folder = temp.Folder();
    const std::string record = temp.File("Grid_Day.wlm.~quarvelset");
    platform::CFileSet set;
    const std::string day = set.AddFile(temp.File("Grid_Day.wlm"));
    const std::string eve = set.AddFile(temp.File("Grid_Eve.wlm"));
    ASSERT_TRUE(test_support::WriteBytes(day, "day"));
    ASSERT_TRUE(test_support::WriteBytes(eve, "evening"));
    DiskEventRecorder recorder;
    ASSERT_TRUE(set.Commit());
    // The record is made under a temporary name no one can foresee, of this system's form.
    ASSERT_FALSE(gDiskEvents.empty());
    const std::string madeRecord = gDiskEvents.front();
    // ".~quarvel<pid>@<machine's tag>.part": the tag is eight hex digits.
    const std::string tail = ".~quarvel" + std::to_string(getpid()) + "@";
    const std::size_t at = madeRecord.rfind(tail);
    EXPECT_TRUE(madeRecord.starts_with("flush " + record + ".") && at != std::string::npos
                && madeRecord.size() == at + tail.size() + 8 + std::string(".part").size() && madeRecord.ends_with(".part")
                && at > ("flush " + record + ".").size())
        << madeRecord;
    const std::vector<std::string> expected = {
        madeRecord,                                "rename " + record,          "flush folder " + folder,
        "flush " + day,                            "rename " + temp.File("Grid_Day.wlm"), "flush folder " + folder,
        "flush " + eve,                            "rename " + temp.File("Grid_Eve.wlm"), "flush folder " + folder,
        "remove " + record,                        "flush folder " + folder};
    EXPECT_EQ(gDiskEvents, expected);
    EXPECT_FALSE(fs::exists(record));
}

// A file only its owner may write (mode 0200) is flushed through a descriptor for writing and
// put in place; one that its writer may not open at all cannot be flushed, and a temporary
// that is not flushed is never renamed: the earlier file stays. Run as another user than
// root, who may open any file.
TEST(TempFiles, AWriteOnlyTemporaryIsFlushedAndOneThatCannotBeIsNeverPutInPlace)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "acting as another user needs root";
    }
    TempFolder temp;
    fs::permissions(temp.Path(), fs::perms::all);
    struct Row {
        const char* name;
        fs::perms mode;
        int outcome; // 0: put in place, 1: refused with EACCES
        const char* left;
    };
    const Row rows[] = {
        {"write-only", fs::perms::owner_write, 0, "new"},
        {"no access", fs::perms::none, 1, "earlier"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string target = temp.Write(std::string(row.name) + ".wld", "earlier");
        fs::permissions(target, fs::perms::all);
        const int outcome = test_support::RunAsNobody([&target, &row] {
            const std::string temporary = platform::TemporaryName(target);
            if (!test_support::WriteBytes(temporary, "new")) {
                return 9;
            }
            fs::permissions(temporary, row.mode);
            if (row.mode == fs::perms::owner_write && !platform::FlushFileToDisk(temporary)) {
                return 8;
            }
            if (platform::CommitFile(temporary, target)) {
                return 0;
            }
            return errno == EACCES && !fs::exists(temporary) ? 1 : 7;
        });
        EXPECT_EQ(outcome, row.outcome);
        EXPECT_EQ(ReadBytes(target), row.left);
    }
}

// A failure names the file a temporary is written for; a user's look-alike stays as it is.
TEST(TempFiles, ATemporaryIsNamedByTheFileItIsWrittenFor)
{
    const std::string own = std::to_string(getpid());
    const std::pair<std::string, std::string> rows[] = {
        {"/d/Out/Res.wld.~quarvel" + own + ".part", "/d/Out/Res.wld"},
        {"/d/Out/Res_A7p.dbf.~quarvel4194304.part.dbf", "/d/Out/Res_A7p.dbf"},
        {"/d/Out/Res_A7p.dbf.~quarvel17.part.cpg", "/d/Out/Res_A7p.cpg"},
        {"/d/Out/SchiessanlageBasis.ndx.~quarvel17-k3j9x2q0a1b2.part", "/d/Out/SchiessanlageBasis.ndx"},
        {"Plan.wlp.~quarvel17.part", "Plan.wlp"},
        {"/d/Bericht.2023.part", "/d/Bericht.2023.part"},
        {"/d/Plan.~quarvel2.part.pdf", "/d/Plan.~quarvel2.part.pdf"},
        {"/d/.~quarvel2.part", "/d/.~quarvel2.part"},
        {"/d/Res.wld", "/d/Res.wld"},
    };
    for (const auto& [name, final] : rows) {
        EXPECT_EQ(platform::FinalNameOfTemporary(name), final) << name;
    }
    const std::string target = "/d/Out/" + std::string(240, 'p') + ".wld";
    EXPECT_EQ(platform::FinalNameOfTemporary(platform::TemporaryName("/d/Out/Res.wld")), "/d/Out/Res.wld");
    EXPECT_EQ(platform::FolderPart(platform::FinalNameOfTemporary(platform::TemporaryName(target))), "/d/Out/");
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
        {"writer gone", "Res_LAE_Day.wlm.~quarvel" + gone + ".part", true},
        {"table of a writer gone", "Res_A7p.dbf.~quarvel" + gone + ".part.dbf", true},
        {"code page of a writer gone", "Res_A7p.dbf.~quarvel" + gone + ".part.cpg", true},
        {"own id: left by an earlier process of that id", "Res.wlr.~quarvel" + std::to_string(getpid()) + ".part",
         true},
        {"writer still running", "Res_LAE_Eve.wlm.~quarvel" + running + ".part", false},
        // Made under a name no one can foresee: "<pid>-<part without dots>".
        {"unforeseeable name of a writer gone", "SchiessanlageBasis.ndx.~quarvel" + gone + "-k3j9x2q0a1b2.part", true},
        {"unforeseeable name of a writer still running", "Schiessanlage.wlr.~quarvel" + running + "-k3j9x2q0a1b2.part", false},
        {"a dash and nothing after it", "Schiessanlage.wlt.~quarvel" + gone + "-.part", false},
        {"a dot after the dash", "Bodenbedeckung.dat.~quarvel" + gone + "-k3.j9x2q0a1b.part", false},
        {"a capital after the dash (a user's)", "MultiRun.bat.~quarvel" + gone + "-Alt.part", false},
        {"no id", "Res.wlr.~quarvel.part", false},
        {"no name before the mark", ".~quarvel" + gone + ".part", false},
        {"more than the id between mark and end", "Res.wlr.~quarvel" + gone + "x.part", false},
        {"more than one extension after it", "Res.wlr.~quarvel" + gone + ".part.x.y", false},
        {"a user's file", "Notes.part.txt", false},
        // Names of the user's own that only look like ours: a number and ".part" without
        // the mark, whatever the number, with or without a table's extension after it.
        {"a year", "Bericht.2023.part", false},
        {"a year, a table's extension", "Offerte.2024.part.dbf", false},
        {"a year, a code page's extension", "Vortrag.2025.part.cpg", false},
        {"a small number", "Plan.12.part", false},
        {"the number of a process that is gone", "Plan." + gone + ".part", false},
        {"no number", "Messung.part", false},
        {"an extension the scheme never makes", "Plan.~quarvel" + gone + ".part.pdf", false},
        {"a number no process id reaches (a date)", "Messung.~quarvel20240301.part", false},
        {"a result", "Res_LAE_Day.wlm", false},
    };
    for (const Row& row : rows) {
        temp.Write(row.file, "x");
    }
    fs::create_directories(temp.File("sub.~quarvel" + gone + ".part"));
    temp.Write("sub.~quarvel" + gone + ".part/inner.wlm.~quarvel" + gone + ".part", "x");
    const int expected = static_cast<int>(std::count_if(std::begin(rows), std::end(rows), [](const Row& r) { return r.removed; }));
    EXPECT_EQ(platform::RemoveLeftTemporaries(temp.Folder()), expected);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(platform::IsLeftTemporary(row.file), row.removed);
        EXPECT_EQ(fs::exists(temp.File(row.file)), !row.removed);
    }
    EXPECT_TRUE(fs::exists(temp.File("sub.~quarvel" + gone + ".part"))) << "a folder is not touched";
    EXPECT_TRUE(fs::exists(temp.File("sub.~quarvel" + gone + ".part/inner.wlm.~quarvel" + gone + ".part")))
        << "nor what it holds";
    EXPECT_EQ(platform::RemoveLeftTemporaries(temp.File("missing/")), 0);
}

// A result whose name is near the file system's limit (a project named with 232 bytes and
// its "_LAFmax.wlm") is written under a temporary that fits as well; results whose names
// begin alike get temporaries of their own; the sweep finds the long temporaries that a
// writer which is gone left.
TEST(TempFiles, ATemporaryFitsWhereverItsFinalNameFits)
{
    TempFolder temp;
    const std::string gone = GonePid();
    const std::string own = std::to_string(getpid());
    // Inside the programs Windows-1252: "\xE4" takes two bytes on disk.
    const std::string project(232, 'p');
    const std::string umlauts(122, '\xE4');
    const std::string targets[] = {project + "_LAFmax.wlm", project + "_LAE.wlm", umlauts + "_LAFmax.wlm",
                                   std::string(NAME_MAX, 'n')};
    std::vector<std::string> temporaries;
    for (const std::string& name : targets) {
        SCOPED_TRACE(name.size());
        const std::string target = temp.File(name);
        ASSERT_LE(platform::Cp1252ToUtf8(name).size(), static_cast<size_t>(NAME_MAX));
        for (const std::string& temporary : {platform::TemporaryName(target), platform::TemporaryTableName(target)}) {
            EXPECT_LE(platform::Cp1252ToUtf8(fs::path(temporary).filename().string()).size(),
                      static_cast<size_t>(NAME_MAX));
            EXPECT_EQ(platform::FolderPart(temporary), temp.Folder());
            EXPECT_TRUE(platform::IsLeftTemporary(platform::NamePart(temporary)));
        }
        const std::string temporary = platform::TemporaryName(target);
        temporaries.push_back(temporary);
        ASSERT_TRUE(test_support::WriteBytes(platform::Cp1252ToUtf8(temporary), "whole " + name));
        ASSERT_TRUE(platform::CommitFile(temporary, target));
        EXPECT_EQ(ReadBytes(platform::Cp1252ToUtf8(target)), "whole " + name);
    }
    std::sort(temporaries.begin(), temporaries.end());
    EXPECT_EQ(std::unique(temporaries.begin(), temporaries.end()), temporaries.end()) << "one temporary each";

    // What a writer that is gone left of each, and the user's files beside them, which stay.
    std::vector<std::string> left;
    for (const std::string& name : targets) {
        std::string file = platform::NamePart(platform::TemporaryName(temp.File(name)));
        file.replace(file.rfind(own), own.size(), gone);
        left.push_back(file);
        test_support::WriteBytes(temp.File(platform::Cp1252ToUtf8(file)), "left");
    }
    test_support::WriteUsersFiles(temp.Folder(), test_support::LookalikeNames(gone));
    EXPECT_EQ(platform::RemoveLeftTemporariesOf(temp.File(targets[0])), 1);
    EXPECT_FALSE(fs::exists(temp.File(left[0])));
    EXPECT_EQ(platform::RemoveLeftTemporaries(temp.Folder()), 3);
    for (const std::string& name : targets) {
        EXPECT_EQ(ReadBytes(platform::Cp1252ToUtf8(temp.File(name))), "whole " + name);
    }
    test_support::ExpectUsersFilesKept(temp.Folder(), test_support::LookalikeNames(gone));
}

// The room a temporary's name keeps is for the longest process id (4194304, seven digits)
// and the hash of a name cut short: whatever id this test runs under, the temporary that the
// process with the highest id writes of a name at the limit fits, and the sweep knows it.
TEST(TempFiles, TheTemporaryOfTheHighestProcessIdFitsToo)
{
    TempFolder temp;
    const std::string own = ".~quarvel" + std::to_string(getpid()) + ".part";
    const std::string highest = ".~quarvel4194304.part";
    // Names with room to spare, at the very limit, and one byte short of where the hash begins.
    const std::string names[] = {std::string(NAME_MAX, 'n'), std::string(232, 'p') + "_LAFmax.wlm",
                                 std::string(127, '\xE4'), std::string(230, 'q'), std::string(231, 'q'),
                                 std::string(115, '\xE4') + "x"};
    for (const std::string& name : names) {
        SCOPED_TRACE(platform::Cp1252ToUtf8(name).size());
        const std::string target = temp.File(name);
        for (const std::string& temporary : {platform::TemporaryName(target), platform::TemporaryTableName(target)}) {
            std::string file = platform::NamePart(temporary);
            const std::size_t at = file.rfind(own);
            ASSERT_NE(at, std::string::npos) << file;
            file.replace(at, own.size(), highest);
            EXPECT_LE(platform::Cp1252ToUtf8(file).size(), static_cast<size_t>(NAME_MAX));
            EXPECT_TRUE(platform::IsLeftTemporary(file));
        }
    }
}

TEST(TempFiles, EachOutputFolderIsSweptOnceAndAnUnusedOneNotAtAll)
{
    TempFolder temp;
    const std::string gone = GonePid();
    fs::create_directories(temp.File("a"));
    fs::create_directories(temp.File("b"));
    temp.Write("a/Res.wlr.~quarvel" + gone + ".part", "x");
    temp.Write("b/Res.wld.~quarvel" + gone + ".part", "x");
    temp.Write("b/Res.wlt.~quarvel" + gone + ".part", "x");
    temp.Write("c.~quarvel" + gone + ".part", "x");
    const std::string a = temp.File("a/");
    const std::string b = temp.File("b/");
    // The current folder holds a temporary too: an empty name (no folder) must not sweep it.
    const test_support::CurrentFolderGuard inTemp(temp.Path());
    // Each file is counted once although its folder is named twice.
    EXPECT_EQ(platform::RemoveLeftTemporaries(std::vector<std::string> {a, "", b, a, b}), 3);
    EXPECT_TRUE(fs::is_empty(temp.File("a")));
    EXPECT_TRUE(fs::is_empty(temp.File("b")));
    EXPECT_TRUE(fs::exists(temp.File("c.~quarvel" + gone + ".part")));
}

// A result replaced, or written where the run removed an old one, takes the old file's access
// but never its set-user-ID, set-group-ID or sticky bit: a program another user put under a
// result's name must not become the running user's program that runs as them.
TEST(TempFiles, TheNewFileNeverTakesSetIdOrStickyBits)
{
    TempFolder temp;
    struct Row {
        const char* name;
        mode_t old;
        bool removedFirst;
        mode_t expected;
    };
    const Row rows[] = {
        {"set-user-ID", 04755, false, 0755},
        {"set-group-ID", 02775, false, 0775},
        {"sticky", 01644, false, 0644},
        {"all three, the old result removed at the run's start", 07750, true, 0750},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string target = temp.Write(std::string(row.name) + ".wlr", "old");
        ASSERT_EQ(chmod(target.c_str(), row.old), 0);
        ASSERT_EQ(ModeOf(target), row.old);
        if (row.removedFirst) {
            platform::RemoveOldResult(target);
            ASSERT_FALSE(fs::exists(target));
        }
        ASSERT_TRUE(WriteThrough(target, "new"));
        EXPECT_EQ(ModeOf(target), row.expected);
    }
}

// Root's private folder Privat/ (0700) beside a project folder of everyone, Projekt/ (0777),
// in a test folder nobody may pass.
struct RPrivateBesideProject {
    RPrivateBesideProject()
    {
        chmod(temp.Path().c_str(), 0755);
        fs::create_directories(temp.File("Privat"));
        chmod(temp.File("Privat").c_str(), 0700);
        fs::create_directories(temp.File("Projekt"));
        chmod(temp.File("Projekt").c_str(), 0777);
    }
    // Writes root's private file Privat/`name` (0600).
    void WritePrivate(const std::string& name)
    {
        chmod(temp.Write("Privat/" + name, "root's " + name).c_str(), 0600);
        names.push_back(name);
    }
    // Every private file is still there with its bytes and mode.
    void ExpectPrivateKept() const
    {
        for (const std::string& name : names) {
            EXPECT_EQ(ReadBytes(temp.File("Privat/" + name)), "root's " + name) << name;
            EXPECT_EQ(ModeOf(temp.File("Privat/" + name)), 0600u) << name;
        }
    }

    TempFolder temp;
    std::vector<std::string> names;
};

// Another user's link on the way to a name (Projekt/Resultate, theirs, leading to root's
// private folder): no removal of a run goes through it, neither of an old result nor of a
// temporary given up or left by a writer that is gone.
TEST(TempFiles, NoRemovalGoesThroughAnotherUsersLinkOnTheWay)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's entries need root";
    }
    const std::string own = std::to_string(getpid());
    const std::string gone = GonePid();
    struct Row {
        const char* name;
        std::function<void(const std::string& through)> remove;
    };
    const Row rows[] = {
        {"an old result", [](const std::string& through) { platform::RemoveOldResult(through + "Schiessanlage.wlr"); }},
        {"a temporary given up",
         [&own](const std::string& through) { platform::DiscardFile(through + "Schiessanlage.wlr.~quarvel" + own + ".part"); }},
        {"a table's temporary given up",
         [&own](const std::string& through) { platform::DiscardTable(through + "Res_A7p.dbf.~quarvel" + own + ".part.dbf"); }},
        {"the sweep of the folder", [](const std::string& through) { platform::RemoveLeftTemporaries(through); }},
        {"the sweep of a result's temporaries",
         [](const std::string& through) { platform::RemoveLeftTemporariesOf(through + "Schiessanlage.wlr"); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RPrivateBesideProject tree;
        for (const std::string& name :
             {std::string("Schiessanlage.wlr"), "Schiessanlage.wlr.~quarvel" + own + ".part", "Schiessanlage.wlr.~quarvel" + gone + ".part",
              "Res_A7p.dbf.~quarvel" + own + ".part.dbf", "Res_A7p.dbf.~quarvel" + own + ".part.cpg"}) {
            tree.WritePrivate(name);
        }
        const std::string link = tree.temp.File("Projekt/Resultate");
        const std::string privat = tree.temp.File("Privat");
        ASSERT_EQ(test_support::RunAsNobody([&] { return symlink(privat.c_str(), link.c_str()) == 0 ? 0 : 1; }), 0);
        row.remove(link + "/");
        tree.ExpectPrivateKept();
    }
}

// Another user exchanges their output folder and their link to root's private folder as fast
// as they can while root's run removes its old result, gives up a temporary and sweeps the
// folder: every removal acts on the folder its walk reached, never on a name walked anew.
TEST(TempFiles, AnExchangeOfFolderAndLinkNeverLeadsARemovalElsewhere)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's entries need root";
    }
    const std::string own = std::to_string(getpid());
    const std::string gone = GonePid();
    RPrivateBesideProject tree;
    for (const std::string& name : {std::string("Schiessanlage.wlr"), "Schiessanlage.wlr.~quarvel" + own + ".part",
                                    "Schiessanlage.wlr.~quarvel" + gone + ".part"}) {
        tree.WritePrivate(name);
    }
    const std::string output = tree.temp.File("Projekt/Resultate");
    const std::string swap = tree.temp.File("Projekt/tausch");
    const std::string privat = tree.temp.File("Privat");
    ASSERT_EQ(test_support::RunAsNobody([&] {
                  return mkdir(output.c_str(), 0777) == 0 && symlink(privat.c_str(), swap.c_str()) == 0 ? 0 : 1;
              }),
              0);
    const test_support::CExchangeRace race(output, swap);
    ASSERT_TRUE(race.Started());
    for (int round = 0; round < 1500; ++round) {
        platform::RemoveOldResult(output + "/Schiessanlage.wlr");
        platform::DiscardFile(output + "/Schiessanlage.wlr.~quarvel" + own + ".part");
        platform::RemoveLeftTemporaries(output + "/");
    }
    tree.ExpectPrivateKept();
}

// Another user's links under the temporary names of a result (this process's and a writer's
// that is gone), leading to root's private notes: the clean-ups take only what this system
// wrote, so the links stay as that user left them, nothing they lead to is touched, and the
// result's write that follows makes a file of its own beside them.
TEST(TempFiles, AnotherUsersLinkAtATemporarysNameIsLeftAndNeverFollowed)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "another user's entries need root";
    }
    const std::string own = std::to_string(getpid());
    const std::string gone = GonePid();
    struct Row {
        const char* name;
        std::function<void(const std::string& target)> clear;
    };
    const Row rows[] = {
        {"the sweep of the result's temporaries", [](const std::string& target) { platform::RemoveLeftTemporariesOf(target); }},
        {"the sweep of its folder",
         [](const std::string& target) { platform::RemoveLeftTemporaries(platform::FolderPart(target)); }},
        {"its temporary given up", [](const std::string& target) { platform::DiscardFile(platform::TemporaryName(target)); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RPrivateBesideProject tree;
        tree.WritePrivate("Notizen.txt");
        const std::string notes = tree.temp.File("Privat/Notizen.txt");
        const std::string target = tree.temp.File("Projekt/SchiessanlageBasis.ndx");
        const std::string ownLink = target + ".~quarvel" + own + ".part";
        const std::string goneLink = target + ".~quarvel" + gone + ".part";
        ASSERT_EQ(test_support::RunAsNobody([&] {
                      return symlink(notes.c_str(), ownLink.c_str()) == 0 && symlink(notes.c_str(), goneLink.c_str()) == 0
                          ? 0
                          : 1;
                  }),
                  0);
        row.clear(target);
        EXPECT_TRUE(fs::is_symlink(ownLink));
        EXPECT_TRUE(fs::is_symlink(goneLink));
        int error = 0;
        std::string temporary;
        {
            const platform::CFileDescriptor fd = platform::CreateResultTemporary(target, temporary, error);
            ASSERT_TRUE(fd) << error;
            ASSERT_EQ(write(fd.Get(), "index\r\n", 7), 7);
        }
        EXPECT_TRUE(platform::CommitFile(temporary, target));
        EXPECT_EQ(ReadBytes(target), "index\r\n");
        EXPECT_TRUE(fs::is_symlink(ownLink));
        tree.ExpectPrivateKept();
    }
}

// A temporary is the user's alone while it is written, whatever its folder shares: another
// user who could open it then would keep a descriptor to what becomes the user's file. The
// commit gives it its mode just before the rename: that of the file it replaces, or for a
// new one what the umask gives and what its folder shares.
TEST(TempFiles, ATemporaryIsTheUsersAloneUntilItsCommitGivesItItsMode)
{
    TempFolder temp;
    const UmaskGuard mask(022);
    const passwd* nobody = getpwnam("nobody");
    const gid_t group = nobody != nullptr ? nobody->pw_gid : 65534;
    struct Row {
        const char* name;
        mode_t folder;
        std::optional<mode_t> old;
        mode_t expected;
    };
    const Row rows[] = {
        {"a private folder, a new file", 0755, std::nullopt, 0644},
        {"everyone's folder, a new file", 0777, std::nullopt, 0666},
        {"everyone's folder, a file replaced", 0777, 0640, 0640},
        {"a sticky group's folder, a new file", 03775, std::nullopt, 0664},
        {"a sticky group's folder, a file replaced", 03775, 0644, 0644},
        {"a sticky folder of everyone, a new file", 01777, std::nullopt, 0644},
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string folder = temp.File("Projekt" + std::to_string(++n));
        ASSERT_TRUE(fs::create_directory(folder));
        ASSERT_EQ(chown(folder.c_str(), static_cast<uid_t>(-1), group), 0);
        ASSERT_EQ(chmod(folder.c_str(), row.folder), 0);
        const std::string target = folder + "/Schiessanlage.wlp";
        if (row.old) {
            temp.Write("Projekt" + std::to_string(n) + "/Schiessanlage.wlp", "old");
            ASSERT_EQ(chmod(target.c_str(), *row.old), 0);
        }
        std::string temporary;
        int error = 0;
        {
            const platform::CFileDescriptor fd = platform::CreateResultTemporary(target, temporary, error);
            ASSERT_TRUE(fd) << error;
            EXPECT_EQ(ModeOf(temporary), 0600u) << "while it is written";
            ASSERT_EQ(write(fd.Get(), "new", 3), 3);
        }
        EXPECT_EQ(ModeOf(temporary), 0600u) << "until its commit";
        ASSERT_TRUE(platform::CommitFile(temporary, target));
        EXPECT_EQ(ReadBytes(target), "new");
        EXPECT_EQ(ModeOf(target), row.expected);
    }
}

// The name of the first temporary of this system's in `folder`; empty when there is none.
std::string TemporaryIn(const std::string& folder)
{
    for (const std::string& name : NamesIn(folder)) {
        if (name.find(".~quarvel") != std::string::npos) {
            return folder + "/" + name;
        }
    }
    return {};
}

// What stands under a temporary's name when its commit renames it must be the file written;
// and what the rename put under the target's name must be it too. Whoever moves the
// temporary away after the commit checked it and puts an entry of theirs under its name has
// that entry put in place: the commit then fails, naming what stands there (another user's
// link as such), and root's file that such a link names stays as it was. The commit is held
// between its check and its rename (a stop point), so that the entry is swapped there. An entry
// swapped in before that check (held after the flush) is never renamed at all: the result
// stays as it was, and the entry under the temporary's name too.
TEST(TempFiles, WhatTheRenamePutInPlaceMustBeTheFileWritten)
{
    struct Row {
        const char* name;
        bool byNobody;
        // Done to the temporary while the commit is held; null: nothing.
        std::function<int(const std::string& temporary, const std::string& notes)> swap;
        int outcome; // 0 committed, 1 another user's link named, 2 a name taken by another entry
        // Where the commit is held: after its check (the rename takes what was swapped in) or
        // before it (nothing is renamed).
        const char* stop = platform::kStopCommitBeforeRename;
    };
    const auto moveAway = [](const std::string& temporary) {
        return rename(temporary.c_str(), (platform::FolderPart(temporary) + "Umbenannt.wlp").c_str()) == 0;
    };
    const Row rows[] = {
        {"nothing swapped", false, nullptr, 0},
        {"the user's own link swapped in", false,
         [&](const std::string& temporary, const std::string& notes) {
             return moveAway(temporary) && symlink(notes.c_str(), temporary.c_str()) == 0 ? 0 : 1;
         },
         2},
        {"a file swapped in", false,
         [&](const std::string& temporary, const std::string&) {
             return moveAway(temporary) && test_support::WriteBytes(temporary, "other") ? 0 : 1;
         },
         2},
        {"another user's link swapped in", true,
         [&](const std::string& temporary, const std::string& notes) {
             return moveAway(temporary) && symlink(notes.c_str(), temporary.c_str()) == 0 ? 0 : 1;
         },
         1},
        {"a file swapped in before the check", false,
         [&](const std::string& temporary, const std::string&) {
             return moveAway(temporary) && test_support::WriteBytes(temporary, "other") ? 0 : 1;
         },
         2, platform::kStopCommitFlushed},
        {"another user's file swapped in before the check", true,
         [&](const std::string& temporary, const std::string&) {
             return moveAway(temporary) && test_support::WriteBytes(temporary, "other") ? 0 : 1;
         },
         2, platform::kStopCommitFlushed},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.byNobody && !test_support::CanActAsAnotherUser()) {
            continue;
        }
        RPrivateBesideProject tree;
        tree.WritePrivate("Notizen.txt");
        const std::string notes = tree.temp.File("Privat/Notizen.txt");
        const std::string folder = tree.temp.File("Projekt");
        const std::string target = folder + "/Schiessanlage.wlp";
        chmod(tree.temp.Write("Projekt/Schiessanlage.wlp", "old").c_str(), 0644);
        int swapped = -1;
        const test_support::RBoundedRun ended = test_support::RunRoutineBounded(
            [&target] {
                std::string temporary;
                int error = 0;
                {
                    const platform::CFileDescriptor fd = platform::CreateResultTemporary(target, temporary, error);
                    if (!fd || write(fd.Get(), "new", 3) != 3) {
                        return 3;
                    }
                }
                errno = 0;
                if (platform::CommitFile(temporary, target)) {
                    return 0;
                }
                return errno == platform::kForeignLinkError ? 1 : errno == EEXIST ? 2 : 3;
            },
            row.stop,
            [&](pid_t) {
                if (!row.swap) {
                    swapped = 0;
                    return;
                }
                const std::string temporary = TemporaryIn(folder);
                const auto swap = [&] { return row.swap(temporary, notes); };
                swapped = temporary.empty() ? 9 : row.byNobody ? test_support::RunAsNobody(swap) : swap();
            });
        ASSERT_TRUE(ended.Stopped) << "the commit did not pass its stop point";
        EXPECT_EQ(swapped, 0);
        EXPECT_FALSE(ended.Waited);
        EXPECT_EQ(ended.ExitCode, row.outcome);
        if (row.outcome == 0) {
            EXPECT_EQ(ReadBytes(target), "new");
            EXPECT_EQ(ModeOf(target), 0644u);
        } else if (row.stop == platform::kStopCommitFlushed) {
            EXPECT_EQ(ReadBytes(target), "old") << "what was swapped in was put in place";
            EXPECT_EQ(ReadBytes(TemporaryIn(folder)), "other") << "what was swapped in stays under its name";
        } else {
            // A link taken there by the rename is taken out again; a file swapped in stays.
            const fs::file_status left = fs::symlink_status(target);
            EXPECT_FALSE(fs::is_symlink(left)) << "a link swapped in is left under the result's name";
            EXPECT_TRUE(!fs::exists(left) || ReadBytes(target) == "other") << "what stands there";
        }
        tree.ExpectPrivateKept();
    }
}

// In a folder others may write, a second name of the user's own file put under the
// temporary's name (a hard link to a file of theirs elsewhere) is no temporary this process
// wrote: it is never committed, and that file keeps its one place.
TEST(TempFiles, AHardLinkSwappedInUnderTheTemporarysNameIsNeverCommitted)
{
    TempFolder temp;
    const std::string folder = temp.File("Projekt");
    ASSERT_TRUE(fs::create_directory(folder));
    ASSERT_EQ(chmod(folder.c_str(), 0777), 0);
    const std::string own = temp.Write("Projekt/Eigene Notizen.txt", "the user's notes");
    const std::string target = temp.Write("Projekt/Schiessanlage.wlr", "old");
    std::string temporary;
    int error = 0;
    {
        const platform::CFileDescriptor fd = platform::CreateResultTemporary(target, temporary, error);
        ASSERT_TRUE(fd) << error;
        ASSERT_EQ(write(fd.Get(), "new", 3), 3);
    }
    ASSERT_EQ(unlink(temporary.c_str()), 0);
    ASSERT_EQ(link(own.c_str(), temporary.c_str()), 0);
    errno = 0;
    EXPECT_FALSE(platform::CommitFile(temporary, target));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadBytes(target), "old");
    EXPECT_EQ(ReadBytes(own), "the user's notes");
    EXPECT_TRUE(fs::exists(temporary)) << "a name the commit did not write stays";
}

// A merge killed while it puts its grids in place, one grid a link to a file in another
// folder (another disk): that grid's temporary lies beside the file the link names, and the
// sweep of the output folder finds it there. What else that folder holds is not its to take.
TEST(TempFiles, TheSweepFindsTheTemporaryBesideTheFileALinkNames)
{
    TempFolder temp;
    const std::string gone = GonePid();
    temp.Write("Platte/Grid_Day.wlm", "earlier day");
    temp.Write("Platte/Anderes.wlm.~quarvel" + gone + ".part", "another file's");
    fs::create_directories(temp.File("Ausgabe"));
    fs::create_symlink("../Platte/Grid_Day.wlm", temp.File("Ausgabe/Grid_Day.wlm"));
    const std::string day = temp.File("Ausgabe/Grid_Day.wlm");
    const std::string eve = temp.File("Ausgabe/Grid_Eve.wlm");
    ASSERT_TRUE(test_support::CommitSetKilledAt(platform::kStopSetBeforeRenames, {{day, "day"}, {eve, "evening"}}));
    const auto temporaries = [&temp](const std::string& folder) {
        std::vector<std::string> left;
        for (const std::string& name : NamesIn(temp.File(folder))) {
            if (name.ends_with(".part")) {
                left.push_back(name);
            }
        }
        return left;
    };
    ASSERT_EQ(temporaries("Platte").size(), 2u) << "the killed merge left the linked grid's temporary there";
    EXPECT_EQ(platform::RemoveLeftTemporaries(std::vector<std::string> {temp.Folder() + "Ausgabe/"}), 2);
    EXPECT_EQ(temporaries("Ausgabe"), std::vector<std::string>());
    EXPECT_EQ(temporaries("Platte"), std::vector<std::string> {"Anderes.wlm.~quarvel" + gone + ".part"});
    EXPECT_TRUE(fs::is_symlink(day));
    EXPECT_EQ(ReadBytes(day), "earlier day");

    // Two complete merges after it leave no temporary behind either.
    for (int merge = 0; merge < 2; ++merge) {
        platform::CFileSet set;
        ASSERT_TRUE(test_support::WriteBytes(set.AddFile(day), "day " + std::to_string(merge)));
        ASSERT_TRUE(test_support::WriteBytes(set.AddFile(eve), "evening " + std::to_string(merge)));
        ASSERT_TRUE(set.Commit());
    }
    EXPECT_EQ(temporaries("Platte").size(), 1u);
    EXPECT_EQ(ReadBytes(temp.File("Platte/Grid_Day.wlm")), "day 1");
}

// On a file system that reports one owner for every file (a share mounted for a fixed owner,
// or with root squashed), a file this process made exclusively is its own in `folder`: an old
// result is removed, a result written under its temporary and put in place, a set of two
// committed, and what it made shares as its folder. A file it did not make under the
// temporary's name is still no result of its own: refused with EEXIST, and the old file stays.
void ExpectOwnFilesPutInPlace(const std::string& folder)
{
    const std::string target = folder + "SchiessanlageBasis.ndx";
    ASSERT_TRUE(test_support::WriteBytes(target, "earlier index"));
    platform::RemoveOldResult(target);
    EXPECT_FALSE(fs::exists(target));
    const std::string temporary = platform::TemporaryName(target);
    int error = 0;
    {
        const platform::CFileDescriptor fd = platform::OpenSharedFile(temporary, platform::ESharedOpen::Write, error);
        ASSERT_TRUE(fd) << error;
        ASSERT_EQ(write(fd.Get(), "index", 5), 5);
    }
    EXPECT_TRUE(platform::CommitFile(temporary, target)) << errno;
    EXPECT_EQ(ReadBytes(target), "index");
    EXPECT_FALSE(fs::exists(temporary));

    platform::CFileSet set;
    for (const char* member : {"Res_LAE_Day.wlm", "Res_LAE_Eve.wlm"}) {
        const std::string made = set.AddFile(folder + member);
        const platform::CFileDescriptor fd = platform::OpenSharedFile(made, platform::ESharedOpen::Write, error);
        ASSERT_TRUE(fd) << member << " " << error;
        ASSERT_EQ(write(fd.Get(), member, 3), 3);
    }
    EXPECT_TRUE(set.Commit()) << set.FailedFile() << " " << set.FailedError();
    EXPECT_EQ(ReadBytes(folder + "Res_LAE_Eve.wlm"), "Res");
    // New to the folder of everyone, they serve every user as any result made there.
    EXPECT_EQ(ModeOf(folder + "Res_LAE_Eve.wlm") & 0066, 0066u);

    // Written by name, not made by this process's exclusive creation.
    ASSERT_TRUE(test_support::WriteBytes(temporary, "someone's"));
    errno = 0;
    EXPECT_FALSE(platform::CommitFile(temporary, target));
    EXPECT_EQ(errno, EEXIST);
    EXPECT_EQ(ReadBytes(target), "index");
    EXPECT_EQ(ReadBytes(temporary), "someone's");
}

TEST(TempFiles, AFileThisProcessMadeIsItsOwnWhenEveryFileIsReportedAsAnotherUsers)
{
    TempFolder temp;
    chmod(temp.Path().c_str(), 0777);
    const test_support::CEveryFileReportedAsNobodys report;
    ExpectOwnFilesPutInPlace(temp.Folder());
}

TEST(TempFiles, AFileThisProcessMadeIsItsOwnOnAViewForcedToAnotherOwner)
{
    const test_support::CNobodysMount view;
    if (!view.Mounted()) {
        GTEST_SKIP() << "no bindfs view can be mounted here (bindfs, FUSE and root needed)";
    }
    ExpectOwnFilesPutInPlace(view.Folder());
}

using test_support::FaultGuard;
using test_support::RefuseModeChange;
using test_support::FailFolderFlush;
using test_support::FailFileFlush;

// A commit whose new file cannot be given the old file's access (a file system that refuses
// the change) fails with the cause and leaves the old file; on one that keeps one mode for
// all files the new file has it already and is put in place. A folder that cannot be flushed
// after the rename fails the commit too (a power loss may bring the old file back), with the
// new file in place.
TEST(TempFiles, ARefusedModeOrFolderFlushFailsTheCommitWithItsCause)
{
    TempFolder temp;
    const UmaskGuard mask(022);
    struct Row {
        const char* name;
        platform::FaultChoice fault;
        mode_t old;
        bool committed;
        int cause;
        const char* left;
    };
    const Row rows[] = {
        {"a private result's mode refused", &RefuseModeChange, 0600, false, EPERM, "old"},
        {"the mode refused, but the file has it", &RefuseModeChange, 0644, true, 0, "new"},
        {"the folder flush fails", &FailFolderFlush, 0644, false, EIO, "new"},
        {"the temporary's flush fails", &FailFileFlush, 0644, false, EIO, "old"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string target = temp.Write(std::string(row.name) + ".wlr", "old");
        ASSERT_EQ(chmod(target.c_str(), row.old), 0);
        const std::string temporary = platform::TemporaryName(target);
        ASSERT_TRUE(test_support::WriteBytes(temporary, "new"));
        ASSERT_EQ(ModeOf(temporary), 0644u);
        const FaultGuard fault(row.fault);
        errno = 0;
        EXPECT_EQ(platform::CommitFile(temporary, target), row.committed);
        if (!row.committed) {
            EXPECT_EQ(errno, row.cause);
        }
        EXPECT_EQ(ReadBytes(target), row.left);
        EXPECT_EQ(ModeOf(target), row.old);
        EXPECT_FALSE(fs::exists(temporary));
    }
}

} // namespace
