/*
 * Paints buttons that show a sample of their command's value, and runs a menu under them on a
 * click. The base class draws the button and hands the inner rectangle to the subclass's
 * PaintChooserRect, which shows the null pattern when there is no value. The colour and pattern
 * choosers build their menu on the stack for the length of one click and give it their own command
 * number. The line-width chooser instead keeps a text menu made from its record, and turns the
 * user data of the chosen item into its value in DoCommand.
 */
#include "ui/menus/VMenuChoosers.h"

#include "core/values/VArrayValue.h"
#include "graphics/painters/VPainter.h"
#include "ui/controls/ControlRecord.h"
#include "ui/menus/MenuResources.h"
#include "ui/menus/VColorMenu.h"
#include "ui/menus/VPatternMenu.h"
#include "ui/menus/VTextMenu.h"

namespace {

constexpr size_t kIconOffset = 22;
constexpr size_t kMenuOffset = 24;

constexpr int32_t kDefaultSize = 20;
constexpr int32_t kIconInset = 2;
constexpr int32_t kSampleInset = 3;

constexpr int16_t kNoPatternText = 9016;
/// Items of the line-width menu with larger user data stand for something else.
constexpr int32_t kLineWidthLimit = 100;

void PaintChoiceText(VPainter& painter, const VString& text, const VRect& rect)
{
    painter.SaveFont();
    painter.SetStdFont(StdFont::kText);
    painter.SetTextStdColor(StdColor::kBlack);
    // A theme text box centres its line by itself.
    painter.DrawTextBox(text, AlignStyle::kLeft, AlignStyle::kTop, rect, true);
    painter.RestoreFont();
}

// Items are numbered from 1. Separators must be skipped: their user data is 0 by default, so a
// search for width 0 could otherwise answer a line. Null when no item fits.
const VMenuItem* FindItemOfWidth(const VTextMenu& menu, int32_t width)
{
    for (int32_t number = 1; number <= menu.GetItemsCount(); ++number) {
        if (const VMenuItem* item = menu.GetNthItem(number); item->GetUserData() == width && !item->IsALine())
            return item;
    }
    return nullptr;
}

} // namespace

VMenuChooser::VMenuChooser(VView* parent, int32_t command)
    : VControl(parent, command)
{
}

VMenuChooser::VMenuChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command)
    : VControl(parent, command)
{
    const ControlRecord record(file, kChooserRecord, id);
    // When the record is not taken, the chooser is left without an icon and with menu ID 0.
    if (!TakeRecord(record, command, kDefaultSize, kDefaultSize))
        return;
    fMenuID = record.Short(kMenuOffset);
    if (record.Short(kIconOffset) == 0) {
        PlaceAsRecorded(record);
        return;
    }
    fIcon = std::make_shared<VIcon>(painter, file, record.Short(kIconOffset));
    // A recorded width of 0 means twice the icon and its margin: a 16 pixel wide icon gives 2 *
    // (16 + 3) = 38. The height follows the icon here, whatever was recorded: 16 + 2 * 2 = 20.
    PlaceAsRecorded(record, record.GetWidth() != 0 ? record.GetWidth() : 2 * (fIcon->GetWidth() + kSampleInset),
                    fIcon->GetHeight() + 2 * kIconInset);
}

void VMenuChooser::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VControl::Copy(parent, source, painter);
    if (const auto* chooser = dynamic_cast<const VMenuChooser*>(source)) {
        // The icon is shared, not duplicated, which works because DoPaint sets its position before
        // each drawing.
        fIcon = chooser->fIcon;
        fMenuID = chooser->fMenuID;
    }
}

void VMenuChooser::DoPaint(VPainter* painter)
{
    StandardPaint(painter, PaintMethod::kPushButton, PaintStatus::kNormal);
    // Without a command only the bare button is drawn, with neither sample nor icon.
    if (!fCommand)
        return;
    // The sample takes what the icon leaves. In a 38 by 20 button with a 16 pixel icon, left is 3
    // + 2 + 16 = 21, and the sample is 38 - 21 - 3 = 14 wide and 20 - 6 = 14 high.
    const int32_t left = kSampleInset + (fIcon ? kIconInset + fIcon->GetWidth() : 0);
    const VRect sample(left, kSampleInset, fWidth - left - kSampleInset, fHeight - 2 * kSampleInset);
    PaintChooserRect(painter, sample);
    if (fIcon) {
        fIcon->SetPos(kIconInset, kIconInset);
        painter->DrawVIcon(*fIcon, fEnabled ? IconState::kNormal : IconState::kLightened);
        // Drawn after the sample, which would otherwise paint over the border.
        StandardPaint(painter, PaintMethod::kSunkenBorder, PaintStatus::kNormal, &sample);
    }
}

bool VMenuChooser::PaintIfNull(VPainter& painter, const VRect& rect) const
{
    const bool isNull = !fCommand || fCommand->IsNull();
    if (isNull)
        painter.FillVRectWithNullPattern(rect);
    return isNull;
}

// Running the menu has to stay the last step, as the members may be gone when it returns. The
// DoLeftMouse methods therefore only answer true after calling this.
void VMenuChooser::PopUpBelow(VMenu& menu)
{
    SuppressTip();
    int32_t x, y;
    GetPosInDesktop(x, y);
    menu.RunAsPopup(x, y + fHeight);
}

VFrame* VColorChooser::Clone(VView* parent, VPainter* painter)
{
    return CopyInto(new VColorChooser(parent, GetCommand()), painter);
}

void VColorChooser::PaintChooserRect(VPainter* painter, const VRect& rect)
{
    if (PaintIfNull(*painter, rect))
        return;
    const auto value = static_cast<uint32_t>(fCommand->GetLong());
    const auto position = static_cast<int32_t>(value & ~kNamedColorBits);
    // With the flag bits set, the rest of the value is a position in the command's choice list,
    // and the name found there is shown as text. Position 3 is looked up in a list of 3 names but
    // not in one of 2. Without a list, or past its end, the remaining bits are painted as a
    // colour.
    if (const VArrayValue* names = fCommand->GetChoiceList();
        (value & kNamedColorBits) && names && position <= names->GetCount()) {
        VStr<40> name;
        names->ToValue(name, position);
        PaintChoiceText(*painter, name, rect);
        return;
    }
    painter->SetFillColor(value & ~kNamedColorBits);
    painter->FillVRect(rect);
}

bool VColorChooser::DoLeftMouse(VClic&)
{
    if (IsUsable()) {
        VColorMenu menu(this, nullptr, GetCommand());
        menu.SetMini(true);
        PopUpBelow(menu);
    }
    return true;
}

VPatternChooser::VPatternChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command)
    : VMenuChooser(parent, painter, file, id, command)
    , fPatterns(ReadToolboxPatterns())
{
}

VFrame* VPatternChooser::Clone(VView* parent, VPainter* painter)
{
    // Copy does not carry the patterns over, so the clone is made with the constructor that reads
    // them. The null file and ID 0 stand for no record.
    return CopyInto(new VPatternChooser(parent, painter, nullptr, 0, GetCommand()), painter);
}

void VPatternChooser::PaintChooserRect(VPainter* painter, const VRect& rect)
{
    if (PaintIfNull(*painter, rect))
        return;
    if (fCommand->GetLong() == kNoPatternValue) {
        VText none;
        gResFile->GetString(none, kNoPatternText, 0);
        return PaintChoiceText(*painter, none, rect);
    }
    const Pattern* pattern = FindPattern(fPatterns, fCommand->GetLong());
    // A number that has no pattern looks the same as a null value.
    if (!pattern)
        return painter->FillVRectWithNullPattern(rect);

    painter->SetEraseStdColor(StdColor::kWhite);
    painter->EraseVRect(rect);
    painter->SetFillStdColor(StdColor::kBlack);
    painter->SetFillPattern(*pattern);
    painter->SetLineStdColor(StdColor::kBlack);
    painter->SetLineWidth(1);
    painter->DrawVRect(rect);
    // Puts the solid pattern back, so that later fills with this painter are not patterned.
    painter->SetFillStdPattern(PatternStyle::kSolid);
}

bool VPatternChooser::DoLeftMouse(VClic&)
{
    if (IsUsable()) {
        VPatternMenu menu(this, nullptr, GetCommand());
        menu.SetMini(true);
        PopUpBelow(menu);
    }
    return true;
}

VLineWidthChooser::VLineWidthChooser(VView* parent, int32_t command)
    : VMenuChooser(parent, command)
{
}

// The base constructor runs first, so fMenuID is already read when the menu is made from it.
// fOwnMenu must stay declared before fMenu, which is initialised from it.
VLineWidthChooser::VLineWidthChooser(VView* parent, VPainter* painter, VResourceFile* file, int16_t id, int32_t command)
    : VMenuChooser(parent, painter, file, id, command)
    , fOwnMenu(std::make_shared<VTextMenu>(this, painter, 0, file, fMenuID))
    , fMenu(fOwnMenu)
{
    // A null value becomes 1, so that a new chooser shows a thin line and not the null pattern.
    if (fCommand && fCommand->IsNull())
        fCommand->SetLong(nullptr, 1, RedrawMode::kInvalidate);
    // The title of the item for width 0 serves as the sample for values below 1. Without such an
    // item the label stays empty.
    if (const VMenuItem* item = FindItemOfWidth(*fOwnMenu, 0))
        item->GetTitle(fLabel);
}

VFrame* VLineWidthChooser::Clone(VView* parent, VPainter* painter)
{
    return CopyInto(new VLineWidthChooser(parent, GetCommand()), painter);
}

void VLineWidthChooser::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VMenuChooser::Copy(parent, source, painter);
    // A clone has no fOwnMenu. Since fMenu is copied, a clone of a clone still refers to the first
    // chooser's menu, and once that menu is gone a click opens nothing.
    if (const auto* chooser = dynamic_cast<const VLineWidthChooser*>(source))
        fMenu = chooser->fMenu;
}

void VLineWidthChooser::PaintChooserRect(VPainter* painter, const VRect& rect)
{
    if (PaintIfNull(*painter, rect))
        return;
    if (fCommand->GetLong() < 1)
        return PaintChoiceText(*painter, fLabel, rect);
    const int32_t y = rect.GetY() + rect.GetHeight() / 2;
    painter->SaveClip();
    painter->ClipVRectInClip(rect);
    // Leaves a margin above and below a thick line: in a sample 14 high, a width of 20 is drawn as
    // 12, while the value itself stays 20.
    painter->SetLineWidth(std::min(fCommand->GetLong(), rect.GetHeight() - 2));
    painter->SetLineStdColor(StdColor::kBlack);
    painter->DrawVLine(rect.GetX(), y, rect.GetRight() - 1, y);
    painter->SetLineWidth(1);
    painter->RestoreClip();
}

bool VLineWidthChooser::DoLeftMouse(VClic&)
{
    VTextMenu* menu = fMenu.lock().get();
    if (IsUsable() && menu && menu->GetVCommand()) {
        const VMenuItem* item = FindItemOfWidth(*menu, fCommand->GetLong());
        // The menu's own command holds an item's command number, not a width, so the current width
        // is translated before the menu opens. It becomes 0 when no item has that width.
        menu->GetVCommand()->SetLong(nullptr, item ? item->GetCommand() : 0, RedrawMode::kInvalidate);
        PopUpBelow(*menu);
    }
    return true;
}

bool VLineWidthChooser::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // Takes only choices from its own menu with user data below the limit: 4 becomes the new
    // width, while 100 goes on to the base class unchanged.
    if (!sender || sender != fMenu.lock().get() || parameter >= kLineWidthLimit || !fCommand)
        return VMenuChooser::DoCommand(sender, command, parameter);
    fCommand->SetLong(this, static_cast<int32_t>(parameter), RedrawMode::kInvalidate);
    Redraw(RedrawMode::kNow);
    // The choice is passed on as this chooser's own command with parameter 0, so the receiver
    // reads the width from the command's value, which is set by now.
    return VMenuChooser::DoCommand(this, GetCommand(), 0);
}
