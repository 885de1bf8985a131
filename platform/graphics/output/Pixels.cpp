/*
 * Converts a stretch of a source row into 32-bit pixels with the top byte set, so that the drawing
 * code need not know the source's depth. ReadPixelRow finds the row and picks a conversion by
 * pixel size; small sizes go through the colour table.
 */
#include "platform/graphics/output/Pixels.h"

#include "platform/base/BigEndian.h"

#include <cstring>

namespace platform {

namespace {

uint32_t FromFiveBitChannels(uint16_t packed)
{
    // Repeats the top bits at the bottom so that the range is filled: 31 becomes 255 and 16
    // becomes 132.
    const auto widen = [](uint32_t channel) { return (channel & 31) << 3 | (channel & 31) >> 2; };
    return MakePixel(widen(packed >> 10), widen(packed >> 5), widen(packed));
}

uint32_t FromIndex(const PixMap& source, const uint8_t* row, size_t column)
{
    const size_t bit = column * source.pixelSize;
    // The leftmost pixel has the highest bits. At 2 bits, column 5 starts at bit 10: byte 1,
    // shifted right by 4.
    const size_t index = row[bit / 8] >> (8 - source.pixelSize - bit % 8) & ((1 << source.pixelSize) - 1);
    if (index < source.colorTable.size())
        return ToPixel(source.colorTable[index]);
    // Indexes beyond the table: zero is white, others black.
    return index == 0 ? kWhitePixel : kBlackPixel;
}

} // namespace

void ReadPixelRow(const PixMap& source, int32_t left, int32_t y, std::span<uint32_t> pixels)
{
    const uint8_t* row = source.baseAddr + ptrdiff_t(y - source.bounds.top) * source.rowBytes;
    size_t column = left - source.bounds.left;
    switch (source.pixelSize) {
    case 32:
        std::memcpy(pixels.data(), row + column * 4, pixels.size_bytes());
        for (uint32_t& pixel : pixels)
            pixel |= kBlackPixel;
        break;
    case 16:
        for (uint32_t& pixel : pixels)
            pixel = FromFiveBitChannels(LoadBig<uint16_t>(row + 2 * column++));
        break;
    case 1:
    case 2:
    case 4:
    case 8:
        for (uint32_t& pixel : pixels)
            pixel = FromIndex(source, row, column++);
        break;
    default: std::ranges::fill(pixels, kWhitePixel);
    }
}

} // namespace platform
