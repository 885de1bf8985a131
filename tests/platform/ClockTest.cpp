/*
 * Checks that the virtual clock moves by exactly the ticks it is given, and that dates convert to
 * and from seconds counted from 1904.
 */
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(ClockTest, TheVirtualClockMovesOnlyWhenTold)
{
    UseVirtualClock();
    SetTime({.year = 2023, .month = 12, .day = 31, .hour = 23, .minute = 59, .second = 30});
    const uint32_t start = TickCount();
    Delay(3600 * kTicksPerSecond);
    AdvanceTicks(5);
    EXPECT_EQ(TickCount() - start, 3600 * kTicksPerSecond + 5);

    // One hour after 23:59:30 on 31 December is 00:59:30 in the new year. That day was a Monday,
    // so day 2 means the week counts from Sunday as 1.
    const DateTimeRec now = GetTime();
    EXPECT_EQ(std::tuple(now.year, now.month, now.day, now.hour, now.minute, now.second, now.dayOfWeek),
              std::tuple(2024, 1, 1, 0, 59, 30, 2));

    const uint32_t end = TickCount();
    ResetClock();
    EXPECT_GE(TickCount(), end);
    Delay(2);
    EXPECT_GT(TickCount(), end);
}

TEST(ClockTest, SecondsCountFrom1904)
{
    EXPECT_EQ(DateToSeconds({.year = 1904, .month = 1, .day = 1}), 0);
    EXPECT_EQ(DateToSeconds({.year = 1970, .month = 1, .day = 1}), 2082844800);
    EXPECT_EQ(SecondsToDate(-1).year, 1903);
}
