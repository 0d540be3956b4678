// Tests of the thread table and the global lock: slot counts, the re-entry counter and its
// console report, the Enter wait on a terminal, mutual exclusion and the thread slots.

#include "foundation/ThreadMachine.h"

#include <fcntl.h>
#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <future>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/tests/support/StdinSwap.h"

namespace {

// Every test starts with the program-start state and leaves it behind.
class ThreadMachineTest : public ::testing::Test {
protected:
    // Runs after a failed assertion or a skip as well, so the tests need no cleanup of their own
    // for the two globals.
    void TearDown() override
    {
        gThreads.reset();
        gThreadsOn = false;
    }
};

using test_support::StdinSwap;

// Expected report for exactly two levels of entry. The 1 is the count the inner entry found, not
// the 2 that CScount() gives once both locks are held.
const char* const cReentryReport = "\nEnterCriticalSect: mCScount ist > 0 gewesen\n"
                                   "mCScount ist unmittelbar danach = 1 (weiter mit Tastendruck)\n";

TEST_F(ThreadMachineTest, SlotCountFollowsSwitchAndProcessors)
{
    const int32_t cpus = ProcessorCount();
    struct Row {
        const char* name;
        bool on;
        int32_t requested;
        int32_t expected;
    };
    // With the switch off the expected count is 1 whatever is requested. With it on, the request
    // is held between 1 and the processor count: on 4 processors a request of 7 gives 4, and -3
    // gives 1. The row "two" uses min so that it also holds on a machine with one processor.
    const Row rows[] = {
        {"switch off, 8 requested", false, 8, 1},
        {"switch off, 0 requested", false, 0, 1},
        {"zero", true, 0, 1},
        {"negative", true, -3, 1},
        {"one", true, 1, 1},
        {"two", true, 2, std::min(2, cpus)},
        {"all processors", true, cpus, cpus},
        {"more than the processors", true, cpus + 3, cpus},
        {"largest count", true, INT32_MAX, cpus},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gThreadsOn = row.on;
        const CThreads table(row.requested);
        EXPECT_EQ(table.mThreadCount, row.expected);
        EXPECT_EQ(table.mThreads.size(), static_cast<std::size_t>(row.expected));
        EXPECT_EQ(table.CScount(), 0);
    }
}

TEST_F(ThreadMachineTest, ProcessorCountIsTheAffinitySet)
{
    EXPECT_GE(ProcessorCount(), 1);
    // A thread bound to one processor sees one; the count fixed at start does not change.
    const int32_t atStart = ProcessorCount();
    // An ASSERT inside the lambda leaves only the lambda; seen then stays 0 and the check after
    // the join fails.
    int32_t seen = 0;
    // sched_setaffinity with pid 0 binds just the calling thread, so the binding ends with this
    // helper thread and the later tests keep their processors.
    std::thread([&seen] {
        cpu_set_t set;
        CPU_ZERO(&set);
        ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
        int first = 0;
        // Searches for a processor the thread may use, since processor 0 need not be in the
        // allowed set.
        while (!CPU_ISSET(first, &set))
            ++first;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
        seen = AffinityProcessorCount();
    }).join();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(ProcessorCount(), atStart);
}

TEST_F(ThreadMachineTest, LockIsNoOpWithSwitchOff)
{
    // The switch is still off here, so a table exists but both locks must leave its counter at 0
    // and print no report.
    gThreads = std::make_unique<CThreads>(8);
    testing::internal::CaptureStdout();
    {
        CGlobalLock outer;
        CGlobalLock inner;
        EXPECT_EQ(gThreads->CScount(), 0);
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(gThreads->CScount(), 0);
}

TEST_F(ThreadMachineTest, LockIsNoOpWithoutTable)
{
    gThreadsOn = true;
    // Both the constructors and the destructors run with a null gThreads.
    CGlobalLock outer;
    CGlobalLock inner;
    EXPECT_EQ(gThreads, nullptr);
}

TEST_F(ThreadMachineTest, NestedEntryIsCountedAndReported)
{
    gThreadsOn = true;
    gThreads = std::make_unique<CThreads>(2);
    // The nested entry below runs on the test's own thread, so a wait for Enter there would hang
    // the test; /dev/null is no terminal.
    const test_support::StdinFromDevNull input;

    testing::internal::CaptureStdout();
    {
        CGlobalLock outer;
        EXPECT_EQ(gThreads->CScount(), 1);
        {
            // The same thread enters again while it holds the lock, so the lock has to admit its
            // owner a second time.
            CGlobalLock inner;
            EXPECT_EQ(gThreads->CScount(), 2);
        }
        EXPECT_EQ(gThreads->CScount(), 1);
    }
    EXPECT_EQ(gThreads->CScount(), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), cReentryReport);

    // A single entry reports nothing.
    testing::internal::CaptureStdout();
    {
        CGlobalLock only;
    }
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ThreadMachineTest, NestedEntryWaitsForEnterOnATerminal)
{
    // What is written to the master side arrives as typed input on the slave side, which becomes
    // standard input below. O_NOCTTY keeps the pair from becoming the process's controlling
    // terminal.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        GTEST_SKIP() << "no pseudo terminal available";
    const int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(slave, 0);

    gThreadsOn = true;
    gThreads = std::make_unique<CThreads>(1);
    {
        const StdinSwap input(slave);
        testing::internal::CaptureStdout();
        std::atomic<bool> passed{false};
        // The nested entry blocks until Enter arrives, so it runs on a second thread while this
        // one supplies the key.
        std::thread nested([&passed] {
            CGlobalLock outer;
            CGlobalLock inner;
            passed = true;
        });
        // Gives the nested thread time to reach the wait; passed must still be false afterwards.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(passed.load());
        ASSERT_EQ(write(master, "\n", 1), 1);
        nested.join();
        EXPECT_TRUE(passed.load());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), cReentryReport);
    }
    EXPECT_EQ(gThreads->CScount(), 0);
    close(slave);
    close(master);
}

TEST_F(ThreadMachineTest, TwoThreadsNeverInterleaveGuardedLines)
{
    gThreadsOn = true;
    gThreads = std::make_unique<CThreads>(2);
    constexpr int cLines = 200;
    constexpr std::size_t cWidth = 20;
    std::string text;
    auto writer = [&text](char mark) {
        for (int line = 0; line < cLines; ++line) {
            CGlobalLock lock;
            for (std::size_t i = 0; i < cWidth; ++i) {
                text += mark;
                // Yielding after every character invites a switch in the middle of a line. The
                // string has no other protection than the lock held for the whole line.
                std::this_thread::yield();
            }
            text += '\n';
        }
    };
    std::thread first(writer, 'a');
    std::thread second(writer, 'b');
    first.join();
    second.join();

    // Two writers with 200 lines of 21 characters each give 8400 characters; the loop then checks
    // one line per step of 21.
    ASSERT_EQ(text.size(), 2 * cLines * (cWidth + 1));
    for (std::size_t start = 0; start < text.size(); start += cWidth + 1) {
        const std::string line = text.substr(start, cWidth + 1);
        ASSERT_TRUE(line == std::string(cWidth, 'a') + "\n" || line == std::string(cWidth, 'b') + "\n")
            << "mixed line at " << start << ": " << line;
    }
    EXPECT_EQ(gThreads->CScount(), 0);
}

TEST_F(ThreadMachineTest, SlotReportsRunningThenTheBodysResult)
{
    RThreadSlot slot;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    // The body blocks until the promise is set, so the slot is certain to be running during the
    // checks. The promise must be set before Join, which would otherwise wait forever.
    slot.Start([released] {
        released.wait();
        return 0;
    });
    EXPECT_EQ(slot.ExitCode.load(), cStillActive);
    EXPECT_FALSE(slot.Done);
    EXPECT_NE(slot.ThreadId, std::thread::id());
    release.set_value();
    slot.Join();
    EXPECT_EQ(slot.ExitCode.load(), 0);
}

TEST_F(ThreadMachineTest, SlotFailureCodes)
{
    struct Row {
        const char* name;
        std::function<int32_t()> body;
        int32_t expected;
    };
    // The 7 passed to Start is the code for a body that throws, whatever the type thrown. It also
    // replaces a returned cStillActive, because a finished slot would otherwise look as if it were
    // still running.
    const Row rows[] = {
        {"success", [] { return 0; }, 0},
        {"reported failure", [] { return 1; }, 1},
        {"exception", []() -> int32_t { throw std::runtime_error("job failed"); }, 7},
        {"foreign exception", []() -> int32_t { throw 42; }, 7},
        {"body returns the running code", [] { return cStillActive; }, 7},
    };
    RThreadSlot slot;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set by hand so that the check after Start shows that Start clears it.
        slot.Done = true;
        // The slot is reused: Start joins the previous thread first.
        slot.Start(row.body, 7);
        EXPECT_FALSE(slot.Done);
        slot.Join();
        EXPECT_EQ(slot.ExitCode.load(), row.expected);
    }
}

TEST_F(ThreadMachineTest, TableJoinsEveryStartedThread)
{
    gThreadsOn = true;
    CThreads table(4);
    std::atomic<int> finished{0};
    for (RThreadSlot& slot : table.mThreads)
        slot.Start([&finished] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++finished;
            return 0;
        });
    // The join must come before the end of the test, because finished is destroyed before table
    // and the threads still refer to it. The count is compared with mThreadCount, as fewer than 4
    // processors give fewer slots.
    table.JoinAll();
    EXPECT_EQ(finished.load(), table.mThreadCount);
    for (const RThreadSlot& slot : table.mThreads)
        EXPECT_EQ(slot.ExitCode.load(), 0);
}

} // namespace
