/*
 * Edits the links between cells and the host's fields or variables. The dialog works on its own
 * list of lines, copied from the sheet when it is built, and the sheet changes only when the
 * dialog is accepted. Cells whose links are deleted are remembered apart, and lines added here
 * carry a payload that sets them apart from links already in the sheet. The two visible lists
 * mirror the line vector index for index, so each change to the vector must be followed by the
 * same change to both lists. The controls below them describe the selected line and supply the
 * next link to add.
 */
#include "dialogs/linked/tbLinkCellsDialog.h"

#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/tbDialogs.h"
#include "host/VEngine.h"
#include "model/cells/tbCellField.h"
#include "model/cells/tbCellVariable.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "system/resources/VResourceFile.h"

#include <new>
#include <utility>

using namespace dialogs;

namespace {

constexpr char kNoSubtables[] = {31, 0};
// Marks a line as a variable in both its table and its field; a field added here has both above 0.
constexpr int16_t kVariableTable = -1;
constexpr char16_t kLocalVariableMark = u'$';

} // namespace

tbLinkCellsDialog::tbLinkCellsDialog(tbTabulon& view)
    : VDialQx(nullptr, "TBLinkedCells", true)
    , fView(view)
{
    VArrayString texts;
    VArrayLong columns;
    VArrayLong rows;
    // Fills three parallel arrays. The lines made from them get no payload, which tells Apply that
    // the sheet already has these links.
    view.GetCellLinks(texts, columns, rows);
    // Lists that can't hold every link would show fewer than there are.
    if (std::cmp_not_equal(texts.GetCount(), view.GetLinkedCells().size()) || columns.GetCount() != texts.GetCount()
        || rows.GetCount() != texts.GetCount())
        throw std::bad_alloc();
    for (int32_t i = 1; i <= texts.GetCount(); ++i) {
        Line line;
        texts.ToString(line.text, nullptr, i);
        line.cell = {columns.GetLong(i), rows.GetLong(i)};
        fLines.push_back(std::move(line));
    }
}

// Counts from 1, so callers subtract 1 to index fLines. It answers 0 for no selection and for a
// position beyond the vector.
int32_t tbLinkCellsDialog::GetSelectedLine()
{
    const int32_t line = GetArrayCurrent("arLinkNames");
    return line >= 1 && line <= std::ssize(fLines) ? line : 0;
}

bool tbLinkCellsDialog::DoCreateVariables()
{
    NewTableFieldHList("listFields", 0, kNoSubtables, false, false, true, false, true);
    _CreateArrays();
    return true;
}

// Sorts the vector itself and not a copy, because line n of both lists has to be fLines[n - 1].
// The line of the sheet's current cell becomes the selection, or none if that cell has no link.
void tbLinkCellsDialog::_CreateArrays()
{
    fView.GetCurrentCell(fCurrent.fColumn, fCurrent.fRow);
    // By the cells' names as text, so that B10 comes before B2.
    std::ranges::stable_sort(fLines, [](const Line& a, const Line& b) {
        return CellName(a.cell.fColumn, a.cell.fRow).CompareTo(CellName(b.cell.fColumn, b.cell.fRow)) < 0;
    });
    std::vector<VText> texts;
    std::vector<VText> cells;
    int32_t current = 0;
    for (const Line& line : fLines) {
        texts.push_back(line.text);
        cells.push_back(CellName(line.cell.fColumn, line.cell.fRow));
        if (current == 0 && line.cell == fCurrent)
            current = static_cast<int32_t>(texts.size());
    }
    FillArray(*this, "arLinkNames", texts);
    FillArray(*this, "arLinkCells", cells);
    SetArrayCurrent("arLinkNames", current);
    SetArrayCurrent("arLinkCells", current);
}

// Brings the controls in line with the selection. Without one, the text is empty and the cell is
// the current one, so the controls are ready for a new variable link there.
void tbLinkCellsDialog::_SetFromArrays()
{
    const int32_t line = GetSelectedLine();
    const VText text = line ? fLines[line - 1].text : VText();
    const tbCell cell = line ? fLines[line - 1].cell : fCurrent;
    int16_t table = 0;
    int16_t field = 0;
    gEngine->GetTableField(text, table, field, true);
    // A line doesn't keep its kind for display: a text the host resolves to a table and a field is
    // shown as a field, and anything else as a variable.
    const bool isField = line && table > 0 && field > 0;
    SetLong("t1", isField);
    SetLong("t2", !isField);
    if (isField)
        SetTableFieldHListCurrent("listFields", table, field, 0, true);
    else
        SetString("vVarName", text);
    SetVisible("listFields", isField);
    SetVisible("vVarName", !isField);
    const bool atCurrent = cell == fCurrent && HasCurrentCell();
    SetLong("r1", atCurrent);
    SetLong("r2", !atCurrent);
    SetString("vCell", line ? CellName(cell.fColumn, cell.fRow) : VText());
    SetVisible("vCell", !atCurrent);
    SetEnable("bDelete", line != 0);
}

// Judges only the side that is chosen, field or variable, so it has to run again after a change of
// t1 or t2. The cell reference isn't checked until _Add.
void tbLinkCellsDialog::_CheckAdd()
{
    if (GetLong("t1")) {
        int16_t table = 0;
        int16_t field = 0;
        int32_t item = 0;
        GetTableFieldHListCurrent("listFields", table, field, item, true);
        SetEnable("bAdd", table > 0 && field > 0);
    } else {
        VText name;
        GetString("vVarName", name);
        SetEnable("bAdd", !name.IsEmpty());
    }
}

bool tbLinkCellsDialog::DoSetVariables()
{
    _SetFromArrays();
    _CheckAdd();
    // Comes after _SetFromArrays, which sets the same objects. Without a current cell the choice
    // r1 can't be used, so the user is sent to the typed reference.
    if (!HasCurrentCell()) {
        SetLong("r1", 0);
        SetEnable("r1", false);
        SetLong("r2", 1);
        SetString("vCell");
        SetVisible("vCell", true);
    }
    return true;
}

void tbLinkCellsDialog::DoKeyboardAfter(const VString& name, int16_t, VKeySwitch&)
{
    if (!(name == "vVarName"))
        return;
    VText typed;
    // Takes the text being edited, so bAdd follows each key typed.
    GetEditedText(typed);
    SetEnable("bAdd", !typed.IsEmpty());
}

// Settles the cell first, then builds the link, and only then touches the list. Each refusal
// returns before that point, so a failed attempt leaves the lines as they were.
void tbLinkCellsDialog::_Add()
{
    tbCell cell = fCurrent;
    if (!GetLong("r1") || !HasCurrentCell()) {
        VText text;
        GetString("vCell", text);
        // A column or a row alone parses too, with 0 for what is missing: that is no cell.
        if (!VCellView::ColumnAndRowFromString(text, cell.fColumn, cell.fRow) || cell.fColumn < 1 || cell.fRow < 1
            || cell.fColumn > fView.GetCellColCount() || cell.fRow > fView.GetCellRowCount()) {
            gEngine->Alert(*gResFile, kMessages, kBadCellReference);
            return;
        }
    }
    // The iterator stays valid down to the erase, because nothing changes the vector in between.
    const auto taken = std::ranges::find(fLines, cell, &Line::cell);
    if (taken != fLines.end() && !gEngine->Confirm(*gResFile, kMessages, kReplaceLinkQuestion))
        return;

    Line line;
    line.cell = cell;
    if (!GetLong("t1")) {
        VText name;
        GetString("vVarName", name);
        const tbCellVariable variable(cell.fColumn, cell.fRow, name);
        // The test for an empty name comes first, so a character is looked at only when there is
        // one.
        if (name.IsEmpty() || name[1] == kLocalVariableMark || !variable.IsAllowedIn(fView)) {
            gEngine->Alert(*gResFile, kMessages, kVariableRefused);
            SetEnable("bAdd", false);
            return;
        }
        line.text = variable.GetRefString(true);
        line.payload = name;
        line.field = line.table = kVariableTable;
    } else {
        int16_t table = 0;
        int16_t field = 0;
        int32_t item = 0;
        GetTableFieldHListCurrent("listFields", table, field, item, false);
        if (table <= 0 || field <= 0)
            return;
        line.text = tbCellField(cell.fColumn, cell.fRow, table, field).GetRefString(true);
        // Only its not being empty counts: Apply writes lines that have a payload and uses its
        // text for variables alone.
        line.payload = VText("Empty");
        line.field = field;
        line.table = table;
    }
    // Keeps one line for each cell. The replaced cell needn't go into fRemoved, as Apply
    // overwrites its data.
    if (taken != fLines.end())
        fLines.erase(fLines.begin() + (taken - fLines.begin()));
    fLines.push_back(std::move(line));
    _CreateArrays();
    // The lines have been sorted again and the new one is no longer last, so it is looked up by
    // its cell.
    const auto added = std::ranges::find(fLines, cell, &Line::cell);
    const auto position = static_cast<int32_t>(added - fLines.begin()) + 1;
    SetArrayCurrent("arLinkNames", position);
    SetArrayCurrent("arLinkCells", position);
    _SetFromArrays();
}

// Takes the line out of the vector and both lists at the same index, which spares a rebuild. The
// cell goes into fRemoved first, since the sheet loses the link only in Apply.
void tbLinkCellsDialog::Delete()
{
    const int32_t line = GetSelectedLine();
    if (line == 0)
        return;
    fRemoved.push_back(fLines[line - 1].cell);
    fLines.erase(fLines.begin() + (line - 1));
    DeleteArrayElems("arLinkNames", static_cast<int16_t>(line), 1);
    DeleteArrayElems("arLinkCells", static_cast<int16_t>(line), 1);
    const int32_t next = std::min<int32_t>(line, static_cast<int32_t>(fLines.size()));
    SetArrayCurrent("arLinkNames", next);
    SetArrayCurrent("arLinkCells", next);
    _SetFromArrays();
    _CheckAdd();
}

void tbLinkCellsDialog::Apply()
{
    // Each cell is recorded, so that links that can't all be written are taken back, and Undo takes them back.
    for (const tbCell& cell : fRemoved) {
        // A cell that still holds a link: what the sheet's list of links names, without a list made for each.
        if (const tbCellData* data = fView.GetCellData(cell.fColumn, cell.fRow); data && data->IsLinked()) {
            // Recorded before the data is cleared, so that Undo has the link to bring back.
            fView.RecordUndo<tbUndoCellValue>(cell.fColumn, cell.fRow, false);
            fView.SetCellData(cell.fColumn, cell.fRow, nullptr);
            fView.SetCellValueChanged(cell.fColumn, cell.fRow, true);
            fView.SetReadersDirty(cell.fColumn, cell.fRow);
        }
    }
    // Additions come after the removals, so a cell whose link was deleted and then set anew ends
    // with the new link.
    for (const Line& line : fLines) {
        // These links were in the sheet before the dialog opened and need no writing and no undo
        // record.
        if (line.payload.IsEmpty())
            continue;
        const auto [column, row] = line.cell;
        fView.RecordUndo<tbUndoCellValue>(column, row, false);
        if (line.table == kVariableTable)
            fView.SetCellData(column, row, std::make_unique<tbCellVariable>(column, row, line.payload));
        else
            fView.SetCellData(column, row, std::make_unique<tbCellField>(column, row, line.table, line.field));
        fView.SetCellValueChanged(column, row, true);
        // Formulas that read the cell would otherwise keep what it showed before.
        fView.SetReadersDirty(column, row);
    }
    fView.SetDirtyDocument(true);
    fView.SetDirty(true);
    Validate();
}

void tbLinkCellsDialog::DoSimpleEvent(const VString& name, int16_t)
{
    // The @ stands for any ending, so this branch serves both lists. The one that was clicked
    // passes its selection to the other, which keeps them on the same line.
    if (name == "arLink@") {
        const bool names = name == "arLinkNames";
        SetArrayCurrent(names ? "arLinkCells" : "arLinkNames", GetArrayCurrent(names ? "arLinkNames" : "arLinkCells"));
        _SetFromArrays();
        _CheckAdd();
    } else if (name == "r1") {
        SetVisible("vCell", false);
        _CheckAdd();
    } else if (name == "r2") {
        // Proposes the cell of the selected line as the reference to edit, or an empty text when
        // no line is selected.
        const int32_t line = GetSelectedLine();
        SetString("vCell", line ? CellName(fLines[line - 1].cell.fColumn, fLines[line - 1].cell.fRow) : VText());
        SetVisible("vCell", true);
        _CheckAdd();
    } else if (name == "t1" || name == "t2") {
        SetVisible("vVarName", name == "t2");
        SetVisible("listFields", name == "t1");
        _CheckAdd();
    } else if (name == "listFields") {
        _CheckAdd();
    } else if (name == "bDelete") {
        Delete();
    } else if (name == "bClear") {
        // This includes lines added since the dialog opened. Apply looks for a link in each cell,
        // so those whose cell has none are passed over.
        for (const Line& line : fLines)
            fRemoved.push_back(line.cell);
        fLines.clear();
        _CreateArrays();
        _SetFromArrays();
        _CheckAdd();
    } else if (name == "bAdd") {
        _Add();
    } else if (name == "bOK") {
        Apply();
    }
}

// A shortcut for bAdd. _Add checks the field and the cell itself, so it doesn't rely on the state
// of that button.
void tbLinkCellsDialog::DoDoubleClic(const VString& name, int16_t, int16_t, int16_t)
{
    if (name == "listFields")
        _Add();
}

void tbLinkCellsDialog::DoTakeFocus(const VString& name, int16_t)
{
    if (name == "listFields")
        RedrawObject("listFields");
}
