// A picture's image, its placeholder and its selection marks.
#include "graphics/painters/VPainter.h"
#include "host/language/VEngineObject.h"
#include "model/pictures/tbPicture.h"
#include "model/tbTabulon.h"

namespace {

void UseThinBlackLine(VPainter& painter)
{
    painter.SetDrawingTransferMode(TransferMode::kCopy);
    painter.SetLineWidth(1);
    painter.SetLineStdColor(StdColor::kBlack);
    painter.SetLineStdPattern(PatternStyle::kSolid);
}

/// With a reference, the frame is filled and names it.
void DrawPlaceholder(VPainter& painter, const VRect& rect, const VEngineObject* reference)
{
    UseThinBlackLine(painter);
    if (reference) {
        painter.SetFillStdColor(StdColor::kInnerLightEdge);
        painter.SetFillStdPattern(PatternStyle::kSolid);
        // Filled first, so that the frame, the cross and the text lie on top.
        painter.FillVRect(rect);
    }
    // The diagonals end one pixel inside the far edges: with the right edge at 30 they reach 29.
    const int32_t right = SubtractCoords(rect.GetRight(), 1);
    const int32_t bottom = SubtractCoords(rect.GetBottom(), 1);
    painter.FrameVRect(rect);
    painter.DrawVLine(rect.GetLeft(), rect.GetTop(), right, bottom);
    painter.DrawVLine(rect.GetLeft(), bottom, right, rect.GetTop());
    if (reference) {
        VText expression;
        reference->GetExpression(expression);
        painter.SetStdFont(StdFont::kText);
        painter.SetTextStdColor(StdColor::kBlack);
        painter.DrawTextBox(expression, AlignStyle::kCenter, AlignStyle::kCenter, rect);
    }
}

} // namespace

void tbPicture::DrawPicture(const tbTabulon& view, VPainter* painter, bool scaled) const
{
    // This comes before the choice of what to draw, so a bound picture without an image doesn't
    // show its expression either.
    if (!fImage)
        return;
    const VRect rect = GetCoords(view, scaled);
    // Stays null for a picture without a source, which therefore shows its image even while
    // references are visible.
    const VEngineObject* reference = view.IsRefsVisible() ? fSource.get() : nullptr;
    // Hidden graphics without a reference give the crossed frame alone, neither filled nor named.
    if (view.IsGraphicsVisible() && !reference)
        DrawImage(*painter, rect, scaled ? view.GetScale() : 1, scaled);
    else
        DrawPlaceholder(*painter, rect, reference);
}

void tbPicture::DrawImage(VPainter& painter, const VRect& rect, double scale, bool scaled) const
{
    VPicture shape(*fImage);
    shape.SetCoords(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
    shape.SetDrawingMode(fDrawingMode);
    // Needed because an image at its own size may be larger than the picture. RestoreClip at the
    // end pairs with it, so a return in between would leave the clip in place.
    painter.SaveClip();
    painter.ClipVRectInClip(rect);

    // These modes show the image at its own size, which has to follow the zoom.
    const bool centred = fDrawingMode == PictureDrawingMode::kCentered;
    // The own size is reached by stretching: a 100 x 50 image at scale 1.5 fills a shape of 150 x
    // 75. The rectangle is erased first, since that shape may not cover it. Unscaled, kTopLeft is
    // left to VPicture.
    if (centred || (scaled && fDrawingMode == PictureDrawingMode::kTopLeft)) {
        painter.SetEraseStdColor(StdColor::kWhite);
        painter.EraseVRect(rect);
        shape.SetDrawingMode(PictureDrawingMode::kStretched);
        shape.SetSize(Saturate<int32_t>(fOriginalWidth * scale), Saturate<int32_t>(fOriginalHeight * scale));
    }
    if (centred) {
        // Half the spare room, then scaled: a picture 200 wide with an image 100 wide moves it by
        // 100 at scale 2. For an image larger than the picture the offset is negative, and the
        // clip cuts both sides.
        shape.SetPosByOffset(Saturate<int32_t>((fWidth - fOriginalWidth) / 2 * scale),
                             Saturate<int32_t>((fHeight - fOriginalHeight) / 2 * scale));
    }
    painter.DrawVPicture(shape);
    painter.RestoreClip();
}

void tbPicture::DrawPictSelection(const tbTabulon& view, VPainter* painter) const
{
    const VRect rect = GetCoords(view, true);
    UseThinBlackLine(*painter);
    painter->SetFillStdPattern(PatternStyle::kSolid);
    painter->SetFillStdColor(StdColor::kWhite);
    painter->FrameVRect(rect);
    for (const PictureHandle handle : kPictureHandles) {
        // A side too short for a middle handle yields no point and gets no square.
        if (const std::optional<VPoint> centre = GetHandlePoint(rect, handle)) {
            VRect square(centre->GetX(), centre->GetY(), 0, 0);
            // A negative inset grows the empty rectangle: around 50 it spans 46 to 54, the reach
            // that FindHandle tests.
            square.Inset(-kHandleReach, -kHandleReach);
            painter->DrawVRect(square);
        }
    }
}
