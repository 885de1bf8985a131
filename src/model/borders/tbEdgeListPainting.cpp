// Draws the stored segments over the grid: the horizontal ones, then the vertical ones, each in stored order. The
// grid line of a cell lies one pixel left of and above its rectangle.
#include "graphics/painters/VPainter.h"
#include "model/borders/tbEdgeList.h"
#include "model/ranges/RangePieces.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"

namespace {

/// How far a line can reach beyond its cell.
constexpr int32_t kReach = 4;

struct Span {
    int32_t start;
    int32_t size;
};

/// The line after the last one is placed as if a copy of the last followed. Starts count from `origin`.
Span SpanOf(const GridAxis& axis, int32_t line, bool scaled, int64_t origin)
{
    if (line <= axis.fCount)
        return {Saturate<int32_t>(axis.GetStart(line, scaled) - origin), axis.GetSize(line, scaled)};
    return {Saturate<int32_t>(axis.GetEnd(axis.fCount, scaled) - origin), axis.GetSize(axis.fCount, scaled)};
}

class BorderPainter {
public:
    BorderPainter(const tbEdgeList& edges, const tbTabulon& view, VPainter* painter, const VRegion* region, bool scaled)
        : fRows(edges.GetRowEdges())
        , fColumns(edges.GetColumnEdges())
        , fView(view)
        , fPainter(painter)
        , fRegion(region)
        , fScaled(scaled)
    {
    }

    void Paint(const VRect& area) const
    {
        int32_t left, top, right, bottom;
        fView.FindCellPinned(area.GetLeft(), area.GetTop(), left, top, fScaled);
        fView.FindCellPinned(area.GetRight(), area.GetBottom(), right, bottom, fScaled);
        PaintEach(fRows, {left, top, right, LineAfter(bottom)}, &BorderPainter::PaintTopSide);
        PaintEach(fColumns, {left, top, LineAfter(right), bottom}, &BorderPainter::PaintLeftSide);
    }

private:
    using PaintSide = void (BorderPainter::*)(const tbRangeEdge&, int32_t column, int32_t row, const VRect&) const;

    void PaintEach(const tbEdgeArray& edges, const tbRange& visible, PaintSide paintSide) const
    {
        for (const tbRangeEdge& record : edges.FindOverlapping(visible)) {
            const tbRange part = OverlapOf(record.GetRange(), visible);
            for (int32_t row = part.GetTop(); row <= part.GetBottom() && row != kOpenBound; ++row) {
                const Span down = SpanOf(fView.GetRowAxis(), row, fScaled, fView.GetOriginY(fScaled));
                if (down.size == 0)
                    continue;
                for (int32_t column = part.GetLeft(); column <= part.GetRight() && column != kOpenBound; ++column) {
                    const Span along = SpanOf(fView.GetColAxis(), column, fScaled, fView.GetOriginX(fScaled));
                    const VRect grid(along.start - 1, down.start - 1, along.size, down.size);
                    if (along.size != 0 && IsShown(grid))
                        (this->*paintSide)(record, column, row, grid);
                }
            }
        }
    }

    bool IsShown(VRect grid) const
    {
        grid.SetPosByOffset(1, 1);
        grid.Inset(-kReach, -kReach);
        return fRegion ? fRegion->Overlaps(grid) : fPainter->VRectIsInClip(grid);
    }

    /// A neighbour inside the same rectangle needs no look-up.
    static tbEdge InLine(const tbEdgeArray& edges, const tbRangeEdge& record, int32_t column, int32_t row)
    {
        return record.GetRange().Contains(column, row) ? record.GetEdge() : edges.Find(column, row);
    }

    void PaintTopSide(const tbRangeEdge& record, int32_t column, int32_t row, const VRect& grid) const
    {
        const auto joint = [&](int32_t line, int32_t neighbour) -> tbEdge::Joint {
            return {fColumns.Find(line, row - 1), InLine(fRows, record, neighbour, row), fColumns.Find(line, row)};
        };
        record.GetEdge().DoPaintHorizontal(fPainter, grid.GetLeft(), grid.GetTop(), grid.GetRight(), grid.GetTop(),
                                           joint(column, column - 1), joint(column + 1, column + 1));
    }

    void PaintLeftSide(const tbRangeEdge& record, int32_t column, int32_t row, const VRect& grid) const
    {
        const auto joint = [&](int32_t line, int32_t neighbour) -> tbEdge::Joint {
            return {fRows.Find(column - 1, line), InLine(fColumns, record, column, neighbour),
                    fRows.Find(column, line)};
        };
        record.GetEdge().DoPaintVertical(fPainter, grid.GetLeft(), grid.GetTop(), grid.GetLeft(), grid.GetBottom(),
                                         joint(row, row - 1), joint(row + 1, row + 1));
    }

    const tbEdgeArray& fRows;
    const tbEdgeArray& fColumns;
    const tbTabulon& fView;
    VPainter* fPainter;
    const VRegion* fRegion;
    bool fScaled;
};

} // namespace

void tbEdgeList::DoPaint(const tbTabulon& view, VPainter* painter, const VRegion* region, const VRect& area,
                         bool scaled) const
{
    if (IsEmpty())
        return;
    painter->SetLineStdPattern(PatternStyle::kSolid);
    BorderPainter(*this, view, painter, region, scaled).Paint(area);
    painter->SetLineWidth(1);
}
