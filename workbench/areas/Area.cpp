/*
 * Turns what the host wants of an area into wire events and reads the answers out of the record
 * that comes back. After `Open` has made the area, its events pass through `SendWithin`, which
 * sets port and clip and hands them to `Deliver`. `Open` enters the area in the driver's list and
 * its variable; `Close` takes both back. In between the slot isn't 0, and that alone is what
 * `IsOpen` tests.
 */
#include "workbench/areas/Area.h"

#include "workbench/areas/AreaDriver.h"
#include "workbench/host/DataServices.h"

#include <utility>

namespace workbench {

using namespace platform;

namespace {

wire::AreaEvent ToAreaEvent(const EventRecord& event, uint16_t code)
{
    return {code, event.message, event.when, {event.where.v, event.where.h}, event.modifiers};
}

std::optional<wire::AreaEventCode> EditCommandOf(const EventRecord& event)
{
    // Command must be down and Option up; Shift and other modifiers are masked out.
    // Command+Shift+Z passes and becomes a redo, while Command+Option+Z is no edit command.
    if ((event.modifiers & (kCommandModifier | kOptionModifier)) != kCommandModifier)
        return std::nullopt;
    const bool shifted = event.modifiers & kShiftModifier;
    switch (KeyTranslate(GetEventKey(event), 0)) {
    case u'z': return shifted ? wire::kAreaRedo : wire::kAreaUndo;
    case u'y': return wire::kAreaRedo;
    case u'x': return wire::kAreaCut;
    case u'c': return wire::kAreaCopy;
    case u'v': return wire::kAreaPaste;
    case u'a': return wire::kAreaSelectAll;
    default: return std::nullopt;
    }
}

} // namespace

Area::Area(AreaDriver& driver, WindowRef window, AreaSpec spec)
    : AreaLink(driver, std::move(spec))
    , fWindow(window)
{
}

Area::~Area()
{
    // The driver keeps a bare pointer to each open area, so the area has to leave that list before
    // its memory goes.
    Close(Closing::kForce);
}

bool Area::Open()
{
    if (IsOpen())
        return true;
    wire::AreaDescription description = Describe();
    description.onScreen = true;

    const PortScope port(GetWindowPort(fWindow));
    // `Create` goes straight to `Deliver`, which sets the port but no clip, so the clip is set up
    // here.
    const ClipScope clip(fSpec.bounds);
    const uint16_t answer = Create(description, GetWindowPort(fWindow));
    // The receiver of the event fills the slot. If it is still 0, no area was made, and nothing
    // has been registered yet that would need undoing.
    if (!IsOpen())
        return false;
    fDriver.Add(*this);
    SetVariable(GetRef());
    // The size that an area gives itself at first may be a pixel off the one that it works out from then on.
    Send(wire::kAreaMoved);
    if (answer == wire::kAnswerAwaitsReload)
        Send(wire::kAreaReload);
    // `AreaSpec::page` 2 in a window at page 1 makes an area that starts hidden; this tells it so.
    if (!IsShown())
        ShowPage(fShownPage);
    InvalWindowRect(fWindow, fSpec.bounds);
    return true;
}

bool Area::Close(Closing how)
{
    if (!IsOpen())
        return true;
    const bool forced = how == Closing::kForce;
    // A busy area is still inside one of its own events, so an ordinary close is turned down
    // before anything is sent. A forced one goes on, and also overrides a refusal in the reply
    // below.
    if (IsBusy() && !forced)
        return false;
    if (Send(wire::kAreaDeinit, forced ? wire::kCloseUnconditionally : 0).message == wire::kReplyRefusesToClose
        && !forced)
        return false;
    // The variable is cleared while the area is still open, so it never holds the reference of an
    // area that has been forgotten.
    SetVariable(0);
    Forget();
    // An area that goes leaves its whole window valid.
    InvalWindowRect(fWindow, GetWindowPortBounds(fWindow));
    return true;
}

void Area::SetVariable(wire::AreaRef value)
{
    // An area with its own handler sets no variable even when it has a name.
    if (!fSpec.name.empty() && !fSpec.handler)
        fDriver.GetData().variables.Set(fSpec.name, value);
}

void Area::SetBounds(const Rect& bounds)
{
    const Rect previous = std::exchange(fSpec.bounds, bounds);
    if (previous == bounds)
        return;
    Send(wire::kAreaMoved);
    // Both rectangles are repainted: an area moved from 0-100 to 50-150 across leaves 0-50
    // uncovered, which the window must fill again.
    InvalWindowRgn(fWindow, Region(previous) | Region(bounds));
}

void Area::ShowPage(int16_t page)
{
    // Stored before the event goes out, because `Send` asks `IsShown` for the clip: an area that
    // this page hides gets the event with an empty clip. On a closed area only the number is kept,
    // ready for `Open`.
    fShownPage = page;
    Send(wire::kAreaPageChange, 0, page);
    InvalWindowRect(fWindow, fSpec.bounds);
}

void Area::Paint()
{
    // Calls `SendWithin` itself, since `Send` would widen the clip to the whole area rather than
    // the part that needs painting.
    const Region clip = GetPortClipRegion(GetWindowPort(fWindow)) & Region(fSpec.bounds);
    if (IsShown() && !clip.IsEmpty())
        SendWithin(clip, {wire::kAreaUpdate, wire::ToParam(fWindow), wire::kPaintUpdate, {}, 0});
}

void Area::Idle(const EventRecord& event, bool pointedAt)
{
    if (IsShown() && pointedAt) {
        // Puts back the area's own cursor before asking, because the pointer may have come from
        // elsewhere with another one.
        if (fCursor && *fCursor != GetCurrentCursor())
            SetCursor(*fCursor);
        Send(ToAreaEvent(event, wire::kAreaCursor));
    }
    // Asked again, as the area may have been closed or hidden while it dealt with the cursor
    // event.
    if (IsShown())
        Send(ToAreaEvent(event, wire::kAreaIdle));
}

void Area::Mouse(const EventRecord& event)
{
    Send(ToAreaEvent(event, event.what));
}

KeyReply Area::Key(const EventRecord& event)
{
    if (!IsOpen())
        return KeyReply::kNotHandled;
    const intptr_t reply = Send(ToAreaEvent(event, event.what)).message;
    // The release of a key counts as handled whatever the reply, so that an edit command runs on
    // the press and not a second time on the release.
    if (event.what == kKeyUpEvent || reply == wire::kReplyConsumed)
        return KeyReply::kHandled;
    // An area that ignores a key leaves its message, which is then no reply.
    if (reply == wire::kReplyLeaveForward && reply != event.message)
        return KeyReply::kLeavesForward;
    if (reply == wire::kReplyLeaveBackward && reply != event.message)
        return KeyReply::kLeavesBackward;

    const std::optional<wire::AreaEventCode> command = EditCommandOf(event);
    if (!command)
        return KeyReply::kNotHandled;
    EditCommand(*command);
    return KeyReply::kHandled;
}

void Area::EditCommand(wire::AreaEventCode command)
{
    Send(wire::kAreaRefreshEditMenu);
    Send(command);
}

bool Area::AcceptsFocus()
{
    return IsShown() && Send(wire::kAreaFocusQuery).message == wire::kReplyAcceptsFocus;
}

bool Area::Activate()
{
    return IsOpen() && Send(wire::kAreaActivate, 0, wire::kWindowChangesLayer).message != wire::kReplyNotHandled;
}

bool Area::Deactivate(bool withWindow)
{
    return Send(wire::kAreaDeactivate, 0, withWindow ? wire::kWindowChangesLayer : 0).message != wire::kReplyKeepsFocus;
}

bool Area::FinishInput()
{
    // The same event as in `Deactivate`, but its message tells the area that it remains the active
    // one.
    return Send(wire::kAreaDeactivate, wire::kKeepActiveArea).message != wire::kReplyKeepsFocus;
}

void Area::LoadRecord()
{
    Send(wire::kAreaLoadRecord);
}

void Area::SaveRecord()
{
    Send(wire::kAreaSaveRecord);
}

void Area::Synchronize()
{
    if (IsShown())
        Send(wire::kAreaSynchronize);
}

wire::AreaEvent Area::Send(wire::AreaEventCode code, intptr_t message, intptr_t when)
{
    return Send({code, message, when, {}, 0});
}

wire::AreaEvent Area::Send(const wire::AreaEvent& event)
{
    // A hidden area still gets its events, but with an empty clip, so that it can't draw over the
    // page that shows.
    return SendWithin(IsShown() ? Region(fSpec.bounds) : Region(), event);
}

wire::AreaEvent Area::SendWithin(const Region& clip, const wire::AreaEvent& event)
{
    // The event comes back unchanged, so a caller that looks for a reply finds its own message
    // there.
    if (!IsOpen())
        return event;
    const GrafPtr port = GetWindowPort(fWindow);
    const PortScope current(port);
    const ClipScope keptClip(clip);
    SetClip(clip);
    const Cursor cursor = GetCurrentCursor();
    const wire::AreaEvent reply = Deliver(event, port);
    // Only a change during the event is taken as the area's choice of cursor; `Idle` shows it
    // again later.
    if (GetCurrentCursor() != cursor)
        fCursor = GetCurrentCursor();
    return reply;
}

} // namespace workbench
