// A calendar date as the host keeps it.
#pragma once

#include "wire/Layout.h"

namespace wire {

/// All zeros is the host's null date.
struct DateBlock {
    int16_t day;
    int16_t month;
    int16_t year;

    friend constexpr bool operator==(const DateBlock&, const DateBlock&) = default;
};

WIRE_SIZE(DateBlock, 6);

} // namespace wire
