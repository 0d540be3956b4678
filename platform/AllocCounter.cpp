// Counters of live heap blocks by size class. They are plain atomics with constant
// initialisation, so they count correctly from the program's very first allocation, before
// any static constructor has run, and counting never allocates or takes a lock.
#include "platform/AllocCounter.h"

#include <algorithm>
#include <atomic>

// Defined only by the counting operator new/delete. The weak reference resolves to a null
// address in a program that does not link them, without pulling them in.
extern "C" const bool quarvelCountingNewLinked __attribute__((weak));

namespace platform {

namespace {

// Class sizes grow in bands whose step doubles with the size: rounding a block up to its
// class adds at most 7 bytes up to 128 bytes and at most one eighth above.
constexpr std::array<uint32_t, cSmallBlockClassCount> MakeSmallBlockSizes()
{
    struct Band {
        uint32_t first, step, count;
    };
    constexpr Band bands[] = {{16, 8, 15},    {144, 16, 8},   {288, 32, 8},
                              {576, 64, 8},   {1152, 128, 8}, {2304, 256, 8}};
    std::array<uint32_t, cSmallBlockClassCount> sizes{};
    std::size_t i = 0;
    for (const Band& band : bands) {
        for (uint32_t k = 0; k < band.count; ++k) {
            sizes[i++] = band.first + k * band.step;
        }
    }
    return sizes;
}

constexpr std::array<uint32_t, cSmallBlockClassCount> cSmallBlockSizes = MakeSmallBlockSizes();
static_assert(cSmallBlockSizes.back() == cLargestSmallBlock);

// One counter per cache line: threads that allocate in different classes do not slow each
// other down.
struct alignas(64) Counter {
    std::atomic<int64_t> value{0};
};

constinit std::array<Counter, cSmallBlockClassCount> gSmallCounts{};
constinit Counter gMediumCount{};
constinit Counter gMediumBytes{};
constinit Counter gLargeCount{};
constinit Counter gLargeBytes{};

void Add(Counter& counter, int64_t delta) noexcept
{
    counter.value.fetch_add(delta, std::memory_order_relaxed);
}

int64_t Read(const Counter& counter) noexcept
{
    return counter.value.load(std::memory_order_relaxed);
}

// Adds `sign` (+1 or -1) blocks of `blockSize` bytes to their class.
void Count(std::size_t blockSize, int64_t sign) noexcept
{
    const int sizeClass = SmallBlockClassOf(blockSize);
    if (sizeClass >= 0) {
        Add(gSmallCounts[static_cast<std::size_t>(sizeClass)], sign);
        return;
    }
    const int64_t bytes = static_cast<int64_t>(blockSize) * sign;
    if (blockSize <= cLargestMediumBlock) {
        Add(gMediumCount, sign);
        Add(gMediumBytes, bytes);
    } else {
        Add(gLargeCount, sign);
        Add(gLargeBytes, bytes);
    }
}

} // namespace

std::size_t SmallBlockSize(int sizeClass) noexcept
{
    if (sizeClass < 0 || sizeClass >= cSmallBlockClassCount) {
        return 0;
    }
    return cSmallBlockSizes[static_cast<std::size_t>(sizeClass)];
}

int SmallBlockClassOf(std::size_t blockSize) noexcept
{
    if (blockSize > cLargestSmallBlock) {
        return -1;
    }
    const auto it = std::lower_bound(cSmallBlockSizes.begin(), cSmallBlockSizes.end(), blockSize);
    return static_cast<int>(it - cSmallBlockSizes.begin());
}

bool AllocCounterInstalled() noexcept
{
    return &quarvelCountingNewLinked != nullptr;
}

void CountAllocation(std::size_t blockSize) noexcept
{
    Count(blockSize, +1);
}

void CountRelease(std::size_t blockSize) noexcept
{
    Count(blockSize, -1);
}

bool GetMemoryManagerState(MemoryManagerState& state) noexcept
{
    bool consistent = true;
    for (std::size_t i = 0; i < cSmallBlockSizes.size(); ++i) {
        SmallBlockClassState& small = state.SmallBlockClasses[i];
        small.BlockSize = cSmallBlockSizes[i];
        small.AllocatedBlockCount = Read(gSmallCounts[i]);
        consistent = consistent && small.AllocatedBlockCount >= 0;
    }
    state.AllocatedMediumBlockCount = Read(gMediumCount);
    state.TotalAllocatedMediumBlockSize = Read(gMediumBytes);
    state.AllocatedLargeBlockCount = Read(gLargeCount);
    state.TotalAllocatedLargeBlockSize = Read(gLargeBytes);
    return consistent && state.AllocatedMediumBlockCount >= 0 &&
           state.TotalAllocatedMediumBlockSize >= 0 && state.AllocatedLargeBlockCount >= 0 &&
           state.TotalAllocatedLargeBlockSize >= 0;
}

} // namespace platform
