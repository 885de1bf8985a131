// The document's operations on the four lists that styles refer to by id.

#include "core/values/VArrayString.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"
#include "ui/commands/VCommand.h"

namespace {

constexpr int32_t kStyleSheetCommand = 195;
constexpr int32_t kNoStyleSheetMessage = 17;

// Replacing any of the four lists ends here. Deleting a format or a font does so only when the id
// was found.
void MarkChanged(tbTabulon& view)
{
    view.SetDirtyDocument(true);
    view.CheckRedraw();
}

} // namespace

// Style sheets

void tbTabulon::SetStyleSheetList(const tbStyleSheetList& list)
{
    *fStyleSheets = list;
    // The command offers the sheets by name, and the new list may have other names.
    UpdateStyleSheetList();
    MarkChanged(*this);
}

uint16_t tbTabulon::AddStyleSheet(const VString& name)
{
    const uint16_t id = fStyleSheets->AddStyleSheet(name);
    // Also runs when the name was there already; the choices are then simply built again.
    UpdateStyleSheetList();
    return id;
}

uint16_t tbTabulon::FindStyleSheet(const VString& name) const
{
    return fStyleSheets->FindStyleSheet(name);
}

bool tbTabulon::FindStyleSheet(uint16_t id) const
{
    // The record's pointer becomes the answer: null, for an unknown id, is false.
    return fStyleSheets->FindRecord(id);
}

void tbTabulon::DeleteStyleSheet(uint16_t id)
{
    // Styles that name the sheet are not visited. They keep the id, for which MergeStyleSheet then
    // finds no record, so they get nothing from a sheet any more.
    fStyleSheets->DeleteStyleSheet(id);
    UpdateStyleSheetList();
}

bool tbTabulon::GetStyleSheetName(uint16_t id, VString& name) const
{
    return fStyleSheets->GetText(id, name);
}

void tbTabulon::SetStyleSheetName(uint16_t id, const VString& name)
{
    fStyleSheets->SetStyleSheetName(id, name);
    UpdateStyleSheetList();
}

bool tbTabulon::GetStyleSheetStyle(uint16_t id, tbStyle& style) const
{
    // The three fixed styles are not records of the list, so their ids are sorted out before it is
    // searched. Any other id is the list's to answer, and an unknown one leaves the style as it
    // was.
    switch (id) {
    case kDefaultStyleID: style = GetDefaultStyle(); return true;
    case kHeaderStyleID: style = GetHeaderStyle(); return true;
    case kPrinterStyleID: style = GetPrinterStyle(); return true;
    default: return fStyleSheets->GetStyleSheetStyle(id, style);
    }
}

void tbTabulon::SetStyleSheetStyle(uint16_t id, const tbStyle& style)
{
    // Sorts the ids as GetStyleSheetStyle does, so that what is set under an id is read back under
    // it. MarkChanged is not called here, unlike in SetStyleSheetList: a caller that wants the
    // document marked and repainted sees to it.
    switch (id) {
    case kDefaultStyleID: SetDefaultStyle(style); break;
    case kHeaderStyleID: SetHeaderStyle(style); break;
    case kPrinterStyleID: SetPrinterStyle(style); break;
    default: fStyleSheets->SetStyleSheetStyle(id, style);
    }
}

void tbTabulon::GetStyleSheets(VArrayString& names, VArrayValue* ids) const
{
    fStyleSheets->GetStyleSheets(names, ids);
}

uint16_t tbTabulon::GetStyleSheetID(int32_t position) const
{
    return fStyleSheets->GetNthStyleSheetID(position);
}

void tbTabulon::UpdateStyleSheetList()
{
    // Every change to the sheets' names comes through here, whether or not the area shows the
    // command. Without it there is nothing to refresh.
    VCommand* command = IsTabulon() ? FindCommand(kStyleSheetCommand) : nullptr;
    if (!command)
        return;

    VText none;
    none.FromStrListResource(*gResFile, kSheetMessages, kNoStyleSheetMessage);
    auto choices = std::make_unique<VArrayString>();
    GetStyleSheets(*choices);
    // Makes room in front of the names, once they are in, for the text that stands for no sheet.
    // With the sheets A and B the choices are that text, A, B, so the sheet at position 2 is
    // choice 3.
    choices->Insert(1, 1);
    choices->FromString(none, 1);
    // After release() this function no longer deletes the list, so nothing may be added to it here
    // that could fail and leave it without an owner.
    command->SetChoiceList(choices.release(), false);
}

// Custom formats

void tbTabulon::SetCustomFormatList(const tbCustomFormatList& list)
{
    *fCustomFormats = list;
    MarkChanged(*this);
}

uint16_t tbTabulon::AddCustomFormat(const VString& pattern)
{
    return fCustomFormats->AddCustomFormat(pattern);
}

uint16_t tbTabulon::FindCustomFormat(const VString& pattern) const
{
    return fCustomFormats->FindCustomFormat(pattern);
}

bool tbTabulon::FindCustomFormat(uint16_t id) const
{
    return fCustomFormats->FindRecord(id);
}

bool tbTabulon::FindCustomFormat(uint16_t id, VString& pattern) const
{
    // The lookup leaves the text alone when the id is unknown, so without this the caller would
    // find its old content there.
    pattern.Clear();
    return GetCustomFormatString(id, pattern);
}

bool tbTabulon::GetCustomFormatString(uint16_t id, VString& pattern) const
{
    return fCustomFormats->GetCustomFormatString(id, pattern);
}

void tbTabulon::SetCustomFormatString(uint16_t id, const VString& pattern)
{
    // Styles hold the id and not the pattern, so those that use it follow the change without being
    // touched.
    fCustomFormats->SetText(id, pattern);
}

void tbTabulon::GetCustomFormats(VArrayString& patterns, VArrayValue* ids) const
{
    fCustomFormats->GetCustomFormats(patterns, ids);
}

void tbTabulon::DeleteCustomFormat(uint16_t id)
{
    // An unknown id deletes nothing, and must not make the document count as modified.
    if (fCustomFormats->DeleteID(id))
        MarkChanged(*this);
}

void tbTabulon::_PasteAndResolveCustomFormat(const tbCustomFormatList& source, tbFormat& format)
{
    // Ids below kFirstCustom are not looked up in either list, and pass unchanged. kIDUnset needs
    // its own test, because as a number, 0xFFFF, it would otherwise be taken for a custom id.
    const auto resolve = [&](uint16_t id) {
        if (id < tbFormat::kFirstCustom || id == kIDUnset)
            return id;
        VText pattern;
        // The pattern is the link between the two documents, since the same id may stand for
        // another pattern here. If this document already has the pattern, its id is answered and
        // no second copy is made. An id that the source doesn't know becomes unset, so that it
        // can't point at an unrelated format of this document.
        return source.GetCustomFormatString(id, pattern) ? AddCustomFormat(pattern) : kIDUnset;
    };
    // Each of the three is resolved by itself; two that share a pattern end up with the same id,
    // as the second finds what the first added. The date-time and picture formats are left as they
    // came.
    format.SetStringFormat(resolve(format.GetStringFormat()));
    format.SetBooleanFormat(resolve(format.GetBooleanFormat()));
    format.SetNumericFormat(resolve(format.GetNumericFormat()));
}

// Font names

void tbTabulon::SetFontNameList(const tbFontNameList& list)
{
    *fFontNames = list;
    MarkChanged(*this);
}

uint16_t tbTabulon::AddFontName(const VString& name)
{
    return fFontNames->AddFontName(name);
}

uint16_t tbTabulon::AddMacFont(uint16_t number)
{
    return fFontNames->AddMacFont(number);
}

uint16_t tbTabulon::FindFontName(const VString& name) const
{
    return fFontNames->FindFontName(name);
}

bool tbTabulon::FindFontName(uint16_t id) const
{
    return fFontNames->FindRecord(id);
}

bool tbTabulon::FindFontName(uint16_t id, VString& name) const
{
    // As for a custom format: GetFontName would leave the caller's old text for an unknown id.
    name.Clear();
    return GetFontName(id, name);
}

bool tbTabulon::GetFontName(uint16_t id, VString& name) const
{
    return fFontNames->GetFontName(id, name);
}

void tbTabulon::GetFontNames(VArrayString& names, VArrayValue* ids) const
{
    fFontNames->GetTexts(names, ids);
}

void tbTabulon::DeleteFontName(uint16_t id)
{
    // Styles that use the font keep its id, so cells may look different now; hence the repaint,
    // but only when a font did go.
    if (fFontNames->DeleteID(id))
        MarkChanged(*this);
}

// Input filters

void tbTabulon::SetInputFilterList(const tbInputFilterList& list)
{
    *fInputFilters = list;
    MarkChanged(*this);
}

uint16_t tbTabulon::AddInputFilter(const VString& filter)
{
    return fInputFilters->AddInputFilter(filter);
}

uint16_t tbTabulon::FindInputFilter(const VString& filter) const
{
    return fInputFilters->FindInputFilter(filter);
}

bool tbTabulon::FindInputFilter(uint16_t id) const
{
    return fInputFilters->FindRecord(id);
}

bool tbTabulon::GetInputFilterString(uint16_t id, VString& filter) const
{
    return fInputFilters->GetInputFilterString(id, filter);
}

void tbTabulon::SetInputFilterString(uint16_t id, const VString& filter)
{
    // Replaces the text under the id, so styles that refer to the filter need no change.
    fInputFilters->SetText(id, filter);
}

void tbTabulon::GetInputFilters(VArrayString& filters, VArrayValue* ids) const
{
    fInputFilters->GetInputFilters(filters, ids);
}

void tbTabulon::DeleteInputFilter(uint16_t id)
{
    // The answer is not looked at: unlike the deletion of a format or a font, this neither marks
    // the document as modified nor asks for a repaint.
    fInputFilters->DeleteID(id);
}
