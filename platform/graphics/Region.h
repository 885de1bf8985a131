// Regions: sets of pixels in 32-bit coordinates. A rectangular one allocates nothing, and copies are cheap. What
// memory can't hold throws `std::bad_alloc`, and no region is ever left short.
#pragma once

#include "platform/graphics/Types.h"

#include <memory>
#include <span>
#include <vector>

namespace platform {

/// A rectangle with 32-bit sides, in reading order.
struct Box {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    constexpr int32_t Width() const { return right - left; }
    constexpr int32_t Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    bool operator==(const Box&) const = default;
};

constexpr Box ToBox(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

constexpr Rect ToRect(const Box& box)
{
    return MakeRect(box.left, box.top, box.right, box.bottom);
}

/// The common part, which may be empty.
constexpr Box SectBox(const Box& a, const Box& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

class Region {
public:
    /// Pixels further than this from the origin are dropped, so that every width fits 32 bits.
    static constexpr int32_t kLimit = (1 << 30) - 1;

    Region() = default;
    /// An empty or inverted rectangle gives the empty region.
    Region(const Box& box);
    Region(const Rect& rect);
    /// The union of boxes in any order.
    static Region FromBoxes(std::span<const Box> boxes);

    bool IsEmpty() const { return fBounds.IsEmpty(); }
    bool IsRectangular() const { return !fBoxes; }
    /// All zeros when empty.
    const Box& Bounds() const { return fBounds; }
    /// Disjoint boxes in bands of equal top and bottom, top to bottom and left to right.
    std::span<const Box> Boxes() const;
    /// The boxes of those bands that meet the rows from `top` up to `bottom`.
    std::span<const Box> BoxesInRows(int32_t top, int32_t bottom) const;

    bool Contains(int32_t x, int32_t y) const;
    bool Meets(const Box& box) const;
    bool operator==(const Region& other) const;

    Region operator|(const Region& other) const;
    Region operator&(const Region& other) const;
    Region operator-(const Region& other) const;
    Region operator^(const Region& other) const;
    Region& operator|=(const Region& other) { return *this = *this | other; }
    Region& operator&=(const Region& other) { return *this = *this & other; }
    Region& operator-=(const Region& other) { return *this = *this - other; }

    Region Moved(int32_t dh, int32_t dv) const;
    /// Every edge moved inward; negative amounts grow the region.
    Region Inset(int32_t dh, int32_t dv) const;
    /// Moved and scaled as `from` must be to become `to`. Empty if either is.
    Region Mapped(const Box& from, const Box& to) const;

private:
    friend class RegionCalculator;

    Box fBounds{};
    std::shared_ptr<const std::vector<Box>> fBoxes; ///< Null unless there are several.
};

// The same by reference, for regions that cross the host's boundary. A result may be one of the operands.

using RgnHandle = Region*;

RgnHandle NewRgn();
void DisposeRgn(RgnHandle region);
void CopyRgn(const Region* source, RgnHandle result);
void OffsetRgn(RgnHandle region, int32_t dh, int32_t dv);
void MapRgn(RgnHandle region, const Box& from, const Box& to);
void UnionRgn(const Region* a, const Region* b, RgnHandle result);
void SectRgn(const Region* a, const Region* b, RgnHandle result);
void DiffRgn(const Region* a, const Region* b, RgnHandle result);
bool RectInRgn(const Rect& rect, const Region* region);

} // namespace platform
