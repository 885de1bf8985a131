// Small services of the system: its version and its beep.
#pragma once

#include <cstdint>

namespace platform {

struct SystemVersion {
    int32_t major;
    int32_t minor;
    int32_t patch;
};

/// The version of the system whose services this layer offers.
constexpr SystemVersion GetSystemVersion()
{
    return {10, 4, 11};
}

/// Rings the bell of the terminal, when there is one.
void SysBeep();
/// How many beeps there were since the last call.
int32_t TakeBeepCount();

} // namespace platform
