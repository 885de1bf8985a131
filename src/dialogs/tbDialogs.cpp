/*
 * Gathers the steps that dialogs repeat: running a form modally, filling its arrays, fetching
 * texts from string lists and listing the host's tables. The functions keep no state of their own
 * and work on the dialog they are given or through gEngine and gResFile. Host strings, arrays and
 * tables count from 1 while vectors count from 0, so positions shift by one between them.
 */
#include "dialogs/tbDialogs.h"

#include "core/values/VArrayString.h"
#include "dialogs/DialogTexts.h"
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"

namespace dialogs {

bool Run(VDialQx& dialog, const tbTabulon* view)
{
    const bool accepted = dialog.RunModal(0, wire::kDialogCentered);
    // The view may be null; then, as outside a language call, the OK variable keeps its value.
    if (view && view->GetPlugIn() && view->GetPlugIn()->IsLanguageCall())
        gEngine->SetVariableOK(accepted);
    return accepted;
}

// Positions count from 1, so "h3" is read at 2. Only one character is read: "h12" at 2 gives 1.
int32_t MemberDigit(const VString& name, int32_t position)
{
    if (position > name.GetLength())
        return -1;
    const char16_t character = name[position];
    return character >= u'0' && character <= u'9' ? character - u'0' : -1;
}

void FillArray(VDialQx& dialog, const char* name, const std::vector<VText>& texts)
{
    VArrayString elements;
    for (const VText& text : texts)
        elements.AppendString(text);
    dialog.NewArrayString(name, elements);
    dialog.SetArrayCurrent(name, 0);
}

void FillArrayFromList(VDialQx& dialog, const char* name, int16_t list, int16_t firstItem)
{
    VArrayString elements;
    // With a first item, item n of the list becomes element n + 1.
    if (firstItem != 0)
        elements.AppendString(ListItem(kMessages, firstItem));
    elements.AppendStrListResource(*gResFile, list);
    dialog.NewArrayString(name, elements);
    dialog.SetArrayCurrent(name, 0);
}

VText ListItem(int16_t list, int16_t item)
{
    VText text;
    text.FromStrListResource(*gResFile, list, item);
    return text;
}

std::vector<VText> Texts(const VArrayString& strings)
{
    std::vector<VText> texts;
    for (int32_t i = 1; i <= strings.GetCount(); ++i) {
        VText text;
        strings.ToString(text, nullptr, i);
        texts.push_back(text);
    }
    return texts;
}

VText CellName(int32_t column, int32_t row)
{
    VText name;
    VCellView::ColumnNumberToString(name, column);
    name.AppendLong(row);
    return name;
}

// Both vectors grow together, so one index serves both. Hidden tables leave gaps: with table 2 of
// 3 hidden, numbers holds 1 and 3, so a position in the list must be translated through numbers.
VisibleTables ListVisibleTables()
{
    VisibleTables tables;
    const int16_t count = gEngine->CountTables(true);
    for (int16_t table = 1; table <= count; ++table) {
        if (!gEngine->IsTableVisible(table, true))
            continue;
        VText name;
        gEngine->GetTableName(name, table, true);
        tables.numbers.push_back(table);
        tables.names.push_back(std::move(name));
    }
    return tables;
}

} // namespace dialogs
