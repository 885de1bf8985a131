/*
 * Lets the user edit one floating picture's place, size, drawing mode and source. tbPictureDialog
 * works on its own rectangle: each field event changes that rectangle, then AdjustSize() writes it
 * back to the fields, so pixels stay the stored unit even when per cent is shown. The source is
 * chosen in a nested tbPastePictFieldDialog, whose result waits in fPendingSource. Rectangle,
 * options and source reach the tbPicture only in DoDialogOK(), so leaving the form any other way
 * changes nothing in the picture.
 */
#include "dialogs/tbPictureDialogs.h"

#include "dialogs/DialogTexts.h"
#include "dialogs/tbDialogs.h"
#include "gridview/panes/VSplittedPane.h"
#include "host/VEngine.h"
#include "host/language/VEngineObject.h"
#include "model/pictures/tbPicture.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"
#include "system/resources/VResourceFile.h"

#include <cmath>

using namespace dialogs;

namespace {

// Upper limit of the size fields in per cent: 10000 % is a hundred times the image's own width or
// height.
constexpr int32_t kLargestPercentage = 10000;
/// The kinds of field that can't show a picture, ended by 0: the host lists the others.
constexpr char kNotPictureKinds[] = {1, 2, 3, 5, 7, 8, 9, 10, 12, 31, 0};
constexpr char kNoSubtables[] = {31, 0};

} // namespace

tbPictureDialog::tbPictureDialog(tbTabulon& view, tbPicture& picture)
    : VDialQx(nullptr, "TBPictures", true)
    , fView(view)
    , fPicture(picture)
{
    // A working copy in pixels. The events edit fRect and never the picture, which gets it back
    // through FromRect() in DoDialogOK().
    fPicture.GetCoords(fView, fRect, false);
}

tbPictureDialog::~tbPictureDialog() = default;

// Both measures must be above 0, because each serves as a divisor in AdjustSize() or
// DoSimpleEvent().
bool tbPictureDialog::HasOriginalSize() const
{
    return fPicture.GetOriginalWidth() > 0 && fPicture.GetOriginalHeight() > 0;
}

// Ticking the box isn't enough: without an original size the answer stays false and the fields go
// on in pixels.
bool tbPictureDialog::IsRelative()
{
    return GetLong("cbRelative") != 0 && HasOriginalSize();
}

bool tbPictureDialog::KeepsProportions()
{
    return GetLong("cbProportionnal") != 0 && HasOriginalSize();
}

bool tbPictureDialog::DoSetVariables()
{
    // The item number of this list is the value of PictureDrawingMode itself, counted from 1, here
    // and in DoDialogOK().
    FillArrayFromList(*this, "droMode", kPictureFormats);
    SetLong("cbBackGround", fPicture.IsBehind());
    SetLong("cbProportionnal", 0);
    SetLong("cbRelative", 0);
    SetArrayCurrent("droMode", static_cast<int32_t>(fPicture.GetDrawingMode()));
    SetLong("cbLocked", fPicture.IsLocked());
    // Only a picture with an engine object can keep a fixed size or have its source edited, so
    // both controls are disabled for the others.
    const bool hasSource = fPicture.GetEngineObject() != nullptr;
    SetEnable("cbKeepSize", hasSource);
    SetEnable("butEdit", hasSource);
    if (hasSource)
        SetLong("cbKeepSize", fPicture.IsFixedSize());
    AdjustSize();
    return true;
}

// Rewrites the four fields from fRect, with limits and formats that suit the current unit. Left
// and top are in pixels in both units; only width and height switch to per cent. Without a pane at
// (1, 1) the pixel maxima are 0.
void tbPictureDialog::AdjustSize()
{
    const VSplittedPane* pane = fView.FindPane(1, 1);
    const int32_t width = pane ? Saturate<int32_t>(pane->GetVirtualWidth()) : 0;
    const int32_t height = pane ? Saturate<int32_t>(pane->GetVirtualHeight()) : 0;
    SetLong("vLeft", fRect.GetX());
    SetRealMin("vLeft", 0);
    SetRealMax("vLeft", width);
    SetLong("vTop", fRect.GetY());
    SetRealMin("vTop", 0);
    SetRealMax("vTop", height);
    if (!IsRelative()) {
        for (const char* name : {"vWidth", "vHeight"}) {
            SetDisplayFormat(name, VText("###0"));
            SetRealMin(name, 0);
        }
        SetRealMax("vWidth", width);
        SetRealMax("vHeight", height);
        SetLong("vWidth", fRect.GetWidth());
        SetLong("vHeight", fRect.GetHeight());
        return;
    }
    for (const char* name : {"vWidth", "vHeight"}) {
        SetDisplayFormat(name, VText("####0 %"));
        SetRealMin(name, 1);
        SetRealMax(name, kLargestPercentage);
    }
    // The product is formed in 64 bits so that a large width times 100 can't overflow. A frame 150
    // wide over an image 200 wide gives 150 * 100 / 200 = 75 %. IsRelative() has already ruled out
    // a zero divisor.
    SetLong("vWidth", static_cast<int32_t>(int64_t{fRect.GetWidth()} * 100 / fPicture.GetOriginalWidth()));
    SetLong("vHeight", static_cast<int32_t>(int64_t{fRect.GetHeight()} * 100 / fPicture.GetOriginalHeight()));
}

// Starts from the source chosen earlier in this dialog, if there is one, else from the picture's
// own. This form is hidden while the other runs. The nested dialog only borrows the object shown,
// so fPendingSource must not be replaced before Run() has returned.
void tbPictureDialog::EditSource()
{
    ShowHide(false);
    {
        tbPastePictFieldDialog source(fView, fPendingSource ? fPendingSource.get() : fPicture.GetEngineObject());
        if (Run(source, nullptr))
            fPendingSource = source.TakeEngineObject();
    }
    ShowHide(true);
}

// Each field updates fRect alone, and AdjustSize() at the end refreshes the form. "cbRelative"
// needs no branch of its own: the rectangle stays the same and only its display changes unit.
void tbPictureDialog::DoSimpleEvent(const VString& name, int16_t)
{
    const int64_t originalWidth = fPicture.GetOriginalWidth();
    const int64_t originalHeight = fPicture.GetOriginalHeight();
    // Derives the height from the width. With an image of 200 by 100 and a width of 150, the
    // height becomes 100 * 150 / 200 = 75.
    const auto fitHeight = [&] {
        if (KeepsProportions())
            fRect.SetHeight(static_cast<int32_t>(originalHeight * fRect.GetWidth() / originalWidth));
    };
    if (name == "butEdit") {
        EditSource();
    } else if (name == "cbProportionnal") {
        fitHeight();
    } else if (name == "vWidth") {
        const int64_t entered = GetLong("vWidth");
        fRect.SetWidth(static_cast<int32_t>(IsRelative() ? entered * originalWidth / 100 : entered));
        fitHeight();
    } else if (name == "vHeight") {
        const double entered = GetReal("vHeight");
        // The height entered may have decimals: 12.5 % of 200 pixels gives 25. The width then
        // follows from the height, the reverse of fitHeight().
        fRect.SetHeight(
            static_cast<int32_t>(IsRelative() ? std::trunc(entered * double(originalHeight) / 100) : entered));
        if (KeepsProportions())
            fRect.SetWidth(static_cast<int32_t>(originalWidth * fRect.GetHeight() / originalHeight));
    } else if (name == "vLeft") {
        fRect.SetX(GetLong("vLeft"));
    } else if (name == "vTop") {
        fRect.SetY(GetLong("vTop"));
    }
    AdjustSize();
}

bool tbPictureDialog::DoDialogOK()
{
    fPicture.FromRect(fView, fRect, false);
    fPicture.SetBehind(GetLong("cbBackGround") != 0);
    fPicture.SetLocked(GetLong("cbLocked") != 0);
    if (fPicture.IsLocked())
        fPicture.SetSelected(false);
    // With no current item the number is 0, and the check keeps the picture's mode as it was
    // instead of casting a value outside the list.
    const int32_t mode = GetArrayCurrent("droMode");
    if (mode >= 1 && mode <= GetArrayCount("droMode"))
        fPicture.SetDrawingMode(static_cast<PictureDrawingMode>(mode));
    if (fPicture.GetEngineObject()) {
        fPicture.SetFixedSize(GetLong("cbKeepSize") != 0);
        // A null pending source means that the picture keeps the object it has. Otherwise
        // ownership passes to the picture.
        if (fPendingSource)
            fPicture.SetEngineObject(std::move(fPendingSource));
    }
    fView.NotePicturesChanged();
    return true;
}

void tbTabulon::RunPictureDialog(tbPicture& picture)
{
    tbPictureDialog dialog(*this, picture);
    Run(dialog, this);
}

// The source of a picture

tbPastePictFieldDialog::tbPastePictFieldDialog(tbTabulon& view, const VEngineObject* shown)
    : VDialQx(nullptr, "TBPastePictField", true)
    , fView(view)
    , fShown(shown)
{
}

tbPastePictFieldDialog::~tbPastePictFieldDialog() = default;

bool tbPastePictFieldDialog::DoCreateVariables()
{
    FillArrayFromList(*this, "vTab", kPictureSourceTabs);
    NewTableFieldHList("liFields", 0, kNotPictureKinds, false, false, true, false, true);
    // Without a picture field the user is told so, but the form still opens, since page 2 takes an
    // expression.
    if (GetHListCount("liFields") == 0)
        gEngine->Alert(*gResFile, kMessages, kNoPictureFields);
    return true;
}

// Page 1 is the field list and page 2 the expression. A source with a table number above 0 is a
// field and opens page 1; otherwise its text is shown on page 2. With no source, the page depends
// on whether the list has anything to offer.
bool tbPastePictFieldDialog::DoSetVariables()
{
    int16_t page = GetHListCount("liFields") > 0 ? 1 : 2;
    if (fShown) {
        VText expression;
        fShown->GetExpression(expression);
        SetText("vExpression", expression);
        int16_t table = 0;
        int16_t field = 0;
        fShown->GetTableAndField(table, field);
        SetTableFieldHListCurrent("liFields", table, field, 0, true);
        page = table > 0 ? 1 : 2;
    }
    GotoPage(page);
    SetArrayCurrent("vTab", page);
    return true;
}

void tbPastePictFieldDialog::DoSimpleEvent(const VString& name, int16_t)
{
    if (!(name == "bEdit"))
        return;
    ShowHide(false);
    VText expression;
    GetText("vExpression", expression);
    if (gEngine->EditFormula(expression, 0))
        SetText("vExpression", expression);
    ShowHide(true);
}

// The page in front decides what is built, whatever the other page holds. On page 1, fChosen stays
// null when no field is current or the host says that the field isn't a picture field.
bool tbPastePictFieldDialog::DoDialogOK()
{
    if (GetPage() != 1) {
        VText expression;
        GetText("vExpression", expression);
        fChosen = std::make_unique<VEngineObject>(expression);
        return true;
    }
    int16_t table = 0;
    int16_t field = 0;
    int32_t item = 0;
    GetTableFieldHListCurrent("liFields", table, field, item, true);
    if (table < 1 || field < 1)
        return true;
    if (gEngine->GetFieldKind(table, field, true) != TypeKind::kPictureField) {
        gEngine->Alert(*gResFile, kMessages, kNotAPictureField);
        return true;
    }
    fChosen = std::make_unique<VEngineObject>(table, field, true);
    return true;
}
