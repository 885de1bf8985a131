/*
 * Stores and moves a point; offsets wrap at the 32-bit limits instead of overflowing.
 */
#include "system/geometry/VPoint.h"

#include "system/geometry/Coordinates.h"

void VPoint::SetPos(int32_t x, int32_t y)
{
    fX = x;
    fY = y;
}

void VPoint::GetPos(int32_t& x, int32_t& y) const
{
    x = fX;
    y = fY;
}

void VPoint::SetPosByOffset(int32_t dx, int32_t dy)
{
    fX = AddCoords(fX, dx);
    fY = AddCoords(fY, dy);
}
