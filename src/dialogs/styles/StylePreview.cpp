/*
 * Records a drawing of a sample cell and hands it to the form's picture object. The font is set
 * before the text is measured, because the cell takes its size from the text and is then centred.
 * Rotation and alignment pick the point where the text starts.
 */
#include "dialogs/styles/StylePreview.h"

#include "dialogs/DialogTexts.h"
#include "dialogs/tbDialogs.h"
#include "graphics/painters/VPictureRecorder.h"
#include "host/dialogs/VDialQx.h"
#include "model/styles/tbColor.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"

using namespace dialogs;

namespace {

constexpr int32_t kPreviewInset = 10;
constexpr int32_t kSampleMargin = 40;
constexpr int32_t kTextGap = 2;
constexpr RGBLong kWhite = 0xFFFFFF;

} // namespace

void BuildStylePreview(VDialQx& dialog, const tbTabulon& view, const tbStyle& style, const StylePreview& how)
{
    VRect frame;
    dialog.GetVarCoords("vPreview", frame);
    // The floor of 1 keeps the picture from getting a zero or negative size in a very small frame.
    const int32_t W = std::max(frame.GetWidth() - kPreviewInset, 1);
    const int32_t H = std::max(frame.GetHeight() - kPreviewInset, 1);
    VPictureRecorder painter(0, 0, W, H);

    const tbFont& font = style.GetFont();
    VText fontName;
    how.fonts.GetFontName(font.GetFontID(), fontName);
    painter.SetFont(fontName);
    painter.SetFontSize(font.GetSize(), !view.IsTabulon());
    painter.SetFontFace(font.GetFace().GetFaceBlock());
    painter.SetTextColor(font.GetNormalColor().GetColor(how.even));
    RGBLong fill = style.GetBackColor().GetColor(how.even);
    // Without the switch the fill stays kNoBackground, and the cell is left unpainted below.
    if (fill == kNoBackground && how.whiteForNoBackground)
        fill = kWhite;

    const VText sample = ListItem(kMessages, kPreviewSample);
    const int32_t tw = static_cast<int32_t>(painter.GetTextWidth(sample));
    const int32_t fh = painter.GetFontHeight();
    const int32_t d = painter.GetFontDescent();
    const tbAlignment& alignment = style.GetAlignment();
    const uint8_t rotation = alignment.GetRotation() == kCodeUnset ? 0 : alignment.GetRotation();
    const bool sideways = rotation == 1 || rotation == 3;
    // A quarter turn lays the length of the text along the cell's height. With tw 60, fh 16, W 200
    // and H 100, unturned text gets a cell of 100 by 32, at L 50 and T 34.
    const int32_t cellWidth = sideways ? 2 * fh : tw + kSampleMargin;
    const int32_t cellHeight = sideways ? tw + kSampleMargin : 2 * fh;
    const int32_t L = (W - cellWidth) / 2;
    const int32_t T = (H - cellHeight) / 2;

    if (fill != kNoBackground) {
        painter.SetFillColor(fill);
        painter.FillVRect(L, T, cellWidth, cellHeight);
    }
    // The grid lines come after the fill, which would otherwise cover those on the cell's edges.
    painter.SetLineStdColor(StdColor::kBlack);
    painter.DrawVLine(0, T, W, T);
    painter.DrawVLine(0, T + cellHeight, W, T + cellHeight);
    painter.DrawVLine(L, 0, L, H);
    painter.DrawVLine(L + cellWidth, 0, L + cellWidth, H);

    // The columns of x are the horizontal codes 0 or 1, 2 and 3; those of y the vertical codes 1, 2 and 3.
    const uint8_t h = alignment.GetHAlignment();
    const int32_t across = h == 2 ? 1 : h == 3 ? 2 : 0;
    const uint8_t v = alignment.GetRealVAlignment();
    // A code other than 1 or 2 counts as bottom, just as a horizontal code other than 2 or 3
    // counts as left.
    const int32_t down = v == 1 ? 0 : v == 2 ? 1 : 2;
    int32_t x = 0;
    int32_t y = 0;
    float angle = 0;
    switch (rotation) {
    // The text runs leftwards from its start, so x is its right end: 50 + 60 + 2 = 112 for left
    // alignment. The descent lies above the baseline.
    case 2:
        angle = 180;
        x = std::array{L + tw + kTextGap, (W + tw) / 2, W - L - kTextGap}[across];
        y = std::array{T + d, (H - fh) / 2 + d, H - T - fh + d}[down];
        break;
    // The text runs down from y, with its descent to the left of x.
    case 1:
        angle = -90;
        x = std::array{L + d, (W - fh) / 2 + d, W - L - fh + d}[across];
        y = std::array{T + kTextGap, (H - tw) / 2, H - T - tw - kTextGap}[down];
        break;
    // The text runs up from y, with its descent to the right of x.
    case 3:
        angle = 90;
        x = std::array{L + fh - d, (W + fh) / 2 - d, W - L - d}[across];
        y = std::array{T + tw + kTextGap, (H + tw) / 2, H - T - kTextGap}[down];
        break;
    // Here y is the baseline. In the example above, with a descent of 4, centred text starts at x
    // 70 and y 54 and fills 42 to 58, around the middle at 50.
    default:
        x = std::array{L + kTextGap, (W - tw) / 2, W - L - tw - kTextGap}[across];
        y = std::array{T + fh - d, (H + fh) / 2 - d, H - T - d}[down];
        break;
    }
    painter.SetTextAngle(angle);
    painter.SetTextPos(x, y);
    painter.DrawText(sample);
    dialog.SetPicture("vPreview", painter);
}
