/*
 * Shows arrays of values side by side as the columns of a scrolled list, with rows counted from 1.
 * The columns share one current row: a click or an arrow key sets it in each column that has
 * values, and then the selection command goes up the parent chain. A double click, Return or Enter
 * sends the activation command, if there is one, with the column last clicked. Changes of size or
 * line height pass through ResetSize, which fits the columns to the frame or sets the virtual size
 * that the scrolling works with.
 */
#include "ui/lists/VArrayView.h"

#include "core/values/VArrayValue.h"
#include "graphics/painters/StPainterOffset.h"
#include "platform/base/Saturate.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"
#include "ui/scrolling/VScrollBar.h"
#include "ui/scrolling/VViewScroller.h"

#include <utility>

VArrayView::VArrayView(VViewScroller* scroller, int32_t selectionCommand, int32_t activateCommand)
    : VScrolledView(scroller)
    , fSelectionCommand(selectionCommand)
    , fActivateCommand(activateCommand)
{
    SetFocusable(true);
    const VScrollBar* bar = scroller ? scroller->GetHScrollBar() : nullptr;
    // Without a visible horizontal scroll bar the columns are fitted to the frame's width.
    BindVirtualWidth(!(bar && bar->IsVisible()));
}

void VArrayView::SetLineHeight(int16_t height)
{
    // Never below 1, because painting and clicks divide by it.
    fLineHeight = std::max<int32_t>(height, 1);
    ResetSize(RedrawMode::kInvalidate);
}

void VArrayView::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    VScrolledView::SetSize(width, height, mode);
    ResetSize(mode);
}

void VArrayView::ResetSize(RedrawMode mode)
{
    // Setting the virtual size may resize the view, and SetSize comes back here; the flag stops
    // that second round.
    if (fResizing || fColumns.empty())
        return;
    fResizing = true;
    int32_t totalWidth = 0;
    int64_t rows = 0;
    for (const Column& column : fColumns) {
        totalWidth += column.fWidth;
        rows = std::max<int64_t>(rows, column.fValues ? column.fValues->GetCount() : 0);
    }
    if (fBindWidth && totalWidth != fWidth)
        StretchColumns(totalWidth);
    else if (totalWidth != fVirtualWidth)
        SetVirtualWidth(totalWidth, true, mode);
    // The longest column sets the height: 10 and 7 rows of 16 make 160. The product is 64 bits
    // wide and is held to the int32_t range.
    SetVirtualHeight(Saturate<int32_t>(rows * fLineHeight), true, mode);
    fResizing = false;
}

void VArrayView::StretchColumns(int32_t totalWidth)
{
    const int64_t difference = fWidth - totalWidth;
    int64_t remainder = difference;
    for (Column& column : fColumns) {
        if (!column.fStretches)
            continue;
        // Shares follow the old widths, and a last column that stretches takes what rounding left.
        // Widths of 100, 50 and 50 in a frame of 301 have 101 to share: 50, 25 and 26. A negative
        // difference shrinks them. With a total of 0 there is no proportion to divide by, so only
        // the last column can grow.
        const int64_t share = &column == &fColumns.back() ? remainder
                              : totalWidth != 0           ? column.fWidth * difference / totalWidth
                                                          : 0;
        remainder -= share;
        column.fWidth = Saturate<int32_t>(column.fWidth + share);
    }
}

void VArrayView::DoPaint(VPainter* painter)
{
    painter->SetFillStdColor(StdColor::kContentBack);
    painter->FillVRect(GetContentX(), GetContentY(), fWidth, fHeight);
    // Only rows near the visible band are painted. With lines of 16, a content position of 40 and
    // a height of 100, these are rows 2 to 9; row 2 ends just above the band.
    const int32_t firstRow = std::max(GetContentY() / fLineHeight, 1);
    const int32_t lastRow = (GetContentY() + fHeight) / fLineHeight + 1;
    int32_t x = 0;
    for (const Column& column : fColumns) {
        const StPainterOffset origin(*painter, x, 0);
        if (column.fValues)
            PaintColumn(*painter, column, firstRow, std::min(lastRow, column.fValues->GetCount()));
        // A column without values still takes up its width.
        x += column.fWidth;
    }
}

void VArrayView::PaintColumn(VPainter& painter, const Column& column, int32_t firstRow, int32_t lastRow)
{
    const VArrayValue& values = *column.fValues;
    painter.SetStdFont(StdFont::kText);
    for (int32_t row = firstRow; row <= lastRow; ++row) {
        const VRect line(0, (row - 1) * fLineHeight, column.fWidth, fLineHeight);
        if (values.GetElemValueKind() == kValueBoolean) {
            // A check box shows only its value; the current row isn't marked in such a column.
            StandardPaint(&painter, PaintMethod::kCheckBox,
                          values.GetBoolean(row) ? PaintStatus::kOn : PaintStatus::kNormal, &line);
        } else {
            VText text;
            values.ToValue(text, row);
            StandardText(&painter, PaintMethod::kListLine,
                         row == values.GetCurrent() ? PaintStatus::kPressed : PaintStatus::kNormal, &text, &line);
        }
    }
}

void VArrayView::Send(int32_t command, VArrayValue* column)
{
    if (command != 0)
        DoCommand(this, command, reinterpret_cast<intptr_t>(column));
}

const VArrayView::Column* VArrayView::FindColumn(int32_t x) const
{
    for (const Column& column : fColumns) {
        // The right edge belongs to the column: with widths 100 and 50, x 100 is in the first, 120
        // in the second, and 151 in none.
        if (x <= column.fWidth)
            return &column;
        x -= column.fWidth;
    }
    return nullptr;
}

bool VArrayView::DoLeftMouse(VClic& clic)
{
    if (fColumns.empty())
        return true;
    // Sends the column that an earlier click chose and leaves the row alone. Without an activation
    // command a double click counts as a plain one.
    if (fActivateCommand != 0 && clic.IsADoubleClic()) {
        Send(fActivateCommand, fCurrentColumn);
        return true;
    }

    VArrayValue* previousColumn = std::exchange(fCurrentColumn, nullptr);
    const Column* clicked = FindColumn(clic.GetX());
    const int32_t row = clic.GetY() / fLineHeight + 1;
    int32_t previousRow = 0;
    bool changed = false;
    for (const Column& column : fColumns) {
        if (!column.fValues)
            continue;
        if (!changed) {
            // Read before SetCurrent overwrites it. Once a column differs, its old row is kept for
            // the hook below.
            previousRow = column.fValues->GetCurrent();
            changed = previousRow != row;
        }
        column.fValues->SetCurrent(row);
        if (&column == clicked) {
            fCurrentColumn = column.fValues;
            // The hook runs even if a change is already known, as `|=` doesn't short-circuit.
            // Columns further right still have their old row at that moment.
            changed |= DoClicInArray(fCurrentColumn, row, previousColumn, previousRow);
        }
    }
    if (changed) {
        Redraw(RedrawMode::kNow);
        // Comes last, since the command's handler may take the view away.
        Send(fSelectionCommand, fCurrentColumn);
    }
    return true;
}

KeyResult VArrayView::DoKey(VKeySwitch& key)
{
    const KeyCode code = key.GetKeyCode();
    if (code == kKeyUp || code == kKeyDown)
        MoveCurrentRow(code == kKeyUp ? -1 : 1);
    else if ((code == kKeyReturn || code == kKeyEnter) && fActivateCommand != 0)
        Send(fActivateCommand, fCurrentColumn);
    else
        return KeyResult::kNotHandled;
    // An arrow key counts as handled even at the first or last row, where nothing moves.
    return KeyResult::kHandled;
}

void VArrayView::MoveCurrentRow(int32_t by)
{
    const VArrayValue* values = GetFirstValues();
    const int32_t row = values ? values->GetCurrent() + by : 0;
    // Without values the row is 0, so the first test returns before the null pointer is used.
    if (row < 1 || row > values->GetCount())
        return;
    ShowElement(row);
    Send(fSelectionCommand, fCurrentColumn);
}

void VArrayView::ShowElement(int32_t row)
{
    for (const Column& column : fColumns) {
        if (column.fValues)
            column.fValues->SetCurrent(row);
    }
    // With lines of 16 and a band of 100 at the top, row 8 spans 112 to 128, so the view scrolls
    // to 28 and the row ends at the bottom edge.
    const int32_t top = std::max(row - 1, 0) * fLineHeight;
    // A line above the band, even one cut by its top edge, comes in at the top: moving up scrolls by one line.
    if (top < GetContentY())
        SetVirtualPos(GetContentX(), top, true, RedrawMode::kInvalidate);
    else if (top + fLineHeight > GetContentY() + fHeight)
        SetVirtualPos(GetContentX(), top + fLineHeight - fHeight, true, RedrawMode::kInvalidate);
    else
        Redraw(RedrawMode::kNow);
}
