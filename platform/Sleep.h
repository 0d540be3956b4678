// Pauses of the console programs (the pause after a syntax error, polling loops): sleeps
// on the steady clock, so that a change of the wall clock neither shortens nor stretches them.
#pragma once

#include <cstdint>

namespace platform {

// Sleeps at least `ms` milliseconds (at most a hundred years, the clock's safe range); zero
// or a negative value returns at once.
void SleepMs(int64_t ms);

} // namespace platform
