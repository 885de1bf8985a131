#include "graphics/pictures/PictureTiles.h"

#include "graphics/painters/PortColors.h"
#include "platform/graphics/Pictures.h"

namespace {

/// Smaller tiles are copied in blocks of about this size.
constexpr int64_t kBlockSize = 128;
/// A larger block is not kept from one paint to the next: about the picture of a screen.
constexpr int64_t kLargestKeptBlock = 2048 * 1024;

/// Calls `draw` with each tile of the grid that starts with `first` and meets `area`, column by column.
template <class Draw>
void ForEachTile(const LongRect& first, const platform::Rect& area, Draw draw)
{
    const int64_t width = first.Width();
    const int64_t height = first.Height();
    const int64_t left = first.left + std::max<int64_t>(0, (area.left - int64_t{first.left}) / width) * width;
    const int64_t top = first.top + std::max<int64_t>(0, (area.top - int64_t{first.top}) / height) * height;
    for (int64_t x = left; x < area.right; x += width) {
        for (int64_t y = top; y < area.bottom; y += height)
            draw(LongRect::At(x, y, width, height).Clamped());
    }
}

void CopyTiles(const platform::Port* source, const LongRect& first, const platform::Rect& area)
{
    const platform::PixMap pixels = platform::GetGWorldPixMap(source);
    const platform::Rect from = platform::MakeRect(0, 0, first.Width(), first.Height());
    const PortColorScope blackOnWhite;
    ForEachTile(first, area, [&](const platform::Rect& to) {
        platform::CopyBits(pixels, platform::GetGWorld(), from, to, platform::kSrcCopy);
    });
}

/// A whole number of tiles on white, in the kept block if it has the size; null if there is no room for it.
platform::OwnedPort MakeBlock(std::span<const uint8_t> picture, int64_t width, int64_t height,
                              platform::OwnedPort& kept)
{
    if (width > INT16_MAX || height > INT16_MAX)
        return nullptr;
    const LongRect tile = LongRect::At(0, 0, width, height);
    const platform::Rect bounds = platform::MakeRect(0, 0, std::max(width, kBlockSize / width * width),
                                                     std::max(height, kBlockSize / height * height));
    platform::OwnedPort block;
    if (kept && platform::GetPortBounds(kept.get()) == bounds) {
        platform::ClearGWorld(kept.get());
        block = std::move(kept);
    } else {
        // The old one goes first, so that the two are never held at once.
        kept.reset();
        block.reset(platform::NewGWorld(bounds));
    }
    if (block) {
        const platform::PortScope port(block.get());
        platform::DrawPicture(picture, tile.Clamped());
        if (bounds != tile.Clamped())
            CopyTiles(block.get(), tile, bounds);
    }
    return block;
}

} // namespace

void TilePicture(std::span<const uint8_t> picture, const LongRect& firstTile, platform::OwnedPort& kept)
{
    const platform::Rect area = platform::SectRect(platform::ToRect(platform::GetClip().Bounds()),
                                                   platform::GetPortBounds(platform::GetGWorld()));
    if (firstTile.Width() < 1 || firstTile.Height() < 1 || platform::EmptyRect(area))
        return;
    platform::OwnedPort block = MakeBlock(picture, firstTile.Width(), firstTile.Height(), kept);
    if (!block)
        return ForEachTile(firstTile, area, [&](const platform::Rect& to) { platform::DrawPicture(picture, to); });
    const platform::Rect size = platform::GetPortBounds(block.get());
    CopyTiles(block.get(), LongRect::At(firstTile.left, firstTile.top, size.Width(), size.Height()), area);
    if (int64_t{size.Width()} * size.Height() <= kLargestKeptBlock)
        kept = std::move(block);
}
