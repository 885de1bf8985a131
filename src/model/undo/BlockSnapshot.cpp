#include "model/undo/BlockSnapshot.h"

#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/ranges/tbRange.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/tbUndoModifyRange.h"

#include <algorithm>
#include <new>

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
    static_assert(kRangeParts == 2);
    for (const VCellRange& range : ranges)
        fParts.push_back(std::make_unique<tbUndoModifyRange>(view, tbRange(range)));
    fFailed.reserve(fParts.size());
}

BlockSnapshot::~BlockSnapshot() = default;

void BlockSnapshot::PutBack()
{
    const StIgnoreUndo quiet(fView);
    tbUndoMgr& undo = fView.GetUndoManager();
    // What the command recorded is of no use now, and putting back may need the memory that it holds.
    undo.ForgetGroupedAfter(fGrouped);
    // Each part changes places with what is there now and keeps that until it is done, so that one that fails leaves
    // its part as it found it and loses nothing. Once the others are back, the cells that a failed part found, which
    // are the command's, are let go for the memory that they hold, and the part tries again.
    std::vector<size_t>& failed = fFailed;
    const auto putBack = [&](size_t index) {
        try {
            fParts[index]->DoUndo(fView);
            return true;
        } catch (const std::bad_alloc&) {
            return false;
        }
    };
    for (size_t index = fParts.size(); index-- > 0;) {
        if (!putBack(index))
            failed.push_back(index);
    }
    if (failed.empty())
        return;
    for (const size_t index : failed) {
        if (index >= kRangeParts)
            FreeCells(fRanges[index - kRangeParts]);
    }
    if (!std::ranges::all_of(failed, putBack)) {
        // The older actions would be replayed over a state that they don't know.
        undo.Reset();
        throw std::bad_alloc();
    }
}

void BlockSnapshot::FreeCells(const VCellRange& range)
{
    for (tbCellDataIterator cells(fView, tbRange(range)); cells.Next();)
        fView.ExchangeCellData(cells.GetColumn(), cells.GetRow(), nullptr);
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
    // A laying that fails has put back what it changed, so that it can try again.
    try {
        LayBack();
    } catch (const std::bad_alloc&) {
        LayBack();
    }
    ForgetPutBackChange(fView);
}

void RangeStyleSnapshot::LayBack()
{
    // The memory comes first: the places of the remembered styles, the cells that have an own style now, and room to
    // note what each cell had. The remembered styles go on, which is taken back when the list can't be laid; the own
    // styles that the command added go last, which needs no memory.
    std::vector<std::pair<int32_t, int32_t>> remembered;
    remembered.reserve(fCellStyles.size());
    for (const tbStyleCell& cell : fCellStyles)
        remembered.emplace_back(cell.fColumn, cell.fRow);
    std::ranges::sort(remembered);
    std::vector<tbCell> added;
    for (auto cells = tbCellDataIterator::WithOwnStyle(fView, fRange); cells.Next();) {
        if (!std::ranges::binary_search(remembered, std::pair(cells.GetColumn(), cells.GetRow())))
            added.push_back({cells.GetColumn(), cells.GetRow()});
    }
    std::vector<tbStyleCell> had;
    had.reserve(fCellStyles.size());
    try {
        for (const tbStyleCell& cell : fCellStyles) {
            const tbCellData* data = fView.GetCellData(cell.fColumn, cell.fRow);
            had.push_back({cell.fColumn, cell.fRow, data ? data->GetStyle() : nullptr});
            fView.SetOwnStyle(cell.fColumn, cell.fRow, cell.fStyle);
        }
        fView.SetRangeStyleList(fRangeStyles);
    } catch (...) {
        // Each cell takes back a style that it had, or none, in the place that it holds in the index still.
        for (auto cell = had.rbegin(); cell != had.rend(); ++cell)
            fView.SetOwnStyle(cell->fColumn, cell->fRow, cell->fStyle);
        throw;
    }
    for (const tbCell& cell : added)
        fView.SetOwnStyle(cell.fColumn, cell.fRow, nullptr);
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
