/*
 * Ties a view to a command and shows that command's tip. Bind is the one place that registers the
 * control as a listener and takes over the enabled state; SetCommand, Copy and the destructor go
 * through it. The tip is a small state machine: the cursor handlers start and end the wait, DoIdle
 * opens the tip when the delay is over, and WatchTip closes it.
 */
#include "ui/controls/VControl.h"

#include "core/values/VScalars.h"
#include "platform/base/Saturate.h"
#include "system/services/VSystem.h"
#include "ui/controls/ControlRecord.h"
#include "ui/events/VKeySwitch.h"
#include "ui/windows/VTip.h"

#include <utility>

namespace {

/// A tip stays for this many tip delays.
constexpr uint32_t kTipLifetime = 10;

} // namespace

VControl::VControl(VView* parent, int32_t command)
    : VView(parent)
{
    SetCommand(command);
}

VControl::~VControl()
{
    // Takes the control off the command's listeners, which would otherwise keep a pointer to a
    // deleted control.
    Bind(nullptr);
}

void VControl::SetCommand(int32_t command)
{
    Bind(command != 0 ? FindCommand(command) : nullptr);
}

// Leaves the old command before joining the new one. With null the control keeps the enabled state
// it had, but IsUsable() is false.
void VControl::Bind(VCommand* command)
{
    if (fCommand)
        fCommand->DeleteListener(this);
    fCommand = command;
    if (command) {
        command->AddListener(this);
        SetEnabled(command->IsEnabled(), RedrawMode::kInvalidate);
    }
}

// Clears just the pointer and doesn't call DeleteListener. A command that the control isn't bound
// to is ignored.
void VControl::ForgetCommand(VCommand* command)
{
    if (command == fCommand)
        fCommand = nullptr;
}

bool VControl::TakeRecord(const ControlRecord& record, int32_t command)
{
    if (record && command == 0)
        SetCommand(record.GetCommand());
    return static_cast<bool>(record);
}

bool VControl::TakeRecord(const ControlRecord& record, int32_t command, int32_t width, int32_t height)
{
    // The missing record reads as zeros, so the control lands at 0, 0 with the given size. When no
    // record was asked for, it isn't placed at all.
    if (record.IsMissing())
        PlaceAsRecorded(record, width, height);
    return TakeRecord(record, command);
}

void VControl::PlaceAsRecorded(const ControlRecord& record, int32_t width, int32_t height)
{
    SetCoords(record.GetLeft(), record.GetTop(), width, height, RedrawMode::kInvalidate);
}

void VControl::PlaceAsRecorded(const ControlRecord& record)
{
    PlaceAsRecorded(record, record.GetWidth(), record.GetHeight());
}

VFrame* VControl::CopyInto(VControl* clone, VPainter* painter)
{
    return CopiedFrame(clone, clone->GetParent(), this, painter);
}

void VControl::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VView::Copy(parent, source, painter);
    // Shares the source's command itself instead of looking its id up again from the new parent.
    // An unbound source leaves the copy unbound.
    if (source->IsAControl())
        Bind(static_cast<VControl*>(source)->fCommand);
}

void VControl::MakeValue()
{
    if (fCommand && !fCommand->GetValue())
        fCommand->SetLong(nullptr, 0, RedrawMode::kInvalidate);
}

void VControl::MakeValueString(VString& text)
{
    MakeValue();
    if (fCommand)
        fCommand->GetString(text);
    else
        text.Clear();
}

void VControl::RequireValueKind(ValueKind kind)
{
    const VValue* old = GetCommandValue();
    if (!fCommand || (old && old->GetValueKind() == kind))
        return;
    std::unique_ptr<VValue> value;
    if (kind == kValueString)
        value = std::make_unique<VStr<255>>();
    else
        value = std::make_unique<VLong>();
    // The old value has to be read before SetValue puts the new one in its place.
    if (old)
        value->FromValue(*old);
    fCommand->SetValue(this, std::move(value), RedrawMode::kInvalidate);
}

PaintStatus VControl::GetValueStatus() const
{
    // Saturated, so that a large long doesn't wrap round into another status: 70000 becomes 32767.
    return IsUsable() ? PaintStatus(Saturate<int16_t>(fCommand->GetLong())) : PaintStatus::kDisabled;
}

void VControl::RedrawValue(RedrawMode mode)
{
    fValueChanged = true;
    if (VFrame::IsVisible() && fVisibleToUser)
        Redraw(mode);
}

void VControl::SetEnabled(bool enabled, RedrawMode mode)
{
    if (std::exchange(fEnabled, enabled) != enabled && VFrame::IsVisible())
        Redraw(mode);
}

void VControl::SetVisible(bool visible)
{
    if (visible == fVisible)
        return;
    VView::SetVisible(visible);
    RedrawValue(RedrawMode::kInvalidate);
}

bool VControl::IsMouseInside()
{
    int32_t x, y;
    GetMousePosition(x, y);
    return HitTestNoOffset({x, y});
}

bool VControl::DoLeftMouse(VClic&)
{
    SuppressTip();
    if (IsUsable() && fParent)
        SendCommand();
    return true;
}

void VControl::DoCursorIn(VPoint& point)
{
    VView::DoCursorIn(point);
    point.GetPos(fRestX, fRestY);
    // When the tip needn't wait, the start is set one delay back. At tick 1000 with a delay of 40
    // it becomes 960, and the next idle finds the time already up.
    fTipTicks = VSystem::GetCurrentTicks() - (gTip->MustWait() ? 0 : VSystem::GetTipsDelay());
    if (fTipState != TipState::kShown)
        fTipState = TipState::kWaiting;
}

void VControl::DoCursorMove(VPoint& point)
{
    // Only the cursor follows: a move is no new entry, and mustn't bring back a tip that is done.
    VView::DoCursorIn(point);
    // Windows report the pointer at every idle, whether or not it has moved.
    if (fTipState == TipState::kWaiting && (point.GetX() != fRestX || point.GetY() != fRestY))
        fTipTicks = VSystem::GetCurrentTicks();
    point.GetPos(fRestX, fRestY);
}

void VControl::DoCursorOut()
{
    if (fTipState == TipState::kShown)
        gTip->Close(false);
    // Also ends kDone, so a suppressed tip can come again at the next entry.
    fTipState = TipState::kIdle;
}

void VControl::DoIdle(bool background)
{
    if (fTipState == TipState::kShown)
        return WatchTip();
    if (fTipState == TipState::kWaiting && !background && fCommand && DoCommand(this, kMsgIsFocused, 0)
        && VSystem::GetCurrentTicks() - fTipTicks >= VSystem::GetTipsDelay())
        OpenTip();
}

void VControl::OpenTip()
{
    VText text;
    fCommand->GetName(text);
    if (VShortcut* shortcut = FindShortcut(GetCommand())) {
        VText keys;
        shortcut->GetText(keys);
        text += " (";
        text += keys;
        text += ")";
    }
    // The state stays kWaiting, so a later idle tries again.
    if (text.IsEmpty())
        return;
    gTip->Open(text, *this);
    fTipState = TipState::kShown;
}

void VControl::WatchTip()
{
    int32_t x, y;
    GetMousePosition(x, y);
    // The tip's owner checks the pointer itself at idle. Both edges count as inside: in a control
    // 60 wide, x = 60 keeps the tip and 61 closes it.
    if (x < 0 || x > fWidth || y < 0 || y > fHeight) {
        VControl::DoCursorOut();
    } else if (VSystem::GetCurrentTicks() - fTipTicks > kTipLifetime * VSystem::GetTipsDelay()) {
        // The time runs from the start of the wait, not from the opening: with a delay of 40
        // ticks, the tip can open at 40 and goes once 400 have passed.
        gTip->Close(true);
        SuppressTip();
    }
}
