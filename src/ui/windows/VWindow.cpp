/*
 * Makes a platform window, or takes on an existing one, and serves as the root of the views in it.
 * The platform keeps the real bounds and visibility, and UpdateCoords copies them into the
 * wrapper. Mouse events go to the children, keys to the focus manager, and commands not handled
 * here to the frame owner or, without one, to the task. A single painter is kept and lent to one
 * borrower at a time, so GetPainter gives null until ReleasePainter has been called.
 */
#include "ui/windows/VWindow.h"

#include "core/utilities/PortUtilities.h"
#include "graphics/IGraphicsHost.h"
#include "graphics/painters/VScreenPainter.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "ui/IUiHost.h"
#include "ui/events/VClic.h"
#include "ui/events/VFocusMgr.h"

#include <new>

namespace {

constexpr int32_t kFloatingLevel = 2;
constexpr int32_t kHelpLevel = 8;
constexpr int32_t kGrowIconSize = 16;
constexpr int32_t kZoomMargin = 10;
constexpr int32_t kTitleBarHeight = 20;
constexpr platform::Rect kOffEveryScreen{-500, -500, -400, -400};

/// Every wrapper, oldest first.
FrameList<VWindow> gWindowList;

} // namespace

VWindow::VWindow(VFrame* frameOwner, bool foreign)
    : VView(nullptr)
    , fFrameOwner(frameOwner)
    , fForeign(foreign)
    , fFocusManager(new VFocusMgr(this))
{
    fVisible = false;
    // A window that can't be listed is never destroyed, so it lets its focus manager go itself.
    try {
        gWindowList.Add(this);
    } catch (...) {
        fFocusManager->Release(this);
        throw;
    }
}

VWindow::VWindow(VFrame* frameOwner, WindowStyle style, bool growBox, bool zoomBox, bool closeBox)
    : VWindow(frameOwner, false)
{
    fStyle = style;
    fGrowBox = growBox;
    fZoomBox = zoomBox;
    fCloseBox = closeBox;
    // The delegated constructor has finished, so if this throws, the destructor runs and takes the
    // wrapper off the list again.
    _BuildWindow();
}

VWindow::VWindow(VFrame* frameOwner, platform::Window* window)
    : VWindow(frameOwner, true)
{
    fWindow = window;
    VWindow::UpdateCoords(false);
    DescribeForeignWindow();
}

void VWindow::_BuildWindow()
{
    using platform::WindowClass;
    const platform::WindowAttributes close = fCloseBox ? platform::kWindowCloseBox : 0;
    const platform::WindowAttributes boxes =
        close | (fGrowBox ? platform::kWindowResizable : 0) | (fZoomBox ? platform::kWindowFullZoom : 0);
    const auto create = [this](WindowClass windowClass, platform::WindowAttributes attributes, bool titleBar) {
        fWindow = platform::CreateNewWindow(windowClass, attributes, kOffEveryScreen);
        fTitleBar = titleBar;
    };

    switch (fStyle) {
    case WindowStyle::kMovableDialog: create(WindowClass::kMovableAlert, close, true); break;
    case WindowStyle::kAlert: create(WindowClass::kAlert, 0, false); break;
    case WindowStyle::kDocument: create(WindowClass::kDocument, boxes | platform::kWindowCollapseBox, true); break;
    case WindowStyle::kFloating:
        // The level applies to the next window made, so it is set before the creation and put back
        // to 0 on both ways out.
        gUiHost->SetNextWindowLevel(kFloatingLevel);
        create(WindowClass::kFloating, boxes, true);
        break;
    case WindowStyle::kDropDown:
    case WindowStyle::kHelp:
        gUiHost->SetNextWindowLevel(kHelpLevel);
        create(WindowClass::kHelp, 0, false);
        break;
    default: create(WindowClass::kMovableAlert, 0, false);
    }
    // The platform makes no window when there is no memory for its pixels; a wrapper without one would show nothing.
    if (!fWindow) {
        gUiHost->SetNextWindowLevel(0);
        throw std::bad_alloc();
    }

    platform::SetWindowRefCon(fWindow, reinterpret_cast<intptr_t>(this));
    gUiHost->SetWindowFocusable(fWindow, fFocusable);
    gUiHost->SetNextWindowLevel(0);
    VWindow::UpdateCoords(false);
    SetMacPort(platform::GetWindowPort(fWindow));
}

void VWindow::DescribeForeignWindow()
{
    switch (platform::GetWindowVariant(fWindow)) {
    case platform::kAlertVariant: fStyle = WindowStyle::kDialog; break;
    case platform::kPlainVariant: fStyle = WindowStyle::kAlert; break;
    case platform::kMovableDialogVariant: fStyle = WindowStyle::kMovableDialog; break;
    default: fStyle = WindowStyle::kDocument;
    }
    fTitleBar = fStyle == WindowStyle::kMovableDialog || fStyle == WindowStyle::kDocument;
    const platform::WindowAttributes attributes = platform::GetWindowAttributes(fWindow);
    fCloseBox = attributes & platform::kWindowCloseBox;
    fZoomBox = attributes & platform::kWindowFullZoom;
    // A window that fills the screen doesn't count as growable, even with the resizable attribute.
    fGrowBox = (attributes & platform::kWindowResizable) && !(attributes & platform::kWindowFillsScreen);
}

VWindow::~VWindow()
{
    // The children go first, while the painter, the focus manager and the window still exist. The
    // painter goes before the window whose port it draws on, and a foreign window is left to
    // whoever made it.
    VWindow::DoDispose();
    fPainter.reset();
    fFocusManager->Release(this);
    gWindowList.Remove(this);
    if (!fForeign)
        platform::DisposeWindow(fWindow);
    if (fTask)
        fTask->xDeleteWindow(this);
}

void VWindow::DoDispose()
{
    // Comes before the children are disposed, while the frame that has the focus still exists.
    fFocusManager->DoLoseFocus();
    VView::DoDispose();
}

VWindow* VWindow::FindWindow(const platform::Window* window)
{
    // Searches newest first, so a window with two wrappers yields the later one.
    for (VWindow* wrapper : gWindowList.Backward()) {
        if (wrapper->fWindow == window)
            return wrapper;
    }
    return nullptr;
}

void VWindow::SetValidRect(platform::Window* window, const VRect* rect, bool valid)
{
    const platform::Rect area =
        rect ? LongRect::At(rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight()).Clamped()
             : platform::GetWindowPortBounds(window);
    (valid ? platform::ValidWindowRect : platform::InvalWindowRect)(window, area);
}

void VWindow::SetValidRegion(platform::Window* window, const VRegion* region, bool valid)
{
    if (region)
        (valid ? platform::ValidWindowRgn : platform::InvalWindowRgn)(window, region->GetPixels());
    else
        SetValidRect(window, nullptr, valid);
}

void VWindow::DragMacWindow(VWindow* window)
{
    if (!VSystem::GetCtrlKey())
        window->DoTakeFocus();
    platform::DragWindow(window->fWindow, platform::GetGlobalMouse());
    window->UpdateCoords(false);
}

void VWindow::GetBorders(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom) const
{
    left = fBorders.left;
    top = fBorders.top;
    right = fBorders.right;
    bottom = fBorders.bottom;
}

void VSystem::GetWindowMaxRect(const VWindow& window, VRect& rect)
{
    int16_t left, top, right, bottom;
    window.GetBorders(left, top, right, bottom);
    const platform::Rect screen = GetDeviceContaining(VRect(window));
    // Leaves room for the borders: on a screen 1000 wide with borders of 5, the content starts at
    // 5 and is 990 wide.
    rect.SetCoords(screen.left + left, screen.top + top, screen.Width() - left - right, screen.Height() - top - bottom);
}

void VWindow::UpdateCoords(bool)
{
    const platform::Rect content = platform::GetWindowContentBounds(fWindow);
    const platform::Rect structure = platform::GetWindowStructureBounds(fWindow);
    VRect(content).GetCoords(fX, fY, fWidth, fHeight);
    // Border thicknesses, not a place: content left 110 and structure left 105 give 5.
    fBorders = platform::MakeRect(content.left - structure.left, content.top - structure.top,
                                  structure.right - content.right, structure.bottom - content.bottom);
    fVisible = platform::IsWindowVisible(fWindow);
    fWindowX = fWindowY = 0;
}

void VWindow::SetPos(int32_t x, int32_t y, RedrawMode mode)
{
    if (fForeign)
        return UpdateCoords(false);
    platform::MoveWindow(fWindow, x, y);
    VView::SetPos(x, y, mode);
}

void VWindow::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    if (fForeign)
        return UpdateCoords(false);
    // The wrapper's size is the platform's: one that the platform has no memory for isn't taken.
    if (!platform::SizeWindow(fWindow, width, height))
        throw std::bad_alloc();
    try {
        VView::SetSize(width, height, mode);
        // A lone child fills the window; several aren't touched here.
        if (fChildren.GetCount() == 1)
            fChildren.First()->SetCoords(0, 0, width, height, RedrawMode::kInvalidate);
    } catch (...) {
        // The platform's window has been resized by now, so the size is read back from it rather
        // than left half changed.
        UpdateCoords(false);
        throw;
    }
}

void VWindow::MinMax()
{
    VRect bounds = fUnzoomedBounds;
    if (!fZoomed) {
        fUnzoomedBounds.FromFrame(*this);
        VSystem::GetAppRect(bounds);
        // With a menu bar of 22 and a title bar, 42 is taken off the top: an area of 800 from 0
        // becomes 758 from 42, and 738 from 52 after the inset.
        const int32_t above = VSystem::GetMenuBarHeight(false) + (fTitleBar ? kTitleBarHeight : 0);
        bounds.SetCoords(bounds.GetX(), bounds.GetY() + above, bounds.GetWidth(), bounds.GetHeight() - above);
        bounds.Inset(kZoomMargin, kZoomMargin);
    }
    // Hidden during the move; this also gives up the focus, which SetVisible(true) takes again.
    SetVisible(false);
    SetCoords(bounds.GetX(), bounds.GetY(), bounds.GetWidth(), bounds.GetHeight(), RedrawMode::kInvalidate);
    SetVisible(true);
    fZoomed = !fZoomed;
}

void VWindow::SetVisible(bool visible)
{
    if (visible == fVisible)
        return;
    VView::SetVisible(visible);
    // Focus is taken once the window is shown and given up before it is hidden.
    if (visible) {
        platform::ShowWindow(fWindow);
        DoTakeFocus();
    } else {
        DoLoseFocus(nullptr);
        platform::HideWindow(fWindow);
    }
}

void VWindow::SetTitle(const VString& title)
{
    VView::SetTitle(title);
    platform::SetWindowTitle(fWindow, fTitle->ToUTF8());
}

const VString* VWindow::GetTitle() const
{
    VText title;
    title.FromUTF8(platform::GetWindowTitle(fWindow));
    // Stores the platform's title in fTitle without this class's SetTitle, which would write it to
    // the platform again. The pointer returned is to that stored text.
    Self()->VFrame::SetTitle(title);
    return fTitle.get();
}

void VWindow::SetTask(VTask_Root* task)
{
    if (fTask)
        fTask->xDeleteWindow(this);
    fTask = task;
    if (task)
        task->xAddWindow(this);
}

void VWindow::DetachFrameOwner(const VFrame* owner)
{
    if (owner == fFrameOwner)
        fFrameOwner = nullptr;
}

VPainter* VWindow::GetPainter()
{
    if (fPainterIsLent)
        return nullptr;
    if (fPainter)
        fPainter->StandardSettings();
    else
        fPainter = std::make_unique<VScreenPainter>(platform::GetWindowPort(fWindow));
    fPainter->SetLook(gGraphicsHost->GetCurrentLook());
    fPainter->SetLook(fLook);
    fPainterIsLent = true;
    return fPainter.get();
}

void VWindow::ReleasePainter()
{
    if (!std::exchange(fPainterIsLent, false))
        return;
    fPainter->ForgetOffscreen();
    // A foreign window's painter isn't kept, so the next loan builds a new one from the port.
    if (fForeign)
        fPainter.reset();
    else
        fPainter->Reset();
}

bool VWindow::LooksActive() const
{
    return platform::IsWindowHilited(fWindow);
}

bool VWindow::DoMouseChildren(VClic& clic)
{
    // With the guard on, a press outside a focused frame that can't lose the focus ends here,
    // reported as handled. A focus in another window counts as outside; a release goes through.
    if (const VFrame* focus = fClickGuard && !clic.IsUp() ? fFocusManager->GetFocus() : nullptr) {
        const bool isInside = focus->GetParentWindow() == this && focus->GetRectInWindow().HitTest(clic);
        if (!isInside && !focus->CanLoseFocus())
            return true;
    }
    return VView::DoMouseChildren(clic);
}

bool VWindow::DoMouseWheelChildren(VClic& clic)
{
    return FindChildAt(clic) && VView::DoMouseWheelChildren(clic);
}

void VWindow::DoCursor(VClic& clic)
{
    if (const VFrame* frame = GetCursorFrame(); frame && VSystem::GetMouseButton(false) && frame->CanDrag()) {
        // The drag may destroy this window, and then the members below must not be touched.
        const std::weak_ptr<void> life = WatchLife();
        DragFromCursorFrame(clic);
        if (life.expired())
            return;
    }
    // Kept as the starting point of a drag that the next call may begin.
    fCursorPosition = clic;

    const bool isInside = clic.GetX() >= 0 && clic.GetX() <= fWidth && clic.GetY() >= 0 && clic.GetY() <= fHeight;
    VFrame* target = isInside ? GetTargetFrame(clic, false) : nullptr;
    VFrame* left = GetCursorFrame();
    const bool entering = target != left;
    if (entering && left)
        left->DoCursorOut();
    SetCursorFrame(target);
    if (target) {
        const VRect place = target->GetRectInWindow();
        // To the target's coordinates: a target at 30 and a mouse at 50 give 20.
        clic.SetPosByOffset(-place.GetX(), -place.GetY());
        target->DoCursorChildren(clic, entering);
    }
}

void VWindow::SetCursorFrame(VFrame* frame)
{
    fCursorFrame = nullptr;
    fCursorFrameLife.reset();
    try {
        if (frame)
            fCursorFrameLife = frame->WatchLife();
        // Set only after the watch exists, so a frame is never kept without one.
        fCursorFrame = frame;
    } catch (const std::bad_alloc&) {
        // Nothing is lost: the frame is only told of the mouse again.
    }
}

void VWindow::DragFromCursorFrame(VClic& clic)
{
    const VRect place = GetCursorFrame()->GetRectInWindow();
    VClic start = clic;
    // The drag starts from the last recorded position, not the present one, and in the frame's
    // coordinates.
    start.SetPos(fCursorPosition.GetX() - place.GetX(), fCursorPosition.GetY() - place.GetY());
    DoIdleChildren(true);
    // Fetched again, because the idle calls may have deleted the frame.
    if (VFrame* frame = GetCursorFrame())
        frame->DoDragChildren(start);

    int32_t x, y;
    GetMousePosition(x, y);
    clic.SetPos(x, y);
}

KeyResult VWindow::DoKey(VKeySwitch& key)
{
    return fFocusManager->DoKey(key, true);
}

void VWindow::DoIdleChildren(bool flag)
{
    if (!flag && fFocused)
        fFocusManager->DoIdle();
    VView::DoIdleChildren(flag);
}

void VWindow::SetFocusable(bool focusable)
{
    if (std::exchange(fFocusable, focusable) != focusable)
        gUiHost->SetWindowFocusable(fWindow, focusable);
}

void VWindow::DoTakeFocus()
{
    // Set before the calls below, so a nested call returns at once.
    if (std::exchange(fFocused, true))
        return;
    fFocusManager->DoTakeFocus();
    DoForeGroundChildren(true);
}

void VWindow::DoLoseFocus(VFrame*)
{
    if (!fFocused)
        return;
    // Children first and the flag last, so kMsgIsFocused still answers true while they are being
    // told.
    DoForeGroundChildren(false);
    fFocusManager->DoLoseFocus();
    fFocused = false;
}

void VWindow::SetFocusManager(VFocusMgr* manager)
{
    if (manager == fFocusManager)
        return;
    // The old manager is handed to the new one to merge, so it is released only at the end.
    manager->DoCommand(fFocusManager, kMsgMergeFocusManager, 0);
    manager->DoCommand(this, kMsgRetainFocusManager, true);
    std::exchange(fFocusManager, manager)->Release(this);
}

bool VWindow::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // The pointer is cleared before the message goes on to the focus manager, as the frame is
    // going away.
    if (command == kMsgFrameGone && sender == fCursorFrame)
        SetCursorFrame(nullptr);
    if (command == kMsgFrameGone || IsFocusMessage(command))
        return fFocusManager->DoCommand(sender, command, parameter);

    switch (command) {
    case kMsgDeactivate:
        DoLoseFocus(nullptr);
        // DoLoseFocus returns early for a window without the focus, so the children are told here
        // too.
        DoForeGroundChildren(false);
        Redraw(RedrawMode::kNow);
        return true;
    case kMsgActivate:
        DoForeGroundChildren(true);
        DoTakeFocus();
        Redraw(RedrawMode::kNow);
        return true;
    case kMsgIsFocused: return fFocused;
    case kMsgGetCursorFrame: *reinterpret_cast<VFrame**>(parameter) = GetCursorFrame(); return true;
    case kMsgDrawGrowIcon:
        // A parameter of 0 means that the sender gives no painter, so one is borrowed for the
        // call.
        if (fGrowBox)
            parameter ? PaintGrowIcon(reinterpret_cast<VPainter*>(parameter)) : PaintGrowIcon(StPainter(*this));
        return true;
    default:
        if (fFrameOwner)
            return fFrameOwner->DoCommand(sender, command, parameter);
        return fTask && fTask->DoCommand(sender, command, parameter);
    }
}

void VWindow::PaintGrowIcon(VPainter* painter)
{
    // Null when the window's painter is already lent.
    if (!painter)
        return;
    int32_t x, y;
    painter->GetOffset(x, y);
    painter->SaveClip();
    painter->ClipFrame(*this);
    // Cancels the sender's offset, so the icon lands in the window's corner whoever sent the
    // message: at 284, 184 in a window of 300 by 200.
    painter->AddOffset(-x, -y);
    painter->DrawGrowIcon(fWidth - kGrowIconSize, fHeight - kGrowIconSize);
    painter->RestoreOffset();
    painter->RestoreClip();
}

VCommand* VWindow::FindCommand(int32_t command) const
{
    // The task comes first here, and when there is one the owner isn't asked; DoCommand asks the
    // owner first.
    return fTask ? fTask->FindCommand(command) : fFrameOwner ? fFrameOwner->FindCommand(command) : nullptr;
}
