// Result files written under temporary names: nothing under a result's name until the
// writer commits, nothing left behind when it does not.
#include "kernel/common/ResultFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/LanguageCommon.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

// Runs CResultFiles against real folders. Each test asks Staged for a temporary path, writes there
// as a writer would, then calls Commit or lets the object go out of scope, and looks at what the
// folder holds. Entries counts a folder's direct children, so a leftover temporary shows even
// where the test doesn't look for it by name. TempFolder is declared before CResultFiles in each
// test, so the folder still exists when the destructor runs.
size_t Entries(const fs::path& folder)
{
    return static_cast<size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(ResultFiles, NothingStandsUnderAResultsNameUntilTheCommit)
{
    TempFolder temp;
    const std::string wlr = temp.File("Res.wlr");
    const std::string wld = temp.File("Res.wld");
    CResultFiles files;
    const std::string staged = files.Staged(wlr);
    EXPECT_NE(staged, wlr);
    EXPECT_EQ(fs::path(staged).parent_path(), temp.Path()) << "in the result's own folder";
    // Asking again must not start a second temporary, or rows written through the first path would
    // miss the commit.
    EXPECT_EQ(files.Staged(wlr), staged) << "one temporary per result";
    // An empty result name comes back empty, so a caller can pass on an unset name.
    EXPECT_EQ(files.Staged(""), "");
    ASSERT_TRUE(WriteBytes(staged, "header\r\nrows\r\n"));
    ASSERT_TRUE(WriteBytes(files.Staged(wld), "details\r\n"));
    files.Staged(temp.File("Res.wlt")); // named, never written: nothing to put in place
    EXPECT_FALSE(fs::exists(wlr));
    files.Commit();
    EXPECT_EQ(ReadBytes(wlr), "header\r\nrows\r\n");
    EXPECT_EQ(ReadBytes(wld), "details\r\n");
    EXPECT_FALSE(fs::exists(temp.File("Res.wlt")));
    // The two are Res.wlr and Res.wld; a third entry would be a temporary or the unwritten
    // Res.wlt.
    EXPECT_EQ(Entries(temp.Path()), 2U) << "no temporary left either";
}

// A result whose temporary is not where it was made when the writer commits (its folder moved
// aside, as a file manager does, or the temporary removed or swapped for another file) is no
// result saved: the commit fails naming it, and nothing is put anywhere.
TEST(ResultFiles, ATemporaryNoLongerWhereItWasMadeFailsTheCommitNamingItsResult)
{
    enum class EChange { FolderMovedAside, TemporaryRemoved, AnotherFileUnderItsName };
    const struct {
        const char* name;
        EChange change;
    } rows[] = {
        {"folder moved aside", EChange::FolderMovedAside},
        {"temporary removed", EChange::TemporaryRemoved},
        {"another file under its name", EChange::AnotherFileUnderItsName},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder temp;
        fs::create_directories(temp.File("Resultate"));
        const std::string wlr = temp.File("Resultate/Res.wlr");
        const std::string wld = temp.File("Resultate/Res.wld");
        CResultFiles files;
        // Res.wlr is staged first and is the name expected in the error, even when the folder move
        // takes both temporaries away.
        const std::string staged = files.Staged(wlr);
        ASSERT_TRUE(WriteBytes(staged, "rows\r\n"));
        ASSERT_TRUE(WriteBytes(files.Staged(wld), "details\r\n"));
        switch (row.change) {
        case EChange::FolderMovedAside:
            fs::rename(temp.File("Resultate"), temp.File("Beiseite"));
            // The new empty folder keeps the old path valid, so the commit has to notice the
            // missing temporary and not just a missing folder.
            fs::create_directories(temp.File("Resultate"));
            break;
        case EChange::TemporaryRemoved:
            fs::remove(staged);
            break;
        case EChange::AnotherFileUnderItsName:
            // Removing before writing makes a new file under the same name; writing over the old
            // one would only change its contents.
            fs::remove(staged);
            ASSERT_TRUE(WriteBytes(staged, "other rows\r\n"));
            break;
        }
        try {
            files.Commit();
            FAIL() << "no error";
        } catch (const EInOutError& error) {
            EXPECT_EQ(std::string(error.what()),
                      msgWriteErr.Text() + wlr + " (" + msgFileFailTemporaryLost.Text() + ")");
        }
        EXPECT_FALSE(fs::exists(wlr));
        // In the removed and swapped rows the temporary of Res.wld is still intact, yet it must
        // not be put in place: one lost temporary stops the whole commit.
        EXPECT_FALSE(fs::exists(wld));
        if (row.change == EChange::FolderMovedAside) {
            // Cleanup has to find the temporaries in the folder's new place, since their old paths
            // no longer lead to them.
            EXPECT_EQ(Entries(temp.File("Beiseite")), 0U) << "the temporaries go with the failed commit";
            EXPECT_EQ(Entries(temp.File("Resultate")), 0U);
        } else if (row.change == EChange::AnotherFileUnderItsName) {
            EXPECT_EQ(ReadBytes(staged), "other rows\r\n") << "what is not the run's stays";
            // The one entry is the swapped-in file, so the temporary of Res.wld has been removed.
            EXPECT_EQ(Entries(temp.File("Resultate")), 1U);
        } else {
            EXPECT_EQ(Entries(temp.File("Resultate")), 0U);
        }
    }
}

TEST(ResultFiles, AWriterThatEndsWithoutCommittingLeavesNothing)
{
    TempFolder temp;
    // An older result stands under the name, to show that staging a new one leaves its contents
    // alone.
    ASSERT_TRUE(WriteBytes(temp.File("Res.wlm"), "whole old grid"));
    {
        // The inner scope ends without a Commit, so the destructor has to clear both temporaries
        // before the checks below.
        CResultFiles files;
        ASSERT_TRUE(WriteBytes(files.Staged(temp.File("Res.wlm")), "half a gr"));
        ASSERT_TRUE(WriteBytes(files.Staged(temp.File("Res2.wlm")), "half"));
    }
    EXPECT_EQ(ReadBytes(temp.File("Res.wlm")), "whole old grid");
    EXPECT_EQ(Entries(temp.Path()), 1U);
}

TEST(ResultFiles, ARenameThatFailsIsReportedWithTheResultsName)
{
    TempFolder temp;
    CResultFiles files;
    const std::string blocked = temp.File("Res.wlr");
    // The subfolder keeps the blocking folder from being empty, as a rename may replace an empty
    // one on some systems.
    fs::create_directories(blocked + "/inside"); // a folder of that name cannot be replaced
    ASSERT_TRUE(WriteBytes(files.Staged(blocked), "rows"));
    ASSERT_TRUE(WriteBytes(files.Staged(temp.File("Res.wld")), "details"));
    try {
        files.Commit();
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        // Only the name is looked for, because the rest of the text may depend on the system's
        // reason.
        EXPECT_NE(std::string(error.what()).find(blocked), std::string::npos) << error.what();
    }
    // Entries does not descend, so the blocking folder counts as one and its subfolder is not
    // counted. Res.wld must be absent too, under its own name and as a temporary.
    EXPECT_EQ(Entries(temp.Path()), 1U) << "the temporaries are gone, the folder stays";
}

} // namespace
