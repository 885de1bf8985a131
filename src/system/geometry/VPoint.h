// A position in pixels; y grows downward.
#pragma once

#include "core/VObject.h"

#include <cstdint>

class VPoint : public VObject {
public:
    VPoint() = default;
    VPoint(int32_t x, int32_t y)
        : fX(x)
        , fY(y)
    {
    }

    virtual void SetPos(int32_t x, int32_t y);
    virtual void GetPos(int32_t& x, int32_t& y) const;
    virtual void SetPosByOffset(int32_t dx, int32_t dy);

    int32_t GetX() const { return fX; }
    int32_t GetY() const { return fY; }
    // SetX and SetY pass through the virtual SetPos, so an override sees them too. SetPosByOffset
    // writes the fields itself and has to be overridden separately.
    void SetX(int32_t x) { SetPos(x, fY); }
    void SetY(int32_t y) { SetPos(fX, y); }

protected:
    int32_t fX = 0;
    int32_t fY = 0;
};
