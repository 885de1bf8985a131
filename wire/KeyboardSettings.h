// The host's table of keyboard layouts by dialect, as `kReadKeyboardSettings` delivers it in a handle.
#pragma once

#include "wire/Layout.h"

namespace wire {

WIRE_RECORDS_BEGIN

struct KeyboardSettings {
    int32_t version; ///< The record counts only when this is above 0.
    int32_t enabled;
    int32_t dialect;
    int32_t entryCount;
    int32_t entrySize; ///< The stride between entries, at least the size of a `KeyboardEntry`.
    void* entries;     ///< A handle.
};

/// The names end with a zero.
struct KeyboardEntry {
    char16_t layoutName[255];
    int32_t layoutID;
    int32_t dialect;
    char16_t dialectName[255];
    int16_t kind;
};

WIRE_RECORDS_END

WIRE_OFFSET(KeyboardSettings, entries, 20);
WIRE_OFFSET(KeyboardEntry, layoutID, 510);
WIRE_OFFSET(KeyboardEntry, dialectName, 518);
WIRE_SIZE(KeyboardEntry, 1030);

} // namespace wire
