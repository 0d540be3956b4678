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

// Every thread counts in a shard of its own, so that threads allocating at once never write
// the same cache line: one shared set of counters made every allocation of the kernel's job
// threads wait for the line to come over from another processor. A snapshot adds the shards
// up; a block given back by another thread than the one that took it makes one shard's count
// negative, which the sum evens out. Threads beyond the shard count share shards, which only
// costs speed: every counter is atomic.
constexpr std::size_t cShardCount = 64;

struct alignas(64) Shard {
    std::atomic<int64_t> Small[cSmallBlockClassCount]{};
    std::atomic<int64_t> MediumCount{0};
    std::atomic<int64_t> MediumBytes{0};
    std::atomic<int64_t> LargeCount{0};
    std::atomic<int64_t> LargeBytes{0};
};

constinit std::array<Shard, cShardCount> gShards{};
constinit std::atomic<uint32_t> gNextShard{0};
// The calling thread's shard, chosen at its first count; no constructor, so that counting
// works in any thread at any time, also while a thread starts or ends.
constinit thread_local Shard* tShard = nullptr;

Shard& OwnShard() noexcept
{
    if (tShard == nullptr) {
        const uint32_t index = gNextShard.fetch_add(1, std::memory_order_relaxed);
        tShard = &gShards[index % cShardCount];
    }
    return *tShard;
}

void Add(std::atomic<int64_t>& counter, int64_t delta) noexcept
{
    counter.fetch_add(delta, std::memory_order_relaxed);
}

// The sum of one counter over all shards.
template <typename Member>
int64_t Sum(Member member) noexcept
{
    int64_t total = 0;
    for (const Shard& shard : gShards) {
        total += member(shard).load(std::memory_order_relaxed);
    }
    return total;
}

// Adds `sign` (+1 or -1) blocks of `blockSize` bytes to their class.
void Count(std::size_t blockSize, int64_t sign) noexcept
{
    Shard& shard = OwnShard();
    const int sizeClass = SmallBlockClassOf(blockSize);
    if (sizeClass >= 0) {
        Add(shard.Small[sizeClass], sign);
        return;
    }
    const int64_t bytes = static_cast<int64_t>(blockSize) * sign;
    if (blockSize <= cLargestMediumBlock) {
        Add(shard.MediumCount, sign);
        Add(shard.MediumBytes, bytes);
    } else {
        Add(shard.LargeCount, sign);
        Add(shard.LargeBytes, bytes);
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
        small.AllocatedBlockCount =
            Sum([i](const Shard& shard) -> const std::atomic<int64_t>& { return shard.Small[i]; });
        consistent = consistent && small.AllocatedBlockCount >= 0;
    }
    state.AllocatedMediumBlockCount =
        Sum([](const Shard& shard) -> const std::atomic<int64_t>& { return shard.MediumCount; });
    state.TotalAllocatedMediumBlockSize =
        Sum([](const Shard& shard) -> const std::atomic<int64_t>& { return shard.MediumBytes; });
    state.AllocatedLargeBlockCount =
        Sum([](const Shard& shard) -> const std::atomic<int64_t>& { return shard.LargeCount; });
    state.TotalAllocatedLargeBlockSize =
        Sum([](const Shard& shard) -> const std::atomic<int64_t>& { return shard.LargeBytes; });
    return consistent && state.AllocatedMediumBlockCount >= 0 &&
           state.TotalAllocatedMediumBlockSize >= 0 && state.AllocatedLargeBlockCount >= 0 &&
           state.TotalAllocatedLargeBlockSize >= 0;
}

} // namespace platform
