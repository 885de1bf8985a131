/*
 * Keeps a 64-bit scroll position and content extent for a view, and translates between its frame
 * and its content. A scroll key goes to the parent as a command; the scroller asks back for the
 * adjusted amount and then moves the position through DoScroll or DoFastScroll. Incoming points
 * have the content position added and painter offsets have it subtracted, so both rest on
 * GetContentX and GetContentY. A bound extent follows the frame and is brought up to date when the
 * frame is resized or the scroll parameters are asked for.
 */
#include "ui/scrolling/VScrolledView.h"

#include "graphics/painters/VPainter.h"
#include "platform/base/Saturate.h"
#include "ui/events/VClic.h"
#include "ui/events/VKeySwitch.h"
#include "ui/scrolling/VViewScroller.h"

#include <algorithm>

namespace {

constexpr int32_t kScrollStep = 20;
constexpr int32_t kPageOverlap = 10;

/// One direction of the view.
struct Axis {
    int64_t fPosition;
    int64_t fFrame;
    int64_t fContent;

    int64_t LastPosition() const { return std::max<int64_t>(fContent - fFrame, 0); }

    // Cuts the amount to the room left, lets the hook snap it, then cuts it again, because the
    // hook may round past an end. The result is the distance that may really be moved, and 0 means
    // stay.
    template <class Snap>
    int64_t Adjust(int64_t amount, Snap snap) const
    {
        if (amount == 0)
            return 0;
        // Not limited to 0: when the content fits, this is negative, and at position 0 the test
        // below turns the resulting backward move into 0.
        const int64_t last = fContent - fFrame;
        // At position 90 with a last position of 100, an amount of 20 becomes 10 and one of -200
        // becomes -90. From a position beyond the end, say 150, an amount of 20 gives -50 and
        // pulls the view back.
        const int64_t snapped = snap(fPosition + amount > last ? last - fPosition : std::max(amount, -fPosition));
        if (snapped == 0 || (snapped < 0 ? fPosition < 1 : fPosition >= last))
            return 0;
        return std::clamp<int64_t>(fPosition + snapped, 0, LastPosition()) - fPosition;
    }
};

} // namespace

VScrolledView::VScrolledView(VView* scroller)
    : VView(scroller)
{
}

VFrame* VScrolledView::Clone(VView* parent, VPainter* painter)
{
    return CopiedFrame(new VScrolledView(parent), parent, this, painter);
}

void VScrolledView::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VView::Copy(parent, source, painter);
    if (source->IsAScrolledView())
        CopyVirtualGeometry(static_cast<const VScrolledView&>(*source));
}

void VScrolledView::CopyVirtualGeometry(const VScrolledView& other)
{
    fBindWidth = other.fBindWidth;
    fBindHeight = other.fBindHeight;
    fVirtualX = other.fVirtualX;
    fVirtualY = other.fVirtualY;
    fVirtualWidth = other.fVirtualWidth;
    fVirtualHeight = other.fVirtualHeight;
}

VViewScroller* VScrolledView::GetScroller() const
{
    return dynamic_cast<VViewScroller*>(fParent);
}

FramePlacement VScrolledView::GetPlacement() const
{
    return {fX, fY, fWidth, fHeight, fWindowX, fWindowY, GetContentX(), GetContentY()};
}

void VScrolledView::GetVirtualPos(int64_t& x, int64_t& y) const
{
    x = fVirtualX;
    y = fVirtualY;
}

int32_t VScrolledView::GetContentX() const
{
    // Subtracted in 64 bits and only then narrowed: position 3000000050 with origin 3000000000
    // gives 50.
    return Saturate<int32_t>(fVirtualX - GetOriginX());
}

int32_t VScrolledView::GetContentY() const
{
    return Saturate<int32_t>(fVirtualY - GetOriginY());
}

void VScrolledView::SetVirtualPos(int64_t x, int64_t y, bool notify, RedrawMode mode)
{
    // The limit here is the whole extent, not the extent less the frame; the tighter limit is
    // applied by UpdateHScrollParms and UpdateVScrollParms.
    x = std::max<int64_t>(std::min(x, fVirtualWidth), 0);
    y = std::max<int64_t>(std::min(y, fVirtualHeight), 0);
    if (x == fVirtualX && y == fVirtualY)
        return;
    fVirtualX = x;
    fVirtualY = y;
    DoVirtualPosChanged();
    UpdateChildCoords();
    if (notify)
        LayOutScroller(mode);
}

void VScrolledView::xSetVirtualPosByOffset(int64_t dx, int64_t dy)
{
    // Kept within half the 64-bit range, so adding another amount of up to half the range can't
    // overflow.
    fVirtualX = std::clamp<int64_t>(fVirtualX + dx, INT64_MIN / 2, INT64_MAX / 2);
    fVirtualY = std::clamp<int64_t>(fVirtualY + dy, INT64_MIN / 2, INT64_MAX / 2);
    DoVirtualPosChanged();
}

void VScrolledView::UpdateChildCoords()
{
    if (fParent)
        UpdateCoords(fParent->IsAScrolledView());
}

void VScrolledView::LayOutScroller(RedrawMode mode)
{
    if (VViewScroller* scroller = GetScroller())
        scroller->ResetSize(mode);
}

void VScrolledView::SetVirtualSize(int64_t width, int64_t height, bool bind, RedrawMode mode)
{
    if (width == fVirtualWidth && height == fVirtualHeight)
        return;
    if (bind) {
        fBindWidth = width == kBound;
        fBindHeight = height == kBound;
    }
    width = fBindWidth ? fWidth : width;
    height = fBindHeight ? fHeight : height;
    // Compared again because kBound has now become a real size, which may be the one already held;
    // then no layout is needed.
    if (width == fVirtualWidth && height == fVirtualHeight)
        return;
    fVirtualWidth = width;
    fVirtualHeight = height;
    if (bind && fParent)
        fParent->DoCommand(this, kMsgLayOut, static_cast<intptr_t>(mode));
}

void VScrolledView::SetVirtualWidth(int64_t width, bool bind, RedrawMode mode)
{
    // A bound height is passed as kBound, because its current number would clear fBindHeight when
    // bind is true.
    if (width != fVirtualWidth)
        SetVirtualSize(width, fBindHeight ? kBound : fVirtualHeight, bind, mode);
}

void VScrolledView::SetVirtualHeight(int64_t height, bool bind, RedrawMode mode)
{
    if (height != fVirtualHeight)
        SetVirtualSize(fBindWidth ? kBound : fVirtualWidth, height, bind, mode);
}

void VScrolledView::BindVirtualWidth(bool bound)
{
    // Only the flag changes here; the layout reaches UpdateHScrollParms, which sets a bound width
    // to the frame's.
    if (std::exchange(fBindWidth, bound) != bound)
        LayOutScroller(RedrawMode::kInvalidate);
}

void VScrolledView::BindVirtualHeight(bool bound)
{
    if (std::exchange(fBindHeight, bound) != bound)
        LayOutScroller(RedrawMode::kInvalidate);
}

void VScrolledView::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    // The frame comes first, as bound extents are read from it. Passing kBound for them keeps
    // their flags set although bind is true.
    VView::SetSize(width, height, mode);
    SetVirtualSize(fBindWidth ? kBound : fVirtualWidth, fBindHeight ? kBound : fVirtualHeight, true, RedrawMode::kNone);
}

int32_t VScrolledView::GetScrollWidth(bool)
{
    return kScrollStep;
}

int32_t VScrolledView::GetScrollHeight(bool)
{
    return kScrollStep;
}

int32_t VScrolledView::GetPageWidth(bool)
{
    return fWidth - kPageOverlap;
}

int32_t VScrolledView::GetPageHeight(bool)
{
    return fHeight - kPageOverlap;
}

int64_t VScrolledView::CallAdjustHAmount(int64_t dx)
{
    return Axis{fVirtualX, fWidth, fVirtualWidth}.Adjust(dx, [this](int64_t amount) { return AdjustHAmount(amount); });
}

int64_t VScrolledView::CallAdjustVAmount(int64_t dy)
{
    return Axis{fVirtualY, fHeight, fVirtualHeight}.Adjust(dy,
                                                           [this](int64_t amount) { return AdjustVAmount(amount); });
}

void VScrolledView::UpdateHScrollParms(int64_t* position, int64_t* maximum, int32_t* page)
{
    // A bound width must be right before the maximum is worked out from it.
    if (fBindWidth)
        SetVirtualWidth(fWidth, false, RedrawMode::kInvalidate);
    *maximum = Axis{fVirtualX, fWidth, fVirtualWidth}.LastPosition();
    *position = std::clamp<int64_t>(fVirtualX, 0, *maximum);
    *page = fWidth;
    // Writes the limited position back: at 150 with content 200 and frame 100, both maximum and
    // position become 100. Notify is false because the scroller's ResetSize calls this and would
    // be entered again.
    SetVirtualX(*position, false, RedrawMode::kInvalidate);
}

void VScrolledView::UpdateVScrollParms(int64_t* position, int64_t* maximum, int32_t* page)
{
    if (fBindHeight)
        SetVirtualHeight(fHeight, false, RedrawMode::kInvalidate);
    *maximum = Axis{fVirtualY, fHeight, fVirtualHeight}.LastPosition();
    *position = std::clamp<int64_t>(fVirtualY, 0, *maximum);
    *page = fHeight;
    SetVirtualY(*position, false, RedrawMode::kInvalidate);
}

void VScrolledView::DoScroll(int64_t dx, int64_t dy)
{
    xSetVirtualPosByOffset(dx, dy);
    UpdateChildCoords();
}

void VScrolledView::DoFastScroll(VPainter*, int64_t dx, int64_t dy)
{
    if (dx != 0 || dy != 0)
        VScrolledView::DoScroll(dx, dy);
}

bool VScrolledView::DoScrollKey(VKeySwitch& key)
{
    if (!fParent)
        return false;
    // Going through the parent keeps the scroll bars in step with the view. The key counts as
    // handled even if there was nothing left to scroll.
    const auto scroll = [this](FrameMessage message, intptr_t amount) {
        fParent->DoCommand(this, message, amount);
        return true;
    };
    switch (key.GetKeyCode()) {
    // The whole height is more than is needed, and the adjustment cuts it: from position 300 in a
    // height of 1000, -1000 becomes -300.
    case kKeyHome: return scroll(kMsgScrollV, static_cast<intptr_t>(-fVirtualHeight));
    case kKeyEnd: return scroll(kMsgScrollV, static_cast<intptr_t>(fVirtualHeight));
    case kKeyPageUp: return scroll(kMsgScrollV, -GetPageHeight(true));
    case kKeyPageDown: return scroll(kMsgScrollV, GetPageHeight(false));
    case kKeyLeft: return scroll(kMsgScrollH, -GetScrollWidth(true));
    case kKeyRight: return scroll(kMsgScrollH, GetScrollWidth(false));
    case kKeyUp: return scroll(kMsgScrollV, -GetScrollHeight(true));
    case kKeyDown: return scroll(kMsgScrollV, GetScrollHeight(false));
    default: return false;
    }
}

void VScrolledView::Redraw(RedrawMode mode)
{
    // The rectangle below is the frame's, so it goes to VFrame::RedrawRect rather than to this
    // class's, which takes content coordinates.
    if (mode == RedrawMode::kLater)
        RedrawLater(*this);
    else
        VFrame::RedrawRect(0, 0, fWidth, fHeight, mode);
}

void VScrolledView::RedrawRect(int32_t x, int32_t y, int32_t width, int32_t height, RedrawMode mode)
{
    platform::Window* window = mode == RedrawMode::kNone || !fParent ? nullptr : GetParentMacHwnd();
    const LongRect inFrame = LongRect::At(int64_t{x} - GetContentX(), int64_t{y} - GetContentY(), width, height);
    const int32_t left = std::max(inFrame.left, 0);
    const int32_t top = std::max(inFrame.top, 0);
    const int32_t right = std::min(inFrame.right, fWidth);
    const int32_t bottom = std::min(inFrame.bottom, fHeight);
    if (!window || left >= right || top >= bottom)
        return;

    const VRect rect(fWindowX + left, fWindowY + top, right - left, bottom - top);
    if (mode == RedrawMode::kLater)
        return fParent->RedrawLater(rect);

    // Stays false unless the rectangle is painted at once, so a paint that found no painter is
    // reported below like one that was never tried.
    bool painted = false;
    if (mode == RedrawMode::kNow) {
        VRegion part;
        GetVisibleRegion(part);
        part.Intersect(rect);
        if (part.IsEmpty())
            return;
        painted = PaintPartNow(part);
    }
    SetWindowValidRect(window, &rect, painted);
}

bool VScrolledView::PaintPartNow(const VRegion& part)
{
    // Asks the base class, so the painter comes without the content offset that this class's
    // GetPainter adds.
    VPainter* painter = VView::GetPainter();
    if (!painter)
        return false;
    painter->SaveClip();
    painter->ClipVRegionDirect(part);
    painter->BeginOffscreen(this);
    // Only this part is copied back, so nothing else need be painted.
    VRegion inFrame = part;
    inFrame.SetPosByOffset(-fWindowX, -fWindowY);
    painter->ClipVRegion(inFrame, true);
    DoPaintChildren(painter);
    painter->EndOffscreen();
    painter->RestoreClip();
    ReleasePainter();
    return true;
}

VPainter* VScrolledView::GetPainter()
{
    VPainter* painter = VView::GetPainter();
    // At content position 50 the offset is -50, so a child at content 60 is drawn at 10 in the
    // frame.
    if (painter)
        painter->AddOffset(SubtractCoords(0, GetContentX()), SubtractCoords(0, GetContentY()));
    return painter;
}

void VScrolledView::ScrollPixels(int32_t dx, int32_t dy, VRegion& update)
{
    VView::ScrollPixels(dx, dy, update);
    update.SetPosByOffset(GetContentX(), GetContentY());
}

VPoint VScrolledView::ToContent(const VPoint& point) const
{
    return {AddCoords(point.GetX(), GetContentX()), AddCoords(point.GetY(), GetContentY())};
}

void VScrolledView::GetMousePosition(int32_t& x, int32_t& y)
{
    VView::GetMousePosition(x, y);
    ToContent({x, y}).GetPos(x, y);
}

bool VScrolledView::DoMouseChildren(VClic& clic)
{
    // The event itself is changed and isn't shifted back here, so it must not be used as a frame
    // position afterwards.
    clic.SetPosByOffset(GetContentX(), GetContentY());
    return VView::DoMouseChildren(clic);
}

bool VScrolledView::DoMouseWheelChildren(VClic& clic)
{
    clic.SetPosByOffset(GetContentX(), GetContentY());
    return VView::DoMouseWheelChildren(clic);
}

void VScrolledView::DoCursorChildren(VClic& clic, bool entering)
{
    clic.SetPosByOffset(GetContentX(), GetContentY());
    VView::DoCursorChildren(clic, entering);
}

void VScrolledView::DoDragChildren(VClic& clic)
{
    clic.SetPosByOffset(GetContentX(), GetContentY());
    DoDrag(clic);
}

VFrame* VScrolledView::GetTargetFrame(const VPoint& point, bool) const
{
    return VView::GetTargetFrame(ToContent(point), false);
}

VFrame* VScrolledView::GetDropFrame(const VPoint& point) const
{
    return VView::GetDropFrame(ToContent(point));
}

VFrame* VScrolledView::GetDragDropFrame(VDragDropDragger* dragger, const VPoint& point) const
{
    return VView::GetDragDropFrame(dragger, ToContent(point));
}

int32_t VScrolledView::RunTextPopUp(VResourceFile* file, int16_t menuID, int32_t x, int32_t y, bool mini)
{
    // The opposite of ToContent: content 470 at content position 450 is handed on as 20.
    return VView::RunTextPopUp(file, menuID, SubtractCoords(x, GetContentX()), SubtractCoords(y, GetContentY()), mini);
}
