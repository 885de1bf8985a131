// [[icon]]: a colour icon, 'cicn'. `id`, `name`, and `file`, an XPM. Where one file holds a row of icons, `cell` says
// which is meant, from 0; cells are `width` pixels wide, or square.

#include "tools/rescomp/Output.h"
#include "tools/rescomp/Xpm.h"

namespace rescomp {

namespace {

constexpr uint16_t kPixelMapFlag = 0x8000;
constexpr uint32_t kResolution = 72 << 16;
constexpr int16_t kDirectPixels = 16;
constexpr uint32_t kWhite = 0xFFFFFF;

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

int32_t BitRowBytes(const Xpm& picture)
{
    return (picture.width + 15) / 16 * 2;
}

void WritePlaneHeader(const Xpm& picture, int32_t rowBytes, ByteWriter& data)
{
    data.U32(0).U16(uint16_t(rowBytes)).I16(0).I16(0).I16(int16_t(picture.height)).I16(int16_t(picture.width));
}

void WriteBits(const Xpm& picture, bool (*isSet)(Xpm::Pixel), ByteWriter& data)
{
    for (int32_t y = 0; y < picture.height; ++y) {
        std::vector<uint8_t> row(BitRowBytes(picture));
        for (int32_t x = 0; x < picture.width; ++x)
            row[x / 8] |= uint8_t(isSet(picture.At(x, y)) << (7 - x % 8));
        data.Bytes(row);
    }
}

bool IsDark(Xpm::Pixel pixel)
{
    const uint32_t rgb = pixel.value_or(kWhite);
    return (rgb >> 16) + (rgb >> 8 & 0xFF) + (rgb & 0xFF) < 3 * 128;
}

void EncodeIcon(const Entry& entry, Output& out)
{
    Xpm picture = Xpm::Load(entry, "file");
    if (entry.Has("cell"))
        picture = CutCell(picture, entry);

    ByteWriter data;
    WritePlaneHeader(picture, 4 * picture.width | kPixelMapFlag, data);
    data.Zeros(8).U32(kResolution).U32(kResolution);
    data.I16(kDirectPixels).I16(32).I16(3).I16(8).Zeros(12); // Three components of 8 bits in each 32.
    WritePlaneHeader(picture, BitRowBytes(picture), data);
    WritePlaneHeader(picture, BitRowBytes(picture), data);
    data.U32(0);
    WriteBits(
        picture, [](Xpm::Pixel pixel) { return pixel.has_value(); }, data);
    WriteBits(picture, IsDark, data);
    data.Zeros(6).I16(-1); // A colour table without entries.
    for (const Xpm::Pixel& pixel : picture.pixels)
        data.U32(pixel.value_or(kWhite));
    out.Add(FourCC("cicn"), entry, data);
}

const Encoder kIcons("icon", EncodeIcon);

} // namespace

} // namespace rescomp
