// Rectangles are handled here; anything more goes through cairo's regions, which keep the boxes in bands.
#include "platform/graphics/Region.h"

#include "platform/graphics/output/Mapping.h"

#include <cairo.h>
#include <new>

namespace platform {

namespace {

// Takes 64-bit sides so that callers can add offsets without overflow. A right side of
// 2,000,000,000 becomes 1,073,741,823, and the greatest width, twice that, still fits 32 bits. A
// box wholly beyond the limit gets two equal sides and so becomes empty.
Box Limited(int64_t left, int64_t top, int64_t right, int64_t bottom)
{
    const auto limit = [](int64_t value) {
        return int32_t(std::clamp<int64_t>(value, -Region::kLimit, Region::kLimit));
    };
    return {limit(left), limit(top), limit(right), limit(bottom)};
}

// False may just mean "not known": an outer region of several boxes isn't examined, and an empty
// inner one can fail the comparison. Callers therefore deal with empty regions first and fall back
// on cairo.
bool Encloses(const Region& outer, const Region& inner)
{
    return outer.IsRectangular() && SectBox(outer.Bounds(), inner.Bounds()) == inner.Bounds();
}

template <typename Transform>
Region Transformed(const Region& region, Transform transform)
{
    if (region.IsRectangular())
        return region.IsEmpty() ? Region() : Region(transform(region.Bounds()));
    std::vector<Box> boxes;
    boxes.reserve(region.Boxes().size());
    for (const Box& box : region.Boxes())
        boxes.push_back(transform(box));
    // Transformed boxes may overlap or touch, so the bands are built anew.
    return Region::FromBoxes(boxes);
}

// With several boxes the amounts mustn't be negative, since shrinking each box would open gaps
// between neighbours. `Inset` sees to that.
Region Grown(const Region& region, int64_t dh, int64_t dv)
{
    return Transformed(
        region, [=](const Box& box) { return Limited(box.left - dh, box.top - dv, box.right + dh, box.bottom + dv); });
}

} // namespace

// Owns a cairo region for the length of one calculation and turns it back into a `Region`. It is a
// friend because it alone fills in `fBoxes`.
class RegionCalculator {
public:
    using Operation = cairo_status_t (*)(cairo_region_t*, const cairo_region_t*);

    explicit RegionCalculator(std::span<const Box> boxes)
    {
        std::vector<cairo_rectangle_int_t> rectangles;
        rectangles.reserve(boxes.size());
        for (const Box& given : boxes) {
            // Limited before the test and before the widths are taken, so that neither subtraction
            // can overflow.
            const Box box = Limited(given.left, given.top, given.right, given.bottom);
            if (!box.IsEmpty())
                rectangles.push_back({box.left, box.top, box.Width(), box.Height()});
        }
        fRegion.reset(cairo_region_create_rectangles(rectangles.data(), int(rectangles.size())));
        Check(cairo_region_status(fRegion.get()));
    }

    static Region Combine(const Region& a, Operation operation, const Region& b)
    {
        // cairo changes its first operand in place, so the work is done on a copy of `a`.
        RegionCalculator calculator(a.Boxes());
        Check(operation(calculator.fRegion.get(), RegionCalculator(b.Boxes()).fRegion.get()));
        return calculator.Result();
    }

    Region Result() const
    {
        cairo_rectangle_int_t rectangle;
        const auto box = [&] {
            return Box{rectangle.x, rectangle.y, rectangle.x + rectangle.width, rectangle.y + rectangle.height};
        };
        cairo_region_get_extents(fRegion.get(), &rectangle);
        // With one rectangle the extents are the whole region, and with none the constructor turns
        // them into zeros. Only several need a list, which is why a null `fBoxes` can mean
        // rectangular.
        Region result(box());
        const int count = cairo_region_num_rectangles(fRegion.get());
        if (count > 1) {
            auto boxes = std::make_shared<std::vector<Box>>(count);
            for (int i = 0; i < count; ++i) {
                cairo_region_get_rectangle(fRegion.get(), i, &rectangle);
                (*boxes)[i] = box();
            }
            result.fBoxes = std::move(boxes);
        }
        return result;
    }

private:
    /// A region that cairo couldn't work out is one that memory couldn't hold: it has no other failures.
    static void Check(cairo_status_t status)
    {
        if (status != CAIRO_STATUS_SUCCESS)
            throw std::bad_alloc();
    }

    std::unique_ptr<cairo_region_t, void (*)(cairo_region_t*)> fRegion{nullptr, cairo_region_destroy};
};

Region::Region(const Box& box)
    : fBounds(Limited(box.left, box.top, box.right, box.bottom))
{
    // One form for all empty regions, so that they compare equal.
    if (fBounds.IsEmpty())
        fBounds = {};
}

Region::Region(const Rect& rect)
    : fBounds(EmptyRect(rect) ? Box{} : ToBox(rect))
{
}

Region Region::FromBoxes(std::span<const Box> boxes)
{
    return RegionCalculator(boxes).Result();
}

std::span<const Box> Region::Boxes() const
{
    if (fBoxes)
        return *fBoxes;
    // The span points into this region, so it mustn't outlive it.
    return {&fBounds, IsEmpty() ? 0u : 1u};
}

// Two binary searches, which work because tops and bottoms never decrease along the list. With
// bands 0–10, 10–20 and 20–30, asking for rows 10 to 20 skips the first, as its bottom is 10, and
// stops at the third, as its top is 20.
std::span<const Box> Region::BoxesInRows(int32_t top, int32_t bottom) const
{
    const auto boxes = Boxes();
    const auto first =
        std::partition_point(boxes.begin(), boxes.end(), [=](const Box& box) { return box.bottom <= top; });
    return {first, std::partition_point(first, boxes.end(), [=](const Box& box) { return box.top < bottom; })};
}

bool Region::Contains(int32_t x, int32_t y) const
{
    // The first two tests also keep `x + 1` and `y + 1` from overflowing, since the bounds end
    // well below the largest 32-bit value.
    return x < fBounds.right && y < fBounds.bottom && Meets({x, y, x + 1, y + 1});
}

bool Region::Meets(const Box& box) const
{
    return std::ranges::any_of(BoxesInRows(box.top, box.bottom),
                               [&](const Box& own) { return !SectBox(own, box).IsEmpty(); });
}

bool Region::operator==(const Region& other) const
{
    // Copies share their list, so equal pointers settle most of the work without comparing boxes.
    // Two rectangles both have null there, and their bounds decide.
    return fBounds == other.fBounds && (fBoxes == other.fBoxes || std::ranges::equal(Boxes(), other.Boxes()));
}

Region Region::operator|(const Region& other) const
{
    // The shortcuts return an operand as it is, which shares its list instead of building another.
    if (other.IsEmpty() || Encloses(*this, other))
        return *this;
    if (IsEmpty() || Encloses(other, *this))
        return other;
    return RegionCalculator::Combine(*this, cairo_region_union, other);
}

Region Region::operator&(const Region& other) const
{
    const Box common = SectBox(fBounds, other.fBounds);
    // Two rectangles meet in exactly their common box. An empty common box also covers empty
    // operands, so `Encloses` isn't asked about them below.
    if (common.IsEmpty() || (IsRectangular() && other.IsRectangular()))
        return common;
    if (Encloses(other, *this))
        return *this;
    if (Encloses(*this, other))
        return other;
    return RegionCalculator::Combine(*this, cairo_region_intersect, other);
}

Region Region::operator-(const Region& other) const
{
    // Only the bounds are tested, so a region that lies in a gap between the boxes still goes the
    // long way, with the same result.
    if (!other.Meets(fBounds))
        return *this;
    if (Encloses(other, *this))
        return {};
    return RegionCalculator::Combine(*this, cairo_region_subtract, other);
}

Region Region::operator^(const Region& other) const
{
    return RegionCalculator::Combine(*this, cairo_region_xor, other);
}

Region Region::Moved(int32_t dh, int32_t dv) const
{
    if (dh == 0 && dv == 0)
        return *this;
    // Widened first, so that the sums in the lambda are made in 64 bits.
    const int64_t h = dh, v = dv;
    return Transformed(
        *this, [=](const Box& box) { return Limited(box.left + h, box.top + v, box.right + h, box.bottom + v); });
}

Region Region::Inset(int32_t dh, int32_t dv) const
{
    if (IsRectangular())
        return Grown(*this, -int64_t(dh), -int64_t(dv));
    // To shrink a region is to grow what surrounds it.
    const Region grown = Grown(*this, std::max<int64_t>(-int64_t(dh), 0), std::max<int64_t>(-int64_t(dv), 0));
    // The extra pixel all round gives the outer edges surroundings too. For bounds 0 to 10 the rim
    // starts at -1; with an inset of 2 its left strip, -1 to 0, grows to -3 to 2, and columns 0
    // and 1 are taken away.
    const Region surroundings = Grown(grown.Bounds(), 1, 1) - grown;
    return grown - Grown(surroundings, std::max(dh, 0), std::max(dv, 0));
}

Region Region::Mapped(const Box& from, const Box& to) const
{
    // An empty `from` has no size to scale by, so this comes before the mapping is made.
    if (from.IsEmpty() || to.IsEmpty())
        return {};
    const Mapping mapping(from, to);
    return Transformed(*this, [&](const Box& box) { return mapping.Map(box); });
}

// The caller owns the result and gives it back through `DisposeRgn`.
RgnHandle NewRgn()
{
    return new Region;
}

void DisposeRgn(RgnHandle region)
{
    delete region;
}

void CopyRgn(const Region* source, RgnHandle result)
{
    *result = *source;
}

void OffsetRgn(RgnHandle region, int32_t dh, int32_t dv)
{
    *region = region->Moved(dh, dv);
}

void MapRgn(RgnHandle region, const Box& from, const Box& to)
{
    *region = region->Mapped(from, to);
}

void UnionRgn(const Region* a, const Region* b, RgnHandle result)
{
    *result = *a | *b;
}

void SectRgn(const Region* a, const Region* b, RgnHandle result)
{
    *result = *a & *b;
}

void DiffRgn(const Region* a, const Region* b, RgnHandle result)
{
    *result = *a - *b;
}

bool RectInRgn(const Rect& rect, const Region* region)
{
    return region->Meets(ToBox(rect));
}

} // namespace platform
