// A view splitter's frames, bars and boxes, its scrolling, its messages and its copies.
#include "gridview/splitting/VViewSplitter.h"

#include "graphics/painters/VPainter.h"
#include "gridview/splitting/VSplitArea.h"
#include "gridview/splitting/VSplitBar.h"
#include "ui/scrolling/VScrollBar.h"

#include <cstdlib>
#include <utility>

namespace {

void KeepBox(VFrame*& box, bool wanted, VView* parent, bool horizontal)
{
    if (!wanted)
        DisposeFrame(std::exchange(box, nullptr));
    else if (!box)
        box = new VSplitArea(parent, horizontal);
}

/// A strip that can't move its pixels, because the scroll goes beyond its frame or moves its origin, stays dirty.
void FastScrollStrip(VScrolledView* strip, VPainter& painter, StdLook look, int64_t dx, int64_t dy)
{
    if (!strip)
        return;
    if (!strip->IsVisible())
        return strip->DoScroll(dx, dy);
    if (dx == 0 && dy == 0)
        return strip->SetDirty(false);
    if (!strip->KeepsOrigin(dx, dy) || std::abs(dx) >= strip->GetWidth() || std::abs(dy) >= strip->GetHeight())
        return strip->DoScroll(dx, dy);
    painter.SetLook(look);
    painter.AddOffset(SubtractCoords(strip->GetX() - strip->GetContentX(), static_cast<int32_t>(dx)),
                      SubtractCoords(strip->GetY() - strip->GetContentY(), static_cast<int32_t>(dy)));
    strip->DoFastScroll(&painter, dx, dy);
    painter.RestoreOffset();
}

} // namespace

VViewSplitter::VViewSplitter(VView* parent, bool showVertical, bool showHorizontal, bool showVSplitter,
                             bool showHSplitter)
    : VViewScroller(parent, showVertical, showHorizontal)
    , fHBoxShown(showHSplitter)
    , fVBoxShown(showVSplitter)
{
    UpdateSplitBoxes(false);
}

void VViewSplitter::_ReplaceFrame(VFrame*& place, VFrame* frame)
{
    if (frame == place)
        return;
    DisposeFrame(std::exchange(place, frame));
    if (frame)
        frame->SetParent(this);
}

void VViewSplitter::SetFrame(Place place, VFrame* frame, bool layOut)
{
    if (IsSplit())
        return;
    _ReplaceFrame(fFrames[place], frame);
    if (layOut)
        ResetSize(RedrawMode::kInvalidate);
}

void VViewSplitter::ShowFrame(Place place, bool show, bool layOut)
{
    VFrame* frame = fFrames[place];
    if (!frame)
        return;
    frame->SetVisible(show);
    frame->SetVisibleToUser(show);
    if (layOut)
        ResetSize(RedrawMode::kInvalidate);
}

VFrame* VViewSplitter::ForgetFrame(Place place, bool layOut)
{
    VFrame* frame = std::exchange(fFrames[place], nullptr);
    if (frame && layOut)
        ResetSize(RedrawMode::kInvalidate);
    return frame;
}

int32_t VViewSplitter::GetStripThickness(Place strip) const
{
    return IsShown(strip) ? SplitAxis{strip == kTop || strip == kBottom}.Extent(*fFrames[strip]) : 0;
}

VScrolledView* VViewSplitter::GetScrolledStrip(Place place) const
{
    VFrame* strip = fFrames[place];
    return strip && strip->IsAScrolledView() ? static_cast<VScrolledView*>(strip) : nullptr;
}

void VViewSplitter::RemoveChild(VFrame* child)
{
    VViewScroller::RemoveChild(child);
    std::replace(fFrames.begin(), fFrames.end(), child, static_cast<VFrame*>(nullptr));
    if (child == fHBox)
        fHBox = nullptr;
    if (child == fVBox)
        fVBox = nullptr;
    // Without any one of the three, there is no split to lay out.
    if (child == fSplitBar || child == fFirstPart || child == fSecondPart)
        fSplitBar = fFirstPart = fSecondPart = nullptr;
}

void VViewSplitter::SetTopLeftFrameVisibility(CornerVisibility visibility)
{
    if (std::exchange(fTopLeftVisibility, visibility) != visibility)
        ResetSize(RedrawMode::kInvalidate);
}

void VViewSplitter::SetMinSize(int32_t width, int32_t height)
{
    fMinWidth = width;
    fMinHeight = height;
}

bool VViewSplitter::HasRoomToSplit(bool horizontal) const
{
    const SplitAxis axis{horizontal};
    return GetMinimum(axis) == kNoMinimum || (axis.Extent(*this) - kSplitThickness) / 2 >= GetMinimum(axis);
}

/// A box is there when it is asked for and its scroll bar is there.
void VViewSplitter::UpdateSplitBoxes(bool redraw)
{
    KeepBox(fVBox, fVBoxShown && fVScrollBar, this, true);
    KeepBox(fHBox, fHBoxShown && fHScrollBar, this, false);
    if (redraw)
        ResetSize(RedrawMode::kInvalidate);
}

void VViewSplitter::ShowHScrollBar(bool show, bool redraw)
{
    if (IsSplit()) {
        fFirstPart->ShowHScrollBar(show, redraw);
        fSecondPart->ShowHScrollBar(show, redraw);
    } else {
        VViewScroller::ShowHScrollBar(show, false);
        UpdateSplitBoxes(redraw);
    }
}

void VViewSplitter::ShowVScrollBar(bool show, bool redraw)
{
    if (IsSplit()) {
        fFirstPart->ShowVScrollBar(show, redraw);
        fSecondPart->ShowVScrollBar(show, redraw);
    } else {
        VViewScroller::ShowVScrollBar(show, false);
        UpdateSplitBoxes(redraw);
    }
}

void VViewSplitter::ShowHSplitter(bool show, bool redraw)
{
    if (IsSplit()) {
        fFirstPart->ShowHSplitter(show, redraw);
        fSecondPart->ShowHSplitter(show, redraw);
    } else if (std::exchange(fHBoxShown, show) != show) {
        UpdateSplitBoxes(redraw);
    }
}

void VViewSplitter::ShowVSplitter(bool show, bool redraw)
{
    if (IsSplit()) {
        fFirstPart->ShowVSplitter(show, redraw);
        fSecondPart->ShowVSplitter(show, redraw);
    } else if (std::exchange(fVBoxShown, show) != show) {
        UpdateSplitBoxes(redraw);
    }
}

VScrolledView* VViewSplitter::GetUserFrame(bool focused) const
{
    if (!focused)
        return IsSplit() ? fFirstPart->GetUserFrame(false) : fUserView;
    VScrolledView* view = nullptr;
    Self()->DoCommand(Self(), kMsgFindFocusView, reinterpret_cast<intptr_t>(&view));
    return view;
}

void VViewSplitter::DoScroll(int64_t dx, int64_t dy)
{
    VViewScroller::DoScroll(dx, dy);
    for (const Place place : {kTop, kBottom}) {
        if (VScrolledView* strip = dx != 0 ? GetScrolledStrip(place) : nullptr)
            strip->DoScroll(dx, 0);
    }
    for (const Place place : {kLeft, kRight}) {
        if (VScrolledView* strip = dy != 0 ? GetScrolledStrip(place) : nullptr)
            strip->DoScroll(0, dy);
    }
}

void VViewSplitter::DoFastScroll(VPainter* painter, int64_t dx, int64_t dy)
{
    if (dx == 0 && dy == 0)
        return;
    const StdLook look = painter->GetLook();
    FastScrollStrip(fUserView, *painter, look, dx, dy);
    for (const Place place : {kTop, kBottom})
        FastScrollStrip(GetScrolledStrip(place), *painter, look, dx, 0);
    for (const Place place : {kLeft, kRight})
        FastScrollStrip(GetScrolledStrip(place), *painter, look, 0, dy);
}

bool VViewSplitter::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (!fParent)
        return false;
    // These concern all the parts, so they climb to the outermost splitter, which hands them down.
    if ((command == kMsgLayOut || command == kMsgFindFocusView) && fOwner && sender != fOwner)
        return fOwner->DoCommand(this, command, parameter);

    switch (command) {
    case kMsgLayOut: LayOutParts(); return true;
    case kMsgFindFocusView: FindFocusView(parameter); return true;
    case kMsgNewSplit: return _TryNewSplit(*static_cast<VSplitArea*>(sender), *reinterpret_cast<VClic*>(parameter));
    case kMsgDragSplit:
        _TryMoveSplit(*static_cast<VSplitBar*>(sender), *reinterpret_cast<VClic*>(parameter));
        return true;
    case kMsgUnSplit: UnSplit(true); return true;
    default: return VViewScroller::DoCommand(sender, command, parameter);
    }
}

void VViewSplitter::LayOutParts()
{
    if (!IsSplit())
        return ResetSize(RedrawMode::kInvalidate);
    fFirstPart->DoCommand(this, kMsgLayOut, 0);
    fSecondPart->DoCommand(this, kMsgLayOut, 0);
}

void VViewSplitter::FindFocusView(intptr_t result)
{
    VScrolledView*& view = *reinterpret_cast<VScrolledView**>(result);
    view = fUserView && fUserView->IsFocused() ? fUserView : nullptr;
    for (VViewSplitter* part : {fFirstPart, fSecondPart}) {
        if (part && !view)
            part->DoCommand(this, kMsgFindFocusView, result);
    }
}

VFrame* VViewSplitter::Clone(VView* parent, VPainter* painter)
{
    auto* clone = new VViewSplitter(parent, fVScrollBar != nullptr, fHScrollBar != nullptr, fVBoxShown, fHBoxShown);
    return CopiedFrame(clone, parent, this, painter);
}

void VViewSplitter::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VFrame::Copy(parent, source, painter);
    const auto* other = dynamic_cast<const VViewSplitter*>(source);
    if (!other)
        return;
    CopySettings(*other);
    for (size_t place = 0; place < fFrames.size(); ++place) {
        if (VFrame* frame = other->fFrames[place])
            _ReplaceFrame(fFrames[place], frame->Clone(this, painter));
    }
    if (other->fUserView)
        SetUserFrame(static_cast<VScrolledView*>(other->fUserView->Clone(this, painter)), false);
    UpdateSplitBoxes(false);
}

void VViewSplitter::CopySettings(const VViewSplitter& other)
{
    fFastScroll = other.fFastScroll;
    fMinWidth = other.fMinWidth;
    fMinHeight = other.fMinHeight;
    fHBoxShown = other.fHBoxShown;
    fVBoxShown = other.fVBoxShown;
    fTopLeftVisibility = other.fTopLeftVisibility;
}
