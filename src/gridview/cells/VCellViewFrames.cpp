// The frames that stand in cells: controls and editors, one for each pane.
#include "graphics/painters/VComputingPainter.h"
#include "gridview/VCellView.h"
#include "gridview/cells/CellFrameIndex.h"
#include "gridview/panes/VCellScrolledView.h"

#include <optional>

namespace {

bool IsPlace(int32_t column, int32_t row)
{
    if (column == kRowHeaderColumn)
        return row > 0;
    return column > 0 && (row > 0 || row == kColHeaderRow || row == kColFooterRow);
}

/// A header or footer fills its strip across. The frame counts from its strip's origin.
void PlaceFrame(const VCellView& view, VFrame& frame, int32_t column, int32_t row)
{
    const StGridOrigin origin(view, dynamic_cast<const VCellScrolledView*>(frame.GetParent()));
    VRect rect;
    view.GetCellRect(column, row, rect, true);
    frame.SetPos(rect.GetX(), rect.GetY(), RedrawMode::kInvalidate);
    frame.SetSize(column > 0 ? rect.GetWidth() : frame.GetParent()->GetWidth(),
                  row > 0 ? rect.GetHeight() : frame.GetParent()->GetHeight(), RedrawMode::kInvalidate);
}

/// Leaving its strip also takes the frame out of its cell.
void Dismiss(VFrame& frame, bool dispose)
{
    if (dispose) {
        DisposeFrame(&frame);
    } else {
        frame.SetVisible(false);
        frame.SetParent(nullptr);
    }
}

} // namespace

void VCellView::SetCellFrame(int32_t column, int32_t row, VFrame* frame, bool activePaneOnly, bool dispose)
{
    if (activePaneOnly) {
        SetPaneCellFrame(GetCellArea(GetActivePane() ? GetActivePane() : FindPane(1, 1)), column, row, frame, dispose);
        return;
    }

    std::optional<VComputingPainter> painter;
    if (frame && GetPanes().GetCount() > 1)
        painter.emplace();
    for (VSplittedPane* pane : GetPanes()) {
        if (painter && pane != GetPanes().First())
            frame = frame->Clone(GetCellArea(pane), &*painter);
        SetPaneCellFrame(GetCellArea(pane), column, row, frame, dispose);
    }
}

void VCellView::SetPaneCellFrame(VCellScrolledView* strip, int32_t column, int32_t row, VFrame* frame, bool dispose)
{
    if (!strip || !IsPlace(column, row))
        return;
    if (frame) {
        ForgetCellFrame(frame);
        frame->SetParent(strip);
    }
    VFrame* previous = GetPaneCellFrame(column, row, strip);
    if (frame) {
        fCellFrames->Add(frame, {column, row, &NeedAnyVCell(column, row)});
        PlaceFrame(*this, *frame, column, row);
    }
    if (previous)
        Dismiss(*previous, dispose);
}

void VCellView::PlaceStripFrames(const VCellScrolledView* strip)
{
    for (VFrame* frame : fCellFrames->GetFrames()) {
        if (frame->GetParent() != strip)
            continue;
        const PlacedCell place = fCellFrames->Find(frame);
        PlaceFrame(*this, *frame, place.column, place.row);
    }
}

VFrame* VCellView::GetPaneCellFrame(int32_t column, int32_t row, const VView* strip) const
{
    const VCell* cell = FindAnyVCell(column, row);
    if (!cell || !cell->HasFrames())
        return nullptr;
    return cell->GetFrame(strip ? strip : GetCellArea(GetActivePane()));
}

void VCellView::ForgetCellFrame(VFrame* frame)
{
    const PlacedCell place = fCellFrames->Remove(frame);
    if (place.cell && place.cell == FindAnyVCell(place.column, place.row))
        DeleteAnyVCellIfUnused(place.column, place.row);
}

bool VCellView::HasCellFrames() const
{
    return !fCellFrames->IsEmpty();
}

void VCellView::GetFrameCell(const VFrame* frame, int32_t& column, int32_t& row) const
{
    const PlacedCell place = fCellFrames->Find(frame);
    const bool isInCell = place.column > 0 && place.row > 0;
    column = isInCell ? place.column : 0;
    row = isInCell ? place.row : 0;
}
