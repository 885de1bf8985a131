/*
 * Converts a print session's paper size and margins to pixels, and pixel lengths back to the
 * session's unit.
 */
#include "sheetview/printing/Paper.h"

#include "graphics/printing/VPrintSession.h"
#include "model/Conversions.h"
#include "platform/base/Saturate.h"

namespace {

constexpr int64_t kPerMillimetre = 100;

} // namespace

int32_t PaperLengthToPixels(int32_t length)
{
    // The division is between integers: 1049 gives 10 millimetres and 1050 gives 11. The 64-bit
    // constant keeps the sum from overflowing.
    return CmsToPixels(0.1 * static_cast<double>((length + kPerMillimetre / 2) / kPerMillimetre));
}

int32_t PixelsToPaperLength(int32_t pixels)
{
    // The result is a multiple of 100, so a length needn't survive the way there and back: 72
    // pixels, or 25.4 millimetres, give 2500.
    return Saturate<int32_t>(static_cast<int64_t>(10 * PixelsToCms(pixels) + 0.5) * kPerMillimetre);
}

PageMargins PageMargins::InPixels() const
{
    return {PaperLengthToPixels(fLeft), PaperLengthToPixels(fTop), PaperLengthToPixels(fRight),
            PaperLengthToPixels(fBottom)};
}

Paper Paper::Of(VPrintSession& session)
{
    int32_t width = 0;
    int32_t height = 0;
    PageMargins margins;
    session.GetScaledPaperSize(width, height);
    session.GetScaledPaperMargins(margins.fLeft, margins.fTop, margins.fRight, margins.fBottom);
    return {PaperLengthToPixels(width), PaperLengthToPixels(height), margins.InPixels(), session.GetPaperScale()};
}

PageMargins PageMargins::Unprintable(VPrintSession& session)
{
    PageMargins margins;
    // Takes the physical margins, where Paper::Of takes the scaled ones.
    session.GetPhysicalPaperMargins(margins.fLeft, margins.fTop, margins.fRight, margins.fBottom);
    return margins.InPixels();
}
