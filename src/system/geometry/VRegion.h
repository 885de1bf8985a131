// A set of pixels of any outline. The shape's fields are its bounds; moving it costs two additions.
#pragma once

#include "platform/graphics/Region.h"
#include "system/geometry/VRect.h"

/// The region's coordinates are those of its system region plus a pending offset.
class VRegion : public VShape {
public:
    VRegion();
    /// Wraps a system region, and disposes of it in the end if it `owns` it.
    VRegion(platform::RgnHandle region, bool owns);
    VRegion(int32_t x, int32_t y, int32_t width, int32_t height);
    explicit VRegion(const VRect& rect);
    VRegion(const VRegion& other);
    ~VRegion() override;

    void SetPos(int32_t x, int32_t y) override;
    /// SetSize and Inset scale the outline onto the new bounds.
    void SetSize(int32_t width, int32_t height) override;
    void Inset(int32_t dx, int32_t dy) override;
    bool HitTest(const VPoint& point) const override;
    bool HitTestNoOffset(const VPoint& point) const override;
    /// Whether a pixel of the shape's bounds lies in the region; touching isn't enough.
    bool Overlaps(const VShape& other) const override;
    void SetEmpty() override;
    /// Only when both sizes are 0.
    bool IsEmpty() const override;

    /// Reads the bounds again, after the system region was changed from outside.
    void UpdateCoords();
    /// The system region, moved to where the region is. With `detach` the caller owns it, and this one is left empty.
    platform::RgnHandle GetRgnRef(bool detach = false);
    /// A copy of the pixels, moved on by an offset.
    platform::Region GetPixels(int32_t dx = 0, int32_t dy = 0) const;

    void From(const VRegion& other);
    void From(const VRect& rect);
    void Substract(const VRegion& other);
    void Substract(const VRect& rect) { Substract(VRegion(rect)); }
    void Intersect(const VRect& rect);
    void Add(const VRect& rect);

    void FromRect(int32_t x, int32_t y, int32_t width, int32_t height) { From(VRect(x, y, width, height)); }
    void SubstractRect(int32_t x, int32_t y, int32_t width, int32_t height) { Substract(VRect(x, y, width, height)); }
    void IntersectRect(int32_t x, int32_t y, int32_t width, int32_t height) { Intersect(VRect(x, y, width, height)); }
    void AddRect(int32_t x, int32_t y, int32_t width, int32_t height) { Add(VRect(x, y, width, height)); }

    VRegion& operator=(const VRegion& other);
    VRegion& operator=(const VRect& rect);
    VRegion& operator+=(const VRect& rect);
    VRegion& operator-=(const VRect& rect);

private:
    using Operation = void(const platform::Region*, const platform::Region*, platform::RgnHandle);

    void Combine(const VRegion& other, Operation& operation);
    void MapOnto(const VShape& storedBounds);
    void SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height);
    VShape GetStoredBounds() const;

    platform::RgnHandle fRegion = nullptr;
    bool fOwns = true;
    int32_t fPendingH = 0;
    int32_t fPendingV = 0;
};
