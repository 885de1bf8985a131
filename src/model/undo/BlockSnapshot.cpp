#include "model/undo/BlockSnapshot.h"

#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/ranges/tbRange.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/tbUndoModifyRange.h"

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
