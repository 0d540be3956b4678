// The one global lock and the thread-slot table of the calculation kernel (see ThreadMachine.h).
// The lock is a recursive mutex; its counter exists to report nested entries, which the
// original developers wanted to see on the console.

#include "foundation/ThreadMachine.h"

#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "platform/Terminal.h"

bool gThreadsOn = false;
std::unique_ptr<CThreads> gThreads;

namespace {

// Fixes the processor count at program start (see ProcessorCount).
[[maybe_unused]] const int32_t gProcessorsAtStart = ProcessorCount();

// Reads standard input up to and including the next line end (or its end).
void WaitForEnter()
{
    char c = 0;
    for (;;) {
        const ssize_t n = read(0, &c, 1);
        if (n == 1 && c != '\n')
            continue;
        if (n < 0 && errno == EINTR)
            continue;
        return;
    }
}

// Written straight to standard output: the texts are plain ASCII and need no conversion.
void ReportReentry(int32_t count)
{
    const std::string text = "\nEnterCriticalSect: mCScount ist > 0 gewesen\n"
                             "mCScount ist unmittelbar danach = " +
                             std::to_string(count) + " (weiter mit Tastendruck)\n";
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
    // A program without a terminal (a task started by the multi-run driver) must not hang here.
    if (platform::StdinIsTerminal())
        WaitForEnter();
}

} // namespace

int32_t AffinityProcessorCount()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) != 0)
        return 1;
    const int count = CPU_COUNT(&set);
    return count < 1 ? 1 : count;
}

int32_t ProcessorCount()
{
    // Taken once, at program start as the original did: a later change of the affinity does
    // not change the size of tables built afterwards.
    static const int32_t count = AffinityProcessorCount();
    return count;
}

RThreadSlot::~RThreadSlot()
{
    Join();
    {
        const std::lock_guard<std::mutex> guard(mMutex);
        mStop = true;
    }
    mChanged.notify_all();
    if (Handle.joinable())
        Handle.join();
}

void RThreadSlot::Start(std::function<int32_t()> body, int32_t failureCode)
{
    Join();
    Done = false;
    ExitCode.store(cStillActive);
    if (!Handle.joinable()) {
        try {
            Handle = std::thread([this] { WorkerLoop(); });
        } catch (...) {
            ExitCode.store(failureCode);
            throw;
        }
        ThreadId = Handle.get_id();
    }
    {
        const std::lock_guard<std::mutex> guard(mMutex);
        mBody = std::move(body);
        mFailureCode = failureCode;
        mBusy = true;
    }
    mChanged.notify_all();
}

void RThreadSlot::Join()
{
    std::unique_lock<std::mutex> lock(mMutex);
    mChanged.wait(lock, [this] { return !mBusy; });
}

void RThreadSlot::WorkerLoop()
{
    std::unique_lock<std::mutex> lock(mMutex);
    for (;;) {
        mChanged.wait(lock, [this] { return mBusy || mStop; });
        if (!mBusy)
            return;
        std::function<int32_t()> body = std::move(mBody);
        mBody = nullptr;
        const int32_t failureCode = mFailureCode;
        lock.unlock();

        int32_t code = failureCode;
        try {
            code = body();
        } catch (...) {
            code = failureCode;
        }
        // The poller takes cStillActive as "running": a body returning it would never be
        // collected.
        if (code == cStillActive)
            code = failureCode;
        // What the body captured goes with the job, not with the next one.
        body = nullptr;
        ExitCode.store(code);
        SignalFinished();

        lock.lock();
        mBusy = false;
        mChanged.notify_all();
    }
}

void RThreadSlot::SignalFinished()
{
    if (!mTable)
        return;
    {
        const std::lock_guard<std::mutex> guard(mTable->mFinishedMutex);
        ++mTable->mFinished;
    }
    mTable->mFinishedChanged.notify_all();
}

CThreads::CThreads(int32_t requestedCount) : CThreads(requestedCount, ProcessorCount()) {}

CThreads::CThreads(int32_t requestedCount, int32_t processors)
{
    if (gThreadsOn) {
        mThreadCount = requestedCount;
        if (mThreadCount > processors)
            mThreadCount = processors;
        if (mThreadCount < 1)
            mThreadCount = 1;
    } else {
        mThreadCount = 1;
    }
    mThreads = std::vector<RThreadSlot>(static_cast<std::size_t>(mThreadCount));
    for (RThreadSlot& slot : mThreads)
        slot.mTable = this;
}

CThreads::~CThreads()
{
    JoinAll();
    // The workers end before the members they signal go.
    mThreads.clear();
}

void CThreads::JoinAll()
{
    for (RThreadSlot& slot : mThreads)
        slot.Join();
}

uint64_t CThreads::FinishedCount()
{
    const std::lock_guard<std::mutex> guard(mFinishedMutex);
    return mFinished;
}

uint64_t CThreads::WaitForFinished(uint64_t seen)
{
    std::unique_lock<std::mutex> lock(mFinishedMutex);
    mFinishedChanged.wait(lock, [this, seen] { return mFinished > seen; });
    return mFinished;
}

bool CThreads::EnterCriticalSect()
{
    if (!gThreadsOn)
        return false;
    mCS.lock();
    // Other threads block in lock() above, so a count above 0 here can only come from a nested
    // entry by this thread.
    if (mCScount > 0)
        ReportReentry(mCScount);
    ++mCScount;
    return true;
}

void CThreads::LeaveCriticalSect()
{
    --mCScount;
    mCS.unlock();
}

CGlobalLock::CGlobalLock()
{
    if (!gThreadsOn || !gThreads)
        return;
    if (gThreads->EnterCriticalSect())
        mHeld = gThreads.get();
}

CGlobalLock::~CGlobalLock()
{
    if (mHeld)
        mHeld->LeaveCriticalSect();
}
