#include "model/undo/tbUndoModifyRange.h"

#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/tbTabulon.h"

#include <algorithm>

tbUndoModifyRange::tbUndoModifyRange(tbTabulon& view, const tbRange& range)
    : tbUndoSwap(TBUndoName::kCellValue)
    , fRange(range)
    , fRangeStyles(view.GetRangeStyleList().FindOverlapping(range))
{
    for (tbCellDataIterator cells(view, range); const tbCellData* data = cells.Next();)
        fCells.push_back({{cells.GetColumn(), cells.GetRow()}, data->Clone(), data->HasFrames() ? data : nullptr});
}

tbUndoModifyRange::~tbUndoModifyRange() = default;

void tbUndoModifyRange::Swap(tbTabulon& view)
{
    view.SelectCellRange(fRange.ToVCellRange(), CellSelectionAction::kReplace, kAutoCell, kAutoCell, true);
    SwapCells(view);
    SwapRangeStyles(view);
    view.FinishRearranging(fRange);
}

void tbUndoModifyRange::SwapCells(tbTabulon& view)
{
    std::vector<Cell> remembered = std::exchange(fCells, {});
    std::map<const tbCellData*, Cell> controls;
    for (tbCellDataIterator cells(view, fRange); const tbCellData* data = cells.Next();) {
        const tbCell place{cells.GetColumn(), cells.GetRow()};
        Cell lifted{place, view.ExchangeCellData(place.fColumn, place.fRow, nullptr)};
        if (data->HasFrames()) {
            fCells.push_back({place, data->Clone(), data});
            controls.emplace(data, std::move(lifted));
        } else {
            fCells.push_back(std::move(lifted));
        }
    }

    for (Cell& cell : remembered) {
        if (!view.GetSheetRange().Contains(cell.place.fColumn, cell.place.fRow))
            continue;
        if (auto control = controls.extract(cell.control)) {
            control.mapped().data->SetStyle(cell.data->GetStyle());
            cell.data = std::move(control.mapped().data);
        }
        view.SetCellData(cell.place.fColumn, cell.place.fRow, std::move(cell.data));
    }
    // Controls that were made since have no undo, and stay.
    for (auto& [identity, cell] : controls)
        view.SetCellData(cell.place.fColumn, cell.place.fRow, std::move(cell.data));
}

void tbUndoModifyRange::SwapRangeStyles(tbTabulon& view)
{
    tbRangeStyleList& list = view.GetRangeStyleList();
    const auto remembered = std::exchange(fRangeStyles, list.FindOverlapping(fRange));
    const auto isSame = [](const tbRangeStyle& a, const tbRangeStyle& b) {
        return a.GetRange() == b.GetRange() && a.GetStyle() == b.GetStyle();
    };
    if (std::ranges::equal(remembered, fRangeStyles, isSame))
        return;

    view.ClearRangeStyle(fRange, tbStyle::kEverything);
    for (const tbRangeStyle& record : remembered) {
        tbRange part = record.GetRange();
        part.Intersect(fRange);
        list.AddRangeStyle(view.GetDefaultStyle(), part, record.GetStyle());
    }
}
