// The time of day and the tick count. Both follow the real clock until the virtual one is switched on; from then on
// time passes only through AdvanceTicks and Delay, and for a loop that reads the ticks again and again.
#pragma once

#include <cstdint>

namespace platform {

constexpr uint32_t kTicksPerSecond = 60;

/// A moment of local time in the Gregorian calendar.
struct DateTimeRec {
    int16_t year = 0;
    int16_t month = 0;
    int16_t day = 0;
    int16_t hour = 0;
    int16_t minute = 0;
    int16_t second = 0;
    int16_t dayOfWeek = 0; ///< 1 for Sunday to 7 for Saturday; never read, only answered.
};

/// Sixtieths of a second, above 0 from the start and never going back.
uint32_t TickCount();
/// Lets that many ticks pass: sleeps, or moves the virtual clock.
void Delay(uint32_t ticks);

/// The local time in seconds since 1 January 1904.
int64_t GetDateTime();
DateTimeRec GetTime();

/// Seconds since 1 January 1904, negative before. Fields beyond their range run on into the next unit.
int64_t DateToSeconds(const DateTimeRec& moment);
DateTimeRec SecondsToDate(int64_t seconds);

/// Switches the virtual clock on or off. The tick count goes on from where it is.
void UseVirtualClock(bool isVirtual = true);
/// Moves the ticks and the time of day forward, on either clock.
void AdvanceTicks(uint32_t ticks);
/// Sets the time of day as this process sees it. On the virtual clock it then stands still.
void SetTime(const DateTimeRec& moment);
/// Goes back to the real clock and the machine's time of day.
void ResetClock();

} // namespace platform
