// The host's formatting procedures, which `kGetTextRoutines` hands out. No exception leaves them: a text that can't be
// made for want of memory is told by `takeError`.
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
    /// The error of the routine called last, which it forgets: 0, or `kNoMemoryError` when that routine couldn't make
    /// its text for want of memory and left the buffer as it was. A host that doesn't fill it leaves it null.
    int16_t (*takeError)();
};
WIRE_RECORDS_END

WIRE_OFFSET(TextRoutines, dateToText, 4);
WIRE_OFFSET(TextRoutines, timeToText, 8);
WIRE_OFFSET(TextRoutines, applyNumericFormat, 16);
WIRE_OFFSET(TextRoutines, applyStringFormat, 20);
WIRE_OFFSET(TextRoutines, takeError, 24);

} // namespace wire
