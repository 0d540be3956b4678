// Pauses on the steady clock: the deadline is fixed once, and a sleep that a signal cuts
// short goes on until the deadline has passed.
#include "platform/Sleep.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {
namespace {

// A hundred years: the steady clock counts nanoseconds in 64 bits (about 292 years), so a
// longer wish would overflow the deadline; nobody waits out the difference.
constexpr int64_t kLongestMs = int64_t{100} * 365 * 24 * 3600 * 1000;

} // namespace

void SleepMs(int64_t ms)
{
    if (ms <= 0) {
        return;
    }
    ms = std::min(ms, kLongestMs);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_until(deadline);
    }
}

} // namespace platform
