/*
 * Draws a check box or radio button and lets a click step its value. The value lives in the
 * command as a long, and is turned into a paint status for each state of the control. A click
 * fixes the next value first, then tracks the mouse, and only a release inside stores that value
 * and sends the command.
 */
#include "ui/controls/VCheckRadioButton.h"

#include "system/services/VSystem.h"
#include "ui/controls/ControlRecord.h"
#include "ui/controls/ControlSizes.h"

namespace {

constexpr size_t kFlagsOffset = 54;
constexpr uint8_t kThreeState = 0x80;
constexpr int32_t kDefaultWidth = 120;
constexpr int32_t kMarkWidth = 24;

/// The status, out of three, that goes with a value.
PaintStatus ByValue(int32_t value, PaintStatus off, PaintStatus on, PaintStatus mixed)
{
    // Values other than 1 and kMixed count as off, so a 7 is drawn like a 0.
    return value == 1 ? on : value == VCommand::kMixed ? mixed : off;
}

PaintStatus RestingStatus(int32_t value)
{
    return ByValue(value, PaintStatus::kNormal, PaintStatus::kOn, PaintStatus::kMixed);
}

} // namespace

VCheckRadioButton::VCheckRadioButton(PaintMethod method, VView* parent, VPainter* painter, VResourceFile* file,
                                     int16_t id, int32_t command)
    : VControl(parent, command)
    , fPaintMethod(method)
{
    fTransparent = true;
    const ControlRecord record(file, kCheckBoxRecord, id);
    // False without a record, as when a clone is made, so the painter may be null then. A record
    // with a title needs one for measuring.
    if (!TakeRecord(record, command, kDefaultWidth, kDefaultControlHeight))
        return;
    fThreeState = record.Byte(kFlagsOffset) & kThreeState;
    int32_t width = record.GetWidth();
    if (const VText title = record.Text(); !title.IsEmpty()) {
        SetTitle(title);
        // The recorded width is a minimum: with 100 recorded, a title of 110 pixels makes the
        // control 134 wide.
        width = std::max(width, MeasureTitle(*painter, StdFont::kButton, title) + kMarkWidth);
    }
    const int32_t height = record.GetHeight();
    PlaceAsRecorded(record, width != 0 ? width : kDefaultWidth, height != 0 ? height : kDefaultControlHeight);
}

void VCheckRadioButton::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VControl::Copy(parent, source, painter);
    if (const auto* button = dynamic_cast<const VCheckRadioButton*>(source)) {
        fThreeState = button->fThreeState;
        fPaintMethod = button->fPaintMethod;
    }
}

void VCheckRadioButton::DoPaint(VPainter* painter)
{
    using enum PaintStatus;
    const int32_t value = fCommand ? fCommand->GetLong() : 0;
    const PaintStatus status = IsUsable() ? GetValueStatus() : ByValue(value, kDisabled, kDisabledOn, kDisabledMixed);
    StandardText(painter, fPaintMethod, status, fTitle.get());
}

int32_t VCheckRadioButton::GetNextValue(int32_t value) const
{
    // A plain check box goes 0, 1, 0 and a three-state one 0, 1, 2, 0. A plain radio button that
    // is on stays at 1, since IsRadio() is returned as the number.
    if (value == 1)
        return fThreeState ? VCommand::kMixed : IsRadio();
    return value != VCommand::kMixed;
}

/// Answers whether the mouse was released inside.
bool VCheckRadioButton::Track(int32_t value, int32_t next)
{
    using enum PaintStatus;
    const StPainter painter(*this);
    if (!painter)
        return false;
    VRegion visible;
    GetVisibleRegion(visible);
    painter->SaveClip();
    painter->ClipVRegionDirect(visible);

    // The title stays as it is: smoothed text thickens when it is drawn over itself.
    bool inside = false;
    do {
        // Draws only when the pointer crosses the edge. As inside starts out false, a press within
        // the control shows its pressed mark in the first round.
        if (IsMouseInside() != inside) {
            inside = !inside;
            StandardPaint(painter, fPaintMethod,
                          inside ? ByValue(value, kPressed, kPressedOn, kPressedMixed) : RestingStatus(value));
        }
    } while (VSystem::GetMouseButton(true));
    // The new mark appears before the command has the new value. After a release outside, the loop
    // has already put the old mark back.
    if (inside)
        StandardPaint(painter, fPaintMethod, RestingStatus(next));
    painter->RestoreClip();
    return inside;
}

bool VCheckRadioButton::DoLeftMouse(VClic&)
{
    SuppressTip();
    if (!IsUsable())
        return true;
    // Makes sure that the command holds a long before it is read and stepped.
    MakeValue();
    const int32_t value = fCommand->GetLong();
    const int32_t next = GetNextValue(value);
    if (!Track(value, next) || next == value)
        return true;

    // The theme's marks have soft edges, which an empty one doesn't cover.
    if (next == 0)
        Redraw(RedrawMode::kInvalidate);
    // Stored before the command is sent, so that a handler reads the new value. The handler may
    // delete the control, so nothing touches it after SendCommand.
    fCommand->SetLong(this, next, RedrawMode::kInvalidate);
    SendCommand();
    return true;
}
