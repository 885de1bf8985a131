/*
 * Implements the outline drags for moving the selected pictures and for resizing one. The base
 * class keeps a mouse position in content coordinates and hands it to DoFollow, where a subclass
 * turns it into an offset or a rectangle, and DoFrameOutlines draws the result. The outlines are
 * in xor, so each change goes between two calls of DoPaint, one to erase and one to draw. The
 * pictures themselves stay untouched until DoFinishDrag.
 */
#include "sheetview/pictures/PictureDraggers.h"

#include "graphics/painters/VPainter.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"
#include "system/services/VSystem.h"
#include "ui/scrolling/VScrolledView.h"

namespace {

VClic InFrameOf(const VScrolledView& strip, VClic clic)
{
    clic.SetPosByOffset(-strip.GetContentX(), -strip.GetContentY());
    return clic;
}

} // namespace

tbPictureDragger::tbPictureDragger(tbTabulon& view, VScrolledView* strip, const VClic& clic)
    : VDragger(strip, InFrameOf(*strip, clic))
    , fView(view)
    , fMouse(clic)
{
    SetScrolledView(strip);
    fFeedbackShown = false; // DoScroll hides it for longer than the scroll itself.
}

void tbPictureDragger::DoMove(VFrame*, VFrame*, int32_t dx, int32_t dy, DragDropInfo&)
{
    DoPaint(true);
    MoveMouse(dx, dy);
    DoPaint(false);
}

void tbPictureDragger::DoScroll(int32_t dx, int32_t dy)
{
    const int64_t x = fScrolledView->GetVirtualX();
    const int64_t y = fScrolledView->GetVirtualY();
    DoPaint(true);
    VDragger::DoScroll(dx, dy);
    // The mouse follows the distance really scrolled and not the one asked for: if 50 is asked and
    // the view stops after 20, the position moves by 20.
    MoveMouse(Saturate<int32_t>(fScrolledView->GetVirtualX() - x), Saturate<int32_t>(fScrolledView->GetVirtualY() - y));
    DoPaint(false);
}

void tbPictureDragger::MoveMouse(int32_t dx, int32_t dy)
{
    fMouse.SetPosByOffset(dx, dy);
    DoFollow(fMouse);
}

// Hiding and showing are the same drawing, so the argument is not needed. The outlines are in
// content coordinates, hence the offset, and the clip keeps them inside the strip.
void tbPictureDragger::DoPaint(bool)
{
    VPainter& painter = *fPainter;
    painter.SaveClip();
    painter.ClipVRect(VRect(0, 0, fScrolledView->GetWidth(), fScrolledView->GetHeight()));
    painter.AddOffset(-fScrolledView->GetContentX(), -fScrolledView->GetContentY());
    painter.SetDrawingTransferMode(TransferMode::kXor);
    painter.SetLineWidth(1);
    painter.SetLineStdColor(StdColor::kBlack);
    painter.SetLineStdPattern(PatternStyle::kGray);
    DoFrameOutlines(painter);
    // The painter outlives this call, so later drawing must not find it still in xor or with the
    // gray pattern.
    painter.SetDrawingTransferMode(TransferMode::kCopy);
    painter.SetLineStdPattern(PatternStyle::kBlack);
    painter.RestoreOffset();
    painter.RestoreClip();
}

tbSelectedPictsMover::tbSelectedPictsMover(tbTabulon& view, VScrolledView* strip, const VClic& clic)
    : tbPictureDragger(view, strip, clic)
    , fGrabbed(clic)
{
}

void tbSelectedPictsMover::DoFollow(const VPoint& mouse)
{
    // Always measured from the point of the press, so nothing adds up over many moves: pressed at
    // 100, 80 with the mouse now at 130, 60, the offset is 30, -20.
    fOffset.SetPos(SubtractCoords(mouse.GetX(), fGrabbed.GetX()), SubtractCoords(mouse.GetY(), fGrabbed.GetY()));
}

void tbSelectedPictsMover::DoFrameOutlines(VPainter& painter) const
{
    painter.AddOffset(fOffset.GetX(), fOffset.GetY());
    for (const auto& picture : fView.GetPictureList()) {
        if (picture->IsSelected())
            painter.FrameVRect(picture->GetCoords(fView, true));
    }
    painter.RestoreOffset();
}

void tbSelectedPictsMover::DoFinishDrag(VFrame*, DragDropInfo&)
{
    // A click that moves nothing leaves the document unmodified.
    if (fOffset.GetX() == 0 && fOffset.GetY() == 0)
        return;
    fView.GetPictureList().MoveSelected(fView, fOffset.GetX(), fOffset.GetY());
}

tbPictSizer::tbPictSizer(tbTabulon& view, VScrolledView* strip, const VClic& clic, tbPicture& picture,
                         PictureHandle handle)
    : tbPictureDragger(view, strip, clic)
    , fPicture(picture)
    , fHandle(handle)
    , fStartRect(picture.GetCoords(view, true))
    , fRect(fStartRect)
{
    SetTriggers(false, false, true);
}

void tbPictSizer::DoFollow(const VPoint& mouse)
{
    // Starts from the rectangle at the press each time and not from the last one. Shift is read at
    // every step, so pressing or releasing it takes effect at the next move.
    fRect = DragHandle(fStartRect, fHandle, mouse, VSystem::GetShiftKey());
}

void tbPictSizer::DoFrameOutlines(VPainter& painter) const
{
    painter.FrameVRect(fRect);
}

void tbPictSizer::DoFinishDrag(VFrame*, DragDropInfo&)
{
    fPicture.FromRect(fView, fRect, true);
    fView.NotePicturesChanged();
}
