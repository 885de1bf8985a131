/*
 * Keeps a pixel region as a system region plus a pending offset, with the inherited shape fields
 * as its bounds in real coordinates. A move changes only the offset and the bounds. Tests
 * translate their argument into stored coordinates, while set operations bring both regions into
 * one frame first. Code that changes the stored pixels must bring the shape fields back in step,
 * mostly through UpdateCoords.
 */
#include "system/geometry/VRegion.h"

#include "platform/base/Saturate.h"

#include <cstdlib>
#include <utility>

namespace {

platform::Box BoxAt(int64_t x, int64_t y, int32_t width, int32_t height)
{
    // Each side is clamped after a 64-bit sum, so a far box is cut at the region limit and doesn't
    // wrap to the other end.
    const auto side = [](int64_t value) {
        return static_cast<int32_t>(std::clamp<int64_t>(value, -platform::Region::kLimit, platform::Region::kLimit));
    };
    return {side(x), side(y), side(x + width), side(y + height)};
}

int64_t Reach(int64_t h, int64_t v)
{
    // With 64-bit arguments, abs also has a result for the lowest 32-bit offset.
    return std::max(std::abs(h), std::abs(v));
}

} // namespace

VRegion::VRegion()
    : fRegion(platform::NewRgn())
{
}

VRegion::VRegion(platform::RgnHandle region, bool owns)
    : fRegion(region ? region : platform::NewRgn())
    , fOwns(owns || !region)
{
    UpdateCoords();
}

VRegion::VRegion(int32_t x, int32_t y, int32_t width, int32_t height)
    : VRegion()
{
    SetRectangle(x, y, width, height);
}

VRegion::VRegion(const VRect& rect)
    : VRegion(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight())
{
}

VRegion::VRegion(const VRegion& other)
    : VShape(other)
    , fRegion(platform::NewRgn())
    , fPendingH(other.fPendingH)
    , fPendingV(other.fPendingV)
{
    // The copy has its own system region, so fOwns stays true even when the source only wraps one.
    platform::CopyRgn(other.fRegion, fRegion);
}

VRegion::~VRegion()
{
    if (fOwns)
        platform::DisposeRgn(fRegion);
}

void VRegion::SetPos(int32_t x, int32_t y)
{
    // The offset changes by as much as the corner does. With stored left 5 and offset 0, moving to
    // x = 12 makes the offset 7, and 5 + 7 is 12 again.
    fPendingH = AddCoords(fPendingH, SubtractCoords(x, fX));
    fPendingV = AddCoords(fPendingV, SubtractCoords(y, fY));
    VShape::SetPos(x, y);
}

void VRegion::SetSize(int32_t width, int32_t height)
{
    // The new bounds are worked out in stored coordinates, so the pending offset stays valid
    // through the mapping.
    VShape bounds = GetStoredBounds();
    bounds.SetSize(width, height);
    MapOnto(bounds);
}

void VRegion::Inset(int32_t dx, int32_t dy)
{
    VShape bounds = GetStoredBounds();
    bounds.Inset(dx, dy);
    MapOnto(bounds);
}

bool VRegion::HitTest(const VPoint& point) const
{
    // With an offset of 7, a point at x = 12 is looked up at stored x = 5.
    return fRegion->Contains(SubtractCoords(point.GetX(), fPendingH), SubtractCoords(point.GetY(), fPendingV));
}

bool VRegion::HitTestNoOffset(const VPoint& point) const
{
    return HitTest(VPoint(AddCoords(fX, point.GetX()), AddCoords(fY, point.GetY())));
}

bool VRegion::Overlaps(const VShape& other) const
{
    return fRegion->Meets(BoxAt(int64_t{other.GetX()} - fPendingH, int64_t{other.GetY()} - fPendingV, other.GetWidth(),
                                other.GetHeight()));
}

void VRegion::SetEmpty()
{
    SetRectangle(0, 0, 0, 0);
}

bool VRegion::IsEmpty() const
{
    return fWidth == 0 && fHeight == 0;
}

void VRegion::UpdateCoords()
{
    const platform::Box& bounds = fRegion->Bounds();
    // The base versions are called on purpose: VRegion::SetPos would add the difference to the
    // pending offset, and VRegion::SetSize would scale the pixels.
    VShape::SetPos(AddCoords(fPendingH, bounds.left), AddCoords(fPendingV, bounds.top));
    VShape::SetSize(bounds.Width(), bounds.Height());
}

platform::RgnHandle VRegion::GetRgnRef(bool detach)
{
    // The offset moves into the pixels and is zeroed in the same step, so a second call shifts
    // nothing. The bounds stay right because the sum is unchanged.
    platform::OffsetRgn(fRegion, std::exchange(fPendingH, 0), std::exchange(fPendingV, 0));
    if (!detach)
        return fRegion;
    const platform::RgnHandle detached = std::exchange(fRegion, platform::NewRgn());
    // The replacement was made here, so it is owned even if the region handed out was only
    // wrapped.
    fOwns = true;
    UpdateCoords();
    return detached;
}

platform::Region VRegion::GetPixels(int32_t dx, int32_t dy) const
{
    return fRegion->Moved(Saturate<int32_t>(int64_t{fPendingH} + dx), Saturate<int32_t>(int64_t{fPendingV} + dy));
}

void VRegion::From(const VRegion& other)
{
    // The pixels are copied into the existing system region; its handle and ownership stay as they
    // were.
    platform::CopyRgn(other.fRegion, fRegion);
    fPendingH = other.fPendingH;
    fPendingV = other.fPendingV;
    UpdateCoords();
}

void VRegion::From(const VRect& rect)
{
    SetRectangle(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
}

void VRegion::Substract(const VRegion& other)
{
    Combine(other, platform::DiffRgn);
}

void VRegion::Intersect(const VRect& rect)
{
    Combine(VRegion(rect), platform::SectRgn);
}

void VRegion::Add(const VRect& rect)
{
    Combine(VRegion(rect), platform::UnionRgn);
}

VRegion& VRegion::operator=(const VRegion& other)
{
    From(other);
    return *this;
}

VRegion& VRegion::operator=(const VRect& rect)
{
    From(rect);
    return *this;
}

VRegion& VRegion::operator+=(const VRect& rect)
{
    Add(rect);
    return *this;
}

VRegion& VRegion::operator-=(const VRect& rect)
{
    Substract(rect);
    return *this;
}

/// The region with the larger pending offset supplies the common frame, which keeps stored coordinates small.
void VRegion::Combine(const VRegion& other, Operation& operation)
{
    if (Reach(other.fPendingH, other.fPendingV) > Reach(fPendingH, fPendingV)) {
        // Shifting the pixels by the difference keeps their real place: with offsets 0 and 1000
        // they move by -1000 and then take 1000 as their offset.
        platform::OffsetRgn(fRegion, Saturate<int32_t>(int64_t{fPendingH} - other.fPendingH),
                            Saturate<int32_t>(int64_t{fPendingV} - other.fPendingV));
        fPendingH = other.fPendingH;
        fPendingV = other.fPendingV;
    }
    // The operand is a moved copy, so `other` keeps its pixels and may even be this region.
    const platform::Region operand = other.GetPixels(SubtractCoords(0, fPendingH), SubtractCoords(0, fPendingV));
    operation(fRegion, &operand, fRegion);
    UpdateCoords();
}

void VRegion::MapOnto(const VShape& storedBounds)
{
    // A copy of the bounds, because MapRgn rewrites the region they come from.
    const platform::Box from = fRegion->Bounds();
    platform::MapRgn(
        fRegion, from,
        BoxAt(storedBounds.GetX(), storedBounds.GetY(), storedBounds.GetWidth(), storedBounds.GetHeight()));
    UpdateCoords();
}

void VRegion::SetRectangle(int32_t x, int32_t y, int32_t width, int32_t height)
{
    *fRegion = BoxAt(0, 0, width, height);
    // The box is stored at the origin and its position goes into the offset, so a distant
    // rectangle isn't clamped because of where it lies.
    fPendingH = x;
    fPendingV = y;
    VShape::SetPos(x, y);
    VShape::SetSize(width, height);
}

VShape VRegion::GetStoredBounds() const
{
    const platform::Box& bounds = fRegion->Bounds();
    return {bounds.left, bounds.top, bounds.Width(), bounds.Height()};
}
