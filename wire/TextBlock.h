// A text as the host keeps it.
#pragma once

#include "wire/Layout.h"

namespace wire {

/// No text handle carries more bytes than this.
constexpr int32_t kMaxTextLength = 32000;

WIRE_RECORDS_BEGIN
struct TextBlock {
    int16_t length;
    void* handle; ///< Mac Roman characters without a terminator; may be null when `length` is 0.
};
WIRE_RECORDS_END

WIRE_OFFSET(TextBlock, handle, 2);
WIRE_SIZE(TextBlock, 6);

} // namespace wire
