// Tests of the steady-clock sleep.
#include "platform/Sleep.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>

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

TEST(Sleep, LongestSleepDoesNotOverflowTheClock)
{
    // The deadline of the largest value lies beyond the clock's range; the sleep must still
    // just sleep. It runs in a thread that the end of the test program takes down.
    auto woke = std::make_shared<std::atomic<bool>>(false);
    std::thread([woke] {
        SleepMs(INT64_MAX);
        woke->store(true);
    }).detach();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(woke->load());
}
