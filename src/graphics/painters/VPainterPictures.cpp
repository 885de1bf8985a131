// Icons, pictures, and pixel copies between painters.
#include "graphics/images/VPictData.h"
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/Pixels.h"
#include "graphics/painters/PortColors.h"
#include "graphics/painters/VPainter.h"
#include "graphics/pictures/PictureTiles.h"
#include "graphics/pictures/VIcon.h"
#include "graphics/pictures/VPicture.h"
#include "platform/base/Saturate.h"
#include "platform/graphics/Pictures.h"
#include "platform/windows/Windows.h"

#include <cmath>

namespace {

constexpr int32_t kGrowIconSize = 15;

void LightenColor(platform::RGBColor* color)
{
    // Each channel moves halfway to white: 0 becomes 32767, and 65535 stays as it is.
    for (uint16_t* channel : {&color->red, &color->green, &color->blue})
        *channel = static_cast<uint16_t>((*channel + UINT16_MAX) / 2);
}

/// The set pixels of a 1-bit map.
platform::Region RegionOf(const platform::PixMap& mask)
{
    std::vector<platform::Box> pixels;
    for (int32_t y = 0; y < mask.bounds.Height(); ++y) {
        for (int32_t x = 0; x < mask.bounds.Width(); ++x) {
            // The leftmost pixel is the top bit of its byte. For x = 10 this tests 0x20 in the
            // row's second byte.
            if (!(mask.baseAddr[y * mask.rowBytes + x / 8] & 0x80 >> x % 8))
                continue;
            // A pixel that touches the last box in the same row widens it, so a row costs one box
            // per run. The test of `top` keeps a run from continuing into the next row.
            if (!pixels.empty() && pixels.back().top == y && pixels.back().right == x)
                ++pixels.back().right;
            else
                pixels.push_back({x, y, x + 1, y + 1});
        }
    }
    return platform::Region::FromBoxes(pixels);
}

void CopyWhole(const platform::PixMap& map, const platform::Rect& to, int16_t mode,
               const platform::Region* within = nullptr)
{
    // A map without pixels draws nothing, so callers needn't check whether the icon has that part.
    if (map.baseAddr)
        platform::CopyBits(map, platform::GetGWorld(), map.bounds, to, mode, within);
}

void DrawColorIcon(const VIcon& icon, const platform::Rect& to, IconState state)
{
    const platform::PixMap mask = icon.GetMask();
    platform::PixMap pixels = icon.GetPixMap();
    // Painting the mask in the background colour first gives the icon a white base. The
    // transparent copy that follows skips white pixels, which then show white inside the mask and
    // the old drawing outside it.
    CopyWhole(mask, to, platform::kSrcBic);
    if (state == IconState::kNormal)
        return CopyWhole(pixels, to, platform::kTransparentMode);

    // The colours are changed in a separate table, so the icon's own is intact for the next draw.
    std::vector colors(pixels.colorTable.begin(), pixels.colorTable.end());
    for (platform::RGBColor& color : colors)
        (state == IconState::kDimmed ? DimColor : LightenColor)(&color);
    pixels.colorTable = colors;
    // Lightening leaves pure white unchanged, so the white around the icon is still skipped and no
    // outline is needed.
    if (state == IconState::kLightened)
        return CopyWhole(pixels, to, platform::kTransparentMode);

    // Dimmed, the white around the icon is no longer transparent.
    const platform::Region outline =
        RegionOf(mask).Mapped({0, 0, mask.bounds.Width(), mask.bounds.Height()}, platform::ToBox(to));
    CopyWhole(pixels, to, platform::kTransparentMode, &outline);
}

/// Where an image lies from the top-left corner of its frame, before zooming.
struct Fit {
    // Negative when the image is wider than its frame: one 300 wide, centred in a frame of 200,
    // starts at -50.
    int64_t fX;
    int64_t fY;
    int64_t fWidth;
    int64_t fHeight;
};

// Both sizes must be positive, as they are divisors. The smaller ratio wins, so the image fits
// both ways. An image of 400 by 100 in a frame of 200 by 100 has ratios 0.5 and 1, and becomes 200
// by 50.
Fit FitProportionally(const VPicture& picture, int32_t width, int32_t height)
{
    const float ratioX = static_cast<float>(picture.GetWidth()) / static_cast<float>(width);
    const float ratioY = static_cast<float>(picture.GetHeight()) / static_cast<float>(height);
    const float ratio = std::min(ratioX, ratioY);
    Fit fit{0, 0, Saturate<int32_t>(static_cast<float>(width) * ratio),
            Saturate<int32_t>(static_cast<float>(height) * ratio)};
    if (picture.GetDrawingMode() == PictureDrawingMode::kFitCentered) {
        // Only the direction with the larger ratio has room to spare. In the example above that is
        // the height, and fY becomes (100 - 50) >> 1, or 25.
        if (ratioX >= ratioY)
            fit.fX = (picture.GetWidth() - fit.fWidth) >> 1;
        else
            fit.fY = (picture.GetHeight() - fit.fHeight) >> 1;
    }
    return fit;
}

Fit FitInFrame(const VPicture& picture, int32_t width, int32_t height)
{
    switch (picture.GetDrawingMode()) {
    case PictureDrawingMode::kCentered:
        // The subtraction is done in 64 bits, so extreme sizes can't overflow.
        return {(int64_t{picture.GetWidth()} - width) >> 1, (int64_t{picture.GetHeight()} - height) >> 1, width,
                height};
    case PictureDrawingMode::kFitTopLeft:
    case PictureDrawingMode::kFitCentered:
        // An image without a positive size gets an empty fit, which avoids a division by zero.
        return width > 0 && height > 0 ? FitProportionally(picture, width, height) : Fit{};
    case PictureDrawingMode::kStretched: return {0, 0, picture.GetWidth(), picture.GetHeight()};
    default: return {0, 0, width, height};
    }
}

// `left` and `top` are final positions, and only the size is zoomed. The far edges are added up as
// doubles and then limited, so a huge zoom can't overflow.
LongRect ZoomedRect(double left, double top, int64_t width, int64_t height, double zoom)
{
    return {Saturate<int32_t>(top), Saturate<int32_t>(left), Saturate<int32_t>(top + double(height) * zoom),
            Saturate<int32_t>(left + double(width) * zoom)};
}

int16_t CopyModeOf(TransferMode mode)
{
    if (mode == TransferMode::kTransparent)
        return platform::kTransparentMode;
    if (mode == TransferMode::kBlend)
        return platform::kBlendMode;
    // The cast relies on the modes from kCopy to kNotClear having the same numbers as those of
    // CopyBits. Other modes, apart from the two above, become a plain copy.
    return mode >= TransferMode::kCopy && mode <= TransferMode::kNotClear ? static_cast<int16_t>(mode)
                                                                          : platform::kSrcCopy;
}

} // namespace

void VPainter::DrawVIcon(const VIcon& icon, IconState state)
{
    if (!icon.IsUsable())
        return;
    _UsePort();
    // CopyBits colours what it copies with the port's foreground and background, and its
    // transparent mode skips the background. The icon therefore needs the look's black and white,
    // whatever the brushes left behind.
    const PortColorScope colors(ToPortColor(fLookHandler->GetStdColor(StdColor::kBlack)),
                                ToPortColor(fLookHandler->GetStdColor(StdColor::kWhite)));
    switch (state) {
    case IconState::kNormal:
    case IconState::kDimmed:
    case IconState::kLightened: DrawColorIcon(icon, ToPortRect(icon), state); break;
    // The icon's bitmap is used as a stencil here: its set pixels are painted in the background
    // colour.
    case IconState::kCleared: CopyWhole(icon.GetBitMap(), ToPortRect(icon), platform::kSrcBic); break;
    }
}

void VPainter::_MakePictureRect(const VPicture& picture, LongRect& pictureRect, LongRect& frameRect, double zoom) const
{
    const double x = picture.GetX();
    const double y = picture.GetY();
    // Zooming stretches the frame from its top-left corner, while the picture's own position isn't
    // scaled.
    frameRect = ZoomedRect(fOrigin.fX + x, fOrigin.fY + y, picture.GetWidth(), picture.GetHeight(), zoom);
    const VImageData* image = picture.GetImage();
    if (!image) {
        pictureRect = _ToLongRect(0, 0, 0, 0);
        return;
    }
    const Fit fit = FitInFrame(picture, image->GetWidth(), image->GetHeight());
    // The position within the frame is cut to a whole number before the origin is added. With x =
    // 10, fX = 25 and a zoom of 0.5, 22.5 becomes 22.
    pictureRect = ZoomedRect(fOrigin.fX + std::trunc(x + zoom * double(fit.fX)),
                             fOrigin.fY + std::trunc(y + zoom * double(fit.fY)), fit.fWidth, fit.fHeight, zoom);
}

void VPainter::DrawVPicture(const VPicture& picture, double zoom)
{
    // No other kind of image has a PICT form.
    const VImageData* image = picture.GetImage();
    if (!image || image->GetImageKind() != ImageKind::kPict || image->GetWidth() < 1 || image->GetHeight() < 1)
        return;
    LongRect pictureRect;
    LongRect frameRect;
    _MakePictureRect(picture, pictureRect, frameRect, zoom);
    FastRepairPicture(image->GetData());
    // The bytes are fetched after the repair, so that the span covers the repaired data.
    const std::span<const uint8_t> bytes = platform::HandleBytes(image->GetData());

    _UsePort();
    if (IsPrinterPainter())
        _SetPenFraction(1);
    const bool tiled = picture.GetDrawingMode() == PictureDrawingMode::kTiled;
    std::optional<platform::ClipScope> clip;
    // A picture no larger than its frame is placed inside it and needs no clip. Tiles always do,
    // since pictureRect is then just one tile.
    if (tiled || pictureRect.Width() > frameRect.Width() || pictureRect.Height() > frameRect.Height())
        clip.emplace(frameRect.Clamped());
    if (tiled)
        TilePicture(bytes, pictureRect, fTileBlock);
    else
        platform::DrawPicture(bytes,
                              platform::Box{pictureRect.left, pictureRect.top, pictureRect.right, pictureRect.bottom});
}

void VPainter::DrawGrowIcon(int32_t, int32_t)
{
    // The icon is drawn through the window of the main port, so an offscreen painter only notes
    // that it is wanted.
    if (IsOffscreen())
        fGrowIconPending = true;
    else
        _DrawGrowIconNow();
}

void VPainter::_DrawGrowIconNow()
{
    fGrowIconPending = false;
    const platform::WindowRef window = platform::GetWindowFromPort(fMainPort);
    if (!window)
        return;
    const platform::Rect bounds = platform::GetPortBounds(fMainPort);
    SaveClip();
    // The Toolbox call also draws the outlines of the scroll bars along the window's edges. The
    // clip leaves just the corner: in a port of 200 by 100, from (185, 85) to (200, 100).
    platform::ClipRect(
        platform::MakeRect(bounds.right - kGrowIconSize, bounds.bottom - kGrowIconSize, bounds.right, bounds.bottom));
    platform::DrawGrowIcon(window);
    RestoreClip();
}

void VPainter::PixelsToPainter(const VRect& from, VPainter& destination, const VRect& to, TransferMode mode)
{
    if (!fPort || !destination.fPort)
        return;
    const platform::PixMap pixels = platform::GetGWorldPixMap(fPort);
    if (!pixels.baseAddr)
        return;
    const platform::PortScope port(destination.fPort);
    // With any other colours, CopyBits would tint the pixels.
    const PortColorScope blackOnWhite;
    const platform::RGBColor blendColor = platform::GetOpColor();
    // In blend mode this colour is the weight of the source in each channel, so 128 mixes about
    // half and half. The alpha comes from this painter, not from the destination.
    platform::OpColor(ToPortColor(MakeRGBLong(fAlpha, fAlpha, fAlpha)));
    // Each painter converts its own rectangle, as the two may have different origins.
    platform::CopyBits(pixels, destination.fPort, ToPortRect(from), destination.ToPortRect(to), CopyModeOf(mode));
    // The destination's port keeps this colour after the copy, so the earlier one is put back.
    platform::OpColor(blendColor);
}
