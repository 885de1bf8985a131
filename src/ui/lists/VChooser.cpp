#include "ui/lists/VChooser.h"

#include "core/containers/VListOf.h"
#include "graphics/painters/StPainterOffset.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"
#include "ui/scrolling/VViewScroller.h"

#include <utility>

VChooser::VChooser(VViewScroller* scroller, int16_t cellWidth, int16_t cellHeight, VListOf<VObject*>* list,
                   int32_t selectionCommand, int32_t activateCommand)
    : VScrolledView(scroller)
    , fCellWidth(std::max<int32_t>(cellWidth, 1))
    , fCellHeight(std::max<int32_t>(cellHeight, 1))
    , fSelectionCommand(selectionCommand)
    , fActivateCommand(activateCommand)
{
    SetFocusable(true);
    BindVirtualWidth(true);
    _SetList(list);
}

void VChooser::_SetList(VListOf<VObject*>* list)
{
    SetVirtualPos(0, 0, true, RedrawMode::kInvalidate);
    fList = list;
    fCurrent = 0;
    if (list)
        UpdateVirtualHeight();
    else
        SetVirtualSize(0, 0, true, RedrawMode::kInvalidate);
}

void VChooser::SetList(VListOf<VObject*>* list)
{
    _SetList(list);
    Redraw(RedrawMode::kInvalidate);
    if (fEmptyClick && CountElements() > 0)
        SetCurrent(1, false);
}

int32_t VChooser::CountElements() const
{
    return fList ? fList->GetCount() : 0;
}

int32_t VChooser::CountColumns() const
{
    return std::max(fWidth / fCellWidth, 1);
}

VObject* VChooser::GetElement(int32_t index) const
{
    return index >= 1 && index <= CountElements() ? fList->GetNth(index) : nullptr;
}

void VChooser::GetRowCols(int32_t& rows, int32_t& columns) const
{
    columns = fList ? CountColumns() : 1;
    rows = fList ? (CountElements() + columns - 1) / columns : 1;
}

void VChooser::UpdateVirtualHeight()
{
    if (!fList)
        return;
    int32_t rows, columns;
    GetRowCols(rows, columns);
    SetVirtualHeight(rows * fCellHeight, true, RedrawMode::kInvalidate);
}

void VChooser::SetCellSize(int16_t width, int16_t height)
{
    if (width == fCellWidth && height == fCellHeight)
        return;
    fCellWidth = std::max<int32_t>(width, 1);
    fCellHeight = std::max<int32_t>(height, 1);
    UpdateVirtualHeight();
}

void VChooser::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    if (width == fWidth && height == fHeight)
        return;
    VScrolledView::SetSize(width, height, mode);
    UpdateVirtualHeight();
}

int32_t VChooser::GetPageHeight(bool)
{
    return (fHeight + fCellHeight - 1) / fCellHeight * fCellHeight;
}

void VChooser::ScrollTo(int32_t index)
{
    const int32_t top = (index - 1) / CountColumns() * fCellHeight - GetContentY();
    if (top < 0)
        DoCommand(this, kMsgScrollV, top);
    else if (top + fCellHeight > fHeight)
        DoCommand(this, kMsgScrollV, top + fCellHeight - fHeight);
}

void VChooser::SetCurrent(int32_t index, bool scroll)
{
    if (!fList || index == fCurrent)
        return;
    if (index != 0 && scroll)
        ScrollTo(index);
    const int32_t previous = std::exchange(fCurrent, index);
    if (!IsVisible())
        return;
    if (const StPainter painter{*this}) {
        painter->SaveClip();
        painter->ClipFrame(*this);
        PaintCell(*painter, previous, false, true);
        PaintCell(*painter, index, true, true);
        painter->RestoreClip();
    }
}

void VChooser::PaintCell(VPainter& painter, int32_t index, bool selected, bool selectionOnly)
{
    if (index < 1 || index > CountElements())
        return;
    const StPainterOffset cell(painter, (index - 1) % CountColumns() * fCellWidth,
                               (index - 1) / CountColumns() * fCellHeight);
    DoPaintOne(&painter, GetElement(index), selected, selectionOnly);
}

void VChooser::DoPaint(VPainter* painter)
{
    painter->SetEraseStdColor(StdColor::kWhite);
    painter->EraseVRect(GetContentX(), GetContentY(), fWidth, fHeight);
    const int32_t last = std::min(((GetContentY() + fHeight) / fCellHeight + 1) * CountColumns(), CountElements());
    for (int32_t index = GetContentY() / fCellHeight * CountColumns() + 1; index <= last; ++index)
        PaintCell(*painter, index, index == fCurrent, false);
}

void VChooser::Select(int32_t index)
{
    SetCurrent(index, true);
    if (fSelectionCommand != 0)
        DoCommand(this, fSelectionCommand, fCurrent);
}

int32_t VChooser::FindElement(int32_t x, int32_t y) const
{
    const int32_t column = x / fCellWidth + 1;
    const int32_t index = column + CountColumns() * (y / fCellHeight);
    return column <= CountColumns() && index <= CountElements() ? index : 0;
}

bool VChooser::DoLeftMouse(VClic& clic)
{
    if (!fList)
        return true;
    if (fActivateCommand != 0 && fCurrent != 0 && clic.IsADoubleClic())
        DoCommand(this, fActivateCommand, fCurrent);
    else if (const int32_t index = FindElement(clic.GetX(), clic.GetY());
             index != fCurrent && (index != 0 || fEmptyClick))
        Select(index);
    return true;
}

/// The index to which a key leads, which may lie outside the list.
std::optional<int32_t> VChooser::FindKeyTarget(const VKeySwitch& key) const
{
    switch (key.GetKeyCode()) {
    case kKeyLeft: return fCurrent - 1;
    case kKeyRight: return fCurrent + 1;
    case kKeyUp: return fCurrent - CountColumns();
    case kKeyDown: return fCurrent + CountColumns();
    case kKeyPageUp: return 1;
    case kKeyPageDown: return CountElements();
    case kKeyTab: return fCurrent + (key.GetShiftKey() ? -1 : 1);
    default: return std::nullopt;
    }
}

KeyResult VChooser::DoKey(VKeySwitch& key)
{
    if (!fList)
        return KeyResult::kHandled;
    if (const auto target = FindKeyTarget(key)) {
        if (*target >= 1 && *target <= CountElements() && *target != fCurrent)
            Select(*target);
        return KeyResult::kHandled;
    }
    if ((key.GetKeyCode() != kKeyReturn && key.GetKeyCode() != kKeyEnter) || fActivateCommand == 0)
        return KeyResult::kNotHandled;
    if (fCurrent != 0)
        DoCommand(this, fActivateCommand, fCurrent);
    return KeyResult::kHandled;
}
