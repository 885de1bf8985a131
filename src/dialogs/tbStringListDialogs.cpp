/*
 * Edits a copy of the view's list: fLines runs parallel to the form's array "arStrings", so that
 * line n of the array is fLines[n - 1]. Typing, adding and deleting change only these two and
 * fRemovedIDs, until Apply passes the differences to the view. The derived classes supply just the
 * three calls that read, delete and add.
 */
#include "dialogs/tbStringListDialogs.h"

#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "dialogs/tbDialogs.h"
#include "model/tbTabulon.h"

using namespace dialogs;

tbStringListDialog::tbStringListDialog(tbTabulon& view, const char* form)
    : VDialQx(nullptr, form, true)
    , fView(view)
{
}

bool tbStringListDialog::DoCreateVariables()
{
    VArrayString strings;
    VArrayLong ids;
    // The ids have to come in the order of the texts, as the two are paired by line.
    ReadList(strings, ids);
    std::vector<VText> texts;
    for (int32_t line = 1; line <= strings.GetCount(); ++line) {
        VText text;
        strings.ToString(text, nullptr, line);
        fLines.push_back({text, static_cast<uint16_t>(ids.GetLong(line))});
        texts.push_back(text);
    }
    FillArray(*this, "arStrings", texts);
    return true;
}

bool tbStringListDialog::DoSetVariables()
{
    SetEnable("bDelete", false);
    SetEnable("bAdd", false);
    return true;
}

void tbStringListDialog::DoKeyboardAfter(const VString& name, int16_t, VKeySwitch&)
{
    if (!(name == "vString"))
        return;
    VText typed;
    GetEditedText(typed);
    const int32_t found = typed.IsEmpty() ? 0 : FindArrayString("arStrings", typed);
    SetArrayCurrent("arStrings", found);
    SetEnable("bDelete", found != 0);
    SetEnable("bAdd", found == 0 && !typed.IsEmpty());
}

// Without a valid line the field is emptied. "bAdd" is off, because a text taken from the list is
// already in it.
void tbStringListDialog::ShowSelected()
{
    const int32_t line = GetArrayCurrent("arStrings");
    if (line >= 1 && line <= std::ssize(fLines))
        SetString("vString", fLines[line - 1].text);
    else
        SetString("vString");
    SetEnable("bDelete", line != 0);
    SetEnable("bAdd", false);
}

void tbStringListDialog::Delete()
{
    const int32_t line = GetArrayCurrent("arStrings");
    if (line < 1 || line > std::ssize(fLines))
        return;
    // The array and fLines must lose the same line, or later choices would reach the wrong id.
    DeleteArrayElems("arStrings", static_cast<int16_t>(line), 1);
    fRemovedIDs.push_back(fLines[line - 1].id);
    fLines.erase(fLines.begin() + (line - 1));
    SetArrayCurrent("arStrings", std::min<int32_t>(line, static_cast<int32_t>(fLines.size())));
    ShowSelected();
}

// Deletions go first, so a text deleted and then typed again is removed under its old id and added
// anew.
void tbStringListDialog::Apply()
{
    for (const uint16_t id : fRemovedIDs) {
        // A text both added and deleted in this run has id 0 and never reached the view.
        if (id != 0)
            DeleteFromView(id);
    }
    for (const Line& line : fLines) {
        if (line.id == 0)
            AddToView(line.text);
    }
    Validate();
}

void tbStringListDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "arStrings") {
        ShowSelected();
    } else if (name == "bDelete") {
        Delete();
    } else if (name == "bAdd") {
        VText text;
        GetString("vString", text);
        // The id 0 makes Apply add the text. The line is appended first, so that the new size is
        // its number in the array.
        fLines.push_back({text, 0});
        SetArrayString("arStrings", static_cast<int32_t>(fLines.size()), text);
    } else if (name == "bOK") {
        Apply();
    }
}

tbFormatsDialog::tbFormatsDialog(tbTabulon& view)
    : tbStringListDialog(view, "TBFormats")
{
}

// The custom formats of the view, with the ids that DeleteFromView later gets back.
void tbFormatsDialog::ReadList(VArrayString& strings, VArrayValue& ids) const
{
    fView.GetCustomFormats(strings, &ids);
}

void tbFormatsDialog::DeleteFromView(uint16_t id)
{
    fView.DeleteCustomFormat(id);
}

void tbFormatsDialog::AddToView(const VString& text)
{
    fView.AddCustomFormat(text);
}

tbFiltersDialog::tbFiltersDialog(tbTabulon& view)
    : tbStringListDialog(view, "TBFilters")
{
}

// The same three calls for the input filters.
void tbFiltersDialog::ReadList(VArrayString& strings, VArrayValue& ids) const
{
    fView.GetInputFilters(strings, &ids);
}

void tbFiltersDialog::DeleteFromView(uint16_t id)
{
    fView.DeleteInputFilter(id);
}

void tbFiltersDialog::AddToView(const VString& text)
{
    fView.AddInputFilter(text);
}
