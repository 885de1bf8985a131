/*
 * Ties listening to the cell's stay in the grid: DoAttach starts the notifications and enters the
 * cell in the view's list, and DoDetach reverses both. In between, a change in the host arrives at
 * DoEngineNotify, while showing the cell fetches its value through GetValueClone.
 */
#include "model/cells/tbCellLinked.h"

#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

void tbCellLinked::GetDisplayString(VString& text, tbTabulon& view, int32_t column, int32_t row, const tbStyle& style)
{
    // Without a value nothing else touches the text, which must not keep its old content.
    text.Clear();
    if (const auto value = GetValueClone(view, column, row))
        style.GetFormat().MakeValueString(&view, *value, text);
}

void tbCellLinked::ToVariable(VariableBlock& variable, tbTabulon& view)
{
    if (const auto value = GetValueClone(view, fColumn, fRow))
        gEngine->VariableFromValue(*value, variable);
}

void tbCellLinked::DoPaintCell(tbTabulon& view, const tbCellPaint& paint)
{
    if (paint.fShowReferences)
        view.PaintCell(GetRefString(true), paint, true);
    else if (const auto value = GetValueClone(view, paint.fColumn, paint.fRow))
        view.PaintCell(*value, paint);
}

void tbCellLinked::DoAttach(VCellView& grid, int32_t column, int32_t row)
{
    auto& view = static_cast<tbTabulon&>(grid);
    // The position is set before listening starts, since DoEngineNotify relies on it to find the
    // cell.
    MoveTo(column, row);
    StartNotifying(view.GetPlugIn(), &tbTabulon::DoEngineNotify);
    view.AddLinkedCell(this);
}

void tbCellLinked::DoDetach(VCellView& grid, int32_t, int32_t)
{
    auto& view = static_cast<tbTabulon&>(grid);
    StopNotifying(view.GetPlugIn());
    view.RemoveLinkedCell(this);
}

void tbCellLinked::StopNotifying(ISheetArea* area)
{
    area->RemoveNotifier(this);
    gEngine->KillNotifier(area->GetAreaRef(), GetNotifierReference());
}

void tbCellLinked::DoEngineNotify(tbTabulon& view, tbLinkedRange*)
{
    // No value is held here, so there is none to refresh: the repaint asks for it again.
    view.SetTargetsOfCellDirty(fColumn, fRow);
    view.RedrawCell(fColumn, fRow, false, RedrawMode::kInvalidate);
}
