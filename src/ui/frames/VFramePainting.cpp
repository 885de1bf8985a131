// How a frame is painted, and how it asks to be.

#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VPainter.h"
#include "platform/graphics/Drawing.h"
#include "platform/windows/Windows.h"
#include "ui/events/StPortSetter.h"
#include "ui/windows/VWindow.h"

#include <cstdlib>

void VFrame::DoPaint(VPainter* painter)
{
    painter->SetLineWidth(1);
    painter->SetLineStdColor(StdColor::kBlack);
    painter->SetFillStdColor(StdColor::kWhite);
    painter->DrawVRect(0, 0, fWidth, fHeight);
}

// The painter must already stand at this frame's origin. The clip is put back because siblings
// share the painter, but the look isn't: VView::PaintChild sets it anew for each child.
void VFrame::DoPaintChildren(VPainter* painter)
{
    if (!VFrame::IsVisible() || !painter->FrameIsInClip(*this))
        return;
    painter->SaveClip();
    painter->ClipFrame(*this, nullptr, true);
    painter->SetLook(fLook);
    DoPaint(painter);
    painter->RestoreClip();
}

void VFrame::Redraw(RedrawMode mode)
{
    if (mode == RedrawMode::kLater)
        RedrawLater(*this);
    else
        RedrawRect(0, 0, fWidth, fHeight, mode);
}

void VFrame::RedrawRect(int32_t x, int32_t y, int32_t width, int32_t height, RedrawMode mode)
{
    platform::Window* window = mode == RedrawMode::kNone ? nullptr : GetParentMacHwnd();
    if (!window)
        return;

    bool painted = false;
    // Paints the whole visible part, however small the rectangle asked for. While the painter is
    // lent out `painted` stays false, and the rectangle is marked invalid below instead of valid.
    if (mode == RedrawMode::kNow) {
        VRegion visible;
        GetVisibleRegion(visible);
        if (visible.IsEmpty())
            return;
        if (const StPainter painter{*this}) {
            PaintNow(*painter, visible);
            painted = true;
        }
    }
    const VRect rect(AddCoords(fWindowX, x), AddCoords(fWindowY, y), width, height);
    SetWindowValidRect(window, &rect, painted);
}

void VFrame::PaintNow(VPainter& painter, const VRegion& visible)
{
    // The painter comes in this frame's content coordinates, and a paint starts from a frame's own.
    const FramePlacement place = GetPlacement();
    // VView::DoPaintChildren takes the scroll off itself, so it is added back here; otherwise a
    // scrolled view would count it twice.
    painter.AddOffset(place.fScrollX, place.fScrollY);
    painter.SaveClip();
    painter.ClipVRegionDirect(visible);
    // What lies beneath a transparent frame is its parent's painting, so the parent paints,
    // clipped to this frame. The offset leads back to the parent's origin: with the parent at (10,
    // 20) in the window and the frame at (50, 60), it is (-40, -40).
    if (fTransparent && fParent) {
        const FramePlacement parent = fParent->GetPlacement();
        painter.AddOffset(SubtractCoords(parent.fWindowX, fWindowX), SubtractCoords(parent.fWindowY, fWindowY));
        painter.BeginOffscreen(fParent);
        painter.ClipFrame(*this);
        fParent->DoPaintChildren(&painter);
        painter.EndOffscreen(VRect(*this));
        painter.RestoreOffset();
    } else {
        painter.BeginOffscreen(this);
        DoPaintChildren(&painter);
        painter.EndOffscreen();
    }
    painter.RestoreClip();
    painter.RestoreOffset();
}

void VFrame::RedrawLater(const VFrame& frame)
{
    // The root uses kInvalidate because kLater would make Redraw climb back here without end.
    if (fParent)
        fParent->RedrawLater(frame);
    else
        frame.Self()->Redraw(RedrawMode::kInvalidate);
}

void VFrame::RedrawLater(const VRect& rect)
{
    if (fParent)
        fParent->RedrawLater(rect);
}

void VFrame::SetWindowValidRect(platform::Window* window, const VRect* rect, bool valid)
{
    if (fParent)
        fParent->SetWindowValidRect(window, rect, valid);
    else
        VWindow::SetValidRect(window, rect, valid);
}

// The recursion starts from the root's rectangle, and each level below cuts it to its own and
// takes out the siblings above it, so whatever covers an ancestor counts too. A frame spanning x
// 80 to 130 in a parent 100 wide keeps 80 to 100. The frame's own visibility isn't asked.
void VFrame::GetVisibleRegion(VRegion& region) const
{
    if (!fParent) {
        region = GetRectInWindow();
        return;
    }
    fParent->GetVisibleRegion(region);
    if (!region.IsEmpty()) {
        region.Intersect(GetRectInWindow());
        fParent->AdjustVisibleRegion(*this, region);
    }
}

void VFrame::ScrollPixels(int32_t dx, int32_t dy, VRegion& update)
{
    platform::Window* window = GetParentMacHwnd();
    // A move by the full width or height leaves no pixel worth keeping, so everything is to be
    // repainted. The widening matters for the lowest int32_t, whose absolute value doesn't fit in
    // 32 bits.
    if (!window || std::abs(int64_t{dx}) >= fWidth || std::abs(int64_t{dy}) >= fHeight) {
        update.FromRect(0, 0, fWidth, fHeight);
        return;
    }

    VRegion visible;
    GetVisibleRegion(visible);
    const StPortSetter port(platform::GetWindowPort(window));
    const platform::Region clip = platform::GetClip();
    // Clipped to the visible part, the scroll can't drag along pixels of frames that lie over this
    // one.
    platform::SetClip(visible.GetPixels());
    *update.GetRgnRef() = platform::ScrollRect(LongRect::At(fWindowX, fWindowY, fWidth, fHeight).Clamped(), dx, dy);
    platform::SetClip(clip);
    // Pixels that were waiting for an update are just as stale where they have moved to.
    const platform::Region stale = platform::GetWindowUpdateRegion(window) & visible.GetPixels();
    *update.GetRgnRef() = *update.GetRgnRef() | (stale.Moved(dx, dy) & visible.GetPixels());
    update.UpdateCoords();
    // Up to here the region is in window coordinates; the caller gets it in the frame's own.
    update.SetPosByOffset(-fWindowX, -fWindowY);
}

VPainter* VFrame::GetPainter()
{
    // The loan comes from the root, and each level adds its position on the way back down: a
    // parent at (10, 20) and a frame at (5, 5) give (15, 25). A null passes through untouched.
    VPainter* painter = fParent ? fParent->GetPainter() : nullptr;
    if (painter) {
        painter->SetLook(fLook);
        painter->AddOffset(fX, fY);
    }
    return painter;
}

void VFrame::ReleasePainter()
{
    if (fParent)
        fParent->ReleasePainter();
}

VLookHandler* VFrame::GetLookHandler() const
{
    // Looks ordered before kDefault are inherited, so the order of the enumeration matters.
    // Without a parent the frame's own value is looked up, whatever it is.
    return fLook < StdLook::kDefault && fParent ? fParent->GetLookHandler() : ::GetLookHandler(fLook);
}

bool VFrame::LooksActive() const
{
    return fParent && fParent->LooksActive();
}

void VFrame::StandardPaint(VPainter* painter, PaintMethod method, PaintStatus status, const VRect* rect, void* data)
{
    StandardText(painter, method, status, nullptr, rect, data);
}

void VFrame::StandardText(VPainter* painter, PaintMethod method, PaintStatus status, const VString* text,
                          const VRect* rect, void* data)
{
    if (rect)
        painter->StandardPaint(method, status, rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight(), text,
                               data);
    else
        painter->StandardPaint(method, status, 0, 0, fWidth, fHeight, text, data);
}
