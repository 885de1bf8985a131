// The commands that add, find, list, read, rename and remove the items of the four lists that styles refer to by
// id: font names, custom formats, input filters and style sheets. The four are built alike; what differs is told
// once, in each list's Family.
#include "area/tbAreaCommandContext.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "host/VEngine.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/undo/FormatUndo.h"

namespace {

using enum TBLanguageErrorKind;

/// Names arrive through strings of these capacities. A rename and a name that leaves hold as much as the longest
/// that a list keeps, so that what the host reads back is found again and a rename loses nothing that an addition
/// keeps.
using ArrivingName = VMacStr<80>;
using RenamingName = VStr<60>;
using LeavingName = VStr<60>;

/// How one list answers the pattern of the commands.
struct Family {
    TBLanguageErrorKind unknownID;
    uint16_t (tbTabulon::*add)(const VString&);
    uint16_t (tbTabulon::*find)(const VString&) const;
    bool (tbTabulon::*has)(uint16_t) const;
    bool (tbTabulon::*get)(uint16_t, VString&) const;
    void (tbTabulon::*list)(VArrayString&, VArrayValue*) const;
    void (tbTabulon::*remove)(uint16_t);
    /// Null for a list whose items keep the name they came with.
    void (tbTabulon::*rename)(uint16_t, const VString&) = nullptr;
};

const Family kFontNames{kUnknownFont,
                        &tbTabulon::AddFontName,
                        &tbTabulon::FindFontName,
                        &tbTabulon::FindFontName,
                        &tbTabulon::GetFontName,
                        &tbTabulon::GetFontNames,
                        &tbTabulon::DeleteFontName};
const Family kCustomFormats{kUnknownFormat,
                            &tbTabulon::AddCustomFormat,
                            &tbTabulon::FindCustomFormat,
                            &tbTabulon::FindCustomFormat,
                            &tbTabulon::GetCustomFormatString,
                            &tbTabulon::GetCustomFormats,
                            &tbTabulon::DeleteCustomFormat,
                            &tbTabulon::SetCustomFormatString};
const Family kInputFilters{kUnknownFilter,
                           &tbTabulon::AddInputFilter,
                           &tbTabulon::FindInputFilter,
                           &tbTabulon::FindInputFilter,
                           &tbTabulon::GetInputFilterString,
                           &tbTabulon::GetInputFilters,
                           &tbTabulon::DeleteInputFilter,
                           &tbTabulon::SetInputFilterString};
const Family kStyleSheets{kUnknownStyleSheet,          &tbTabulon::AddStyleSheet,     &tbTabulon::FindStyleSheet,
                          &tbTabulon::FindStyleSheet,  &tbTabulon::GetStyleSheetName, &tbTabulon::GetStyleSheets,
                          &tbTabulon::DeleteStyleSheet};

/// The id of a known item; anything else, 0 to 65535 or not, is the list's error.
uint16_t CheckID(const tbAreaCommandContext& view, const Family& family, int32_t id)
{
    const bool known = id >= 0 && id <= 0xFFFF && ((*view).*family.has)(static_cast<uint16_t>(id));
    view.Require(known, family.unknownID);
    return static_cast<uint16_t>(id);
}

/// The lists change as one, with an undo that puts back all four: a command that fails part-way takes it back.
void RecordListsUndo(const tbAreaCommandContext& view)
{
    view->RecordUndo<tbUndoStyleSheet>();
}

int32_t Add(const tbAreaCommandContext& view, const Family& family, const VString& name)
{
    RecordListsUndo(view);
    return ((*view).*family.add)(ArrivingName(name));
}

int32_t Find(const tbAreaCommandContext& view, const Family& family, const VString& name)
{
    return ((*view).*family.find)(ArrivingName(name));
}

VText NameOf(const tbAreaCommandContext& view, const Family& family, int32_t id)
{
    const uint16_t known = CheckID(view, family, id);
    LeavingName name;
    ((*view).*family.get)(known, name);
    return VText(name);
}

void Remove(const tbAreaCommandContext& view, const Family& family, int32_t id)
{
    const uint16_t known = CheckID(view, family, id);
    RecordListsUndo(view);
    ((*view).*family.remove)(known);
    view->CheckRedraw();
}

void Rename(const tbAreaCommandContext& view, const Family& family, int32_t id, const VString& name)
{
    const uint16_t known = CheckID(view, family, id);
    RecordListsUndo(view);
    ((*view).*family.rename)(known, RenamingName(name));
}

void List(const tbAreaCommandContext& view, const Family& family, VariableBlock& ids, VariableBlock& names)
{
    view.Require(VEngine::IsNumericArray(ids), kNumericArrayExpected);
    view.Require(VEngine::IsStringArray(names), kStringArrayExpected);
    VArrayString nameList;
    VArrayLong idList;
    ((*view).*family.list)(nameList, &idList);
    for (int32_t position = 1; position <= nameList.GetCount(); ++position) {
        LeavingName name;
        nameList.ToString(name, nullptr, position);
        nameList.FromString(name, position);
    }
    gEngine->VariableFromValue(idList, ids);
    gEngine->VariableFromValue(nameList, names);
}

/// Style sheet names are unique in a document; a sheet may keep its own.
void RequireFreeSheetName(const tbAreaCommandContext& view, const VString& name, uint16_t renamed)
{
    const uint16_t holder = view->FindStyleSheet(name);
    view.Require(holder == tbStyleSheetList::kNotFound || holder == renamed, kStyleSheetExists);
}

} // namespace

// Font names

int32_t tbPackage::tbAddFontName(AreaRef area, const VString& name)
{
    const tbAreaCommandContext view(this, area);
    return Add(view, kFontNames, name);
}

void tbPackage::tbRemoveFontName(AreaRef area, int32_t id)
{
    const tbAreaCommandContext view(this, area);
    Remove(view, kFontNames, id);
}

int32_t tbPackage::tbFindFontName(AreaRef area, const VString& name)
{
    const tbAreaCommandContext view(this, area);
    return Find(view, kFontNames, name);
}

VText tbPackage::tbGetFontName(AreaRef area, int32_t id)
{
    const tbAreaCommandContext view(this, area);
    return NameOf(view, kFontNames, id);
}

void tbPackage::tbGetFontNameList(AreaRef area, VariableBlock& ids, VariableBlock& names)
{
    const tbAreaCommandContext view(this, area);
    List(view, kFontNames, ids, names);
}

// Custom formats

int32_t tbPackage::tbAddCustomFormat(AreaRef area, const VString& pattern)
{
    const tbAreaCommandContext view(this, area);
    return Add(view, kCustomFormats, pattern);
}

void tbPackage::tbRemoveCustomFormat(AreaRef area, int32_t id)
{
    const tbAreaCommandContext view(this, area);
    Remove(view, kCustomFormats, id);
}

int32_t tbPackage::tbFindCustomFormat(AreaRef area, const VString& pattern)
{
    const tbAreaCommandContext view(this, area);
    return Find(view, kCustomFormats, pattern);
}

void tbPackage::tbSetCustomFormatString(AreaRef area, int32_t id, const VString& pattern)
{
    const tbAreaCommandContext view(this, area);
    Rename(view, kCustomFormats, id, pattern);
    // Cells show their format: they are drawn again.
    view->CheckRedraw();
}

VText tbPackage::tbGetCustomFormatString(AreaRef area, int32_t id)
{
    const tbAreaCommandContext view(this, area);
    return NameOf(view, kCustomFormats, id);
}

void tbPackage::tbGetCustomFormatList(AreaRef area, VariableBlock& ids, VariableBlock& patterns)
{
    const tbAreaCommandContext view(this, area);
    List(view, kCustomFormats, ids, patterns);
}

// Input filters

int32_t tbPackage::tbAddInputFilter(AreaRef area, const VString& filter)
{
    const tbAreaCommandContext view(this, area);
    return Add(view, kInputFilters, filter);
}

void tbPackage::tbRemoveInputFilter(AreaRef area, int32_t id)
{
    const tbAreaCommandContext view(this, area);
    Remove(view, kInputFilters, id);
}

int32_t tbPackage::tbFindInputFilter(AreaRef area, const VString& filter)
{
    const tbAreaCommandContext view(this, area);
    return Find(view, kInputFilters, filter);
}

void tbPackage::tbSetInputFilterString(AreaRef area, int32_t id, const VString& filter)
{
    const tbAreaCommandContext view(this, area);
    Rename(view, kInputFilters, id, filter);
}

VText tbPackage::tbGetInputFilterString(AreaRef area, int32_t id)
{
    const tbAreaCommandContext view(this, area);
    return NameOf(view, kInputFilters, id);
}

void tbPackage::tbGetInputFilterList(AreaRef area, VariableBlock& ids, VariableBlock& filters)
{
    const tbAreaCommandContext view(this, area);
    List(view, kInputFilters, ids, filters);
}

// Style sheets

int32_t tbPackage::tbAddStyleSheet(AreaRef area, const VString& name)
{
    const tbAreaCommandContext view(this, area);
    const ArrivingName arriving(name);
    RequireFreeSheetName(view, arriving, tbStyleSheetList::kNotFound);
    RecordListsUndo(view);
    return view->AddStyleSheet(arriving);
}

void tbPackage::tbRemoveStyleSheet(AreaRef area, int32_t id)
{
    const tbAreaCommandContext view(this, area);
    Remove(view, kStyleSheets, id);
}

int32_t tbPackage::tbFindStyleSheet(AreaRef area, const VString& name)
{
    const tbAreaCommandContext view(this, area);
    return Find(view, kStyleSheets, name);
}

void tbPackage::tbSetStyleSheetName(AreaRef area, int32_t id, const VString& name)
{
    const tbAreaCommandContext view(this, area);
    const uint16_t known = CheckID(view, kStyleSheets, id);
    const RenamingName renaming(name);
    RequireFreeSheetName(view, renaming, known);
    RecordListsUndo(view);
    view->SetStyleSheetName(known, renaming);
}

VText tbPackage::tbGetStyleSheetName(AreaRef area, int32_t id)
{
    const tbAreaCommandContext view(this, area);
    return NameOf(view, kStyleSheets, id);
}

void tbPackage::tbGetStyleSheetList(AreaRef area, VariableBlock& ids, VariableBlock& names)
{
    const tbAreaCommandContext view(this, area);
    List(view, kStyleSheets, ids, names);
}
