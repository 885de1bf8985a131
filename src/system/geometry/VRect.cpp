/*
 * Copies, compares and intersects rectangles, and converts them from frames and to the platform's
 * 16-bit form. Changes go through SetCoords, and so through SetPos and SetSize.
 */
#include "system/geometry/VRect.h"

#include "system/geometry/IPlacedFrame.h"

VRect::VRect(const IPlacedFrame& frame)
{
    // The temporary makes negative sizes positive: a width of -10 becomes 10 here, while FromFrame
    // keeps -10.
    const FramePlacement place = frame.GetPlacement();
    *this = VRect(place.fX, place.fY, place.fWidth, place.fHeight);
}

VRect& VRect::operator=(const VRect& other)
{
    SetCoords(other.fX, other.fY, other.fWidth, other.fHeight);
    return *this;
}

bool VRect::operator==(const VRect& other) const
{
    return fX == other.fX && fY == other.fY && fWidth == other.fWidth && fHeight == other.fHeight;
}

void VRect::FromFrame(const IPlacedFrame& frame)
{
    const FramePlacement place = frame.GetPlacement();
    SetCoords(place.fX, place.fY, place.fWidth, place.fHeight);
}

void VRect::Intersect(const VShape& shape)
{
    const int32_t left = std::max(fX, shape.GetX());
    const int32_t top = std::max(fY, shape.GetY());
    // The far edges are summed in 64 bits so they can't wrap. Spans 0 to 10 and 6 to 20 leave x =
    // 6 and width 4.
    const int64_t right = std::min(int64_t{fX} + fWidth, int64_t{shape.GetX()} + shape.GetWidth());
    const int64_t bottom = std::min(int64_t{fY} + fHeight, int64_t{shape.GetY()} + shape.GetHeight());
    if (right > left && bottom > top)
        SetCoords(left, top, static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top));
    else
        SetCoords(0, 0, 0, 0);
}

void VRect::ToMacRect(platform::Rect& rect) const
{
    // The order is top, left, bottom, right.
    rect = {static_cast<int16_t>(fY), static_cast<int16_t>(fX), static_cast<int16_t>(GetBottom()),
            static_cast<int16_t>(GetRight())};
}
