// Draws the stored segments over the grid: the horizontal ones, then the vertical ones, each in stored order. The
// grid line of a cell lies one pixel left of and above its rectangle.
//
// A rectangle is drawn line by line. Along a line, the segments of its cells meet the same crossing lines wherever
// the same rectangles cross it, so the line is cut only where a crossing rectangle begins or ends, or a hidden line
// lies between two cells. The cells between two cuts share one kind of joint: where it leaves no gap, their segments
// are one stroke. A line then costs what crosses it, not its cells, and a page at a small scale costs its lines.
#include "graphics/painters/VPainter.h"
#include "gridview/geometry/GridAxis.h"
#include "gridview/geometry/ShownLines.h"
#include "model/borders/tbEdgeList.h"
#include "model/borders/tbEdgeRun.h"
#include "model/ranges/RangePieces.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <span>

namespace {

/// How far a line can reach beyond its cell.
constexpr int32_t kReach = 4;

using Lines = std::span<const ShownLine>;

/// The lines from `first` to `last` that take up room. The line after the last one is placed as if a copy of the last
/// followed.
std::vector<ShownLine> ShownLinesTo(const GridAxis& axis, int32_t first, int32_t last, bool scaled, int64_t origin)
{
    std::vector<ShownLine> lines = ListShownLines(axis, first, std::min(last, axis.fCount), scaled, origin);
    const int32_t after = axis.fCount + 1;
    if (axis.fCount > 0 && first <= after && after <= last) {
        if (const int32_t size = axis.GetSize(axis.fCount, scaled); size != 0)
            lines.push_back({after, Saturate<int32_t>(axis.GetEnd(axis.fCount, scaled) - origin), size});
    }
    return lines;
}

/// Those of `lines` numbered from `first` to `last`.
Lines Between(Lines lines, int32_t first, int32_t last)
{
    const auto begin = std::ranges::lower_bound(lines, first, {}, &ShownLine::fNumber);
    const auto end = std::ranges::upper_bound(begin, lines.end(), last, {}, &ShownLine::fNumber);
    return {begin, end};
}

/// The segments that run one way, and the lines that cross them. A segment's cell is named by its place along the
/// line and by the line.
struct Pass {
    bool fHorizontal;
    const tbEdgeArray& fSegments;
    const tbEdgeArray& fCrossing;

    tbEdge Cross(int32_t along, int32_t line) const
    {
        return fHorizontal ? fCrossing.Find(along, line) : fCrossing.Find(line, along);
    }
    tbEdge Segment(int32_t along, int32_t line) const
    {
        return fHorizontal ? fSegments.Find(along, line) : fSegments.Find(line, along);
    }
    bool Holds(const tbRange& range, int32_t along, int32_t line) const
    {
        return fHorizontal ? range.Contains(along, line) : range.Contains(line, along);
    }
    int32_t AlongFirst(const tbRange& range) const { return fHorizontal ? range.GetLeft() : range.GetTop(); }
    int32_t AlongLast(const tbRange& range) const { return fHorizontal ? range.GetRight() : range.GetBottom(); }
    int32_t LineFirst(const tbRange& range) const { return fHorizontal ? range.GetTop() : range.GetLeft(); }
    int32_t LineLast(const tbRange& range) const { return fHorizontal ? range.GetBottom() : range.GetRight(); }
    tbRange Make(int32_t alongFirst, int32_t lineFirst, int32_t alongLast, int32_t lineLast) const
    {
        return fHorizontal ? tbRange(alongFirst, lineFirst, alongLast, lineLast)
                           : tbRange(lineFirst, alongFirst, lineLast, alongLast);
    }
};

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
        const std::vector<ShownLine> columns =
            ShownLinesTo(fView.GetColAxis(), left, LineAfter(right), fScaled, fView.GetOriginX(fScaled));
        const std::vector<ShownLine> rows =
            ShownLinesTo(fView.GetRowAxis(), top, LineAfter(bottom), fScaled, fView.GetOriginY(fScaled));
        PaintPass({true, fRows, fColumns}, {left, top, right, LineAfter(bottom)}, Between(columns, left, right), rows);
        PaintPass({false, fColumns, fRows}, {left, top, LineAfter(right), bottom}, Between(rows, top, bottom), columns);
    }

private:
    /// The cells of one line of one rectangle, and what it takes to draw them.
    struct LineOfCells {
        const Pass& pass;
        const tbRangeEdge& record;
        const ShownLine& line;
        Lines cells;
        /// For each cell, how many before it are too short to be drawn with their neighbours.
        std::span<const int32_t> shortBefore;
        tbEdgeRun& run;
    };

    void PaintPass(const Pass& pass, const tbRange& visible, Lines along, Lines across) const
    {
        if (pass.fSegments.IsEmpty() || along.empty() || across.empty())
            return;
        std::vector<int32_t> shortBefore(along.size() + 1);
        for (size_t i = 0; i < along.size(); ++i)
            shortBefore[i + 1] = shortBefore[i] + (along[i].fSize < tbEdgeRun::kLongEnough ? 1 : 0);

        for (const tbRangeEdge& record : pass.fSegments.FindOverlapping(visible)) {
            const tbRange part = OverlapOf(record.GetRange(), visible);
            const Lines cells = Between(along, pass.AlongFirst(part), pass.AlongLast(part));
            if (cells.empty())
                continue;
            const auto shortOfCells =
                std::span<const int32_t>(shortBefore).subspan(cells.data() - along.data(), cells.size() + 1);
            for (const ShownLine& line : Between(across, pass.LineFirst(part), pass.LineLast(part))) {
                tbEdgeRun run(*fPainter, record.GetEdge(), pass.fHorizontal, line.fStart - 1);
                PaintLine({pass, record, line, cells, shortOfCells, run});
                run.Finish();
            }
        }
    }

    void PaintLine(const LineOfCells& of) const
    {
        const std::vector<int64_t> cuts = FindCuts(of);
        const Lines& cells = of.cells;
        for (size_t first = 0; first < cells.size();) {
            const int32_t number = cells[first].fNumber;
            const auto nextCut = std::ranges::upper_bound(cuts, int64_t{number});
            const int64_t before = nextCut != cuts.end() ? *nextCut : INT64_MAX;
            const int64_t shift = int64_t{number} - static_cast<int64_t>(first);
            // The cells that follow without a hidden line between them, up to the next cut.
            size_t last = first;
            size_t beyond = cells.size();
            while (last + 1 < beyond) {
                const size_t middle = last + (beyond - last) / 2;
                if (cells[middle].fNumber - static_cast<int64_t>(middle) == shift && cells[middle].fNumber < before)
                    last = middle;
                else
                    beyond = middle;
            }
            PaintPiece(of, first, last);
            first = last + 1;
        }
    }

    /// Where, along the line, what crosses it may change.
    std::vector<int64_t> FindCuts(const LineOfCells& of) const
    {
        const Pass& pass = of.pass;
        const int32_t line = of.line.fNumber;
        const tbRange crossing =
            pass.Make(of.cells.front().fNumber, std::max(line - 1, 1), LineAfter(of.cells.back().fNumber), line);
        std::vector<int64_t> cuts;
        for (const tbRangeEdge& across : pass.fCrossing.FindOverlapping(crossing)) {
            cuts.push_back(pass.AlongFirst(across.GetRange()));
            cuts.push_back(int64_t{pass.AlongLast(across.GetRange())} + 1);
        }
        std::ranges::sort(cuts);
        return cuts;
    }

    /// Cells `first` to `last` follow each other, and every joint between them is alike.
    void PaintPiece(const LineOfCells& of, size_t first, size_t last) const
    {
        const int32_t start = of.cells[first].fNumber;
        const int32_t end = of.cells[last].fNumber;
        const tbEdge::Joint atStart = JointAt(of, start, start - 1);
        const tbEdge::Joint atEnd = JointAt(of, LineAfter(end), LineAfter(end));
        if (first == last)
            return AddShown(of, first, last, atStart, atEnd);
        const tbEdge::Joint between = JointAt(of, start + 1, start);
        if (of.shortBefore[last + 1] == of.shortBefore[first] && of.run.JoinsAt(between))
            return AddShown(of, first, last, atStart, atEnd);
        for (size_t cell = first; cell <= last; ++cell)
            AddShown(of, cell, cell, cell == first ? atStart : between, cell == last ? atEnd : between);
    }

    /// At the grid line `along`, with the segment that continues through it at `inLine`.
    tbEdge::Joint JointAt(const LineOfCells& of, int32_t along, int32_t inLine) const
    {
        const Pass& pass = of.pass;
        const int32_t line = of.line.fNumber;
        const tbEdge continuing =
            pass.Holds(of.record.GetRange(), inLine, line) ? of.record.GetEdge() : pass.Segment(inLine, line);
        return {pass.Cross(along, line - 1), continuing, pass.Cross(along, line)};
    }

    void AddShown(const LineOfCells& of, size_t first, size_t last, const tbEdge::Joint& atStart,
                  const tbEdge::Joint& atEnd) const
    {
        const ShownLine& from = of.cells[first];
        const ShownLine& to = of.cells[last];
        const int32_t length = Saturate<int32_t>(int64_t{to.fStart} + to.fSize - from.fStart);
        VRect cells = of.pass.fHorizontal ? VRect(from.fStart, of.line.fStart, length, of.line.fSize)
                                          : VRect(of.line.fStart, from.fStart, of.line.fSize, length);
        cells.Inset(-kReach, -kReach);
        if (!(fRegion ? fRegion->Overlaps(cells) : fPainter->VRectIsInClip(cells))) {
            of.run.Break();
            return;
        }
        of.run.Add(from.fStart - 1, AddCoords(to.fStart - 1, to.fSize), atStart, atEnd);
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
