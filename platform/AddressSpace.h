// How a program keeps its reservations of address space within a limit set on it ("ulimit -v",
// RLIMIT_AS). The C library reserves 64 MB of address space for the heap arena of each thread
// that allocates (128 MB while it aligns it) and gives each thread a stack as large as the
// stack limit (8 MB by default): under a limit of a few hundred megabytes the arenas cannot be
// reserved, and the C library then maps every block on its own, which makes a calculation
// crawl; and threads may not start at all.
#pragma once

#include <cstddef>

namespace platform {

// Under an address-space limit: one heap arena for all threads (it grows by what the blocks
// need), and threads started afterwards get stacks of `threadStackBytes` (at least the
// system's least stack; never more than the stack limit would give them). Without an
// address-space limit nothing changes: reserved address space that is never touched costs
// nothing there. True when a limit is set. Call at the start of main, before any thread runs.
bool FitReservationsToAddressLimit(std::size_t threadStackBytes) noexcept;

} // namespace platform
