// How borders follow rows, columns and blocks. A line between two rows or columns belongs to both, so the edges that
// run along a change are treated otherwise than those that cross it.
#include "model/borders/tbEdgeList.h"
#include "model/ranges/RangePieces.h"
#include "model/tbTabulon.h"

namespace {

/// The rows or the columns of a rectangle.
struct Axis {
    int32_t (tbRange::*getStart)() const;
    int32_t (tbRange::*getEnd)() const;
    void (tbRangeEdge::*insert)(int32_t, int32_t);
    bool (tbRangeEdge::*remove)(int32_t, int32_t);
};

constexpr Axis kRows{&tbRange::GetTop, &tbRange::GetBottom, &tbRangeEdge::InsertRows, &tbRangeEdge::DelRows};
constexpr Axis kColumns{&tbRange::GetLeft, &tbRange::GetRight, &tbRangeEdge::InsertCols, &tbRangeEdge::DelCols};

void DropEmpty(tbRangeEdges& records)
{
    std::erase_if(records, [](const tbRangeEdge& record) { return record.GetRange().IsEmpty(); });
}

/// The line that closes a border stays with the cells before the insertion.
void InsertLines(const Axis& axis, tbRangeEdges& across, tbRangeEdges& along, int32_t at, int32_t count)
{
    for (tbRangeEdge& record : across)
        (record.*axis.insert)(at, count);
    for (tbRangeEdge& record : along) {
        if ((record.GetRange().*axis.getEnd)() != at)
            (record.*axis.insert)(at, count);
    }
    DropEmpty(across);
    DropEmpty(along);
}

/// The line before the deleted band stays. That after it goes, unless a border starts there.
void DeleteLines(const Axis& axis, tbRangeEdges& across, tbRangeEdges& along, int32_t first, int32_t count)
{
    for (tbRangeEdge& record : across)
        (record.*axis.remove)(first, count);
    for (tbRangeEdge& record : along) {
        const bool startsAfterBand = (record.GetRange().*axis.getStart)() == int64_t{first} + count;
        (record.*axis.remove)(startsAfterBand ? first : LineAfter(first), count);
    }
    DropEmpty(across);
    DropEmpty(along);
}

/// The left sides of the range's cells, and the line that closes it on the right.
tbRange ColumnLinesOf(tbRange range)
{
    range.SetRight(LineAfter(range.GetRight()));
    return range;
}

tbRange RowLinesOf(tbRange range)
{
    range.SetBottom(LineAfter(range.GetBottom()));
    return range;
}

/// The rectangles that meet a band, taken out of their array and cut at the band's sides.
class CutBand {
public:
    CutBand(tbEdgeArray& edges, const tbRange& band, const tbRange& sheetLines)
        : fEdges(edges)
        , fSheetLines(sheetLines)
    {
        for (const tbRangeEdge& record : edges.TakeOverlapping(band))
            Cut(record.GetRange(), record.GetEdge(), OverlapOf(record.GetRange(), band));
        DropEmpty(fInside);
    }

    tbRangeEdges& GetInside() { return fInside; }

    void MoveInside(int32_t columns, int32_t rows)
    {
        for (tbRangeEdge& record : fInside) {
            tbRange range = record.GetRange();
            range.SetPosByOffset(columns, rows);
            record.SetAll(range, record.GetEdge());
        }
    }

    void PutBack()
    {
        for (const tbRangeEdges* pieces : {&fOutside, &fInside}) {
            for (const tbRangeEdge& piece : *pieces)
                fEdges.Store(OverlapOf(piece.GetRange(), fSheetLines), piece.GetEdge());
        }
    }

private:
    void Cut(const tbRange& whole, const tbEdge& edge, const tbRange& inner)
    {
        const auto keep = [&](const tbRange& piece) { fOutside.emplace_back(piece, edge); };
        if (whole.GetTop() < inner.GetTop())
            keep({whole.GetLeft(), whole.GetTop(), whole.GetRight(), inner.GetTop() - 1});
        if (whole.GetBottom() > inner.GetBottom())
            keep({whole.GetLeft(), inner.GetBottom() + 1, whole.GetRight(), whole.GetBottom()});
        ForEachPieceAround({whole.GetLeft(), inner.GetTop(), whole.GetRight(), inner.GetBottom()}, inner, keep);
        fInside.emplace_back(OverlapOf(inner, fSheetLines), edge);
    }

    tbEdgeArray& fEdges;
    tbRange fSheetLines;
    tbRangeEdges fOutside;
    tbRangeEdges fInside;
};

/// Takes out the rectangles that meet `lines`, and puts back what reaches beyond them. A part that goes on sideways
/// (`keptColumns` 1) or up or down (`keptRows` 1) keeps the outline that it starts from.
void ClearLines(tbEdgeArray& edges, const tbRange& lines, int32_t keptColumns, int32_t keptRows)
{
    for (const tbRangeEdge& record : edges.TakeOverlapping(lines)) {
        const tbRange& whole = record.GetRange();
        const auto keep = [&](void (tbRange::*setBound)(int32_t), int32_t bound) {
            tbRange part = whole;
            (part.*setBound)(bound);
            edges.Store(part, record.GetEdge());
        };
        if (whole.GetLeft() < lines.GetLeft())
            keep(&tbRange::SetRight, lines.GetLeft() - 1 + keptColumns);
        if (whole.GetRight() > lines.GetRight())
            keep(&tbRange::SetLeft, lines.GetRight() + 1 - keptColumns);
        if (whole.GetTop() < lines.GetTop())
            keep(&tbRange::SetBottom, lines.GetTop() - 1 + keptRows);
        if (whole.GetBottom() > lines.GetBottom())
            keep(&tbRange::SetTop, lines.GetBottom() + 1 - keptRows);
    }
}

} // namespace

void tbEdgeList::InsertRows(int32_t at, int32_t count)
{
    InsertLines(kRows, fColumnEdges.Edit(), fRowEdges.Edit(), at, count);
}

void tbEdgeList::InsertCols(int32_t at, int32_t count)
{
    InsertLines(kColumns, fRowEdges.Edit(), fColumnEdges.Edit(), at, count);
}

void tbEdgeList::DelRows(int32_t first, int32_t count)
{
    DeleteLines(kRows, fColumnEdges.Edit(), fRowEdges.Edit(), first, count);
}

void tbEdgeList::DelCols(int32_t first, int32_t count)
{
    DeleteLines(kColumns, fRowEdges.Edit(), fColumnEdges.Edit(), first, count);
}

void tbEdgeList::MoveCells(const tbTabulon& view, const tbRange& source, int32_t toColumn, int32_t toRow,
                           TBCellMoveMode mode)
{
    using enum TBCellMoveMode;
    const tbRange sheet = view.GetSheetRange();
    tbRange columnBand = ColumnLinesOf(source);
    tbRange rowBand = RowLinesOf(source);
    // A shift carries its lines to the sheet's end, the line after the last column or under the last row included:
    // that is the far side of the last cell, which moves with it.
    for (tbRange* band : {&columnBand, &rowBand}) {
        if (mode == kShiftUp || mode == kShiftDown)
            band->SetFrom(band->GetLeft(), 1, band->GetRight(), sheet.GetBottom() + 1);
        else if (mode != kMove)
            band->SetFrom(1, band->GetTop(), sheet.GetRight() + 1, band->GetBottom());
    }

    const tbRange sheetLines = ColumnLinesOf(RowLinesOf(sheet));
    CutBand columns(fColumnEdges, columnBand, sheetLines);
    CutBand rows(fRowEdges, rowBand, sheetLines);
    const int32_t dx = toColumn - source.GetLeft();
    const int32_t dy = toRow - source.GetTop();
    switch (mode) {
    case kMove:
        columns.MoveInside(dx, dy);
        rows.MoveInside(dx, dy);
        break;
    case kShiftDown: InsertLines(kRows, columns.GetInside(), rows.GetInside(), source.GetTop(), dy); break;
    case kShiftUp: DeleteLines(kRows, columns.GetInside(), rows.GetInside(), toRow, -dy); break;
    case kShiftRight: InsertLines(kColumns, rows.GetInside(), columns.GetInside(), source.GetLeft(), dx); break;
    case kShiftLeft: DeleteLines(kColumns, rows.GetInside(), columns.GetInside(), toColumn, -dx); break;
    }
    columns.PutBack();
    rows.PutBack();
}

void tbEdgeList::ClearRange(const tbRange& range)
{
    ClearLines(fColumnEdges, ColumnLinesOf(range), 1, 0);
    ClearLines(fRowEdges, RowLinesOf(range), 0, 1);
}
