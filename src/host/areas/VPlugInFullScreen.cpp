// Full screen: the area leaves its form for a window of its own, and runs its own event loop until it is sent back.
#include "core/intl/VIntlManagerRoot.h"
#include "graphics/painters/VPainter.h"
#include "host/VEngine.h"
#include "host/areas/AreaEventRecords.h"
#include "host/areas/VPlugIn.h"
#include "host/engine/HostCalls.h"
#include "platform/graphics/Ports.h"
#include "platform/menus/Menus.h"
#include "platform/windows/Screen.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/menus/MenuDefinition.h"
#include "ui/menus/VMenu.h"
#include "ui/menus/VMenuBar.h"
#include "ui/windows/VCursor.h"
#include "ui/windows/VTip.h"
#include "ui/windows/VWindow.h"

#include <utility>

using platform::EventRecord;
using platform::WindowRef;

namespace {

constexpr int32_t kAboutAreaCommand = 10;
constexpr int32_t kHelpOnAreaCommand = 11;
// RunMenu tests for this menu and item before it considers the help menu or the area's own menus.
constexpr platform::MenuChoice kAboutChoice{32000, 1};

constexpr int32_t kScreenMargin = 5;
constexpr int32_t kMenuBarRoom = 22;
constexpr int32_t kBelowMenuBar = 30;
constexpr int32_t kSleepTicks = 3;
constexpr size_t kObjectNameLength = 32;

} // namespace

// One stay in full screen, held by scope: leaving it by return or by exception runs the
// destructor, which brings the area home. The area must have a menu bar and a window, which
// RunFullScreenMode checks first.
class VPlugIn::FullScreenSession {
public:
    /// Moves the area into its own window and hides the others; the destructor puts everything back.
    explicit FullScreenSession(VPlugIn& area);
    ~FullScreenSession();

    void Run();

private:
    void PlaceWindow();
    void KeepClearOfMenuBar();
    void MoveAreaTo(VWindow* window);
    void HideOtherWindows();
    void ShowOtherWindows();

    void Dispatch(EventRecord event);
    void Idle(EventRecord event);
    void Press(const EventRecord& event);
    void Update(EventRecord event);
    void RunMenu(platform::Point where);
    void Grow(platform::Point start);
    void Zoom(platform::WindowPart part);
    void Send(EventRecord event);

    VPlugIn& fArea;
    // Declared before the window fields, so it is destroyed after them and after the destructor's
    // body.
    const platform::PortScope fKeptPort{platform::GetGWorld()};
    // The area's window on its form; it isn't owned here and must outlive the session.
    VWindow* const fFormWindow;
    const platform::Rect fFormBounds;
    const bool fMenusWereVisible;
    bool fHostBarWasVisible = false;
    std::unique_ptr<VWindow> fWindow;
    // The system handle of fWindow, valid as long as that object lives.
    WindowRef fSystemWindow = nullptr;
    // Filled from front to back; ShowOtherWindows relies on that order.
    std::vector<WindowRef> fHidden;
    VMenuBar* fMenus = nullptr;
    // Whether the user has dragged, resized or zoomed the window; it decides what the next zoom
    // does.
    bool fMoved = false;
};

// The area's state

void VPlugIn::GotoFullScreen()
{
    // Off screen no event would ever come to take up the request.
    if (fOffscreen || sFullScreenLock || !(IsMinimized() || fFullScreenState == FullScreenState::kNormal))
        return;
    // While the lock is held no further request is taken. GotoLayout releases it, or
    // RunFullScreenMode if the switch can't be made.
    sFullScreenLock = true;
    // This is just a request: DoEngineMessage carries it out when the current event has been
    // dispatched.
    fFullScreenState = FullScreenState::kRequested;
}

void VPlugIn::GotoLayout()
{
    if (!IsFullScreen())
        return;
    // The new state ends the loop in Run at its next test, so the current event is still finished
    // in the full screen window.
    fFullScreenState = FullScreenState::kLeaving;
    sFullScreenLock = false;
}

void VPlugIn::SetMinimumSize(int16_t width, int16_t height)
{
    fMinimumWidth = width;
    fMinimumHeight = height;
    // The state is worked out again at once, since the present size may now be too small, or no
    // longer be.
    UpdateFullScreenMode();
}

void VPlugIn::UpdateFullScreenMode()
{
    // A request or a running full screen must not be overwritten by what the size says.
    if (IsInExternalWindow() || IsFullScreen() || fFullScreenState == FullScreenState::kRequested)
        return;
    // A size equal to the minimum is enough: with a minimum of 200 by 100, an area of 200 by 99 is
    // minimized and one of 200 by 100 is normal.
    const bool isTooSmall = fWidth < fMinimumWidth || fHeight < fMinimumHeight;
    fFullScreenState = isTooSmall ? FullScreenState::kMinimized : FullScreenState::kNormal;
}

void VPlugIn::RunFullScreenMode()
{
    if (GetMenuBar() && fWindow && !fDead) {
        fFullScreenState = FullScreenState::kFullScreen;
        FullScreenSession(*this).Run();
    } else {
        // Without this the lock from GotoFullScreen would stay set and block later requests.
        sFullScreenLock = false;
    }
    // UpdateFullScreenMode leaves a full screen state alone, so the state is reset before the size
    // decides between normal and minimized.
    fFullScreenState = FullScreenState::kNormal;
    UpdateFullScreenMode();
}

// There and back

VPlugIn::FullScreenSession::FullScreenSession(VPlugIn& area)
    : fArea(area)
    , fFormWindow(area.fWindow)
    , fFormBounds(platform::GetWindowContentBounds(fFormWindow->GetParentMacHwnd()))
    , fMenusWereVisible(area.GetMenuBar()->IsVisible())
{
    // The earlier visibility was stored in the initializer list, before this line changes it.
    fArea.GetMenuBar()->SetVisible(true);
    int16_t hostBarHeight;
    gEngine->GetToolbarInfo(fHostBarWasVisible, hostBarHeight);
    if (fHostBarWasVisible)
        gEngine->HideToolbar();

    fWindow = std::make_unique<VWindow>(&fArea, WindowStyle::kDocument, true, true, true);
    fSystemWindow = fWindow->GetParentMacHwnd();
    PlaceWindow();
    if (const VString* title = fArea.GetTitle())
        fWindow->SetTitle(*title);
    // The area has to belong to the new window before it is resized to fill it.
    MoveAreaTo(fWindow.get());
    fArea.SetCoords(0, 0, fWindow->GetWidth(), fWindow->GetHeight(), RedrawMode::kInvalidate);
    // fSystemWindow must be set by now, because it is what spares the area's own window.
    HideOtherWindows();

    fWindow->SetVisible(true);
    platform::SelectWindow(fSystemWindow);
    fWindow->SetFocusable(true);
    gEngine->SetWindowFocused(fSystemWindow);
    platform::SetPortWindowPort(fSystemWindow);
    platform::ClipRect(platform::GetWindowPortBounds(fSystemWindow));
    fMenus = fArea.GetMenuBar()->RunMainMenuBar();
    // This follows the start of the menu bar, whose height it takes into account.
    KeepClearOfMenuBar();
    fArea.DoInitFullScreenMode();
    VIntlManagerRoot::sIntlManagerRoot->SetKeyBoardIntlManager(DialectCode{}, true);
}

VPlugIn::FullScreenSession::~FullScreenSession()
{
    // If the loop ended by itself this does nothing. After an exception it takes the area out of
    // full screen and frees the lock.
    fArea.GotoLayout();
    fArea.GetMenuBar()->KillMainMenuBar();
    fWindow->SetVisible(false);
    // The others return first, so that selecting the form's window next puts it in front of them.
    ShowOtherWindows();
    platform::SelectWindow(fFormWindow->GetParentMacHwnd());

    // The area must be out of the window, as its child and as its owner, before the window is
    // destroyed two lines below.
    MoveAreaTo(fFormWindow);
    fWindow->DetachFrameOwner(&fArea);
    fWindow.reset();
    gEngine->SetWindowFocused(fFormWindow->GetParentMacHwnd());
    fArea.SetHidden(false);
    if (fHostBarWasVisible)
        gEngine->ShowToolbar();
    // The menu bar was forced visible for the session, so it is hidden again if it was hidden
    // before.
    if (!fMenusWereVisible)
        fArea.GetMenuBar()->SetVisible(false);
    fArea.DockToolbars();
    fArea.DoDeInitFullScreenMode();
}

void VPlugIn::FullScreenSession::PlaceWindow()
{
    VRect room;
    VSystem::GetWindowMaxRect(*fFormWindow, room);
    // In a room of 1000 by 700 at (0, 0) the window gets (5, 22) and 995 by 695. Its bottom, at
    // 717, lies below the room until KeepClearOfMenuBar shortens it.
    const int32_t gap = room.GetY() < kBelowMenuBar ? kMenuBarRoom : kScreenMargin;
    fWindow->SetCoords(room.GetX() + kScreenMargin, room.GetY() + gap, room.GetWidth() - kScreenMargin,
                       room.GetHeight() - kScreenMargin, RedrawMode::kInvalidate);
}

/// The form's window may have thinner borders than this one, or none: the close box and the status bar must stay in
/// reach all the same.
void VPlugIn::FullScreenSession::KeepClearOfMenuBar()
{
    VRect room;
    VSystem::GetWindowMaxRect(*fWindow, room);
    const int32_t left = fWindow->GetX();
    const int32_t top = std::max(fWindow->GetY(), room.GetY() + platform::GetMBarHeight());
    // Width and height are cut to what remains right of and below the corner: with a room 700 high
    // from 0 and a top of 22, at most 678. A smaller window keeps its size.
    fWindow->SetCoords(left, top, std::min(fWindow->GetWidth(), room.GetX() + room.GetWidth() - left),
                       std::min(fWindow->GetHeight(), room.GetY() + room.GetHeight() - top), RedrawMode::kInvalidate);
}

void VPlugIn::FullScreenSession::MoveAreaTo(VWindow* window)
{
    // A painter that the area has kept is on the other window's port.
    if (!fArea.fPainterInUse)
        fArea.fPainter.reset();
    // The window and the parent change together, so that drawing and messages go to the same
    // place.
    fArea.fWindow = window;
    fArea.SetParentDirect(window);
}

void VPlugIn::FullScreenSession::HideOtherWindows()
{
    const VTask_Root* floaters = fArea.GetFloatersTask();
    // The windows are collected first and hidden afterwards, so hiding doesn't disturb the walk
    // through the window list.
    for (WindowRef window = platform::FrontWindow(); window; window = platform::GetNextWindow(window)) {
        const VWindow* wrapper = VWindow::FindWindow(window);
        // The area's own floating windows stay visible, being recognized by their task.
        const bool isOwnFloater = floaters && wrapper && wrapper->GetTask() == floaters;
        if (platform::IsWindowVisible(window) && window != fSystemWindow && !isOwnFloater)
            fHidden.push_back(window);
    }
    for (const WindowRef window : fHidden)
        platform::HideWindow(window);
}

void VPlugIn::FullScreenSession::ShowOtherWindows()
{
    // Going from the rearmost to the front one, each is selected in turn, so the window that was
    // in front ends up there again.
    for (; !fHidden.empty(); fHidden.pop_back()) {
        platform::ShowWindow(fHidden.back());
        platform::SelectWindow(fHidden.back());
    }
}

// The loop

void VPlugIn::FullScreenSession::Run()
{
    while (fArea.IsFullScreen()) {
        EventRecord event;
        // A wait that brings nothing becomes a null event, which keeps Idle running.
        if (!gEngine->WaitNextEvent(platform::kEveryEvent, &event, kSleepTicks))
            event.what = platform::kNullEvent;
        // The port is set before the dispatch because Idle reads the mouse in the coordinates of
        // the current port.
        platform::SetPortWindowPort(fSystemWindow);
        Dispatch(event);
    }
}

// Event kinds not named here are dropped.
void VPlugIn::FullScreenSession::Dispatch(EventRecord event)
{
    switch (event.what) {
    case platform::kNullEvent: return Idle(event);
    case platform::kMouseDownEvent:
    case platform::kWheelEvent: return Press(event);
    case platform::kMouseUpEvent:
    case platform::kKeyDownEvent:
    case platform::kKeyUpEvent:
    case platform::kAutoKeyEvent: return Send(event);
    case platform::kUpdateEvent: return Update(event);
    // The host goes on with the request once the area is back on its form.
    case platform::kCloseDesktopEvent: return fArea.GotoLayout();
    }
}

void VPlugIn::FullScreenSession::Idle(EventRecord event)
{
    // Send expects a global point, while the comparison with the last cursor point needs a local
    // one; hence the two readings.
    event.where = platform::GetGlobalMouse();
    const platform::Point mouse = platform::GetMouse();
    const VPoint& last = fArea.fLastCursorPoint;
    const bool isInside = platform::PtInRect(mouse, platform::GetWindowPortBounds(fSystemWindow));
    // A last point of (-1, -1) stands for a mouse that wasn't over the area.
    const bool wasInside = last.GetX() != -1 || last.GetY() != -1;
    // A mouse that hasn't moved, or that was and is outside, leaves a plain idle event.
    if (!(isInside || wasInside) || (mouse.h == last.GetX() && mouse.v == last.GetY()))
        return Send(event);

    // The first move out of the window is sent too, so the area learns that the mouse has left;
    // the arrow is set after its answer.
    event.what = wire::kAreaCursor;
    Send(event);
    if (!isInside)
        gCursor->SetCursor(kCursorArrow);
}

void VPlugIn::FullScreenSession::Press(const EventRecord& event)
{
    fArea.DoIdleChildren(true);
    gTip->Close(true);
    WindowRef window = nullptr;
    const platform::WindowPart part = platform::FindWindow(event.where, &window);
    if (event.what == platform::kWheelEvent && part != platform::kInContent)
        return;
    // The menu bar comes before the window test, since a click there doesn't belong to the area's
    // window.
    if (part == platform::kInMenuBar)
        return RunMenu(event.where);
    if (window != fSystemWindow)
        return;

    switch (part) {
    case platform::kInContent: return Send(event);
    case platform::kInDrag:
        platform::DragWindow(window, event.where);
        // The system has moved the window itself, so the wrapper has to read its new place.
        fWindow->UpdateCoords(false);
        fMoved = true;
        return;
    case platform::kInGrow: return Grow(event.where);
    case platform::kInGoAway:
        // The close box leaves full screen through the same toggling command as a menu or a
        // toolbar would.
        if (platform::TrackGoAway(window, event.where))
            fArea.DoCommand(&fArea, kFullScreenCommand, 0);
        return;
    case platform::kInZoomIn:
    case platform::kInZoomOut:
        if (platform::TrackBox(window, event.where, part))
            Zoom(part);
        return;
    default: return;
    }
}

void VPlugIn::FullScreenSession::RunMenu(platform::Point where)
{
    const auto [menuID, item] = platform::MenuSelect(where);
    try {
        // A failure held back during the menu is thrown here, after the highlighted title has been
        // cleared, which the normal path does at the end.
        ThrowHeldMenuFailure();
    } catch (...) {
        platform::HiliteMenu(0);
        throw;
    }
    if (platform::MenuChoice{menuID, item} == kAboutChoice)
        fArea.DoCommand(&fArea, kAboutAreaCommand, 0);
    else if (menuID == platform::kHelpMenuID)
        fArea.DoCommand(&fArea, kHelpOnAreaCommand, 0);
    else if (VMenu* menu = menuID != 0 && fMenus ? fMenus->FindMenu(menuID) : nullptr)
        menu->DoLineCommand(item);
    platform::HiliteMenu(0);
}

void VPlugIn::FullScreenSession::Grow(platform::Point start)
{
    const platform::Rect screen = platform::GetScreenBounds();
    // The area's minimum size and the screen's size limit the drag. An empty result means that the
    // size didn't change.
    const std::optional<platform::Point> size = platform::GrowWindow(
        fSystemWindow, start,
        platform::MakeRect(fArea.fMinimumWidth, fArea.fMinimumHeight, screen.Width(), screen.Height()));
    if (!size)
        return;
    fWindow->SetSize(size->h, size->v, RedrawMode::kInvalidate);
    // The whole content is made invalid, so that it is all drawn again at the new size.
    VWindow::SetValidRect(fSystemWindow, nullptr, false);
    fMoved = true;
}

/// A window that hasn't been touched fills the screen already, so its first zoom is to the place of the form.
void VPlugIn::FullScreenSession::Zoom(platform::WindowPart part)
{
    if (std::exchange(fMoved, true)) {
        platform::ZoomWindow(fSystemWindow, part);
    } else {
        // The window is hidden while it is moved and resized, so the steps in between aren't seen.
        platform::HideWindow(fSystemWindow);
        platform::MoveWindow(fSystemWindow, fFormBounds.left, fFormBounds.top);
        platform::SizeWindow(fSystemWindow, fFormBounds.Width(), fFormBounds.Height());
        platform::ShowWindow(fSystemWindow);
        platform::SelectWindow(fSystemWindow);
        // KeepClearOfMenuBar works from the wrapper's coordinates, so they must be read from the
        // system window first.
        fWindow->UpdateCoords(false);
        KeepClearOfMenuBar();
    }
    fWindow->UpdateCoords(false);
    VWindow::SetValidRect(fSystemWindow, nullptr, false);
}

void VPlugIn::FullScreenSession::Update(EventRecord event)
{
    const WindowRef window = platform::GetEventWindow(event);
    // An update for another window is bracketed as well, though nothing is drawn; otherwise the
    // system would keep reporting it.
    platform::BeginUpdate(window);
    // HandleUpdate reads the kind of update from this field, so the time in it is replaced.
    event.when = wire::kPaintUpdate;
    if (window == fSystemWindow)
        Send(event);
    platform::EndUpdate(window);
}

/// Takes the point in global coordinates.
void VPlugIn::FullScreenSession::Send(EventRecord event)
{
    const platform::Rect bounds = platform::GetWindowPortBounds(fSystemWindow);
    // The conversion of the point uses the current port, so this comes first. The clip is opened
    // to the whole window because DoEngineMessage takes the visible part from it.
    platform::SetPortWindowPort(fSystemWindow);
    platform::ClipRect(bounds);
    event.where = platform::GlobalToLocal(event.where);

    // The event is wrapped in the same records that the host passes, so the area needs no second
    // set of handlers for full screen.
    AreaEvent record = ToAreaEvent(event);
    wire::AreaRect rect{bounds.top, bounds.left, bounds.bottom, bounds.right};
    wire::String255 name{};
    PutText(name, fArea.fVariableName, kObjectNameLength);
    AreaRef slot = fArea.GetAreaRef();
    AreaParams params{&record, &rect, &name, &slot};
    fArea.DoEngineMessage(&params);
}
