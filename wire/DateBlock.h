// A date as the host and the plug-in exchange it.
#pragma once

#include <stdint.h>

namespace wire {

/// 0/0/0 is the empty date.
struct DateBlock {
    int16_t day;
    int16_t month;
    int16_t year;

    bool operator==(const DateBlock&) const = default;
};

} // namespace wire
