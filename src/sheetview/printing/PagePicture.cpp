/*
 * Draws a page into a rectangle, either as one fitted picture or as stretched parts whose edges
 * are scaled from the page's corner.
 */
#include "sheetview/printing/PagePicture.h"

#include "graphics/images/VImageData.h"
#include "graphics/painters/VPainter.h"
#include "graphics/pictures/VPicture.h"
#include "platform/base/Saturate.h"

#include <cmath>

PagePicture::PagePicture(int32_t width, int32_t height, std::vector<Part> parts)
    : fWidth(width)
    , fHeight(height)
    , fParts(std::move(parts))
{
}

// Defaulted here because deleting a part's image needs the full image type, which the header only
// declares.
PagePicture::~PagePicture() = default;

void PagePicture::Draw(VPainter& painter, const VRect& rect) const
{
    if (fParts.size() == 1) {
        // A page in one piece is fitted as any picture is.
        VPicture whole(*fParts.front().fImage);
        whole.SetCoords(rect.GetX(), rect.GetY(), rect.GetWidth(), rect.GetHeight());
        whole.SetDrawingMode(PictureDrawingMode::kFitCentered);
        return painter.DrawVPicture(whole);
    }
    // Each side of a part goes where the page's scale takes it, so that neighbours meet without a gap or an overlap.
    const double acrossScale = fWidth > 0 ? double(rect.GetWidth()) / fWidth : 0;
    // A page without height gets scale 0, which flattens its parts so that none is drawn.
    const double downScale = fHeight > 0 ? double(rect.GetHeight()) / fHeight : 0;
    // Edges are rounded, not sizes: at scale 0.5 from 0, an edge at 25 lands on 13 both for the
    // part that ends there and for the one that starts there.
    const auto place = [](int32_t start, int32_t at, double scale) {
        return Saturate<int32_t>(start + std::floor(at * scale + 0.5));
    };
    for (const Part& part : fParts) {
        const VRect& on = part.fPlace;
        const int32_t left = place(rect.GetX(), on.GetX(), acrossScale);
        const int32_t top = place(rect.GetY(), on.GetY(), downScale);
        const int32_t right = place(rect.GetX(), on.GetX() + on.GetWidth(), acrossScale);
        const int32_t bottom = place(rect.GetY(), on.GetY() + on.GetHeight(), downScale);
        // A thin part may round to nothing at a small scale.
        if (right <= left || bottom <= top)
            continue;
        VPicture shown(*part.fImage);
        shown.SetCoords(left, top, right - left, bottom - top);
        shown.SetDrawingMode(PictureDrawingMode::kStretched);
        painter.DrawVPicture(shown);
    }
}
