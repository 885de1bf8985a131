// [[icon]]: a colour icon, 'cicn'. `id`, `name`, and `file`, an XPM of up to 256 colours. Where one file holds a
// row of icons, `cell` says which is meant, from 0; cells are `width` pixels wide, or square.

#include "tools/rescomp/Output.h"
#include "tools/rescomp/Xpm.h"

#include <algorithm>

namespace rescomp {

namespace {

constexpr uint16_t kPixelMapFlag = 0x8000;
constexpr uint32_t kResolution = 72 << 16;
constexpr size_t kMaxColours = 256;
constexpr uint32_t kWhite = 0xFFFFFF;

// In a sheet of 64 by 16 pixels, cells are 16 wide by default: cell 2 covers columns 32 to 47, and
// cell 4 fails because 64 + 16 exceeds 64.
Xpm CutCell(const Xpm& sheet, const Entry& entry)
{
    Xpm cell;
    cell.width = int32_t(entry.Int("width", sheet.height));
    cell.height = sheet.height;
    const int64_t left = entry.Int("cell") * cell.width;
    if (left < 0 || cell.width <= 0 || left + cell.width > sheet.width)
        entry.Fail("the picture has no such cell");
    for (int32_t y = 0; y < cell.height; ++y) {
        for (int32_t x = 0; x < cell.width; ++x)
            cell.pixels.push_back(sheet.At(int32_t(left) + x, y));
    }
    return cell;
}

// Rows of one-bit pixels fill whole 16-bit words: a width of 16 takes 2 bytes, 17 takes 4.
int32_t BitRowBytes(const Xpm& picture)
{
    return (picture.width + 15) / 16 * 2;
}

// An empty address, the row's length, then the bounds as top, left, bottom and right, which is why
// the height precedes the width.
void WritePlaneHeader(const Xpm& picture, int32_t rowBytes, ByteWriter& data)
{
    data.U32(0).U16(uint16_t(rowBytes)).I16(0).I16(0).I16(int16_t(picture.height)).I16(int16_t(picture.width));
}

void WriteBits(const Xpm& picture, bool (*isSet)(Xpm::Pixel), ByteWriter& data)
{
    for (int32_t y = 0; y < picture.height; ++y) {
        std::vector<uint8_t> row(BitRowBytes(picture));
        // The leftmost pixel is the highest bit: x = 10 sets bit 5 of byte 1. Bits beyond the
        // width stay 0.
        for (int32_t x = 0; x < picture.width; ++x)
            row[x / 8] |= uint8_t(isSet(picture.At(x, y)) << (7 - x % 8));
        data.Bytes(row);
    }
}

// Dark means that the components average below 128: 0x7F7F7F is dark, 0x808080 isn't. Transparent
// pixels count as white.
bool IsDark(Xpm::Pixel pixel)
{
    const uint32_t rgb = pixel.value_or(kWhite);
    return (rgb >> 16) + (rgb >> 8 & 0xFF) + (rgb & 0xFF) < 3 * 128;
}

/// The colour table and then the pixels. Painters dim an icon through its table, so it must have one.
void WriteColours(const Xpm& picture, int32_t rowBytes, const Entry& entry, ByteWriter& data)
{
    // White is seeded at index 0 for the transparent pixels, so it takes a place even in a picture
    // without white.
    std::vector<uint32_t> colours = {kWhite};
    // Gathered apart, because the table must be written first but is complete only after the last
    // pixel.
    ByteWriter pixels;
    for (int32_t y = 0; y < picture.height; ++y) {
        for (int32_t x = 0; x < picture.width; ++x) {
            const uint32_t rgb = picture.At(x, y).value_or(kWhite);
            const size_t index = std::ranges::find(colours, rgb) - colours.begin();
            if (index == colours.size())
                colours.push_back(rgb);
            // An index above 255 is cut short here, but then the table is too long and the check
            // below fails before anything is written.
            pixels.U8(uint8_t(index));
        }
        pixels.Zeros(rowBytes - picture.width);
    }
    if (colours.size() > kMaxColours)
        entry.Fail("an icon has at most 256 colours, white among them");

    // The table stores its last index, not its count: 2 colours give 1.
    data.Zeros(6).I16(int16_t(colours.size() - 1));
    for (size_t index = 0; index < colours.size(); ++index) {
        data.U16(uint16_t(index));
        // Multiplying by 0x101 widens 8 bits to 16 over the full range: 0x80 becomes 0x8080, 0xFF
        // becomes 0xFFFF.
        for (const int shift : {16, 8, 0})
            data.U16(uint16_t((colours[index] >> shift & 0xFF) * 0x101));
    }
    data.Bytes(pixels.Data());
}

void EncodeIcon(const Entry& entry, Output& out)
{
    Xpm picture = Xpm::Load(entry, "file");
    if (entry.Has("cell"))
        picture = CutCell(picture, entry);

    ByteWriter data;
    // Rows are padded to an even length, so a width of 15 takes 16 bytes. The flag is added just
    // for the header; WriteColours needs the plain length.
    const int32_t rowBytes = (picture.width + 1) / 2 * 2;
    WritePlaneHeader(picture, rowBytes | kPixelMapFlag, data);
    data.Zeros(8).U32(kResolution).U32(kResolution);
    data.I16(0).I16(8).I16(1).I16(8).Zeros(12); // Indexed pixels of 8 bits, with one component of 8.
    WritePlaneHeader(picture, BitRowBytes(picture), data);
    WritePlaneHeader(picture, BitRowBytes(picture), data);
    data.U32(0);
    // The order is fixed by the format and matches the headers: first the mask, set where a pixel
    // isn't transparent, then the black and white picture, then the colours.
    WriteBits(
        picture, [](Xpm::Pixel pixel) { return pixel.has_value(); }, data);
    WriteBits(picture, IsDark, data);
    WriteColours(picture, rowBytes, entry, data);
    out.Add(FourCC("cicn"), entry, data);
}

const Encoder kIcons("icon", EncodeIcon);

} // namespace

} // namespace rescomp
