// Questions about a selection of many ranges are answered from an index of the ranges, and the answers are those of
// going through every range from the first: the plain answers are kept here to compare with.
#include "gridview/VCellView.h"
#include "tests/support/ui/UiTest.h"

#include <algorithm>
#include <random>

namespace {

using enum CellSelectionAction;
constexpr int32_t kEnd = VCellRange::kEnd;
constexpr RedrawMode kQuiet = RedrawMode::kNone;

namespace plain {

bool Holds(const VCellRangeList& ranges, int32_t column, int32_t row)
{
    return std::ranges::any_of(ranges, [=](const VCellRange& range) { return range.Contains(column, row); });
}

int64_t FirstHolding(const VCellRangeList& ranges, int32_t column, int32_t row)
{
    const auto found =
        std::ranges::find_if(ranges, [=](const VCellRange& range) { return range.Contains(column, row); });
    return found == ranges.end() ? -1 : found - ranges.begin();
}

/// The range, cut by every selected range in turn, comes to nothing.
bool Covers(const VCellRangeList& ranges, const VCellRange& range)
{
    if (range.IsEmpty())
        return false;
    VCellRangeList rest{range};
    for (const VCellRange& selected : ranges) {
        if (std::ranges::none_of(rest, [&](const VCellRange& left) { return left.Overlaps(selected); }))
            continue;
        selected.RemoveFrom(rest);
        if (rest.empty())
            return true;
    }
    return false;
}

/// The shares of the range, counted range by range, add up to it.
bool SharesAddUp(const VCellRangeList& ranges, const VCellRange& range)
{
    if (range.IsEmpty())
        return false;
    const auto area = [](const VCellRange& cells) { return int64_t{cells.GetWidth()} * cells.GetHeight(); };
    int64_t covered = 0;
    for (VCellRange share : ranges) {
        share.Intersect(range);
        covered += share.IsEmpty() ? 0 : area(share);
    }
    return covered >= area(range);
}

} // namespace plain

class SelectionQueriesTest : public UiTest {
protected:
    static constexpr int32_t kSide = 60;

    ~SelectionQueriesTest() override { DisposeFrame(&grid); }

    /// Asks the view every question about cells and ranges near the grid, several times over, so that the later
    /// rounds are answered from the index.
    void ExpectPlainAnswers(const char* what)
    {
        const VCellRangeList ranges = grid.GetSelection();
        std::mt19937 random(11);
        const auto line = [&] { return static_cast<int32_t>(random() % (kSide + 4)) + 1; };
        for (int round = 0; round < 2; ++round) {
            for (int32_t row = 0; row <= kSide + 2; ++row) {
                for (int32_t column = 0; column <= kSide + 2; ++column)
                    ASSERT_EQ(grid.IsCellSelected(column, row), plain::Holds(ranges, column, row))
                        << what << " " << column << "," << row;
                ASSERT_EQ(grid.IsRowSelected(row), plain::Covers(ranges, VCellRange::Rows(row, row))) << what << row;
                ASSERT_EQ(grid.IsColSelected(row), plain::Covers(ranges, VCellRange::Columns(row, row))) << what << row;
            }
            for (int probe = 0; probe < 200; ++probe) {
                const int32_t left = line(), top = line();
                const VCellRange range(left, top, probe % 7 == 0 ? kEnd : left + line() / 8,
                                       probe % 11 == 0 ? kEnd : top + line() / 8);
                ASSERT_EQ(grid.IsRangeSelected(range), plain::Covers(ranges, range))
                    << what << " " << left << "," << top << "," << range.GetRight() << "," << range.GetBottom();
            }
        }
        if (ranges.size() >= SelectedRanges::kSmallestIndexed) {
            EXPECT_TRUE(grid.GetSelectedRanges().IsIndexed()) << what;
        }
        for (int32_t row = 1; row <= kSide; row += 7) {
            for (int32_t column = 1; column <= kSide; column += 5) {
                grid.SetCurrentCell(column, row, false, kQuiet);
                VCellRange found;
                const int64_t place = plain::FirstHolding(grid.GetSelection(), column, row);
                ASSERT_EQ(grid.GetCurrentCellSelRange(found), place >= 0 || grid.GetSelection().empty()) << what;
                if (place >= 0) {
                    ASSERT_EQ(found, grid.GetSelection()[static_cast<size_t>(place)]) << what;
                }
                grid.SelectCellRanges(ranges, kReplace, 0, 0, false);
            }
        }
        const auto lowest = [&](auto bound) {
            return ranges.empty() ? 0 : (std::ranges::min(ranges, {}, bound).*bound)();
        };
        const auto highest = [&](auto bound) {
            return ranges.empty() ? 0 : (std::ranges::max(ranges, {}, bound).*bound)();
        };
        EXPECT_EQ(grid.GetFirstSelectedColumn(), lowest(&VCellRange::GetLeft)) << what;
        EXPECT_EQ(grid.GetFirstSelectedRow(), lowest(&VCellRange::GetTop)) << what;
        EXPECT_EQ(grid.IsFullRowSelected(), highest(&VCellRange::GetRight) == kEnd) << what;
        EXPECT_EQ(grid.IsFullColumnSelected(), highest(&VCellRange::GetBottom) == kEnd) << what;
        EXPECT_EQ(grid.GetLastSelectedColumn(), grid.IsFullRowSelected() ? kSide : highest(&VCellRange::GetRight));
        EXPECT_EQ(grid.GetLastSelectedRow(), grid.IsFullColumnSelected() ? kSide : highest(&VCellRange::GetBottom));
        EXPECT_EQ(grid.IsSelectionColRanges(),
                  !ranges.empty() && std::ranges::all_of(ranges, &VCellRange::IsWholeColumns))
            << what;
        EXPECT_EQ(grid.IsSelectionRowRanges(), !ranges.empty() && std::ranges::all_of(ranges, &VCellRange::IsWholeRows))
            << what;
    }

    VCellView& grid = *new VCellView(fWindow.get(), true, true, true, true, kSide, kSide, true, true, false);
};

TEST_F(SelectionQueriesTest, AnswersAreThoseOfGoingThroughEveryRange)
{
    std::mt19937 random(3);
    const auto line = [&](int32_t most) { return static_cast<int32_t>(random() % most) + 1; };
    const auto cells = [&](int count) {
        VCellRangeList ranges;
        for (; count > 0; --count) {
            const int32_t left = line(kSide), top = line(kSide);
            ranges.emplace_back(left, top, left + line(3) - 1, top + line(3) - 1);
        }
        return ranges;
    };
    VCellRangeList oddCells, oddRows, evenColumns;
    for (int32_t row = 1; row <= kSide; row += 2) {
        for (int32_t column = 1; column <= 3; ++column)
            oddCells.push_back(VCellRange::Cell(column, row));
        oddRows.push_back(VCellRange::Rows(row, row));
        evenColumns.push_back(VCellRange::Columns(row + 1, row + 1));
    }
    // A grid of cells apart from each other, and one with every cell but the middle one of each block of nine.
    VCellRangeList apart, rings;
    for (int32_t row = 1; row <= kSide; row += 2) {
        for (int32_t column = 1; column <= kSide; column += 2)
            apart.push_back(VCellRange::Cell(column, row));
    }
    for (int32_t row = 1; row <= kSide; row += 3) {
        for (int32_t column = 1; column <= kSide; column += 3)
            rings.push_back(VCellRange::Cell(column + 1, row + 1));
    }
    const struct {
        const char* what;
        VCellRangeList added;
        VCellRangeList removed;
    } cases[] = {
        {"nothing", {}, {}},
        {"one cell", {VCellRange::Cell(4, 5)}, {}},
        {"odd cells", oddCells, {}},
        {"odd rows", oddRows, {}},
        {"even columns", evenColumns, {}},
        {"rows and columns", oddRows, {VCellRange::Columns(10, 20)}},
        {"cells apart", apart, {}},
        {"overlapping cells", cells(300), {}},
        {"overlapping cells with holes", cells(300), cells(60)},
        {"the sheet with holes", {VCellRange::All()}, apart},
        {"open to the end", {{5, 7, kEnd, 9}, {20, 30, 22, kEnd}, {1, 50, kEnd, kEnd}}, {{6, 51, 7, 52}}},
        {"beyond the grid", {{kSide - 2, kSide - 2, kSide + 5, kSide + 9}, {kSide + 2, 1, kSide + 4, 3}}, {}},
        {"rings", {VCellRange::All()}, rings},
    };
    for (const auto& [what, added, removed] : cases) {
        grid.SelectCellRanges(added, kReplace, 0, 0, false);
        grid.SelectCellRanges(removed, kRemove, 0, 0, false);
        ExpectPlainAnswers(what);
        if (!removed.empty()) {
            // A range taken out one by one, as a click with the control key does.
            grid.SelectCellRanges(added, kReplace, 0, 0, false);
            for (const VCellRange& range : removed)
                grid.SelectCellRange(range, kRemove, -1, -1, false);
            ExpectPlainAnswers(what);
        }
    }
}

// Where the list has ranges that overlap or aren't proper, which a view's selection doesn't, the answers still follow
// the list range by range.
TEST(SelectedRangesTest, AnswersFollowAnyListRangeByRange)
{
    std::mt19937 random(7);
    const auto number = [&](int32_t from, int32_t to) {
        return from + static_cast<int32_t>(random() % (to - from + 1));
    };
    for (int round = 0; round < 20; ++round) {
        VCellRangeList ranges;
        for (int count = 0; count < 200; ++count) {
            const int32_t left = number(-2, 40), top = number(-2, 40);
            ranges.emplace_back(left, top, count % 13 == 0 ? kEnd : left + number(-2, 6),
                                count % 17 == 0 ? kEnd : top + number(-2, 6));
        }
        SelectedRanges selected;
        selected = ranges;
        for (int question = 0; question < 300; ++question) {
            const int32_t column = number(-3, 50), row = number(-3, 50);
            ASSERT_EQ(selected.Holds(column, row), plain::Holds(ranges, column, row)) << round;
            ASSERT_EQ(selected.FirstHolding(column, row), plain::FirstHolding(ranges, column, row)) << round;
            const VCellRange range(column, row, column + number(-1, 8), row + number(-1, 8));
            ASSERT_EQ(selected.CoverAll(range), plain::SharesAddUp(ranges, range)) << round;
        }
        EXPECT_TRUE(selected.IsIndexed());
        // A change forgets the index, and the answers follow the changed list.
        selected.Edit().resize(ranges.size() / 2);
        ranges.resize(ranges.size() / 2);
        EXPECT_FALSE(selected.IsIndexed());
        for (int question = 0; question < 30; ++question) {
            const int32_t column = number(-3, 50), row = number(-3, 50);
            ASSERT_EQ(selected.FirstHolding(column, row), plain::FirstHolding(ranges, column, row)) << round;
        }
    }
}

// Undoing a clear of many found cells makes each of them current in turn, and each asked whether it was selected by
// going through the selected ranges up to its own: 200,000 cells took 23.5 s in the release build. The ranges looked
// at now grow with the number of cells, not with its square.
TEST_F(SelectionQueriesTest, MakingEachSelectedCellCurrentLooksAtFewRangesForEach)
{
    const auto looks = [this](int32_t cells) {
        auto& tall = *new VCellView(fWindow.get(), true, true, true, true, 3, 2 * cells, true, true, false);
        VCellRangeList ranges;
        for (int32_t row = 1; row < 2 * cells; row += 2)
            ranges.push_back(VCellRange::Cell(1, row));
        tall.SelectCellRanges(ranges, kReplace, 0, 0, false);
        for (const VCellRange& cell : ranges)
            tall.SetCurrentCell(cell.GetLeft(), cell.GetTop(), false, kQuiet);
        EXPECT_EQ(tall.GetSelection(), ranges);
        const int64_t looked = tall.GetSelectedRanges().Looks();
        DisposeFrame(&tall);
        return looked;
    };
    const int64_t few = looks(5'000), many = looks(20'000);
    EXPECT_LT(many, 8 * few) << few << " " << many;
    EXPECT_LT(many, int64_t{20'000} * 40) << many;
}

} // namespace
