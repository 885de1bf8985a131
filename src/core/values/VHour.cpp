/*
 * Fills an hour from the clock or from text that the host evaluates; without a host the text gives
 * 0 seconds.
 */
#include "core/values/VHour.h"

#include "core/services/IHostServices.h"
#include "platform/time/Clock.h"

void VHourInMem::FromNow()
{
    const platform::DateTimeRec now = platform::GetTime();
    Store(now.hour * kSecondsPerHour + now.minute * kSecondsPerMinute + now.second);
}

void VHour::FromString(const VString& text, int32_t)
{
    Store(gHostServices ? gHostServices->EvalTime(text) : 0);
}
