/*
 * Holds the plain rectangle behaviour that derived shapes inherit or override. Tests compare in 64
 * bits so that distant shapes don't wrap into each other, while moves and insets wrap through the
 * coordinate helpers.
 */
#include "system/geometry/VShape.h"

namespace {

int32_t Magnitude(int32_t size)
{
    return size < 0 ? SubtractCoords(0, size) : size;
}

bool IsWithin(int64_t position, int32_t size)
{
    // A size of 10 covers 0 to 9; a size of zero or less covers nothing.
    return position >= 0 && position < size;
}

bool SpansTouch(int64_t start, int32_t size, int64_t otherStart, int32_t otherSize)
{
    // Both comparisons include equality, so a span from 0 to 10 touches one that starts at 10.
    return start <= otherStart + otherSize && start + size >= otherStart;
}

} // namespace

VShape::VShape(int32_t x, int32_t y, int32_t width, int32_t height)
    : fX(x)
    , fY(y)
    , fWidth(Magnitude(width))
    , fHeight(Magnitude(height))
{
}

void VShape::SetPos(int32_t x, int32_t y)
{
    fX = x;
    fY = y;
}

void VShape::SetSize(int32_t width, int32_t height)
{
    fWidth = width;
    fHeight = height;
}

bool VShape::HitTest(const VPoint& point) const
{
    return IsWithin(int64_t{point.GetX()} - fX, fWidth) && IsWithin(int64_t{point.GetY()} - fY, fHeight);
}

bool VShape::HitTestNoOffset(const VPoint& point) const
{
    return IsWithin(point.GetX(), fWidth) && IsWithin(point.GetY(), fHeight);
}

void VShape::Inset(int32_t dx, int32_t dy)
{
    // The fields are written directly, without SetPos or SetSize, so a shape with further state
    // must override this, as VRegion does.
    fX = AddCoords(fX, dx);
    fY = AddCoords(fY, dy);
    // Both sides move, hence twice dx: x = 0 and width 20 inset by 3 become x = 3 and width 14.
    fWidth = SubtractCoords(fWidth, AddCoords(dx, dx));
    fHeight = SubtractCoords(fHeight, AddCoords(dy, dy));
}

bool VShape::Overlaps(const VShape& other) const
{
    return SpansTouch(fX, fWidth, other.fX, other.fWidth) && SpansTouch(fY, fHeight, other.fY, other.fHeight);
}

void VShape::SetEmpty()
{
    fX = fY = fWidth = fHeight = 0;
}

bool VShape::IsEmpty() const
{
    return fWidth < 1 || fHeight < 1;
}

void VShape::GetPos(int32_t& x, int32_t& y) const
{
    x = fX;
    y = fY;
}

void VShape::GetCoords(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const
{
    GetPos(x, y);
    width = fWidth;
    height = fHeight;
}

void VShape::SetCoords(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // Two virtual calls, position first; an override of SetSize already sees the new corner.
    SetPos(x, y);
    SetSize(width, height);
}
