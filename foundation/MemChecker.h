// The memory checker of the console programs: compares the live heap blocks at the end of the
// work with those at the start and reports the growth on the console, in a file and in the
// log. The counts come from the counting operator new/delete (platform/AllocCounter.h); a
// program that does not link them sees no growth at all.
#pragma once

#include <cstdint>
#include <string>

#include "platform/AllocCounter.h"

// The file the programs write the file report to, in the folder of their log.
inline constexpr const char* cMemoryLeakFileName = "MemoryLeak.txt";

class CMemChecker {
public:
    // Takes the start snapshot (MemSnapshot); throws CAkuErr when it fails.
    CMemChecker();

    // Takes the start snapshot again. Throws CAkuErr when the counts show more blocks
    // released than allocated; the old start snapshot is then kept.
    void MemSnapshot();

    // Takes the current snapshot and tells whether memory grew: the small blocks by more than
    // `tolerance` bytes, or the medium or large blocks by any number of bytes. A failed
    // snapshot counts as growth and marks the checker as failed (the reports then say so).
    bool MemIncreased(int32_t tolerance);

    // The growth of the last MemIncreased as "%10d,%10d,%10d": small, medium and large bytes,
    // negative when memory shrank. Before the first MemIncreased the current snapshot is
    // zero, so the text shows the negated start values.
    std::string MemIncreasedByStr() const;

    // The console report: a framed box under `title` with the growth or the failure.
    void WriteMemoryLeakToConsole(const std::string& title) const;
    // The file report (CR LF lines), replacing the file; nothing happens when it cannot be
    // created. Throws EInOutError when a line cannot be written.
    void WriteMemoryLeakToFile(const std::string& fileName) const;
    // The log report in gLogFile: one line with the growth, or three lines after a failed
    // check; no warning is counted. Throws EInOutError when the log is not open.
    void WriteMemoryLeakToLog(const std::string& title) const;

    // The last snapshot of MemIncreased failed.
    bool Failed() const { return mFailed; }

private:
    platform::MemoryManagerState mStateStart{};
    platform::MemoryManagerState mStateNow{};
    // Sums over the small classes of live blocks times block size, in bytes (64-bit: a
    // calculation may hold more than 2 GB in small blocks).
    int64_t mSmallSumStart = 0;
    int64_t mSmallSumNow = 0;
    bool mFailed = false;
};
