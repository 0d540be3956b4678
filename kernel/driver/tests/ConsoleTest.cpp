// The job schedules of the generic driver, through a driver whose jobs sleep a random 0 to
// 2 ms (so that threads finish in any order) and store one result each. The run's objects
// are the real ones, over a temporary kernel folder and project.
#include "kernel/driver/Console.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "acoustics/DremoRecords.h"
#include "base/Exceptions.h"
#include "acoustics/Freqs.h"
#include "acoustics/sited/Inputsreceiver.h"
#include "acoustics/sited/Inputssource.h"
#include "acoustics/FastWofz.h"
#include "catalogues/Language.h"
#include "foundation/AkuFastTrig.h"
#include "foundation/Globals.h"
#include "foundation/Log.h"
#include "foundation/MemChecker.h"
#include "foundation/ThreadMachine.h"
#include "foundation/tests/support/ConsoleLines.h"
#include "foundation/tests/support/ScratchLog.h"
#include "foundation/WriteLine.h"
#include "kernel/common/DremoResults.h"
#include "kernel/common/ProgressCounter.h"
#include "kernel/driver/tests/KernelTree.h"
#include "kernel/engine/ReflectionsWalls.h"
#include "platform/tests/support/StdinSwap.h"
#include "runservices/FileNameProcessingQuarvel.h"
#include "runservices/OpModeQuarvel.h"
#include "runservices/VersionInfoQuarvel.h"
#include "terrain/Dxfmap.h"
#include "terrain/Dxfmapwalls.h"

namespace {

using kernel_test::KernelTree;
using test_support::ReadBytes;
using test_support::TempFolder;

// What the jobs saw: receiver, slot and thread of every executed job.
struct RJobTrace {
    int32_t Receiver = 0;
    int32_t Slot = 0;
    std::thread::id Thread;
};

class CTraceLog {
public:
    void Add(const RJobTrace& trace)
    {
        const std::lock_guard<std::mutex> guard(mMutex);
        mTraces.push_back(trace);
    }
    std::vector<RJobTrace> Traces()
    {
        const std::lock_guard<std::mutex> guard(mMutex);
        return mTraces;
    }

private:
    std::mutex mMutex;
    std::vector<RJobTrace> mTraces;
};

// Sleeps 0 to 2 ms, then stores one result with its source, receiver and slot; or fails
// with `failurePrefix` + "Testfehler <receiver name>".
class CSleepyJob : public CCalcJob {
public:
    CSleepyJob(CDremoResults& results, CTraceLog& log, int32_t source, int32_t receiver,
               std::string receiverName, bool sleep, bool fail,
               std::function<void(int32_t)> beforeRun, std::string failurePrefix = "")
        : mResults(results), mLog(log), mSource(source), mReceiver(receiver),
          mReceiverName(std::move(receiverName)), mSleep(sleep), mFail(fail),
          mBeforeRun(std::move(beforeRun)), mFailurePrefix(std::move(failurePrefix))
    {
    }

    bool Execute() override
    {
        if (mBeforeRun) {
            mBeforeRun(mReceiver);
        }
        if (mSleep) {
            std::mt19937 random(static_cast<uint32_t>(mReceiver * 7919 + 17));
            std::uniform_int_distribution<int> micros(0, 2000);
            std::this_thread::sleep_for(std::chrono::microseconds(micros(random)));
        }
        mLog.Add({mReceiver, mThreadSlotIndex, std::this_thread::get_id()});
        if (mFail) {
            mErrorText = mFailurePrefix + "Testfehler " + mReceiverName;
            return false;
        }
        auto result = std::make_unique<CLineResult>();
        result->SrcIndex = mSource;
        result->RcvIndex = mReceiver;
        result->RcvName = mReceiverName;
        result->ThreadSlot = mThreadSlotIndex;
        mResults.AddResult(std::move(result));
        return true;
    }

private:
    CDremoResults& mResults;
    CTraceLog& mLog;
    int32_t mSource;
    int32_t mReceiver;
    std::string mReceiverName;
    bool mSleep;
    bool mFail;
    std::function<void(int32_t)> mBeforeRun;
    std::string mFailurePrefix;
};

class CTestConsole : public CConsole {
public:
    using CConsole::CalcReflect;
    using CConsole::mProcessors;
    using CConsole::RunCalculation;

    // Keeps the outlines as the reflection calculator would receive them and stops there.
    std::unique_ptr<CReflectionsWalls> CreateWallReflections() override
    {
        mBuildingsSeen = mBuildings->mPolylines;
        mWallsSeen = mWalls->mPolylines;
        throw std::runtime_error("outlines kept");
    }

    std::unique_ptr<CCalcJob> CreateSourceJob(int32_t source, int32_t receiver) override
    {
        const std::string& name = mReceivers->Receivers[static_cast<std::size_t>(receiver)].Name;
        if (mUnbuildable.count(receiver) != 0) {
            throw ERangeError("kein Auftrag für " + name);
        }
        // A job of the kernel names its pair in its error text, as CLineSource does.
        const std::string prefix =
            mJobsNameTheirPair ? mSources->Sources[static_cast<std::size_t>(source)].Name + " -> " + name + ": " : "";
        return std::make_unique<CSleepyJob>(*mResults, mTrace, source, receiver, name, mSleep,
                                            mFailing.count(receiver) != 0, mBeforeRun, prefix);
    }

    // Records the collector's results in list order before the real flush.
    void FlushResults(CMemChecker& memChecker, const std::string& sourceName) override
    {
        std::vector<int32_t> receivers;
        if (mResults) {
            for (const std::unique_ptr<CLineResult>& result : mResults->Results()) {
                receivers.push_back(result->RcvIndex);
            }
        }
        mFlushes.push_back(receivers);
        CConsole::FlushResults(memChecker, sourceName);
    }

    CTraceLog mTrace;
    ABuildLine mBuildingsSeen;
    ABuildLine mWallsSeen;
    std::set<int32_t> mFailing;
    bool mJobsNameTheirPair = false;
    // Receivers whose job cannot be built.
    std::set<int32_t> mUnbuildable;
    bool mSleep = true;
    // Called by every job before its work, with its receiver.
    std::function<void(int32_t)> mBeforeRun;
    std::vector<std::vector<int32_t>> mFlushes;
};

class ConsoleSchedule : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMemoPtr(&mConsoleLines);
        gLang = 0;
        mTree.WriteProgramFolder();
        mTree.WriteProject();
        // The general driver's collector reads the keys of its text writers.
        auto parameters = KernelTree::QuietParameters();
        for (const char* key : {"OutPutsDetail", "OutPutsSummary", "SimpleMeteo", "InpMeteoSuppress"}) {
            parameters[key] = "0";
        }
        parameters["OutSuppressDb"] = "-1";
        parameters["OutSuppressBelow"] = "-1000";
        mTree.WriteParameters(parameters);

        auto opMode = std::make_unique<COpModeQuarvel>();
        ASSERT_TRUE(opMode->SetOperationMode("P", "B"));
        mDriver.mFileNames = std::make_unique<CFileNameProcessingQuarvel>(
            &mVersion, opMode.get(), mTree.Prog() + "quarvel_Kernel", mTree.ProjectFile());
        mDriver.mOpMode = std::move(opMode);
        mDriver.mVersionInfo = &mVersion;
        std::string error;
        ASSERT_TRUE(mDriver.mFileNames->Check(error)) << error;
        mDriver.mFreqs = std::make_unique<CFreqs>(*mDriver.mFileNames, 2500);
        mDriver.mProgress = std::make_unique<CProgressCounter>(*mDriver.mFileNames);
        mDriver.mSources = std::make_unique<CSourceInputs>(*mDriver.mFreqs);
        mDriver.mReceivers = std::make_unique<CReceivInputs>(mDriver.mFileNames.get());
        mDriver.mBuildings = std::make_unique<CdxfMap>(mDriver.mFileNames.get(), nullptr,
                                                       nullptr, nullptr);
        mDriver.mWalls = std::make_unique<CdxfMapWalls>(mDriver.mFileNames.get(), nullptr,
                                                        nullptr, nullptr);
        RSourceInput source;
        source.Name = "Q1";
        mDriver.mSources->Sources.push_back(source);
        gThreadsOn = true;
    }

    void TearDown() override
    {
        gThreads.reset();
        gThreadsOn = false;
        gDebugMark.reset();
        SetMemoPtr(nullptr);
    }

    void AddReceivers(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i) {
            RReceivInput receiver;
            receiver.Name = "E" + std::to_string(i);
            mDriver.mReceivers->Receivers.push_back(receiver);
        }
    }

    // Runs the calculation with four job threads, expects it to fail with exit code 4 and
    // the thread table gone, and returns the message line of the error file.
    std::string FailedRunMessage()
    {
        mDriver.mMaxThreads = 4;
        mDriver.mProcessors = 4;
        mDriver.mAccelTrigonom = 1024;
        mDriver.mAccelWofz = 16;
        mDriver.mErrorPopUp = false;
        gDebugMark = std::make_unique<CDebugMark>();
        EXPECT_EQ(mDriver.RunCalculation(), 4);
        EXPECT_EQ(gThreads, nullptr);
        const std::vector<std::string> lines =
            kernel_test::LinesOf(ReadBytes(mDriver.mFileNames->mErrFile));
        EXPECT_EQ(lines.size(), 2u);
        return lines.size() == 2 ? lines[1] : std::string();
    }

    static std::vector<int32_t> Ascending(int32_t first, int32_t count)
    {
        std::vector<int32_t> values;
        for (int32_t i = 0; i < count; ++i) {
            values.push_back(first + i);
        }
        return values;
    }

    test_support::StdinFromDevNull mStdin;
    test_support::ConsoleLines mConsoleLines;
    test_support::ScratchLog mLog{"quarvel-schedule-log"};
    TempFolder mTemp{"quarvel-schedule"};
    KernelTree mTree{mTemp};
    CVersionInfoQuarvel mVersion;
    CTestConsole mDriver;
};

TEST_F(ConsoleSchedule, NoThreadsRunEveryJobOnTheMainThreadInReceiverOrder)
{
    AddReceivers(10);
    mDriver.mMaxThreads = 0;
    gThreads = std::make_unique<CThreads>(0);
    mDriver.CalcBasicMeteo();

    ASSERT_EQ(mDriver.mFlushes.size(), 1u);
    EXPECT_EQ(mDriver.mFlushes[0], Ascending(0, 10));
    for (const RJobTrace& trace : mDriver.mTrace.Traces()) {
        EXPECT_EQ(trace.Thread, std::this_thread::get_id());
        EXPECT_EQ(trace.Slot, 0);
    }
    EXPECT_EQ(mDriver.mProgress->Done(), 10);
}

TEST_F(ConsoleSchedule, FourSlotsKeepReceiverOrderWhateverTheCompletionOrder)
{
    AddReceivers(10);
    mDriver.mMaxThreads = 4;
    // Four slots on any machine: more workers than processors only share them.
    gThreads = std::make_unique<CThreads>(4, 4);
    ASSERT_EQ(gThreads->mThreadCount, 4);
    // Several rounds, so that the random sleeps give different completion orders.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        mDriver.mFlushes.clear();
        CMemChecker memChecker;
        int64_t levels = 0;
        mDriver.mProgress->StartCount(10);
        ASSERT_TRUE(mDriver.CalcSourceParallel(0, memChecker, levels));
        ASSERT_EQ(mDriver.mFlushes.size(), 1u);
        EXPECT_EQ(mDriver.mFlushes[0], Ascending(0, 10));
        EXPECT_EQ(levels, 10);
        EXPECT_EQ(mDriver.mProgress->Done(), 10);
    }
    // Every job ran once per round in one of the four slots, never on the main thread.
    const std::vector<RJobTrace> traces = mDriver.mTrace.Traces();
    EXPECT_EQ(traces.size(), 100u);
    std::set<std::thread::id> workers;
    for (const RJobTrace& trace : traces) {
        EXPECT_GE(trace.Slot, 0);
        EXPECT_LT(trace.Slot, 4);
        EXPECT_NE(trace.Thread, std::this_thread::get_id());
        workers.insert(trace.Thread);
    }
    // The workers live for the run: no more threads than slots.
    EXPECT_LE(workers.size(), 4u);
}

TEST_F(ConsoleSchedule, AFreeWorkerTakesTheNextBatchsJobWhileASlowJobStillRuns)
{
    AddReceivers(8);
    mDriver.mSleep = false;
    mDriver.mMaxThreads = 4;
    gThreads = std::make_unique<CThreads>(4, 4);
    // The job of receiver 0 ends only once the job of receiver 6, two batches of four further
    // on, has started: waiting for a whole batch to end before the next would never let it.
    std::mutex mutex;
    std::condition_variable started;
    bool sixStarted = false;
    bool zeroSawSix = false;
    mDriver.mBeforeRun = [&](int32_t receiver) {
        std::unique_lock<std::mutex> lock(mutex);
        if (receiver == 6) {
            sixStarted = true;
            started.notify_all();
        } else if (receiver == 0) {
            zeroSawSix = started.wait_for(lock, std::chrono::seconds(20), [&] { return sixStarted; });
        }
    };
    CMemChecker memChecker;
    int64_t levels = 0;
    mDriver.mProgress->StartCount(8);
    ASSERT_TRUE(mDriver.CalcSourceParallel(0, memChecker, levels));
    EXPECT_TRUE(zeroSawSix);
    ASSERT_EQ(mDriver.mFlushes.size(), 1u);
    EXPECT_EQ(mDriver.mFlushes[0], Ascending(0, 8));
    EXPECT_EQ(mDriver.mProgress->Done(), 8);
}

TEST_F(ConsoleSchedule, ReceiversAreFlushedEveryThousandStepsAndAtTheEndInReceiverOrder)
{
    // The sequential schedule flushes after every 1000 receivers, the parallel one after
    // every 1000 batches (of four slots here: 4000 receivers); both flush the rest at the end.
    struct Row {
        const char* schedule;
        int32_t receivers;
        int32_t threads;
        int32_t perFlush;
    };
    for (const Row& row : {Row{"sequential", 2500, 0, 1000}, Row{"parallel", 8010, 4, 4000}}) {
        SCOPED_TRACE(row.schedule);
        mDriver.mReceivers->Receivers.clear();
        mDriver.mFlushes.clear();
        AddReceivers(row.receivers);
        mDriver.mSleep = false;
        mDriver.mMaxThreads = row.threads;
        gThreads = std::make_unique<CThreads>(row.threads, row.threads);
        CMemChecker memChecker;
        int64_t levels = 0;
        mDriver.mProgress->StartCount(row.receivers);
        ASSERT_TRUE(row.threads == 0 ? mDriver.CalcSourceSequential(0, memChecker, levels)
                                     : mDriver.CalcSourceParallel(0, memChecker, levels));
        ASSERT_EQ(mDriver.mFlushes.size(), 3u);
        EXPECT_EQ(mDriver.mFlushes[0], Ascending(0, row.perFlush));
        EXPECT_EQ(mDriver.mFlushes[1], Ascending(row.perFlush, row.perFlush));
        EXPECT_EQ(mDriver.mFlushes[2],
                  Ascending(2 * row.perFlush, row.receivers - 2 * row.perFlush));
        EXPECT_EQ(levels, row.receivers);
        EXPECT_EQ(mDriver.mProgress->Done(), row.receivers);
        gThreads.reset();
    }
}

TEST_F(ConsoleSchedule, JobFailingMidBatchEndsTheRunWithCodeFourAndThePairInTheErrorFile)
{
    AddReceivers(10);
    // Two failures in the second batch: the lower receiver is reported, whichever ends first.
    mDriver.mFailing = {6, 5};
    EXPECT_EQ(FailedRunMessage(), "Q1 -> E5: Testfehler E5");
    // Every running job was waited for (its trace is in) and the table is gone. The jobs up
    // to the reported one all ran; later ones only when they started before the failure was
    // seen, never one twice.
    std::set<int32_t> ran;
    const std::vector<RJobTrace> traces = mDriver.mTrace.Traces();
    for (const RJobTrace& trace : traces) {
        ran.insert(trace.Receiver);
    }
    EXPECT_EQ(ran.size(), traces.size());
    for (int32_t receiver = 0; receiver <= 5; ++receiver) {
        EXPECT_EQ(ran.count(receiver), 1u) << receiver;
    }
    EXPECT_EQ(gTrig, nullptr);
    EXPECT_EQ(gWofz, nullptr);
}

TEST_F(ConsoleSchedule, AJobThatNamesItsPairHasThePairNamedOnce)
{
    AddReceivers(10);
    mDriver.mFailing = {5};
    mDriver.mJobsNameTheirPair = true;
    EXPECT_EQ(FailedRunMessage(), "Q1 -> E5: Testfehler E5");
}

TEST_F(ConsoleSchedule, AJobThatCannotBeBuiltEndsTheRunWithItsOwnMessage)
{
    // The workers build the jobs; the exception of one that could not be built ends the run
    // as it would on the main thread: code 4, its text in the error file, no pair named.
    AddReceivers(10);
    mDriver.mUnbuildable = {7, 3};
    EXPECT_EQ(FailedRunMessage(), "kein Auftrag für E3");
}

TEST_F(ConsoleSchedule, ReflectionsGetClosedBuildingOutlinesWithoutDuplicatePoints)
{
    const auto v = [](double x, double y) { return CV5b{x, y, 10, 10, 0, true}; };
    // A building traced round its courtyard: it passes its first corner again halfway and
    // repeats a corner (within 0.1 m); a wall that repeats a point.
    RBuildLine building;
    building.Vertices = {v(0, 0),  v(10, 0), v(10, 0.05), v(10, 10), v(0, 10),
                         v(0, 0),  v(2, 2),  v(8, 2),     v(8, 8),   v(2, 2)};
    mDriver.mBuildings->mPolylines.push_back(building);
    RBuildLine wall;
    wall.Vertices = {v(0, 20), v(5, 20), v(5.05, 20), v(10, 20)};
    mDriver.mWalls->mPolylines.push_back(wall);

    EXPECT_THROW(mDriver.CalcReflect(), std::runtime_error);

    // The whole outline reaches the reflections, each repeated corner once (the last of the
    // run), closed at its first corner.
    const std::vector<std::pair<double, double>> outline = {
        {0, 0}, {10, 0.05}, {10, 10}, {0, 10}, {0, 0}, {2, 2}, {8, 2}, {8, 8}, {2, 2}, {0, 0}};
    ASSERT_EQ(mDriver.mBuildingsSeen.size(), 1u);
    const AV5b& seen = mDriver.mBuildingsSeen[0].Vertices;
    ASSERT_EQ(seen.size(), outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        EXPECT_EQ(seen[i].x, outline[i].first) << i;
        EXPECT_EQ(seen[i].y, outline[i].second) << i;
    }
    // The wall keeps its ends and loses the repeated point; it is not closed.
    ASSERT_EQ(mDriver.mWallsSeen.size(), 1u);
    const AV5b& wallSeen = mDriver.mWallsSeen[0].Vertices;
    ASSERT_EQ(wallSeen.size(), 3u);
    EXPECT_EQ(wallSeen[0].x, 0);
    EXPECT_EQ(wallSeen[1].x, 5.05);
    EXPECT_EQ(wallSeen[2].x, 10);
}

} // namespace
