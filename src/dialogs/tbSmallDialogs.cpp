/*
 * Each dialog fills the named objects of its form from the view, the messages or a resource, and
 * takes the user's answers back by those names. The preferences and the document information write
 * to the view when "bOK" arrives, so leaving them otherwise changes nothing there. The clipboard
 * options and the conversion warning keep their answers in members, which the caller reads after
 * an accepted run; RunClipBoardDialog shows that path. The About dialog only shows a text.
 */
#include "dialogs/tbSmallDialogs.h"

#include "dialogs/DialogTexts.h"
#include "dialogs/styles/StyleMenus.h"
#include "dialogs/tbDialogs.h"
#include "model/document/tbDocInfo.h"
#include "model/tbTabulon.h"
#include "platform/base/BigEndian.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

using namespace dialogs;

namespace {

// These go into the form only; the sheet gets them when Apply reads the fields back.
constexpr int32_t kStandardColumns = 2048;
constexpr int32_t kStandardRows = 65535;
constexpr RGBLong kStandardGridColor = 0xB3B3B3;

constexpr OSType kVersionKind = FourCC("vers");
constexpr int16_t kVersionID = 1;
/// The version, the stage, the release and the region come before the two strings.
constexpr size_t kVersionStringsOffset = 6;

} // namespace

// Preferences

tbPrefsDialog::tbPrefsDialog(tbTabulon& view)
    : VDialQx(nullptr, "TBPrefs", true)
    , fView(view)
{
}

bool tbPrefsDialog::DoCreateVariables()
{
    // The list of colors has to be filled before ShowView, which selects a line of it.
    FillArrayFromList(*this, "arGridColor", kColors);
    ShowView();
    SetEnable("bDisplAbout", false);
    return true;
}

// Also serves "bRestore": since nothing reaches the view before Apply, reading the view again
// drops what was edited in the form.
void tbPrefsDialog::ShowView()
{
    SetLong("chkHScroll", fView.IsHScrollBarsVisibleToUser());
    SetLong("chkVScroll", fView.IsVScrollBarsVisibleToUser());
    SetLong("vColCount", fView.GetCellColCount());
    SetLong("vRowCount", fView.GetCellRowCount());
    SetLong("chkHGrid", fView.IsHGridVisible());
    SetLong("chkVGrid", fView.IsVGridVisible());
    // The form has one color for both grids. It is read from the horizontal grid, and Apply gives
    // it to both.
    fGridColor = fView.GetHGridColor();
    SetArrayCurrent("arGridColor", tbGetColorMenuItem(fGridColor));
    SetLong("chkShowGraphics", fView.IsGraphicsVisible());
    SetLong("chkHResize", fView.IsAutoColsWidth());
    SetLong("chkVResize", fView.IsAutoRowsHeight());
}

// Changes the form and fGridColor, not the view, so "bRestore" can still bring the sheet's own
// settings back.
void tbPrefsDialog::ShowStandard()
{
    for (const char* name :
         {"chkHScroll", "chkVScroll", "chkHGrid", "chkVGrid", "chkShowGraphics", "chkHResize", "chkVResize"})
        SetLong(name, 1);
    SetLong("vColCount", kStandardColumns);
    SetLong("vRowCount", kStandardRows);
    fGridColor = kStandardGridColor;
    SetArrayCurrent("arGridColor", tbGetColorMenuItem(fGridColor));
}

// A sheet made larger by a script keeps its size: the dialog takes a count up to the larger of its own bound and the
// sheet's, so that accepting it for another setting cuts nothing off.
int32_t tbPrefsDialog::LargestCount(int32_t current)
{
    return std::max(kLargestCount, current);
}

// Corrects a count as soon as its field reports a change, and beeps only if it had to. In a sheet
// of 100 columns, 0 goes back to 100, 20,000,000 comes down to 16,777,216, and 500 stays as typed.
void tbPrefsDialog::KeepCountInBounds(const char* name, int32_t current)
{
    const int32_t count = GetLong(name);
    const int32_t kept = count < 1 ? current : std::min(count, LargestCount(current));
    if (kept != count) {
        SetLong(name, kept);
        VSystem::Beep();
    }
}

void tbPrefsDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (name == "vColCount") {
        KeepCountInBounds("vColCount", fView.GetCellColCount());
    } else if (name == "vRowCount") {
        KeepCountInBounds("vRowCount", fView.GetCellRowCount());
    } else if (name == "arGridColor") {
        // Starts from the present color, which stays when the chosen item yields none. Selecting
        // by fGridColor afterwards puts the list back on the item of the color really in use.
        RGBLong color = fGridColor;
        if (tbGetMenuItemColor(static_cast<int16_t>(GetArrayCurrent("arGridColor")), color))
            fGridColor = color;
        SetArrayCurrent("arGridColor", tbGetColorMenuItem(fGridColor));
    } else if (name == "bRestore") {
        ShowView();
    } else if (name == "bStandard") {
        ShowStandard();
    } else if (name == "bOK") {
        Apply();
    }
}

// Writes every setting to the view, whether it was changed or not.
void tbPrefsDialog::Apply()
{
    fView.ShowHScrollBars(GetLong("chkHScroll") != 0, true);
    fView.ShowVScrollBars(GetLong("chkVScroll") != 0, true);
    // The counts are bounded once more, so that the setters get a valid size whatever the field
    // holds. Here a count below 1 becomes 1, where KeepCountInBounds puts the current count back.
    // The bound is worked out from the sheet's size before the setter changes it.
    fView.SetCellColCount(std::clamp(GetLong("vColCount"), 1, LargestCount(fView.GetCellColCount())), true);
    fView.SetCellRowCount(std::clamp(GetLong("vRowCount"), 1, LargestCount(fView.GetCellRowCount())), true);
    fView.SetHGridVisible(GetLong("chkHGrid") != 0);
    fView.SetVGridVisible(GetLong("chkVGrid") != 0);
    fView.SetHGridColor(fGridColor, RedrawMode::kInvalidate);
    fView.SetVGridColor(fGridColor, RedrawMode::kInvalidate);
    fView.SetGraphicsVisible(GetLong("chkShowGraphics") != 0);
    fView.SetAutoColsWidth(GetLong("chkHResize") != 0);
    fView.SetAutoRowsHeight(GetLong("chkVResize") != 0);
    fView.SetDirtyDocument(true);
    fView.SetDirty(true);
}

// Document information

tbDocInfoDialog::tbDocInfoDialog(tbTabulon& view)
    : VDialQx(nullptr, "TBDocInfo", true)
    , fView(view)
{
}

// Runs once to fill the form from the view's information; the two stamps are composed as texts and
// are not read back.
bool tbDocInfoDialog::DoCreateVariables()
{
    const tbDocInfo& info = fView.GetDocInfo();
    SetText("vTitle", info.GetTitle());
    SetText("vSubject", info.GetSubject());
    SetText("vAuthor", info.GetAuthor());
    SetText("vCompany", info.GetCompany());
    SetText("vNote", info.GetNote());

    constexpr DateFormat kLongDate{7};
    constexpr HourFormat kTime{2};
    const auto stamp = [&](const VDate& date, const VHour& time) {
        VText text;
        text.FromDate(date, kLongDate);
        text.AppendCString(" ");
        text.AppendHour(time, kTime);
        return text;
    };
    SetText("vCreated", stamp(info.GetCreationDate(), info.GetCreationTime()));
    SetText("vModified", stamp(info.GetModificationDate(), info.GetModificationTime()));
    return true;
}

void tbDocInfoDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (!(name == "bOK"))
        return;
    // Starts from a copy of the present information, so that what the form does not edit, such as
    // the creation stamp, goes back unchanged with SetDocInfo.
    tbDocInfo info = fView.GetDocInfo();
    VText text;
    GetText("vTitle", text);
    info.SetTitle(text);
    GetText("vSubject", text);
    info.SetSubject(text);
    GetText("vAuthor", text);
    info.SetAuthor(text);
    GetText("vCompany", text);
    info.SetCompany(text);
    GetText("vNote", text);
    info.SetNote(text);
    fView.SetDocInfo(info);
}

// Clipboard options

tbClipBoardDialog::tbClipBoardDialog(tbTabulon& view, int16_t prompt)
    : VDialQx(nullptr, "TBClipBoard", true)
    , fView(view)
    , fPrompt(prompt)
{
}

// The four members change only on "bOK"; before that they hold their defaults, all true.
void tbClipBoardDialog::GetSettings(bool& values, bool& formulas, bool& formats, bool& borders) const
{
    values = fValues;
    formulas = fFormulas;
    formats = fFormats;
    borders = fBorders;
}

bool tbClipBoardDialog::DoCreateVariables()
{
    SetText("vPrompt", ListItem(kMessages, fPrompt));
    return true;
}

bool tbClipBoardDialog::DoSetVariables()
{
    SetLong("chkFormulas", fFormulas);
    SetLong("chkFormats", fFormats);
    SetLong("chkBorders", fBorders);
    // For such a selection the check box is disabled and gets no value here, but "bOK" still reads
    // it like the others.
    if (fView.IsSelectionMoreThanSingleLinkedCell())
        SetEnable("chkValues", false);
    else
        SetLong("chkValues", fValues);
    return true;
}

void tbClipBoardDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (!(name == "bOK"))
        return;
    fValues = GetLong("chkValues") != 0;
    fFormulas = GetLong("chkFormulas") != 0;
    fFormats = GetLong("chkFormats") != 0;
    fBorders = GetLong("chkBorders") != 0;
}

// Returns false and leaves `content` untouched when the dialog is not accepted. The settings are
// copied out before the dialog goes out of scope.
bool tbTabulon::RunClipBoardDialog(int16_t prompt, tbContentFlags& content)
{
    tbClipBoardDialog dialog(*this, prompt);
    if (!Run(dialog, this))
        return false;
    dialog.GetSettings(content.fValues, content.fFormulas, content.fFormats, content.fBorders);
    return true;
}

// About

tbAboutDialog::tbAboutDialog()
    : VDialQx(nullptr, "TBAbout", true)
{
}

// Returns true even when the resource is missing or too short, so that the dialog still opens,
// with "vVersion" left as the form has it.
bool tbAboutDialog::DoSetVariables()
{
    const ResourceData version(*gResFile, kVersionKind, kVersionID);
    if (!version)
        return true;
    ByteReader reader = version.Reader();
    // Both strings begin with a length byte. With a short version of 3 characters, its length is
    // at offset 6 and its text at 7 to 9, so the long version's length byte is at 10.
    reader.Bytes(kVersionStringsOffset);
    reader.Bytes(reader.U8()); // the short version
    const std::string_view longVersion = reader.PString();
    // One test after the last read covers all of them, and comes before the bytes are used.
    if (!reader.Failed()) {
        VText text;
        text.FromMacBytes(longVersion);
        SetText("vVersion", text);
    }
    return true;
}

// Conversion warning

tbNumaConvertDocDialog::tbNumaConvertDocDialog(VFrame* owner)
    : VDialQx(owner, "NumaConvertDoc", true)
{
}

bool tbNumaConvertDocDialog::DoCreateVariables()
{
    SetText("txtWarning", ListItem(kConversionTexts, kConversionWarning));
    return true;
}

bool tbNumaConvertDocDialog::DoSetVariables()
{
    // The box starts checked, so the warning goes on appearing unless the user clears it.
    SetLong("chkDisplayNextTime", 1);
    return true;
}

bool tbNumaConvertDocDialog::DoDialogOK()
{
    // The member has the opposite sense of the check box: a cleared box, 0, gives true. It is set
    // nowhere else, so it stays false until the dialog is accepted.
    fDoNotWarnAgain = GetLong("chkDisplayNextTime") == 0;
    return true;
}
