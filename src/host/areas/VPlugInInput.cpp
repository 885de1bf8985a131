// The host's idle, mouse, cursor and key events.
#include "host/areas/VPlugIn.h"

#include "host/VEngine.h"
#include "host/areas/AreaEventRecords.h"
#include "platform/menus/Menus.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "ui/events/StPortSetter.h"
#include "ui/events/VClic.h"
#include "ui/events/VFocusMgr.h"
#include "ui/windows/VCursor.h"
#include "ui/windows/VWindow.h"

namespace {

void MoveInto(VClic& clic, const VFrame& frame)
{
    const VRect place = frame.GetRectInWindow();
    clic.SetPosByOffset(-place.GetX(), -place.GetY());
}

wire::AreaReply ReplyTo(KeyResult result)
{
    switch (result) {
    case KeyResult::kNotHandled: return wire::kReplyNotHandled;
    case KeyResult::kLeaveForward: return wire::kReplyLeaveForward;
    case KeyResult::kLeaveBackward: return wire::kReplyLeaveBackward;
    default: return wire::kReplyConsumed;
    }
}

} // namespace

void VPlugIn::HandleIdle()
{
    if (IsMinimized())
        return;
    if (fKeyDown) {
        SetDeadline();
        if (VSystem::GetAnyKey(true))
            return;
        HandleKeyUp();
    }
    if (fCursorFrame && !IsMouseInside()) {
        fLastCursorPoint.SetPos(-1, -1);
        LeaveCursorFrame();
        gCursor->SetCursor(kCursorUnchanged);
    }
    if (LooksActive() && fFocused)
        fFocusManager->DoIdle();
    const AreaRef reference = GetAreaRef();
    DoIdleChildren(false);
    if (FindArea(reference))
        RunDeferredUpdate();
}

bool VPlugIn::IsMouseInside()
{
    int32_t x, y;
    GetMousePosition(x, y);
    return x >= 0 && x <= fWidth && y >= 0 && y <= fHeight;
}

void VPlugIn::LeaveCursorFrame()
{
    if (VFrame* frame = std::exchange(fCursorFrame, nullptr))
        frame->DoCursorOut();
}

/// The window's port is the current one. The event's point becomes global, and the click's is in the window.
VClic VPlugIn::MakeClic(AreaEvent& event) const
{
    const platform::Point global = platform::LocalToGlobal({event.where.v, event.where.h});
    event.where = {global.v, global.h};
    return {ToSystemEvent(event), GetParentMacHwnd()};
}

void VPlugIn::HandleMouse(AreaEvent& event)
{
    const uint16_t code = event.what;
    if (IsMinimized()) {
        if (code == wire::kAreaMouseDown)
            GotoFullScreen();
        return;
    }
    const StPortSetter port(platform::GetWindowPort(GetParentMacHwnd()));
    VClic clic = MakeClic(event);
    if (code != wire::kAreaMouseUp)
        clic.Register();
    MoveInto(clic, *this);

    if (code == wire::kAreaWheel) {
        DoIdleChildren(true);
        RunThenSetDeadline([&] { DoMouseWheelChildren(clic); });
        return;
    }
    PrepareForUser();
    RunThenSetDeadline([&] { DoMouseChildren(clic); });
    if (code == wire::kAreaMouseDown)
        event.message = wire::kReplyConsumed;
}

void VPlugIn::HandleCursor(AreaEvent& event)
{
    if (IsMinimized() || (event.where.h == fLastCursorPoint.GetX() && event.where.v == fLastCursorPoint.GetY()))
        return;
    const StPortSetter port(platform::GetWindowPort(GetParentMacHwnd()));
    VClic clic = MakeClic(event);
    if (fCursorFrame && VSystem::GetMouseButton(false) && fCursorFrame->CanDrag()) {
        const AreaRef reference = GetAreaRef();
        DragFromCursorFrame(clic);
        if (!FindArea(reference))
            return;
        const platform::Point mouse = platform::GetGlobalMouse();
        event.where = {mouse.v, mouse.h};
        event.when = VSystem::GetCurrentTicks();
        clic.FromEvent(ToSystemEvent(event), GetParentMacHwnd());
    }
    fLastCursorPoint = clic;

    VFrame* target = GetTargetFrame(clic, false);
    const bool entering = target != fCursorFrame;
    if (entering)
        LeaveCursorFrame();
    fCursorFrame = target;
    if (target) {
        MoveInto(clic, *target);
        target->DoCursorChildren(clic, entering);
    }
}

void VPlugIn::DragFromCursorFrame(VClic clic)
{
    MoveInto(clic, *fCursorFrame);
    DoIdleChildren(true);
    if (fCursorFrame)
        fCursorFrame->DoDragChildren(clic);
}

void VPlugIn::HandleKey(AreaEvent& event)
{
    if (!fKey.FromEvent(ToSystemEvent(event), true))
        return;
    fKeyDown = true;
    PrepareForUser();
    // A handler may let further keys in.
    VKeySwitch key = fKey;
    RunThenSetDeadline([&] { event.message = ReplyTo(RouteKey(key)); });
}

KeyResult VPlugIn::RouteKey(VKeySwitch& key)
{
    KeyResult result = fFocusManager->DoKey(key, fTabWithin);
    if (result == KeyResult::kNotHandled && fFocusManager->GetFocus() != this)
        result = DoKey(key);
    if (const VShortcut* shortcut = result == KeyResult::kNotHandled ? FindShortcut(key) : nullptr) {
        result = RunShortcut(*shortcut);
        platform::HiliteMenu(0);
    }
    return result;
}

KeyResult VPlugIn::RunShortcut(const VShortcut& shortcut)
{
    const int32_t id = shortcut.GetCommand();
    VCommand* command = FindCommand(id);
    if (!command || !command->IsEnabled()) {
        // The developer's own menus get the key of a command that the language has disabled.
        return gEngine->IsInCustomMenuMode() && IsCommandDisabledByLanguage(id) ? KeyResult::kNotHandled
                                                                                : KeyResult::kHandled;
    }
    const bool toggles = shortcut.GetExtraFlag();
    if (toggles)
        command->SetLong(nullptr, command->GetLong() == 0, RedrawMode::kInvalidate);
    DoCommand(this, id, 0);
    return KeyResult::kHandled;
}

void VPlugIn::HandleKeyUp()
{
    fKeyDown = false;
    fFocusManager->DoKeyUp();
}
