/*
 * Draws a field with an arrow and runs a list window below or above it. HandleDropDown opens the
 * window, spins an event loop of its own inside the click until fOpen turns false, and then closes
 * the window. kMsgClose and Cancel end the loop by clearing that flag; they don't delete the
 * window. Handlers that run in the loop may delete the control, so the loop and the code after it
 * ask a weak pointer before they touch a member.
 */
#include "ui/controls/VDropDown.h"

#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "platform/graphics/Ports.h"
#include "platform/windows/Windows.h"
#include "system/services/VSystem.h"
#include "ui/IUiHost.h"
#include "ui/controls/VDropWindow.h"
#include "ui/events/VClic.h"
#include "ui/events/VFocusMgr.h"
#include "ui/events/VKeySwitch.h"

#include <utility>

namespace {

constexpr int32_t kFrameWidth = 2;
/// Between the control and its list, and between their left edges.
constexpr int32_t kListGap = 2;

// Takes sizes in 64 bits and cuts negative ones to 0, so a control narrower than its arrow gets an
// empty edit rectangle and not a reversed one.
VRect MakeRect(int32_t x, int32_t y, int64_t width, int64_t height)
{
    return {x, y, Saturate<int32_t>(std::max<int64_t>(width, 0)), Saturate<int32_t>(std::max<int64_t>(height, 0))};
}

} // namespace

/// Feeds the events to an open list until it closes, or a handler does away with the control.
class VDropDown::EventLoop {
public:
    // The list window must be open already, since it is bound by reference here.
    explicit EventLoop(VDropDown& control)
        : fControl(control)
        , fWindow(*control.fDropWindow)
        , fLife(control.WatchLife())
    {
    }

    void Run()
    {
        // Other windows keep their updates for later. They would come again and again, and crowd out the null events.
        constexpr platform::EventMask kMask = platform::kEveryEvent & ~platform::kUpdateMask;
        constexpr uint32_t kSleepTicks = 2;
        while (IsOpen()) {
            // Update events are masked out below, so the list is redrawn here in every round.
            fWindow.Update();
            platform::EventRecord event;
            platform::WaitNextEvent(kMask, event, kSleepTicks);
            // Asked again, because the test at the top of the loop was made before the update and
            // the wait.
            if (IsOpen())
                Dispatch(event);
        }
    }

private:
    // The order matters: fOpen belongs to the control, and may be read only while that is alive.
    bool IsOpen() const { return !fLife.expired() && fControl.fOpen; }

    void Dispatch(const platform::EventRecord& event)
    {
        platform::Window* under = nullptr;
        platform::FindWindow(event.where, &under);
        const bool inList = under == fWindow.GetParentMacHwnd();
        VClic clic(event, fWindow.GetParentMacHwnd());
        switch (event.what) {
        case platform::kMouseDownEvent: inList ? Press(clic) : fControl.Cancel(); break;
        // A press on the arrow that is dragged into the list and released there reaches the list,
        // because fPressedInList is still false. The release that follows a press in the list
        // doesn't.
        case platform::kMouseUpEvent:
            fControl.ShowArrowPressed(false);
            // The end of a drag in the scroll bar chooses no line, wherever it comes.
            if (!std::exchange(fPressedInList, false) && inList)
                fWindow.DoMouseChildren(clic);
            break;
        case platform::kWheelEvent: inList ? fWindow.DoMouseWheelChildren(clic) : fControl.DoMouseWheel(clic); break;
        case platform::kKeyDownEvent:
        case platform::kAutoKeyEvent:
            if (fKey.FromEvent(event, true))
                fControl.DoKey(fKey);
            break;
        case platform::kNullEvent: Idle(clic); break;
        }
    }

    void Press(VClic& clic)
    {
        fPressedInList = true;
        fControl.fCommitted = false;
        clic.Register();
        // Comes last, as the handlers behind it may close the list or delete the control.
        fWindow.DoMouseChildren(clic);
    }

    void Idle(VClic& clic)
    {
        const platform::Point mouse = platform::GetGlobalMouse();
        // A resting pointer causes no hovering. That time is used to see whether the control's
        // window still shows anything, and to close the list if it doesn't.
        if (std::exchange(fMouse, mouse) == mouse) {
            if (platform::GetWindowVisibleRegion(fControl.GetParentMacHwnd()).IsEmpty())
                fControl.Cancel();
            return;
        }
        int32_t x, y;
        fControl.GetMousePosition(x, y);
        // Sliding off the arrow lets it go; sliding back doesn't press it again.
        if (!fControl.GetArrowRect().HitTest({x, y}))
            fControl.ShowArrowPressed(false);
        Hover(clic);
    }

    void Hover(VClic& clic)
    {
        // Null when the pointer is outside the list, so that the frame hovered last still gets its
        // DoCursorOut.
        VFrame* target = fWindow.HitTestNoOffset(clic) ? fWindow.GetTargetFrame(clic, false) : nullptr;
        const bool entering = target != fHovered;
        if (entering && fHovered)
            fHovered->DoCursorOut();
        fHovered = target;
        if (target) {
            const VRect place = target->GetRectInWindow();
            // Moves the point into the target's own coordinates: for a target at 10, 30 the point
            // 15, 50 becomes 5, 20.
            clic.SetPosByOffset(-place.GetX(), -place.GetY());
            target->DoCursorChildren(clic, entering);
        }
    }

    VDropDown& fControl;
    VDropWindow& fWindow;
    std::weak_ptr<void> fLife;
    // Starts at the pointer's place when the list opens, so nothing is hovered until the pointer
    // moves.
    platform::Point fMouse = platform::GetGlobalMouse();
    VFrame* fHovered = nullptr;
    VKeySwitch fKey;
    bool fPressedInList = false;
};

VDropDown::~VDropDown()
{
    // Detached first, so that the window isn't taken down with an owner that is half destroyed.
    // After DoDispose there is no window left and both steps do nothing.
    if (fDropWindow)
        fDropWindow->DetachFrameOwner(this);
    CloseDropWindow();
}

void VDropDown::DoDispose()
{
    if (fDropWindow) {
        // Ends a loop that may still be running further up the stack. DoDeInitDropDown then runs
        // while the window still exists.
        Cancel();
        DoDeInitDropDown();
        fDropWindow->DetachFrameOwner(this);
        CloseDropWindow();
    }
    VListControl::DoDispose();
}

void VDropDown::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VListControl::Copy(parent, source, painter);
    if (const auto* dropDown = dynamic_cast<const VDropDown*>(source)) {
        fEditable = dropDown->fEditable;
        fSunken = dropDown->fSunken;
    }
}

void VDropDown::MakeArrowRect(VRect& rect) const
{
    const int32_t arrow = GetLookHandler()->GetStdBehaviour(StdBehaviour::kDropDownArrowWidth);
    const int32_t border = fSunken ? kFrameWidth : 1;
    // With a width of 100, a height of 20, an arrow of 16 and a sunken frame this gives x 84, y 2,
    // width 14 and height 16, which leaves 2 pixels for the frame on the right.
    rect = MakeRect(SubtractCoords(fWidth, arrow), border, arrow - kFrameWidth, int64_t{fHeight} - 2 * border);
}

void VDropDown::MakeEditRect(VRect& rect) const
{
    const int32_t arrow = GetLookHandler()->GetStdBehaviour(StdBehaviour::kDropDownArrowWidth);
    const int32_t border = fSunken ? kFrameWidth : 1;
    // Ends where the arrow begins: in a sunken control 100 wide with an arrow of 16 it starts at 2
    // and is 82 wide.
    rect = MakeRect(border, border, int64_t{fWidth} - arrow - border, int64_t{fHeight} - 2 * border);
}

VRect VDropDown::GetArrowRect() const
{
    VRect rect;
    MakeArrowRect(rect);
    return rect;
}

VRect VDropDown::GetEditRect() const
{
    VRect rect;
    MakeEditRect(rect);
    return rect;
}

int32_t VDropDown::GetDropWindowWidth(int32_t) const
{
    return fWidth - 2 * kListGap;
}

void VDropDown::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    // Has to come first, because GetEditRect works from the new width and height.
    VListControl::SetSize(width, height, mode);
    if (const VRect rect = GetEditRect(); fEditFrame)
        fEditFrame->SetCoords(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight(), mode);
}

void VDropDown::DoPaint(VPainter* painter)
{
    VRect frame(0, 0, fWidth, fHeight);
    // A negative inset grows the rectangle by a pixel on each side, which puts the field's border
    // outside the control.
    if (!fSunken)
        frame.Inset(-1, -1);
    StandardPaint(painter, PaintMethod::kEditField, GetStatus(), &frame);
    const VRect arrow = GetArrowRect();
    StandardPaint(painter, PaintMethod::kDropDownArrow, fArrowPressed ? PaintStatus::kPressed : GetStatus(), &arrow);
    if (!fEditFrame)
        PaintEditRect(painter, GetEditRect());
}

void VDropDown::ShowArrowPressed(bool pressed)
{
    if (std::exchange(fArrowPressed, pressed) != pressed)
        Redraw(RedrawMode::kNow);
}

bool VDropDown::DoLeftMouse(VClic& clic)
{
    SuppressTip();
    if (!VFrame::IsVisible() || !IsUsable())
        return true;
    fCommitted = false;
    if (!AskFocus())
        return true;
    if (fEditFrame && fEditFrame->HitTest(clic))
        return ClickEditFrame(clic);

    // With an edit frame only the arrow opens the list; without one a click anywhere does. Nothing
    // touches the control after DoDropDown.
    if (CanDropDown()) {
        if (!fEditFrame || GetArrowRect().HitTest(clic))
            DoDropDown(clic);
    } else if (!fEditFrame || !fEditFrame->HasChanged()) {
        DoLoseFocus(nullptr);
    }
    return true;
}

void VDropDown::DoLoseFocus(VFrame* next)
{
    VListControl::DoLoseFocus(next);
    DeleteEditFrame(next);
    if (fVisible)
        Redraw(RedrawMode::kInvalidate);
}

bool VDropDown::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    switch (command) {
    // The window stays until HandleDropDown closes it, so a sender inside it can still return.
    case kMsgClose: fOpen = false; return true;
    case kMsgListLineChanged:
        DoUpdate();
        Redraw(RedrawMode::kNow);
        return true;
    default: return VListControl::DoCommand(sender, command, parameter);
    }
}

void VDropDown::Cancel()
{
    // Tells a list that was given up from one that kMsgClose ended, which leaves this flag alone.
    fCancelled = true;
    fOpen = false;
}

/// Below the control, or above it when it doesn't fit there. In global coordinates.
VRect VDropDown::PlaceDropWindow() const
{
    VPoint corner;
    GetPosInDesktop(corner);
    // A control may start off the screen, where no screen answers.
    const VPoint* screen = VSystem::GetScreenWidth(&corner) > 0 ? &corner : nullptr;
    const int32_t screenWidth = VSystem::GetScreenWidth(screen);
    const int32_t screenHeight = VSystem::GetScreenHeight(screen);
    const int32_t x = corner.GetX();
    const int32_t y = corner.GetY();

    // The larger of the spaces below and above. On a screen 768 high with a menu bar of 20, a
    // control at y 700 and 20 high has 48 below and 680 above, so the room is 676.
    const int32_t room = std::max(screenHeight - y - fHeight, y - VSystem::GetMenuBarHeight(false)) - 2 * kListGap;
    const int32_t width = GetDropWindowWidth(screenWidth);
    const int32_t height = GetDropWindowHeight(room);
    const int32_t below = y + fHeight + kListGap;
    // A list that would pass the right edge of the screen is aligned with the control's right side
    // instead. In the example above, a list 200 high would end at 922, so it goes above, to y 498.
    return MakeRect(x + width + kListGap > screenWidth ? x + fWidth - kListGap - width : x + kListGap,
                    below + height > screenHeight ? y - height - kListGap : below, width, height);
}

void VDropDown::OpenDropWindow(StdLook look)
{
    fDropWindow = new VDropWindow(this);
    fDropWindow->SetLook(look);
    fDropWindow->SetFocusManager(GetFocusManager());
    const VRect place = PlaceDropWindow();
    fDropWindow->SetCoords(place.GetX(), place.GetY(), place.GetWidth(), place.GetHeight(), RedrawMode::kInvalidate);
    // Filled after it has its size and before it is shown.
    DoInitDropDown(fDropWindow);
    fDropWindow->SetVisible(true);
}

void VDropDown::CloseDropWindow()
{
    // The member is null before the window is taken down, so a call that comes back here meanwhile
    // finds nothing to close.
    std::unique_ptr<VDropWindow> window(std::exchange(fDropWindow, nullptr));
    if (!window)
        return;
    window->DoDispose();
    // A window that goes gives up the application's focus, which this one never had.
    VFocusMgr* const focus = gCurFocus;
    window.reset();
    gCurFocus = focus;
}

void VDropDown::HandleDropDown(VClic& clic)
{
    StdLook look;
    // The painter is needed just for its look, and its scope ends before the loop starts.
    if (const StPainter painter{*this})
        look = painter->GetLook();
    else
        return Cancel();

    const platform::PortScope port(platform::GetGWorld());
    const std::weak_ptr<void> life = WatchLife();
    fArrowPressed = GetArrowRect().HitTest(clic);
    Redraw(RedrawMode::kNow);
    OpenDropWindow(look);
    // Must be set before Run, which returns at once while fOpen is false.
    fOpen = true;
    fCancelled = fCommitted = false;

    gUiHost->WNEDeTrap();
    EventLoop(*this).Run();
    // Pairs with WNEDeTrap and uses no member, so it runs even when the control is gone.
    gUiHost->WNEReTrap();

    if (!life.expired()) {
        fArrowPressed = false;
        DoDeInitDropDown();
        CloseDropWindow();
    }
    // Drops clicks and keys still waiting from the time of the list, so they don't act on whatever
    // is underneath.
    platform::FlushEvents(platform::kMouseDownMask | platform::kKeyDownMask | platform::kKeyUpMask);
}
