/*
 * Takes the first selected range and the current cell when it is constructed, and offers that
 * cell's column or row as the first key. The radios "r1" and "r2" switch the keys between columns
 * and rows; "bOK" gathers the filled keys and sorts the range in the view.
 */
#include "dialogs/tbSortDialog.h"

#include "dialogs/DialogTexts.h"
#include "dialogs/tbDialogs.h"
#include "model/tbTabulon.h"
#include "sheetview/WithoutUndo.h"

#include <string>
#include <vector>

using namespace dialogs;

namespace {

std::string Member(const char* stem, int32_t key)
{
    return stem + std::to_string(key);
}

} // namespace

tbSortDialog::tbSortDialog(tbTabulon& view)
    : VDialQx(nullptr, "TBSort", true)
    , fView(view)
{
    // A selection changed after this point is not noticed.
    fView.GetNthSelRange(fRange, 1);
    fView.GetCurrentCell(fColumn, fRow);
}

bool tbSortDialog::DoCreateVariables()
{
    if (fRange.IsEmpty())
        return false;
    // Spans the range's own columns, so that the rows alone decide the overlap. For rows 5 to 9,
    // linked rows 8 to 20 refuse the dialog and 10 to 20 do not.
    const VCellRange linked(fRange.GetLeft(), fView.GetFirstLinkedRow(), fRange.GetRight(), fView.GetLastLinkedRow());
    if (!linked.IsEmpty() && linked.Overlaps(fRange))
        return false;
    // With several ranges selected, the current cell may lie outside the first one; its top left
    // cell then gives the key.
    if (!fRange.Contains(fColumn, fRow)) {
        fColumn = fRange.GetLeft();
        fRow = fRange.GetTop();
    }
    _DoSetVariables(false);
    return true;
}

bool tbSortDialog::DoSetVariables()
{
    // Has to agree with the initial value of fKeysAreColumns.
    SetLong("r1", 1);
    return true;
}

void tbSortDialog::_DoSetVariables(bool redrawTitles)
{
    for (int32_t key = 1; key <= kKeyCount; ++key) {
        const std::string title = Member("vTitle", key);
        const int16_t first = fKeysAreColumns ? kFirstColumnKeyTitle : kFirstRowKeyTitle;
        SetText(title.c_str(), ListItem(kMessages, static_cast<int16_t>(first + key - 1)));
        if (redrawTitles)
            UpdateObjectTitle(title.c_str());
    }
    // Only the first key is filled in, and a switch of the radios overwrites it; the other keys
    // keep their texts.
    VText first;
    if (fKeysAreColumns)
        VCellView::ColumnNumberToString(first, fColumn);
    else
        first.FromLong(fRow);
    SetString("vColRow1", first);
}

void tbSortDialog::Sort()
{
    std::vector<tbSortKey> keys;
    for (int32_t key = 1; key <= kKeyCount; ++key) {
        VText text;
        GetString(Member("vColRow", key).c_str(), text);
        // 0 marks an unused key and is skipped, so keys 1 and 3 alone give a list of two, in that
        // order.
        const int32_t line = fKeysAreColumns ? VCellView::ColumnNumberFromString(text) : text.GetLong();
        if (line != 0)
            keys.push_back({line, GetLong(Member("chkReverse", key).c_str()) == 0});
    }
    if (keys.empty())
        return;
    // Without undo, a sort that fails part-way puts the range back from a copy.
    ChangeRangesWhole(fView, {fRange}, [&] {
        if (fKeysAreColumns)
            fView.SortCols(fRange, keys);
        else
            fView.SortRows(fRange, keys);
    });
}

void tbSortDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "r1" || name == "r2") {
        fKeysAreColumns = name == "r1";
        _DoSetVariables(true);
    } else if (name == "bOK") {
        Sort();
    }
}
