#include "platform/graphics/pictures/PicturePixels.h"

#include "platform/graphics/output/Pixels.h"
#include "platform/graphics/pictures/PictureFormat.h"

namespace platform::pict {

namespace {

constexpr uint16_t kIsPixelMap = 0x8000;
constexpr uint16_t kRowBytesMask = 0x7FFF;
constexpr uint16_t kIndexedByPosition = 0x8000;
constexpr uint32_t kNoBaseAddress = 0xFF;
constexpr uint16_t kDirectPixelType = 16;

constexpr size_t kNarrowestPackedRow = 8;
constexpr size_t kWidestRowWithByteCount = 250;
constexpr size_t kLongestRun = 128;

enum PackType : uint16_t { kUnpacked = 1, kWithoutPadByte = 2, kByComponent = 4 };

/// Fills `row` from runs of items; false if they don't fill it.
bool UnpackRow(ByteReader runs, size_t itemSize, std::span<uint8_t> row)
{
    while (!row.empty() && !runs.Failed()) {
        const int32_t flag = runs.Read<int8_t>();
        if (flag == INT8_MIN)
            continue;
        const auto bytes = runs.Bytes(flag >= 0 ? (flag + 1) * itemSize : itemSize);
        for (int32_t times = flag >= 0 ? 1 : 1 - flag; times > 0; --times) {
            const size_t count = std::min(bytes.size(), row.size());
            std::copy_n(bytes.begin(), count, row.begin());
            row = row.subspan(count);
        }
    }
    return row.empty();
}

void PackRow(std::span<const uint8_t> row, ByteWriter& out)
{
    const auto startsRun = [&](size_t i) { return i + 2 < row.size() && row[i] == row[i + 1] && row[i] == row[i + 2]; };
    while (!row.empty()) {
        const size_t most = std::min(row.size(), kLongestRun);
        size_t count = 1;
        if (startsRun(0)) {
            while (count < most && row[count] == row[0])
                ++count;
            out.U8(uint8_t(1 - count)).U8(row[0]);
        } else {
            while (count < most && !startsRun(count))
                ++count;
            out.U8(uint8_t(count - 1)).Bytes(row.first(count));
        }
        row = row.subspan(count);
    }
}

void WriteDirectRow(ByteWriter& out, std::span<const uint32_t> pixels)
{
    if (pixels.size_bytes() < kNarrowestPackedRow) {
        for (const uint32_t pixel : pixels)
            out.U32(pixel & kColorBits);
        return;
    }
    std::vector<uint8_t> planes;
    planes.reserve(pixels.size() * 3);
    for (const int shift : {16, 8, 0}) {
        for (const uint32_t pixel : pixels)
            planes.push_back(uint8_t(pixel >> shift));
    }
    ByteWriter packed;
    PackRow(planes, packed);
    if (pixels.size_bytes() > kWidestRowWithByteCount)
        out.U16(uint16_t(packed.Size()));
    else
        out.U8(uint8_t(packed.Size()));
    out.Bytes(packed.Data());
}

} // namespace

StoredPixels::StoredPixels(ByteReader& in, uint16_t opcode)
    : fMayBePacked(opcode != kBits && opcode != kMaskedBits)
{
    const bool direct = opcode == kDirectBits || opcode == kMaskedDirectBits;
    if (direct)
        in.Skip(sizeof kNoBaseAddress);
    const uint16_t rowBytes = in.U16();
    fRowBytes = rowBytes & kRowBytesMask;
    fBounds = ReadRect(in);
    if (direct || rowBytes & kIsPixelMap) {
        ReadDescription(in);
        if (!direct)
            ReadColorTable(in);
    }
    if (!IsSound())
        Reject(in);
}

void StoredPixels::ReadDescription(ByteReader& in)
{
    in.Skip(2); // version
    fPackType = in.U16();
    in.Skip(14); // packed size, resolutions, pixel type
    fPixelSize = in.U16();
    fComponentCount = in.U16();
    in.Skip(14); // component size, plane size, colour table reference, reserved
}

void StoredPixels::ReadColorTable(ByteReader& in)
{
    in.Skip(4); // seed
    const bool byPosition = in.U16() & kIndexedByPosition;
    const int32_t last = in.I16();
    fColors.assign(256, kBlackColor);
    for (int32_t position = 0; position <= last && !in.Failed(); ++position) {
        const uint16_t value = in.U16();
        fColors[uint8_t(byPosition ? position : value)] = ReadColor(in);
    }
}

bool StoredPixels::IsSound() const
{
    return std::has_single_bit(fPixelSize) && fPixelSize <= 32 && !EmptyRect(fBounds)
           && fRowBytes * 8 >= size_t(fBounds.Width()) * fPixelSize;
}

bool StoredPixels::RowsArePacked() const
{
    const bool declined = fPixelSize >= 16 && (fPackType == kUnpacked || fPackType == kWithoutPadByte);
    return fMayBePacked && fRowBytes >= kNarrowestPackedRow && !declined;
}

size_t StoredPixels::UnpackedRowSize() const
{
    if (fPixelSize == 32 && RowsArePacked())
        return size_t(fBounds.Width()) * (fComponentCount == 4 ? 4 : 3);
    if (fPixelSize == 32 && fPackType == kWithoutPadByte && fRowBytes >= kNarrowestPackedRow)
        return size_t(fBounds.Width()) * 3;
    return fRowBytes;
}

void StoredPixels::ReadRows(ByteReader& in)
{
    if (in.Failed())
        return;
    std::vector<uint8_t> unpacked(UnpackedRowSize());
    for (int32_t y = 0; y < fBounds.Height(); ++y) {
        std::span<const uint8_t> row = unpacked;
        if (RowsArePacked()) {
            const size_t size = fRowBytes > kWidestRowWithByteCount ? in.U16() : in.U8();
            if (!UnpackRow(ByteReader(in.Bytes(size)), fPixelSize == 16 ? 2 : 1, unpacked))
                Reject(in);
        } else {
            row = in.Bytes(unpacked.size());
        }
        if (in.Failed())
            return;
        if (fPixelSize == 32)
            AppendDirectRow(row);
        else
            fData.insert(fData.end(), row.begin(), row.end());
    }
}

void StoredPixels::AppendDirectRow(std::span<const uint8_t> row)
{
    // Packed rows hold one component after the other. A fourth component comes first, and is ignored.
    const size_t width = fBounds.Width();
    const size_t components = row.size() == width * 3 ? 3 : 4;
    const size_t pixelStep = RowsArePacked() ? 1 : components;
    const size_t componentStep = RowsArePacked() ? width : 1;
    const uint8_t* reds = row.data() + (components - 3) * componentStep;

    fData.resize(fData.size() + width * 4);
    uint8_t* target = fData.data() + fData.size() - width * 4;
    for (size_t x = 0; x < width; ++x) {
        const uint8_t* red = reds + x * pixelStep;
        const uint32_t pixel = MakePixel(*red, red[componentStep], red[2 * componentStep]);
        std::memcpy(target + x * 4, &pixel, sizeof pixel);
    }
}

PixMap StoredPixels::View() const
{
    return {fData.data(), fPixelSize == 32 ? fBounds.Width() * 4 : int32_t(fRowBytes), fBounds, fPixelSize, fColors};
}

void WriteDirectBits(ByteWriter& out, const PixMap& source, const Box& from, const Rect& to, int16_t mode)
{
    out.U32(kNoBaseAddress).U16(uint16_t(kIsPixelMap | from.Width() * 4));
    Write(out, ToRect(from));
    out.U16(0).U16(kByComponent).U32(0).U32(kScreenResolution).U32(kScreenResolution);
    out.U16(kDirectPixelType).U16(32).U16(3).U16(8).Zeros(12);
    Write(out, ToRect(from));
    Write(out, to);
    out.I16(mode);

    std::vector<uint32_t> pixels(from.Width());
    for (int32_t y = from.top; y < from.bottom; ++y) {
        ReadPixelRow(source, from.left, y, pixels);
        WriteDirectRow(out, pixels);
    }
}

} // namespace platform::pict
