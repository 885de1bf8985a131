/*
 * Checks VRect and VRegion by their position and size, which CoordsOf reads as x, y, width and
 * height. The cases cover negative sizes, shared edges, the limits of 16 and 32 bits, and the
 * moment when a region's system counterpart takes on its position.
 */
#include "system/geometry/VRegion.h"

#include <gtest/gtest.h>

namespace {

using Coords = std::array<int32_t, 4>;

Coords CoordsOf(const VShape& shape)
{
    return {shape.GetX(), shape.GetY(), shape.GetWidth(), shape.GetHeight()};
}

TEST(Geometry, OnlyConstructionMakesSizesPositive)
{
    VRect rect(10, 20, -5, -7);
    EXPECT_EQ(CoordsOf(rect), (Coords{10, 20, 5, 7}));
    // Five less twice six leaves a width of -7, which stays negative through assignment and
    // becomes 7 in a newly constructed rectangle.
    rect.Inset(6, 0);
    EXPECT_TRUE(rect.IsEmpty());
    VRect assigned;
    assigned = rect;
    EXPECT_EQ(assigned.GetWidth(), -7);
    EXPECT_EQ(VRect(rect).GetWidth(), 7);
}

TEST(Geometry, TouchingRectanglesOverlapButShareNoPixel)
{
    VRect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.HitTest({0, 0}));
    EXPECT_FALSE(rect.HitTest({10, 0}));
    EXPECT_TRUE(rect.Overlaps(VRect(10, 0, 10, 10)));
    EXPECT_FALSE(VRegion(rect).Overlaps(VRect(10, 0, 10, 10)));
    // The right edge, 5 + INT32_MAX, passes the 32-bit range, yet the result must still be 5 wide.
    rect.Intersect(VRect(5, 5, INT32_MAX, INT32_MAX));
    EXPECT_EQ(CoordsOf(rect), (Coords{5, 5, 5, 5}));
    rect.Intersect(VRect(10, 0, 10, 10));
    EXPECT_EQ(CoordsOf(rect), Coords{});
}

TEST(Geometry, ASystemRectangleIsTruncated)
{
    platform::Rect rect;
    // 32768 wraps to -32768 in 16 bits, and the right edge 32770 to -32766. The order is top,
    // left, bottom, right.
    VRect(32768, 1, 2, 3).ToMacRect(rect);
    EXPECT_EQ(rect, (platform::Rect{1, -32768, 4, -32766}));
}

TEST(Geometry, ARegionMovesItsSystemRegionOnlyWhenHandingItOut)
{
    VRegion region(100, 50, 20, 10);
    region.SetPos(200, 60);
    EXPECT_TRUE(region.HitTest({205, 65}));
    EXPECT_TRUE(region.HitTestNoOffset({19, 9}));
    EXPECT_EQ(region.GetRgnRef()->Bounds(), (platform::Box{200, 60, 220, 70}));
    EXPECT_EQ(CoordsOf(region), (Coords{200, 60, 20, 10}));

    const VRegion heir(region.GetRgnRef(true), true);
    EXPECT_EQ(CoordsOf(heir), (Coords{200, 60, 20, 10}));
    EXPECT_EQ(CoordsOf(region), Coords{});
    EXPECT_FALSE(VRegion(0, 0, 0, 5).IsEmpty());
}

TEST(Geometry, RegionsCombineAndScaleFarFromTheOrigin)
{
    for (const int32_t far : {0, 5000, 2'000'000'000}) {
        VRegion region;
        region.AddRect(far, 10, 100'000, 10);
        region.SubstractRect(far + 10, 0, 20, 100);
        region.IntersectRect(far - 5, 0, 45, 15);
        EXPECT_EQ(CoordsOf(region), (Coords{far, 10, 40, 5}));
        EXPECT_FALSE(region.HitTest({far + 15, 12}));
        // Doubling the width from 40 to 80 moves the hole from 10..29 to 20..59, so x = 15 is
        // covered again.
        region.SetSize(80, 5);
        EXPECT_TRUE(region.HitTest({far + 15, 12}));
        region.Substract(region);
        EXPECT_TRUE(region.IsEmpty());
    }
}

} // namespace
