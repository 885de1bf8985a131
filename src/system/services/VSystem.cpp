/*
 * Answers questions about version, date, ticks and random numbers by asking the platform layer,
 * mostly through static methods that need no instance. Constructing a VSystem also reads the
 * international settings and publishes the object in gSystemServices. The destructor withdraws it
 * only while it is still the published one.
 */
#include "system/services/VSystem.h"

#include "core/values/VArrayString.h"
#include "platform/base/System.h"
#include "platform/events/Events.h"
#include "platform/math/Random.h"
#include "platform/time/Clock.h"

VSystem* gSystem = nullptr;

VSystem::VSystem()
    : fFontNames(std::make_unique<VArrayString>())
    , fTypographicNames(std::make_unique<VArrayString>())
    , fLastClickTicks(GetCurrentTicks())
{
    _InitIntl();
    gSystemServices = this;
}

VSystem::~VSystem()
{
    if (gSystemServices == this)
        gSystemServices = nullptr;
}

int32_t VSystem::GetVersion()
{
    constexpr int32_t kVersionTen = 0x1000;
    if (sVersion == 0) {
        const platform::SystemVersion version = platform::GetSystemVersion();
        // Version 10.4.8 gives 0x1000 + 4 * 16 + 8 = 0x1048.
        sVersion = kVersionTen + version.minor * 16 + version.patch;
    }
    return sVersion;
}

void VSystem::Beep()
{
    platform::SysBeep();
}

int32_t VSystem::Random(int32_t minimum, int32_t maximum)
{
    const int64_t range = std::abs(int64_t{maximum} - minimum);
    // Shifts the random number to start at 0, then scales it in 64 bits: between 10 and 20, a raw
    // 0 gives 32768 * 10 >> 16 = 5, hence 15.
    return static_cast<int32_t>(minimum + ((platform::Random() - INT16_MIN) * range >> 16));
}

void VSystem::GetCurrentDateTime(int16_t* fields)
{
    const platform::DateTimeRec now = platform::GetTime();
    const auto weekDay = static_cast<int16_t>(now.dayOfWeek - 1);
    const int16_t values[] = {now.year, now.month, now.day, weekDay, now.hour, now.minute, now.second, 0};
    std::ranges::copy(values, fields);
}

uint32_t VSystem::GetCurrentTicks()
{
    return platform::TickCount();
}

uint32_t VSystem::GetDblClicTicks()
{
    return platform::GetDblTime();
}

uint32_t VSystem::GetCaretTicks()
{
    return platform::GetCaretTime();
}

uint32_t VSystem::GetTipsDelay()
{
    return platform::kTicksPerSecond / 2;
}
