/*
 * Works on a bare rectangle and keeps no state of its own. One table, indexed by the handle's
 * number, gives each handle a place in both directions and a cursor; points, cursors and drags are
 * all derived from it. A drag treats the two directions apart, as a pair of extents that follow
 * the mouse, and couples them only when the proportions are to be kept.
 */
#include "model/pictures/PictureHandles.h"

#include "platform/base/Saturate.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CursorID kCursorMove = 9001;
constexpr CursorID kCursorSizeHorizontal = 9003;
constexpr CursorID kCursorSizeVertical = 9004;
constexpr CursorID kCursorSizeFalling = 9005;
constexpr CursorID kCursorSizeRising = 9006;

/// Only a longer side has a handle in its middle.
constexpr int32_t kShortSide = 24;

enum Place { kStart, kMiddle, kEnd };

struct Handle {
    Place horizontal;
    Place vertical;
    CursorID cursor;
};

/// By number.
constexpr Handle kHandles[] = {
    {kMiddle, kMiddle, kCursorMove},   {kStart, kStart, kCursorSizeFalling},     {kMiddle, kStart, kCursorSizeVertical},
    {kEnd, kStart, kCursorSizeRising}, {kStart, kMiddle, kCursorSizeHorizontal}, {kEnd, kMiddle, kCursorSizeHorizontal},
    {kStart, kEnd, kCursorSizeRising}, {kMiddle, kEnd, kCursorSizeVertical},     {kEnd, kEnd, kCursorSizeFalling},
};

const Handle& Describe(PictureHandle handle)
{
    // The enumerator is the index, so the rows of the table must stay in the order of
    // PictureHandle.
    return kHandles[static_cast<size_t>(handle)];
}

int32_t PositionOf(Place place, int32_t start, int32_t size)
{
    // Half of an odd size is rounded down: from 10 with size 25, the middle is 22 and the end 35.
    return AddCoords(start, place == kStart ? 0 : place == kMiddle ? size / 2 : size);
}

/// A rectangle in one direction, of which a handle carries one end or, in the middle, none.
struct Extent {
    double start;
    double end;
    Place carried;

    double Length() const { return std::abs(end - start); }

    void Follow(double mouse)
    {
        // A side handle is kMiddle in one direction and so leaves it alone; kBody changes neither.
        if (carried != kMiddle)
            (carried == kStart ? start : end) = mouse;
    }

    void SetLength(double length)
    {
        // The end opposite the carried one stays put. With kMiddle the start stays and the end
        // gives way.
        if (carried == kStart)
            start = end - length;
        else
            end = start + length;
    }
};

} // namespace

std::optional<VPoint> GetHandlePoint(const VRect& rect, PictureHandle handle)
{
    const Handle& place = Describe(handle);
    // At 24 wide and 100 high, the top and bottom handles go, while left, right and the corners
    // stay.
    if ((place.horizontal == kMiddle && rect.GetWidth() <= kShortSide)
        || (place.vertical == kMiddle && rect.GetHeight() <= kShortSide))
        return std::nullopt;
    return VPoint(PositionOf(place.horizontal, rect.GetLeft(), rect.GetWidth()),
                  PositionOf(place.vertical, rect.GetTop(), rect.GetHeight()));
}

CursorID GetHandleCursor(PictureHandle handle)
{
    return Describe(handle).cursor;
}

VRect DragHandle(const VRect& start, PictureHandle handle, const VPoint& mouse, bool keepProportions)
{
    const double width = start.GetWidth();
    const double height = start.GetHeight();
    Extent across{double(start.GetLeft()), start.GetLeft() + width, Describe(handle).horizontal};
    Extent down{double(start.GetTop()), start.GetTop() + height, Describe(handle).vertical};
    across.Follow(mouse.GetX());
    down.Follow(mouse.GetY());

    // A side handle leads with the direction that it carries. At a corner, 100 x 50 dragged to 150
    // x 100 has grown 1.5 and 2 times, so the height leads and the width becomes 200. The test for
    // zero guards the divisions below.
    if (keepProportions && width != 0 && height != 0) {
        // At a corner, the direction that has grown more leads.
        const bool heightLeads =
            across.carried == kMiddle || (down.carried != kMiddle && across.Length() / width <= down.Length() / height);
        if (heightLeads)
            across.SetLength(width * down.Length() / height);
        else
            down.SetLength(height * across.Length() / width);
    }
    // An end dragged past the other one swaps roles with it: left 10 with the right side dragged
    // to 4 gives left 4 and width 6.
    return {Saturate<int32_t>(std::min(across.start, across.end)), Saturate<int32_t>(std::min(down.start, down.end)),
            Saturate<int32_t>(across.Length()), Saturate<int32_t>(down.Length())};
}
