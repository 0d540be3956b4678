// Pauses on the steady clock: the deadline is fixed once, and a sleep that a signal cuts
// short goes on until the deadline has passed.
#include "Sleep.h"

#include <chrono>
#include <thread>

namespace platform {

void SleepMs(int64_t ms)
{
    if (ms <= 0) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_until(deadline);
    }
}

} // namespace platform
