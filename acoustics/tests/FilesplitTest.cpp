// Tests of the split part list: part names, the list rebuilt from the parts on disk, and
// which operations close streams and which delete files.
#include "acoustics/Filesplit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The number goes in front of the last dot of the file name proper. Dots in folder names do not
// count, with either kind of slash, and a name without an extension gets the number at its end. No
// separator is added, so "Basis_001" with 4 becomes "Basis_0014".
TEST(PutNumberTo, PutsTheNumberBeforeTheExtension)
{
    struct Row {
        const char* name;
        const char* fileName;
        int32_t n;
        const char* expected;
    };
    const Row rows[] = {
        {"extension", "out/siteBasis.dat", 2, "out/siteBasis2.dat"},
        {"two digits", "out.ndx", 10, "out10.ndx"},
        {"no extension", "out/site", 3, "out/site3"},
        {"dot only in the folder", "run.1/site", 1, "run.1/site1"},
        {"dot in the project name", "/r/my.projBasis_001.dat", 4, "/r/my.projBasis_0014.dat"},
        {"backslash folder", "run.1\\site", 5, "run.1\\site5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(PutNumberTo(row.fileName, row.n), row.expected);
    }
}

class SplitFiles : public ::testing::Test {
protected:
    // Creates a file of one byte and returns its path. The tests open streams on that path, and a
    // default std::fstream opens only a file that exists.
    std::string Touch(const std::string& name) const { return mTemp.Write(name, "x"); }

    test_support::TempFolder mTemp{"filesplit"};
    // Has to be declared after mTemp, because members are initialised in order of declaration and
    // this one reads the folder from it.
    const std::string mDir = mTemp.Folder();
};

TEST_F(SplitFiles, NewListIsEmptyWithTheLimit)
{
    const CSplitCtrl split;
    EXPECT_TRUE(split.Files.empty());
    EXPECT_EQ(split.Current, -1);
    // The limit of 4000000000 is beyond a signed 32-bit integer, so sizes compared with it need 64
    // bits.
    EXPECT_EQ(split.SplitLimit, int64_t{4000000000});
}

TEST_F(SplitFiles, BuildStopsAtTheFirstMissingNumber)
{
    Touch("r.dat");
    Touch("r1.dat");
    // Number 2 is missing, so the search ends there and this part is not listed although it is on
    // disk.
    Touch("r3.dat");
    CSplitCtrl split;
    split.Current = 5;
    split.BuildSplitCtrl(mDir + "r.dat");
    ASSERT_EQ(split.Files.size(), 2u);
    EXPECT_EQ(split.Files[0].FileName, mDir + "r.dat");
    EXPECT_EQ(split.Files[1].FileName, mDir + "r1.dat");
    // The file holds one byte, yet Size is 0: building the list does not read sizes from disk.
    // Current also goes back from 5 to -1, meaning no part is selected.
    EXPECT_EQ(split.Files[1].Size, 0);
    EXPECT_EQ(split.Files[1].StartOffset, 0);
    EXPECT_EQ(split.Current, -1);
}

TEST_F(SplitFiles, BuildOfAMissingResultGivesAnEmptyList)
{
    // A numbered part alone is not enough: without r.dat the list stays empty, and the old entry
    // is dropped too.
    Touch("r1.dat");
    CSplitCtrl split;
    split.Files.push_back(RSplitCtrl{mDir + "old.dat", 7, nullptr, 0});
    split.BuildSplitCtrl(mDir + "r.dat");
    EXPECT_TRUE(split.Files.empty());
}

TEST_F(SplitFiles, FreeClosesStreamsAndKeepsFiles)
{
    const std::string part = Touch("p.dat");
    CSplitCtrl split;
    split.Files.push_back(RSplitCtrl{part, 1, std::make_unique<std::fstream>(part), 0});
    ASSERT_TRUE(split.Files[0].Stream->is_open());
    split.FreeListedSplitFiles();
    EXPECT_EQ(split.Files[0].Stream, nullptr);
    EXPECT_TRUE(fs::exists(part));
    // The entry itself stays in the list with its name; what goes is the stream.
    EXPECT_EQ(split.Files.size(), 1u);
}

TEST_F(SplitFiles, DeleteClosesAndDeletesEveryListedFile)
{
    const std::string first = Touch("p.dat");
    const std::string second = Touch("p1.dat");
    // This file fits the naming pattern but is not listed. It must survive, since deletion goes by
    // the list and not by names found in the folder.
    const std::string other = Touch("p2.dat");
    CSplitCtrl split;
    split.Files.push_back(RSplitCtrl{first, 1, std::make_unique<std::fstream>(first), 0});
    split.Files.push_back(RSplitCtrl{second, 1, nullptr, 1});
    // A listed file that is already gone is passed over.
    split.Files.push_back(RSplitCtrl{mDir + "gone.dat", 0, nullptr, 2});
    split.DeleteListedSplitFiles();
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_EQ(split.Files[0].Stream, nullptr);
}

TEST_F(SplitFiles, DestructorDeletesNoFile)
{
    const std::string part = Touch("p.dat");
    {
        // The inner block ends the object's life before the check, with a stream still open at
        // that point.
        CSplitCtrl split;
        split.Files.push_back(RSplitCtrl{part, 1, std::make_unique<std::fstream>(part), 0});
    }
    EXPECT_TRUE(fs::exists(part));
}

} // namespace
