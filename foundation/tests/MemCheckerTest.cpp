// Tests of the memory checker: the growth tests with their tolerance, the growth text, the
// three reports (console, CR LF file, log) after a good and after a failed check, and, where
// the counting operator new/delete are linked, real blocks freed and kept alive.
// Exact numbers come from blocks counted directly through the counter's own entry points;
// nothing in between allocates, so the counts stay exact also when the operators count.
#include "foundation/MemChecker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/WriteLine.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/tests/support/TempFolder.h"
#include "platform/AllocCounter.h"

namespace fs = std::filesystem;

namespace {

// `count` blocks of `blockSize` bytes counted as live for the lifetime of the object; given
// back on every path out of a test, so that no test leaves the counts off for the next.
class CountedBlocks {
public:
    // Only the counters change; no memory of this size is really allocated, so a test can count a
    // large block at no cost.
    CountedBlocks(std::size_t blockSize, int count) : mBlockSize(blockSize), mCount(count)
    {
        for (int i = 0; i < mCount; ++i) {
            platform::CountAllocation(mBlockSize);
        }
    }
    ~CountedBlocks() { Release(); }
    // A copy would give the same blocks back a second time and push the counts below their true
    // value.
    CountedBlocks(const CountedBlocks&) = delete;
    CountedBlocks& operator=(const CountedBlocks&) = delete;

    // Counts mCount down to zero as it goes, so the destructor does nothing more after a test has
    // called this early.
    void Release()
    {
        for (; mCount > 0; --mCount) {
            platform::CountRelease(mBlockSize);
        }
    }

private:
    std::size_t mBlockSize;
    int mCount;
};

// Counts one release of a block that was never counted (a terabyte, so that the large
// totals go below zero) until the object ends.
class UncountedRelease {
public:
    UncountedRelease() { platform::CountRelease(cTerabyte); }
    ~UncountedRelease() { Undo(); }
    UncountedRelease(const UncountedRelease&) = delete;
    UncountedRelease& operator=(const UncountedRelease&) = delete;

    // The matching allocation cancels the release exactly. mActive makes sure this happens once,
    // whether a test calls Undo itself or leaves it to the destructor.
    void Undo()
    {
        if (mActive) {
            platform::CountAllocation(cTerabyte);
            mActive = false;
        }
    }

private:
    // The shift must be done in std::size_t, since 1 << 40 does not fit a 32-bit int.
    static constexpr std::size_t cTerabyte = std::size_t{1} << 40;
    bool mActive = true;
};

// 25 small blocks of the 40-byte class: exactly 1000 bytes.
constexpr std::size_t cFortyBytes = 40;
constexpr int cBlocksFor1000 = 25;

// A medium and a large block size.
constexpr std::size_t cMediumBlock = 10000;
constexpr std::size_t cLargeBlock = 1000000;

// Keeps a block's address where the optimiser must assume it is used, so that no
// new/delete pair in a test is folded away.
void* volatile gEscape = nullptr;

using test_support::ReadBytes;

class MemCheckerTest : public ::testing::Test {
protected:
    // The expected texts in these tests are the German ones, which language 0 selects.
    void SetUp() override { gLang = 0; }
    void TearDown() override
    {
        // The console stream, the log file and the language are globals shared by the tests. A
        // test that stops halfway could otherwise leave the console pointing at a destroyed stream
        // or the log open for the next test.
        SetConsoleStream(nullptr);
        if (gLogFile.IsOpen()) {
            gLogFile.Close();
        }
        gLang = 0;
    }

    // The console report of `checker` as it reached the console (UTF-8, "\n").
    std::string ConsoleReport(const CMemChecker& checker, const std::string& title)
    {
        std::ostringstream console;
        SetConsoleStream(&console);
        checker.WriteMemoryLeakToConsole(title);
        SetConsoleStream(nullptr);
        return console.str();
    }

    // The log report of `checker` written into a fresh log, as bytes.
    std::string LogReport(const CMemChecker& checker, const std::string& title)
    {
        const std::string name = mFolder + "run.log";
        EXPECT_TRUE(OpenWrite(gLogFile, name));
        checker.WriteMemoryLeakToLog(title);
        // Closing comes before reading, so that buffered output has reached the file.
        gLogFile.Close();
        return ReadBytes(name);
    }

    // Must stay declared before mFolder, which is initialised from it; members are initialised in
    // the order of their declaration.
    test_support::TempFolder mTemp{"memchecker-test"};
    const std::string mFolder = mTemp.Folder();
};

TEST_F(MemCheckerTest, ToleranceCoversSmallBlocksOnly)
{
    struct Row {
        const char* name;
        std::size_t blockSize;
        int count;
        int32_t tolerance;
        bool increased;
    };
    // 25 blocks of 40 bytes make 1000 bytes: a tolerance of 1000 still covers them, 999 does not.
    // A single medium or large block counts as growth even with the largest possible tolerance.
    const Row rows[] = {
        {"small growth equal to the tolerance", cFortyBytes, cBlocksFor1000, 1000, false},
        {"small growth one byte over the tolerance", cFortyBytes, cBlocksFor1000, 999, true},
        {"small growth without tolerance", cFortyBytes, 1, 0, true},
        {"one medium block", cMediumBlock, 1, INT32_MAX, true},
        {"one large block", cLargeBlock, 1, INT32_MAX, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The checker takes its starting state on construction, so it must exist before the blocks
        // are counted. Both end with the loop body, which gives the next row a balanced start.
        CMemChecker checker;
        CountedBlocks blocks(row.blockSize, row.count);
        EXPECT_EQ(checker.MemIncreased(row.tolerance), row.increased);
        // Growth alone is no failure; Failed() speaks only of a snapshot that could not be taken.
        EXPECT_FALSE(checker.Failed());
    }
}

TEST_F(MemCheckerTest, GrowthTextShowsSmallMediumAndLargeBytes)
{
    CMemChecker checker;
    CountedBlocks small(cFortyBytes, cBlocksFor1000);
    CountedBlocks medium(cMediumBlock, 2);
    CountedBlocks large(cLargeBlock, 1);
    // MemIncreased also stores the state from which the growth text is made, so it has to run
    // before MemIncreasedByStr.
    ASSERT_TRUE(checker.MemIncreased(1000));
    EXPECT_EQ(checker.MemIncreasedByStr(), "      1000,     20000,   1000000");
}

TEST_F(MemCheckerTest, MemoryFreedSinceTheStartGivesNegativeGrowth)
{
    // Here the blocks are counted before the checker starts, so releasing them later shows as
    // negative growth: -1000 small and -10000 medium bytes.
    CountedBlocks small(cFortyBytes, cBlocksFor1000);
    CountedBlocks medium(cMediumBlock, 1);
    CMemChecker checker;
    small.Release();
    medium.Release();
    EXPECT_FALSE(checker.MemIncreased(0));
    EXPECT_EQ(checker.MemIncreasedByStr(), "     -1000,    -10000,         0");
}

TEST_F(MemCheckerTest, GrowthTextBeforeAnyCheckNegatesTheStart)
{
    CountedBlocks large(cLargeBlock, 1);
    // Taken just before the checker's own starting snapshot, with nothing counted in between, so
    // both hold the same numbers.
    platform::MemoryManagerState start;
    ASSERT_TRUE(platform::GetMemoryManagerState(start));
    CMemChecker checker;
    int64_t smallStart = 0;
    // Small blocks are kept per size class, so their bytes are the sum of block count times block
    // size; medium and large blocks come as ready totals.
    for (const platform::SmallBlockClassState& c : start.SmallBlockClasses) {
        smallStart += c.AllocatedBlockCount * c.BlockSize;
    }
    EXPECT_EQ(checker.MemIncreasedByStr(),
              Format("%10d,%10d,%10d", {-smallStart, -start.TotalAllocatedMediumBlockSize,
                                        -start.TotalAllocatedLargeBlockSize}));
    // Makes sure that the start was not all zero, in which case the negated numbers would prove
    // little.
    EXPECT_GE(start.TotalAllocatedLargeBlockSize, static_cast<int64_t>(cLargeBlock));
}

TEST_F(MemCheckerTest, FailedSnapshotCountsAsGrowthUntilTheCountsAreSound)
{
    // The checker has to be built before the unmatched release, because its constructor throws
    // when the first snapshot fails.
    CMemChecker checker;
    UncountedRelease release;
    EXPECT_TRUE(checker.MemIncreased(INT32_MAX));
    EXPECT_TRUE(checker.Failed());
    release.Undo();
    // The same checker recovers: each check takes a new snapshot and sets the failed state anew.
    EXPECT_FALSE(checker.MemIncreased(INT32_MAX));
    EXPECT_FALSE(checker.Failed());
}

TEST_F(MemCheckerTest, ConstructorThrowsWhenTheStartIsUnsound)
{
    UncountedRelease release;
    EXPECT_THROW(CMemChecker checker, CAkuErr);
}

TEST_F(MemCheckerTest, ConsoleReportFramesTheGrowth)
{
    CMemChecker checker;
    CountedBlocks small(cFortyBytes, cBlocksFor1000);
    // Growth of 1000 is within the tolerance, yet the report below still shows it: the tolerance
    // decides the result of the check, not the numbers written.
    ASSERT_FALSE(checker.MemIncreased(1000));
    EXPECT_EQ(ConsoleReport(checker, "Speicher am Ende"),
              "\n"
              "Speicher am Ende\n"
              "+---------------------------------------------------+\n"
              "|                                                   |\n"
              "|   Speicherzuwachs:                                |\n"
              "|                    klein     mittel      gross    |\n"
              "|                     1000,         0,         0    |\n"
              "|                                                   |\n"
              "+---------------------------------------------------+\n");
}

TEST_F(MemCheckerTest, ConsoleReportOfAFailedCheck)
{
    CMemChecker checker;
    UncountedRelease release;
    ASSERT_TRUE(checker.MemIncreased(0));
    // The counts are sound again before the report is written. It still tells of the failure,
    // because it uses the result of the last check and takes no new snapshot.
    release.Undo();
    EXPECT_EQ(ConsoleReport(checker, "Ende"),
              "\n"
              "Ende\n"
              "+---------------------------------------------------+\n"
              "|                                                   |\n"
              "| Exception beim Aufruf von GetMemoryManagerState() |\n"
              "| Wurde mehr Speicher freigegeben als alloziert?    |\n"
              "|                                                   |\n"
              "+---------------------------------------------------+\n");
}

TEST_F(MemCheckerTest, FileReportHasThreeCrLfLines)
{
    CMemChecker checker;
    CountedBlocks medium(cMediumBlock, 1);
    ASSERT_TRUE(checker.MemIncreased(1000));
    const std::string name = mFolder + cMemoryLeakFileName;
    // Longer or older contents must not survive, so the report has to replace the file and not
    // append to it.
    test_support::WriteBytes(name, "old contents that must go\r\n");
    checker.WriteMemoryLeakToFile(name);
    // The German labels stand right-aligned over the ten-character numbers.
    EXPECT_EQ(ReadBytes(name), "   Speicherzuwachs:\r\n"
                               "                    klein     mittel      gross\r\n"
                               "                        0,     10000,         0\r\n");
}

TEST_F(MemCheckerTest, FileReportOfAFailedCheckHasTwoLines)
{
    CMemChecker checker;
    UncountedRelease release;
    ASSERT_TRUE(checker.MemIncreased(0));
    release.Undo();
    const std::string name = mFolder + cMemoryLeakFileName;
    checker.WriteMemoryLeakToFile(name);
    EXPECT_EQ(ReadBytes(name), "   Exception beim Aufruf von GetMemoryManagerState().\r\n"
                               "   Wurde mehr Speicher freigegeben als alloziert?\r\n");
}

TEST_F(MemCheckerTest, FileReportInAMissingFolderIsDropped)
{
    CMemChecker checker;
    checker.MemIncreased(0);
    const std::string name = mFolder + "missing/" + cMemoryLeakFileName;
    // An unwritable file is passed over in silence, and the missing folder is not created. The log
    // report differs: without an open log it throws.
    EXPECT_NO_THROW(checker.WriteMemoryLeakToFile(name));
    EXPECT_FALSE(fs::exists(fs::path(name).parent_path()));
}

TEST_F(MemCheckerTest, ReportsUseTheCurrentLanguage)
{
    CMemChecker checker;
    checker.MemIncreased(0);
    // The language changes after the check, which shows that the texts are chosen when the report
    // is written.
    gLang = 2;
    const std::string name = mFolder + cMemoryLeakFileName;
    checker.WriteMemoryLeakToFile(name);
    const std::string bytes = ReadBytes(name);
    EXPECT_EQ(bytes.substr(0, bytes.find("\r\n")), msg1205[2]);
    // If both languages had the same text, the comparison above could not tell which one was used.
    EXPECT_NE(msg1205[2], msg1205[0]);
}

TEST_F(MemCheckerTest, LogReportIsOneLineAfterAGoodCheck)
{
    CMemChecker checker;
    CountedBlocks large(cLargeBlock, 1);
    ASSERT_TRUE(checker.MemIncreased(1000));
    // Title, labels and numbers run together without separators. The numbers lack the indent of
    // the file report: the small count ends at the tenth character of its part, not at the 25th.
    EXPECT_EQ(LogReport(checker, "Nach dem Lauf:"),
              "Nach dem Lauf:   Speicherzuwachs:                    klein     mittel      gross"
              "         0,         0,   1000000\r\n");
}

TEST_F(MemCheckerTest, LogReportIsThreeLinesAfterAFailedCheck)
{
    CMemChecker checker;
    UncountedRelease release;
    ASSERT_TRUE(checker.MemIncreased(0));
    release.Undo();
    // After a failed check the title stands on a line of its own, followed by the same two lines
    // as in the file report.
    EXPECT_EQ(LogReport(checker, "Nach dem Lauf:"),
              "Nach dem Lauf:\r\n"
              "   Exception beim Aufruf von GetMemoryManagerState().\r\n"
              "   Wurde mehr Speicher freigegeben als alloziert?\r\n");
}

TEST_F(MemCheckerTest, LogReportWithoutAnOpenLogThrows)
{
    CMemChecker checker;
    checker.MemIncreased(0);
    // An open log left by an earlier test would let the call succeed, so the precondition is
    // checked first.
    ASSERT_FALSE(gLogFile.IsOpen());
    EXPECT_THROW(checker.WriteMemoryLeakToLog("Nach dem Lauf:"), EInOutError);
}

// The checks against real blocks need the counting operator new/delete in this program.
class MemCheckerLiveTest : public MemCheckerTest {
protected:
    // Without the counting operators real blocks would go unnoticed and the growth test would fail
    // for no fault of the checker. Skipping here keeps the test bodies from running.
    void SetUp() override
    {
        MemCheckerTest::SetUp();
        if (!platform::AllocCounterInstalled()) {
            GTEST_SKIP() << "this test program does not link the counting operator new/delete";
        }
    }
};

TEST_F(MemCheckerLiveTest, NoGrowthAfterBlocksAreFreed)
{
    CMemChecker checker;
    {
        // The inner block ends all three owners before the check. The vector takes 800000 bytes,
        // and each of the 100 strings holds 5000 characters, too many for storage inside the
        // string object, so every copy allocates.
        std::vector<double> values(100000, 1.0);
        std::string text(5000, 'x');
        auto record = std::make_unique<std::vector<std::string>>(100, text);
        gEscape = values.data();
        gEscape = text.data();
        gEscape = record.get();
    }
    EXPECT_FALSE(checker.MemIncreased(1000));
}

TEST_F(MemCheckerLiveTest, GrowthWhileABlockIsKeptAlive)
{
    struct Row {
        const char* name;
        std::size_t bytes;
    };
    // 1500 bytes exceed the tolerance of 1000 used below; the other two sizes count as growth
    // whatever the tolerance.
    const Row rows[] = {
        {"small block over the tolerance", 1500},
        {"medium block", 50000},
        {"large block", 2000000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Built after the trace, so that memory the trace takes belongs to the start and not to
        // the growth.
        CMemChecker checker;
        std::unique_ptr<char[]> kept(new char[row.bytes]);
        gEscape = kept.get();
        EXPECT_TRUE(checker.MemIncreased(1000));
        // Freeing the block brings the same checker back to no growth, so its earlier result does
        // not stick.
        kept.reset();
        EXPECT_FALSE(checker.MemIncreased(1000));
    }
}

} // namespace
