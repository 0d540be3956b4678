// Reservations of address space under a limit (see AddressSpace.h).
#include "platform/AddressSpace.h"

#include <limits.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>

#include <algorithm>

namespace platform {

namespace {

// The stack of threads created without attributes of their own (std::thread's), made
// `bytes` when that is less than what they get now.
void LimitDefaultThreadStack(std::size_t bytes) noexcept
{
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) != 0) {
        return;
    }
    std::size_t current = 0;
    const std::size_t wanted = std::max<std::size_t>(bytes, PTHREAD_STACK_MIN);
    if (pthread_attr_getstacksize(&attributes, &current) == 0 && wanted < current &&
        pthread_attr_setstacksize(&attributes, wanted) == 0) {
        pthread_setattr_default_np(&attributes);
    }
    pthread_attr_destroy(&attributes);
}

} // namespace

bool FitReservationsToAddressLimit(std::size_t threadStackBytes) noexcept
{
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return false;
    }
    // The threads share the one arena of the main heap; their blocks of up to about a kilobyte
    // still come from each thread's own cache without a lock.
    mallopt(M_ARENA_MAX, 1);
    LimitDefaultThreadStack(threadStackBytes);
    return true;
}

} // namespace platform
