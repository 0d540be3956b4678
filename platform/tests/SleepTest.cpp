// Tests of the steady-clock sleep.
#include "Sleep.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace platform;
using Clock = std::chrono::steady_clock;

TEST(Sleep, SleepsAtLeastTheGivenTime)
{
    const auto start = Clock::now();
    SleepMs(60);
    EXPECT_GE(Clock::now() - start, std::chrono::milliseconds(60));
}

TEST(Sleep, ZeroAndNegativeReturnAtOnce)
{
    const auto start = Clock::now();
    SleepMs(0);
    SleepMs(-5000);
    // Generous bound: only a real sleep of 5 s could exceed it.
    EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(1000));
}
