/*
 * Runs two dialogs over the host's tables and fields: one builds a list of fields to import into
 * the sheet, the other picks a table. Both keep their choices as names in dialog arrays and turn a
 * name back into numbers when it is needed, so the names are the only record of a line. The
 * dialogs work with the host's virtual numbers, and convert to true numbers just before the host
 * or the sheet is to act on them. Every change to the field list is followed by a refresh of the
 * buttons.
 */
#include "dialogs/linked/tbImportDialogs.h"

#include "core/values/VArrayNumbers.h"
#include "dialogs/tbDialogs.h"
#include "host/VEngine.h"
#include "model/tbTabulon.h"
#include "system/geometry/VPoint.h"

#include <vector>

using namespace dialogs;

namespace {

/// 0 when the table has none.
int16_t FirstVisibleField(int16_t table)
{
    // Fields count from 1, which leaves 0 free as the answer for none.
    const int16_t count = gEngine->CountFields(table, true);
    for (int16_t field = 1; field <= count; ++field) {
        if (gEngine->IsFieldVisible(table, field, true))
            return field;
    }
    return 0;
}

// The text must be one that GetTableField can resolve, because ReadLine gets the numbers back from
// it.
VText FieldName(int16_t table, int16_t field)
{
    VText name;
    gEngine->GetTableFieldName(name, table, field, true);
    return name;
}

} // namespace

// Importing fields

tbImportDialog::tbImportDialog(tbTabulon& view)
    : VDialQx(nullptr, "TBImportFields", true)
    , fView(view)
{
}

// Starts the list with the first visible field of the first table. Without a visible table or
// field it stays empty, and bOK is then disabled.
bool tbImportDialog::DoCreateVariables()
{
    const VisibleTables tables = ListVisibleTables();
    FillArray(*this, "popTables", tables.names);
    SetArrayCurrent("popTables", tables.names.empty() ? 0 : 1);
    std::vector<VText> fields;
    if (!tables.names.empty()) {
        const int16_t table = gEngine->GetTableFromName(tables.names.front(), true);
        if (const int16_t field = FirstVisibleField(table))
            fields.push_back(FieldName(table, field));
    }
    FillArray(*this, "arFields", fields);
    return true;
}

bool tbImportDialog::DoSetVariables()
{
    // Selected before the buttons are set, since bCopy and bDelete depend on the current line.
    if (GetArrayCount("arFields") > 0)
        SetArrayCurrent("arFields", 1);
    _HandleButtons();
    return true;
}

void tbImportDialog::_HandleButtons()
{
    const bool hasLines = GetArrayCount("arFields") > 0;
    const bool selected = GetArrayCurrent("arFields") != 0;
    SetEnable("bOK", hasLines);
    SetEnable("bReset", hasLines);
    SetEnable("bCopy", selected);
    SetEnable("bDelete", selected);
    SetEnable("bPaste", fCopiedTable > 0 && fCopiedField > 0);
}

void tbImportDialog::_SetOne(int16_t table, int16_t field, bool append)
{
    const int32_t selected = GetArrayCurrent("arFields");
    const int32_t line = append || selected == 0 ? GetArrayCount("arFields") + 1 : selected;
    SetArrayString("arFields", line, FieldName(table, field));
    SetArrayCurrent("arFields", line);
}

int16_t tbImportDialog::ChosenTable()
{
    VText name;
    GetArrayString("popTables", GetArrayCurrent("popTables"), name);
    return gEngine->GetTableFromName(name, true);
}

// False when the text doesn't give both a table and a field above 0; the two numbers are written
// to in any case.
bool tbImportDialog::ReadLine(int32_t line, int16_t& table, int16_t& field)
{
    VText name;
    GetArrayString("arFields", line, name);
    gEngine->GetTableField(name, table, field, true);
    return table > 0 && field > 0;
}

// A click on a selected line opens the host's field menu and puts the chosen field in that line.
void tbImportDialog::DoSimpleClic(const VString& name, int16_t, int16_t x, int16_t y, bool, bool, bool)
{
    if (!(name == "arFields") || GetArrayCurrent("arFields") == 0)
        return;
    int32_t left = 0;
    int32_t top = 0;
    int32_t width = 0;
    int32_t height = 0;
    GetWindowCoords(left, top, width, height);
    int16_t table = 0;
    int16_t field = 0;
    // The click is relative to the window and the menu gets the window's position added: a window
    // at 100 and a click at 20 give 120.
    gEngine->TableAndFieldPopup(VPoint(left + x, top + y), table, field, false);
    if (table <= 0 || field <= 0)
        return;
    // Converted to virtual numbers first, as _SetOne and FieldName work with those.
    gEngine->GetVirtualTableField(table, field);
    _SetOne(table, field, false);
    _HandleButtons();
}

// Lines that can't be resolved are skipped in both arrays, so a table and its field keep the same
// index. The master is the table of the last line that was read: tables 2, 2, 5 give 5. With no
// usable line nothing is imported, but the dialog is still accepted.
void tbImportDialog::Import()
{
    VArrayWord tables;
    VArrayWord fields;
    int16_t master = 0;
    for (int32_t line = 1; line <= GetArrayCount("arFields"); ++line) {
        int16_t table = 0;
        int16_t field = 0;
        if (!ReadLine(line, table, field))
            continue;
        gEngine->GetTrueTableField(table, field);
        tables.AppendWord(table);
        fields.AppendWord(field);
        master = table;
    }
    if (master > 0)
        fView.ImportFields(master, tables, fields);
    Validate();
}

void tbImportDialog::DoSimpleEvent(const VString& name, int16_t)
{
    const int16_t table = ChosenTable();
    // Searching and sorting take the true number, while bNew keeps the virtual one for the field's
    // name.
    int16_t trueTable = table;
    gEngine->GetTrueTable(trueTable);
    if (name == "bSearch") {
        gEngine->SearchUsingDialog(trueTable);
    } else if (name == "bSort") {
        gEngine->SortUsingDialog(trueTable);
    } else if (name == "arFields") {
        _HandleButtons();
    } else if (name == "bNew") {
        if (const int16_t field = FirstVisibleField(table))
            _SetOne(table, field, true);
        _HandleButtons();
    } else if (name == "bCopy") {
        // The answer isn't needed here, because _HandleButtons tests the two numbers before it
        // enables bPaste.
        ReadLine(GetArrayCurrent("arFields"), fCopiedTable, fCopiedField);
        _HandleButtons();
    } else if (name == "bPaste") {
        if (fCopiedTable > 0 && fCopiedField > 0)
            _SetOne(fCopiedTable, fCopiedField, false);
        _HandleButtons();
    } else if (name == "bDelete") {
        if (const int32_t line = GetArrayCurrent("arFields")) {
            DeleteArrayElems("arFields", static_cast<int16_t>(line), 1);
            SetArrayCurrent("arFields", std::min(line, GetArrayCount("arFields")));
        }
        _HandleButtons();
    } else if (name == "bReset") {
        FillArray(*this, "arFields", {});
        _HandleButtons();
    } else if (name == "bOK") {
        Import();
    }
}

// Choosing a table

tbChooseTableDialog::tbChooseTableDialog(tbTabulon& view, int16_t& table)
    : VDialQx(nullptr, "TBChooseTable", true)
    , fView(view)
    , fTable(table)
{
}

bool tbChooseTableDialog::DoCreateVariables()
{
    FillArray(*this, "ListTables", ListVisibleTables().names);
    return true;
}

// The proposed table arrives as a true number and is made virtual to find its name in the list.
// Without a proposal no line is selected and bOK is disabled.
bool tbChooseTableDialog::DoSetVariables()
{
    int16_t proposed = fTable;
    gEngine->GetVirtualTable(proposed);
    VText name;
    if (proposed > 0)
        gEngine->GetTableName(name, proposed, true);
    SetArrayCurrent("ListTables", name.IsEmpty() ? 0 : FindArrayString("ListTables", name));
    SetEnable("bOK", GetArrayCurrent("ListTables") != 0);
    return true;
}

void tbChooseTableDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "ListTables") {
        SetEnable("bOK", GetArrayCurrent("ListTables") != 0);
    } else if (name == "bOK") {
        const int32_t line = GetArrayCurrent("ListTables");
        if (line == 0)
            return;
        VText table;
        GetArrayString("ListTables", line, table);
        // The reverse of the conversion in DoSetVariables, so the caller gets back the kind of
        // number it gave.
        int16_t number = gEngine->GetTableFromName(table, true);
        gEngine->GetTrueTable(number);
        // This is the caller's own variable, held by reference. It changes only here, so leaving
        // without bOK keeps the proposal.
        fTable = number;
        Validate();
    }
}

bool tbTabulon::RunChooseTableDialog(int16_t& table)
{
    tbChooseTableDialog dialog(*this, table);
    return Run(dialog, this);
}
