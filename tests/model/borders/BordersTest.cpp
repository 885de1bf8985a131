// Borders: how they are stored, how they follow the cells, what a selection has in common, and how they are drawn.
#include "model/borders/tbEdgeList.h"
#include "tests/model/styles/StyleTestTools.h"
#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/model/SheetTest.h"

#include <random>

namespace {

// Lays borders on a sheet and compares the stored rectangles, the common border of a selection, or
// the painted pixels with what is expected. Vertical and horizontal lines are kept in two arrays,
// in which line n is the left or top side of column or row n, so the right side of column 4 is
// stored at 5. The fixture refers to the sheet's own edge list, so edits made through the sheet
// and directly on the list meet in the same data. Most storage tests compare text, which also
// fixes the order of the rectangles.
constexpr RGBLong kRed = MakeRGBLong(255, 0, 0);

// Takes a plain number so that tables and loops can also try values that are no drawable style,
// such as 255 for an edge that is left unset.
tbEdge Line(int style, RGBLong color = 0)
{
    return {static_cast<TBEdgeStyle>(style), color};
}

// The edge is first given to all six lines, then the two inner ones are unset again. Laying a
// frame therefore leaves the lines inside the range as they are.
tbBorder Frame(const tbEdge& edge)
{
    tbBorder border(edge);
    border.SetVInner({});
    border.SetHInner({});
    return border;
}

/// "left,top,right,bottom:style " for each rectangle.
std::string Describe(const tbEdgeArray& edges)
{
    std::string text;
    for (const tbRangeEdge& record : edges.Items()) {
        const tbRange& range = record.GetRange();
        for (const int32_t bound : {range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom()})
            text += std::to_string(bound) + ',';
        // The comma after the fourth bound becomes the colon before the style, as in "2,2,5,3:2 ".
        // The colour isn't part of the text.
        text.back() = ':';
        text += std::to_string(static_cast<int>(record.GetEdge().GetStyle())) + ' ';
    }
    return text;
}

struct BordersTest : SheetTest {
    std::string Columns() const { return Describe(edges.GetColumnEdges()); }
    std::string Rows() const { return Describe(edges.GetRowEdges()); }

    tbBorder CommonOf(const VCellRangeList& ranges)
    {
        // The selection is replaced each time, so one query doesn't affect the next.
        sheet.SelectCellRanges(ranges, CellSelectionAction::kReplace, kAutoCell, kAutoCell, false);
        tbBorder common;
        sheet.GetSelectedCellsBorder(common);
        return common;
    }

    void Paint(VOffscreenPainter& painter) const
    {
        edges.DoPaint(sheet, &painter, nullptr, VRect(0, 0, painter.GetWidth(), painter.GetHeight()), false);
    }

    tbEdgeList& edges = sheet.GetEdgeList();
};

TEST_F(BordersTest, EqualNeighboursShareARectangleAndUnsetEdgesStoreNothing)
{
    const struct {
        int left, inner, right;
        const char* stored;
    } cases[] = {{2, 2, 2, "2,2,5,3:2 "},
                 {2, 2, 1, "2,2,4,3:2 5,2,5,3:1 "},
                 {1, 2, 2, "2,2,2,3:1 3,2,5,3:2 "},
                 {255, 1, 3, "3,2,4,3:1 5,2,5,3:3 "},
                 {0, 255, 255, ""}};
    for (const auto& [left, inner, right, stored] : cases) {
        tbBorder border;
        border.SetLeft(Line(left));
        border.SetVInner(Line(inner));
        border.SetRight(Line(right));
        edges.Destroy();
        sheet.AddRangeBorder({2, 2, 4, 3}, border);
        EXPECT_EQ(Columns() + Rows(), stored);
    }

    edges.AddRangeColumnEdge({1, 1, 10, 10}, Line(1));
    // The new block cuts the old rectangle into the parts left, right, above and below it, in that
    // order, and is itself appended last.
    edges.AddRangeColumnEdge({4, 4, 5, 5}, Line(3));
    EXPECT_EQ(Columns(), "1,1,3,10:1 6,1,10,10:1 4,1,5,3:1 4,6,5,10:1 4,4,5,5:3 ");
}

TEST_F(BordersTest, RandomBordersReadAsInAPlainGridAlsoAfterStreaming)
{
    // Cells run from 1 to 14 and their lines from 1 to 15, so the arrays have 16 places, with
    // index 0 unused.
    constexpr int kSize = 14;
    tbEdge lefts[kSize + 2][kSize + 2];
    tbEdge tops[kSize + 2][kSize + 2];
    std::mt19937 random(7);
    const auto pick = [&](int from, int to) { return from + static_cast<int>(random() % (to - from + 1)); };
    // The plain model of laying a border: the first line takes the first edge, lines up to the
    // last cell the inner one, and the line after it the last one. An unset edge keeps what is
    // there, whereas style none clears it.
    const auto lay = [](tbEdge& segment, const tbBorder::Group& group, int line, int first, int last) {
        const tbEdge& edge = line == first ? group.fFirst : line <= last ? group.fInner : group.fLast;
        if (!edge.IsUnset())
            segment = edge.GetStyle() == TBEdgeStyle::kNone ? tbEdge() : edge;
    };

    for (int round = 0; round < 300; ++round) {
        tbBorder border;
        for (const auto set : {&tbBorder::SetLeft, &tbBorder::SetVInner, &tbBorder::SetRight, &tbBorder::SetTop,
                               &tbBorder::SetHInner, &tbBorder::SetBottom})
            (border.*set)(Line(pick(-1, 2), kRed));
        const int left = pick(1, kSize), right = pick(left, kSize), top = pick(1, kSize), bottom = pick(top, kSize);
        sheet.AddRangeBorder({left, top, right, bottom}, border);
        // One line more than there are cells is visited each way. The checks inside keep vertical
        // segments from running below the last row and horizontal ones from running past the last
        // column.
        for (int column = left; column <= right + 1; ++column) {
            for (int row = top; row <= bottom + 1; ++row) {
                if (row <= bottom)
                    lay(lefts[column][row], border.GetVerticals(), column, left, right);
                if (column <= right)
                    lay(tops[column][row], border.GetHorizontals(), row, top, bottom);
            }
        }
        // Borders pile up through all 300 rounds, but the grids are compared after every fiftieth
        // only, which makes six comparisons.
        if (round % 50 != 49)
            continue;

        tbEdgeList read;
        // The list is written out and read into an empty one, which must then answer like the
        // original.
        ASSERT_EQ(test::ReadHex(read, test::StoredHex(tbEdgeList(edges))), kNoError);
        for (const tbEdgeList* list : {&edges, &read}) {
            for (int column = 1; column <= kSize + 1; ++column) {
                for (int row = 1; row <= kSize + 1; ++row) {
                    tbEdge above, beside;
                    // The top edge comes first in the answer, then the left one.
                    list->GetBorder(column, row, above, beside);
                    ASSERT_TRUE(above == tops[column][row] && beside == lefts[column][row]) << column << ',' << row;
                }
            }
        }
    }
}

TEST_F(BordersTest, TheStoredFormIsFixedAndDamageStopsTheReader)
{
    edges.AddRangeRowEdge({1, 2, 3, 4}, Line(7, 0x332211));
    edges.AddRangeColumnEdge({5, 6, 7, 8}, Line(1, kNoColor));
    // One record takes 20 bytes: the style, three colour bytes with the lowest first, so 0x332211
    // is written 11 22 33, and four bounds of four bytes each.
    const std::string row = "0711223300000001000000020000000300000004";
    EXPECT_EQ(test::StoredHex(edges), "000100000001" + row + "000000010101020300000005000000060000000700000008");

    edges.Destroy();
    edges.AddRangeRowEdge({3, 4, 4, 4}, Line(1));
    // The count promises far more records than the one that follows, so the reader must stop at
    // the end of the data.
    EXPECT_EQ(test::ReadHex(edges, "00017FFFFFFF" + row + "0100"), kErrEndOfData);
    // The record read before the damage stays. It was laid over the existing line, which kept only
    // column 4 of its columns 3 and 4.
    EXPECT_EQ(Rows(), "4,4,4,4:1 1,2,3,4:7 ");
    EXPECT_EQ(test::ErrorOf([&] { test::ReadHex(edges, "0002"); }), TBLanguageErrorKind::kNewerVersion);
}

TEST_F(BordersTest, TheCommonBorderIsThatOfTheCellsOwnSides)
{
    // The vertical edge first fills all six lines, then the horizontal one replaces the three that
    // run across.
    const auto both = [](const tbEdge& vertical, const tbEdge& horizontal) {
        tbBorder border(vertical);
        border.SetTop(horizontal);
        border.SetHInner(horizontal);
        border.SetBottom(horizontal);
        return border;
    };
    // While no line is stored at all, the common border is unset rather than none. Cells 7,7 to
    // 8,8 below get style 0 for the verticals once vertical lines exist elsewhere.
    EXPECT_TRUE(CommonOf({{1, 1, 2, 2}}) == tbBorder());

    edges.AddRangeColumnEdge({1, 1, 2, 2}, Line(1, kRed));
    edges.AddRangeColumnEdge({3, 1, 3, 2}, Line(3));
    EXPECT_TRUE(CommonOf({{1, 1, 2, 2}}) == both(Line(1, kRed), {}));
    EXPECT_TRUE(CommonOf({{7, 7, 8, 8}}) == both(Line(0), {}));

    // The horizontal lines come in two pieces, the second of which lies over vertical lines of one style only.
    edges.AddRangeRowEdge({1, 1, 2, 2}, Line(2));
    edges.AddRangeRowEdge({3, 1, 3, 2}, Line(2));
    EXPECT_TRUE(CommonOf({{1, 1, 3, 2}}) == both({}, Line(2)));
    EXPECT_TRUE(CommonOf({{1, 1, 1, 1}, {3, 2, 3, 2}}) == both({}, Line(2)));
    // Row 3 has neither kind of line while rows 1 and 2 have both, so nothing is common.
    EXPECT_TRUE(CommonOf({{1, 1, 2, 3}}) == tbBorder());
}

TEST_F(BordersTest, ABorderOnTheSelectionStopsAtTheSheetAndIsUndone)
{
    sheet.SetCellRowCount(9, true);
    sheet.SelectCols(2, 1, CellSelectionAction::kReplace, 2, 1, false);
    sheet.SetSelectedCellsBorder(Frame(Line(2)), true);
    // The selected column ends at row 9, so the bottom line is stored at 10 and the right one at
    // 3, each one past the last cell.
    const std::string framed = "2,1,2,9:2 3,1,3,9:2 2,1,2,1:2 2,10,2,10:2 ";
    EXPECT_EQ(Columns() + Rows(), framed);
    EXPECT_TRUE(sheet.GetLastBorder() == Frame(Line(2)));

    int32_t column, row;
    EXPECT_TRUE(sheet.GetLastPrintableCell(column, row));
    // The right line counts for column 3, where it is stored, while the row stays at 9, the last
    // one of the sheet.
    EXPECT_EQ((tbCell{column, row}), (tbCell{3, 9}));

    sheet.DoUndo();
    EXPECT_FALSE(sheet.GetLastPrintableCell(column, row));
    sheet.DoRedo();
    EXPECT_EQ(Columns() + Rows(), framed);
}

TEST_F(BordersTest, LinesFollowInsertedAndDeletedRowsAndColumns)
{
    edges.AddRangeColumnEdge({3, 1, 3, 10}, Line(1));
    for (const tbRange& range : {tbRange(1, 5, 4, 5), {5, 3, 6, 8}, {1, 6, 4, 6}})
        edges.AddRangeRowEdge(range, Line(1));
    edges.InsertRows(5, 2);
    EXPECT_EQ(Columns() + Rows(), "3,1,3,12:1 1,5,4,5:1 5,3,6,10:1 1,8,4,8:1 ");
    edges.DelRows(5, 2);
    EXPECT_EQ(Columns() + Rows(), "3,1,3,10:1 1,5,4,5:1 5,3,6,8:1 1,6,4,6:1 ");

    edges.Destroy();
    int style = 0;
    for (const tbRange& range : {tbRange(6, 1, 7, 10), {9, 1, 9, 1}, {5, 1, 5, 10}, {8, 1, 8, 10}})
        edges.AddRangeColumnEdge(range, Line(++style));
    edges.AddRangeRowEdge({5, 1, 7, 1}, Line(1));
    edges.AddRangeRowEdge({4, 2, 9, 2}, Line(1));
    edges.DelCols(5, 3);
    EXPECT_EQ(Columns() + Rows(), "6,1,6,1:2 5,1,5,10:3 5,1,5,10:4 4,2,6,2:1 ");
    EXPECT_TRUE(edges.GetColumnEdges().Find(5, 4) == Line(3));
    edges.InsertCols(5, 1);
    EXPECT_EQ(Columns() + Rows(), "7,1,7,1:2 5,1,5,10:3 5,1,5,10:4 4,2,7,2:1 ");
}

TEST_F(BordersTest, AFrameGoesWithItsCell)
{
    using enum TBCellMoveMode;
    sheet.SetCellColCount(9, true);
    sheet.SetCellRowCount(9, true);
    const struct {
        tbRange source;
        tbCell to;
        TBCellMoveMode mode;
        tbCell framed;
    } cases[] = {{{5, 5, 5, 5}, {9, 9}, kMove, {9, 9}},      {{4, 4, kOpenBound, kOpenBound}, {3, 2}, kMove, {4, 3}},
                 {{5, 4, 5, 9}, {5, 2}, kShiftUp, {5, 3}},   {{5, 4, 5, 9}, {5, 6}, kShiftDown, {5, 7}},
                 {{4, 5, 9, 5}, {3, 5}, kShiftLeft, {4, 5}}, {{2, 5, 9, 5}, {4, 5}, kShiftRight, {7, 5}},
                 {{2, 4, 2, 9}, {2, 6}, kShiftDown, {5, 5}}};
    // The expected text comes from laying the frame straight at its destination. In the last case
    // another column is shifted, so the frame must stay at 5,5.
    for (const auto& [source, to, mode, framed] : cases) {
        edges.Destroy();
        sheet.AddRangeBorder(VCellRange::Cell(framed.fColumn, framed.fRow), Frame(Line(1)));
        const std::string expected = Columns() + Rows();
        edges.Destroy();
        sheet.AddRangeBorder(VCellRange::Cell(5, 5), Frame(Line(1)));
        edges.MoveCells(sheet, source, to.fColumn, to.fRow, mode);
        EXPECT_EQ(Columns() + Rows(), expected);
    }

    edges.Destroy();
    edges.AddRangeColumnEdge({1, 1, 5, 3}, Line(1));
    edges.MoveCells(sheet, {2, 2, 3, 2}, 9, 8, kMove);
    EXPECT_EQ(Columns(), "1,1,5,1:1 1,3,5,3:1 1,2,1,2:1 5,2,5,2:1 9,8,10,8:1 ");
}

TEST_F(BordersTest, ClearingKeepsAnOutlineThatBelongsToALargerBorder)
{
    sheet.AddRangeBorder({1, 1, 5, 5}, tbBorder(Line(1)));
    edges.ClearRange({2, 2, 3, 3});
    for (int32_t along = 1; along <= 5; ++along) {
        for (int32_t line = 1; line <= 6; ++line) {
            const bool inner = line == 3 && (along == 2 || along == 3);
            EXPECT_EQ(edges.GetColumnEdges().Find(line, along).IsUnset(), inner);
            EXPECT_EQ(edges.GetRowEdges().Find(along, line).IsUnset(), inner);
        }
    }

    edges.Destroy();
    sheet.AddRangeBorder({2, 2, 3, 3}, Frame(Line(1)));
    edges.ClearRange({2, 2, 3, 3});
    EXPECT_TRUE(edges.IsEmpty());
}

TEST_F(BordersTest, ASegmentIsFittedToWhatMeetsIt)
{
    const tbEdge none;
    // A joint holds the edge that crosses before the segment, the one that continues it, and the
    // one that crosses after. Style 1 alone would cover 10 to 30; crossing style 5 lengthens it by
    // two pixels at each end, and style 12 shortens it by two.
    const struct {
        int style;
        tbEdge::Joint joint;
        platform::Box ink;
    } cases[] = {{3, {}, {10, 9, 31, 12}},
                 {1, {Line(5), none, Line(5)}, {8, 10, 33, 11}},
                 {7, {Line(7), none, Line(7)}, {11, 9, 30, 12}},
                 {7, {none, none, Line(7)}, {9, 9, 32, 12}},
                 {1, {Line(12), none, Line(12)}, {12, 10, 29, 11}},
                 {1, {none, Line(7), Line(12)}, {12, 10, 29, 11}},
                 {20, {}, {}}};
    for (const auto& [style, joint, ink] : cases) {
        VOffscreenPainter across(40, 40), down(40, 40);
        Line(style).DoPaintHorizontal(&across, 10, 10, 30, 10, joint, joint);
        Line(style).DoPaintVertical(&down, 10, 10, 10, 30, joint, joint);
        EXPECT_EQ(test::InkBounds(across), ink) << style;
        // A vertical segment must be the mirror image of the horizontal one, so the axes of the
        // expected box are swapped: {10, 9, 31, 12} becomes {9, 10, 12, 31}.
        EXPECT_EQ(test::InkBounds(down), (platform::Box{ink.top, ink.left, ink.bottom, ink.right})) << style;
    }
}

TEST_F(BordersTest, TheLinesAfterTheLastCellAreDrawn)
{
    sheet.SetCellColCount(2, true);
    sheet.SetCellRowCount(2, true);
    sheet.AddRangeBorder({2, 2, kOpenBound, kOpenBound}, Frame(Line(1, kRed)));
    VOffscreenPainter painter(300, 100);
    Paint(painter);
    VRect cell;
    sheet.GetCellRect(2, 2, cell, false);
    // Lines are drawn one pixel before the start of their column or row. The right and bottom ones
    // therefore lie on the last pixels of cell 2,2, although no third column or row exists.
    EXPECT_EQ(test::InkBounds(painter),
              (platform::Box{cell.GetLeft() - 1, cell.GetTop() - 1, cell.GetRight(), cell.GetBottom()}));
    EXPECT_EQ(test::PixelAt(painter, cell.GetRight() - 1, cell.GetTop() + 5), 0xFF0000u);
    EXPECT_EQ(test::PixelAt(painter, cell.GetLeft() + 5, cell.GetBottom() - 1), 0xFF0000u);
}

TEST_F(BordersTest, EveryStyleClosesItsCornersAndHasASample)
{
    sheet.SetColWidth(30, kDefaultLine, RedrawMode::kNone);
    sheet.SetRowHeight(20, kDefaultLine, RedrawMode::kNone);
    VOffscreenPainter painter(680, 420);
    for (int style = 1; style <= 14; ++style) {
        // Seven styles stand side by side, three columns apart, and the next seven start seven
        // rows lower: style 8 begins at column 2, row 9.
        const int32_t left = 2 + (style - 1) % 7 * 3;
        const int32_t top = 2 + (style - 1) / 7 * 7;
        tbBorder thinInside(Line(1, kRed));
        sheet.AddRangeBorder({left, top, left + 1, top + 1}, tbBorder(Line(style)));
        sheet.AddRangeBorder({left, top + 3, left + 1, top + 4}, thinInside);
        // The frame is laid after the thin red grid and leaves its inner lines alone, so thick
        // outlines are drawn with thin lines meeting them.
        sheet.AddRangeBorder({left, top + 3, left + 1, top + 4}, Frame(Line(style)));
    }
    Paint(painter);
    for (int style = 1; style <= 14; ++style) {
        // The outermost pixel of the top line lies straight above that of the left line.
        const int32_t x = sheet.GetColLeft(2 + (style - 1) % 7 * 3, false) - 1;
        const int32_t y = sheet.GetRowTop(2 + (style - 1) / 7 * 7, false) - 1;
        const int32_t reach = Line(style).GetRightInnerOffset();
        // The same offset in both directions puts the pixel on the diagonal of the corner, where a
        // gap between the two lines would show as not black.
        EXPECT_EQ(test::PixelAt(painter, x + reach, y + reach), 0u) << style;
    }

    for (int style = -1; style <= 14; ++style) {
        VOffscreenPainter sample(70, 20);
        Line(style).DoPaintSample(&sample, 0, 0, 70, 20);
        EXPECT_NE(test::InkBounds(sample), platform::Box{}) << style;
        // The samples are also drawn below the grids, eight to a row, only for the snapshot. The
        // extra one 16 pixels wide isn't checked by itself either.
        Line(style).DoPaintSample(&painter, 20 + (style + 1) % 8 * 80, 320 + (style + 1) / 8 * 30, 70, 20);
    }
    Line(13).DoPaintSample(&painter, 20, 380, 16, 20);
    test::SaveSnapshot(painter, "border-styles");
}

} // namespace
