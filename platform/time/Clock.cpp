/*
 * Derives ticks and time of day from one shared state, gClock. Ticks are an offset, plus the
 * steady clock's progress while the real clock runs. The time of day is the machine's until an
 * anchor ties it to a tick; from then on it follows the ticks. Functions that switch or move the
 * clock therefore set the anchor before they change the offset.
 */
#include "platform/time/Clock.h"

#include <chrono>
#include <ctime>
#include <optional>
#include <thread>

namespace platform {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;

constexpr int64_t kSecondsPerDay = 86400;
// 66 years of 365 days are 24090, plus 17 leap days from 1904 to 1968.
constexpr int64_t kDaysFrom1904To1970 = 24107;
/// Far enough from 0 that "a moment ago" never wraps.
constexpr int64_t kFirstTick = 3600;
/// So many reads of one virtual tick come from a loop that waits for the next.
constexpr int32_t kReadsOfAWaitingLoop = 1000;

int64_t RealTicks()
{
    // The first call fixes the zero point. The steady clock ignores changes to the machine's time.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now() - start).count();
}

int64_t MachineTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is the local offset from UTC in seconds, so the sum counts local time.
    return now + local.tm_gmtoff + kDaysFrom1904To1970 * kSecondsPerDay;
}

struct ClockState {
    /// A time of day and the tick at which it held.
    struct Anchor {
        int64_t seconds;
        int64_t tick;
    };

    int64_t Now() const { return tickOffset + (isVirtual ? 0 : RealTicks()); }

    bool isVirtual = false;
    int32_t readsOfThisTick = 0;
    int64_t tickOffset = kFirstTick;
    std::optional<Anchor> anchor; ///< None while the machine's time of day holds.
} gClock;

void DetachFromMachineTime()
{
    // An existing anchor stays, so a time that was set before is not lost.
    if (!gClock.anchor)
        gClock.anchor = {MachineTime(), gClock.Now()};
}

} // namespace

uint32_t TickCount()
{
    // The 1001st read moves the clock by one tick, and AdvanceTicks starts the count again. This
    // lets a loop that waits for a later tick finish.
    if (gClock.isVirtual && ++gClock.readsOfThisTick > kReadsOfAWaitingLoop)
        AdvanceTicks(1);
    return static_cast<uint32_t>(gClock.Now());
}

void Delay(uint32_t ticks)
{
    if (gClock.isVirtual)
        AdvanceTicks(ticks);
    else
        std::this_thread::sleep_for(Ticks(ticks));
}

int64_t GetDateTime()
{
    if (!gClock.anchor)
        return MachineTime();
    // Whole seconds only: 150 ticks after the anchor add 2.
    return gClock.anchor->seconds + (gClock.Now() - gClock.anchor->tick) / kTicksPerSecond;
}

DateTimeRec GetTime()
{
    return SecondsToDate(GetDateTime());
}

int64_t DateToSeconds(const DateTimeRec& moment)
{
    std::tm fields{};
    fields.tm_year = moment.year - 1900;
    fields.tm_mon = moment.month - 1;
    fields.tm_mday = moment.day;
    fields.tm_hour = moment.hour;
    fields.tm_min = moment.minute;
    fields.tm_sec = moment.second;
    // timegm applies no time zone, which suits fields and a count that are both local. It also
    // carries excess fields over, so 32 January becomes 1 February.
    return timegm(&fields) + kDaysFrom1904To1970 * kSecondsPerDay;
}

DateTimeRec SecondsToDate(int64_t seconds)
{
    const std::time_t since1970 = seconds - kDaysFrom1904To1970 * kSecondsPerDay;
    std::tm fields{};
    // Fails when the year does not fit into tm_year; the answer is then a record of zeros.
    if (!gmtime_r(&since1970, &fields))
        return {};
    const auto word = [](int value) { return static_cast<int16_t>(value); };
    return {word(fields.tm_year + 1900), word(fields.tm_mon + 1), word(fields.tm_mday),    word(fields.tm_hour),
            word(fields.tm_min),         word(fields.tm_sec),     word(fields.tm_wday + 1)};
}

void UseVirtualClock(bool isVirtual)
{
    if (isVirtual)
        DetachFromMachineTime();
    // Must be read before the flag changes, as Now depends on it. Going back to the real clock at
    // tick 5000 with 1200 real ticks gives an offset of 3800, so the count continues at 5000.
    const int64_t now = gClock.Now();
    gClock.isVirtual = isVirtual;
    gClock.tickOffset = isVirtual ? now : now - RealTicks();
}

void AdvanceTicks(uint32_t ticks)
{
    gClock.readsOfThisTick = 0;
    // The anchor must hold the tick from before the move, or these ticks would be missing from the
    // time of day.
    DetachFromMachineTime();
    gClock.tickOffset += ticks;
}

void SetTime(const DateTimeRec& moment)
{
    gClock.anchor = {DateToSeconds(moment), gClock.Now()};
}

void ResetClock()
{
    UseVirtualClock(false);
    // Only the time of day returns to the machine's; the tick count keeps what was added to it.
    gClock.anchor.reset();
}

} // namespace platform
