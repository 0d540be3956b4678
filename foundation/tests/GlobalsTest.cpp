// Tests of the run log: warnings written and counted, the copy step with its throttle above
// 1000 warnings, the complete copy when the log is closed for good, and warnings from two
// threads that must never mix their lines.
#include "foundation/Globals.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/ThreadMachine.h"
#include "foundation/tests/support/ScratchLog.h"
#include "platform/DiskFlush.h"
#include "platform/tests/support/OtherUser.h"

namespace fs = std::filesystem;

namespace {

using test_support::ReadBytes;

// A run log in a temporary folder: the working file open, the counters at 0.
class RunLog : public ::testing::Test {
protected:

    // The working file as it stands on disk, with what gLogFile still buffers written out.
    std::string Working()
    {
        if (gLogFile.IsOpen())
            gLogFile.Flush();
        return ReadBytes(gFileNameLogTmp);
    }
    std::string Visible() { return ReadBytes(gFileNameLog); }

    test_support::ScratchLog mScratch{"globals-test"};
    const std::string mRoot = mScratch.Folder();
};

TEST_F(RunLog, WarningIsWrittenCountedAndCopied)
{
    LogWarning(gWarnCountFiles, "WARN: first");
    LogWarning(gWarnCountBuild, "WARN: second");
    EXPECT_EQ(gWarnCountFiles.load(), 1);
    EXPECT_EQ(gWarnCountBuild.load(), 1);
    EXPECT_EQ(WarnCountSum(), 2);
    EXPECT_EQ(LastCopyWarnSum(), 2);
    // The visible copy is complete up to the last line, and the log is open again.
    EXPECT_EQ(Visible(), "WARN: first\r\nWARN: second\r\n");
    EXPECT_TRUE(gLogFile.IsOpen());
    EXPECT_EQ(Working(), Visible());
}

TEST_F(RunLog, CopiesAtSums1000And2000OnlyAndTheFinalCopyIsComplete)
{
    gWarnCountRemaining = 999;
    LogWarning(gWarnCountRemaining, "WARN: 1000");
    EXPECT_EQ(LastCopyWarnSum(), 1000);
    const std::string at1000 = Visible();
    EXPECT_EQ(at1000, "WARN: 1000\r\n");

    for (int sum = 1001; sum < 2000; ++sum)
        LogWarning(gWarnCountRT, "WARN: " + std::to_string(sum));
    EXPECT_EQ(LastCopyWarnSum(), 1000);
    EXPECT_EQ(Visible(), at1000);

    LogWarning(gWarnCountRT, "WARN: 2000");
    EXPECT_EQ(LastCopyWarnSum(), 2000);
    EXPECT_EQ(Visible(), Working());
    EXPECT_EQ(Visible().substr(Visible().size() - 12), "WARN: 2000\r\n");

    LogWarning(gWarnCountRT, "WARN: 2001");
    LogWarning(gWarnCountRT, "WARN: tail");
    const std::string everything = Working();
    EXPECT_NE(Visible(), everything); // the throttle leaves the tail out of the copy

    EXPECT_TRUE(gCloseLogFileForGood());
    EXPECT_FALSE(gLogFile.IsOpen());
    EXPECT_EQ(Visible(), everything);
    EXPECT_FALSE(fs::exists(gFileNameLogTmp));
    EXPECT_EQ(LastCopyWarnSum(), 2002);
}

TEST_F(RunLog, WithoutWorkingFileNothingIsClosedButTheSumIsRemembered)
{
    struct Row {
        const char* name;
        std::string tmpName;
    };
    const Row rows[] = {{"empty name", ""}, {"missing file", mRoot + "other.tmp"}};
    // Sums up to 1000 pass the throttle whatever an earlier test left remembered.
    int32_t count = 700;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gFileNameLogTmp = row.tmpName;
        gWarnCountWalls = count;
        gCloseLogFile_Copy_ReOpen();
        EXPECT_EQ(LastCopyWarnSum(), count);
        EXPECT_TRUE(gLogFile.IsOpen());
        EXPECT_FALSE(fs::exists(gFileNameLog));
        count += 100;
    }
}

TEST_F(RunLog, AfterClearingEveryCallCopiesAgain)
{
    gWarnCountBallist = 999;
    LogWarning(gWarnCountBallist, "WARN: a");
    gWarnCountBallist = 4999;
    LogWarning(gWarnCountBallist, "WARN: b");
    EXPECT_EQ(LastCopyWarnSum(), 5000);

    gClearWarnCounts();
    EXPECT_EQ(WarnCountSum(), 0);
    EXPECT_EQ(LastCopyWarnSum(), 5000);
    LogWarning(gWarnCountFiles, "WARN: c");
    EXPECT_EQ(LastCopyWarnSum(), 1);
    EXPECT_EQ(Visible(), "WARN: a\r\nWARN: b\r\nWARN: c\r\n");
}

TEST_F(RunLog, ClosedLogIsAnInputOutputError)
{
    gLogFile.Close();
    EXPECT_THROW(LogWarning(gWarnCountFiles, "WARN: lost"), EInOutError);
    EXPECT_EQ(gWarnCountFiles.load(), 0);
    // The working file is there, but the log is not open: it cannot be closed for the copy.
    EXPECT_THROW(gCloseLogFile_Copy_ReOpen(), EInOutError);
}

// A log that could not be opened again is named with the cause, in the run's language.
TEST_F(RunLog, ALogThatCannotBeOpenedIsNamedWithTheCause)
{
    const auto failure = [] {
        try {
            gCloseLogFile_Copy_ReOpen();
        } catch (const EInOutError& error) {
            return std::string(error.what());
        }
        return std::string("no failure");
    };
    gLogFile.Close();
    fs::remove(gFileNameLogTmp);
    fs::create_directory(gFileNameLogTmp);
    EXPECT_FALSE(gLogFile.Open(gFileNameLogTmp, TextFile::Mode::Append));
    const char* const causes[] = {" (ist ein Verzeichnis)", " (c'est un r\xE9pertoire)", " (\xE8 una cartella)"};
    for (int lang = 0; lang < 3; ++lang) {
        gLang = lang;
        EXPECT_EQ(failure(), msgWriteErr[lang] + gFileNameLogTmp + causes[lang]);
    }
    gLang = 0;
    fs::remove(gFileNameLogTmp);
}

TEST_F(RunLog, FailedFinalCopyKeepsTheWorkingFile)
{
    LogWarning(gWarnCountFiles, "WARN: kept");
    gFileNameLog = mRoot + "absent/run.log";
    EXPECT_FALSE(gCloseLogFileForGood());
    EXPECT_EQ(ReadBytes(gFileNameLogTmp), "WARN: kept\r\n");
}

// The disk events of the test below, in their order.
std::vector<std::pair<std::string, std::string>> gDiskEvents;

// The log that is kept is put in place as every other file: the working file flushed to the
// disk, renamed over the log (which takes no room of its own, as a copy would on a full disk),
// the folder flushed; no working file stays.
TEST_F(RunLog, TheKeptLogIsFlushedRenamedAndItsFolderFlushed)
{
    LogWarning(gWarnCountFiles, "WARN: kept");
    gLogFile.WriteLn("Abbruch");
    gDiskEvents.clear();
    platform::SetDiskEventObserverForTests(
        [](std::string_view event, const std::string& name) { gDiskEvents.emplace_back(event, name); });
    const bool kept = gCloseLogFileForGood();
    platform::SetDiskEventObserverForTests(nullptr);
    EXPECT_TRUE(kept);
    EXPECT_EQ(gDiskEvents, (std::vector<std::pair<std::string, std::string>>{
                               {"flush", gFileNameLogTmp}, {"rename", gFileNameLog}, {"flush folder", mRoot}}));
    EXPECT_EQ(Visible(), "WARN: kept\r\nAbbruch\r\n");
    EXPECT_FALSE(fs::exists(gFileNameLogTmp));
}

// The copy of the log after a warning is a file of its own beside the log, made new: a link
// that another user put under its name in a folder others may write does not lead the copy
// into a file of this user's elsewhere, nor is the link removed; the log the run keeps is
// complete all the same.
TEST_F(RunLog, TheCopyIsNotLedThroughAnotherUsersLinkUnderItsName)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    fs::permissions(mRoot, fs::perms::all);
    const std::string notes = mScratch.Write("Privat/Notizen.txt", "the user's notes\r\n");
    fs::permissions(notes, fs::perms::owner_read | fs::perms::owner_write);
    const std::string link = gFileNameLog + ".copy-" + std::to_string(getpid());
    fs::create_symlink(notes, link);
    const passwd* nobody = getpwnam("nobody");
    ASSERT_EQ(lchown(link.c_str(), nobody != nullptr ? nobody->pw_uid : 65534, static_cast<gid_t>(-1)), 0);

    LogWarning(gWarnCountFiles, "WARN: first");
    EXPECT_EQ(ReadBytes(notes), "the user's notes\r\n");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(gLogFile.IsOpen());
    LogWarning(gWarnCountFiles, "WARN: second");
    EXPECT_TRUE(gCloseLogFileForGood());
    EXPECT_EQ(Visible(), "WARN: first\r\nWARN: second\r\n");
    EXPECT_EQ(ReadBytes(notes), "the user's notes\r\n");
    EXPECT_TRUE(fs::is_symlink(link));
}

mode_t ModeOf(const std::string& name)
{
    struct stat info {};
    return lstat(name.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The visible log is a copy made new beside it, and it gets its mode as every result of the
// run, whatever the working file's (the user's alone while the run writes it): a new log what
// the umask gives, the user's own log it replaces keeps its mode (a log the run's group may
// read stays readable to them after every copy). Set-ID and sticky bits are never carried
// over: a copy is no program of the old log's owner.
TEST_F(RunLog, TheCopyGetsItsModeAsEveryResult)
{
    const struct {
        mode_t umask;
        mode_t before; // the visible log's mode before the copy; 0: none there
        mode_t visible;
    } rows[] = {{022, 0, 0644}, {077, 0, 0600}, {002, 0, 0664},
                {022, 0640, 0640}, {077, 0664, 0664}, {022, 04755, 0755}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << std::oct << "umask " << row.umask << ", before " << row.before);
        fs::remove(gFileNameLog);
        if (row.before != 0) {
            mScratch.Write("run.log", "an earlier run's log\r\n");
            ASSERT_EQ(chmod(gFileNameLog.c_str(), row.before), 0);
        }
        ASSERT_EQ(chmod(gFileNameLogTmp.c_str(), 0600), 0);
        const mode_t umaskBefore = umask(row.umask);
        gClearWarnCounts();
        LogWarning(gWarnCountFiles, "WARN: first");
        umask(umaskBefore);
        EXPECT_EQ(ModeOf(gFileNameLog), row.visible);
        EXPECT_EQ(Visible(), Working());
    }
}

TEST_F(RunLog, AnotherUsersLinkUnderTheWorkingFilesNameIsNoLog)
{
    if (!test_support::CanActAsAnotherUser()) {
        GTEST_SKIP() << "a link of another user needs root";
    }
    fs::permissions(mRoot, fs::perms::all);
    const std::string notes = mScratch.Write("Privat/Notizen.txt", "the user's notes\r\n");
    fs::permissions(notes, fs::perms::owner_read | fs::perms::owner_write);
    gLogFile.Close();
    fs::remove(gFileNameLogTmp);
    fs::create_symlink(notes, gFileNameLogTmp);
    const passwd* nobody = getpwnam("nobody");
    ASSERT_EQ(lchown(gFileNameLogTmp.c_str(), nobody != nullptr ? nobody->pw_uid : 65534, static_cast<gid_t>(-1)), 0);

    EXPECT_TRUE(gCloseLogFileForGood()) << "no working file: nothing to keep";
    EXPECT_FALSE(fs::exists(fs::symlink_status(gFileNameLog)));
    EXPECT_TRUE(fs::is_symlink(gFileNameLogTmp));
    EXPECT_EQ(ReadBytes(notes), "the user's notes\r\n");
}

// A pipe under the working file's name (another user may put one in a folder others may
// write) is no log to keep: the copy refuses it at once and the pipe stays. The run's end
// runs in a child that an alarm ends should it wait.
TEST_F(RunLog, APipeUnderTheWorkingFilesNameHoldsNoCopy)
{
    gLogFile.Close();
    fs::remove(gFileNameLogTmp);
    ASSERT_EQ(mkfifo(gFileNameLogTmp.c_str(), 0666), 0);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(10);
        _exit(gCloseLogFileForGood() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the copy waited on the pipe";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "a pipe kept as the log";
    EXPECT_TRUE(fs::is_fifo(gFileNameLogTmp));
    EXPECT_FALSE(fs::exists(fs::symlink_status(gFileNameLog)));
}

TEST_F(RunLog, TwoThreadsNeverMixTheirLines)
{
    gThreadsOn = true;
    gThreads = std::make_unique<CThreads>(2);
    constexpr int kLines = 200;
    const auto writer = [](char letter) {
        for (int i = 0; i < kLines; ++i)
            LogWarning(gWarnCountRemaining, "WARN: " + std::string(80, letter) + std::to_string(i));
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();
    EXPECT_EQ(gThreads->CScount(), 0);
    gThreads.reset();
    gThreadsOn = false;

    EXPECT_EQ(gWarnCountRemaining.load(), 2 * kLines);
    ASSERT_TRUE(gCloseLogFileForGood());
    std::istringstream lines(Visible());
    int next[2] = {0, 0};
    std::string line;
    while (std::getline(lines, line)) {
        ASSERT_GE(line.size(), 87u);
        const int who = line[6] == 'a' ? 0 : 1;
        const std::string expected =
            "WARN: " + std::string(80, who == 0 ? 'a' : 'b') + std::to_string(next[who]++) + "\r";
        ASSERT_EQ(line, expected);
    }
    EXPECT_EQ(next[0], kLines);
    EXPECT_EQ(next[1], kLines);
}

} // namespace
