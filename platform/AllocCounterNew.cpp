// The replaced global operator new/delete of the console programs: every block comes from
// malloc and is counted with its usable size (AllocCounter.h), so the memory checker sees
// the heap the program really holds, not what the C library keeps cached for reuse.
// Built as the object library `alloc_counter`: only a program that links it counts.
//
// The blocks are exactly the ones malloc hands out, with no header or pool around them, so
// AddressSanitizer still checks every access, finds leaks and reports double frees; what a
// sanitizer build loses in a program that links this is only its report of new/free and
// new[]/delete mismatches. Counting never allocates and takes no lock.
#include "platform/AllocCounter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

// Tells AllocCounterInstalled that this file is linked (see AllocCounter.cpp).
extern "C" const bool quarvelCountingNewLinked;
extern "C" const bool quarvelCountingNewLinked = true;

namespace {

// The tests of the programs' out-of-memory path set QUARVEL_HEAP_LIMIT_KB: the heap then
// refuses every block that would take the live blocks of operator new past that many
// kilobytes, as an address-space limit ("ulimit -v") makes the system refuse, which a
// program built with AddressSanitizer cannot run under. 0 (unset, or not a whole number):
// no limit. Read once; getenv neither allocates nor locks.
std::size_t HeapLimit() noexcept
{
    static const std::size_t limit = [] {
        const char* text = std::getenv("QUARVEL_HEAP_LIMIT_KB");
        std::size_t kilobytes = 0;
        for (; text != nullptr && *text >= '0' && *text <= '9'; ++text) {
            kilobytes = kilobytes * 10 + static_cast<std::size_t>(*text - '0');
        }
        return text != nullptr && *text == '\0' ? kilobytes * 1024 : 0;
    }();
    return limit;
}

// The live bytes under the limit; counted only while a limit is set.
constinit std::atomic<std::size_t> gLimitedBytes{0};

// Takes the block into the limit; false (nothing counted) when it would pass the limit.
bool WithinLimit(std::size_t blockSize) noexcept
{
    const std::size_t limit = HeapLimit();
    if (limit == 0) {
        return true;
    }
    if (gLimitedBytes.fetch_add(blockSize, std::memory_order_relaxed) + blockSize > limit) {
        gLimitedBytes.fetch_sub(blockSize, std::memory_order_relaxed);
        return false;
    }
    return true;
}

// Counts the block of `blockSize` bytes; false, with nothing counted, when the limit
// refuses it.
bool Counted(std::size_t blockSize) noexcept
{
    if (!WithinLimit(blockSize)) {
        return false;
    }
    platform::CountAllocation(blockSize);
    return true;
}

// A block of at least `size` bytes from malloc, counted; null when malloc has none.
void* AllocateCounted(std::size_t size) noexcept
{
    // malloc(0) may give null, which operator new must not return.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr && !Counted(malloc_usable_size(block))) {
        std::free(block);
        return nullptr;
    }
    return block;
}

// As AllocateCounted, aligned to `alignment` (a power of two); null on failure, also for an
// alignment that is not a power of two.
void* AllocateCountedAligned(std::size_t size, std::size_t alignment) noexcept
{
    void* block = nullptr;
    const std::size_t least = alignment < sizeof(void*) ? sizeof(void*) : alignment;
    if (posix_memalign(&block, least, size == 0 ? 1 : size) != 0) {
        return nullptr;
    }
    if (!Counted(malloc_usable_size(block))) {
        std::free(block);
        return nullptr;
    }
    return block;
}

void ReleaseCounted(void* block) noexcept
{
    if (block == nullptr) {
        return;
    }
    const std::size_t blockSize = malloc_usable_size(block);
    platform::CountRelease(blockSize);
    if (HeapLimit() != 0) {
        gLimitedBytes.fetch_sub(blockSize, std::memory_order_relaxed);
    }
    std::free(block);
}

// The standard operator new's loop: while the heap refuses, call the new-handler, which may
// free memory; without one, throw std::bad_alloc.
template <typename Allocate>
void* AllocateOrThrow(Allocate allocate)
{
    for (;;) {
        if (void* block = allocate()) {
            return block;
        }
        const std::new_handler handler = std::get_new_handler();
        if (handler == nullptr) {
            throw std::bad_alloc();
        }
        handler();
    }
}

void* NewBlock(std::size_t size)
{
    return AllocateOrThrow([size] { return AllocateCounted(size); });
}

void* NewAlignedBlock(std::size_t size, std::align_val_t alignment)
{
    const auto least = static_cast<std::size_t>(alignment);
    return AllocateOrThrow([size, least] { return AllocateCountedAligned(size, least); });
}

// The nothrow forms behave as the throwing ones, with null in place of the exception (a
// new-handler may throw std::bad_alloc itself).
void* NewBlockOrNull(std::size_t size) noexcept
{
    try {
        return NewBlock(size);
    } catch (...) {
        return nullptr;
    }
}

void* NewAlignedBlockOrNull(std::size_t size, std::align_val_t alignment) noexcept
{
    try {
        return NewAlignedBlock(size, alignment);
    } catch (...) {
        return nullptr;
    }
}

} // namespace

void* operator new(std::size_t size) { return NewBlock(size); }
void* operator new[](std::size_t size) { return NewBlock(size); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return NewAlignedBlock(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return NewAlignedBlock(size, alignment);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return NewBlockOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return NewBlockOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewAlignedBlockOrNull(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return NewAlignedBlockOrNull(size, alignment);
}

// Every delete form frees through malloc's bookkeeping: the size and alignment a caller
// passes are not needed, since the usable size is asked of the block itself.
void operator delete(void* block) noexcept { ReleaseCounted(block); }
void operator delete[](void* block) noexcept { ReleaseCounted(block); }
void operator delete(void* block, std::size_t) noexcept { ReleaseCounted(block); }
void operator delete[](void* block, std::size_t) noexcept { ReleaseCounted(block); }
void operator delete(void* block, std::align_val_t) noexcept { ReleaseCounted(block); }
void operator delete[](void* block, std::align_val_t) noexcept { ReleaseCounted(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { ReleaseCounted(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    ReleaseCounted(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept { ReleaseCounted(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { ReleaseCounted(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    ReleaseCounted(block);
}
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    ReleaseCounted(block);
}
