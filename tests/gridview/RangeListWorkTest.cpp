// Adding ranges to a selection and taking them out of it give the same ranges, in the same order, as the plain
// algorithm that looks through the whole list at each step; the plain one is kept here to compare with.
#include "gridview/RangeParts.h"
#include "gridview/VCellRange.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

namespace {
namespace plain {

using namespace range_parts;

/// Answers what is still to be added.
VCellRangeList AddOnce(const VCellRange& range, VCellRangeList& list)
{
    // A listed range equal to the new one goes here too, so adding a range again can move it to
    // the end of the list, a change of order the comparisons notice.
    std::erase_if(list, [&](const VCellRange& listed) { return range.Contains(listed); });
    for (auto place = list.begin(); place != list.end(); ++place) {
        // A copy, since the erase below ends the life of the element it came from.
        const VCellRange listed = *place;
        if (listed.Contains(range))
            return {};
        if (CanJoin(range, listed)) {
            list.erase(place);
            // The joined range goes back as pending instead of into the list: it may now contain,
            // join or overlap ranges already passed, so it has to start from the first again.
            return {Cross(ColumnsOf(range).Joined(ColumnsOf(listed)), RowsOf(range).Joined(RowsOf(listed)))};
        }
        if (listed.Overlaps(range))
            return Outside(range, listed);
    }
    list.push_back(range);
    return {};
}

/// Answers what is still to be removed.
VCellRangeList RemoveOnce(const VCellRange& range, VCellRangeList& list)
{
    // Only the first listed range that overlaps is dealt with in one call; the caller asks again
    // for whatever is left of the removed range.
    for (auto place = list.begin(); place != list.end(); ++place) {
        const VCellRange listed = *place;
        if (!listed.Overlaps(range))
            continue;
        if (range.Contains(listed)) {
            list.erase(place);
            return Around(range, listed);
        }
        if (listed.Contains(range)) {
            list.erase(place);
            for (const VCellRange& part : Around(listed, range))
                list.push_back(part);
            // Nothing of the range is left to remove, provided that listed ranges don't overlap:
            // later ones aren't looked at.
            return {};
        }
        VCellRange common = range;
        common.Intersect(listed);
        VCellRangeList parts = Around(range, common);
        const VCellRangeList kept = Around(listed, common);
        // With equal rows, listed columns 1 to 10 and removed 5 to 15 have 5 to 10 in common: the
        // listed range shrinks in place to 1 to 4, and 11 to 15 stays pending. Otherwise the
        // common part goes back first; the listed range contains it whole, so a later call cuts it
        // out as a hole. Taking column 5 from a row of 20 cells goes that way and leaves 1 to 4
        // and 6 to 20 at the end of the list.
        const bool isInLine = RowsOf(range) == RowsOf(listed) || ColumnsOf(range) == ColumnsOf(listed);
        if (isInLine && !kept.empty())
            *place = kept.front();
        else
            parts.insert(parts.begin(), common);
        return parts;
    }
    return {};
}

// Works off a store of pending pieces: each is held against the whole list and may leave further
// pieces, until none remain.
void AddTo(const VCellRange& added, VCellRangeList& list)
{
    Pending pending(added);
    for (VCellRange range; pending.Pop(range);)
        pending.Push(AddOnce(range, list));
}

void RemoveFrom(const VCellRange& removed, VCellRangeList& list)
{
    // Holds for an empty list as well, which simply stays empty.
    if (std::ranges::all_of(list, [&](const VCellRange& listed) { return removed.Contains(listed); })) {
        list.clear();
        return;
    }
    Pending pending(removed);
    for (VCellRange range; pending.Pop(range);)
        pending.Push(RemoveOnce(range, list));
}

} // namespace plain

constexpr int32_t kEnd = VCellRange::kEnd;

/// Selections of many kinds: scattered blocks, rows of two widths that merge once they are cut to one, whole rows and
/// columns, and a few that aren't proper ranges.
struct Shape {
    const char* name;
    int32_t columns;
    // Columns and rows limit only where a range starts; its far side may lie beyond them.
    int32_t rows;
    // The number of steps, adding or removing, not the number of ranges the list ends up with.
    int ranges;
    // The greatest width or height: a reach of 4 from column 12 ends at column 12 to 15.
    int32_t reach;
};

// Draws ranges from one seeded generator, so the shape name and seed in a failure message are
// enough to get the same selection again.
class Selections {
public:
    Selections(unsigned seed, const Shape& shape)
        : fRandom(seed)
        , fShape(shape)
    {
    }

    // Gives 1 to `most`, which must be above zero as it is the divisor.
    int32_t Line(int32_t most) { return static_cast<int32_t>(fRandom() % static_cast<unsigned>(most)) + 1; }

    VCellRange Any()
    {
        const int32_t left = Line(fShape.columns), top = Line(fShape.rows);
        switch (fRandom() % 10) {
        case 0: return VCellRange::Rows(top, top + Line(fShape.reach) - 1);
        case 1: return VCellRange::Columns(left, left + Line(fShape.reach) - 1);
        case 2: return {left, top, left + Line(fShape.reach) - 1, kEnd};
        // Initializers in braces are evaluated left to right, so the width is drawn before the
        // height under every compiler and a seed keeps its meaning.
        default: return {left, top, left + Line(fShape.reach) - 1, top + Line(fShape.reach) - 1};
        }
    }

    /// Built the plain way, some ranges added and some taken out.
    VCellRangeList Selection()
    {
        VCellRangeList list;
        for (int step = 0; step < fShape.ranges; ++step) {
            const VCellRange range = Any();
            // Three steps in four add, on average.
            fRandom() % 4 ? plain::AddTo(range, list) : plain::RemoveFrom(range, list);
        }
        return list;
    }

private:
    std::mt19937 fRandom;
    Shape fShape;
};

/// Odd rows of twenty cells and even rows of ten, apart until the cells beyond ten go.
VCellRangeList TwoWidths(int32_t rows)
{
    VCellRangeList list;
    for (int32_t row = 1; row <= rows; ++row)
        list.emplace_back(1, row, row % 2 ? 20 : 10, row);
    return list;
}

// Both lists start each comparison as copies of the same selection, so one round doesn't affect
// the next.
TEST(RangeListWorkTest, GivesWhatThePlainAlgorithmGives)
{
    const Shape shapes[] = {
        {"small", 12, 12, 30, 4},    {"scattered", 80, 400, 400, 6}, {"long", 6, 2000, 300, 40},
        {"wide", 3000, 5, 300, 200}, {"lines", 30, 300, 150, 3},
    };
    for (const Shape& shape : shapes) {
        for (const unsigned seed : {1U, 2U, 3U}) {
            Selections make(seed, shape);
            const VCellRangeList selection = make.Selection();
            for (int round = 0; round < 8; ++round) {
                const VCellRange range = make.Any();
                VCellRangeList expected = selection, actual = selection;
                plain::RemoveFrom(range, expected);
                range.RemoveFrom(actual);
                ASSERT_EQ(actual, expected)
                    << shape.name << " " << seed << " removing " << testing::PrintToString(range);

                expected = actual = selection;
                plain::AddTo(range, expected);
                range.AddTo(actual);
                ASSERT_EQ(actual, expected) << shape.name << " " << seed << " adding " << testing::PrintToString(range);
            }
            // A selection rebuilt, and one selection taken out of another.
            VCellRangeList expected, actual;
            for (const VCellRange& range : selection)
                plain::AddTo(range, expected);
            // One call for the whole selection has to match adding its ranges one at a time.
            VCellRange::AddEachTo(selection, actual);
            ASSERT_EQ(actual, expected) << shape.name << " " << seed << " rebuilt";

            // The generator carries on from its earlier draws, so this isn't the first selection
            // over again.
            const VCellRangeList other = make.Selection();
            expected = actual = selection;
            for (const VCellRange& range : other)
                plain::AddTo(range, expected);
            VCellRange::AddEachTo(other, actual);
            ASSERT_EQ(actual, expected) << shape.name << " " << seed << " with another";

            expected = actual = selection;
            for (const VCellRange& range : other)
                plain::RemoveFrom(range, expected);
            VCellRange::RemoveEachFrom(other, actual);
            ASSERT_EQ(actual, expected) << shape.name << " " << seed << " without another";
        }
    }
}

TEST(RangeListWorkTest, MergingRowsAndRangesThatArentProperGiveWhatThePlainAlgorithmGives)
{
    const struct {
        VCellRangeList list;
        VCellRange removed;
    } cases[] = {
        {TwoWidths(600), VCellRange::Columns(11, 20)},
        {TwoWidths(600), {11, 1, 20, 300}},
        {TwoWidths(600), VCellRange::Columns(5, 5)},
        // Not proper: a left side of 0, and one reversed.
        {[] {
             VCellRangeList list = TwoWidths(100);
             // Lands after row 50 and overlaps the rows around it, so the list also breaks the
             // rule that its ranges are apart.
             list.insert(list.begin() + 50, {0, 1, 30, 300});
             return list;
         }(),
         VCellRange::Columns(11, 20)},
        {TwoWidths(100), {15, 1, 12, kEnd}},
        {TwoWidths(100), {0, 0, 15, kEnd}},
    };
    for (const auto& [list, removed] : cases) {
        VCellRangeList expected = list, actual = list;
        plain::RemoveFrom(removed, expected);
        removed.RemoveFrom(actual);
        ASSERT_EQ(actual, expected) << testing::PrintToString(removed);

        // Removal leaves the shortened rows as separate ranges; adding them to an empty list is
        // what merges them. Both results were found equal above, so the two rebuilds start from
        // the same input.
        VCellRangeList rebuiltExpected, rebuiltActual;
        for (const VCellRange& range : expected)
            plain::AddTo(range, rebuiltExpected);
        VCellRange::AddEachTo(actual, rebuiltActual);
        ASSERT_EQ(rebuiltActual, rebuiltExpected) << testing::PrintToString(removed);
    }
}

} // namespace
