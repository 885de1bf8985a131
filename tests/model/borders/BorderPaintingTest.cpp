// Border painting: a line of many cells is drawn in few strokes, with the pixels of a segment drawn for each cell.
#include "graphics/images/VPictData.h"
#include "graphics/painters/VOffscreenPainter.h"
#include "graphics/painters/VPictureRecorder.h"
#include "gridview/geometry/GridAxis.h"
#include "model/borders/tbEdgeList.h"
#include "model/ranges/RangePieces.h"
#include "platform/base/Saturate.h"
#include "tests/support/graphics/GraphicsTest.h"
#include "tests/support/model/SheetTest.h"

#include <random>

namespace {

/// The drawing of borders one segment for each side of each covered cell, each fitted to the six segments that meet
/// its ends: what a drawing in strokes must match.
class CellByCell {
public:
    CellByCell(const tbTabulon& view, VPainter& painter, bool scaled)
        : fRows(view.GetEdgeList().GetRowEdges())
        , fColumns(view.GetEdgeList().GetColumnEdges())
        , fView(view)
        , fPainter(painter)
        , fScaled(scaled)
    {
    }

    void Paint(const VRect& area) const
    {
        int32_t left, top, right, bottom;
        fView.FindCellPinned(area.GetLeft(), area.GetTop(), left, top, fScaled);
        fView.FindCellPinned(area.GetRight(), area.GetBottom(), right, bottom, fScaled);
        fPainter.SetLineStdPattern(PatternStyle::kSolid);
        PaintEach(fRows, {left, top, right, LineAfter(bottom)}, true);
        PaintEach(fColumns, {left, top, LineAfter(right), bottom}, false);
        fPainter.SetLineWidth(1);
    }

private:
    struct Span {
        int32_t start;
        int32_t size;
    };

    Span SpanOf(const GridAxis& axis, int32_t line, int64_t origin) const
    {
        if (line <= axis.fCount)
            return {Saturate<int32_t>(axis.GetStart(line, fScaled) - origin), axis.GetSize(line, fScaled)};
        return {Saturate<int32_t>(axis.GetEnd(axis.fCount, fScaled) - origin), axis.GetSize(axis.fCount, fScaled)};
    }

    static tbEdge InLine(const tbEdgeArray& edges, const tbRangeEdge& record, int32_t column, int32_t row)
    {
        return record.GetRange().Contains(column, row) ? record.GetEdge() : edges.Find(column, row);
    }

    void PaintEach(const tbEdgeArray& edges, const tbRange& visible, bool horizontal) const
    {
        for (const tbRangeEdge& record : edges.FindOverlapping(visible)) {
            const tbRange part = OverlapOf(record.GetRange(), visible);
            for (int32_t row = part.GetTop(); row <= part.GetBottom(); ++row) {
                const Span down = SpanOf(fView.GetRowAxis(), row, fView.GetOriginY(fScaled));
                for (int32_t column = part.GetLeft(); column <= part.GetRight() && down.size != 0; ++column) {
                    const Span along = SpanOf(fView.GetColAxis(), column, fView.GetOriginX(fScaled));
                    const VRect grid(along.start - 1, down.start - 1, along.size, down.size);
                    if (along.size == 0)
                        continue;
                    if (horizontal) {
                        const auto joint = [&](int32_t line, int32_t neighbour) -> tbEdge::Joint {
                            return {fColumns.Find(line, row - 1), InLine(fRows, record, neighbour, row),
                                    fColumns.Find(line, row)};
                        };
                        record.GetEdge().DoPaintHorizontal(&fPainter, grid.GetLeft(), grid.GetTop(), grid.GetRight(),
                                                           grid.GetTop(), joint(column, column - 1),
                                                           joint(column + 1, column + 1));
                    } else {
                        const auto joint = [&](int32_t line, int32_t neighbour) -> tbEdge::Joint {
                            return {fRows.Find(column - 1, line), InLine(fColumns, record, column, neighbour),
                                    fRows.Find(column, line)};
                        };
                        record.GetEdge().DoPaintVertical(&fPainter, grid.GetLeft(), grid.GetTop(), grid.GetLeft(),
                                                         grid.GetBottom(), joint(row, row - 1),
                                                         joint(row + 1, row + 1));
                    }
                }
            }
        }
    }

    const tbEdgeArray& fRows;
    const tbEdgeArray& fColumns;
    const tbTabulon& fView;
    VPainter& fPainter;
    bool fScaled;
};

tbEdge Line(int style, RGBLong color)
{
    return {static_cast<TBEdgeStyle>(style), color};
}

/// How many pixels differ, and where the first one lies.
std::string Differences(const std::vector<uint32_t>& drawn, const std::vector<uint32_t>& expected, int32_t width)
{
    size_t count = 0, first = 0;
    for (size_t i = drawn.size(); i-- > 0;) {
        if (drawn[i] != expected[i])
            ++count, first = i;
    }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels, the first at (" + std::to_string(first % width) + ", "
           + std::to_string(first / width) + ")";
}

struct BorderPaintingTest : test::SheetTest {
    /// Both drawings of an area of `width` by `height` pixels.
    std::pair<std::vector<uint32_t>, std::vector<uint32_t>> Drawn(int32_t width, int32_t height, bool scaled)
    {
        VOffscreenPainter inStrokes(width, height);
        VOffscreenPainter byCell(width, height);
        const VRect area(0, 0, width, height);
        sheet.GetEdgeList().DoPaint(sheet, &inStrokes, nullptr, area, scaled);
        CellByCell(sheet, byCell, scaled).Paint(area);
        return {test::PixelsOf(inStrokes), test::PixelsOf(byCell)};
    }

    /// The bytes of a picture of the borders of an area.
    size_t Recorded(const VRect& area, int32_t unseen)
    {
        VPictureRecorder recorder(0, 0, area.GetWidth(), area.GetHeight());
        recorder.SetUnseenLength(unseen);
        sheet.GetEdgeList().DoPaint(sheet, &recorder, nullptr, area, false);
        return recorder.GetImage()->GetSize();
    }
};

// Random borders of every style and three colours, laid over each other, on columns and rows of many sizes, some
// hidden and some shorter than a thick pen, drawn with and without a zoom: every pixel is the one that the
// segments of each cell give.
TEST_F(BorderPaintingTest, StrokesGiveThePixelsOfASegmentForEachCell)
{
    const RGBLong colours[] = {MakeRGBLong(0, 0, 0), MakeRGBLong(255, 0, 0), MakeRGBLong(0, 0, 255)};
    std::mt19937 random(11);
    const auto pick = [&](int from, int to) { return from + static_cast<int>(random() % (to - from + 1)); };
    int different = 0;
    for (int scene = 0; scene < 24; ++scene) {
        sheet.GetEdgeList().Destroy();
        for (int line = 1; line <= 30; ++line) {
            const auto size = [&](int usual) { return pick(0, 5) == 0 ? pick(0, 3) * pick(1, 4) : usual; };
            sheet.SetColWidth(size(pick(12, 40)), line, RedrawMode::kNone);
            sheet.SetRowHeight(size(pick(10, 24)), line, RedrawMode::kNone);
        }
        if (scene % 6 == 5) {
            sheet.SetCellColCount(12, true);
            sheet.SetCellRowCount(16, true);
        }
        for (int laid = 0; laid < 40; ++laid) {
            tbBorder border;
            for (const auto set : {&tbBorder::SetLeft, &tbBorder::SetVInner, &tbBorder::SetRight, &tbBorder::SetTop,
                                   &tbBorder::SetHInner, &tbBorder::SetBottom}) {
                const int style = pick(-1, 14);
                (border.*set)(style < 0 ? tbEdge() : Line(style, colours[pick(0, 2)]));
            }
            const int left = pick(1, 20), top = pick(1, 24);
            const bool far = pick(0, 7) == 0;
            sheet.AddRangeBorder({left, top, far ? kOpenBound : pick(left, 22), far ? kOpenBound : pick(top, 28)},
                                 border);
        }
        if (scene % 4 == 3)
            sheet.GetEdgeList().DelCols(pick(2, 8), pick(1, 3));
        const bool scaled = scene % 3 != 0;
        sheet.SetZoom(scene % 3 == 1 ? 50 : scene % 3 == 2 ? 150 : 100, RedrawMode::kNone);
        const auto [inStrokes, byCell] = Drawn(700, 500, scaled);
        ASSERT_EQ(Differences(inStrokes, byCell, 700), "") << "scene " << scene;
        different += std::ranges::count_if(byCell, [](uint32_t pixel) { return pixel != 0xFFFFFF; }) > 500;
    }
    EXPECT_GE(different, 20);
}

// Select All and a border: a line of the whole sheet costs what crosses it, not its cells. Four times the cells take
// about twice the strokes, one for each line, where crossing single lines meet. Double lines that cross leave a gap
// at each joint, which each cell's segment keeps, unless the painter's output can't show a gap that short.
TEST_F(BorderPaintingTest, ABorderOverTheWholeSheetCostsItsLines)
{
    const struct {
        int inner;
        int outline;
        int32_t unseen;
    } cases[] = {{1, 1, 0}, {13, 7, 0}, {4, 12, 0}, {7, 7, 2}, {12, 10, 4}};
    for (const auto& [inner, outline, unseen] : cases) {
        tbBorder border(Line(inner, 0));
        border.SetLeft(Line(outline, 0));
        border.SetTop(Line(outline, 0));
        sheet.GetEdgeList().Destroy();
        sheet.AddRangeBorder(VCellRange(1, 1, kOpenBound, kOpenBound), border);
        const size_t small = Recorded({0, 0, 40 * 64, 60 * 17}, unseen);
        const size_t large = Recorded({0, 0, 80 * 64, 120 * 17}, unseen);
        EXPECT_LT(large, small * 5 / 2) << inner;
    }
}

} // namespace
