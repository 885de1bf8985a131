// The windows of a task, and the events that its process gets for them.
#include "host/tasks/VTask.h"

#include "graphics/painters/VScreenPainter.h"
#include "host/VEngine.h"
#include "host/areas/VPlugIn.h"
#include "host/engine/HostCalls.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "ui/events/StPortSetter.h"
#include "ui/events/VClic.h"
#include "ui/windows/VTip.h"
#include "ui/windows/VWindow.h"

#include <new>
#include <optional>

namespace {

// The cast is unchecked: each window added to a task has to be a `VWindow`.
VWindow& AsWindow(ITaskWindow* window)
{
    return *static_cast<VWindow*>(window);
}

platform::Port* PortOf(const VWindow& window)
{
    return platform::GetWindowPort(window.GetParentMacHwnd());
}

platform::Window* WindowAt(platform::Point where)
{
    platform::Window* window = nullptr;
    platform::FindWindow(where, &window);
    return window;
}

bool HasKeyboard(const VWindow& window)
{
    EngineBlock block{};
    block.handle = window.GetParentMacHwnd();
    // A call that fails counts as no focus, whatever the flag holds.
    return CallHost(wire::kIsWindowFocused, block) && block.flag1;
}

void Click(VWindow& window, const platform::EventRecord& event)
{
    const StPortSetter port(PortOf(window));
    VClic clic(event, window.GetParentMacHwnd());
    clic.Register();
    window.DoMouseChildren(clic);
}

/// A control that reaches into the corner of the grow box takes the clicks there: a floating bar's last box has its
/// arrow in that corner.
bool IsOnControl(const VWindow& window, const platform::EventRecord& event)
{
    const StPortSetter port(PortOf(window));
    const VClic clic(event, window.GetParentMacHwnd());
    // Climbs from the innermost frame under the mouse up to the window, which is left out, so a
    // plain frame nested in a control counts as the control.
    for (const VFrame* frame = window.GetTargetFrame(clic, true); frame && frame != &window;
         frame = frame->GetParent()) {
        if (frame->IsAControl())
            return true;
    }
    return false;
}

void MoveCursor(VWindow& window, VClic clic, bool isTracking)
{
    const StPortSetter port(PortOf(window));
    // A frame is looked for only while the button is held. Without one, or with one that can't be
    // dragged over, the window just sets its cursor.
    VFrame* frame = isTracking ? window.GetTargetFrame(clic, true) : nullptr;
    if (!frame || !frame->CanDrag())
        return window.DoCursor(clic);
    const VRect place = frame->GetRectInWindow();
    // Moves the position from the window's coordinates to the frame's: with the frame at (30, 12),
    // the point (50, 20) becomes (20, 8). `clic` is a copy, so the caller's is untouched.
    clic.SetPosByOffset(-place.GetX(), -place.GetY());
    frame->DoDrag(clic);
}

void Grow(VWindow& window, platform::Point start)
{
    VRect screen;
    VSystem::GetAppRect(screen);
    platform::Rect limits;
    screen.ToMacRect(limits);
    // Nothing is resized when the tracking gives no size. `h` is the new width and `v` the new
    // height.
    if (const auto size = platform::GrowWindow(window.GetParentMacHwnd(), start, limits))
        window.SetSize(size->h, size->v, RedrawMode::kInvalidate);
}

/// Through the window's own painter, which keeps the picture that it paints through from one paint to the next; or,
/// while that is lent out, through one of its own.
void Paint(VWindow& window)
{
    const StPortSetter port(PortOf(window));
    const StPainter lent(window);
    std::optional<VScreenPainter> own;
    // `own` is built only when no painter was lent, and is declared outside this expression so
    // that the reference stays valid until the painting is over.
    VPainter& painter = lent ? *lent : own.emplace(PortOf(window));
    painter.SetLook(gEngine->GetCurrentLook());
    painter.SaveClip(true);
    painter.BeginOffscreen(&window);
    window.DoPaintChildren(&painter);
    painter.EndOffscreen();
    painter.RestoreClip();
}

/// A window that can't be painted for want of memory is painted again at its next update, as the host's are; the user
/// is not told, as nothing of theirs was refused.
void Update(platform::Window* systemWindow, VWindow* window)
{
    // Idle work runs before the update begins, so that what it invalidates can still be part of
    // this update.
    if (window)
        window->DoIdleChildren(true);
    // Done even for a window that isn't the task's: its update region would otherwise stay, and
    // the same update event would keep coming.
    platform::BeginUpdate(systemWindow);
    bool whole = true;
    try {
        if (window)
            Paint(*window);
    } catch (const std::bad_alloc&) {
        whole = false;
    }
    platform::EndUpdate(systemWindow);
    // `BeginUpdate` has already emptied the update region, so without this no further update event
    // would come for what was left unpainted.
    if (!whole)
        platform::InvalWindowRect(systemWindow, platform::GetWindowPortBounds(systemWindow));
}

} // namespace

VCommand* VTask::FindCommand(int32_t command) const
{
    // An owner of another class, or none, gives null here and so no command.
    const auto* area = dynamic_cast<const VPlugIn*>(fOwner);
    return area ? area->FindCommand(command) : nullptr;
}

void VTask::SetVisible(bool visible)
{
    for (ITaskWindow* window : fWindows) {
        if (window->IsVisible())
            (visible ? platform::ShowWindow : platform::HideWindow)(AsWindow(window).GetParentMacHwnd());
    }
}

void VTask::xAddWindow(ITaskWindow* window)
{
    VTask_Root::xAddWindow(window);
    EngineBlock block{};
    block.handle = AsWindow(window).GetParentMacHwnd();
    // This is 0 for a window added before the task has a process.
    block.param1 = GetProcess();
    CallHost(wire::kAddProcessWindow, block);
}

VWindow* VTask::FindOwnWindow(const platform::Window* window) const
{
    for (ITaskWindow* own : fWindows) {
        // The pointer is only compared, never followed, so `FollowMouse` can pass a remembered
        // window that has closed since.
        if (AsWindow(own).GetParentMacHwnd() == window)
            return &AsWindow(own);
    }
    return nullptr;
}

VWindow* VTask::FindKeyWindow() const
{
    for (ITaskWindow* own : fWindows) {
        if (HasKeyboard(AsWindow(own)))
            return &AsWindow(own);
    }
    return nullptr;
}

void VTask::DispatchEvent(const platform::EventRecord& event, MouseState& mouse)
{
    const StPortSetter keptPort(platform::GetGWorld());
    // Idle and update events come without the user doing anything, so they leave the tip open;
    // every other event closes it.
    if (event.what != platform::kNullEvent && event.what != platform::kUpdateEvent)
        gTip->Close(true);

    switch (event.what) {
    case platform::kNullEvent:
        DoIdle();
        FollowMouse(event, mouse);
        IdleWindows(false);
        // Cleared only after `FollowMouse` has read it. After a mouse-down, the first idle event
        // can still drag, and the next one just sets the cursor, even if no mouse-up arrived.
        mouse.fIsTracking = false;
        break;
    case platform::kMouseDownEvent:
        mouse.fIsTracking = true;
        IdleWindows(true);
        HandleMouseDown(event);
        break;
    case platform::kMouseUpEvent:
        // The release goes to the window under the mouse, which need not be the one where the
        // button was pressed.
        if (VWindow* window = FindOwnWindow(WindowAt(event.where)))
            Click(*window, event);
        mouse.fIsTracking = false;
        break;
    case platform::kKeyDownEvent:
    case platform::kAutoKeyEvent:
        // A key is dropped when none of the task's windows has the keyboard.
        if (VWindow* window = FindKeyWindow()) {
            VKeySwitch key(event, true);
            window->DoKey(key);
        }
        break;
    case platform::kUpdateEvent: {
        platform::Window* window = platform::GetEventWindow(event);
        Update(window, FindOwnWindow(window));
        break;
    }
    // Only marks the end: `ServeWindows` sees the state once this event is done, and leaves its
    // loop.
    case wire::kEndProcessEvent: fState = TaskState::kEnded; break;
    default: break;
    }
}

/// A window that the mouse has left is told once more, so that its frames see it go.
void VTask::FollowMouse(const platform::EventRecord& event, MouseState& mouse)
{
    platform::EventRecord moved = event;
    moved.where = platform::GetGlobalMouse();
    VWindow* underMouse = FindOwnWindow(WindowAt(moved.where));
    VWindow* window = underMouse ? underMouse : FindOwnWindow(mouse.fLastWindow);
    // `fLastPosition` starts at (-32000, -32000), so the first real position counts as a move.
    if (!window || moved.where == mouse.fLastPosition)
        return;
    mouse.fLastPosition = moved.where;
    // Becomes null once the mouse is over none of the task's windows, so the window it left is
    // told once and not at each further move outside.
    mouse.fLastWindow = underMouse ? underMouse->GetParentMacHwnd() : nullptr;
    MoveCursor(*window, VClic(moved, window->GetParentMacHwnd()), mouse.fIsTracking);
}

void VTask::IdleWindows(bool beforeUserEvent)
{
    for (ITaskWindow* window : fWindows) {
        // Each window does its idle work with its own port current.
        const StPortSetter port(PortOf(AsWindow(window)));
        window->DoIdleChildren(beforeUserEvent);
    }
}

void VTask::HandleMouseDown(const platform::EventRecord& event)
{
    platform::Window* systemWindow = nullptr;
    platform::WindowPart part = platform::FindWindow(event.where, &systemWindow);
    VWindow* window = FindOwnWindow(systemWindow);
    if (window && part == platform::kInGrow && IsOnControl(*window, event))
        part = platform::kInContent;
    if (!window)
        return;
    switch (part) {
    case platform::kInContent:
        // The click that brings the focus to a window stops there: its frames don't get it.
        if (window->IsFocused())
            Click(*window, event);
        else
            window->DoTakeFocus();
        break;
    case platform::kInDrag: VWindow::DragMacWindow(window); break;
    case platform::kInGrow: Grow(*window, event.where); break;
    case platform::kInGoAway:
        // True only if the button is released inside the box, so the user can still back out of
        // closing.
        if (platform::TrackGoAway(systemWindow, event.where))
            window->DoCommand(this, kMsgClose, 0);
        break;
    case platform::kInZoomIn:
    case platform::kInZoomOut:
        if (platform::TrackBox(systemWindow, event.where, part))
            window->MinMax();
        break;
    default: break;
    }
}
