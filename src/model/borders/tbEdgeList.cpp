#include "model/borders/tbEdgeList.h"

#include "core/streams/VStream.h"
#include "model/ranges/RangePieces.h"
#include "model/tbTabulon.h"

#include <algorithm>

namespace {

constexpr int16_t kVersion = 1;

/// Lays a group of edges over the lines around and between the columns (rows) `first` to `last`. Neighbours that are
/// equal share a rectangle; `linesFrom(a, b)` makes that of lines a to b.
template <class Lines>
void StoreGroup(tbEdgeArray& edges, const tbBorder::Group& group, int32_t first, int32_t last, Lines linesFrom)
{
    const auto store = [&](int32_t from, int32_t to, const tbEdge& edge) {
        if (!edge.IsUnset())
            edges.Store(linesFrom(from, to), edge);
    };
    const bool withFirst = group.fInner == group.fFirst;
    const bool withLast = group.fInner == group.fLast;
    const int32_t closing = LineAfter(last);

    if (!withFirst)
        store(first, first, group.fFirst);
    store(withFirst ? first : LineAfter(first), withLast ? closing : last, group.fInner);
    if (!withLast)
        store(closing, closing, group.fLast);
}

/// Folds one direction: each stored rectangle after the parts of the range around it, and the parts without one as
/// having no line. True when nothing is left in common.
bool FoldEdges(const tbEdgeArray& edges, bool vertical, const tbRange& range, tbBorder& common, bool first)
{
    struct Step {
        tbRange range;
        const tbRangeEdge* covered;
    };

    std::vector<Step> steps = {{range, nullptr}};
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();

        if (const tbRangeEdge* met = step.covered ? nullptr : edges.FindFirst(step.range)) {
            steps.push_back({{}, met});
            const auto firstPiece = std::ssize(steps);
            ForEachPieceAround(step.range, OverlapOf(step.range, met->GetRange()), [&](const tbRange& piece) {
                steps.insert(steps.begin() + firstPiece, {piece, nullptr});
            });
            continue;
        }

        tbBorder piece;
        if (step.covered)
            piece = tbBorder(step.covered->GetEdge());
        else
            piece.SetDefault();
        if (piece.CheckCommonBorder(common, first, {}, vertical, !vertical))
            return true;
    }
    return false;
}

} // namespace

void tbEdgeList::Destroy()
{
    fRowEdges = fColumnEdges = {};
}

void tbEdgeList::AddRangeBorder(const tbRange& range, const tbBorder& border)
{
    if (range.IsEmpty())
        return;
    StoreGroup(fColumnEdges, border.GetVerticals(), range.GetLeft(), range.GetRight(),
               [&](int32_t from, int32_t to) { return tbRange(from, range.GetTop(), to, range.GetBottom()); });
    StoreGroup(fRowEdges, border.GetHorizontals(), range.GetTop(), range.GetBottom(),
               [&](int32_t from, int32_t to) { return tbRange(range.GetLeft(), from, range.GetRight(), to); });
}

void tbEdgeList::GetBorder(int32_t column, int32_t row, tbEdge& top, tbEdge& left) const
{
    top = fRowEdges.Find(column, row);
    left = fColumnEdges.Find(column, row);
}

bool tbEdgeList::GetRangeBorder(const tbRange& range, tbBorder& common, bool& first) const
{
    if (range.IsEmpty())
        return false;
    const bool noVertical = !fColumnEdges.IsEmpty() && FoldEdges(fColumnEdges, true, range, common, first);
    const bool noHorizontal = !fRowEdges.IsEmpty() && FoldEdges(fRowEdges, false, range, common, first);
    first = false;
    return noVertical && noHorizontal;
}

void tbEdgeList::GetLastPrintableCell(const tbTabulon& view, int32_t& column, int32_t& row, const VCellRange* limit,
                                      bool wholeLines) const
{
    const tbRange bounds = limit ? tbRange(*limit) : view.GetSheetRange();
    if (bounds.IsEmpty())
        return;
    for (const tbEdgeArray* edges : {&fRowEdges, &fColumnEdges}) {
        for (const tbRangeEdge& record : edges->FindOverlapping(bounds)) {
            const bool vertical = edges == &fColumnEdges;
            const tbRange& lines = record.GetRange();
            // Lines around the cells of the sheet's last column or row lie at positions up to one beyond it.
            const bool ofWholeLines = lines.GetRight() >= view.GetCellColCount() + (vertical ? 1 : 0)
                                      || lines.GetBottom() >= view.GetCellRowCount() + (vertical ? 0 : 1);
            if (!wholeLines && ofWholeLines)
                continue;
            // The line below the last row and the one right of the last column are drawn with that row and column,
            // which therefore count in full.
            column = std::max(column, std::min(record.GetRange().GetRight(), bounds.GetRight()));
            row = std::max(row, std::min(record.GetRange().GetBottom(), bounds.GetBottom()));
        }
    }
}

void tbEdgeList::ToStream(VStream* stream) const
{
    stream->PutWord(kVersion);
    fRowEdges.ToStream(stream);
    fColumnEdges.ToStream(stream);
}

void tbEdgeList::FromStream(VStream* stream)
{
    CheckStoredVersion(stream->GetWord(), kVersion);
    fRowEdges.FromStream(stream);
    fColumnEdges.FromStream(stream);
}
