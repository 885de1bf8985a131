#include "dialogs/linked/tbLinkColsDialog.h"

#include "core/values/VArrayString.h"
#include "dialogs/tbDialogs.h"
#include "host/VEngine.h"
#include "model/HostLanguage.h"
#include "model/linked/LinkedChange.h"
#include "model/linked/tbLinkedArrayColumn.h"
#include "model/linked/tbLinkedFieldColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/tbTabulon.h"

using namespace dialogs;

namespace {

/// Sub-tables can't be linked.
constexpr char kNoSubtables[] = {31, 0};

} // namespace

tbLinkColsDialog::tbLinkColsDialog(tbTabulon& view, int16_t page, bool keepRange)
    : VDialQx(nullptr, "TBLinkedColumns", true)
    , fView(view)
    , fPage(page)
{
    const tbLinkedRange* range = view.GetLinkedRange();
    if (!keepRange || !range)
        return;
    fFirstRow = range->GetFirstRow();
    fMasterTable = range->GetMasterTable();
    if (page == kFieldsPage)
        gEngine->GetVirtualTable(fMasterTable);
    fNextColumn = range->GetLastColumn() + 1;
    for (const tbLinkedColumn* column : range->GetLinkedColumns())
        fColumns.push_back(column->Clone());
}

bool tbLinkColsDialog::DoCreateVariables()
{
    if (fPage == kFieldsPage) {
        const VisibleTables tables = ListVisibleTables();
        fTables.insert(fTables.end(), tables.numbers.begin(), tables.numbers.end());
        FillArray(*this, "popTables", tables.names);
        if (!fTables.empty() && std::ranges::find(fTables, fMasterTable) == fTables.end())
            fMasterTable = fTables.front();
        const auto item = std::ranges::find(fTables, fMasterTable);
        SetArrayCurrent("popTables", item == fTables.end() ? 0 : static_cast<int32_t>(item - fTables.begin()) + 1);
        _FillFields();
    }
    _CreateArrays(1);
    return true;
}

bool tbLinkColsDialog::DoSetVariables()
{
    GotoPage(fPage);
    if (fPage == kFieldsPage)
        SetTableFieldHListCurrent("listFields", fMasterTable, 1, 0, true);
    SetEnable("bDelete", GetArrayCurrent("arLinkNames") != 0);
    _CheckAdd();
    return true;
}

void tbLinkColsDialog::_FillFields()
{
    NewTableFieldHList("listFields", fMasterTable, kNoSubtables, true, false, true, true, true);
}

void tbLinkColsDialog::_CreateArrays(int32_t selected)
{
    std::vector<std::pair<VText, VText>> lines;
    for (const auto& column : fColumns) {
        VText letters;
        VCellView::ColumnNumberToString(letters, column->GetColumn());
        VText reference;
        column->GetRefString(reference);
        lines.emplace_back(letters, reference);
    }
    // As text, the way the user sees the letters.
    std::ranges::stable_sort(lines, [](const auto& a, const auto& b) { return a.first.CompareTo(b.first) < 0; });
    std::vector<VText> letters;
    std::vector<VText> references;
    for (const auto& [column, reference] : lines) {
        letters.push_back(column);
        references.push_back(reference);
    }
    FillArray(*this, "arLinkCols", letters);
    FillArray(*this, "arLinkNames", references);
    const int32_t line = lines.empty() ? 0 : std::clamp<int32_t>(selected, 1, static_cast<int32_t>(lines.size()));
    SetArrayCurrent("arLinkCols", line);
    SetArrayCurrent("arLinkNames", line);
}

void tbLinkColsDialog::_SetFromArrays()
{
    const int32_t line = GetArrayCurrent("arLinkNames");
    VText reference;
    if (line != 0)
        GetArrayString("arLinkNames", line, reference);
    if (fPage == kFieldsPage) {
        int16_t table = 0;
        int16_t field = 0;
        if (line != 0)
            gEngine->GetTableField(reference, table, field, true);
        if (table > 0 && field > 0) {
            SetTableFieldHListCurrent("listFields", table, field, 0, true);
            RedrawObject("listFields");
        } else if (line == 0) {
            SetTableFieldHListCurrent("listFields", 0, 0, 0, true);
        }
    } else {
        SetString("vVarName", reference);
    }
    SetEnable("bDelete", line != 0);
    _CheckAdd();
}

void tbLinkColsDialog::_CheckAdd()
{
    if (fPage == kFieldsPage) {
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

void tbLinkColsDialog::DoKeyboardAfter(const VString& name, int16_t, VKeySwitch&)
{
    if (fPage != kArraysPage || !(name == "vVarName"))
        return;
    VText typed;
    GetEditedText(typed);
    SetEnable("bAdd", !typed.IsEmpty());
}

void tbLinkColsDialog::Add(std::unique_ptr<tbLinkedColumn> column)
{
    const int32_t used = fNextColumn;
    fColumns.push_back(std::move(column));
    _CreateArrays(used);
    SetEnable("bDelete", true);
    ++fNextColumn;
    _CheckAdd();
}

void tbLinkColsDialog::_Add_1(bool moveOn)
{
    if (fNextColumn == 0)
        return;
    int16_t table = 0;
    int16_t field = 0;
    int32_t item = 0;
    GetTableFieldHListCurrent("listFields", table, field, item, false);
    int16_t virtualTable = 0;
    int16_t virtualField = 0;
    GetTableFieldHListCurrent("listFields", virtualTable, virtualField, item, true);
    // A table's own line names no field: there is nothing to link.
    if (table <= 0 || field <= 0)
        return;
    int16_t master = fMasterTable;
    gEngine->GetTrueTable(master);
    auto column = std::make_unique<tbLinkedFieldColumn>(master, fNextColumn, table, field);
    if (moveOn)
        SetTableFieldHListCurrent("listFields", virtualTable, static_cast<int16_t>(virtualField + 1), 0, true);
    RedrawObject("listFields");
    Add(std::move(column));
}

void tbLinkColsDialog::_Add_2()
{
    if (fNextColumn == 0)
        return;
    VText variable;
    GetString("vVarName", variable);
    Add(std::make_unique<tbLinkedArrayColumn>(fNextColumn, variable));
}

void tbLinkColsDialog::Delete()
{
    const int32_t line = GetArrayCurrent("arLinkCols");
    if (line == 0)
        return;
    VText letters;
    GetArrayString("arLinkCols", line, letters);
    const int32_t number = VCellView::ColumnNumberFromString(letters);
    std::erase_if(fColumns, [&](const auto& column) { return column->GetColumn() == number; });
    --fNextColumn;
    for (const auto& column : fColumns) {
        if (column->GetColumn() > number)
            column->SetColumn(column->GetColumn() - 1);
    }
    _CreateArrays(line);
    SetEnable("bDelete", GetArrayCurrent("arLinkNames") != 0);
    _CheckAdd();
}

void tbLinkColsDialog::Apply()
{
    // A range that can't be laid whole leaves the one there was.
    StLinkedChange change(fView);
    change.KeepBinding();
    fView.ClearLinkedColumns(1, fView.GetCellColCount());
    auto range = std::make_unique<tbLinkedRange>(fFirstRow);
    int16_t master = fMasterTable;
    if (fPage == kFieldsPage)
        gEngine->GetTrueTable(master);
    range->SetMasterTable(master);
    fView.SetLinkedRange(std::move(range));
    for (auto& column : fColumns)
        fView.AddLinkedColumn(std::move(column));
    fColumns.clear();
    fView.UpdateLinkedRange();
    fView.SetDirtyDocument(true);
    fView.SetDirty(true);
    Validate();
}

void tbLinkColsDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "arLink@") {
        const bool names = name == "arLinkNames";
        SetArrayCurrent(names ? "arLinkCols" : "arLinkNames", GetArrayCurrent(names ? "arLinkNames" : "arLinkCols"));
        _SetFromArrays();
    } else if (name == "listFields") {
        _CheckAdd();
    } else if (name == "bDelete") {
        Delete();
    } else if (name == "bClear") {
        fColumns.clear();
        fNextColumn = 1;
        _CreateArrays(0);
        _SetFromArrays();
    } else if (name == "bAdd") {
        if (fPage == kFieldsPage) {
            _Add_1(true);
        } else {
            _Add_2();
        }
    } else if (name == "popTables") {
        const int32_t item = GetArrayCurrent("popTables");
        VText table;
        GetArrayString("popTables", item, table);
        VText reference = gQxTableLeftStr;
        reference += table;
        reference += gQxTableRightStr;
        int16_t field = 0;
        gEngine->GetTableField(reference, fMasterTable, field, true);
        _FillFields();
        _CheckAdd();
    } else if (name == "bOK") {
        Apply();
    }
}

void tbLinkColsDialog::DoDoubleClic(const VString& name, int16_t, int16_t, int16_t)
{
    if (fPage == kFieldsPage && name == "listFields")
        _Add_1(false);
}

void tbLinkColsDialog::DoTakeFocus(const VString& name, int16_t)
{
    if (name == "listFields")
        RedrawObject("listFields");
}
