// The workers behind the thread slots: one worker per slot for the slot's whole life, the
// table's count of finished jobs that the driver sleeps on, and the processor count that
// caps the slots.

#include "foundation/ThreadMachine.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Runs jobs on single slots and on CThreads tables and tells the workers apart by kernel thread
// id. The jobs write into captured locals, which the tests read only after Join, JoinAll or
// WaitForFinished has shown that the job ended. ExitCode then holds the job's return value, or 1
// if it threw. gThreadsOn must be set before a table is built, because a table built with it off
// gets a single slot.
long KernelThreadId()
{
    return static_cast<long>(syscall(SYS_gettid));
}

class ThreadSlotWorker : public ::testing::Test {
protected:
    void TearDown() override
    {
        gThreads.reset();
        gThreadsOn = false;
    }
};

TEST_F(ThreadSlotWorker, EveryJobOfASlotRunsOnTheSameWorker)
{
    // Kernel thread ids are not handed out again soon, unlike std::thread::id values.
    RThreadSlot slot;
    // Zero marks a job that never ran, since no thread has kernel id 0.
    std::vector<long> seen(5, 0);
    for (std::size_t job = 0; job < seen.size(); ++job) {
        // The job number is captured by value because the loop variable moves on, while seen is
        // shared by reference.
        slot.Start([&seen, job] {
            seen[job] = KernelThreadId();
            return 0;
        });
        slot.Join();
        EXPECT_EQ(slot.ExitCode.load(), 0);
    }
    EXPECT_NE(seen[0], KernelThreadId());
    EXPECT_NE(seen[0], 0);
    for (const long id : seen)
        EXPECT_EQ(id, seen[0]);
}

TEST_F(ThreadSlotWorker, SlotsOfATableHaveWorkersOfTheirOwn)
{
    gThreadsOn = true;
    // The processor count is passed in, so the table has three slots on every machine.
    CThreads table(3, 3);
    std::vector<long> seen(3, 0);
    // Round 0 records each worker's id and round 1 compares against it, so a change of worker
    // comes back as exit code 1.
    for (int round = 0; round < 2; ++round) {
        for (std::size_t i = 0; i < table.mThreads.size(); ++i)
            table.mThreads[i].Start([&seen, i, round] {
                const long id = KernelThreadId();
                if (round == 0)
                    seen[i] = id;
                return id == seen[i] ? 0 : 1;
            });
        table.JoinAll();
        for (const RThreadSlot& slot : table.mThreads)
            EXPECT_EQ(slot.ExitCode.load(), 0) << "round " << round;
    }
    EXPECT_EQ(std::set<long>(seen.begin(), seen.end()).size(), 3u);
}

TEST_F(ThreadSlotWorker, FinishedCountAdvancesOncePerEndedJob)
{
    gThreadsOn = true;
    CThreads table(2, 2);
    const uint64_t before = table.FinishedCount();
    std::promise<void> release;
    // Both jobs wait for the same release, so each captures its own copy of a shared future.
    std::shared_future<void> released = release.get_future().share();
    table.mThreads[0].Start([released] {
        released.wait();
        return 0;
    });
    // The return type is spelled out because a body that only throws would be deduced as void.
    table.mThreads[1].Start([released]() -> int32_t {
        released.wait();
        throw std::runtime_error("job failed");
    });
    // Neither job can end before the release.
    EXPECT_EQ(table.FinishedCount(), before);
    release.set_value();
    uint64_t count = before;
    // The wait may return after the first job alone, with before + 1, so it is repeated from the
    // count last seen.
    while (count < before + 2)
        count = table.WaitForFinished(count);
    EXPECT_EQ(count, before + 2);
    EXPECT_EQ(table.mThreads[0].ExitCode.load(), 0);
    EXPECT_EQ(table.mThreads[1].ExitCode.load(), 1);
    // A later wait returns only after a later job.
    table.mThreads[0].Start([] { return 0; });
    EXPECT_EQ(table.WaitForFinished(count), before + 3);
}

TEST_F(ThreadSlotWorker, ProcessorsGivenToTheTableCapItsSlots)
{
    struct Row {
        bool on;
        int32_t requested;
        int32_t processors;
        int32_t expected;
    };
    // The smaller of request and processors wins, but never less than one: 8 on 2 gives 2, 4 on 0
    // gives 1.
    const Row rows[] = {
        {true, 8, 2, 2}, {true, 4, 16, 4}, {true, 4, 0, 1},
        {true, 0, 4, 1}, {false, 4, 4, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.on << " " << row.requested << " "
                                        << row.processors);
        gThreadsOn = row.on;
        const CThreads table(row.requested, row.processors);
        EXPECT_EQ(table.mThreadCount, row.expected);
        EXPECT_EQ(table.mThreads.size(), static_cast<std::size_t>(row.expected));
    }
}

TEST_F(ThreadSlotWorker, TableGoneOnlyAfterItsRunningJobs)
{
    gThreadsOn = true;
    std::atomic<bool> ended{false};
    std::promise<void> started;
    {
        CThreads table(1, 1);
        table.mThreads[0].Start([&ended, &started] {
            started.set_value();
            for (int i = 0; i < 1000; ++i)
                std::this_thread::yield();
            ended = true;
            return 0;
        });
        // Without this wait the table could be destroyed before its job had begun.
        started.get_future().wait();
    }
    EXPECT_TRUE(ended.load());
}

} // namespace
