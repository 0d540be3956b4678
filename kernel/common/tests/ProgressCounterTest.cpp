// Tests of the progress counter: the report rule, percent and time left, the console lines and
// the stage status file as the multi-run driver reads it, on a clock the tests move by hand.
#include "kernel/common/ProgressCounter.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Exceptions.h"
#include "catalogues/FileFailure.h"
#include "catalogues/Language.h"
#include "catalogues/LanguageCommon.h"
#include "foundation/FileNameProcessing.h"
#include "foundation/WriteLine.h"
#include "platform/SharedFiles.h"
#include "platform/tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;
using test_support::ReadBytes;

// A clock that stands still until a test moves it.
class HandClock : public CProgressClock {
public:
    HandClock()
    {
        local.tm_year = 2026 - 1900;
        local.tm_mon = 11;   // December
        local.tm_mday = 14;
        local.tm_hour = 8;
        local.tm_min = 5;
        local.tm_sec = 42;
    }
    std::chrono::steady_clock::time_point Now() const override { return now; }
    std::tm LocalNow() const override { return local; }

    std::chrono::steady_clock::time_point now{};
    std::tm local{};
};

// The line's TAB-separated fields.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    while (true) {
        const auto tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

// The stage state the multi-run driver reads from a status file: 5 missing, 4 unreadable,
// 3 started, 2 running, 1 aborted, 0 finished (or no state text), judged on the first
// eight characters of the first line against those of the run language's state texts.
int ReadStageStatus(const std::filesystem::path& file)
{
    if (!std::filesystem::exists(file)) {
        return 5;
    }
    const std::string bytes = ReadBytes(file);
    const std::string line = bytes.substr(0, bytes.find_first_of("\r\n"));
    const auto begins = [&line](const Alangu& state) {
        return line.substr(0, 8) == state.Text().substr(0, 8);
    };
    if (begins(msg1303)) return 3;
    if (begins(msg1312)) return 2;
    if (begins(msg1314)) return 1;
    return 0;
}

class ProgressCounterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mKernel = mTemp.Write("prog/kernel", "");
        mTemp.Write("proj/param.txt", "FileNameNumbers 0\r\n");
        mList = mTemp.Write("proj/site.lst", "Parameter param.txt\r\n");
        mNames = std::make_unique<CFileNameProcessing>(nullptr, nullptr, mKernel, mList);
        mStatus = mTemp.File("proj/siteBasisStatus.txt");
        mNames->mStatusFile = mStatus;
        SetConsoleStream(&mConsole);
    }
    void TearDown() override
    {
        SetConsoleStream(nullptr);
        gLang = 0;
    }

    std::unique_ptr<CProgressCounter> Make()
    {
        return std::make_unique<CProgressCounter>(*mNames, mClock);
    }
    // The status file's one line, checked to end with CR LF and to be the only line.
    std::string StatusLine() const
    {
        const std::string bytes = ReadBytes(mStatus);
        EXPECT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.find("\r\n"), bytes.size() - 2) << bytes;
        return bytes.substr(0, bytes.size() - 2);
    }
    // Console text written since the last call.
    std::string NewConsole()
    {
        const std::string all = mConsole.str();
        const std::string text = all.substr(mConsoleSeen);
        mConsoleSeen = all.size();
        return text;
    }

    test_support::TempFolder mTemp{"progress"};
    std::string mKernel, mList, mStatus;
    std::unique_ptr<CFileNameProcessing> mNames;
    HandClock mClock;
    std::ostringstream mConsole;
    std::size_t mConsoleSeen = 0;
};

TEST_F(ProgressCounterTest, StartedLineHasSixFields)
{
    auto counter = Make();
    ASSERT_TRUE(counter->WriteStatusStarted());
    EXPECT_EQ(StatusLine(), "Gestartet am\t14.12.2026\t08:05\t  0 %\tnoch\t"
                            "am Bestimmen der Gesamtrechenzeit");
    EXPECT_EQ(Fields(StatusLine()).size(), 6u);
    EXPECT_EQ(ReadStageStatus(mStatus), 3);
    EXPECT_EQ(counter->StartDateTimeText(), "14.12.2026 08:05:42");
    // Only the status file itself remains: the line went through a file beside it.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator(mTemp.File("proj"))) {
        ++entries;
    }
    EXPECT_EQ(entries, 3);   // param.txt, site.lst, the status file
}

TEST_F(ProgressCounterTest, ReportsFirstNineAndLastTenCounts)
{
    auto counter = Make();
    counter->StartCount(25);
    std::vector<int64_t> reported;
    for (int i = 1; i <= 25; ++i) {
        counter->StepAndReport();
        if (!NewConsole().empty()) {
            reported.push_back(counter->Done());
        }
    }
    const std::vector<int64_t> expected{1,  2,  3,  4,  5,  6,  7,  8,  9,  16,
                                        17, 18, 19, 20, 21, 22, 23, 24, 25};
    EXPECT_EQ(reported, expected);
    EXPECT_EQ(ReadStageStatus(mStatus), 2);
}

TEST_F(ProgressCounterTest, MidStageReportsOnlyAfterAnElapsedInterval)
{
    auto counter = Make();
    counter->StartCount(100);
    counter->StepByAndReport(20);
    NewConsole();
    struct Row {
        const char* name;
        std::chrono::milliseconds advance;
        bool reported;
    };
    const Row rows[] = {
        {"just short of 3 s", 2999ms, false},
        {"3 s reached", 1ms, true},
        {"interval restarted", 2000ms, false},
        {"next interval", 1000ms, true},
        {"long pause counts once", 10000ms, true},
        {"then quiet again", 0ms, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        mClock.now += row.advance;
        counter->StepAndReport();
        EXPECT_EQ(!NewConsole().empty(), row.reported);
    }
}

TEST_F(ProgressCounterTest, FirstOfFourCountsAfterSixMinutes)
{
    auto counter = Make();
    counter->StartCount(4);
    EXPECT_LT(counter->TimeLeft(), 0.0);
    mClock.now += 6min;
    counter->StepAndReport();
    // Three counts to go at 6 minutes each: 18 minutes, 0.3 hours.
    EXPECT_NEAR(counter->TimeLeft() * 24.0 * 60.0, 18.0, 1e-9);
    const auto fields = Fields(StatusLine());
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0], "L\xE4uft seit");
    EXPECT_EQ(fields[3], " 25 %");
    EXPECT_EQ(fields[4], "noch");
    EXPECT_EQ(fields[5], "0.300 h");
    const std::string console = NewConsole();
    const std::string line = "       1 von        4   25.0 %, noch        0.30 Stunden";
    ASSERT_GE(console.size(), line.size());
    EXPECT_EQ(console.substr(console.size() - line.size()), line);
}

TEST_F(ProgressCounterTest, UnknownTimeLeftOnTheConsole)
{
    auto counter = Make();
    counter->StartCount(8);
    counter->ShowProgress();
    const std::string console = NewConsole();
    const std::string line = "       0 von        8    0.0 %, noch   --------------------";
    EXPECT_EQ(console, std::string(line.size(), '\b') + line);
}

TEST_F(ProgressCounterTest, PercentField)
{
    struct Row {
        const char* name;
        int64_t total;
        int64_t done;
        const char* field;
    };
    const Row rows[] = {
        {"100 fills three characters", 7, 7, "100 %"},
        {"5.4 rounds down", 1000, 54, "  5 %"},
        {"62.5 rounds to even", 8, 5, " 62 %"},
        {"zero total gives 0 without dividing", 0, 3, "  0 %"},
        {"counts beyond the total stay at 100", 72, 73, "100 %"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto counter = Make();
        counter->StartCount(row.total);
        mClock.now += 1s;
        counter->StepByAndReport(row.done);
        counter->WriteStatusRunning();
        EXPECT_EQ(Fields(StatusLine())[3], row.field);
        EXPECT_GE(counter->TimeLeft(), 0.0);
    }
}

TEST_F(ProgressCounterTest, StepByRunsTheReportRuleOnce)
{
    auto counter = Make();
    counter->StartCount(100);
    counter->StepByAndReport(10);
    EXPECT_EQ(counter->Done(), 10);
    NewConsole();
    mClock.now += 3s;
    counter->StepByAndReport(5);
    EXPECT_EQ(counter->Done(), 15);
    const std::string line = "      15 von      100   15.0 %";
    const std::string console = NewConsole();
    // One progress line: its backspaces and its text, once.
    EXPECT_EQ(console.find(line), console.rfind(line));
    EXPECT_NE(console.find(line), std::string::npos);
    EXPECT_FLOAT_EQ(counter->Percent(), 15.0f);
}

TEST_F(ProgressCounterTest, EndLineCountsFromConstruction)
{
    auto counter = Make();
    mClock.now += 1h;
    counter->StartCount(2);
    mClock.now += 30min;
    counter->StepAndReport();
    counter->StepAndReport();
    mClock.local.tm_hour = 9;
    mClock.local.tm_min = 36;
    mClock.local.tm_mday = 1;
    mClock.local.tm_mon = 0;
    mClock.local.tm_year = 2027 - 1900;
    ASSERT_TRUE(counter->WriteStatusFinished());
    EXPECT_EQ(StatusLine(), "Beendet am\t01.01.2027\t09:36\t100 %\tZeitaufwand\t1.500 h");
    EXPECT_EQ(ReadStageStatus(mStatus), 0);
    EXPECT_NEAR(counter->ElapsedTime(), 1.5 / 24.0, 1e-12);
    ASSERT_TRUE(counter->WriteStatusAborted());
    EXPECT_EQ(Fields(StatusLine())[0], "Abgebrochen am");
    EXPECT_EQ(ReadStageStatus(mStatus), 1);
}

TEST_F(ProgressCounterTest, FrenchTextsInWindows1252)
{
    gLang = 1;
    auto counter = Make();
    ASSERT_TRUE(counter->WriteStatusStarted());
    EXPECT_EQ(ReadBytes(mStatus), "D\xE9marr\xE9 au\t14.12.2026\t08:05\t  0 %\tencore\t"
                                  "en train de d\xE9terminer le temps de calcul total.\r\n");
    EXPECT_EQ(ReadStageStatus(mStatus), 3);
    counter->StartCount(2);
    mClock.now += 90min;
    counter->StepAndReport();
    EXPECT_EQ(ReadBytes(mStatus),
              "Tourne depuis\t14.12.2026\t08:05\t 50 %\tencore\t1.500 h\r\n");
    EXPECT_EQ(ReadStageStatus(mStatus), 2);
    ASSERT_TRUE(counter->WriteStatusFinished());
    EXPECT_EQ(ReadBytes(mStatus),
              "Termin\xE9 au\t14.12.2026\t08:05\t 50 %\tTemps consomm\xE9\t1.500 h\r\n");
    EXPECT_EQ(ReadStageStatus(mStatus), 0);
    ASSERT_TRUE(counter->WriteStatusAborted());
    EXPECT_EQ(Fields(StatusLine())[0], "Abandonn\xE9 au");
    EXPECT_EQ(ReadStageStatus(mStatus), 1);
    // The driver compares in its own language: the German texts do not match these.
    gLang = 0;
    EXPECT_EQ(ReadStageStatus(mStatus), 0);
}

TEST_F(ProgressCounterTest, MissingFolderWritesNothing)
{
    mNames->mStatusFile = mTemp.File("gone/siteBasisStatus.txt");
    auto counter = Make();
    EXPECT_FALSE(counter->WriteStatusStarted());
    counter->StartCount(3);
    counter->StepAndReport();   // the run goes on
    EXPECT_FALSE(counter->WriteStatusFinished());
    EXPECT_FALSE(std::filesystem::exists(mTemp.File("gone")));
    EXPECT_EQ(ReadStageStatus(mNames->mStatusFile), 5);
}

// Every status line of a run goes into the folder the first one went into: a status folder
// moved aside, or exchanged for a link to another folder, while the run goes on takes no line
// anywhere (the later stage's status file included), and the run's final status fails naming
// its status file and why.
TEST_F(ProgressCounterTest, AStatusFolderMovedOrExchangedWhileTheRunGoesOnTakesNoLine)
{
    for (const bool exchanged : {false, true}) {
        SCOPED_TRACE(exchanged ? "exchanged for a link to another folder" : "moved aside");
        std::filesystem::remove_all(mTemp.File("proj/Status"));
        std::filesystem::remove_all(mTemp.File("aside"));
        std::filesystem::remove_all(mTemp.File("elsewhere"));
        const std::string kept = mTemp.Write("elsewhere/siteFinalStatus.txt", "kept\r\n");
        mNames->mStatusFile = mTemp.File("proj/Status/siteBasisStatus.txt");
        std::filesystem::create_directories(mTemp.File("proj/Status"));
        auto counter = Make();
        ASSERT_TRUE(counter->WriteStatusStarted());
        std::filesystem::rename(mTemp.File("proj/Status"), mTemp.File("aside"));
        if (exchanged) {
            std::filesystem::create_directory_symlink(mTemp.File("elsewhere"), mTemp.File("proj/Status"));
        }
        counter->StartCount(2);
        counter->StepAndReport();   // the run goes on
        EXPECT_FALSE(counter->WriteStatusRunning());
        // The next stage's status file, in the same folder.
        mNames->mStatusFile = mTemp.File("proj/Status/siteFinalStatus.txt");
        try {
            counter->RequireStatusFinished();
            ADD_FAILURE() << "the final status was reported written";
        } catch (const EInOutError& failure) {
            EXPECT_EQ(std::string(failure.what()),
                      FileFailureText(FileAction::Write, mNames->mStatusFile, platform::kTemporaryLostError));
        }
        // The folder the link leads to holds what it held; the folder moved aside only the
        // first line, and no temporary.
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(mTemp.File("elsewhere"))) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"siteFinalStatus.txt"});
        EXPECT_EQ(ReadBytes(kept), "kept\r\n");
        names.clear();
        for (const auto& entry : std::filesystem::directory_iterator(mTemp.File("aside"))) {
            names.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(names, std::vector<std::string>{"siteBasisStatus.txt"});
        EXPECT_EQ(ReadStageStatus(mTemp.File("aside/siteBasisStatus.txt")), 3);
    }
}

// The status line is put in place by the commit routine of the results: a link in the status
// file's place stays a link and the file it names gets the line, and nothing is left beside.
TEST_F(ProgressCounterTest, StatusFileIsPutInPlaceAsAResult)
{
    const std::string named = mTemp.Write("proj/elsewhere.txt", "old\r\n");
    std::filesystem::create_symlink(named, mStatus);
    auto counter = Make();
    ASSERT_TRUE(counter->WriteStatusStarted());
    counter->StartCount(2);
    counter->StepAndReport();
    ASSERT_TRUE(counter->WriteStatusRunning());
    EXPECT_TRUE(std::filesystem::is_symlink(mStatus));
    EXPECT_EQ(Fields(StatusLine()).size(), 6u);
    EXPECT_EQ(ReadBytes(named), StatusLine() + "\r\n");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(mTemp.File("proj")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"elsewhere.txt", "param.txt", "site.lst", "siteBasisStatus.txt"}));
}

TEST_F(ProgressCounterTest, RemainingInPlace)
{
    auto counter = Make();
    counter->StartCount(4);
    counter->ShowRemainingInPlace();
    EXPECT_EQ(NewConsole(), std::string(24, '\b') + "    --.- % ----:--:--:--");
    mClock.now += 12h + 20min + 15s;
    counter->Step();
    // 3 x (12 h 20 min 15 s) = 1 day 13 h 0 min 45 s left; 75 % to go.
    counter->ShowRemainingInPlace();
    EXPECT_EQ(NewConsole(), std::string(24, '\b') + "    75.0 %    1:13:00:45");
}

TEST_F(ProgressCounterTest, IntervalPassedMovesOnlyWhenElapsed)
{
    auto counter = Make();
    mClock.now += 2s;
    EXPECT_FALSE(counter->IntervalPassed(3));
    mClock.now += 1s;
    EXPECT_TRUE(counter->IntervalPassed(3));
    EXPECT_FALSE(counter->IntervalPassed(3));
    mClock.now += 3s;
    EXPECT_TRUE(counter->IntervalPassed(3));
    counter->StartCount(5);
    counter->Step();
    counter->ResetTimeLeft();
    EXPECT_LT(counter->TimeLeft(), 0.0);
}

// A scratch folder in memory where the system has one: on ext4 every rename over an existing
// file flushes its data first, which makes ten thousand rewrites take half a minute. The
// atomicity of rename is the same on either file system.
class MemoryFolder {
public:
    MemoryFolder()
    {
        std::string pattern = "/dev/shm/progress-XXXXXX";
        if (std::filesystem::is_directory("/dev/shm") && mkdtemp(pattern.data()) != nullptr) {
            mPath = pattern + "/";
        }
    }
    ~MemoryFolder()
    {
        if (!mPath.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(mPath, ignored);
        }
    }
    MemoryFolder(const MemoryFolder&) = delete;
    MemoryFolder& operator=(const MemoryFolder&) = delete;
    // The folder with a final "/"; empty when there is none.
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

TEST_F(ProgressCounterTest, ReaderAlwaysFindsOneWholeLine)
{
    const MemoryFolder memory;
    if (!memory.Path().empty()) {
        mStatus = memory.Path() + "siteBasisStatus.txt";
        mNames->mStatusFile = mStatus;
    }
    auto counter = Make();
    ASSERT_TRUE(counter->WriteStatusStarted());
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<int> broken{0};
    std::thread reader([&] {
        while (!stop.load()) {
            const std::string bytes = ReadBytes(mStatus);
            const bool whole = bytes.size() > 2 && bytes.find("\r\n") == bytes.size() - 2 &&
                               Fields(bytes.substr(0, bytes.size() - 2)).size() == 6;
            if (!whole) {
                ++broken;
            }
            ++reads;
        }
    });
    counter->StartCount(10000);
    for (int i = 0; i < 10000; ++i) {
        counter->Step();
        // Lines of changing length: a reader of a file rewritten in place would see a mix.
        if (i % 2 == 0) {
            counter->WriteStatusRunning();
        } else {
            counter->WriteStatusFinished();
        }
    }
    stop = true;
    reader.join();
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(broken.load(), 0);
}

} // namespace
