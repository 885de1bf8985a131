// What the selected cells have in common, for the dialogs and the commands that show it and change it.

#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"
#include "ui/commands/VCommand.h"

void tbTabulon::GetSelectedCellsStyle(tbStyle& style, bool withDefault) const
{
    style = tbStyle();
    bool first = true;
    for (const VCellRange& range : GetSelection()) {
        if (GetRangeStyle(tbRange(range), style, first, withDefault))
            return;
    }
}

void tbTabulon::AddSelectedCellsStyle(const tbStyle& style)
{
    // One object for every range, so that the cells share it.
    const tbStyleRef shared(style);
    const VCellRangeList selection = GetSelection();
    for (const VCellRange& range : selection)
        AddRangeStyle(tbRange(range), shared, false);
}

void tbTabulon::GetSelectedCellsMultiple(bool& columns, bool& rows) const
{
    columns = rows = false;
    for (const VCellRange& range : GetSelection()) {
        columns = columns || range.GetRight() > range.GetLeft();
        rows = rows || range.GetBottom() > range.GetTop();
        if (columns && rows)
            return;
    }
}

bool tbTabulon::IsSelectionMoreThanSingleLinkedCell() const
{
    if (!GetLinkedRange())
        return false;
    const VCellRange linkedRows = VCellRange::Rows(GetFirstLinkedRow(), GetLastLinkedRow());
    int32_t singleCells = 0;
    for (const VCellRange& range : GetSelection()) {
        if (!range.Overlaps(linkedRows))
            continue;
        if (range.GetRight() > range.GetLeft() || range.GetBottom() > range.GetTop())
            return true;
        ++singleCells;
    }
    return singleCells > 0 && GetSelRangesCount() > 1;
}

void tbTabulon::SetRepeatCommand(int32_t command, std::unique_ptr<VObject> argument)
{
    if (!IsTabulon())
        return;
    constexpr int32_t kRepeatCommand = 122;
    constexpr int16_t kRepeatPrefix = 36;
    constexpr int16_t kNothingToRepeat = 37;
    fRepeatCommand = command;
    fRepeatArgument = std::move(argument);
    VCommand* repeat = FindCommand(kRepeatCommand);
    if (!repeat)
        return;
    VText title;
    title.FromStrListResource(*gResFile, kSheetMessages, command != 0 ? kRepeatPrefix : kNothingToRepeat);
    if (command != 0) {
        VText name;
        GetCommandName(name, command);
        title += name;
    }
    repeat->SetName(title, RedrawMode::kLater);
    repeat->SetEnabled(command != 0, RedrawMode::kLater);
}
