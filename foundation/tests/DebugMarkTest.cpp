// Tests of the debug facilities of the unit Log: debug-file lines, the debug mark with its
// break banner, and the two-line error file written by one run and read back by the next.
// Console text is captured through SetConsoleStream.
#include "foundation/Log.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "base/Exceptions.h"
#include "foundation/Globals.h"
#include "foundation/ThreadMachine.h"
#include "foundation/WriteLine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "platform/CodePage.h"
#include "platform/tests/support/BoundedRun.h"
#include "platform/tests/support/ForeseenTemporaries.h"
#include "platform/tests/support/OtherUser.h"

namespace fs = std::filesystem;

namespace {

using test_support::ReadBytes;
using test_support::WriteBytes;

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A temporary folder, the run log open in it, and the console captured.
class DebugFiles : public ::testing::Test {
protected:
    void SetUp() override { SetConsoleStream(&mConsole); }
    void TearDown() override
    {
        SetConsoleStream(nullptr);
        gThreads.reset();
        gThreadsOn = false;
    }

    std::string LogText() const { return mScratch.LogText(); }

    // Threads on, with a lock table, as in the kernel's calculation stage.
    void ThreadsOn()
    {
        gThreadsOn = true;
        gThreads = std::make_unique<CThreads>(2);
    }

    test_support::ScratchLog mScratch{"debugmark-test", test_support::LogKind::Direct};
    const std::string mRoot = mScratch.Folder();
    std::ostringstream mConsole;
};

TEST_F(DebugFiles, DebugWriteLnForms)
{
    struct Row {
        const char* name;
        std::function<void(const std::string&)> write;
        const char* bytes;
    };
    const Row rows[] = {
        {"text", [](const std::string& f) { DebugWriteLn(f, std::string("plain text")); }, "plain text\r\n"},
        {"value", [](const std::string& f) { DebugWriteLn(f, 1e20); }, "1E020\r\n"},
        {"text and value", [](const std::string& f) { DebugWriteLn(f, "text", 0.5); }, "text0.5\r\n"},
        {"array", [](const std::string& f) { DebugWriteLn(f, AReal{1, 2.5, 3}); }, "1\t2.5\t3\r\n"},
        {"one element", [](const std::string& f) { DebugWriteLn(f, AReal{-0.125}); }, "-0.125\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = mRoot + row.name + ".txt";
        row.write(file); // creates the file
        row.write(file); // appends a second line
        EXPECT_EQ(ReadBytes(file), std::string(row.bytes) + row.bytes);
    }
}

TEST_F(DebugFiles, EmptyArrayWritesNothing)
{
    DebugWriteLn(mRoot + "empty.txt", AReal{});
    EXPECT_FALSE(fs::exists(mRoot + "empty.txt"));
}

TEST_F(DebugFiles, FailedDebugWriteThrowsAndReleasesTheLock)
{
    ThreadsOn();
    EXPECT_THROW(DebugWriteLn(mRoot + "absent/debug.txt", "x", 1.0), EInOutError);
    EXPECT_EQ(gThreads->CScount(), 0);
    // Another thread can take the lock at once.
    std::thread other([this] { DebugWriteLn(mRoot + "after.txt", std::string("after")); });
    other.join();
    EXPECT_EQ(ReadBytes(mRoot + "after.txt"), "after\r\n");
}

TEST_F(DebugFiles, TwoThreadsNeverMixTheirDebugLines)
{
    ThreadsOn();
    const std::string file = mRoot + "mixed.txt";
    constexpr int kLines = 300;
    const auto writer = [&file](double value) {
        const AReal values(40, value);
        for (int i = 0; i < kLines; ++i)
            DebugWriteLn(file, values);
    };
    std::thread first(writer, 1.0);
    std::thread second(writer, 2.0);
    first.join();
    second.join();

    std::string ones = "1";
    std::string twos = "2";
    for (int i = 1; i < 40; ++i) {
        ones += "\t1";
        twos += "\t2";
    }
    std::istringstream lines(ReadBytes(file));
    std::string line;
    int count[2] = {0, 0};
    while (std::getline(lines, line)) {
        ASSERT_TRUE(line == ones + "\r" || line == twos + "\r") << line;
        ++count[line[0] == '1' ? 0 : 1];
    }
    EXPECT_EQ(count[0], kLines);
    EXPECT_EQ(count[1], kLines);
}

TEST_F(DebugFiles, ErrorFileWrittenAndReadBackShowsTheBannerOnceAtTheRecordedCount)
{
    const std::string errFile = mRoot + "run.err";
    {
        CDebugMark failedRun;
        for (int i = 0; i < 12345; ++i)
            failedRun.Increment();
        failedRun.WriteErrFile(errFile, "Division durch Null");
        EXPECT_EQ(failedRun.ErrFileName(), errFile);
    }
    EXPECT_EQ(ReadBytes(errFile), "12345\r\nDivision durch Null\r\n");

    CDebugMark nextRun;
    nextRun.ReadErrFile(errFile);
    EXPECT_EQ(nextRun.BreakCounter(), 12345);
    EXPECT_EQ(LogText(), "Datei eingelesen: " + errFile + "\r\n");

    for (int i = 0; i < 12344; ++i)
        nextRun.Increment();
    EXPECT_EQ(mConsole.str(), "");
    nextRun.Increment();
    const std::string slashes(70, '/');
    const std::string empty = "//" + std::string(66, ' ') + "//\n";
    const std::string banner = "\n" + slashes + "\n" + empty +
        "//  Das Programm befindet sich vor einer ehemaligen Absturzstelle.  //\n"
        "//  Z\xC3\xA4hlerstand: mCounter =                 12345                   //\n" +
        empty + slashes + "\n" + "Diese Meldung unterbinden durch l\xC3\xB6schen von:\n" + errFile + "\n\n";
    EXPECT_EQ(mConsole.str(), banner);
    for (int i = 0; i < 1000; ++i)
        nextRun.Increment();
    EXPECT_EQ(Occurrences(mConsole.str(), slashes), 2u); // the banner once: two lines of slashes
    EXPECT_EQ(nextRun.Counter(), 13345);
}

TEST_F(DebugFiles, ReadErrFileForms)
{
    struct Row {
        const char* name;
        const char* bytes;
        int64_t breakCounter;
    };
    const Row rows[] = {
        {"empty file", "", 0},
        {"only blanks and line ends", "  \r\n\t\r\n", 0},
        {"blank lines before the number", "\r\n  \r\n 17 rest of line\r\ntext\r\n", 17},
        {"decimal form", "126.4\r\n", 126},
        {"exponent form", "1.25e2\ntext\n", 125},
        {"half rounds to even", "2.5\r", 2},
        {"negative", "-3\r\n", -3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string errFile = mRoot + "read.err";
        WriteBytes(errFile, row.bytes);
        CDebugMark mark;
        mark.ReadErrFile(errFile);
        EXPECT_EQ(mark.BreakCounter(), row.breakCounter);
        EXPECT_EQ(mark.ErrFileName(), errFile);
    }
}

TEST_F(DebugFiles, ErrorFileWithoutABreakCountShowsNoBanner)
{
    const std::string errFile = mRoot + "empty.err";
    WriteBytes(errFile, "");
    CDebugMark mark;
    mark.ReadErrFile(errFile);
    for (int i = 0; i < 100; ++i)
        mark.Increment();
    EXPECT_EQ(mConsole.str(), "");
}

TEST_F(DebugFiles, MissingErrorFileChangesNothing)
{
    CDebugMark mark;
    mark.ReadErrFile(mRoot + "absent.err");
    EXPECT_EQ(mark.BreakCounter(), -1);
    EXPECT_EQ(mark.ErrFileName(), "");
    EXPECT_EQ(LogText(), "");
}

// An error file that stands there but cannot be read is named with its cause in the run's
// language, in the log and on the console, and changes nothing; a pipe under its name is not
// waited on. Each read runs in a child that the bound ends should it wait; the child leaves
// what it wrote to the console in a file.
TEST_F(DebugFiles, AnErrorFileThatCannotBeReadIsNamedWithItsCause)
{
    const std::string shared = mRoot + "Ausgabe/Log/";
    fs::create_directories(shared);
    fs::permissions(shared, fs::perms::all);
    const std::string pipe = shared + "SchiessanlageErr.txt";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0666), 0);
    const std::string folder = shared + "OrdnerErr.txt";
    fs::create_directory(folder);
    const std::string secret = mScratch.Write("Privat/alt.err", "17\r\n");
    const std::string link = shared + "FremdErr.txt";
    fs::create_symlink(secret, link);
    const bool otherUser = test_support::CanActAsAnotherUser();
    if (otherUser) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_EQ(lchown(link.c_str(), nobody != nullptr ? nobody->pw_uid : 65534, static_cast<gid_t>(-1)), 0);
    }
    struct Row {
        const char* name;
        std::string file;
        int language;
        std::string named; // the entry the text names
        const Alangu* cause;
    };
    const Row rows[] = {
        {"a pipe, German", pipe, 0, pipe, &msgFileFailPipe},
        {"a folder, French", folder, 1, folder, &msgFileFailIsFolder},
        {"another user's link, Italian", link, 2, link, &msgFileFailForeignLink},
    };
    const std::string console = mRoot + "console.txt";
    for (const Row& row : rows) {
        if (!otherUser && row.file == link)
            continue;
        SCOPED_TRACE(row.name);
        gLang = row.language;
        const std::string before = LogText();
        const test_support::RBoundedRun run = test_support::RunRoutineBounded([&] {
            CDebugMark mark;
            mark.ReadErrFile(row.file);
            gLogFile.Flush();
            const bool unchanged = mark.BreakCounter() == -1 && mark.ErrFileName().empty();
            return WriteBytes(console, mConsole.str()) && unchanged ? 0 : 1;
        });
        gLang = 0;
        EXPECT_FALSE(run.Waited) << "the read waited on the pipe";
        EXPECT_EQ(run.ExitCode, 0) << "1: the break count or the file name changed";
        const std::string text = msgReadErr[row.language] + row.named + " (" + (*row.cause)[row.language] + ")";
        EXPECT_EQ(LogText(), before + text + "\r\n");
        EXPECT_EQ(ReadBytes(console), platform::Cp1252ToUtf8(text) + "\n");
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_EQ(ReadBytes(secret), "17\r\n");
}

// A file whose first word is no count (one written by hand, or without its count by an older
// program: an empty first line, then the text) announces no position and stops no run: the
// log says that a number was expected in it, and nothing else changes.
TEST_F(DebugFiles, ErrorFileWithoutANumberIsNamedInTheLogAndStopsNoRun)
{
    const char* contents[] = {"abc\r\n", "12x\r\n", "1e30\r\n", "1,5\r\n", "\r\nFehler. Der Text des Laufs\r\n"};
    const std::string errFile = mRoot + "bad.err";
    std::string log;
    for (const char* bytes : contents) {
        SCOPED_TRACE(bytes);
        WriteBytes(errFile, bytes);
        CDebugMark mark;
        EXPECT_NO_THROW(mark.ReadErrFile(errFile));
        EXPECT_EQ(mark.BreakCounter(), -1);
        EXPECT_EQ(mark.ErrFileName(), "");
        log += msgNumberExpected.Text() + errFile + "\r\n";
    }
    EXPECT_EQ(LogText(), log);
}

TEST_F(DebugFiles, ErrorFileThatCannotBeCreatedIsGivenUpSilently)
{
    CDebugMark mark;
    mark.Increment();
    mark.WriteErrFile(mRoot + "absent/run.err", "lost");
    EXPECT_EQ(mark.ErrFileName(), "");
    EXPECT_FALSE(fs::exists(mRoot + "absent"));
}

// In a folder every user may write, another user foresees the name of the error file's
// temporary and puts a link to root's notes there: the error file is written all the same,
// and the notes stay as they were.
TEST_F(DebugFiles, AnErrorFileIsWrittenBesideALinkAtAForeseenTemporaryName)
{
    if (!test_support::CanActAsAnotherUser())
        GTEST_SKIP() << "acting as another user needs root";
    test_support::ForeseenTemporaryLinks shared;
    const std::string errFile = shared.Shared() + "AnlageErr.txt";
    ASSERT_TRUE(shared.LinkAs({test_support::ForeseenTemporary(errFile)}));
    CDebugMark mark;
    mark.Increment();
    mark.WriteErrFile(errFile, "Division durch Null");
    EXPECT_EQ(ReadBytes(errFile), "1\r\nDivision durch Null\r\n");
    EXPECT_EQ(mark.ErrFileName(), errFile);
    EXPECT_TRUE(shared.Untouched());
    EXPECT_TRUE(shared.LinksStay());
}

TEST_F(DebugFiles, IncrementFromTwoThreadsCountsEveryStep)
{
    ThreadsOn();
    CDebugMark mark;
    const auto steps = [&mark] {
        for (int i = 0; i < 5000; ++i)
            mark.Increment();
    };
    std::thread first(steps);
    std::thread second(steps);
    first.join();
    second.join();
    EXPECT_EQ(mark.Counter(), 10000);
    EXPECT_EQ(gThreads->CScount(), 0);
}

} // namespace
