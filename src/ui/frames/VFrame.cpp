/*
 * Implements the base frame: a rectangle in a tree of views, with a position relative to its
 * parent and one derived from it for the window. Commands, lookups and focus requests climb the
 * parent chain until an ancestor answers, and fail where there is no parent. The frame itself
 * caches only whether it has the focus. Moves and size changes invalidate the old area before the
 * fields change and redraw the new one afterwards. Commands can dispose of frames, so code that
 * runs after one leans on the answer or on life tokens.
 */
#include "ui/frames/VFrame.h"

#include "core/strings/VString.h"
#include "platform/windows/Windows.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"
#include "ui/commands/VCommand.h"
#include "ui/events/VClic.h"
#include "ui/windows/VCursor.h"
#include "ui/windows/VWindow.h"

#include <cstdlib>

namespace {

constexpr int32_t kPixelsPerWheelNotch = 48;
constexpr int32_t kLeastHeightForWheel = 6;
constexpr int32_t kGrowIconTolerance = 3;

constexpr int16_t kEditTextList = 9002;
constexpr int16_t kUndoItem = 1;
constexpr int16_t kRedoItem = 2;

} // namespace

VFrame::VFrame(VView* parent, const VRect* rect)
    : fParent(parent)
{
    if (rect) {
        // A given rectangle sets place and size; without one the frame covers its parent from the
        // parent's origin.
        rect->GetCoords(fX, fY, fWidth, fHeight);
    } else if (parent) {
        fWidth = parent->GetWidth();
        fHeight = parent->GetHeight();
    }
    // A frame whose construction fails is never destroyed, so it can't stay among its parent's children.
    try {
        if (parent) {
            parent->AddChild(this);
            parent->GetPosInWindow(fWindowX, fWindowY);
        }
        // Until here fWindowX holds the parent's place: a parent at 100 and an fX of 20 give 120.
        fWindowX = AddCoords(fWindowX, fX);
        fWindowY = AddCoords(fWindowY, fY);
        VFrame::Redraw(RedrawMode::kInvalidate);
    } catch (...) {
        if (parent)
            parent->RemoveChild(this);
        throw;
    }
}

VFrame::~VFrame()
{
    // Sent while fParent is still set, because the message reaches the ancestors only through it.
    // The qualified call is no restriction, as derived parts are already gone.
    VFrame::DoCommand(this, kMsgFrameGone, 0);
    if (fParent)
        fParent->RemoveChild(this);
}

void DisposeFrame(VFrame* frame)
{
    // Runs before the destructor, while the derived parts of the frame still exist. Null is
    // accepted and does nothing.
    if (frame)
        frame->DoDispose();
    delete frame;
}

VFrame* VFrame::Clone(VView* parent, VPainter* painter)
{
    return CopiedFrame(new VFrame(parent), parent, this, painter);
}

// Sets fParent without adding the frame to the parent's children, so that must have happened
// already, as it does in the constructor. The window position is taken over as it is and holds
// until the next UpdateCoords.
void VFrame::Copy(VView* parent, VFrame* source, VPainter*)
{
    fX = source->fX;
    fY = source->fY;
    fWidth = source->fWidth;
    fHeight = source->fHeight;
    fWindowX = source->fWindowX;
    fWindowY = source->fWindowY;
    fCursor = source->fCursor;
    fClickable = source->fClickable;
    // Uses the setter, so that a change is announced. The message goes up the present parent
    // chain, since fParent is assigned only further down.
    SetFocusable(source->fFocusable);
    fID = source->fID;
    fLook = source->fLook;
    fVisible = source->fVisible;
    fVisibleToUser = source->fVisibleToUser;
    fHidden = source->fHidden;
    fParent = parent;
    if (source->fTitle)
        SetTitle(*source->fTitle);
}

void VFrame::SetParent(VView* parent)
{
    if (parent == fParent)
        return;
    // The old chain must hear this, so it goes out before fParent changes.
    DoCommand(this, kMsgFrameGone, 0);
    if (fParent)
        Redraw(RedrawMode::kInvalidate);
    VFrame::SetParentDirect(parent);
    if (fParent)
        Redraw(RedrawMode::kInvalidate);
}

void VFrame::SetParentDirect(VView* parent)
{
    if (parent == fParent)
        return;
    // The new parent takes the frame before the old one lets it go, so that a want of memory leaves it where it was.
    // Each parent sees the frame as its own child while it adds or removes it.
    VView* const previous = fParent;
    if (parent) {
        fParent = parent;
        try {
            parent->AddChild(this);
        } catch (...) {
            // Called although the add failed, in case the frame was listed before the exception.
            // The qualified name bypasses any override in the parent's class.
            parent->VView::RemoveChild(this);
            fParent = previous;
            throw;
        }
        fParent = previous;
    }
    if (previous)
        previous->RemoveChild(this);
    fParent = parent;
    // Needs the new fParent, from which the window position is worked out. A frame left without a
    // parent keeps its last window position.
    if (parent)
        UpdateCoords(parent->IsAScrolledView());
}

VWindow* VFrame::GetParentWindow() const
{
    return fParent ? fParent->GetParentWindow() : nullptr;
}

platform::Window* VFrame::GetParentMacHwnd() const
{
    const VWindow* window = GetParentWindow();
    return window ? window->GetParentMacHwnd() : nullptr;
}

FramePlacement VFrame::GetPlacement() const
{
    return {fX, fY, fWidth, fHeight, fWindowX, fWindowY};
}

void VFrame::SetPos(int32_t x, int32_t y, RedrawMode mode)
{
    if (x == fX && y == fY)
        return;
    // The area being left is only invalidated, even for kNow; the requested mode applies to the
    // new place.
    if (fParent && mode != RedrawMode::kNone)
        Redraw(RedrawMode::kInvalidate);
    fX = x;
    fY = y;
    if (fParent) {
        UpdateCoords(fParent->IsAScrolledView());
        Redraw(mode);
    } else {
        // Without a parent the window position is the origin, whatever fX and fY are.
        fWindowX = fWindowY = 0;
    }
}

void VFrame::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    if (width == fWidth && height == fHeight)
        return;
    // Read once, so that the redraws before and after the change go by the same answer.
    const bool shows = VFrame::IsVisible();
    if (shows && mode != RedrawMode::kNone)
        Redraw(RedrawMode::kInvalidate);
    fWidth = width;
    fHeight = height;
    if (shows)
        Redraw(mode);
}

void VFrame::SetPosByOffset(int32_t dx, int32_t dy, RedrawMode mode)
{
    SetPos(AddCoords(fX, dx), AddCoords(fY, dy), mode);
}

void VFrame::SetCoords(int32_t x, int32_t y, int32_t width, int32_t height, RedrawMode mode)
{
    SetPos(x, y, mode);
    SetSize(width, height, mode);
}

// Must run again whenever the frame moves or changes parent. With the parent at 50 in the window,
// fX 30 and a scroll of 20, the frame lands at 60; in a parent that isn't scrolled, at 80.
void VFrame::UpdateCoords(bool parentIsScrolled)
{
    if (!fParent)
        return;
    const FramePlacement parent = fParent->GetPlacement();
    fWindowX = SubtractCoords(AddCoords(parent.fWindowX, fX), parentIsScrolled ? parent.fScrollX : 0);
    fWindowY = SubtractCoords(AddCoords(parent.fWindowY, fY), parentIsScrolled ? parent.fScrollY : 0);
}

void VFrame::GetPosInWindow(int32_t& x, int32_t& y) const
{
    x = fWindowX;
    y = fWindowY;
}

void VFrame::GetPosInDesktop(int32_t& x, int32_t& y) const
{
    platform::Window* window = GetParentMacHwnd();
    const platform::Rect content = window ? platform::GetWindowContentBounds(window) : platform::Rect{};
    x = AddCoords(fWindowX, content.left);
    y = AddCoords(fWindowY, content.top);
}

void VFrame::GetPosInDesktop(VPoint& point) const
{
    int32_t x, y;
    GetPosInDesktop(x, y);
    point.SetPos(x, y);
}

// Relative to the frame's top left corner: a mouse at 500 over a frame that starts at 420 gives
// 80. Left of or above the frame the results are negative.
void VFrame::GetMousePosition(int32_t& x, int32_t& y)
{
    VPoint origin;
    GetPosInDesktop(origin);
    VSystem::GetMousePosition(x, y);
    x = SubtractCoords(x, origin.GetX());
    y = SubtractCoords(y, origin.GetY());
}

// Takes a point in the parent's coordinates. The far edges are outside: fX 10 and width 5 cover 10
// to 14. Subtracting in 64 bits keeps extreme coordinates from overflowing.
bool VFrame::HitTest(const VPoint& point) const
{
    const int64_t x = int64_t{point.GetX()} - fX;
    const int64_t y = int64_t{point.GetY()} - fY;
    return x >= 0 && x < fWidth && y >= 0 && y < fHeight;
}

// Takes a point that is already relative to the frame's own corner.
bool VFrame::HitTestNoOffset(const VPoint& point) const
{
    return point.GetX() >= 0 && point.GetX() < fWidth && point.GetY() >= 0 && point.GetY() < fHeight;
}

bool VFrame::Overlaps(const VFrame& other) const
{
    return VRect(*this).Overlaps(VRect(other));
}

bool VFrame::HasGrowIcon() const
{
    const VWindow* window = GetParentWindow();
    // The frame's bottom right corner may be at most 2 pixels off the window's: in a window 400
    // wide, a right edge from 398 to 402 qualifies.
    return window && window->HasGrowIcon()
           && std::abs(int64_t{fWindowX} + fWidth - window->GetWidth()) < kGrowIconTolerance
           && std::abs(int64_t{fWindowY} + fHeight - window->GetHeight()) < kGrowIconTolerance;
}

void VFrame::SetVisible(bool visible)
{
    if (visible == fVisible)
        return;
    SetHidden(!visible);
    fVisible = visible;
    Redraw(RedrawMode::kInvalidate);
}

void VFrame::SetTitle(const VString& title)
{
    if (!fTitle)
        fTitle = std::make_unique<VStr<255>>();
    *fTitle = title;
    if (VFrame::IsVisible())
        Redraw(RedrawMode::kInvalidate);
}

bool VFrame::DoMouseChildren(VClic& clic)
{
    if (clic.IsUp())
        return clic.IsLeft() ? DoLeftMouseUp(clic) : DoRightMouseUp(clic);
    return clic.IsLeft() ? DoLeftMouse(clic) : DoRightMouse(clic);
}

bool VFrame::DoMouseWheel(VClic& clic)
{
    if (fHeight < kLeastHeightForWheel)
        return false;
    FrameScroll scroll(*this);
    // A delta of 2 becomes -96, sent as a horizontal scroll when shift is held. The command may
    // dispose of this frame, so only locals are used after it.
    const bool scrolled =
        DoCommand(this, clic.GetShiftKey() ? kMsgScrollH : kMsgScrollV, -clic.GetWheelDelta() * kPixelsPerWheelNotch);
    scroll.End();
    return scrolled;
}

// The token is made at the first request, so frames that nobody watches don't pay for one. The
// frame holds the only strong reference, which is why the token expires with it.
std::weak_ptr<void> VFrame::WatchLife() const
{
    if (!fLife)
        fLife = std::make_shared<bool>();
    return fLife;
}

FrameScroll::FrameScroll(VFrame& frame)
{
    // The frame and all its ancestors are recorded, innermost first, before the first command is
    // sent, as any of them may be gone by the end.
    for (VFrame* step = &frame; step; step = step->GetParent())
        fLives.emplace_back(step, step->WatchLife());
    frame.DoCommand(&frame, kMsgBeginScroll, 0);
}

void FrameScroll::End()
{
    // Only the nearest survivor gets the message, and passes it up the chain as usual. If the
    // frame went but its parent stayed, the parent gets it; if all are gone, nobody does.
    for (const auto& [frame, life] : fLives) {
        if (!life.expired()) {
            frame->DoCommand(frame, kMsgEndScroll, 0);
            return;
        }
    }
}

// The point is ignored here, so a caller to whom it matters tests it first. A frame that isn't
// clickable is returned only when clickableOnly is false.
VFrame* VFrame::GetTargetFrame(const VPoint&, bool clickableOnly) const
{
    return VFrame::IsVisible() && (fClickable || !clickableOnly) ? Self() : nullptr;
}

VFrame* VFrame::GetDropFrame(const VPoint& point) const
{
    return VFrame::IsVisible() && VFrame::HitTestNoOffset(point) ? Self() : nullptr;
}

void VFrame::DoCursorChildren(VClic& clic, bool entering)
{
    if (entering)
        DoCursorIn(clic);
    else
        DoCursorMove(clic);
}

void VFrame::DoCursorIn(VPoint& point)
{
    gCursor->SetCursor(FindCursor(point));
}

KeyResult VFrame::TryKey(VKeySwitch& key)
{
    VFrame* frame = this;
    KeyResult result;
    // Each frame that leaves the key alone passes it to its grabber, and the last answer counts.
    // The grabbers must not form a circle, or an unhandled key would never stop. After any other
    // result the frame isn't touched again.
    while ((result = frame->DoKey(key)) == KeyResult::kNotHandled && frame->fKeyGrabber)
        frame = frame->fKeyGrabber;
    return result;
}

void VFrame::SetFocusable(bool focusable)
{
    // Announced only on a change, and before the field is set, so a receiver that looks at the
    // frame still sees the old value.
    if (focusable != fFocusable)
        DoCommand(this, kMsgSetFocusable, focusable);
    fFocusable = focusable;
}

bool VFrame::AskFocus()
{
    if (fFocused)
        return true;
    // Asking may dispose of this frame, and then the focus is refused: only a grant finds it still there.
    const bool granted = DoCommand(this, kMsgAskFocus, 0);
    if (granted)
        fFocused = true;
    return granted;
}

void VFrame::DoTakeFocus()
{
    // Set before the message, so whoever receives it finds the frame already focused. Unlike
    // AskFocus, this can't be refused.
    fFocused = true;
    DoCommand(this, kMsgFocusTaken, 0);
}

void VFrame::DoLoseFocus(VFrame* next)
{
    fFocused = false;
    // The frame that follows travels as an integer and must be cast back to VFrame* by the
    // receiver.
    DoCommand(this, kMsgFocusLost, reinterpret_cast<intptr_t>(next));
}

void VFrame::SetFocusNotify(bool listen)
{
    DoCommand(this, kMsgSetFocusNotify, listen);
}

void VFrame::SetDefaultFocus()
{
    DoCommand(this, kMsgSetDefaultFocus, 0);
}

template <class Result>
Result* VFrame::Ask(int32_t message) const
{
    Result* result = nullptr;
    // The address of the local pointer is the parameter, and the ancestor that answers writes
    // through it. It must write a pointer of exactly the type Result. A command that returns false
    // yields null, even if something was written.
    return Self()->DoCommand(Self(), message, reinterpret_cast<intptr_t>(&result)) ? result : nullptr;
}

VFrame* VFrame::GetDefaultFocus()
{
    return Ask<VFrame>(kMsgGetDefaultFocus);
}

VFrame* VFrame::GetFocusFrame()
{
    return Ask<VFrame>(kMsgGetFocusFrame);
}

VFocusMgr* VFrame::GetFocusManager() const
{
    return Ask<VFocusMgr>(kMsgGetFocusManager);
}

bool VFrame::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // The sender is passed on unchanged, so an ancestor can tell where the command began. Without
    // a parent the answer is false, which makes AskFocus refuse and Ask return null.
    return fParent && fParent->DoCommand(sender, command, parameter);
}

VCommand* VFrame::FindCommand(int32_t command) const
{
    return fParent ? fParent->FindCommand(command) : nullptr;
}

VShortcut* VFrame::FindShortcut(int32_t command) const
{
    return fParent ? fParent->FindShortcut(command) : nullptr;
}

void VFrame::SetCommandEnabled(int32_t command, bool enabled, RedrawMode mode)
{
    // The command belongs to an ancestor, so the change shows wherever else it is used. An unknown
    // number is ignored.
    if (VCommand* found = FindCommand(command))
        found->SetEnabled(enabled, mode);
}

void VFrame::SetCommandName(int32_t command, const VString& name, RedrawMode mode)
{
    if (VCommand* found = FindCommand(command))
        found->SetName(name, mode);
}

void VFrame::GetCommandName(VString& name, int32_t command) const
{
    name.Clear();
    if (const VCommand* found = FindCommand(command))
        found->GetName(name);
}

void VFrame::SetCommandLong(int32_t command, int32_t value, RedrawMode mode)
{
    if (VCommand* found = FindCommand(command))
        found->SetLong(nullptr, value, mode);
}

int32_t VFrame::GetCommandLong(int32_t command) const
{
    const VCommand* found = FindCommand(command);
    // A result of 0 can mean either that value or that no command was found.
    return found ? found->GetLong() : 0;
}

void VFrame::SetCommandString(int32_t command, const VString& text, RedrawMode mode)
{
    if (VCommand* found = FindCommand(command))
        found->SetString(nullptr, text, mode);
}

void VFrame::GetCommandString(VString& text, int32_t command) const
{
    // Cleared first, so an unknown command gives an empty text and not the caller's old one.
    text.Clear();
    if (const VCommand* found = FindCommand(command))
        found->GetString(text);
}

void VFrame::GetUndoString(VString& text) const
{
    gResFile->GetString(text, kEditTextList, kUndoItem);
}

void VFrame::GetRedoString(VString& text) const
{
    gResFile->GetString(text, kEditTextList, kRedoItem);
}
