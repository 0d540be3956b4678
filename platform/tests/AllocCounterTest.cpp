// Tests of the live-block counter together with the counting operator new/delete (this
// executable links them): the size classes, blocks kept and given back in each kind of
// class, aligned and nothrow forms, and blocks that pass between threads.
#include "platform/AllocCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <new>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Keeps a block's address where the optimiser must assume it is used, so that no
// new/delete pair in a test is folded away.
void* volatile gEscape = nullptr;

char* NewChars(std::size_t n)
{
    char* block = new char[n];
    gEscape = block;
    return block;
}

MemoryManagerState Snapshot()
{
    MemoryManagerState state;
    EXPECT_TRUE(GetMemoryManagerState(state));
    return state;
}

int64_t SmallBlockCount(const MemoryManagerState& state)
{
    int64_t count = 0;
    for (const SmallBlockClassState& c : state.SmallBlockClasses) {
        count += c.AllocatedBlockCount;
    }
    return count;
}

// The one small class whose count differs between the states, or -1 when none or several do.
int ChangedSmallClass(const MemoryManagerState& before, const MemoryManagerState& after)
{
    int changed = -1;
    for (int i = 0; i < cSmallBlockClassCount; ++i) {
        if (before.SmallBlockClasses[i] != after.SmallBlockClasses[i]) {
            if (changed >= 0) {
                return -1;
            }
            changed = i;
        }
    }
    return changed;
}

} // namespace

TEST(AllocCounter, SizeClassesAscendFrom16To4096)
{
    EXPECT_EQ(SmallBlockSize(0), 16u);
    EXPECT_EQ(SmallBlockSize(cSmallBlockClassCount - 1), cLargestSmallBlock);
    for (int i = 1; i < cSmallBlockClassCount; ++i) {
        EXPECT_LT(SmallBlockSize(i - 1), SmallBlockSize(i)) << "class " << i;
        EXPECT_EQ(SmallBlockClassOf(SmallBlockSize(i)), i);
        EXPECT_EQ(SmallBlockClassOf(SmallBlockSize(i - 1) + 1), i);
    }
    EXPECT_EQ(SmallBlockSize(-1), 0u);
    EXPECT_EQ(SmallBlockSize(cSmallBlockClassCount), 0u);
}

TEST(AllocCounter, BlockSizesFallIntoTheirClass)
{
    struct Row {
        const char* name;
        std::size_t blockSize;
        int sizeClass;
    };
    const Row rows[] = {
        {"empty block", 0, 0},
        {"smallest class", 16, 0},
        {"just above it", 17, 1},
        {"last 8-byte step", 128, 14},
        {"first 16-byte step", 129, 15},
        {"largest small block", 4096, 54},
        {"smallest medium block", 4097, -1},
        {"largest medium block", cLargestMediumBlock, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SmallBlockClassOf(row.blockSize), row.sizeClass);
    }
}

TEST(AllocCounter, CountingOperatorsAreLinked)
{
    EXPECT_TRUE(AllocCounterInstalled());
}

TEST(AllocCounter, SmallBlockIsCountedUntilDeleted)
{
    const MemoryManagerState before = Snapshot();
    char* block = NewChars(1000);
    const MemoryManagerState during = Snapshot();
    delete[] block;
    const MemoryManagerState after = Snapshot();

    EXPECT_EQ(SmallBlockCount(during), SmallBlockCount(before) + 1);
    const int sizeClass = ChangedSmallClass(before, during);
    ASSERT_GE(sizeClass, 0);
    // The usable size is what was asked for, or a little more (malloc's alignment).
    EXPECT_GE(SmallBlockSize(sizeClass), 1000u);
    EXPECT_LE(SmallBlockSize(sizeClass), 1088u);
    EXPECT_EQ(after, before);
}

TEST(AllocCounter, MediumAndLargeBlocksAddTheirBytes)
{
    struct Row {
        const char* name;
        std::size_t size;
        bool large;
    };
    const Row rows[] = {
        {"medium block", 10000, false},
        {"large block", std::size_t{1} << 20, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const MemoryManagerState before = Snapshot();
        char* block = NewChars(row.size);
        const MemoryManagerState during = Snapshot();
        delete[] block;
        const MemoryManagerState after = Snapshot();

        const int64_t count =
            row.large ? during.AllocatedLargeBlockCount - before.AllocatedLargeBlockCount
                      : during.AllocatedMediumBlockCount - before.AllocatedMediumBlockCount;
        const int64_t bytes =
            row.large ? during.TotalAllocatedLargeBlockSize - before.TotalAllocatedLargeBlockSize
                      : during.TotalAllocatedMediumBlockSize - before.TotalAllocatedMediumBlockSize;
        EXPECT_EQ(count, 1);
        EXPECT_GE(bytes, static_cast<int64_t>(row.size));
        // malloc rounds up to its alignment; a larger growth means something else was counted.
        EXPECT_LT(bytes, static_cast<int64_t>(row.size) + 4096);
        EXPECT_EQ(SmallBlockCount(during), SmallBlockCount(before));
        EXPECT_EQ(after, before);
    }
}

TEST(AllocCounter, OverAlignedBlocksAreCountedAndAligned)
{
    struct alignas(256) Wide {
        char bytes[300];
    };
    const MemoryManagerState before = Snapshot();
    auto* wide = new Wide;
    gEscape = wide;
    const MemoryManagerState during = Snapshot();
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(wide) % 256, 0u);
    delete wide;
    EXPECT_EQ(SmallBlockCount(during), SmallBlockCount(before) + 1);
    EXPECT_EQ(Snapshot(), before);
}

TEST(AllocCounter, FreedBlocksLeaveNoTraceThoughMallocCachesThem)
{
    // glibc keeps most of these freed blocks for reuse; only the live ones may show.
    const MemoryManagerState before = Snapshot();
    {
        std::vector<std::unique_ptr<int[]>> blocks;
        for (int i = 0; i < 2000; ++i) {
            blocks.emplace_back(new int[static_cast<std::size_t>(i % 300 + 1)]);
        }
        std::vector<double> grown;
        for (int i = 0; i < 100000; ++i) {
            grown.push_back(i);
        }
    }
    EXPECT_EQ(Snapshot(), before);
}

TEST(AllocCounter, RefusedAllocationsCountNothing)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer aborts on an impossible allocation size";
#else
    // Far beyond any address space this machine has: malloc refuses it.
    volatile std::size_t impossible = std::size_t{1} << 62;
    const MemoryManagerState before = Snapshot();
    EXPECT_EQ(new (std::nothrow) char[impossible], nullptr);
    EXPECT_THROW(gEscape = new char[impossible], std::bad_alloc);
    EXPECT_EQ(Snapshot(), before);
#endif
}

TEST(AllocCounter, BlocksMayBeFreedByAnotherThread)
{
    // Every thread counts apart from the others; more threads than there are separate
    // counter sets (100) must share them without losing a count.
    for (const int threadCount : {4, 100}) {
        SCOPED_TRACE(threadCount);
        const int perThread = 20000 / threadCount;
        std::vector<std::vector<char*>> kept(static_cast<std::size_t>(threadCount),
                                             std::vector<char*>(static_cast<std::size_t>(perThread)));
        std::vector<std::thread> threads;
        threads.reserve(static_cast<std::size_t>(threadCount));
        const MemoryManagerState before = Snapshot();

        for (int t = 0; t < threadCount; ++t) {
            threads.emplace_back([&kept, t, perThread] {
                for (int i = 0; i < perThread; ++i) {
                    kept[t][i] = new char[static_cast<std::size_t>((i * 37) % 6000 + 1)];
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        threads.clear();
        const MemoryManagerState during = Snapshot();
        // Half of the blocks go back in other threads than the ones that took them, at once.
        for (int t = 0; t < threadCount; t += 2) {
            threads.emplace_back([&kept, t] {
                for (char* block : kept[t]) {
                    delete[] block;
                }
            });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (int t = 1; t < threadCount; t += 2) {
            for (char* block : kept[t]) {
                delete[] block;
            }
        }

        const int64_t live = SmallBlockCount(during) - SmallBlockCount(before) +
                             during.AllocatedMediumBlockCount - before.AllocatedMediumBlockCount;
        EXPECT_EQ(live, threadCount * perThread);
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST(AllocCounter, MoreReleasedThanCountedFailsTheSnapshot)
{
    // No program holds a terabyte, so its release drives the large totals below zero.
    constexpr std::size_t cTerabyte = std::size_t{1} << 40;
    MemoryManagerState state;
    CountRelease(cTerabyte);
    EXPECT_FALSE(GetMemoryManagerState(state));
    EXPECT_LT(state.AllocatedLargeBlockCount, 0);
    CountAllocation(cTerabyte);
    EXPECT_TRUE(GetMemoryManagerState(state));
}
