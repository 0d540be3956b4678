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

#include <cstdlib>
#include <new>

// Tells AllocCounterInstalled that this file is linked (see AllocCounter.cpp).
extern "C" const bool quarvelCountingNewLinked;
extern "C" const bool quarvelCountingNewLinked = true;

namespace {

// A block of at least `size` bytes from malloc, counted; null when malloc has none.
void* AllocateCounted(std::size_t size) noexcept
{
    // malloc(0) may give null, which operator new must not return.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) {
        platform::CountAllocation(malloc_usable_size(block));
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
    platform::CountAllocation(malloc_usable_size(block));
    return block;
}

void ReleaseCounted(void* block) noexcept
{
    if (block == nullptr) {
        return;
    }
    platform::CountRelease(malloc_usable_size(block));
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
