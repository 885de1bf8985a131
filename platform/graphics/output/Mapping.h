// The move and scale that take one rectangle onto another.
#pragma once

#include "platform/graphics/Region.h"
#include "platform/graphics/Shape.h"

#include <cmath>

namespace platform {

/// The nearest whole coordinate that a region can hold.
inline int32_t RoundCoordinate(double value)
{
    return static_cast<int32_t>(std::clamp<double>(std::floor(value + 0.5), -Region::kLimit, Region::kLimit));
}

class Mapping {
public:
    /// `from` must not be empty.
    Mapping(const Box& from, const Box& to)
        : fFrom(from)
        , fTo(to)
        , fScaleH((double(to.right) - to.left) / (double(from.right) - from.left))
        , fScaleV((double(to.bottom) - to.top) / (double(from.bottom) - from.top))
    {
    }

    double ScaleH() const { return fScaleH; }
    double ScaleV() const { return fScaleV; }

    FloatPoint Map(FloatPoint point) const
    {
        return {fTo.left + (point.x - fFrom.left) * fScaleH, fTo.top + (point.y - fFrom.top) * fScaleV};
    }

    Box Map(const Box& box) const
    {
        const FloatPoint start = Map(FloatPoint{double(box.left), double(box.top)});
        const FloatPoint end = Map(FloatPoint{double(box.right), double(box.bottom)});
        return {RoundCoordinate(start.x), RoundCoordinate(start.y), RoundCoordinate(end.x), RoundCoordinate(end.y)};
    }

private:
    Box fFrom;
    Box fTo;
    double fScaleH;
    double fScaleV;
};

} // namespace platform
