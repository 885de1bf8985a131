#include "dialogs/styles/tbStyleDialog.h"

#include "core/values/VArrayString.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/styles/StyleMenus.h"
#include "dialogs/styles/StylePreview.h"
#include "dialogs/tbDialogs.h"
#include "dialogs/tbStringListDialogs.h"
#include "model/styles/tbColor.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

using namespace dialogs;

namespace {

constexpr int32_t kStyleCommand = 187;

constexpr const char* kFaceBoxes[] = {"chkBold", "chkItalic", "chkUnderline", "chkOutline", "chkShadow"};
constexpr tbFace::Attribute kFaceAttributes[] = {tbFace::kBold, tbFace::kItalic, tbFace::kUnderline, tbFace::kOutline,
                                                 tbFace::kShadow};

} // namespace

tbStyleDialog::tbStyleDialog(tbTabulon& view)
    : VDialQx(nullptr, "TBStyles", true)
    , fView(view)
    , fFontNames(view.GetFontNameList())
{
}

void tbStyleDialog::_BuildFormatsLists()
{
    VArrayString custom;
    fView.GetCustomFormats(custom);
    std::vector<VText> texts{ListItem(kMessages, kNone)};
    const std::vector<VText> customTexts = Texts(custom);
    texts.insert(texts.end(), customTexts.begin(), customTexts.end());
    FillArray(*this, "arStringFormats", texts);
    FillArray(*this, "arBooleanFormats", texts);

    VArrayString numeric;
    numeric.AppendString(ListItem(kMessages, kNone));
    numeric.AppendStrListResource(*gResFile, kNumberFormats);
    fBuiltInFormats = static_cast<int16_t>(numeric.GetCount() - 1);
    std::vector<VText> numericTexts = Texts(numeric);
    numericTexts.insert(numericTexts.end(), customTexts.begin(), customTexts.end());
    FillArray(*this, "arNumericFormats", numericTexts);
}

void tbStyleDialog::BuildFiltersList()
{
    VArrayString filters;
    fView.GetInputFilters(filters);
    std::vector<VText> texts{ListItem(kMessages, kNone)};
    const std::vector<VText> filterTexts = Texts(filters);
    texts.insert(texts.end(), filterTexts.begin(), filterTexts.end());
    FillArray(*this, "arInputFilters", texts);
}

bool tbStyleDialog::DoCreateVariables()
{
    FillArrayFromList(*this, "vTab", kStyleTabs);
    VArrayString sheets;
    fView.GetStyleSheets(sheets);
    std::vector<VText> bases{ListItem(kMessages, kNone)};
    const std::vector<VText> sheetTexts = Texts(sheets);
    bases.insert(bases.end(), sheetTexts.begin(), sheetTexts.end());
    FillArray(*this, "arBaseStyles", bases);
    if (const VArrayString* fonts = gSystem->GetFontList(true))
        FillArray(*this, "arFontNames", Texts(*fonts));
    FillArrayFromList(*this, "arFontSizes", kSizes);
    for (const char* name : {"arTextColors", "arZeroColors", "arMinusColors"})
        FillArrayFromList(*this, name, kColors);
    FillArrayFromList(*this, "arBackColors", kColors, kNone);
    _BuildFormatsLists();
    FillArrayFromList(*this, "arDateTimeFormats", kDateTimeFormats, kNone);
    FillArrayFromList(*this, "arPictureFormats", kPictureFormats, kNone);
    BuildFiltersList();
    SetPicture("vPreview");
    return true;
}

bool tbStyleDialog::DoSetVariables()
{
    fView.GetSelectedCellsStyle(fSelectionStyle, true);
    SetLong("e3", 1);
    fEvenVariant = true;
    fBothVariants = true;
    _UseCurStyle();
    return true;
}

void tbStyleDialog::_UseCurStyle()
{
    fStyle = fSelectionStyle;
    _SetVariables();
    _BuildPreview();
}

void tbStyleDialog::_UseStandard()
{
    fStyle = fView.GetDefaultStyle();
    _SetVariables();
    _BuildPreview();
}

void tbStyleDialog::_PrepareCheckBox3State(const char* name, uint8_t value)
{
    if (value == kFlagUnset) {
        SetCheckBox3State(name, true);
        SetLong(name, kMixed);
    } else {
        SetLong(name, value == kFlagOn);
    }
}

void tbStyleDialog::_CheckStandardFace()
{
    SetLong("chkStandard", fStyle.GetFont().GetFace().IsStandard());
}

void tbStyleDialog::_SetVariables()
{
    const uint16_t base = fStyle.GetBaseStyle();
    int32_t baseItem = 1;
    VText name;
    if (base < kIDUnset && fView.GetStyleSheetName(base, name))
        baseItem = std::max(FindArrayString("arBaseStyles", name), 1);
    SetArrayCurrent("arBaseStyles", baseItem);

    const tbFont& font = fStyle.GetFont();
    int32_t fontItem = 0;
    if (font.GetFontID() != kIDUnset && fFontNames.GetFontName(font.GetFontID(), name))
        fontItem = FindArrayString("arFontNames", name);
    SetArrayCurrent("arFontNames", fontItem);
    SetArrayCurrent("arFontSizes", tbGetSizeMenuItem(font.GetSize()));

    SetFaceVariables();
    _SetColorVariables();
    _SetAlignVariables();
    _SetFormatVariables();
    SetFilterVariable();
    _PrepareCheckBox3State("chkHidden", fStyle.GetHidden());
    _PrepareCheckBox3State("chkLocked", fStyle.GetLocked());
    _PrepareCheckBox3State("chkSpellCheck", fStyle.GetSpellCheck());
}

void tbStyleDialog::SetFaceVariables()
{
    const tbFace& face = fStyle.GetFont().GetFace();
    for (size_t i = 0; i < std::size(kFaceBoxes); ++i)
        _PrepareCheckBox3State(kFaceBoxes[i], face.Get(kFaceAttributes[i]));
    const uint8_t condensed = face.GetCondensed();
    const uint8_t extended = face.GetExtended();
    for (const char* radio : {"x0", "x1", "x2"})
        SetLong(radio, 0);
    if (condensed == 0 && extended == 0)
        SetLong("x0", 1);
    else if (condensed == kFlagOn && extended == 0)
        SetLong("x1", 1);
    else if (condensed == 0 && extended == kFlagOn)
        SetLong("x2", 1);
    _CheckStandardFace();
}

void tbStyleDialog::_SetColorVariables()
{
    const auto show = [&](const char* name, const tbColor& color, int32_t (*item)(RGBLong)) {
        const int32_t chosen = item(color.GetColor(fEvenVariant));
        const bool differ = fBothVariants && item(color.GetEvenColor()) != item(color.GetOddColor());
        SetArrayCurrent(name, differ ? 0 : chosen);
    };
    const tbFont& font = fStyle.GetFont();
    show("arTextColors", font.GetNormalColor(), tbGetColorMenuItem);
    show("arZeroColors", font.GetZeroColor(), tbGetColorMenuItem);
    show("arMinusColors", font.GetMinusColor(), tbGetColorMenuItem);
    show("arBackColors", fStyle.GetBackColor(), tbGetBackColorMenuItem);
}

void tbStyleDialog::_SetAlignVariables()
{
    const tbAlignment& alignment = fStyle.GetAlignment();
    const auto showGroup = [&](char stem, int32_t first, int32_t last, int32_t selected) {
        for (int32_t d = first; d <= last; ++d) {
            const char name[] = {stem, char('0' + d), 0};
            SetLong(name, d == selected);
        }
    };
    const uint8_t h = alignment.GetHAlignment();
    showGroup('h', 1, 4, h <= 3 ? h + 1 : 0);
    const uint8_t v = alignment.GetVAlignment();
    showGroup('v', 1, 3, v == 0 ? 3 : v <= 3 ? v : 0);
    const uint8_t r = alignment.GetRotation();
    showGroup('r', 1, 4, r <= 3 ? r + 1 : 0);
    _PrepareCheckBox3State("chkReturn", fStyle.GetWordWrap());
}

void tbStyleDialog::_SetFormatVariables()
{
    const tbFormat& format = fStyle.GetFormat();
    const auto customItem = [&](const char* name, uint16_t id) {
        VText pattern;
        if (!fView.GetCustomFormatString(id, pattern))
            return 1;
        return std::max(FindArrayString(name, pattern), 1);
    };
    const uint16_t numeric = format.GetNumericFormat();
    SetArrayCurrent("arNumericFormats",
                    numeric <= fBuiltInFormats ? numeric + 1 : customItem("arNumericFormats", numeric));
    for (const auto& [name, id] : {std::pair{"arStringFormats", format.GetStringFormat()},
                                   std::pair{"arBooleanFormats", format.GetBooleanFormat()}})
        SetArrayCurrent(name, id == 0 ? 1 : customItem(name, id));
    const auto plainItem = [&](const char* name, uint16_t id) {
        SetArrayCurrent(name, id < GetArrayCount(name) ? id + 1 : 0);
    };
    plainItem("arDateTimeFormats", format.GetDateTimeFormat());
    plainItem("arPictureFormats", format.GetPictureFormat());
    _PrepareCheckBox3State("chkForcedText", format.GetTextFormatForcing());
    EnableValueFormats(format.GetTextFormatForcing() != kFlagOn);
}

void tbStyleDialog::EnableValueFormats(bool enabled)
{
    for (const char* name : {"arNumericFormats", "arDateTimeFormats", "arBooleanFormats", "arPictureFormats"})
        SetEnable(name, enabled);
}

void tbStyleDialog::SetFilterVariable()
{
    VText filter;
    int32_t item = 1;
    if (fView.GetInputFilterString(fStyle.GetInputFilter(), filter))
        item = std::max(FindArrayString("arInputFilters", filter), 1);
    SetArrayCurrent("arInputFilters", item);
}

void tbStyleDialog::_BuildPreview()
{
    tbStyle prepared;
    fStyle.PrepareStyle(&fView, prepared, true, false);
    BuildStylePreview(*this, fView, prepared, {fFontNames, fEvenVariant, true});
}

bool tbStyleDialog::ChooseColor(const VString& name)
{
    const int16_t item = static_cast<int16_t>(GetArrayCurrent(VText(name).ToUTF8().c_str()));
    const auto store = [&](tbColor& color, RGBLong chosen) {
        color.SetColor(chosen, fEvenVariant);
        if (fBothVariants)
            color.SetColor(chosen, !fEvenVariant);
    };
    tbFont& font = fStyle.GetFont();
    if (name == "arBackColors") {
        RGBLong chosen = fStyle.GetBackColor().GetColor(fEvenVariant);
        if (!tbGetMenuItemBackColor(item, chosen) || item == 0)
            return false;
        store(fStyle.GetBackColor(), chosen);
        SetLong("chkBackColor", 1);
        return true;
    }
    tbColor& color = name == "arTextColors"   ? font.GetNormalColor()
                     : name == "arZeroColors" ? font.GetZeroColor()
                                              : font.GetMinusColor();
    RGBLong chosen = color.GetColor(fEvenVariant);
    if (!tbGetMenuItemColor(item, chosen) || item == 0)
        return false;
    store(color, chosen);
    SetLong(name == "arTextColors" ? "chkTextColor" : name == "arZeroColors" ? "chkZeroColor" : "chkMinusColor", 1);
    return true;
}

void tbStyleDialog::ReadFaceBoxes()
{
    const tbFace& standard = fView.GetDefaultStyle().GetFont().GetFace();
    tbFace& face = fStyle.GetFont().GetFace();
    for (size_t i = 0; i < std::size(kFaceBoxes); ++i) {
        int32_t value = GetLong(kFaceBoxes[i]);
        if (value == kMixed) {
            value = standard.Get(kFaceAttributes[i]);
            SetCheckBox3State(kFaceBoxes[i], false);
            SetLong(kFaceBoxes[i], value);
        }
        face.Set(kFaceAttributes[i], static_cast<uint8_t>(value));
    }
    if (!GetLong("x0") && !GetLong("x1") && !GetLong("x2")) {
        face.SetCondensed(standard.GetCondensed());
        face.SetExtended(standard.GetExtended());
        SetLong(face.GetCondensed() == kFlagOn ? "x1" : face.GetExtended() == kFlagOn ? "x2" : "x0", 1);
    }
    _CheckStandardFace();
}

void tbStyleDialog::ChooseAlignment(const VString& name)
{
    const int32_t d = MemberDigit(name, 2);
    tbAlignment& alignment = fStyle.GetAlignment();
    if (name == "h@") {
        if (d == 0)
            alignment.SetHAlignment(kCodeUnset);
        else if (d >= 1 && d <= 4)
            alignment.SetHAlignment(static_cast<uint8_t>(d - 1));
        SetLong("chkHAlign", 1);
    } else if (name == "v@") {
        if (d == 0)
            alignment.SetVAlignment(kCodeUnset);
        else if (d >= 1 && d <= 3)
            alignment.SetVAlignment(static_cast<uint8_t>(d));
        SetLong("chkVAlign", 1);
    } else {
        if (d == 0)
            alignment.SetRotation(kCodeUnset);
        else if (d >= 1 && d <= 4)
            alignment.SetRotation(static_cast<uint8_t>(d - 1));
        SetLong("chkRotation", 1);
    }
}

uint16_t tbStyleDialog::CustomFormatOfItem(const char* name, int32_t item)
{
    VText pattern;
    GetArrayString(name, item, pattern);
    return fView.FindCustomFormat(pattern);
}

void tbStyleDialog::_EditFormats()
{
    tbFormatsDialog dialog(fView);
    if (!Run(dialog, nullptr))
        return;
    _BuildFormatsLists();
    _SetFormatVariables();
}

void tbStyleDialog::_EditFilters()
{
    tbFiltersDialog dialog(fView);
    if (!Run(dialog, nullptr))
        return;
    BuildFiltersList();
    SetFilterVariable();
}

void tbStyleDialog::DoSimpleEvent(const VString& name, int16_t)
{
    bool preview = true;
    tbFont& font = fStyle.GetFont();
    tbFace& face = font.GetFace();
    tbFormat& format = fStyle.GetFormat();
    if (name == "e1" || name == "e2") {
        fEvenVariant = name == "e1";
        fBothVariants = false;
        _SetColorVariables();
    } else if (name == "e3") {
        fBothVariants = true;
        _SetColorVariables();
    } else if (name == "arBaseStyles") {
        SetLong("chkStyle", 1);
        const int32_t item = GetArrayCurrent("arBaseStyles");
        VText sheet;
        GetArrayString("arBaseStyles", item, sheet);
        fStyle.SetBaseStyle(item <= 1 ? 0 : fView.FindStyleSheet(sheet));
    } else if (name == "arFontNames") {
        SetLong("chkName", 1);
        VText chosen;
        GetArrayString("arFontNames", GetArrayCurrent("arFontNames"), chosen);
        font.SetFontID(fFontNames.AddFontName(chosen));
    } else if (name == "arFontSizes") {
        int32_t size = font.GetSize() == kCodeUnset ? fView.GetDefaultStyle().GetFont().GetSize() : font.GetSize();
        const int16_t item = static_cast<int16_t>(GetArrayCurrent("arFontSizes"));
        if (item != 0 && tbGetMenuItemSize(item, size)) {
            font.SetSize(static_cast<uint8_t>(size));
            SetLong("chkSize", 1);
        }
        SetArrayCurrent("arFontSizes", tbGetSizeMenuItem(font.GetSize()));
    } else if (name == "arBackColors" || name == "arTextColors" || name == "arZeroColors" || name == "arMinusColors") {
        ChooseColor(name);
        _SetColorVariables();
    } else if (name == "chkFace") {
        ReadFaceBoxes();
    } else if (name == "chkStandard") {
        SetLong("chkFace", 1);
        SetLong("chkStandard", 1);
        face.SetStandard();
        for (const char* box : kFaceBoxes) {
            SetCheckBox3State(box, false);
            SetLong(box, 0);
        }
        SetLong("x0", 1);
        SetLong("x1", 0);
        SetLong("x2", 0);
    } else if (const auto box = std::ranges::find_if(kFaceBoxes, [&](const char* box) { return name == box; });
               box != std::end(kFaceBoxes)) {
        SetLong("chkFace", 1);
        const int32_t value = GetLong(*box);
        face.Set(kFaceAttributes[box - std::begin(kFaceBoxes)], static_cast<uint8_t>(value));
        if (value == 1)
            SetLong("chkStandard", 0);
        else
            _CheckStandardFace();
    } else if (name == "x0" || name == "x1" || name == "x2") {
        SetLong("chkFace", 1);
        const int32_t d = MemberDigit(name, 2);
        face.SetCondensed(d == 1);
        face.SetExtended(d == 2);
        if (d == 0)
            _CheckStandardFace();
        else
            SetLong("chkStandard", 0);
    } else if (name == "vTab" || name == "vPreview") {
        preview = false;
    } else if (name == "h@" || name == "v@" || name == "r@") {
        ChooseAlignment(name);
    } else if (name == "chkReturn") {
        fStyle.SetWordWrap(static_cast<uint8_t>(GetLong("chkReturn")));
        fChanges |= kWordWrapChanged;
        preview = false;
    } else if (name == "arNumericFormats") {
        SetLong("chkNumericFormat", 1);
        const int32_t item = GetArrayCurrent("arNumericFormats");
        format.SetNumericFormat(item <= fBuiltInFormats + 1 ? static_cast<uint16_t>(std::max(item - 1, 0))
                                                            : CustomFormatOfItem("arNumericFormats", item));
    } else if (name == "chkHidden" || name == "chkLocked" || name == "chkSpellCheck") {
        SetLong("chkAttributes", 1);
        const auto value = static_cast<uint8_t>(GetLong(VText(name).ToUTF8().c_str()));
        if (name == "chkHidden")
            fStyle.SetHidden(value);
        else if (name == "chkLocked")
            fStyle.SetLocked(value);
        else
            fStyle.SetSpellCheck(value);
    } else if (name == "arStringFormats" || name == "arBooleanFormats") {
        const bool string = name == "arStringFormats";
        SetLong(string ? "chkStringFormat" : "chkBooleanFormat", 1);
        const char* popup = string ? "arStringFormats" : "arBooleanFormats";
        const int32_t item = GetArrayCurrent(popup);
        const uint16_t id = item <= 1 ? 0 : CustomFormatOfItem(popup, item);
        string ? format.SetStringFormat(id) : format.SetBooleanFormat(id);
    } else if (name == "arDateTimeFormats" || name == "arPictureFormats") {
        const bool dates = name == "arDateTimeFormats";
        SetLong(dates ? "chkDateTimeFormat" : "chkPictureFormat", 1);
        const auto id =
            static_cast<uint16_t>(std::max(GetArrayCurrent(dates ? "arDateTimeFormats" : "arPictureFormats") - 1, 0));
        dates ? format.SetDateTimeFormat(id) : format.SetPictureFormat(id);
    } else if (name == "chkBooleanFormat" || name == "chkDateTimeFormat" || name == "chkPictureFormat"
               || name == "chkInputFilter") {
        const std::string box = VText(name).ToUTF8();
        const char* popup = name == "chkBooleanFormat"    ? "arBooleanFormats"
                            : name == "chkDateTimeFormat" ? "arDateTimeFormats"
                            : name == "chkPictureFormat"  ? "arPictureFormats"
                                                          : "arInputFilters";
        if (GetLong(box.c_str()) && GetArrayCurrent(popup) == 0) {
            if (name == "chkBooleanFormat")
                format.SetBooleanFormat(0);
            else if (name == "chkDateTimeFormat")
                format.SetDateTimeFormat(0);
            else if (name == "chkPictureFormat")
                format.SetPictureFormat(0);
            else
                fStyle.SetInputFilter(kNoInputFilter);
            SetArrayCurrent(popup, 1);
        }
    } else if (name == "chkForcedText") {
        const auto forcing = static_cast<uint8_t>(GetLong("chkForcedText"));
        format.SetTextFormatForcing(forcing);
        fChanges |= kTextForcingChanged;
        EnableValueFormats(forcing != kFlagOn);
        preview = false;
    } else if (name == "arInputFilters") {
        SetLong("chkInputFilter", 1);
        const int32_t item = GetArrayCurrent("arInputFilters");
        VText filter;
        GetArrayString("arInputFilters", item, filter);
        fStyle.SetInputFilter(item <= 1 ? kNoInputFilter : fView.FindInputFilter(filter));
    } else if (name == "bRestore") {
        _UseCurStyle();
    } else if (name == "bStandard") {
        _UseStandard();
    } else if (name == "bEditFormats") {
        _EditFormats();
    } else if (name == "bEditFilters") {
        _EditFilters();
    } else if (name == "bOK") {
        Apply();
        return;
    } else {
        preview = false;
    }
    if (preview)
        _BuildPreview();
}

void tbStyleDialog::Apply()
{
    tbStyle applied;
    int32_t copied = 0;
    const auto ticked = [&](const char* box) {
        const bool on = GetLong(box) != 0;
        copied += on;
        return on;
    };
    {
        StUndoGroup group(fView);
        fView.RecordUndo<tbUndoStyle>();
        tbFont& font = applied.GetFont();
        const tbFont& edited = fStyle.GetFont();
        if (ticked("chkStyle"))
            applied.SetBaseStyle(fStyle.GetBaseStyle());
        if (ticked("chkName")) {
            fView.RecordUndo<tbUndoFontName>();
            VText name;
            fFontNames.GetFontName(edited.GetFontID(), name);
            font.SetFontID(fView.AddFontName(name));
        }
        if (ticked("chkSize"))
            font.SetSize(edited.GetSize());
        if (ticked("chkTextColor"))
            font.SetNormalColor(edited.GetNormalColor());
        if (ticked("chkZeroColor"))
            font.SetZeroColor(edited.GetZeroColor());
        if (ticked("chkMinusColor"))
            font.SetMinusColor(edited.GetMinusColor());
        if (ticked("chkFace"))
            font.SetFace(edited.GetFace());
        tbAlignment& alignment = applied.GetAlignment();
        if (ticked("chkHAlign"))
            alignment.SetHAlignment(fStyle.GetAlignment().GetHAlignment());
        if (ticked("chkVAlign"))
            alignment.SetVAlignment(fStyle.GetAlignment().GetVAlignment());
        if (ticked("chkRotation"))
            alignment.SetRotation(fStyle.GetAlignment().GetRotation());
        tbFormat& format = applied.GetFormat();
        const tbFormat& formats = fStyle.GetFormat();
        if (ticked("chkNumericFormat"))
            format.SetNumericFormat(formats.GetNumericFormat());
        if (ticked("chkStringFormat"))
            format.SetStringFormat(formats.GetStringFormat());
        if (ticked("chkDateTimeFormat"))
            format.SetDateTimeFormat(formats.GetDateTimeFormat());
        if (ticked("chkBooleanFormat"))
            format.SetBooleanFormat(formats.GetBooleanFormat());
        if (ticked("chkPictureFormat"))
            format.SetPictureFormat(formats.GetPictureFormat());
        if (ticked("chkInputFilter"))
            applied.SetInputFilter(fStyle.GetInputFilter());
        if (fChanges & kTextForcingChanged) {
            format.SetTextFormatForcing(formats.GetTextFormatForcing());
            ++copied;
        }
        if (ticked("chkBackColor"))
            applied.SetBackColor(fStyle.GetBackColor());
        if (ticked("chkAttributes")) {
            applied.SetHidden(fStyle.GetHidden());
            applied.SetLocked(fStyle.GetLocked());
            applied.SetSpellCheck(fStyle.GetSpellCheck());
        }
        if (fChanges & kWordWrapChanged) {
            applied.SetWordWrap(fStyle.GetWordWrap());
            ++copied;
        }
        if (copied > 0) {
            fView.AddSelectedCellsStyle(applied);
            if (fView.IsAutoRowsHeight())
                fView.AdjustSelectedRowsHeight();
            fView.SetDirtyDocument(true);
            fView.SetDirty(true);
        }
    }
    fView.SetRepeatCommand(kStyleCommand, std::make_unique<tbStyleObject>(applied));
}
