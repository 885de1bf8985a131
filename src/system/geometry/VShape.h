// A top-left corner and a size, in pixels. A shape covers x <= px < x + width, y <= py < y + height.
#pragma once

#include "system/geometry/Coordinates.h"
#include "system/geometry/VPoint.h"

/// Every setter goes through SetPos or SetSize, so that derived shapes can follow.
class VShape : public VObject {
public:
    VShape() = default;
    /// A negative size becomes positive; the corner stays.
    VShape(int32_t x, int32_t y, int32_t width, int32_t height);

    virtual void SetPos(int32_t x, int32_t y);
    /// Negative sizes are kept.
    virtual void SetSize(int32_t width, int32_t height);
    virtual bool HitTest(const VPoint& point) const;
    /// The point is relative to the top-left corner.
    virtual bool HitTestNoOffset(const VPoint& point) const;
    /// Moves each side inward; the size may become negative.
    virtual void Inset(int32_t dx, int32_t dy);
    /// Shapes that only share an edge or a corner overlap too.
    virtual bool Overlaps(const VShape& other) const;
    virtual void SetEmpty();
    virtual bool IsEmpty() const;

    int32_t GetX() const { return fX; }
    int32_t GetY() const { return fY; }
    int32_t GetLeft() const { return fX; }
    int32_t GetTop() const { return fY; }
    int32_t GetWidth() const { return fWidth; }
    int32_t GetHeight() const { return fHeight; }
    int32_t GetRight() const { return AddCoords(fX, fWidth); }
    int32_t GetBottom() const { return AddCoords(fY, fHeight); }
    void GetPos(int32_t& x, int32_t& y) const;
    void GetCoords(int32_t& x, int32_t& y, int32_t& width, int32_t& height) const;

    void SetX(int32_t x) { SetPos(x, fY); }
    void SetY(int32_t y) { SetPos(fX, y); }
    /// Like SetX and SetY, these move the shape and keep its size.
    void SetLeft(int32_t x) { SetX(x); }
    void SetTop(int32_t y) { SetY(y); }
    void SetWidth(int32_t width) { SetSize(width, fHeight); }
    void SetHeight(int32_t height) { SetSize(fWidth, height); }
    void SetPosByOffset(int32_t dx, int32_t dy) { SetPos(AddCoords(fX, dx), AddCoords(fY, dy)); }
    void SetCoords(int32_t x, int32_t y, int32_t width, int32_t height);

protected:
    int32_t fX = 0;
    int32_t fY = 0;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
};
