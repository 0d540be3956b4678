// Temporary result names, their renaming and the clean-up of those a killed run left, on a
// temporary folder. A process that ran and ended gives the id of a writer that is gone.
#include "platform/TempFiles.h"

#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/LeftTemporaries.h"
#include "platform/tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using test_support::GonePid;
using test_support::ReadBytes;
using test_support::TempFolder;

// The process's file-creation mask for one test: a file made anew gets 0666 less it.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : mPrevious(umask(mask)) {}
    ~UmaskGuard() { umask(mPrevious); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t mPrevious;
};

mode_t ModeOf(const std::string& file)
{
    struct stat status {};
    return stat(file.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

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

} // namespace
