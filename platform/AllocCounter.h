// Live heap blocks of the program, counted by size class: the state that the memory checker
// compares at the start and the end of a run. The counts are fed by the counting operator
// new/delete (AllocCounterNew.cpp, the `alloc_counter` object library that the console
// programs link); any thread may count and read. Nothing here allocates.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// Blocks up to this size fall into one of the small classes; larger blocks up to
// cLargestMediumBlock are medium blocks, anything larger is a large block.
inline constexpr int cSmallBlockClassCount = 55;
inline constexpr std::size_t cLargestSmallBlock = 4096;
inline constexpr std::size_t cLargestMediumBlock = 262144;

// One small class: its block size (the largest block it holds) and its live blocks.
struct SmallBlockClassState {
    uint32_t BlockSize = 0;
    int64_t AllocatedBlockCount = 0;

    bool operator==(const SmallBlockClassState&) const = default;
};

// A snapshot of the live blocks. Block sizes are the allocator's usable sizes, so a block
// costs at least what was asked for. A value-initialised state is all zero.
struct MemoryManagerState {
    std::array<SmallBlockClassState, cSmallBlockClassCount> SmallBlockClasses{};
    int64_t AllocatedMediumBlockCount = 0;
    int64_t TotalAllocatedMediumBlockSize = 0;   // bytes
    int64_t AllocatedLargeBlockCount = 0;
    int64_t TotalAllocatedLargeBlockSize = 0;    // bytes

    bool operator==(const MemoryManagerState&) const = default;
};

// The block size of small class `sizeClass` (0 .. cSmallBlockClassCount-1); the sizes
// ascend from 16 to cLargestSmallBlock.
std::size_t SmallBlockSize(int sizeClass) noexcept;

// The small class that holds a block of `blockSize` bytes: the first class whose block size
// is not smaller (0 for an empty block); -1 for a medium or large block.
int SmallBlockClassOf(std::size_t blockSize) noexcept;

// True when the counting operator new/delete are linked into this program. Without them
// the counts stay zero and every snapshot shows an empty heap.
bool AllocCounterInstalled() noexcept;

// Counts one more / one fewer live block of `blockSize` bytes. Called by the counting
// operators with the usable size of each block they hand out and take back.
void CountAllocation(std::size_t blockSize) noexcept;
void CountRelease(std::size_t blockSize) noexcept;

// Fills `state` with the current counts. The counters are read one after the other, so a
// snapshot taken while other threads allocate is not one single instant. False when a
// count or total is negative, that is when more blocks were released than counted (a block
// from malloc given to delete, or a block freed twice); `state` holds the values all the same.
bool GetMemoryManagerState(MemoryManagerState& state) noexcept;

} // namespace platform
