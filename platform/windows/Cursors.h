// The mouse cursor: the platform's own shapes, and those of 'CURS' resources.
#pragma once

#include "platform/graphics/Types.h"

#include <array>
#include <cstdint>
#include <optional>

namespace platform {

enum SystemCursor : int16_t {
    kArrowCursor = 0,
    kIBeamCursor = 1,
    kCrossCursor = 2,
    kPlusCursor = 3,
    kWatchCursor = 4,
    kCopyArrowCursor = 5,
};

inline constexpr int16_t kCursorSide = 16;

/// Sixteen rows of sixteen pixels, leftmost in the high bit. Within the mask a set bit is black and a
/// clear bit white. A 'CURS' resource holds the first three fields in this order. The desktop draws the
/// system cursors up to the watch in its own style, and they have no pixels here.
struct Cursor {
    std::array<uint16_t, kCursorSide> data{};
    std::array<uint16_t, kCursorSide> mask{};
    Point hotSpot{};
    int16_t id = kArrowCursor; ///< The system cursor's number, or the resource's id.

    bool operator==(const Cursor&) const = default;
};

/// The system cursor of that number, or else the 'CURS' resource of that id in the resource chain.
std::optional<Cursor> GetCursor(int16_t id);
void SetCursor(const Cursor& cursor);
void SetSystemCursor(SystemCursor cursor);
/// The cursor that shows now.
const Cursor& GetCurrentCursor();

} // namespace platform
