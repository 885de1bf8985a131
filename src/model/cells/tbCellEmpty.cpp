/*
 * Stores nothing beyond its tag and version, and paints only the control attached to it, which is
 * looked up among the cell's frames by pane and kind.
 */
#include "model/cells/tbCellEmpty.h"

#include "graphics/painters/VPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/tbTabulon.h"

namespace {

VFrame* FindControl(const VCell& cell, const tbTabulon& view, const VSplittedPane* pane)
{
    if (!cell.HasFrames())
        return nullptr;
    // A null pane stands for the first one, as in tbCellPaint, so the area is taken from there.
    VFrame* frame = cell.GetFrame(VCellView::GetCellArea(pane ? pane : view.FindPane(1, 1)));
    return frame && frame->GetKind() == tbCellEmpty::kControlKind ? frame : nullptr;
}

} // namespace

tbCellEmpty::tbCellEmpty(int32_t, int32_t, VStream* stream)
{
    ReadVersion(stream);
}

void tbCellEmpty::ToStream(VStream* stream) const
{
    WriteTagAndVersion(stream, kTag);
}

bool tbCellEmpty::IsAControl(const tbTabulon& view) const
{
    return FindControl(*this, view, nullptr) != nullptr;
}

void tbCellEmpty::DoPaintCell(tbTabulon& view, const tbCellPaint& paint)
{
    VFrame* control = FindControl(*this, view, paint.fPane);
    if (!control)
        return;
    paint.fPainter->SetTextAngle(0);
    // The control paints relative to the cell's corner; the offset must be taken back for whatever
    // is painted next.
    paint.fPainter->AddOffset(paint.fX, paint.fY);
    control->DoPaint(paint.fPainter);
    paint.fPainter->RestoreOffset();
}
