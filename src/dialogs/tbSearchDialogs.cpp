/*
 * Runs the find and the replace dialogs, and repeats the last search or replacement without a
 * form. Everything shares one pair of criteria, gSearch and gReplace, which outlive the dialogs.
 * Style controls write straight into the saved styles through HandleStyleObject(), while the texts
 * and check boxes are read by SaveCriteria() when a button is pressed. The criteria are then
 * turned into request objects, the ones that aren't valid are dropped, and the rest go to the view
 * to find or replace. DoCreateVariables() must come before DoSetVariables(), which looks items up
 * in the lists it fills.
 */
#include "dialogs/tbSearchDialogs.h"

#include "core/values/VArrayString.h"
#include "dialogs/DialogTexts.h"
#include "dialogs/styles/StyleMenus.h"
#include "dialogs/tbDialogs.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

using namespace dialogs;

namespace {

// Ties a face check box to its bit in fFace. The stem is completed by Names, so that one table
// serves the search style and the replacement style.
struct FaceBox {
    const char* stem;
    uint8_t bit;
};
constexpr FaceBox kFaceBoxes[] = {{"Bold", FaceBlock::kBold},
                                  {"Italic", FaceBlock::kItalic},
                                  {"Underline", FaceBlock::kUnderline},
                                  {"Outline", FaceBlock::kOutline},
                                  {"Shadow", FaceBlock::kShadow}};
// Condense and extend are kept out of kFaceBoxes because they are shown as one choice of three
// radio buttons.
constexpr uint8_t kWidthBits = FaceBlock::kCondense | FaceBlock::kExtend;

// Either pointer may be null, which means that this part takes no part in the search. When both
// are null there is nothing to look for, and callers must stop before they call the view.
struct TextAndStyle {
    std::unique_ptr<tbSearchText> text;
    std::unique_ptr<tbSearchStyle> style;
};

struct ReplaceRequests {
    std::unique_ptr<tbReplaceText> text;
    std::unique_ptr<tbReplaceStyle> style;
};

// Builds the requests from the saved criteria, not from the form, so that SearchNext() works with
// no dialog open. A request that is active but not valid is reset to null.
TextAndStyle BuildSearchRequests()
{
    const tbSearchCriteria& criteria = tbFindDialog::Search();
    TextAndStyle requests;
    if (criteria.fTextFlags.fActive) {
        requests.text = std::make_unique<tbSearchText>(criteria.fFind, criteria.fTextFlags);
        if (!requests.text->IsValid())
            requests.text.reset();
    }
    if (criteria.fStyleFlags.fActive) {
        requests.style = std::make_unique<tbSearchStyle>(criteria.fStyle.ToStyle(), criteria.fStyleFlags);
        if (!requests.style->IsValid())
            requests.style.reset();
    }
    return requests;
}

// The replacing counterpart of BuildSearchRequests(). Each request holds both what to find and
// what to put in its place, and one flag set covers both sides: fStyleFlags also governs the
// replacement style.
ReplaceRequests BuildReplaceRequests()
{
    const tbSearchCriteria& criteria = tbFindDialog::Search();
    const tbReplaceCriteria& replacement = tbFindDialog::Replace();
    ReplaceRequests requests;
    if (criteria.fTextFlags.fActive) {
        requests.text = std::make_unique<tbReplaceText>(criteria.fFind, replacement.fReplace, criteria.fTextFlags);
        if (!requests.text->IsValid())
            requests.text.reset();
    }
    if (criteria.fStyleFlags.fActive) {
        requests.style = std::make_unique<tbReplaceStyle>(criteria.fStyle.ToStyle(), replacement.fStyle.ToStyle(),
                                                          criteria.fStyleFlags);
        if (!requests.style->IsValid())
            requests.style.reset();
    }
    return requests;
}

/// Selects what was found alone and brings it into sight, wherever the sheet was scrolled.
void SelectAlone(tbTabulon& view, int32_t column, int32_t row)
{
    view.SelectCell(column, row, CellSelectionAction::kReplace, column, row, true);
    view.ShowCurrentCell(ShowCellKind::kNearest, false, RedrawMode::kInvalidate);
}

} // namespace

tbStyle tbSavedStyle::ToStyle() const
{
    tbStyle style;
    tbFont& font = style.GetFont();
    font.SetFontID(fFontID);
    // The saved size has 16 bits and the font's has 8. Capping it at kCodeUnset first keeps a
    // large size from wrapping in the cast, as 300 would to 44.
    font.SetSize(static_cast<uint8_t>(std::min<uint16_t>(fSize, kCodeUnset)));
    font.SetFace(tbFace(FaceBlock{fFace}));
    font.SetNormalColor(tbColor(fEvenTextColor, fOddTextColor));
    style.SetBackColor(tbColor(fEvenBackColor, fOddBackColor));
    style.GetFormat().SetNumericFormat(fNumericFormat);
    style.GetFormat().SetStringFormat(fStringFormat);
    style.GetFormat().SetDateTimeFormat(fDateTimeFormat);
    style.GetFormat().SetBooleanFormat(fBooleanFormat);
    style.GetFormat().SetPictureFormat(fPictureFormat);
    return style;
}

// What both dialogs share

tbSearchCriteria gSearch;
// These two live as long as the program. The dialogs' Names refer to the styles inside them, so
// they may be assigned to but must stay at the same address.
tbReplaceCriteria gReplace;

tbSearchCriteria& tbFindDialog::Search()
{
    return gSearch;
}

tbReplaceCriteria& tbFindDialog::Replace()
{
    return gReplace;
}

tbFindDialog::tbFindDialog(tbTabulon& view, const char* form)
    : VDialQx(nullptr, form, true)
    , fView(view)
{
}

bool tbFindDialog::DoCreateVariables()
{
    FillArrayFromList(*this, "vTab", kSearchTabs);
    for (const Names& names : fNames)
        FillStylePopUps(names);
    return true;
}

// Fills the pop-ups for one style; the replace dialog gets here twice. The order of the items is a
// contract with _SetVariables() and HandleStyleObject(), which convert between item numbers and
// format ids, so a change here must be made there too.
void tbFindDialog::FillStylePopUps(const Names& names)
{
    VArrayString fonts;
    fView.GetFontNames(fonts);
    NewArrayString(names("ar", "FontNames").c_str(), fonts);
    FillArrayFromList(*this, names("ar", "FontSizes").c_str(), kSizes);
    for (const char* stem : {"EvenTextColors", "OddTextColors"})
        FillArrayFromList(*this, names("ar", stem).c_str(), kColors);
    // The back colour lists are filled with the extra kNone argument, which is why they have their
    // own conversions, tbGetBackColorMenuItem() and tbGetMenuItemBackColor(), apart from those of
    // the text colours.
    for (const char* stem : {"EvenBackColors", "OddBackColors"})
        FillArrayFromList(*this, names("ar", stem).c_str(), kColors, kNone);

    VArrayString custom;
    fView.GetCustomFormats(custom);
    fCustomFormats = static_cast<int16_t>(custom.GetCount());
    VArrayString numeric;
    numeric.AppendString(ListItem(kMessages, kAnyFormat));
    numeric.AppendStrListResource(*gResFile, kNumberFormats);
    // Counted before the custom patterns are added, less the leading item for any format. With 20
    // built-in formats, item 1 is id 0, items 2 to 21 are ids 1 to 20, and custom patterns start
    // at item 22.
    fBuiltInFormats = static_cast<int16_t>(numeric.GetCount() - 1);
    VArrayString others;
    // Text and boolean formats have no built-in entries: item 1 stands for any format and the
    // custom patterns follow from item 2.
    others.AppendString(ListItem(kMessages, kAnyFormat));
    for (int32_t i = 1; i <= custom.GetCount(); ++i) {
        VText pattern;
        custom.ToString(pattern, nullptr, i);
        numeric.AppendString(pattern);
        others.AppendString(pattern);
    }
    NewArrayString(names("ar", "NumericFormats").c_str(), numeric);
    NewArrayString(names("ar", "StringFormats").c_str(), others);
    NewArrayString(names("ar", "BooleanFormats").c_str(), others);
    FillArrayFromList(*this, names("ar", "DateTimeFormats").c_str(), kDateTimeFormats);
    FillArrayFromList(*this, names("ar", "PictureFormats").c_str(), kPictureFormats);
}

bool tbFindDialog::DoSetVariables()
{
    const tbSearchCriteria& criteria = Search();
    SetLong("chkText", criteria.fTextFlags.fActive);
    const tbSearchStyleFlags& flags = criteria.fStyleFlags;
    const std::pair<const char*, bool> boxes[] = {{"chkName", flags.fFont},
                                                  {"chkSize", flags.fSize},
                                                  {"chkFace", flags.fFace},
                                                  {"chkEvenTextColor", flags.fEvenTextColor},
                                                  {"chkOddTextColor", flags.fOddTextColor},
                                                  {"chkEvenBackColor", flags.fEvenBackColor},
                                                  {"chkOddBackColor", flags.fOddBackColor},
                                                  {"chkNumericFormat", flags.fNumericFormat},
                                                  {"chkStringFormat", flags.fStringFormat},
                                                  {"chkDateTimeFormat", flags.fDateTimeFormat},
                                                  {"chkBooleanFormat", flags.fBooleanFormat},
                                                  {"chkPictureFormat", flags.fPictureFormat}};
    for (const auto& [box, on] : boxes)
        SetLong(box, on);
    SetString("vToFind", criteria.fFind);
    SetString("vReplaceBy", Replace().fReplace);
    // "s2" stands for fFormulas and "r2" for fContains. SaveCriteria() reads only these two back,
    // so "s1" and "r1" mean that the flag is off.
    SetLong(criteria.fTextFlags.fFormulas ? "s2" : "s1", 1);
    SetLong(criteria.fTextFlags.fContains ? "r2" : "r1", 1);
    for (const Names& names : fNames)
        _SetVariables(names);
    return true;
}

// Shows one saved style in its controls. A value that has no item, such as a font the view doesn't
// know or a deleted custom format, leaves its pop-up with item 0, that is, nothing current; the
// saved value itself isn't touched.
void tbFindDialog::_SetVariables(const Names& names)
{
    const tbSavedStyle& style = names.style;
    VText fontName;
    const bool known = fView.GetFontName(style.fFontID, fontName);
    SetArrayCurrent(names("ar", "FontNames").c_str(),
                    known ? FindArrayString(names("ar", "FontNames").c_str(), fontName) : 0);
    SetArrayCurrent(names("ar", "FontSizes").c_str(), tbGetSizeMenuItem(style.fSize));

    for (const FaceBox& box : kFaceBoxes)
        SetLong(names("chk", box.stem).c_str(), (style.fFace & box.bit) != 0);
    const uint8_t width = style.fFace & kWidthBits;
    const std::string radio(1, names.widthRadio);
    // The width choice is three variables named by a letter and a digit, such as "x0", "x1" and
    // "x2". All are cleared first and at most one is set; if both width bits were on, none would
    // be.
    for (int32_t d = 0; d <= 2; ++d)
        SetLong((radio + char('0' + d)).c_str(), 0);
    if (width == 0)
        SetLong((radio + '0').c_str(), 1);
    else if (width == FaceBlock::kCondense)
        SetLong((radio + '1').c_str(), 1);
    else if (width == FaceBlock::kExtend)
        SetLong((radio + '2').c_str(), 1);
    SetLong(names("chk", "Standard").c_str(), style.fFace == 0);

    SetArrayCurrent(names("ar", "EvenTextColors").c_str(), tbGetColorMenuItem(style.fEvenTextColor));
    SetArrayCurrent(names("ar", "OddTextColors").c_str(), tbGetColorMenuItem(style.fOddTextColor));
    SetArrayCurrent(names("ar", "EvenBackColors").c_str(), tbGetBackColorMenuItem(style.fEvenBackColor));
    SetArrayCurrent(names("ar", "OddBackColors").c_str(), tbGetBackColorMenuItem(style.fOddBackColor));

    // Custom formats are matched by their text, since their ids say nothing about their place in
    // the pop-up.
    const auto customItem = [&](const std::string& popup, uint16_t id) {
        VText pattern;
        return fView.GetCustomFormatString(id, pattern) ? FindArrayString(popup.c_str(), pattern) : 0;
    };
    const std::string numeric = names("ar", "NumericFormats");
    // Ids up to fBuiltInFormats sit one item further down, after the item for any format: id 0 is
    // item 1 and id 5 is item 6. Greater ids are custom formats.
    SetArrayCurrent(numeric.c_str(), style.fNumericFormat <= fBuiltInFormats
                                         ? style.fNumericFormat + 1
                                         : customItem(numeric, style.fNumericFormat));
    for (const auto& [stem, id] :
         {std::pair{"StringFormats", style.fStringFormat}, std::pair{"BooleanFormats", style.fBooleanFormat}}) {
        const std::string popup = names("ar", stem);
        SetArrayCurrent(popup.c_str(), id == 0 ? 1 : customItem(popup, id));
    }
    for (const auto& [stem, id] :
         {std::pair{"DateTimeFormats", style.fDateTimeFormat}, std::pair{"PictureFormats", style.fPictureFormat}}) {
        const std::string popup = names("ar", stem);
        // Here the id is the item number itself, with no shift. Anything outside the list shows as
        // no item.
        SetArrayCurrent(popup.c_str(), id >= 1 && id <= GetArrayCount(popup.c_str()) ? id : 0);
    }
}

// Applies a change of one style control to the saved style, and returns false if the name isn't
// one of this set, so that the caller can try the next. A choice also ticks the matching "chk"
// box, so the attribute counts in the search at once. Those boxes carry no prefix: in the replace
// dialog, a change on either side ticks the same box.
bool tbFindDialog::HandleStyleObject(const Names& names, const VString& name)
{
    tbSavedStyle& style = names.style;
    const auto is = [&](const std::string& object) { return name == object.c_str(); };
    const auto current = [&](const std::string& object) { return GetArrayCurrent(object.c_str()); };
    // "Standard" mirrors an empty face, so it must be set again after each change of a bit: it
    // comes on when the last one goes off.
    const auto faceChanged = [&] {
        SetLong(names("chk", "Standard").c_str(), style.fFace == 0);
        SetLong("chkFace", 1);
    };

    if (const std::string popup = names("ar", "FontNames"); is(popup)) {
        VText font;
        GetArrayString(popup.c_str(), current(popup), font);
        style.fFontID = fView.FindFontName(font);
        SetLong("chkName", 1);
    } else if (const std::string popup = names("ar", "FontSizes"); is(popup)) {
        int32_t size = style.fSize;
        const int16_t item = static_cast<int16_t>(current(popup));
        // No current item, or one that gives no size, leaves both the size and its check box
        // alone. The event still counts as handled.
        if (item == 0 || !tbGetMenuItemSize(item, size))
            return true;
        style.fSize = static_cast<uint16_t>(size);
        SetLong("chkSize", 1);
    } else if (const std::string box = names("chk", "Standard"); is(box)) {
        // Ticking "Standard" clears the face and its five boxes. Unticking it does the opposite
        // and turns all five on. Both ways the width goes back to normal, which agrees with fFace,
        // as neither case leaves a width bit in it.
        const bool cleared = GetLong(box.c_str()) == 0;
        style.fFace = 0;
        for (const FaceBox& face : kFaceBoxes)
            SetLong(names("chk", face.stem).c_str(), cleared);
        if (cleared) {
            for (const FaceBox& face : kFaceBoxes)
                style.fFace |= face.bit;
        }
        const std::string radio(1, names.widthRadio);
        SetLong((radio + '0').c_str(), 1);
        SetLong((radio + '1').c_str(), 0);
        SetLong((radio + '2').c_str(), 0);
        SetLong("chkFace", 1);
    } else if (const auto face =
                   std::ranges::find_if(kFaceBoxes, [&](const FaceBox& box) { return is(names("chk", box.stem)); });
               face != std::end(kFaceBoxes)) {
        if (GetLong(names("chk", face->stem).c_str()))
            style.fFace |= face->bit;
        else
            style.fFace &= ~face->bit;
        // VString positions count from 1: name[1] is the radio's letter and MemberDigit(name, 2)
        // reads the digit after it. For "x2" the digit is 2, so both width bits are cleared and
        // kExtend is set, while the other face bits are kept.
        faceChanged();
    } else if (name.GetLength() == 2 && name[1] == static_cast<char16_t>(names.widthRadio) && MemberDigit(name, 2) >= 0
               && MemberDigit(name, 2) <= 2) {
        const int32_t d = MemberDigit(name, 2);
        style.fFace = static_cast<uint8_t>((style.fFace & ~kWidthBits)
                                           | (d == 1   ? FaceBlock::kCondense
                                              : d == 2 ? FaceBlock::kExtend
                                                       : 0));
        faceChanged();
    } else if (const std::string popup = names("ar", "EvenBackColors"); is(popup)) {
        tbGetMenuItemBackColor(static_cast<int16_t>(current(popup)), style.fEvenBackColor);
        SetLong("chkEvenBackColor", 1);
    } else if (const std::string popup = names("ar", "OddBackColors"); is(popup)) {
        tbGetMenuItemBackColor(static_cast<int16_t>(current(popup)), style.fOddBackColor);
        SetLong("chkOddBackColor", 1);
    } else if (const std::string popup = names("ar", "EvenTextColors"); is(popup)) {
        tbGetMenuItemColor(static_cast<int16_t>(current(popup)), style.fEvenTextColor);
        SetLong("chkEvenTextColor", 1);
    } else if (const std::string popup = names("ar", "OddTextColors"); is(popup)) {
        tbGetMenuItemColor(static_cast<int16_t>(current(popup)), style.fOddTextColor);
        SetLong("chkOddTextColor", 1);
    } else if (const std::string popup = names("ar", "NumericFormats"); is(popup)) {
        const int32_t item = current(popup);
        VText pattern;
        GetArrayString(popup.c_str(), item, pattern);
        // The inverse of _SetVariables(). With 20 built-in formats, items up to 21 give item - 1,
        // and later items are looked up by their pattern. The max turns item 0, no choice, into id
        // 0 instead of letting -1 wrap to 65535.
        style.fNumericFormat = item <= fBuiltInFormats + 1 ? static_cast<uint16_t>(std::max(item - 1, 0))
                                                           : fView.FindCustomFormat(pattern);
        SetLong("chkNumericFormat", 1);
    } else if (const std::string popup = names("ar", "StringFormats"); is(popup)) {
        VText pattern;
        GetArrayString(popup.c_str(), current(popup), pattern);
        // Item 1 means any format and is stored as 0, as is no choice at all; every later item is
        // a custom pattern.
        style.fStringFormat = current(popup) <= 1 ? 0 : fView.FindCustomFormat(pattern);
        SetLong("chkStringFormat", 1);
    } else if (const std::string popup = names("ar", "BooleanFormats"); is(popup)) {
        VText pattern;
        GetArrayString(popup.c_str(), current(popup), pattern);
        style.fBooleanFormat = current(popup) <= 1 ? 0 : fView.FindCustomFormat(pattern);
        SetLong("chkBooleanFormat", 1);
    } else if (const std::string popup = names("ar", "DateTimeFormats"); is(popup)) {
        style.fDateTimeFormat = static_cast<uint16_t>(current(popup));
        SetLong("chkDateTimeFormat", 1);
    } else if (const std::string popup = names("ar", "PictureFormats"); is(popup)) {
        style.fPictureFormat = static_cast<uint16_t>(current(popup));
        SetLong("chkPictureFormat", 1);
    } else {
        return false;
    }
    return true;
}

/// Everything is read before anything is saved, so that a failure on the way leaves the criteria as they were, not
/// the find text of this dialog with the replace text of the last one.
void tbFindDialog::SaveCriteria(const char* replaceObject)
{
    // The copies start from the saved criteria, not from blank ones, because fStyle isn't read
    // here: HandleStyleObject() has already written it in place, and a blank copy would wipe it
    // out.
    tbSearchCriteria criteria = Search();
    tbReplaceCriteria replacement = Replace();
    VText text;
    GetString("vToFind", text);
    criteria.fFind = text;
    // The search dialog passes null, which keeps the replacement text of the last replace dialog.
    if (replaceObject) {
        GetString(replaceObject, text);
        replacement.fReplace = text;
    }
    // Text and style are both marked active whatever the form holds. Whether either is worth
    // running is left to IsValid() when the requests are built.
    criteria.fTextFlags = {true, GetLong("s2") != 0, GetLong("r2") != 0};
    tbSearchStyleFlags& flags = criteria.fStyleFlags;
    flags.fActive = true;
    flags.fFont = GetLong("chkName") != 0;
    flags.fSize = GetLong("chkSize") != 0;
    flags.fFace = GetLong("chkFace") != 0;
    flags.fEvenTextColor = GetLong("chkEvenTextColor") != 0;
    flags.fOddTextColor = GetLong("chkOddTextColor") != 0;
    flags.fEvenBackColor = GetLong("chkEvenBackColor") != 0;
    flags.fOddBackColor = GetLong("chkOddBackColor") != 0;
    flags.fNumericFormat = GetLong("chkNumericFormat") != 0;
    flags.fStringFormat = GetLong("chkStringFormat") != 0;
    flags.fDateTimeFormat = GetLong("chkDateTimeFormat") != 0;
    flags.fBooleanFormat = GetLong("chkBooleanFormat") != 0;
    flags.fPictureFormat = GetLong("chkPictureFormat") != 0;
    Search() = criteria;
    Replace() = replacement;
}

// Offers the event to each style set in turn. What none of them takes goes to HandleButton() of
// the derived dialog, whose result isn't needed here.
void tbFindDialog::DoSimpleEvent(const VString& name, int16_t)
{
    for (const Names& names : fNames) {
        if (HandleStyleObject(names, name))
            return;
    }
    HandleButton(name);
}

// Searching

tbSearchDialog::tbSearchDialog(tbTabulon& view)
    : tbFindDialog(view, "TBSearch")
{
    // One style set with no prefix. It refers to the saved style itself, so edits made in the form
    // are kept even without SaveCriteria().
    fNames.push_back({"", 'x', Search().fStyle});
}

// Resets the criteria in place, so references held to their styles stay valid.
void tbSearchDialog::Init()
{
    Search() = {};
    Replace() = {};
}

// True as soon as SaveCriteria() has run, since it marks both parts active. It doesn't promise a
// valid request: SearchNext() checks that itself and returns without a beep when there is none.
bool tbSearchDialog::CanSearchNext()
{
    return Search().fTextFlags.fActive || Search().fStyleFlags.fActive;
}

// Looks from the current cell on. FindOne() takes the position by reference and leaves there the
// cell it found, which then becomes the whole selection; so the next call goes on from that cell.
void tbSearchDialog::SearchNext(tbTabulon& view)
{
    TextAndStyle requests = BuildSearchRequests();
    if (!requests.text && !requests.style)
        return;
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    if (view.FindOne(requests.text.get(), requests.style.get(), column, row, true))
        SelectAlone(view, column, row);
    else
        VSystem::Beep();
}

// "bReplace" finds one cell and "bSelect" selects all matches. The criteria are saved before the
// button is examined, so even "bCancel" keeps what was typed for a later SearchNext(). With no
// valid request, both other buttons act as Cancel().
bool tbSearchDialog::HandleButton(const VString& name)
{
    if (!(name == "bReplace" || name == "bSelect" || name == "bCancel"))
        return false;
    SaveCriteria(nullptr);
    TextAndStyle requests = BuildSearchRequests();
    if (name == "bCancel" || (!requests.text && !requests.style)) {
        Cancel();
        return true;
    }
    if (name == "bReplace") {
        int32_t column = 0;
        int32_t row = 0;
        fView.GetCurrentCell(column, row);
        if (fView.FindOne(requests.text.get(), requests.style.get(), column, row, true)) {
            SelectAlone(fView, column, row);
            // Reached only when a cell was found. After a beep the event just ends, so the user
            // can change the criteria and try again.
            Validate();
        } else {
            VSystem::Beep();
        }
        return true;
    }
    std::vector<tbCell> cells;
    VCellRangeList ranges;
    fView.FindAll(requests.text.get(), requests.style.get(), cells, ranges);
    if (cells.empty() && ranges.empty()) {
        VSystem::Beep();
        return true;
    }
    // The first match must be selected first, as kReplace drops the selection of before; the
    // others are passed on after it. The test for empty also makes begin() + 1 valid.
    if (!cells.empty()) {
        SelectAlone(fView, cells.front().fColumn, cells.front().fRow);
        fView.SelectFoundCells({cells.begin() + 1, cells.end()});
    }
    // With no cell found, the first range takes over the role of replacing the selection. When
    // cells were found, that is already done and every range is simply passed on, which may be an
    // empty list.
    if (!ranges.empty() && cells.empty()) {
        const VCellRange& first = ranges.front();
        fView.SelectCellRange(first, CellSelectionAction::kReplace, first.GetLeft(), first.GetTop(), true);
        fView.SelectFoundRanges({ranges.begin() + 1, ranges.end()});
    } else {
        fView.SelectFoundRanges(ranges);
    }
    return true;
}

// Replacing

tbReplaceDialog::tbReplaceDialog(tbTabulon& view)
    : tbFindDialog(view, "TBReplace")
{
    // Two sets in one form. They need different prefixes and different radio letters, 'x' and 'y',
    // because HandleStyleObject() tells them apart by name alone.
    fNames.push_back({"Search", 'x', Search().fStyle});
    fNames.push_back({"Replace", 'y', Replace().fStyle});
}

bool tbReplaceDialog::CanReplaceNext()
{
    return tbSearchDialog::CanSearchNext();
}

// The replacing counterpart of SearchNext(). It runs without a form, from the saved criteria, and
// recomputes the sheet only after a replacement was made.
void tbReplaceDialog::ReplaceNext(tbTabulon& view)
{
    ReplaceRequests requests = BuildReplaceRequests();
    if (!requests.text && !requests.style)
        return;
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    if (view.ReplaceOne(requests.text.get(), requests.style.get(), column, row)) {
        SelectAlone(view, column, row);
        view.ComputeNow(true);
    } else {
        VSystem::Beep();
    }
}

// At least one argument must be given: with a null text, the style is used without a check.
// HandleButton() ensures this by cancelling when both requests are null. Beeps if nothing was
// replaced.
void tbReplaceDialog::ReplaceAll(tbReplaceText* text, const tbReplaceStyle* style)
{
    int32_t replaced = 0;
    if (!text) {
        // A style alone is found in cells and in ranges: the replacement's parts go over each of them whole.
        std::vector<tbCell> cells;
        VCellRangeList ranges;
        fView.FindAll(nullptr, style, cells, ranges);
        // Cells become ranges of one cell, so that a single loop restyles everything. They are
        // added at the end, so ranges.front() is a true range whenever one was found.
        for (const tbCell cell : cells)
            ranges.push_back(VCellRange::Cell(cell.fColumn, cell.fRow));
        tbStyle parts;
        // Worked out once from a blank style, since the same parts are laid over every range.
        style->GetReplaceStyle(tbStyle(), parts);
        // The undo state must be taken before the first change, and once for the whole
        // replacement. It is skipped when nothing was found, so that no empty step is recorded.
        if (!ranges.empty())
            fView.RecordUndo<tbUndoStyle>();
        for (const VCellRange& range : ranges) {
            fView.AddRangeStyle(tbRange(range), parts);
            ++replaced;
        }
        if (replaced > 0) {
            fView.SetDirtyDocument(true);
            fView.CheckRedraw();
            fView.SelectCellRange(ranges.front(), CellSelectionAction::kReplace, ranges.front().GetLeft(),
                                  ranges.front().GetTop(), true);
        }
    } else {
        const std::vector<tbCell> cells = fView.ReplaceAll(*text, style);
        // With a text the view does the whole replacement and returns the cells concerned. The
        // last of them is shown, whereas the style branch shows the first range.
        if (!cells.empty())
            SelectAlone(fView, cells.back().fColumn, cells.back().fRow);
        replaced = static_cast<int32_t>(cells.size());
    }
    if (replaced == 0)
        VSystem::Beep();
}

// As in the search dialog, the criteria are saved first, here with the replacement text, and a
// press without any valid request ends as Cancel(). "bReplace" changes one cell from the current
// one on and validates if it succeeds; "bReplaceAll" doesn't call Validate().
bool tbReplaceDialog::HandleButton(const VString& name)
{
    if (!(name == "bReplace" || name == "bReplaceAll" || name == "bCancel"))
        return false;
    SaveCriteria("vReplaceBy");
    ReplaceRequests requests = BuildReplaceRequests();
    if (name == "bCancel" || (!requests.text && !requests.style)) {
        Cancel();
        return true;
    }
    if (name == "bReplace") {
        int32_t column = 0;
        int32_t row = 0;
        fView.GetCurrentCell(column, row);
        if (fView.ReplaceOne(requests.text.get(), requests.style.get(), column, row)) {
            SelectAlone(fView, column, row);
            Validate();
        } else {
            VSystem::Beep();
        }
        return true;
    }
    ReplaceAll(requests.text.get(), requests.style.get());
    return true;
}
