/*
 * Drives the workbench's windows: each Step lets the other processes run, takes one event and
 * sends it to the window concerned. Dispatch first offers most events to the processes, then hands
 * them to Idle, Press, SendMouse, SendKey or Update. When the plug-in runs a loop of its own, its
 * events pass through WaitForPlugIn, which does part of the same work. A window's handler may
 * close windows, its own included, so pointers are checked with Holds before they are used again.
 * A modal window in front takes the keys and shuts out presses elsewhere.
 */
#include "workbench/events/EventLoop.h"

#include "platform/base/System.h"
#include "platform/events/InputScript.h"
#include "platform/graphics/Ports.h"
#include "platform/time/Clock.h"
#include "platform/windows/Cursors.h"
#include "platform/windows/Screen.h"
#include "workbench/host/DataServices.h"

#include <new>
#include <utility>

namespace workbench {

using namespace platform;

namespace {

constexpr uint32_t kSleepTicks = 2;
constexpr int kSettlingRounds = 4;
// The added 1 makes all the rounds together last longer than the double-click time despite the
// rounding: a time of 30 ticks gives 30 / 4 + 1 = 8, and four rounds take 32.
constexpr uint32_t kSettlingTicks = GetDblTime() / kSettlingRounds + 1;
constexpr int32_t kLeastWindowWidth = 200;
constexpr int32_t kLeastWindowHeight = 120;

void Grow(WindowRef window, Point start)
{
    const Rect screen = GetScreenBounds();
    // Not a place on the screen: left and top are the least width and height, right and bottom the
    // greatest.
    const Rect limits = MakeRect(kLeastWindowWidth, kLeastWindowHeight, screen.Width(), screen.Height());
    if (const std::optional<Point> size = GrowWindow(window, start, limits))
        SizeWindow(window, size->h, size->v);
}

bool IsInput(const EventRecord& event)
{
    return event.what != kNullEvent && event.what != kUpdateEvent;
}

EventRecord MakeNullEvent()
{
    // The modifier says that the button is up, so it is added when Button() is false.
    const EventModifiers modifiers = GetCurrentKeyModifiers() | (Button() ? 0 : kButtonUpModifier);
    return {kNullEvent, 0, TickCount(), GetGlobalMouse(), modifiers};
}

} // namespace

EventLoop::EventLoop(Host& host, DataServices& data)
    : fData(data)
    , fTips(host)
    , fEvents(host)
{
    // A redraw request only sets a flag, so that no window is refreshed in the middle of the
    // plug-in's call. RunBackground acts on it later, once for however many requests came in.
    for (const auto selector : {wire::kRedrawLayout, wire::kRedrawVariable, wire::kRedrawField})
        host.Register(selector, [this](wire::EngineBlock&) { fRefreshWanted = true; });
    // The inner Register runs first and hands back the handler in place until now, which the new
    // one keeps and calls for the actual waiting. That handler must therefore be registered before
    // the loop is built.
    host.Register(wire::kWaitNextEvent, [this, wait = host.Register(wire::kWaitNextEvent, nullptr)](
                                            wire::EngineBlock& block) { WaitForPlugIn(block, wait); });
}

// Running

void EventLoop::Step()
{
    // The flag is cleared before the windows are asked, so a user who refuses to close isn't asked
    // again in the next step.
    RunBackground();
    if (std::exchange(fCloseWanted, false))
        return CloseDesktop();
    // Another process may wait for the main one's idle work, such as a floating tool bar that asks for the focus
    // while its button is down. That work comes before more input, which would otherwise overtake the question and
    // go where the focus was; a round of input follows each such round, so that no waiting shuts the input out.
    if (fData.processes.TakeWaiting() && !std::exchange(fIdledForWaiting, true))
        return Idle(MakeNullEvent());
    fIdledForWaiting = false;
    EventRecord event;
    WaitNextEvent(kEveryEvent, event, kSleepTicks);
    Dispatch(event);
    // Handlers may have posted keys back during the dispatch; they are delivered before the next
    // event is taken.
    DeliverPostedKeys();
}

bool EventLoop::HasInput()
{
    return HasLiveInput() || !ScriptFinished();
}

void EventLoop::Run()
{
    // A close that is still wanted gets its step even when the input has run out.
    while (!fWindows.empty() && (HasInput() || fCloseWanted))
        Step();
}

void EventLoop::RunScript()
{
    // Unlike Run, this goes on without windows until the script is used up.
    while (!ScriptFinished() || fCloseWanted)
        Step();
    Settle();
}

void EventLoop::Settle()
{
    for (int round = 0; round < kSettlingRounds; ++round) {
        RunBackground();
        UpdateWindows();
        // Time is moved on by hand, so that work waiting for a double-click's time to pass comes
        // due without a real wait.
        AdvanceTicks(kSettlingTicks);
        Idle(MakeNullEvent());
    }
    // The last round's idle work may have left something to paint.
    UpdateWindows();
}

void EventLoop::UpdateWindows()
{
    // An update that nobody took is not offered again before a null event, so one pass could miss it.
    for (int pass = 0; pass < 2; ++pass) {
        for (EventRecord event; GetNextEvent(kUpdateMask, event);)
            Dispatch(event);
    }
}

bool EventLoop::CloseWindows(Closing how)
{
    // The list is a copy, since closing a window can change fWindows. Visible windows come first,
    // from the front, and the hidden ones follow.
    std::vector<HostWindow*> windows = VisibleFrontToBack();
    std::ranges::copy_if(fWindows, std::back_inserter(windows),
                         [](const HostWindow* window) { return !IsWindowVisible(window->fWindow); });
    for (HostWindow* window : windows) {
        // A window may already have gone along with an earlier one. A refusal stops the round only
        // when the user is being asked; otherwise the rest are still closed.
        if (Holds(window) && !window->Close(how) && how == Closing::kAsk)
            return false;
    }
    return true;
}

void EventLoop::RunBackground()
{
    fData.processes.Yield();
    // A dialog runs in the midst of some operation, whose data must not change under it.
    if (FrontModal())
        return;
    fData.notifiers.Deliver();
    // An active window that is still held stays active; if it has gone, the platform's active
    // window takes its place, or none if that isn't one of these.
    SetActive(Holds(fActive) || fWindows.empty() ? fActive : Find(ActiveWindow()));
    if (std::exchange(fRefreshWanted, false)) {
        for (HostWindow* window : VisibleFrontToBack()) {
            if (Holds(window))
                window->OnRefresh();
        }
    }
}

/// The plug-in's own loops take their events here, and the host goes on with its share of them.
void EventLoop::WaitForPlugIn(wire::EngineBlock& block, const Host::Handler& wait)
{
    EventRecord& event = *static_cast<EventRecord*>(block.handle);
    // A key that a window's handler posted back comes first.
    if (fData.processes.Current() == kMainProcess) {
        if (auto posted = fEvents.TakeNextPostedKey()) {
            event = *posted->record;
            fEvents.SetGiven(std::move(*posted));
            block.param4 = 1;
            return;
        }
    }
    wait(block);
    // Only the main process has its events filtered below; another one gets its event as it came.
    if (fData.processes.Current() != kMainProcess)
        return;
    fEvents.SetGiven(std::nullopt);
    if (event.what == kKeyDownEvent || event.what == kAutoKeyEvent || event.what == kKeyUpEvent) {
        // An empty result means that a handler took the key, so the plug-in is told that nothing
        // happened. The handler may post it back, and it then comes through the branch above.
        platform::EventRef system = HostEvents::Offer(ActiveWindow(), event);
        if (!system) {
            event.what = kNullEvent;
            block.param4 = 0;
            return;
        }
        fEvents.SetGiven(platform::QueuedEvent{std::move(system), event});
    }
    // The plug-in still sees this event; the closing itself waits until Step runs again.
    fCloseWanted |= event.what == kCloseDesktopEvent;
    if (IsInput(event))
        fTips.Hide();
    if (event.what == kNullEvent) {
        fTips.Track();
        fData.notifiers.Deliver();
    } else if (fData.processes.Route(event)) {
        // Another process has taken the event, so this loop gets a null event in its place.
        event.what = kNullEvent;
        block.param4 = 0;
    }
}

// The windows

void EventLoop::Remove(HostWindow& window)
{
    // Clears the pointers kept to the window. fPressed matters as much as fActive: a later
    // mouse-up would otherwise go to a window that is gone.
    std::erase(fWindows, &window);
    if (fActive == &window)
        fActive = nullptr;
    if (fPressed == &window)
        fPressed = nullptr;
    fTips.Hide();
}

void EventLoop::Select(HostWindow& window)
{
    fTips.Hide();
    SelectWindow(window.fWindow);
    // A modal window doesn't become fActive, so the window behind it is still the active one when
    // the dialog ends.
    if (!window.IsModal())
        SetActive(&window);
}

void EventLoop::SetActive(HostWindow* window)
{
    if (window == fActive)
        return;
    // fActive is changed before either window hears of it, so a handler that asks for the same
    // window again returns at once. Holds then covers a null window, and one that the previous
    // window's handler closed.
    if (HostWindow* previous = std::exchange(fActive, window))
        previous->OnActivate(false);
    if (Holds(window))
        window->OnActivate(true);
}

bool EventLoop::Holds(const HostWindow* window) const
{
    return std::ranges::find(fWindows, window) != fWindows.end();
}

HostWindow* EventLoop::Find(WindowRef window) const
{
    // Null for a window that the platform has but this loop doesn't hold.
    const auto found = std::ranges::find(fWindows, window, &HostWindow::fWindow);
    return found == fWindows.end() ? nullptr : *found;
}

std::vector<HostWindow*> EventLoop::VisibleFrontToBack() const
{
    std::vector<HostWindow*> windows;
    for (WindowRef window = FrontWindow(); window; window = GetNextWindow(window)) {
        if (HostWindow* own = Find(window); own && IsWindowVisible(window))
            windows.push_back(own);
    }
    return windows;
}

/// Asked in every round, and in a dialog's every cycle: it asks for no memory, which could end the dialog.
HostWindow* EventLoop::FrontModal() const
{
    for (WindowRef window = FrontWindow(); window; window = GetNextWindow(window)) {
        HostWindow* own = Find(window);
        if (own && IsWindowVisible(window) && own->IsModal())
            return own;
    }
    return nullptr;
}

// The events

void EventLoop::Dispatch(const EventRecord& event)
{
    if (IsInput(event))
        fTips.Hide();
    // With a modal window in front, input isn't offered to the processes; null and update events
    // still are.
    if ((!IsInput(event) || !FrontModal()) && fData.processes.Route(event))
        return;

    switch (event.what) {
    case kNullEvent: return Idle(event);
    case kMouseDownEvent:
    case kWheelEvent: return Press(event);
    // The release goes to the window that took the press, wherever the pointer is by now.
    // SendMouse ignores it when there was none.
    case kMouseUpEvent: return SendMouse(std::exchange(fPressed, nullptr), event);
    case kKeyDownEvent:
    case kAutoKeyEvent:
    case kKeyUpEvent: return SendKey(event);
    case kCloseDesktopEvent: return CloseDesktop();
    case kUpdateEvent:
        if (HostWindow* window = Find(GetEventWindow(event)))
            Update(*window);
        return;
    }
}

void EventLoop::Idle(const EventRecord& event)
{
    WindowRef pointedAt = nullptr;
    const bool inContent = FindWindow(event.where, &pointedAt) == kInContent;
    HostWindow* modal = FrontModal();
    // The arrow returns only while no press is under way, and where no window that may respond has
    // its content under the pointer.
    if (!fPressed && (!inContent || (modal && modal->fWindow != pointedAt)))
        SetSystemCursor(kArrowCursor);

    for (HostWindow* window : modal ? std::vector{modal} : VisibleFrontToBack()) {
        if (!Holds(window))
            continue;
        // GlobalToLocal works in the current port, so the window's port has to be set first.
        const PortScope port(GetWindowPort(window->fWindow));
        EventRecord local = event;
        local.where = GlobalToLocal(event.where);
        window->OnIdle(local, inContent && window->fWindow == pointedAt);
    }
    fTips.Track();
}

void EventLoop::Press(const EventRecord& event)
{
    WindowRef pressed = nullptr;
    const WindowPart part = FindWindow(event.where, &pressed);
    HostWindow* window = Find(pressed);
    const bool isWheel = event.what == kWheelEvent;
    if (const HostWindow* modal = FrontModal(); modal && modal != window) {
        // A press outside the dialog beeps, but turning the wheel there is ignored silently.
        if (!isWheel)
            SysBeep();
        return;
    }
    if (!window)
        return;
    Select(*window);
    // Selecting runs activation handlers, which may have closed the window. A wheel event counts
    // only over the content and doesn't set fPressed, as no release follows it.
    if (isWheel || !Holds(window))
        return SendMouse(part == kInContent ? window : nullptr, event);

    switch (part) {
    // Noted before the handler runs, so that Remove can clear it if the handler closes the window.
    case kInContent: return SendMouse(fPressed = window, event);
    case kInDrag: return DragWindow(pressed, event.where);
    case kInGrow: return Grow(pressed, event.where);
    case kInGoAway:
        // True only when the button is released inside the box, so the user can still change their
        // mind.
        if (TrackGoAway(pressed, event.where))
            window->Close(Closing::kAsk);
        return;
    case kInZoomIn:
    case kInZoomOut:
        if (TrackBox(pressed, event.where, part))
            ZoomWindow(pressed, part);
        return;
    default: return;
    }
}

void EventLoop::SendMouse(HostWindow* window, EventRecord event)
{
    if (!Holds(window))
        return;
    const PortScope port(GetWindowPort(window->fWindow));
    event.where = GlobalToLocal(event.where);
    window->OnMouse(event);
}

void EventLoop::SendKey(EventRecord event)
{
    HostWindow* window = FrontModal();
    if (!window)
        window = fActive;
    // With neither a modal nor an active window the key is dropped.
    if (!window)
        return;
    // A handler of the window may take the key, to have it back through the queue.
    if (platform::EventRef system = HostEvents::Offer(window->fWindow, event))
        DeliverKey({std::move(system), event});
}

void EventLoop::DeliverKey(const platform::QueuedEvent& key)
{
    // The target is worked out again, since the key may have been posted back while another window
    // was in front. The key isn't offered to the handlers a second time here, which would let them
    // post it for ever.
    HostWindow* window = FrontModal();
    if (!window)
        window = fActive;
    if (!window || !key.record)
        return;
    const HostEvents::Handling handling(fEvents, key);
    const PortScope port(GetWindowPort(window->fWindow));
    EventRecord event = *key.record;
    event.where = GlobalToLocal(event.where);
    window->OnKey(event);
}

void EventLoop::DeliverPostedKeys()
{
    for (const platform::QueuedEvent& key : fEvents.TakePostedKeys())
        DeliverKey(key);
}

void EventLoop::Update(HostWindow& window)
{
    // Painting can raise an alert, whose loop must leave this window alone.
    if (window.fUpdating)
        return;
    const WindowRef painted = window.fWindow;
    const PortScope port(GetWindowPort(painted));
    const Rect bounds = GetWindowPortBounds(painted);
    // A changed size is noticed here, before painting. The new bounds are stored at once, and the
    // whole window is marked because its contents may have moved.
    if (std::exchange(window.fKnownBounds, bounds) != bounds) {
        window.OnResize();
        InvalWindowRect(painted, bounds);
    }

    window.fUpdating = true;
    // The region has to be read before BeginUpdate, which empties it.
    SetClip(GetWindowUpdateRegion(painted));
    BeginUpdate(painted);
    bool whole = true;
    try {
        window.OnUpdate();
    } catch (const std::bad_alloc&) {
        // A window that can't be painted for want of memory is painted again later; what the user was doing goes on.
        whole = false;
    }
    EndUpdate(painted);
    // Marked only after EndUpdate, so that it brings a new update event.
    if (!whole && Holds(&window))
        InvalWindowRect(painted, bounds);
    // Painting may have closed the window, in which case its object must not be touched. Otherwise
    // the port is set again, as painting may have changed it, and the clip is opened to the widest
    // bounds.
    if (Holds(&window)) {
        window.fUpdating = false;
        SetPortWindowPort(painted);
        ClipRect(MakeRect(INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX));
    }
}

void EventLoop::CloseDesktop()
{
    // Only the dialog is asked to close; the windows behind it stay until the user asks again.
    if (HostWindow* modal = FrontModal())
        modal->Close(Closing::kAsk);
    else
        CloseWindows(Closing::kAsk);
}

} // namespace workbench
