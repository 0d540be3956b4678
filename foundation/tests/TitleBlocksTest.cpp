// Tests of the title blocks, the appending routines and the debug tables: exact bytes with
// CR LF, counted warnings in a run log of a temporary folder, the global lock left free after
// a failed table, and the pause on the steady clock.
#include "foundation/TitleBlocks.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/TextFile.h"
#include "foundation/ThreadMachine.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/tests/support/ScratchLog.h"

namespace fs = std::filesystem;

namespace {

// Compares the exact bytes that the title, append and table routines leave on disk with strings
// built from this rule and from MakeTitle. The MakeTitle tests spell the layout out, and the
// append tests then rely on it for their expected text. The fixture's scratch log receives the
// warnings, and Log() flushes it before reading. A target file is closed, or flushed by the
// routine itself, before its bytes are read.
const std::string kRule = std::string(87, '-') + "\r\n";

using test_support::ReadBytes;
using test_support::WriteBytes;

// Limits the size of every file this process writes while the object lives, so that a
// routine that reads back its own output fails with a write error instead of filling the
// disk; SIGXFSZ is ignored meanwhile, so the write fails rather than the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &mSaved);
        // The signal is ignored before the limit drops, so that no write in between can end the
        // process.
        mSavedHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = mSaved;
        // Only the soft limit is lowered. The hard limit stays as it was, which lets the
        // destructor raise the soft one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        // Undone in reverse order: the signal gets its old handler back only when the limit no
        // longer applies.
        setrlimit(RLIMIT_FSIZE, &mSaved);
        std::signal(SIGXFSZ, mSavedHandler);
    }
    // A copy would restore the limit when it died, while the first object still counts on it.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit mSaved{};
    void (*mSavedHandler)(int) = SIG_DFL;
};

// A temporary folder with an open run log (working file and visible copy), counters at 0.
class TitleBlocksTest : public ::testing::Test {
protected:
    // Fixes the language, so that the expected messages do not depend on what an earlier test left
    // in gLang.
    void SetUp() override { gLang = 0; }

    std::string Log()
    {
        // Lines still held in the buffer would be missing from the bytes read below.
        gLogFile.Flush();
        return ReadBytes(gFileNameLogTmp);
    }

    // Must stay declared before mRoot, which is initialised from it.
    test_support::ScratchLog mScratch{"titleblocks-test"};
    const std::string mRoot = mScratch.Folder();
};

TEST(MakeTitle, RuleAndCentredTitle)
{
    struct Row {
        const char* name;
        std::size_t length;
        std::size_t blanks;
    };
    // The blanks are (87 - length) / 2 rounded down: 10 characters give 77 / 2 = 38, and 86 give
    // 0. A title longer than the rule is written whole, without indent.
    const Row rows[] = {
        {"one character", 1, 43},
        {"ten characters", 10, 38},
        {"85 characters", 85, 1},
        {"86 characters", 86, 0},
        {"87 characters", 87, 0},
        {"100 characters", 100, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string title(row.length, 'T');
        EXPECT_EQ(MakeTitle(title), kRule + std::string(row.blanks, ' ') + title + "\r\n" + kRule);
    }
}

TEST(MakeTitle, EmptyTitleIsTheRuleAlone)
{
    // No title line and no second rule follow.
    EXPECT_EQ(MakeTitle(""), std::string(87, '-') + "\r\n");
}

TEST_F(TitleBlocksTest, WriteTitleToTextFileAndStream)
{
    const std::string title = "L\xE4rm";
    const std::string name = mRoot + "t.txt";
    {
        TextFile file;
        ASSERT_TRUE(file.Open(name, TextFile::Mode::Write));
        WriteTitle(file, title);
        // Flushed by WriteTitle: on disk before the file is closed.
        EXPECT_EQ(ReadBytes(name), MakeTitle(title));
    }
    std::ostringstream stream;
    WriteTitle(stream, title);
    // Four characters leave (87 - 4) / 2 = 41 blanks; the umlaut is a single byte here and counts
    // as one.
    EXPECT_EQ(stream.str(), kRule + std::string(41, ' ') + "L\xE4rm\r\n" + kRule);
}

TEST_F(TitleBlocksTest, WriteTitleToFailedStreamThrows)
{
    std::ostringstream stream;
    stream.setstate(std::ios::badbit);
    EXPECT_THROW(WriteTitle(stream, "x"), EInOutError);
}

TEST_F(TitleBlocksTest, AppendFileCopiesEveryLineWhateverItsEnd)
{
    const std::string source = mRoot + "in.txt";
    // One line each with CR LF, LF and CR, and a last line with no end at all; all four must come
    // out with CR LF.
    WriteBytes(source, "a\r\nb\nc\rlast");
    const std::string targetName = mRoot + "out.txt";
    TextFile target;
    ASSERT_TRUE(target.Open(targetName, TextFile::Mode::Write));
    AppendFile(source, target);
    target.Close();
    // The block is an empty line, the title made from the source path as given, the lines, and
    // three empty lines. The first CR LF after "last" is that line's own end.
    EXPECT_EQ(ReadBytes(targetName),
              "\r\n" + MakeTitle(source) + "a\r\nb\r\nc\r\nlast\r\n\r\n\r\n\r\n");
    EXPECT_EQ(gWarnCountFiles.load(), 0);
}

TEST_F(TitleBlocksTest, AppendFileOfMissingFileWarnsAndGoesOn)
{
    const std::string missing = mRoot + "missing.txt";
    const std::string targetName = mRoot + "out.txt";
    TextFile target;
    ASSERT_TRUE(target.Open(targetName, TextFile::Mode::Write));
    EXPECT_NO_THROW(AppendFile(missing, target));
    target.Close();
    // The frame is written even though the source is missing; only the copied lines are absent.
    EXPECT_EQ(ReadBytes(targetName), "\r\n" + MakeTitle(missing) + "\r\n\r\n\r\n");
    const std::string warning = Format(msg1302, {missing}) + "\r\n";
    EXPECT_EQ(Log(), warning);
    EXPECT_EQ(gWarnCountFiles.load(), 1);
    // The copy step ran: the visible log holds the warning too.
    EXPECT_EQ(ReadBytes(gFileNameLog), warning);
}

TEST_F(TitleBlocksTest, AppendSmallToLargeFile)
{
    const std::string small = mRoot + "small.txt";
    const std::string large = mRoot + "large.txt";
    WriteBytes(small, "one\ntwo");
    WriteBytes(large, "head\r\n");
    EXPECT_TRUE(AppendSmallToLargeFile(small, large));
    EXPECT_EQ(ReadBytes(large),
              "head\r\n\r\n" + MakeTitle(small) + "one\r\ntwo\r\n\r\n\r\n\r\n");
}

TEST_F(TitleBlocksTest, AppendSmallToLargeFileNeedsBothFiles)
{
    const std::string small = mRoot + "small.txt";
    const std::string large = mRoot + "large.txt";
    WriteBytes(small, "one\r\n");
    // A missing file on either side is reported by the return value alone: the target is neither
    // created nor changed, and no warning is counted.
    EXPECT_FALSE(AppendSmallToLargeFile(small, large));
    EXPECT_FALSE(fs::exists(large));

    WriteBytes(large, "head\r\n");
    EXPECT_FALSE(AppendSmallToLargeFile(mRoot + "missing.txt", large));
    EXPECT_EQ(ReadBytes(large), "head\r\n");
    EXPECT_EQ(gWarnCountFiles.load(), 0);
}

TEST_F(TitleBlocksTest, AppendingAFileToItselfCopiesItOnce)
{
    // Larger than any write buffer: a copy written while the file is still being read would
    // be read back and copied again, for ever.
    std::string content;
    for (int i = 0; i < 2000; ++i)
        content += "line " + std::to_string(i) + "\r\n";
    // The content is about 21 kB and the finished file about 42 kB, far below this limit of 1 MB,
    // so only a runaway copy reaches it.
    const FileSizeLimit limit(1 << 20);

    const std::string large = mRoot + "large.txt";
    WriteBytes(large, content);
    EXPECT_TRUE(AppendSmallToLargeFile(large, large));
    // The copy holds the file as it was before the call: the empty line and the title just
    // appended are not copied along with it.
    EXPECT_EQ(ReadBytes(large), content + "\r\n" + MakeTitle(large) + content + "\r\n\r\n\r\n");

    const std::string log = mRoot + "appended.txt";
    WriteBytes(log, content);
    TextFile target;
    // The same case with a target that the caller has already opened for appending.
    ASSERT_TRUE(OpenAppend(target, log));
    AppendFile(log, target);
    target.Close();
    EXPECT_EQ(ReadBytes(log), content + "\r\n" + MakeTitle(log) + content + "\r\n\r\n\r\n");
}

TEST_F(TitleBlocksTest, AppendStrToLargeFileAddsNoLineEnd)
{
    const std::string large = mRoot + "large.txt";
    EXPECT_FALSE(AppendStrToLargeFile("word", large));
    EXPECT_FALSE(fs::exists(large));
    WriteBytes(large, "");
    EXPECT_TRUE(AppendStrToLargeFile("first", large));
    EXPECT_TRUE(AppendStrToLargeFile("second", large));
    EXPECT_EQ(ReadBytes(large), "firstsecond");
}

TEST_F(TitleBlocksTest, AppendToLargeFileThatCannotBeOpenedThrows)
{
    // An existing entry that cannot be opened for writing: a folder of that name.
    const std::string large = mRoot + "folder";
    fs::create_directory(large);
    const std::string small = mRoot + "small.txt";
    WriteBytes(small, "one\r\n");
    // An absent target gives false, but one that exists and cannot be opened is an error and
    // throws.
    EXPECT_THROW(AppendStrToLargeFile("x", large), EInOutError);
    EXPECT_THROW(AppendSmallToLargeFile(small, large), EInOutError);
}

TEST_F(TitleBlocksTest, DebugTables)
{
    struct Row {
        const char* name;
        // A plain function pointer, so the lambdas in the rows must not capture anything.
        void (*write)(const std::string&);
        const char* expected;
    };
    // Complex values have ten decimals; the other numbers have two, right-aligned in ten columns,
    // which 1234567.89 fills exactly. The value 1.005 must print as 1.01 although its nearest
    // double lies slightly below it, so plain binary rounding would give 1.00. The index table
    // takes a start index and a count: 1 and 2 write elements 1 and 2 and skip the 9 at index 0. A
    // count of 0 writes the heading alone, even with a start beyond the array.
    const Row rows[] = {
        {"complex values",
         [](const std::string& f) { WriteArray(f, AC{{1.5, -2.0}}); },
         "real\timag\r\n1.5000000000\t-2.0000000000\r\n"},
        {"spatial points",
         [](const std::string& f) { WriteArray(f, AV3{{1, -2.5, 1234567.891}, {0, 0, 0}}); },
         "x\ty\tz\r\n      1.00\t     -2.50\t1234567.89\r\n      0.00\t      0.00\t      0.00\r\n"},
        {"plane points with a value",
         [](const std::string& f) { WriteArray(f, 3.14159, AV2{{10, 20}}); },
         "Value:      3.14\r\nx\ty\r\n     10.00\t     20.00\r\n"},
        {"real values from index 1",
         [](const std::string& f) { WriteArray(f, 1, 2, AReal{9, 1.005, -7}); },
         "Index\tWert\r\n         1\t      1.01\r\n         2\t     -7.00\r\n"},
        {"no real values",
         [](const std::string& f) { WriteArray(f, 5, 0, AReal{}); },
         "Index\tWert\r\n"},
        {"empty array of points",
         [](const std::string& f) { WriteArray(f, AV3{}); },
         "x\ty\tz\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = mRoot + "table.txt";
        // Longer or older contents must not shine through: a table replaces the file instead of
        // being appended.
        WriteBytes(name, "old contents that must go");
        row.write(name);
        EXPECT_EQ(ReadBytes(name), row.expected);
    }
    EXPECT_EQ(gWarnCountFiles.load(), 0);
}

TEST_F(TitleBlocksTest, RealTableOutsideTheArrayIsRefused)
{
    const AReal values{1, 2, 3};
    const std::string name = mRoot + "table.txt";
    // Start 2 with count 2 would need four elements, and the array has three.
    EXPECT_THROW(WriteArray(name, 2, 2, values), ERangeError);
    EXPECT_THROW(WriteArray(name, -1, 1, values), ERangeError);
    // The sum of start and count does not fit in 32 bits; wrapped round to -2 it would look as if
    // it were within the array.
    EXPECT_THROW(WriteArray(name, 2147483647, 2147483647, values), ERangeError);
    // The range is checked before the file is created, so a refused table leaves nothing behind.
    EXPECT_FALSE(fs::exists(name));
}

TEST_F(TitleBlocksTest, TableThatCannotBeCreatedWarnsAndFreesTheLock)
{
    gThreadsOn = true;
    gThreads = std::make_unique<CThreads>(1);
    const std::string name = mRoot + "no/such/folder/table.txt";
    EXPECT_NO_THROW(WriteArray(name, AC{{1, 2}}));
    // The warning path has to give the lock back as well; a count above 0 would mean that it is
    // still held.
    EXPECT_EQ(gThreads->CScount(), 0);
    {
        // A following locked operation enters the lock once, not nested.
        const CGlobalLock lock;
        EXPECT_EQ(gThreads->CScount(), 1);
    }
    // This fixture has no TearDown, so the table and the switch are put back here for the tests
    // that follow. The lock above has already gone out of scope.
    gThreads.reset();
    gThreadsOn = false;
    EXPECT_EQ(Log(), Format(msg1052, {name}) + "\r\n");
    EXPECT_EQ(gWarnCountFiles.load(), 1);
}

TEST(CPUburn, SleepsOnTheSteadyClock)
{
    using Clock = std::chrono::steady_clock;
    auto start = Clock::now();
    CPUburn(0);
    CPUburn(-3);
    // Zero and negative durations return at once, so both calls together stay well under half a
    // second.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(500));
    start = Clock::now();
    CPUburn(1);
    // Only a lower bound is checked, because a busy machine may wake the thread later.
    EXPECT_GE(Clock::now() - start, std::chrono::seconds(1));
}

} // namespace
