// Moves a painter's origin for a scope.
#pragma once

#include "graphics/painters/VPainter.h"

// Pairs AddOffset with RestoreOffset. RestoreOffset undoes whichever offset was added last, so
// scopes must nest and the painter must outlive them.
class StPainterOffset {
public:
    StPainterOffset(VPainter& painter, int32_t dx, int32_t dy)
        : fPainter(painter)
    {
        painter.AddOffset(dx, dy);
    }
    StPainterOffset(const StPainterOffset&) = delete;
    StPainterOffset& operator=(const StPainterOffset&) = delete;
    ~StPainterOffset() { fPainter.RestoreOffset(); }

private:
    VPainter& fPainter;
};
