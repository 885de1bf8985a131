/*
 * Keeps track of which frame of a group has the keyboard focus, and in gCurFocus which manager is
 * current. Frames talk to it through DoCommand: they join the order or the listeners, ask for the
 * focus, and report when they took it, lost it or are going away. Listeners hear of a change
 * before the old frame is told to let go. They and the frames can call back in here, so members
 * are read again after such calls.
 */
#include "ui/events/VFocusMgr.h"

#include "platform/windows/Windows.h"
#include "ui/events/StPortSetter.h"
#include "ui/events/VKeySwitch.h"

#include <utility>

VFocusMgr* gCurFocus = nullptr;

namespace {

// The caller passes the address of a variable as the parameter. Its type must be exactly Result,
// as nothing checks the cast.
template <class Result>
void Answer(intptr_t address, Result result)
{
    *reinterpret_cast<Result*>(address) = result;
}

/// Runs `deliver` with the frame's window as the current port.
template <class Deliver>
auto InWindowOf(const VFrame& frame, Deliver deliver)
{
    platform::Window* window = frame.GetParentMacHwnd();
    // Setting the port that is current already changes nothing now, but puts it back when the
    // scope ends, after `deliver` has run.
    const StPortSetter keptPort(platform::GetGWorld());
    if (window && platform::GetWindowPort(window) != platform::GetGWorld()) {
        platform::SetPortWindowPort(window);
        platform::ClipRect(platform::GetWindowPortBounds(window));
    }
    return deliver();
}

} // namespace

VFocusMgr::~VFocusMgr()
{
    // Another manager may have become current since, and that one must stay.
    if (gCurFocus == this)
        gCurFocus = nullptr;
}

void VFocusMgr::Release(const VFrame* user)
{
    if (user == fOwner)
        fOwner = nullptr;
    // With two users the first release leaves 1 and the second deletes the manager, so nothing may
    // touch it after this line.
    if (--fReferences <= 0)
        delete this;
}

bool VFocusMgr::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // The cast waits for the case that needs it, because for a merge the sender is a manager and
    // not a frame.
    const auto frame = [sender] { return static_cast<VFrame*>(sender); };
    switch (command) {
    case kMsgGetFocusManager: Answer(parameter, this); break;
    case kMsgMergeFocusManager: TakeOver(*static_cast<VFocusMgr*>(sender)); break;
    // A zero parameter only lowers the count; deleting is left to Release.
    case kMsgRetainFocusManager: fReferences += parameter ? 1 : -1; break;
    case kMsgCountFocusManagerUsers: Answer(parameter, fReferences); break;
    case kMsgSetFocusable: parameter ? fOrder.Add(frame()) : fOrder.Remove(frame()); break;
    case kMsgSetFocusNotify: parameter ? fListeners.Add(frame()) : fListeners.Remove(frame()); break;
    case kMsgSetDefaultFocus: fDefaultFocus = frame(); break;
    case kMsgGetDefaultFocus: Answer(parameter, fDefaultFocus); break;
    case kMsgAskFocus: return GrantFocus(frame());
    case kMsgGetFocusFrame: Answer(parameter, fFocus); break;
    case kMsgFocusTaken: FocusTaken(frame()); break;
    case kMsgFocusLost: FocusLost(frame()); break;
    case kMsgFrameGone: FrameGone(frame()); break;
    default: return false;
    }
    return true;
}

void VFocusMgr::TakeOver(VFocusMgr& other)
{
    // Merging with itself would end in clearing its own lists.
    if (&other == this)
        return;
    for (VFrame* frame : other.fOrder)
        fOrder.Add(frame);
    for (VFrame* frame : other.fListeners)
        fListeners.Add(frame);
    other.fOrder.Clear();
    other.fListeners.Clear();
}

bool VFocusMgr::GrantFocus(VFrame* frame)
{
    TellOwner(kMsgFocusWillMove);
    if (!TellOwner(kMsgMayTakeFocus) || frame == fFocus)
        return fFocus == frame;
    // Letting go commits what the focus frame holds, and that may take away the frame that asks: a zoom typed in the
    // tool bar ends the entry, with the cell's editor. A frame gone by then is refused.
    VFrame* const asked = std::exchange(fAsking, frame);
    const bool free = CanLoseFocus();
    // FrameGone clears fAsking when the asking frame goes, so comparing pointers is enough and the
    // frame itself is not touched.
    const bool gone = fAsking != frame;
    fAsking = asked;
    if (gone)
        return false;
    if (free)
        MoveFocus(frame);
    // Not simply true: a listener or the frame's own DoTakeFocus may have moved the focus on.
    return fFocus == frame;
}

void VFocusMgr::MoveFocus(VFrame* next)
{
    Notify(fFocus, next);
    if (fFocus)
        fFocus->DoLoseFocus(next);
    // Set before DoTakeFocus, so that a frame which then reports kMsgFocusTaken is found to be the
    // focus already and listeners are not told twice.
    fFocus = next;
    if (next)
        next->DoTakeFocus();
}

void VFocusMgr::FocusTaken(VFrame* frame)
{
    TellOwner(kMsgFocusWillMove);
    if (fFocus && fFocus != frame) {
        Notify(fFocus, frame);
        // Tested again because a listener may have led to FocusLost, which clears it.
        if (fFocus)
            fFocus->DoLoseFocus(frame);
    }
    gCurFocus = this;
    fFocus = frame;
}

void VFocusMgr::FocusLost(VFrame* frame)
{
    TellOwner(kMsgFocusWillMove);
    // A late report from a frame that is no longer the focus changes nothing.
    if (frame == fFocus) {
        Notify(frame, nullptr);
        fFocus = nullptr;
    }
}

void VFocusMgr::FrameGone(VFrame* frame)
{
    // The lists come first, so that the notice sent by FocusLost below no longer reaches the frame
    // that is going.
    fListeners.Remove(frame);
    fOrder.Remove(frame);
    if (frame == fDefaultFocus)
        fDefaultFocus = nullptr;
    if (frame == fAsking)
        fAsking = nullptr;
    if (frame == fFocus)
        FocusLost(frame);
}

void VFocusMgr::Notify(VFrame* old, VFrame* next)
{
    for (VFrame* listener : fListeners)
        listener->DoFocusNotify(old, next);
}

KeyResult VFocusMgr::DoKey(VKeySwitch& key, bool cycle)
{
    const KeyResult result = fFocus ? InWindowOf(*fFocus, [&] { return fFocus->TryKey(key); }) : KeyResult::kNotHandled;
    // Only a Tab that the focus frame did not use moves the focus.
    if (result != KeyResult::kNotHandled || key.GetKeyCode() != kKeyTab)
        return result;

    if (cycle) {
        const VFrame* before = fFocus;
        MakeNextFocus(key.GetShiftKey());
        // If no other frame could take the focus, the Tab stays unhandled and the caller may use
        // it.
        return fFocus != before ? KeyResult::kHandled : result;
    }
    if (!CanLoseFocus())
        return result;
    DoLoseFocus();
    // Tells the caller which way the focus leaves this group.
    return key.GetShiftKey() ? KeyResult::kLeaveBackward : KeyResult::kLeaveForward;
}

void VFocusMgr::DoKeyUp()
{
    if (fFocus)
        InWindowOf(*fFocus, [this] { fFocus->DoKeyUp(); });
}

void VFocusMgr::DoCompositionDone()
{
    if (fFocus)
        fFocus->DoCompositionDone();
}

void VFocusMgr::DoIdle()
{
    if (fFocus)
        return;
    if (fDefaultFocus)
        FocusDefault();
    else
        MakeNextFocus(false);
}

void VFocusMgr::DoTakeFocus()
{
    gCurFocus = this;
    if (!fFocus && fDefaultFocus)
        FocusDefault();
}

void VFocusMgr::FocusDefault()
{
    Notify(nullptr, fDefaultFocus);
    // Read again after the listeners ran, as FrameGone may have cleared it. fFocus is not set here
    // but in FocusTaken, when the frame reports.
    if (fDefaultFocus)
        fDefaultFocus->DoTakeFocus();
}

void VFocusMgr::DoLoseFocus()
{
    gCurFocus = nullptr;
    if (fFocus)
        Notify(fFocus, nullptr);
    if (fFocus)
        fFocus->DoLoseFocus(nullptr);
}

// Drops the focus silently: no frame, listener or owner is told.
void VFocusMgr::Forget() noexcept
{
    if (gCurFocus == this)
        gCurFocus = nullptr;
    fFocus = nullptr;
    fAsking = nullptr;
}

void VFocusMgr::MakeNextFocus(bool shift)
{
    if (!CanLoseFocus())
        return;
    VFocusMgr* responsible = nullptr;
    // The focus frame may belong to another manager, which then has to do the moving. If nobody
    // answers, the pointer stays null and this one does it.
    if (fFocus)
        fFocus->DoCommand(this, kMsgGetFocusManager, reinterpret_cast<intptr_t>(&responsible));
    if (responsible && responsible != this)
        responsible->MakeNextFocus(shift);
    else if (VFrame* next = FindNextFocus(); next != fFocus)
        MoveFocus(next);
}

VFrame* VFocusMgr::FindNextFocus() const
{
    // The second walk starts from the beginning and so wraps round: with A, B, C and the focus on
    // B, it tries C, then A, then B. B comes back if it alone can take the focus, and the caller
    // then moves nothing.
    for (const auto& walk : {fOrder.After(fFocus), fOrder.begin()}) {
        for (VFrame* frame : walk) {
            if (frame->CanTakeFocus())
                return frame;
        }
    }
    return nullptr;
}
