// The main routine of quarvelLr.
#pragma once

#include <cstdint>

// Title box, command line, the run and the memory check; returns the exit code: 0 success,
// 1 command line rejected, 4 a missing limit-value file or an error raised during the run.
int32_t RatingMain();
