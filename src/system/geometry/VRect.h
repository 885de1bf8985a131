// A rectangle. Every constructor, the copy constructor too, makes the sizes positive; assignment doesn't.
#pragma once

#include "platform/graphics/Types.h"
#include "system/geometry/VShape.h"

class IPlacedFrame;

class VRect : public VShape {
public:
    VRect() = default;
    VRect(int32_t x, int32_t y, int32_t width, int32_t height)
        : VShape(x, y, width, height)
    {
    }
    VRect(const VRect& other)
        : VShape(other.fX, other.fY, other.fWidth, other.fHeight)
    {
    }
    explicit VRect(const VShape& shape)
        : VShape(shape.GetX(), shape.GetY(), shape.GetWidth(), shape.GetHeight())
    {
    }
    explicit VRect(const platform::Rect& rect)
        : VShape(rect.left, rect.top, rect.Width(), rect.Height())
    {
    }
    /// The frame's position in its parent, and its size.
    explicit VRect(const IPlacedFrame& frame);

    VRect& operator=(const VRect& other);
    bool operator==(const VRect& other) const;

    void FromFrame(const IPlacedFrame& frame);
    /// Keeps the part inside the shape's bounds; all zeros when no pixel is left.
    void Intersect(const VShape& shape);
    /// Each side is cut to its low 16 bits, not clamped.
    void ToMacRect(platform::Rect& rect) const;
};
