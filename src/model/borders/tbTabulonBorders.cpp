// The document's side of its borders.
#include "model/borders/tbEdgeList.h"
#include "model/ranges/RangePieces.h"
#include "model/tbTabulon.h"
#include "model/undo/BlockSnapshot.h"
#include "model/undo/FormatUndo.h"

struct tbTabulon::BorderChoice {
    BorderChoice() { border.SetDefault(); }

    tbBorder border;
    tbEdge edge{TBEdgeStyle::kQuarterPoint, MakeRGBLong(0, 0, 0)};
};

tbEdgeList& tbTabulon::GetEdgeList() const
{
    return *fEdgeList;
}

void tbTabulon::SetEdgeList(const tbEdgeList& edges)
{
    // Laid whole or not at all: a copy can fail between the two directions.
    tbEdgeList copy(edges);
    fEdgeList->Swap(copy);
    SetDirtyDocument(true);
    CheckRedraw();
}

const tbBorder& tbTabulon::GetLastBorder() const
{
    return fBorderChoice->border;
}

void tbTabulon::SetLastBorder(const tbBorder& border)
{
    fBorderChoice->border = border;
}

const tbEdge& tbTabulon::GetLastEdge() const
{
    return fBorderChoice->edge;
}

void tbTabulon::SetLastEdge(const tbEdge& edge)
{
    fBorderChoice->edge = edge;
}

void tbTabulon::AddRangeBorder(const VCellRange& range, const tbBorder& border)
{
    fUndo.NoteChange();
    fEdgeList->AddRangeBorder(OverlapOf(range, GetSheetRange()), border);
    SetDirtyDocument(true);
    CheckRedraw();
}

void tbTabulon::GetBorder(int32_t column, int32_t row, tbEdge& top, tbEdge& left) const
{
    fEdgeList->GetBorder(column, row, top, left);
}

void tbTabulon::GetSelectedCellsBorder(tbBorder& common) const
{
    common.Clear();
    bool first = true;
    for (const VCellRange& range : GetSelection()) {
        if (fEdgeList->GetRangeBorder(range, common, first))
            return;
    }
}

void tbTabulon::SetSelectedCellsBorder(const tbBorder& border, bool withUndo)
{
    SetLastBorder(border);
    if (withUndo)
        RecordUndo<tbUndoBorder>();
    const auto lay = [&] {
        for (const VCellRange& range : GetSelection())
            AddRangeBorder(range, border);
    };
    // Without undo, the borders are kept aside, so that a border that can't be laid whole leaves them as they were.
    if (IsIgnoring())
        ChangeBordersOrPutBack(*this, lay);
    else
        lay();
    SetDirtyDocument(true);
    CheckRedraw();
}
