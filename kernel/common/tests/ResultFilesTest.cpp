// Result files written under temporary names: nothing under a result's name until the
// writer commits, nothing left behind when it does not.
#include "kernel/common/ResultFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Exceptions.h"
#include "platform/tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::TempFolder;
using test_support::WriteBytes;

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
    EXPECT_EQ(files.Staged(wlr), staged) << "one temporary per result";
    EXPECT_EQ(files.Staged(""), "");
    ASSERT_TRUE(WriteBytes(staged, "header\r\nrows\r\n"));
    ASSERT_TRUE(WriteBytes(files.Staged(wld), "details\r\n"));
    files.Staged(temp.File("Res.wlt")); // named, never written: nothing to rename
    EXPECT_FALSE(fs::exists(wlr));
    files.Commit();
    EXPECT_EQ(ReadBytes(wlr), "header\r\nrows\r\n");
    EXPECT_EQ(ReadBytes(wld), "details\r\n");
    EXPECT_EQ(Entries(temp.Path()), 2U);
}

TEST(ResultFiles, AWriterThatEndsWithoutCommittingLeavesNothing)
{
    TempFolder temp;
    ASSERT_TRUE(WriteBytes(temp.File("Res.wlm"), "whole old grid"));
    {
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
    fs::create_directories(blocked + "/inside"); // a folder of that name cannot be replaced
    ASSERT_TRUE(WriteBytes(files.Staged(blocked), "rows"));
    ASSERT_TRUE(WriteBytes(files.Staged(temp.File("Res.wld")), "details"));
    try {
        files.Commit();
        FAIL() << "no error";
    } catch (const EInOutError& error) {
        EXPECT_NE(std::string(error.what()).find(blocked), std::string::npos) << error.what();
    }
    EXPECT_EQ(Entries(temp.Path()), 1U) << "the temporaries are gone, the folder stays";
}

} // namespace
