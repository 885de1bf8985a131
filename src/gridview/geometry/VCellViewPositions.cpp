// From cells to pixels and back.
#include "gridview/VCellView.h"
#include "gridview/panes/VCellScrolledView.h"

namespace {

/// A point of the window in the coordinates of a frame.
VPoint InFrame(const VPoint& point, const VFrame& frame)
{
    int32_t x, y;
    frame.GetPosInWindow(x, y);
    return {SubtractCoords(point.GetX(), x), SubtractCoords(point.GetY(), y)};
}

} // namespace

void VCellView::GetCellRect(int32_t column, int32_t row, VRect& rect, bool scaled) const
{
    rect = VRect(GetColLeft(column, scaled), GetRowTop(row, scaled), GetColWidth(column, scaled),
                 GetRowHeight(row, scaled));
}

void VCellView::FindCell(int32_t x, int32_t y, int32_t& column, int32_t& row, bool scaled) const
{
    column = FindCol(x, scaled);
    row = FindRow(y, scaled);
}

void VCellView::FindCellPinned(int32_t x, int32_t y, int32_t& column, int32_t& row, bool scaled) const
{
    FindCell(x, y, column, row, scaled);
    if (column == 0)
        column = x > 0 ? fCols.fVisibleCount : 1;
    if (row == 0)
        row = y > 0 ? fRows.fVisibleCount : 1;
}

void VCellView::FindCellAtPos(const VPoint& point, int32_t& column, int32_t& row) const
{
    using Role = VCellScrolledView::Role;
    column = row = 0;
    const VPoint inWindow(AddCoords(point.GetX(), fWindowX), AddCoords(point.GetY(), fWindowY));
    for (const VSplittedPane* pane : GetPanes()) {
        for (const VFrame* child : pane->GetChildren().Backward()) {
            const auto* strip = dynamic_cast<const VCellScrolledView*>(child);
            const Role role = strip ? strip->GetRole() : Role::kNone;
            if (role == Role::kNone || !strip->IsVisible() || !strip->HitTest(InFrame(inWindow, *pane)))
                continue;
            const VPoint inStrip = InFrame(inWindow, *strip);
            if (role != Role::kRowHeader)
                column = FindCol(AddCoords(inStrip.GetX(), strip->GetVirtualX()), true);
            if (role != Role::kColHeader)
                row = FindRow(AddCoords(inStrip.GetY(), strip->GetVirtualY()), true);
            return;
        }
    }
}
