#include "dialogs/styles/tbDefaultStyleDialog.h"

#include "core/values/VArrayString.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/styles/StyleMenus.h"
#include "dialogs/styles/StylePreview.h"
#include "dialogs/tbDialogs.h"
#include "dialogs/tbStringListDialogs.h"
#include "graphics/painters/VComputingPainter.h"
#include "host/VEngine.h"
#include "model/styles/tbColor.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

using namespace dialogs;

namespace {

constexpr int32_t kHeaderLine = -1;
constexpr int16_t kHeaderGap = 3;

constexpr const char* kFaceBoxes[] = {"chkBold", "chkItalic", "chkUnderline", "chkOutline", "chkShadow"};
constexpr tbFace::Attribute kFaceAttributes[] = {tbFace::kBold, tbFace::kItalic, tbFace::kUnderline, tbFace::kOutline,
                                                 tbFace::kShadow};
constexpr const char* kCellObjects[] = {"h0",
                                        "h1",
                                        "h2",
                                        "h3",
                                        "h4",
                                        "v0",
                                        "v1",
                                        "v2",
                                        "v3",
                                        "v4",
                                        "chkReturn",
                                        "chkHidden",
                                        "chkLocked",
                                        "chkSpellCheck",
                                        "arInputFilters",
                                        "bEditFilters"};
constexpr const char* kFormatPopUps[] = {"arNumericFormats", "arStringFormats", "arBooleanFormats", "arDateTimeFormats",
                                         "arPictureFormats"};

std::string Text(const VString& name)
{
    return VText(name).ToUTF8();
}

} // namespace

tbDefaultStyleDialog::tbDefaultStyleDialog(tbTabulon& view)
    : VDialQx(nullptr, "TBDefaultStyles", true)
    , fView(view)
    , fDefaultStyle(view.GetDefaultStyle())
    , fHeaderStyle(view.GetHeaderStyle())
    , fPrinterStyle(view.GetPrinterStyle())
    , fCustomFormats(view.GetCustomFormatList())
    , fStyleSheets(view.GetStyleSheetList())
    , fFontNames(view.GetFontNameList())
    , fInputFilters(view.GetInputFilterList())
{
}

tbStyle& tbDefaultStyleDialog::_GetEditedStyle()
{
    switch (GetStyleItem()) {
    case kHeaderItem: return fHeaderStyle;
    case kPrinterItem: return fPrinterStyle;
    case kDefaultItem: return fDefaultStyle;
    default: return fSheetStyle;
    }
}

int32_t tbDefaultStyleDialog::GetStyleItem()
{
    int32_t item = GetArrayCurrent("arStyles");
    if (item < 1 || item > GetArrayCount("arStyles")) {
        item = kDefaultItem;
        SetArrayCurrent("arStyles", item);
    }
    return item;
}

void tbDefaultStyleDialog::BuildStylesList(int32_t selected)
{
    VArrayString items;
    items.AppendStrListResource(*gResFile, kFixedStyles);
    VArrayString sheets;
    fStyleSheets.GetStyleSheets(sheets);
    std::vector<VText> texts = Texts(items);
    const std::vector<VText> sheetTexts = Texts(sheets);
    texts.insert(texts.end(), sheetTexts.begin(), sheetTexts.end());
    FillArray(*this, "arStyles", texts);
    SetArrayCurrent("arStyles", selected);
}

void tbDefaultStyleDialog::FillPopUp(const char* name, int16_t list, int16_t firstItem)
{
    VArrayString items;
    if (IsSheetMode())
        items.AppendString(ListItem(kMessages, kInherited));
    if (firstItem)
        items.AppendString(ListItem(kMessages, firstItem));
    items.AppendStrListResource(*gResFile, list);
    NewArrayString(name, items);
}

void tbDefaultStyleDialog::_BuildFormatsLists()
{
    VArrayString custom;
    fCustomFormats.GetCustomFormats(custom);
    std::vector<VText> others;
    if (IsSheetMode())
        others.push_back(ListItem(kMessages, kInherited));
    others.push_back(ListItem(kMessages, kNone));
    std::vector<VText> numeric = others;
    VArrayString builtIn;
    builtIn.AppendStrListResource(*gResFile, kNumberFormats);
    fBuiltInFormats = static_cast<int16_t>(builtIn.GetCount());
    for (const VText& text : Texts(builtIn))
        numeric.push_back(text);
    for (const VText& text : Texts(custom)) {
        numeric.push_back(text);
        others.push_back(text);
    }
    FillArray(*this, "arNumericFormats", numeric);
    FillArray(*this, "arStringFormats", others);
    FillArray(*this, "arBooleanFormats", others);
}

void tbDefaultStyleDialog::BuildFiltersList()
{
    VArrayString filters;
    fInputFilters.GetInputFilters(filters);
    std::vector<VText> texts;
    if (IsSheetMode())
        texts.push_back(ListItem(kMessages, kInherited));
    texts.push_back(ListItem(kMessages, kNone));
    for (const VText& text : Texts(filters))
        texts.push_back(text);
    FillArray(*this, "arInputFilters", texts);
}

void tbDefaultStyleDialog::_CreateVariables()
{
    VArrayString fonts;
    if (IsSheetMode())
        fonts.AppendString(ListItem(kMessages, kInherited));
    if (const VArrayString* system = gSystem->GetFontList(true)) {
        for (const VText& text : Texts(*system))
            fonts.AppendString(text);
    }
    NewArrayString("arFontNames", fonts);
    FillPopUp("arFontSizes", kSizes);
    for (const char* name : {"arTextColors", "arZeroColors", "arMinusColors"})
        FillPopUp(name, kColors);
    FillPopUp("arBackColors", kColors, kNone);
    FillPopUp("arDateTimeFormats", kDateTimeFormats, kNone);
    FillPopUp("arPictureFormats", kPictureFormats, kNone);
    _BuildFormatsLists();
    BuildFiltersList();
}

bool tbDefaultStyleDialog::DoCreateVariables()
{
    FillArrayFromList(*this, "vTab", kStyleTabs);
    BuildStylesList(kDefaultItem);
    SetPicture("vPreview");
    _CreateVariables();
    return true;
}

bool tbDefaultStyleDialog::DoSetVariables()
{
    SetLong("e3", 1);
    fEvenVariant = true;
    fBothVariants = true;
    fSheetID = 0;
    _SetVariables();
    return true;
}

void tbDefaultStyleDialog::PrepareBox(const char* name, uint8_t value)
{
    SetCheckBox3State(name, IsSheetMode());
    SetLong(name, value == kFlagUnset ? (IsSheetMode() ? kMixed : 0) : value == kFlagOn);
}

void tbDefaultStyleDialog::SetFaceVariables(const tbStyle& style)
{
    const tbFace& face = style.GetFont().GetFace();
    for (size_t i = 0; i < std::size(kFaceBoxes); ++i)
        PrepareBox(kFaceBoxes[i], face.Get(kFaceAttributes[i]));
    const uint8_t condensed = face.GetCondensed();
    const char* selected = condensed == kFlagUnset         ? "x3"
                           : condensed == kFlagOn          ? "x1"
                           : face.GetExtended() == kFlagOn ? "x2"
                                                           : "x0";
    for (const char* radio : {"x0", "x1", "x2", "x3"})
        SetLong(radio, std::string_view(radio) == selected);
    SetLong("chkStandard", face.IsStandard());
}

void tbDefaultStyleDialog::ShowFilter(const tbStyle& style)
{
    const uint16_t filter = style.GetInputFilter();
    int32_t item = 1 + Shift();
    VText text;
    if (IsSheetMode() && filter == kIDUnset)
        item = 1;
    else if (fInputFilters.GetInputFilterString(filter, text))
        item = std::max(FindArrayString("arInputFilters", text), 1 + Shift());
    SetArrayCurrent("arInputFilters", item);
}

void tbDefaultStyleDialog::SetCellVariables(const tbStyle& style, bool applies)
{
    for (const char* name : kCellObjects)
        SetEnable(name, applies);
    for (const char* name : {"r0", "r1", "r2", "r3", "r4"})
        SetEnable(name, applies);
    SetEnable("bEditFormats", applies);
    SetEnable("chkForcedText", applies);
    const tbAlignment& alignment = style.GetAlignment();
    const auto showGroup = [&](char stem, uint8_t code) {
        for (int32_t d = 0; d <= 4; ++d) {
            const char name[] = {stem, char('0' + d), 0};
            SetLong(name, applies && (code == kCodeUnset ? d == 4 : code == d));
        }
    };
    if (!applies) {
        for (const char* name : kCellObjects)
            SetLong(name, 0);
        SetArrayCurrent("arInputFilters", 0);
        return;
    }
    showGroup('h', alignment.GetHAlignment());
    showGroup('v', alignment.GetVAlignment());
    showGroup('r', alignment.GetRotation());
    PrepareBox("chkReturn", style.GetWordWrap());
    ShowFilter(style);
    PrepareBox("chkHidden", style.GetHidden());
    PrepareBox("chkLocked", style.GetLocked());
    PrepareBox("chkSpellCheck", style.GetSpellCheck());
}

void tbDefaultStyleDialog::_SetFormatVariables(const tbStyle& style, bool applies)
{
    if (!applies) {
        for (const char* name : kFormatPopUps) {
            SetArrayCurrent(name, 0);
            SetEnable(name, false);
        }
        SetLong("chkForcedText", 0);
        return;
    }
    const int32_t s = Shift();
    const tbFormat& format = style.GetFormat();
    const auto customItem = [&](const char* name, uint16_t id) {
        VText pattern;
        return fCustomFormats.GetCustomFormatString(id, pattern) ? FindArrayString(name, pattern) : 0;
    };
    const auto show = [&](const char* name, uint16_t id, bool builtIns, bool custom) {
        int32_t item = 0;
        if (IsSheetMode() && id == kIDUnset)
            item = 1;
        else if (id == 0)
            item = 1 + s;
        else if (!custom || (builtIns && id <= fBuiltInFormats))
            item = id + 1 + s;
        else
            item = customItem(name, id);
        SetArrayCurrent(name, item);
    };
    show("arNumericFormats", format.GetNumericFormat(), true, true);
    show("arStringFormats", format.GetStringFormat(), false, true);
    show("arBooleanFormats", format.GetBooleanFormat(), false, true);
    show("arDateTimeFormats", format.GetDateTimeFormat(), false, false);
    show("arPictureFormats", format.GetPictureFormat(), false, false);
    PrepareBox("chkForcedText", format.GetTextFormatForcing());
    SetEnable("arStringFormats", true);
    for (const char* name : {"arNumericFormats", "arDateTimeFormats", "arBooleanFormats", "arPictureFormats"})
        SetEnable(name, format.GetTextFormatForcing() != kFlagOn);
}

void tbDefaultStyleDialog::_SetColorVariables(const tbStyle& style)
{
    const auto show = [&](const char* name, const tbColor& color, int32_t (*item)(RGBLong)) {
        const RGBLong chosen = color.GetColor(fEvenVariant);
        if (IsSheetMode() && chosen == kNoColor) {
            SetArrayCurrent(name, 1);
            return;
        }
        const bool differ = fBothVariants && item(color.GetEvenColor()) != item(color.GetOddColor());
        SetArrayCurrent(name, differ ? 0 : item(chosen) + Shift());
    };
    const tbFont& font = style.GetFont();
    show("arTextColors", font.GetNormalColor(), tbGetColorMenuItem);
    show("arZeroColors", font.GetZeroColor(), tbGetColorMenuItem);
    show("arMinusColors", font.GetMinusColor(), tbGetColorMenuItem);
    show("arBackColors", style.GetBackColor(), tbGetBackColorMenuItem);
}

void tbDefaultStyleDialog::_SetVariables()
{
    const tbStyle& style = _GetEditedStyle();
    const tbFont& font = style.GetFont();
    VText name;
    if (IsSheetMode() && font.GetFontID() == kIDUnset)
        SetArrayCurrent("arFontNames", 1);
    else
        SetArrayCurrent("arFontNames",
                        fFontNames.GetFontName(font.GetFontID(), name) ? FindArrayString("arFontNames", name) : 0);
    if (IsSheetMode() && font.GetSize() == kCodeUnset)
        SetArrayCurrent("arFontSizes", 1);
    else
        SetArrayCurrent("arFontSizes", tbGetSizeMenuItem(font.GetSize()) + Shift());
    SetFaceVariables(style);
    const int32_t item = GetStyleItem();
    const bool applies = item != kHeaderItem && item != kPrinterItem;
    SetCellVariables(style, applies);
    SetEnable("bRenameStyle", IsSheetMode());
    SetEnable("bDelStyle", IsSheetMode());
    SetVisible("Inherit@", IsSheetMode());
    _SetFormatVariables(style, applies);
    _SetColorVariables(style);
    _BuildPreview();
}

void tbDefaultStyleDialog::_BuildPreview()
{
    tbStyle prepared;
    _GetEditedStyle().PrepareStyle(&fView, prepared, IsSheetMode(), false);
    BuildStylePreview(*this, fView, prepared, {fFontNames, fEvenVariant, false});
}

void tbDefaultStyleDialog::StoreSheet()
{
    if (IsSheetMode())
        fStyleSheets.SetStyleSheetStyle(fSheetID, fSheetStyle);
}

void tbDefaultStyleDialog::ChooseStyle()
{
    const bool wasSheet = IsSheetMode();
    StoreSheet();
    fSheetID = 0;
    const int32_t item = GetStyleItem();
    if (item >= kFirstSheetItem) {
        VText name;
        GetArrayString("arStyles", item, name);
        fSheetID = fStyleSheets.FindStyleSheet(name);
        fStyleSheets.GetStyleSheetStyle(fSheetID, fSheetStyle);
    }
    if (wasSheet != IsSheetMode())
        _CreateVariables();
    _SetVariables();
}

void tbDefaultStyleDialog::NewStyle()
{
    VText name = ListItem(kMessages, kStyleSheetNameDefault);
    if (!gEngine->Ask(ListItem(kMessages, kStyleSheetNamePrompt), name))
        return;
    if (name.IsEmpty())
        return;
    if (FindArrayString("arStyles", name) != 0) {
        gEngine->Alert(*gResFile, kMessages, kStyleSheetNameTaken);
        return;
    }
    const bool wasSheet = IsSheetMode();
    StoreSheet();
    fSheetID = fStyleSheets.AddStyleSheet(name);
    fStyleSheets.GetStyleSheetStyle(fSheetID, fSheetStyle);
    BuildStylesList(0);
    SetArrayCurrent("arStyles", FindArrayString("arStyles", name));
    if (!wasSheet)
        _CreateVariables();
    _SetVariables();
}

void tbDefaultStyleDialog::RenameStyle()
{
    if (!IsSheetMode())
        return;
    VText name;
    GetArrayString("arStyles", GetStyleItem(), name);
    if (!gEngine->Ask(ListItem(kMessages, kStyleSheetNamePrompt), name) || name.IsEmpty())
        return;
    const int32_t found = FindArrayString("arStyles", name);
    if (found != 0 && found != GetStyleItem()) {
        gEngine->Alert(*gResFile, kMessages, kStyleSheetNameTaken);
        return;
    }
    fStyleSheets.SetStyleSheetName(fSheetID, name);
    BuildStylesList(0);
    SetArrayCurrent("arStyles", FindArrayString("arStyles", name));
    _SetVariables();
}

void tbDefaultStyleDialog::DeleteStyle()
{
    if (!IsSheetMode() || !gEngine->Confirm(*gResFile, kMessages, kDeleteStyleSheetQuestion))
        return;
    fStyleSheets.DeleteStyleSheet(fSheetID);
    fSheetID = 0;
    BuildStylesList(kDefaultItem);
    _CreateVariables();
    _SetVariables();
}

void tbDefaultStyleDialog::Restore()
{
    switch (const int32_t item = GetStyleItem()) {
    case kDefaultItem: fDefaultStyle = fView.GetDefaultStyle(); break;
    case kHeaderItem: fView.GetCellStyle(fHeaderStyle, 1, kHeaderLine, true); break;
    case kPrinterItem: fPrinterStyle = fView.GetPrinterStyle(); break;
    default:
        (void)item;
        fStyleSheets.GetStyleSheetStyle(fSheetID, fSheetStyle);
        break;
    }
    _SetVariables();
}

bool tbDefaultStyleDialog::ChooseColor(const VString& name)
{
    tbStyle& style = _GetEditedStyle();
    tbFont& font = style.GetFont();
    const bool back = name == "arBackColors";
    tbColor& color = back                     ? style.GetBackColor()
                     : name == "arTextColors" ? font.GetNormalColor()
                     : name == "arZeroColors" ? font.GetZeroColor()
                                              : font.GetMinusColor();
    const int32_t item = GetArrayCurrent(Text(name).c_str());
    RGBLong chosen = color.GetColor(fEvenVariant);
    if (IsSheetMode() && item == 1) {
        chosen = kNoColor;
    } else {
        const auto menuItem = static_cast<int16_t>(item - Shift());
        if (menuItem < 1 || !(back ? tbGetMenuItemBackColor(menuItem, chosen) : tbGetMenuItemColor(menuItem, chosen)))
            return false;
    }
    color.SetColor(chosen, fEvenVariant);
    if (fBothVariants)
        color.SetColor(chosen, !fEvenVariant);
    return true;
}

void tbDefaultStyleDialog::ChooseFormat(const VString& name)
{
    tbFormat& format = _GetEditedStyle().GetFormat();
    const std::string popup = Text(name);
    int32_t item = GetArrayCurrent(popup.c_str());
    uint16_t id = kIDUnset;
    if (!(IsSheetMode() && item == 1)) {
        item -= Shift();
        if (name == "arDateTimeFormats" || name == "arPictureFormats") {
            id = static_cast<uint16_t>(std::max(item - 1, 0));
        } else if (item <= 1) {
            id = 0;
        } else if (name == "arNumericFormats" && item <= fBuiltInFormats + 1) {
            id = static_cast<uint16_t>(item - 1);
        } else {
            VText pattern;
            GetArrayString(popup.c_str(), item + Shift(), pattern);
            id = fCustomFormats.FindCustomFormat(pattern);
        }
    }
    if (name == "arNumericFormats")
        format.SetNumericFormat(id);
    else if (name == "arStringFormats")
        format.SetStringFormat(id);
    else if (name == "arBooleanFormats")
        format.SetBooleanFormat(id);
    else if (name == "arDateTimeFormats")
        format.SetDateTimeFormat(id);
    else
        format.SetPictureFormat(id);
}

void tbDefaultStyleDialog::ChooseFilter()
{
    const int32_t item = GetArrayCurrent("arInputFilters");
    tbStyle& style = _GetEditedStyle();
    if (IsSheetMode() && item == 1) {
        style.SetInputFilter(kIDUnset);
    } else if (item - Shift() <= 1) {
        style.SetInputFilter(kNoInputFilter);
    } else {
        VText filter;
        GetArrayString("arInputFilters", item, filter);
        style.SetInputFilter(fInputFilters.FindInputFilter(filter));
    }
}

void tbDefaultStyleDialog::EditFormats()
{
    tbFormatsDialog dialog(fView);
    if (!Run(dialog, nullptr))
        return;
    // What the formats dialog gave the view would otherwise be lost when this one hands its copy over.
    fCustomFormats = fView.GetCustomFormatList();
    _BuildFormatsLists();
    _SetFormatVariables(_GetEditedStyle(), GetStyleItem() != kHeaderItem && GetStyleItem() != kPrinterItem);
}

void tbDefaultStyleDialog::EditFilters()
{
    tbFiltersDialog dialog(fView);
    if (!Run(dialog, nullptr))
        return;
    fInputFilters = fView.GetInputFilterList();
    BuildFiltersList();
    ShowFilter(_GetEditedStyle());
}

void tbDefaultStyleDialog::DoSimpleEvent(const VString& name, int16_t)
{
    tbStyle& style = _GetEditedStyle();
    tbFont& font = style.GetFont();
    tbFace& face = font.GetFace();
    bool preview = false;
    if (name == "vTab") {
        return;
    } else if (name == "arStyles") {
        ChooseStyle();
    } else if (name == "bNewStyle") {
        NewStyle();
    } else if (name == "bRenameStyle") {
        RenameStyle();
    } else if (name == "bDelStyle") {
        DeleteStyle();
    } else if (name == "e1" || name == "e2") {
        fEvenVariant = name == "e1";
        fBothVariants = false;
        _SetColorVariables(style);
    } else if (name == "e3") {
        fBothVariants = true;
        _SetColorVariables(style);
    } else if (name == "arFontNames") {
        const int32_t item = GetArrayCurrent("arFontNames");
        if (IsSheetMode() && item == 1) {
            font.SetFontID(kIDUnset);
        } else {
            VText chosen;
            GetArrayString("arFontNames", item, chosen);
            font.SetFontID(fFontNames.AddFontName(chosen));
        }
        preview = true;
    } else if (name == "arFontSizes") {
        const int32_t item = GetArrayCurrent("arFontSizes");
        if (IsSheetMode() && item == 1) {
            font.SetSize(kCodeUnset);
        } else {
            int32_t size = font.GetSize() == kCodeUnset ? fDefaultStyle.GetFont().GetSize() : font.GetSize();
            if (tbGetMenuItemSize(static_cast<int16_t>(item - Shift()), size))
                font.SetSize(static_cast<uint8_t>(size));
        }
        preview = true;
    } else if (name == "arBackColors" || name == "arTextColors" || name == "arZeroColors" || name == "arMinusColors") {
        ChooseColor(name);
        _SetColorVariables(style);
        preview = true;
    } else if (name == "chkStandard") {
        face.SetStandard();
        _SetVariables();
    } else if (const auto box = std::ranges::find_if(kFaceBoxes, [&](const char* box) { return name == box; });
               box != std::end(kFaceBoxes)) {
        face.Set(kFaceAttributes[box - std::begin(kFaceBoxes)], static_cast<uint8_t>(GetLong(*box)));
        _SetVariables();
    } else if (name == "x@") {
        const int32_t d = MemberDigit(name, 2);
        face.SetCondensed(d == 3 ? kFlagUnset : d == 1);
        face.SetExtended(d == 3 ? kFlagUnset : d == 2);
        _SetVariables();
    } else if (name == "arNumericFormats" || name == "arStringFormats" || name == "arBooleanFormats"
               || name == "arDateTimeFormats" || name == "arPictureFormats") {
        ChooseFormat(name);
        preview = true;
    } else if (name == "chkForcedText") {
        const auto forcing = static_cast<uint8_t>(GetLong("chkForcedText"));
        style.GetFormat().SetTextFormatForcing(forcing);
        for (const char* popup : {"arNumericFormats", "arDateTimeFormats", "arBooleanFormats", "arPictureFormats"})
            SetEnable(popup, forcing != kFlagOn);
    } else if ((name == "h@" || name == "r@" || (name == "v@" && !(name == "vPreview"))) && name.GetLength() == 2) {
        const int32_t d = MemberDigit(name, 2);
        if (d < 0 || d > 4)
            return;
        const auto code = static_cast<uint8_t>(d == 4 ? kCodeUnset : d);
        tbAlignment& alignment = style.GetAlignment();
        if (name == "h@")
            alignment.SetHAlignment(code);
        else if (name == "v@")
            alignment.SetVAlignment(code);
        else
            alignment.SetRotation(code);
        preview = true;
    } else if (name == "chkReturn") {
        style.SetWordWrap(static_cast<uint8_t>(GetLong("chkReturn")));
    } else if (name == "chkHidden") {
        style.SetHidden(static_cast<uint8_t>(GetLong("chkHidden")));
    } else if (name == "chkLocked") {
        style.SetLocked(static_cast<uint8_t>(GetLong("chkLocked")));
    } else if (name == "chkSpellCheck") {
        style.SetSpellCheck(static_cast<uint8_t>(GetLong("chkSpellCheck")));
    } else if (name == "arInputFilters") {
        ChooseFilter();
    } else if (name == "bRestore") {
        Restore();
    } else if (name == "bEditFilters") {
        EditFilters();
    } else if (name == "bEditFormats") {
        EditFormats();
    } else if (name == "bOK") {
        Apply();
    }
    if (preview)
        _BuildPreview();
}

void tbDefaultStyleDialog::Apply()
{
    StoreSheet();
    {
        StUndoGroup group(fView);
        fView.RecordUndo<tbUndoStyleSheet>();
        fView.SetFontNameList(fFontNames);
        fView.SetInputFilterList(fInputFilters);
        fView.SetCustomFormatList(fCustomFormats);
        fView.SetStyleSheetList(fStyleSheets);
        fView.SetDefaultStyle(fDefaultStyle);
        fView.SetHeaderStyle(fHeaderStyle);

        VComputingPainter painter;
        fDefaultStyle.GetFont().DoSetFont(&fView, &painter, true, 1, false);
        const int32_t height = painter.GetFontHeight() + kHeaderGap;
        int16_t width = 0;
        int16_t headerHeight = 0;
        fView.GetColHeaderMinSize(0, width, headerHeight);
        fView.SetColHeaderHeight(headerHeight);
        int16_t rowHeaderHeight = 0;
        fView.GetRowHeaderMinSize(0, width, rowHeaderHeight);
        fView.SetRowHeaderWidth(width);
        fView.SetRowHeight(std::max<int32_t>(height, rowHeaderHeight), 0, RedrawMode::kInvalidate);

        fView.SetPrinterStyle(fPrinterStyle);
        if (fView.IsAutoRowsHeight())
            fView.AdjustSelectedRowsHeight();
        fView.ResetSize(0, 0);
    }
    fView.SetDirtyDocument(true);
    fView.SetDirty(true);
}
