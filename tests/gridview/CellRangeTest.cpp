/*
 * Checks how a rectangle of cells is added to or removed from a list of rectangles that don't
 * overlap, by worked cases in which the order of the pieces counts and by random rounds held
 * against a plain table of flags. The test for ranges being apart is compared with the same
 * adding. Ranges are given as left, top, right and bottom, counted from 1 with both ends included.
 */
#include "gridview/VCellRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

constexpr int32_t kEnd = VCellRange::kEnd;

struct ListCase {
    VCellRangeList list;
    VCellRange range;
    VCellRangeList expected;
};

TEST(CellRangeTest, AddingMergesAndCutsInAFixedOrder)
{
    // Ranges that share a full side merge, and ranges that meet at a corner don't. Of an
    // overlapping range only the uncovered part goes in: 2,2 to 4,4 over 1,1 to 3,3 leaves column
    // 4 first, then row 4 under columns 2 and 3.
    ListCase cases[] = {
        {{{1, 1, 1, 1}}, {2, 1, 3, 1}, {{1, 1, 3, 1}}},
        {{{2, 2, 2, 2}}, {1, 1, 1, 1}, {{2, 2, 2, 2}, {1, 1, 1, 1}}},
        {{{1, 1, 3, 3}}, {2, 2, 4, 4}, {{1, 1, 3, 3}, {4, 2, 4, 4}, {2, 4, 3, 4}}},
        {{{1, 1, 1, 1}, {3, 1, 3, 1}}, {2, 1, 2, 1}, {{1, 1, 3, 1}}},
        {{{3, 1, kEnd, 1}}, {1, 1, 2, 1}, {{1, 1, kEnd, 1}}},
        {{{1, 1, 3, 3}}, {}, {{1, 1, 3, 3}}},
    };
    for (auto& [list, range, expected] : cases) {
        range.AddTo(list);
        EXPECT_EQ(list, expected);
    }
}

TEST(CellRangeTest, RemovingSplitsInAFixedOrderUpToTheEndMarker)
{
    // Taking the middle out of a 3 by 3 block leaves the left column, the cell above, the cell
    // below and the right column, in this order.
    ListCase cases[] = {
        {{{1, 1, 3, 3}}, {2, 2, 2, 2}, {{1, 1, 1, 3}, {2, 1, 2, 1}, {2, 3, 2, 3}, {3, 1, 3, 3}}},
        {{{1, 1, 4, 2}, {9, 9, 9, 9}}, {3, 1, 6, 2}, {{1, 1, 2, 2}, {9, 9, 9, 9}}},
        {{{2, 1, 4, kEnd}}, {3, 1, 3, kEnd}, {{2, 1, 2, kEnd}, {4, 1, 4, kEnd}}},
        {{{1, 1, kEnd, 1}, {5, 5, 6, kEnd}}, VCellRange::All(), {}},
        {{{1, 1, 3, 3}}, {}, {{1, 1, 3, 3}}},
    };
    for (auto& [list, range, expected] : cases) {
        range.RemoveFrom(list);
        EXPECT_EQ(list, expected);
    }
}

TEST(CellRangeTest, AListCoversEachAddedCellExactlyOnce)
{
    constexpr int32_t kSide = 9;
    std::mt19937 random(1);
    const auto line = [&] { return static_cast<int32_t>(random() % kSide) + 1; };
    VCellRangeList list;
    bool covered[kSide + 1][kSide + 1] = {};
    for (int round = 0; round < 1500; ++round) {
        const int32_t left = line(), top = line();
        // Right and bottom lie up to 4 past left and top, so a range may reach beyond the table;
        // some rounds leave a side open instead.
        const VCellRange range(left, top, round % 7 ? left + line() / 2 : kEnd, round % 5 ? top + line() / 2 : kEnd);
        const bool adds = random() % 2;
        adds ? range.AddTo(list) : range.RemoveFrom(list);
        for (int32_t column = 1; column <= kSide; ++column) {
            for (int32_t row = 1; row <= kSide; ++row) {
                if (range.Contains(column, row))
                    covered[column][row] = adds;
                const auto holds = [&](const VCellRange& listed) { return listed.Contains(column, row); };
                // The flag counts as 1 or 0, so a cell held by two ranges fails as well as a
                // missing one.
                ASSERT_EQ(std::ranges::count_if(list, holds), covered[column][row]) << round;
            }
        }
    }
}

// Ranges are apart exactly when adding them one by one to an empty list keeps them all as they are.
TEST(CellRangeTest, RangesAreApartWhenAddingThemChangesNothing)
{
    const struct {
        VCellRangeList list;
        bool apart;
    } cases[] = {
        {{{1, 1, 1, 1}, {3, 1, 3, 1}, {2, 2, 2, 2}}, true},
        {{{1, 1, 1, 1}, {2, 1, 2, 1}}, false},
        {{{1, 2, 1, 3}, {1, 4, 1, 9}}, false},
        {{{1, 1, 3, 3}, {2, 3, 5, 4}}, false},
        {{{1, 1, 3, 1}, {2, 2, 2, kEnd}, {1, 2, 1, 2}}, true},
        {{{1, 1, 2, 2}, {}, {3, 3, 3, 3}}, true},
        {{{5, 5, 5, 5}, {1, 1, kEnd, kEnd}}, false},
    };
    for (const auto& [list, apart] : cases)
        EXPECT_EQ(VCellRange::AreApart(list), apart) << testing::PrintToString(list);

    constexpr int32_t kSide = 12;
    std::mt19937 random(7);
    const auto line = [&] { return static_cast<int32_t>(random() % kSide) + 1; };
    for (int round = 0; round < 3000; ++round) {
        VCellRangeList list;
        for (int count = 1 + round % 6; count > 0; --count) {
            const int32_t left = line(), top = line();
            list.emplace_back(left, top, left + line() / 4, top + line() / 4);
        }
        VCellRangeList rebuilt;
        // No random range is empty: adding would drop it, although an empty range counts as apart.
        for (const VCellRange& range : list)
            range.AddTo(rebuilt);
        EXPECT_EQ(VCellRange::AreApart(list), rebuilt == list) << testing::PrintToString(list);
    }
}

TEST(CellRangeTest, FollowsDeletedColumns)
{
    // Columns 3 and 4 go. A range within them becomes empty, one that starts in them now starts at
    // 3, and an open end stays open.
    std::pair<VCellRange, VCellRange> cases[] = {
        {{1, 1, 3, 5}, {1, 1, 2, 5}}, {{3, 1, 4, 5}, {0, 1, 0, 5}},       {{5, 1, 8, 5}, {3, 1, 6, 5}},
        {{4, 1, 8, 5}, {3, 1, 6, 5}}, {{1, 1, kEnd, 5}, {1, 1, kEnd, 5}}, {{3, 1, kEnd, 5}, {3, 1, kEnd, 5}}};
    for (auto& [range, expected] : cases) {
        range.DelCols(3, 2);
        EXPECT_EQ(range, expected);
    }
}

} // namespace
