// The host's formatting procedures, which `kGetTextRoutines` hands out.
#pragma once

#include "wire/DateBlock.h"
#include "wire/Layout.h"

namespace wire {

WIRE_RECORDS_BEGIN
struct TextRoutines {
    intptr_t filled; ///< Not 0 once the host has filled the table.
    void (*dateToText)(const DateBlock* date, String255* text, int16_t format);
    void (*timeToText)(int32_t seconds, String255* text, int16_t format);
    void* reserved;
    void (*applyNumericFormat)(String255* text, const String255* format); ///< Replaces `text`.
    void (*applyStringFormat)(String255* text, const String255* format);  ///< Replaces `text`.
};
WIRE_RECORDS_END

WIRE_OFFSET(TextRoutines, dateToText, 4);
WIRE_OFFSET(TextRoutines, timeToText, 8);
WIRE_OFFSET(TextRoutines, applyNumericFormat, 16);
WIRE_OFFSET(TextRoutines, applyStringFormat, 20);

} // namespace wire
