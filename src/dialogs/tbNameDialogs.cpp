/*
 * Lists the sheet's named cells and lets the user name the current cell, delete a name or go to
 * one. ReadNames fills two parallel arrays and fNames in the order the view gives, and from then
 * on a line number, counted from 1, means the same name in all three and in the view's
 * DeleteNthCellName. The naming dialog keeps them in step through clicks, typing and deletions,
 * and enables its buttons to suit. The other dialog changes no names and only moves the current
 * cell.
 */
#include "dialogs/tbNameDialogs.h"

#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/tbDialogs.h"
#include "formula/tbCellFormula.h"
#include "host/VEngine.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

using namespace dialogs;

tbCellNamesDialog::tbCellNamesDialog(tbTabulon& view, const char* form)
    : VDialQx(nullptr, form, true)
    , fView(view)
{
}

// Appends to fNames without clearing it, so it should run once per dialog; a second call would
// shift the lines against the arrays. Returns false when the sheet has no names.
bool tbCellNamesDialog::ReadNames()
{
    VArrayString names;
    VArrayLong columns;
    VArrayLong rows;
    fView.GetCellNames(names, columns, rows);
    std::vector<VText> nameTexts;
    std::vector<VText> cellTexts;
    for (int32_t line = 1; line <= names.GetCount(); ++line) {
        Name name{{}, {columns.GetLong(line), rows.GetLong(line)}};
        names.ToString(name.text, nullptr, line);
        nameTexts.push_back(name.text);
        cellTexts.push_back(CellName(name.cell.fColumn, name.cell.fRow));
        fNames.push_back(std::move(name));
    }
    FillArray(*this, "arNames", nameTexts);
    FillArray(*this, "arCells", cellTexts);
    return !fNames.empty();
}

// Reads "arNames" only, so a click in "arCells" has to be copied there first. Gives 0 when no line
// is current or the line lies outside fNames, which makes line - 1 a valid index for any other
// result.
int32_t tbCellNamesDialog::GetSelectedLine()
{
    const int32_t line = GetArrayCurrent("arNames");
    return line >= 1 && line <= std::ssize(fNames) ? line : 0;
}

// Naming the current cell

tbCellNameDialog::tbCellNameDialog(tbTabulon& view)
    : tbCellNamesDialog(view, "TBCellName")
{
}

bool tbCellNameDialog::DoCreateVariables()
{
    fView.GetCurrentCell(fCurrent.fColumn, fCurrent.fRow);
    // Without a current cell the form is still useful for deleting names; with neither names nor a
    // current cell there is nothing to do.
    if (!ReadNames() && !HasCurrentCell())
        return false;
    const auto own = std::ranges::find(fNames, fCurrent, &Name::cell);
    const int32_t line = own == fNames.end() ? 0 : static_cast<int32_t>(own - fNames.begin()) + 1;
    SetArrayCurrent("arNames", line);
    SetArrayCurrent("arCells", line);
    VText name;
    if (HasCurrentCell())
        fView.GetCellName(fCurrent.fColumn, fCurrent.fRow, name);
    SetString("vName", name);
    return true;
}

bool tbCellNameDialog::DoSetVariables()
{
    const bool selected = GetSelectedLine() != 0;
    SetEnable("bDelete", selected);
    SetEnable("bOK", selected && HasCurrentCell());
    // Without a current cell, names can be selected and deleted but not typed.
    SetEnterable("vName", HasCurrentCell());
    return true;
}

// Follows the text while it is being edited. A typed name that is already listed becomes the
// selected line, so "bDelete" then applies to it; any other text clears the selection but can
// still be given to the current cell.
void tbCellNameDialog::DoKeyboardAfter(const VString& name, int16_t, VKeySwitch&)
{
    if (!(name == "vName"))
        return;
    VText typed;
    GetEditedText(typed);
    SetEnable("bOK", !typed.IsEmpty() && HasCurrentCell());
    const int32_t found = typed.IsEmpty() ? 0 : FindArrayString("arNames", typed);
    SetArrayCurrent("arNames", found);
    SetArrayCurrent("arCells", found);
    SetEnable("bDelete", found != 0);
}

void tbCellNameDialog::ShowSelected()
{
    const int32_t line = GetSelectedLine();
    if (line != 0)
        SetString("vName", fNames[line - 1].text);
    else
        SetString("vName");
    SetEnable("bDelete", line != 0);
    SetEnable("bOK", line != 0 && HasCurrentCell());
}

void tbCellNameDialog::Delete()
{
    const int32_t line = GetSelectedLine();
    if (line == 0)
        return;
    // The formulas that use the name no longer find their cell.
    const tbCell cell = fNames[line - 1].cell;
    // The view takes the line as the name's number, so this must come before the line is removed
    // from the lists.
    fView.DeleteNthCellName(line);
    fView.SetReadersDirty(cell.fColumn, cell.fRow);
    fView.SetDirtyDocument(true);
    fView.CheckRedraw();

    DeleteArrayElems("arNames", static_cast<int16_t>(line), 1);
    DeleteArrayElems("arCells", static_cast<int16_t>(line), 1);
    fNames.erase(fNames.begin() + (line - 1));
    const int32_t next = std::min<int32_t>(line, static_cast<int32_t>(fNames.size()));
    SetArrayCurrent("arNames", next);
    SetArrayCurrent("arCells", next);
    ShowSelected();
}

void tbCellNameDialog::Name()
{
    if (!HasCurrentCell())
        return;
    // The name is checked, and its spaces removed, before it is compared with the others: "Net Total" is "NetTotal".
    VText name;
    GetString("vName", name);
    // A rejected name returns before anything has changed and before Validate.
    if (!tbCellFormula::CheckNewCellName(name, fView)) {
        VSystem::Beep();
        return;
    }
    // The word struct is needed because this method's own name hides the type.
    const auto taken = std::ranges::find_if(fNames, [&](const struct Name& other) { return other.text == name; });
    if (taken != fNames.end()) {
        // A name the current cell already has is set again without a question; one that belongs to
        // another cell moves only after the user confirms.
        if (taken->cell != fCurrent && !gEngine->Confirm(*gResFile, kMessages, kMoveNameQuestion))
            return;
        const tbCell owner = taken->cell;
        fView.DeleteNthCellName(static_cast<int32_t>(taken - fNames.begin()) + 1);
        // Formulas that read the former owner must be recalculated, since the name is about to
        // leave that cell.
        fView.SetReadersDirty(owner.fColumn, owner.fRow);
    }
    fView.SetCellName(fCurrent.fColumn, fCurrent.fRow, name);
    fView.SetDirtyDocument(true);
    fView.CheckRedraw();
    Validate();
}

void tbCellNameDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "arNames" || name == "arCells") {
        // The clicked list leads and the other takes its line. This has to precede ShowSelected,
        // which finds the line through "arNames".
        SetArrayCurrent(name == "arNames" ? "arCells" : "arNames",
                        GetArrayCurrent(name == "arNames" ? "arNames" : "arCells"));
        ShowSelected();
    } else if (name == "bDelete") {
        Delete();
    } else if (name == "bOK") {
        Name();
    }
}

// Going to a name

tbGotoNameDialog::tbGotoNameDialog(tbTabulon& view)
    : tbCellNamesDialog(view, "TBGotoName")
{
}

// A sheet without names gets an alert instead of an empty list.
bool tbGotoNameDialog::DoCreateVariables()
{
    if (ReadNames())
        return true;
    gEngine->Alert(*gResFile, kMessages, kNoCellNames);
    return false;
}

bool tbGotoNameDialog::DoSetVariables()
{
    SetEnable("bOK", false);
    return true;
}

// Moves to the cell of the selected line; with none selected it only closes the form. The mode is
// passed on to the view: "bOK" asks for kInvalidate, a double click for kNow.
void tbGotoNameDialog::Go(RedrawMode mode)
{
    if (const int32_t line = GetSelectedLine()) {
        const tbCell cell = fNames[line - 1].cell;
        fView.SetCurrentCell(cell.fColumn, cell.fRow, true, mode);
    }
    Validate();
}

void tbGotoNameDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "arNames" || name == "arCells") {
        SetArrayCurrent(name == "arNames" ? "arCells" : "arNames",
                        GetArrayCurrent(name == "arNames" ? "arNames" : "arCells"));
        SetEnable("bOK", GetSelectedLine() != 0);
    } else if (name == "bOK") {
        Go(RedrawMode::kInvalidate);
    }
}

void tbGotoNameDialog::DoDoubleClic(const VString& name, int16_t, int16_t, int16_t)
{
    // A double click does not depend on "bOK" being enabled, so the selection is tested here.
    if ((name == "arNames" || name == "arCells") && GetSelectedLine() != 0)
        Go(RedrawMode::kNow);
}
