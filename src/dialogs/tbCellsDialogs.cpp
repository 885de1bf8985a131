/*
 * Asks how neighbouring cells move, or how large lines become, and keeps the answer for the caller
 * to read; nothing here changes the sheet. The two move dialogs differ only in their form and
 * their pair of modes, which the shared base ties to "r1" and "r2". The size dialog works through
 * the entry "vValue", where empty text stands for -1, and replaces its size only on "bOK".
 */
#include "dialogs/tbCellsDialogs.h"

#include "dialogs/DialogTexts.h"
#include "dialogs/tbDialogs.h"
#include "model/tbTabulon.h"

#include <cmath>

using namespace dialogs;

tbMoveChoiceDialog::tbMoveChoiceDialog(tbTabulon& view, const char* form, TBCellMoveMode first, TBCellMoveMode second)
    : VDialQx(nullptr, form, true)
    , fView(view)
    , fFirst(first)
    , fSecond(second)
    , fChoice(first)
{
}

bool tbMoveChoiceDialog::DoSetVariables()
{
    // Must agree with fChoice, which starts as the first mode, so that accepting without a click
    // returns what the form shows.
    SetLong("r1", 1);
    SetLong("r2", 0);
    return true;
}

void tbMoveChoiceDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "r1")
        fChoice = fFirst;
    else if (name == "r2")
        fChoice = fSecond;
}

tbInsertCellsDialog::tbInsertCellsDialog(tbTabulon& view)
    : tbMoveChoiceDialog(view, "TBInsertCells", TBCellMoveMode::kShiftDown, TBCellMoveMode::kShiftRight)
{
}

tbDeleteCellsDialog::tbDeleteCellsDialog(tbTabulon& view)
    : tbMoveChoiceDialog(view, "TBDeleteCells", TBCellMoveMode::kShiftUp, TBCellMoveMode::kShiftLeft)
{
}

tbColRowSizeDialog::tbColRowSizeDialog(int16_t size, int16_t standardSize, bool column)
    : VDialQx(nullptr, "TBColRowSize", true)
    , fSize(size)
    , fStandardSize(standardSize)
    , fColumn(column)
{
}

void tbColRowSizeDialog::ShowSize(int16_t size)
{
    if (size < 0) {
        SetString("vValue");
        return;
    }
    VText text;
    text.FromLong(size);
    SetString("vValue", text);
}

bool tbColRowSizeDialog::DoCreateVariables()
{
    SetText("vMessage", ListItem(kMessages, fColumn ? kColumnWidthPrompt : kRowHeightPrompt));
    // A size of 0 opens with an empty entry too, like the -1 of lines that differ.
    ShowSize(fSize > 0 ? fSize : -1);
    return true;
}

void tbColRowSizeDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "bRestore") {
        ShowSize(fSize);
    } else if (name == "bStandard") {
        ShowSize(fStandardSize);
    } else if (name == "bOK") {
        VText text;
        GetString("vValue", text);
        // A size past what a line can hold would wrap when it is stored in 16 bits.
        const int32_t entered = text.IsEmpty() ? -1 : text.GetLong();
        // 40000 is kept as 32000; -5 becomes -1, like an empty entry.
        fSize = static_cast<int16_t>(entered < 0 ? -1 : std::min(entered, int32_t{kLargestSize}));
    }
}

int32_t UnscaledLineSize(int32_t size, double scale)
{
    // Adding 0.5 before the truncation rounds to the nearest: 25 at scale 1.5 gives 17.17, so 17.
    // A scale of 0 or less leaves the size undivided.
    const double unscaled = scale > 0 ? size / scale + 0.5 : size;
    // The clamp comes before the cast, so the cast stays in range. It also turns -1 into 0, so an
    // empty entry has to be recognised before this call.
    return static_cast<int32_t>(std::clamp(std::trunc(unscaled), 0.0, double{tbColRowSizeDialog::kLargestSize}));
}
