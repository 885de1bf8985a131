// A stored region is its size, its bounds and, unless it is a rectangle, the rows at which it changes:
// each row lists the columns between which inside and outside swap from there on down.
#include "platform/graphics/pictures/PictureFormat.h"

#include "platform/base/Saturate.h"

#include <cmath>
#include <map>

namespace platform::pict {

namespace {

// Ends the lists of rows and of columns, so it can't be stored as a coordinate.
constexpr int16_t kEndOfList = INT16_MAX;
// Two bytes of size and eight of bounds.
constexpr size_t kRectangularRegionSize = 10;
constexpr size_t kMostBoxesRead = 1 << 18;
constexpr double kShapeUnits = 256;

/// Keeps the columns sorted; one that comes twice cancels out.
void Toggle(std::vector<int16_t>& columns, int16_t column)
{
    const auto place = std::ranges::lower_bound(columns, column);
    if (place != columns.end() && *place == column)
        columns.erase(place);
    else
        columns.insert(place, column);
}

// For opcodes with a length field this also reads that field, leaving the reader at the data
// itself.
size_t DataLength(ByteReader& in, uint16_t opcode)
{
    const auto within = [=](uint16_t first, uint16_t last) { return opcode >= first && opcode <= last; };
    if (opcode == 0x06)
        return 4;
    if (opcode == kVersion)
        return 1;
    if (within(0x15, 0x16) || opcode == kShortComment)
        return 2;
    if (within(0x24, 0x2F) || within(0x92, 0xAF))
        return in.U16();
    if (within(0xD0, 0xFE) || opcode >= 0x8100)
        return in.U32();
    // The high byte counts the data in words: 0x0A00 has 20 bytes. Opcodes that match nothing have
    // no data.
    return within(0x100, 0x7FFF) ? (opcode >> 8) * 2 : 0;
}

} // namespace

Point ReadPoint(ByteReader& in)
{
    // Items in braces are evaluated from left to right, so the reads happen in stored order.
    // Function arguments would not promise that. The readers below rely on it too.
    return {in.I16(), in.I16()};
}

Rect ReadRect(ByteReader& in)
{
    return {in.I16(), in.I16(), in.I16(), in.I16()};
}

RGBColor ReadColor(ByteReader& in)
{
    return {in.U16(), in.U16(), in.U16()};
}

Pattern ReadPattern(ByteReader& in)
{
    Pattern pattern{};
    std::ranges::copy(in.Bytes(pattern.rows.size()), pattern.rows.begin());
    return pattern;
}

Region ReadRegion(ByteReader& in)
{
    const size_t size = in.U16();
    const Rect bounds = ReadRect(in);
    if (size < kRectangularRegionSize)
        Reject(in);
    if (size <= kRectangularRegionSize)
        return bounds;

    // A reader of its own keeps a list without an end mark from running into the data after the
    // region.
    ByteReader rows(in.Bytes(size - kRectangularRegionSize));
    std::vector<Box> boxes;
    std::vector<int16_t> edges;
    int16_t top = bounds.top;
    // `edges` holds the columns in force since `top`, so each new row first closes the boxes above
    // it and then toggles its columns. Row 0 with 0 and 10, row 5 with 10 and 20 and row 9 with 0
    // and 20 give a box 10 wide over rows 0-4 and one 20 wide over rows 5-8.
    for (int16_t row = rows.I16(); row != kEndOfList && !rows.Failed(); row = rows.I16()) {
        for (size_t i = 1; i < edges.size(); i += 2)
            boxes.push_back({edges[i - 1], top, edges[i], row});
        if (boxes.size() > kMostBoxesRead) {
            Reject(in);
            return {};
        }
        for (int16_t column = rows.I16(); column != kEndOfList && !rows.Failed(); column = rows.I16())
            Toggle(edges, column);
        top = row;
    }
    return Region::FromBoxes(boxes);
}

Shape ReadShape(ByteReader& in)
{
    constexpr size_t kPointSize = 8;
    Shape shape;
    // Outlines follow each other until the data ends, so the caller must pass a reader that holds
    // nothing but the shape.
    while (in.Remaining() > 0) {
        ByteReader points(in.Bytes(in.U16() * kPointSize));
        auto& outline = shape.outlines.emplace_back();
        while (points.Remaining() > 0)
            outline.push_back({points.I32() / kShapeUnits, points.I32() / kShapeUnits});
    }
    return shape;
}

void Write(ByteWriter& out, int16_t value)
{
    out.I16(value);
}

void Write(ByteWriter& out, uint8_t value)
{
    out.U8(value);
}

void Write(ByteWriter& out, Point point)
{
    out.I16(point.v).I16(point.h);
}

void Write(ByteWriter& out, const Rect& rect)
{
    out.I16(rect.top).I16(rect.left).I16(rect.bottom).I16(rect.right);
}

void Write(ByteWriter& out, const RGBColor& color)
{
    out.U16(color.red).U16(color.green).U16(color.blue);
}

void Write(ByteWriter& out, const Pattern& pattern)
{
    out.Bytes(pattern.rows);
}

void Write(ByteWriter& out, const Region& region)
{
    const size_t start = out.Size();
    // Holds the place of the size, which is known only at the end and patched in there.
    out.U16(0);
    Write(out, ToRect(region.Bounds()));
    if (!region.IsRectangular()) {
        const auto storable = [](int32_t value) {
            // Stops one short of the largest value, which would read as the end of a list.
            return int16_t(std::clamp<int32_t>(value, INT16_MIN, kEndOfList - 1));
        };
        std::map<int16_t, std::vector<int16_t>> changes;
        for (const Box& box : region.Boxes()) {
            for (const int32_t row : {box.top, box.bottom}) {
                // Edges shared by boxes that meet cancel out and only changes remain. A box over
                // columns 0-10 and rows 0-5 above one over columns 0-20 and rows 5-9 leaves 10 and
                // 20 at row 5. The map keeps the rows in order for ReadRegion.
                Toggle(changes[storable(row)], storable(box.left));
                Toggle(changes[storable(row)], storable(box.right));
            }
        }
        for (const auto& [row, columns] : changes) {
            out.I16(row);
            for (const int16_t column : columns)
                out.I16(column);
            out.I16(kEndOfList);
        }
        out.I16(kEndOfList);
    }
    out.Patch<uint16_t>(start, uint16_t(out.Size() - start));
}

void Write(ByteWriter& out, const Shape& shape)
{
    // Rounds to the nearest 1/256, so 1.5 is stored as 384; values too large for 32 bits are held
    // at the limit.
    const auto fixed = [](double value) { return Saturate<int32_t>(std::nearbyint(value * kShapeUnits)); };
    for (const auto& outline : shape.outlines) {
        out.U16(uint16_t(outline.size()));
        for (const FloatPoint& point : outline)
            out.I32(fixed(point.x)).I32(fixed(point.y));
    }
}

void SkipOpcode(ByteReader& in, uint16_t opcode)
{
    in.Skip(DataLength(in, opcode));
}

} // namespace platform::pict
