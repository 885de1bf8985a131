#include "model/undo/BlockSnapshot.h"

#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/ranges/tbRange.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/tbUndoModifyRange.h"

namespace {

/// What was put back is no change that leaves the older actions without a record of it.
void ForgetPutBackChange(tbTabulon& view)
{
    tbUndoMgr& undo = view.GetUndoManager();
    undo.ForgetGroupedAfter(undo.CountGrouped());
}

} // namespace

BlockSnapshot::BlockSnapshot(tbTabulon& view, const VCellRangeList& ranges)
    : fView(view)
    , fRanges(ranges)
    , fGrouped(view.GetUndoManager().CountGrouped())
{
    fParts.push_back(std::make_unique<tbUndoStyleSheet>(view));
    fParts.push_back(std::make_unique<tbUndoBorder>(view));
    for (const VCellRange& range : ranges)
        fParts.push_back(std::make_unique<tbUndoModifyRange>(view, tbRange(range)));
}

BlockSnapshot::~BlockSnapshot() = default;

void BlockSnapshot::PutBack()
{
    const StIgnoreUndo quiet(fView);
    // The cells go first, one by one as they are met, so that putting back has the memory that they held.
    for (const VCellRange& range : fRanges) {
        for (tbCellDataIterator cells(fView, tbRange(range)); cells.Next();)
            fView.ExchangeCellData(cells.GetColumn(), cells.GetRow(), nullptr);
    }
    for (auto part = fParts.rbegin(); part != fParts.rend(); ++part)
        (*part)->DoUndo(fView);
    fView.GetUndoManager().ForgetGroupedAfter(fGrouped);
}

RangeStyleSnapshot::RangeStyleSnapshot(tbTabulon& view, const tbRange& range)
    : fView(view)
    , fRange(range)
    , fRangeStyles(view.GetRangeStyleList())
{
    for (auto cells = tbCellDataIterator::WithOwnStyle(view, range); const tbCellData* data = cells.Next();)
        fCellStyles.push_back({cells.GetColumn(), cells.GetRow(), data->GetStyle()});
}

void RangeStyleSnapshot::PutBack()
{
    const StIgnoreUndo quiet(fView);
    fView.SetRangeStyleList(fRangeStyles);
    std::vector<tbCell> stripped;
    for (auto cells = tbCellDataIterator::WithOwnStyle(fView, fRange); cells.Next();)
        stripped.push_back({cells.GetColumn(), cells.GetRow()});
    for (const tbCell& cell : stripped)
        fView.SetOwnStyle(cell.fColumn, cell.fRow, nullptr);
    for (const tbStyleCell& cell : fCellStyles)
        fView.SetOwnStyle(cell.fColumn, cell.fRow, cell.fStyle);
    for (const tbCell& cell : stripped)
        fView.CheckDeleteVCell(cell.fColumn, cell.fRow);
    ForgetPutBackChange(fView);
}

BorderSnapshot::BorderSnapshot(tbTabulon& view)
    : fView(view)
    , fEdges(std::make_unique<tbEdgeList>(view.GetEdgeList()))
{
}

BorderSnapshot::~BorderSnapshot() = default;

void BorderSnapshot::PutBack()
{
    fView.SetEdgeList(*fEdges);
    ForgetPutBackChange(fView);
}
