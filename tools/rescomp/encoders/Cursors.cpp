// [[cursor]]: `id`, and `file`, an XPM of 16 by 16 black, white and transparent pixels with its hot spot.

#include "tools/rescomp/Output.h"
#include "tools/rescomp/Xpm.h"

namespace rescomp {

namespace {

constexpr int32_t kSide = 16;

void WritePlane(const Xpm& picture, bool (*isSet)(Xpm::Pixel), ByteWriter& data)
{
    for (int32_t y = 0; y < kSide; ++y) {
        uint16_t row = 0;
        for (int32_t x = 0; x < kSide; ++x)
            row = uint16_t(row << 1 | isSet(picture.At(x, y)));
        data.U16(row);
    }
}

void EncodeCursor(const Entry& entry, Output& out)
{
    const Xpm picture = Xpm::Load(entry, "file");
    if (picture.width != kSide || picture.height != kSide)
        entry.Fail("a cursor is 16 by 16 pixels");
    ByteWriter data;
    WritePlane(
        picture, [](Xpm::Pixel pixel) { return pixel == 0u; }, data);
    WritePlane(
        picture, [](Xpm::Pixel pixel) { return pixel.has_value(); }, data);
    out.Add(FourCC("CURS"), entry, data.I16(int16_t(picture.hotY)).I16(int16_t(picture.hotX)));
}

const Encoder kCursors("cursor", EncodeCursor);

} // namespace

} // namespace rescomp
