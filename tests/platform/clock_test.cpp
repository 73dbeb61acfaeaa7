/*
 * Tests two clocks: a manual one that advances only when a frame is presented or a sleep is
 * requested, and a real one read from wall time. Each presented frame must count exactly one
 * sixtieth of a second, so 6000 frames land on exactly 100000 ms with no rounding drift.
 */
#include "platform/clock.hpp"

#include <gtest/gtest.h>

TEST(ManualClock, OneSixtiethPerFrameWithoutDrift) {
    platform::Manual_Clock clock;
    EXPECT_EQ(clock.Ticks_60(), 0);
    for (int frame = 1; frame <= 6000; ++frame) {
        clock.Frame_Presented();
        ASSERT_EQ(clock.Ticks_60(), frame);
    }
    EXPECT_EQ(clock.Ticks_10(), 1000);
    EXPECT_EQ(clock.Millisecs(), 100000);
}

TEST(ManualClock, SleepingAdvancesTimeAndWaitingReachesTheNextTick) {
    platform::Manual_Clock clock;
    clock.Sleep(500);
    EXPECT_EQ(clock.Millisecs(), 500);
    // 500 ms is 30 sixtieths and 5 tenths of a second.
    EXPECT_EQ(clock.Ticks_60(), 30);
    EXPECT_EQ(clock.Ticks_10(), 5);
    clock.Wait_Tick_60();
    EXPECT_EQ(clock.Ticks_60(), 31);
}

TEST(RealClock, TicksFollowMilliseconds) {
    platform::Real_Clock clock;
    int start = clock.Ticks_60();
    clock.Wait_Tick_60();
    EXPECT_GT(clock.Ticks_60(), start);
    // Ticks_10 must be derived from the same millisecond count, truncated, so reading both back to
    // back agrees.
    EXPECT_EQ(clock.Ticks_10(), int(clock.Millisecs() * 10 / 1000));
}
