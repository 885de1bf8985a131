// A 'cicn' resource holds three headers (pixel map, mask, bitmap), then the mask's bits, the bitmap's bits, the colour
// table and the pixels. Its sizes are not trusted.
#include "graphics/pictures/VIcon.h"

#include "graphics/IGraphicsHost.h"
#include "graphics/painters/Pixels.h"
#include "platform/base/BigEndian.h"
#include "system/resources/VResourceFile.h"

#include <array>
#include <bit>

namespace {

constexpr size_t kAddressSize = 4;
constexpr size_t kPixelSizeOffset = 32;
constexpr size_t kMaskHeaderOffset = 50;
constexpr uint16_t kPixelMapFlag = 0x8000;
/// In a colour table with this flag, entries stand in the order of their pixel values.
constexpr uint16_t kOrderedTableFlag = 0x8000;
constexpr size_t kMaxColors = 256;

// The caller's file goes first, so its icons win over those of the same id or name elsewhere.
// Entries may be null; the constructors test for that.
std::array<VResourceFile*, 3> SearchOrder(VResourceFile* first)
{
    return {first, gGraphicsHost ? gGraphicsHost->GetDesignResFile() : nullptr, gResFile};
}

std::vector<platform::RGBColor> ReadColorTable(ByteReader& reader)
{
    reader.Skip(sizeof(uint32_t));
    const bool ordered = reader.U16() & kOrderedTableFlag;
    // The table stores its count less one: 255 means 256 colours, and -1 means none. A lower
    // number skips past the end, which makes the reader fail and the icon be refused.
    const int32_t count = reader.I16() + 1;
    if (count < 0)
        reader.Skip(SIZE_MAX);
    std::vector colors(kMaxColors, platform::kBlackColor);
    for (int32_t i = 0; i < count && !reader.Failed(); ++i) {
        // Read in ordered tables too, where it isn't used, because the colour follows it.
        const size_t value = reader.U16();
        const platform::RGBColor color{reader.U16(), reader.U16(), reader.U16()};
        // Entries beyond the 256 are dropped, and places that no entry fills stay black.
        if (const size_t index = ordered ? static_cast<size_t>(i) : value; index < colors.size())
            colors[index] = color;
    }
    return colors;
}

} // namespace

platform::PixMap VIcon::Plane::View(std::span<const platform::RGBColor> colors) const
{
    return {fBytes.empty() ? nullptr : fBytes.data(), fRowBytes, fBounds, fDepth, colors};
}

void VIcon::Plane::ReadHeader(ByteReader& reader)
{
    reader.Skip(kAddressSize);
    // The top bit is a flag and not part of the width: 0x8020 means 32 bytes a row.
    fRowBytes = reader.U16() & ~kPixelMapFlag;
    fBounds = {reader.I16(), reader.I16(), reader.I16(), reader.I16()};
}

void VIcon::Plane::ReadBytes(ByteReader& reader)
{
    const int64_t size = int64_t{fRowBytes} * fBounds.Height();
    // A bottom above the top gives a negative size. Asking for more than there can be turns that
    // into a reader failure.
    const std::span<const uint8_t> bytes = reader.Bytes(size < 0 ? SIZE_MAX : static_cast<size_t>(size));
    fBytes.assign(bytes.begin(), bytes.end());
}

bool VIcon::Plane::IsSound() const
{
    // Accepts depths of 1, 2, 4, 8, 16 and 32, with rows long enough for the width.
    // PrepareForDrawing indexes without further checks and relies on this.
    return !platform::EmptyRect(fBounds) && fDepth <= 32 && std::has_single_bit(static_cast<uint32_t>(fDepth))
           && fRowBytes >= GetRowBytes(fBounds.Width(), fDepth, 1);
}

/// One bit a pixel becomes a byte, and 32 bits take the machine's byte order.
void VIcon::Plane::PrepareForDrawing()
{
    if (fDepth == 32) {
        for (size_t row = 0; row < fBytes.size(); row += fRowBytes) {
            for (int32_t x = 0; x < fBounds.Width(); ++x) {
                uint8_t* pixel = &fBytes[row + x * sizeof(uint32_t)];
                const auto value = LoadBig<uint32_t>(pixel);
                std::memcpy(pixel, &value, sizeof value);
            }
        }
    } else if (fDepth == 1) {
        Plane wide{fBounds, GetRowBytes(fBounds.Width(), 8, 2), 8, {}};
        wide.fBytes.resize(size_t(wide.fRowBytes) * fBounds.Height());
        for (int32_t y = 0; y < fBounds.Height(); ++y) {
            // The leftmost pixel is the highest bit: pixel 10 comes from byte 1, shifted right by
            // 5.
            for (int32_t x = 0; x < fBounds.Width(); ++x)
                wide.fBytes[size_t(y) * wide.fRowBytes + x] = fBytes[size_t(y) * fRowBytes + x / 8] >> (7 - x % 8) & 1;
        }
        *this = std::move(wide);
    }
}

VIcon::VIcon(VPainter*, VResourceFile* file, int16_t id)
    : fResourceID(id)
{
    // Ends at the first file that has the resource, even a damaged one, so a later file's icon
    // never stands in for it.
    for (VResourceFile* source : SearchOrder(file)) {
        if (source && Load(*source))
            return;
    }
}

VIcon::VIcon(VPainter*, VResourceFile* file, const char* name)
{
    for (VResourceFile* source : SearchOrder(file)) {
        // The name is looked up anew for each file, since the same name may have another id there.
        // A null file yields kNoResource, which also keeps Load from being reached.
        fResourceID = source ? source->GetResourceID(kResourceKind, name) : kNoResource;
        if (fResourceID != kNoResource && Load(*source))
            return;
    }
}

/// Answers whether the file has the resource, damaged or not.
bool VIcon::Load(VResourceFile& file)
{
    const ResourceData data(file, kResourceKind, fResourceID);
    BuildMacIcon(data.Bytes());
    return static_cast<bool>(data);
}

void VIcon::BuildMacIcon(std::span<const uint8_t> resource)
{
    ByteReader reader(resource);
    Plane pixels;
    Plane mask;
    Plane bitMap;
    pixels.ReadHeader(reader);
    reader.Seek(kPixelSizeOffset);
    pixels.fDepth = reader.U16();
    reader.Seek(kMaskHeaderOffset);
    mask.ReadHeader(reader);
    bitMap.ReadHeader(reader);
    // Passes the handle field that closes the headers; the mask's bits begin at 50 + 14 + 14 + 4 =
    // 82.
    reader.Skip(kAddressSize);
    // These reads follow the order of the data, and the sizes come from the headers above, so
    // neither can be moved.
    mask.ReadBytes(reader);
    bitMap.ReadBytes(reader);
    std::vector<platform::RGBColor> colors = ReadColorTable(reader);
    pixels.ReadBytes(reader);
    // An icon may do without its black-and-white form.
    if (reader.Failed() || !pixels.IsSound() || !mask.IsSound() || !(bitMap.fBytes.empty() || bitMap.IsSound()))
        return;

    // The members are set only from here on, so a refused resource leaves the icon as it was. The
    // mask and the bitmap keep their packed bits.
    pixels.PrepareForDrawing();
    SetCoords(0, 0, pixels.fBounds.Width(), pixels.fBounds.Height());
    fPixels = std::move(pixels);
    fMask = std::move(mask);
    fBitMap = std::move(bitMap);
    fColors = std::move(colors);
}
