#include "ui/controls/VEditBox.h"

#include "graphics/painters/VPainter.h"
#include "ui/controls/ControlRecord.h"
#include "ui/events/VKeySwitch.h"

#include <utility>

namespace {

constexpr size_t kFilterOffset = 54;
constexpr int32_t kFrameWidth = 2;

} // namespace

VEditBox::VEditBox(VView* parent, VPainter*, VResourceFile* file, int16_t id, int32_t command)
    : VTypingControl(parent, command)
{
    fID = id;
    fValueChanged = true;
    VEditBox::SetFocusable(true);
    const ControlRecord record(file, kEditBoxRecord, id);
    if (!TakeRecord(record, command))
        return;
    SetTitle(record.Text());
    UseInputFilter(InputFilterKind(record.Short(kFilterOffset)));
    PlaceAsRecorded(record);
}

VFrame* VEditBox::Clone(VView* parent, VPainter* painter)
{
    return CopyInto(new VEditBox(parent, painter, nullptr, 0), painter);
}

VRect VEditBox::GetFieldRect() const
{
    return {kFrameWidth, kFrameWidth, std::max(fWidth, 2 * kFrameWidth) - 2 * kFrameWidth,
            std::max(fHeight, 2 * kFrameWidth) - 2 * kFrameWidth};
}

VEditField* VEditBox::MakeEditFrame()
{
    VEditField* field = NewEditFrame(GetFieldRect());
    if (field)
        field->Redraw(RedrawMode::kNow);
    return field;
}

void VEditBox::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    VTypingControl::SetSize(width, height, mode);
    if (const VRect rect = GetFieldRect(); fEditFrame)
        fEditFrame->SetCoords(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight(), mode);
}

void VEditBox::SetVisible(bool visible)
{
    if (visible == fVisible)
        return;
    VTypingControl::SetVisible(visible);
    if (std::exchange(fFocused, false))
        DoCommand(this, kMsgFocusLost, 0);
}

void VEditBox::SetFocusable(bool focusable)
{
    VTypingControl::SetFocusable(focusable);
    fCursor = focusable ? kCursorIBeam : kCursorArrow;
}

void VEditBox::DoPaint(VPainter* painter)
{
    painter->SetStdFont(StdFont::kText);
    if (!IsUsable()) {
        StandardPaint(painter, PaintMethod::kEditField, PaintStatus::kDisabled);
    } else if (fEditFrame) {
        if (fValueChanged)
            LoadEditFrame();
        StandardPaint(painter, PaintMethod::kEditField, PaintStatus::kNormal);
    } else {
        VText text;
        MakeValueString(text);
        StandardText(painter, PaintMethod::kEditField, PaintStatus::kNormal, &text);
    }
    fValueChanged = false;
}

void VEditBox::DoTakeFocus()
{
    VTypingControl::DoTakeFocus();
    if (!fEditFrame) {
        fEditFrame = MakeEditFrame();
        fValueChanged = false;
    }
    if (fEditFrame) {
        fEditFrame->DoTakeFocus();
        fEditFrame->SelectAll();
    }
}

void VEditBox::DoLoseFocus(VFrame* next)
{
    VTypingControl::DoLoseFocus(next);
    DeleteEditFrame(next);
    RedrawValue(RedrawMode::kInvalidate);
}

void VEditBox::DoForeGround(bool inFront)
{
    if (fEditFrame)
        fEditFrame->DoForeGround(inFront);
}

bool VEditBox::DoLeftMouse(VClic& clic)
{
    SuppressTip();
    if (!fFocusable || !fEnabled || !AskFocus() || !fEditFrame)
        return true;
    return ClickEditFrame(clic);
}

KeyResult VEditBox::DoKey(VKeySwitch& key)
{
    // A box that was disabled while it held the focus takes no more keys, and so sends nothing either.
    if (!VFrame::IsVisible() || !fFocused || !fEditFrame || !fEnabled)
        return KeyResult::kNotHandled;
    SuppressTip();
    const KeyResult result = fEditFrame->DoKey(key);
    if (!key.GetCtrlKey() && (key.GetKeyCode() == kKeyReturn || key.GetKeyCode() == kKeyEnter)) {
        const std::weak_ptr<void> life = WatchLife();
        TryCommand();
        if (life.expired())
            return KeyResult::kHandled;
    }
    // A key that travels on may move the focus, and that commits even a text that nobody changed.
    if (result != KeyResult::kHandled && fEditFrame)
        fEditFrame->SetChanged(true);
    return result;
}

bool VEditBox::TryCommand()
{
    SuppressTip();
    if (!fCommand || !fEnabled || !fEditFrame || !fEditFrame->HasChanged())
        return true;
    VText old, typed;
    MakeValueString(old);
    fEditFrame->ToString(typed);
    fCommand->SetString(this, VStr<255>(typed), RedrawMode::kInvalidate);

    const std::weak_ptr<void> life = WatchLife();
    const bool accepted = SendCommand();
    if (life.expired())
        return accepted;
    if (!accepted && fCommand)
        fCommand->SetString(this, old, RedrawMode::kInvalidate);
    if (!fEditFrame)
        return accepted;

    if (accepted) {
        LoadEditFrame();
        fEditFrame->SetChanged(false);
    } else {
        fEditFrame->FromString(typed);
        fEditFrame->DoTakeFocus();
    }
    fValueChanged = false;
    return accepted;
}
