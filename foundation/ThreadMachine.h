// The one global lock of the whole program and the table of thread slots that the kernel's
// job runner fills. Everything hangs on gThreadsOn: while it is false (every program but the
// kernel) the lock does nothing. Take the lock only through CGlobalLock.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// The switch for the lock and for parallel jobs; false at program start. Set only while the
// program is single-threaded, and never changed while gThreads exists.
extern bool gThreadsOn;

class CThreads;

// The one thread table; empty until the kernel creates it for its calculation stage.
extern std::unique_ptr<CThreads> gThreads;

// Exit code of a slot whose thread has not finished yet.
inline constexpr int32_t cStillActive = 259;

// Number of processors this process may run on (its affinity set at program start), at least 1.
int32_t ProcessorCount();

// Number of processors in the calling thread's current affinity set, at least 1.
int32_t AffinityProcessorCount();

// One parallel job's slot: a worker thread that lives as long as the slot (started with the
// slot's first job) and runs one job at a time. The driver thread hands jobs over and
// collects them; the worker writes only ExitCode.
struct RThreadSlot {
    std::thread::id ThreadId;
    // The slot's worker; not joinable before the first job.
    std::thread Handle;
    // cStillActive while the job runs, then the body's result.
    std::atomic<int32_t> ExitCode{cStillActive};
    // The job of this slot has finished and been collected (driver thread only).
    bool Done = false;

    RThreadSlot() = default;
    RThreadSlot(const RThreadSlot&) = delete;
    RThreadSlot& operator=(const RThreadSlot&) = delete;
    // Waits for a job still running in this slot, then ends the worker.
    ~RThreadSlot();

    // Waits for any earlier job of the slot, clears Done, sets ExitCode to cStillActive and
    // hands `body` to the slot's worker (started here the first time). The worker stores the
    // body's result in ExitCode, or `failureCode` when the body throws or returns
    // cStillActive. When the worker cannot be started, ExitCode becomes `failureCode` and
    // std::system_error is thrown.
    void Start(std::function<int32_t()> body, int32_t failureCode = 1);
    // Waits until the slot's job, if one was handed over, has finished.
    void Join();

private:
    friend class CThreads;

    void WorkerLoop();
    // Tells the table (when the slot belongs to one) that a job has finished.
    void SignalFinished();

    std::mutex mMutex;
    // The worker waits here for a job or the end; Join waits here for the job's end.
    std::condition_variable mChanged;
    std::function<int32_t()> mBody;
    int32_t mFailureCode = 1;
    // A job has been handed over and has not finished yet.
    bool mBusy = false;
    bool mStop = false;
    // The table whose finished-jobs count this slot advances; null for a lone slot.
    CThreads* mTable = nullptr;
};

class CThreads {
public:
    // With gThreadsOn: `requestedCount` slots, lowered to ProcessorCount() and raised to 1.
    // Without: one slot, and the lock stays a no-op.
    explicit CThreads(int32_t requestedCount);
    // The same with `processors` in place of ProcessorCount() (values below 1 count as 1).
    CThreads(int32_t requestedCount, int32_t processors);
    // Waits for every slot's job, then ends the workers.
    ~CThreads();
    CThreads(const CThreads&) = delete;
    CThreads& operator=(const CThreads&) = delete;

    // Waits for every started job of the table (also after a failed job).
    void JoinAll();

    // How many jobs of the table's slots have finished so far.
    uint64_t FinishedCount();
    // Blocks until more than `seen` jobs have finished; the count then.
    uint64_t WaitForFinished(uint64_t seen);

    // How many times the lock is held right now. Meaningful only to the holding thread or
    // while no other thread runs.
    int32_t CScount() const { return mCScount; }

    int32_t mThreadCount = 1;
    std::vector<RThreadSlot> mThreads;

private:
    friend class CGlobalLock;

    // Takes the lock; false (and nothing done) while gThreadsOn is false. A nested entry by
    // the holding thread prints the re-entry report and waits for Enter when standard input
    // is a terminal, then goes on with the lock held once more.
    bool EnterCriticalSect();
    // Releases a lock taken by EnterCriticalSect.
    void LeaveCriticalSect();

    friend struct RThreadSlot;

    std::recursive_mutex mCS;
    // Changed only while mCS is held.
    int32_t mCScount = 0;

    std::mutex mFinishedMutex;
    std::condition_variable mFinishedChanged;
    // Changed only while mFinishedMutex is held.
    uint64_t mFinished = 0;
};

// Scoped hold of the global lock: takes gThreads's lock when gThreadsOn is set and gThreads
// exists, and releases it on every path out of the scope. Otherwise it does nothing.
class CGlobalLock {
public:
    CGlobalLock();
    ~CGlobalLock();
    CGlobalLock(const CGlobalLock&) = delete;
    CGlobalLock& operator=(const CGlobalLock&) = delete;

private:
    // The table whose lock this guard holds; null when it took none.
    CThreads* mHeld = nullptr;
};
