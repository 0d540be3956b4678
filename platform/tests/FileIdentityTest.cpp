// Tests of the same-file check on a temporary tree: names that differ as texts but lead to
// one file (relative forms, links, case-blind input look-up) and names that only look alike.
#include "platform/FileIdentity.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/support/CurrentFolderGuard.h"
#include "platform/tests/support/TempFolder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Builds a small folder tree anew for each test and runs two tables of cases over it. SetUp writes
// the files and links that the rows refer to, so a row's expected result depends on what SetUp
// made. Each test then enters the tree's root, because nearly all names in the rows are relative,
// and checks its rows one by one.
class FileIdentityTree : public ::testing::Test {
protected:
    void SetUp() override
    {
        mTemp.Write("BetriebA9.txt", "input");
        mTemp.Write("other.txt", "other");
        // Shares its last name part with the file in the root but is a file of its own, so a check
        // by bare file name would fail the row that expects false.
        mTemp.Write("sub/BetriebA9.txt", "copy");
        fs::create_hard_link(mTemp.File("BetriebA9.txt"), mTemp.File("hard.txt"));
        fs::create_symlink(mTemp.File("BetriebA9.txt"), mTemp.File("soft.txt"));
        // The target is never written and must stay missing, as a row relies on a link that leads
        // to no file.
        fs::create_symlink(mTemp.File("missing.txt"), mTemp.File("dangling.txt"));
        // Umlauts are Windows-1252 inside the programs and UTF-8 on disk.
        mTemp.Write("Geb\xC3\xA4ude.txt", "buildings");
    }

    test_support::TempFolder mTemp{"file-identity-test"};
    // Initialised from mTemp, so it has to stay declared below it. A row appends a file name
    // directly, which needs a separator at the end.
    const std::string mRoot = mTemp.Folder();
};

} // namespace

TEST_F(FileIdentityTree, SameExistingFileComparesFilesNotTexts)
{
    struct Row {
        const char* name;
        std::string a, b;
        bool same;
    };
    // Equal texts are not enough: "new.txt" against itself gives false because no such file
    // exists.
    const Row rows[] = {
        {"one name", "BetriebA9.txt", "BetriebA9.txt", true},
        {"dot slash", "./BetriebA9.txt", "BetriebA9.txt", true},
        {"climbing back", "sub/../BetriebA9.txt", "BetriebA9.txt", true},
        {"absolute and relative", mRoot + "BetriebA9.txt", "BetriebA9.txt", true},
        {"hard link", "hard.txt", "BetriebA9.txt", true},
        {"symbolic link", "soft.txt", "BetriebA9.txt", true},
        {"umlaut in Windows-1252", "Geb\xE4ude.txt", "./Geb\xE4ude.txt", true},
        {"same name in another folder", "sub/BetriebA9.txt", "BetriebA9.txt", false},
        {"other file", "other.txt", "BetriebA9.txt", false},
        {"missing output", "new.txt", "new.txt", false},
        {"dangling link", "dangling.txt", "missing.txt", false},
        {"empty names", "", "", false},
        {"other case, exact look-up", "betriebA9.txt", "BetriebA9.txt", false},
    };
    const test_support::CurrentFolderGuard inRoot(mTemp.Path());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SameExistingFile(row.a, row.b), row.same);
    }
}

TEST_F(FileIdentityTree, OutputOverInputNamesTheFirstClashingOutput)
{
    struct Row {
        const char* name;
        std::vector<std::string> outputs, inputs;
        // The output's text just as passed in, "./" or backslash included; empty if nothing
        // clashes.
        std::string clash;
    };
    // Inputs match whatever their case: "BETRIEBA9.TXT" finds BetriebA9.txt. With hard.txt and
    // soft.txt both leading to the input, the earlier output is reported.
    const Row rows[] = {
        {"no clash", {"result.txt", "other.txt"}, {"BetriebA9.txt"}, ""},
        {"result over input", {"result.txt", "./BetriebA9.txt"}, {"x.txt", "BetriebA9.txt"}, "./BetriebA9.txt"},
        {"input found case-blind", {"BetriebA9.txt"}, {"BETRIEBA9.TXT"}, "BetriebA9.txt"},
        {"input through a folder of other case", {"sub/BetriebA9.txt"}, {"SUB/betriebA9.txt"}, "sub/BetriebA9.txt"},
        {"output with backslash", {"sub\\BetriebA9.txt"}, {"sub/BetriebA9.txt"}, "sub\\BetriebA9.txt"},
        {"first of two clashes", {"hard.txt", "soft.txt"}, {"BetriebA9.txt"}, "hard.txt"},
        {"output not there yet", {"new.txt"}, {"new.txt", "BetriebA9.txt"}, ""},
        {"empty names skipped", {"", "other.txt"}, {"", "BetriebA9.txt"}, ""},
    };
    const test_support::CurrentFolderGuard inRoot(mTemp.Path());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(OutputOverInput(row.outputs, row.inputs), row.clash);
    }
}
