// The sizing handles of a floating picture: where they lie, which one a point hits, and what dragging one does.
#pragma once

#include "system/geometry/VRect.h"
#include "ui/frames/FrameTypes.h"

#include <optional>

enum class PictureHandle : int16_t {
    kBody = 0,
    kTopLeft = 1,
    kTop = 2,
    kTopRight = 3,
    kLeft = 4,
    kRight = 5,
    kBottomLeft = 6,
    kBottom = 7,
    kBottomRight = 8,
};

/// A handle reaches this far from its point.
inline constexpr int32_t kHandleReach = 4;

/// In the order in which they take a point that several reach.
inline constexpr PictureHandle kPictureHandles[] = {
    PictureHandle::kLeft,    PictureHandle::kRight,      PictureHandle::kTop,      PictureHandle::kBottom,
    PictureHandle::kTopLeft, PictureHandle::kBottomLeft, PictureHandle::kTopRight, PictureHandle::kBottomRight};

/// None in the middle of a side that is too short for a handle.
std::optional<VPoint> GetHandlePoint(const VRect& rect, PictureHandle handle);
CursorID GetHandleCursor(PictureHandle handle);

/// What becomes of the rectangle when the handle is dragged to the mouse. One without width or height has no
/// proportions to keep.
VRect DragHandle(const VRect& start, PictureHandle handle, const VPoint& mouse, bool keepProportions);
