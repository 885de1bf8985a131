/*
 * Holds the rules for the five parts of an area's advanced properties: their defaults, how they
 * are read from a stream and how they are written to one. Reading and writing walk the same tag
 * table by index, so the case numbers, the order of the values and the enums in the header must
 * change together. The reader starts after two leading longs that the writer puts out itself, so a
 * caller has to consume them first. Flags tell the caller which parts arrived, and the decision to
 * fall back on defaults is left to it.
 */
#include "dialogs/design/tbAdvancedProperties.h"

#include "core/streams/VStream.h"
#include "graphics/painters/VComputingPainter.h"
#include "model/streams/TaggedBlocks.h"
#include "system/resources/VResourceFile.h"

namespace {

constexpr OSType kDefaultFontKind = FourCC("Styl");
constexpr int16_t kDefaultFontID = 13000;
constexpr size_t kFontNameOffset = 240;
constexpr size_t kFontSizeOffset = 306;
constexpr int32_t kRowHeaderMargin = 4;
constexpr int32_t kColHeaderMargin = 6;
constexpr int32_t kDefaultSelectionMode = 9;
constexpr int32_t kDefaultSelectionTrigger = 655;
constexpr int32_t kDefaultInputTrigger = 19;
constexpr int32_t kDefaultDragTrigger = 8;
constexpr int32_t kDefaultReturnMode = 2;
constexpr int32_t kTab = 9;
constexpr int32_t kReturn = 13;

// Measures eight digits in the font described by the resource, so the row header width follows
// that font. A measured width of 52 gives 4 + 52 = 56. Without the resource the painter gets an
// empty name and size 0.
void HeaderSizes(int32_t& rowHeaderWidth, int32_t& colHeaderHeight)
{
    VText name;
    uint8_t size = 0;
    if (const ResourceData data(*gResFile, kDefaultFontKind, kDefaultFontID); data) {
        ByteReader reader = data.Reader();
        reader.Bytes(kFontNameOffset);
        name.FromMacBytes(reader.PString());
        // A second reader starts again at the beginning, because the first one has moved past a
        // name of variable length and offset 306 counts from the start of the data.
        ByteReader sizeReader = data.Reader();
        sizeReader.Bytes(kFontSizeOffset);
        size = sizeReader.U8();
    }
    VComputingPainter painter;
    painter.SetFont(name);
    painter.SetFontSize(size);
    painter.SetFontFace(FaceBlock{});
    rowHeaderWidth = kRowHeaderMargin + static_cast<int32_t>(painter.GetTextWidth(VText("99999999")));
    colHeaderHeight = painter.GetFontHeight() + kColHeaderMargin;
}

// Copies into a second array and skips what it already holds, so a, b, a goes out as a, b.
void WriteSignatures(VStream& stream, const VArrayString& signatures)
{
    VArrayString distinct;
    for (int32_t i = 1; i <= signatures.GetCount(); ++i) {
        VText text;
        signatures.ToString(text, nullptr, i);
        if (distinct.Find(text) == VArrayValue::kNotFound)
            distinct.AppendString(text);
    }
    distinct.WriteToStream(&stream);
}

} // namespace

tbAdvancedProperties tbAdvancedProperties::Defaults()
{
    tbAdvancedProperties properties;
    for (int32_t page = 1; page <= 5; ++page)
        properties._LoadDefaultSettings(page);
    return properties;
}

void tbAdvancedProperties::_LoadDefaultSettings(int32_t page)
{
    switch (page) {
    case 1:
        // Turns on every switch at once. The two sizes share this array, so they must be set after
        // the fill.
        interface.fill(1);
        HeaderSizes(interface[kRowHeaderWidth], interface[kColHeaderHeight]);
        break;
    case 2: behaviour = {1, 1, 0, 1, 1, 0, 0, kDefaultReturnMode}; break;
    case 3:
        selectionMode = kDefaultSelectionMode;
        allowedDrags = 0;
        allowedDrops = 0;
        dragSignatures.Clear();
        dropSignatures.Clear();
        break;
    // These are bit masks: 655 is 0x28F, that is 0x200, 0x80, 0x8, 0x4, 0x2 and 0x1; 19 is 0x10,
    // 0x2 and 0x1.
    case 4: triggers = {kDefaultSelectionTrigger, kDefaultInputTrigger, kDefaultDragTrigger}; break;
    case 5: copying = {0, 1, kTab, kReturn, 0}; break;
    default: break;
    }
}

std::array<bool, 5> tbAdvancedProperties::ReadParts(VStream& stream)
{
    std::array<bool, 5> read{};
    tbStreamReader reader(&stream);
    OSType tag = 0;
    // A stream holding the 'NULL' block ends here with five false flags.
    if (reader.OpenBlock(tag) != kNoError || tag != kPropertiesTag)
        return read;
    const auto longs = [&](std::span<int32_t> values) {
        for (int32_t& value : values)
            value = stream.GetLong();
    };
    // Parts are matched by position. A block with another tag is closed unread and still uses up
    // its turn, so the next block is compared with the next tag.
    for (size_t part = 0; part < kPartTags.size(); ++part) {
        if (reader.OpenBlock(tag) != kNoError)
            break;
        if (tag == kPartTags[part]) {
            switch (part) {
            case 0: longs(interface); break;
            case 1: longs(behaviour); break;
            case 2:
                selectionMode = stream.GetLong();
                allowedDrags = stream.GetLong();
                allowedDrops = stream.GetLong();
                dragSignatures.ReadFromStream(&stream);
                dropSignatures.ReadFromStream(&stream);
                break;
            case 3: longs(triggers); break;
            default: longs(copying); break;
            }
            // The values are stored before the error is looked at, so a part flagged as unread may
            // already have changed its fields.
            read[part] = stream.GetLastError() == kNoError;
        }
        reader.CloseBlock();
    }
    reader.CloseBlock();
    return read;
}

void tbAdvancedProperties::Write(VStream& stream, OSType signature, int32_t version) const
{
    stream.PutLong(static_cast<int32_t>(signature));
    stream.PutLong(version);
    tbStreamWriter writer(&stream);
    writer.OpenBlock(kPropertiesTag);
    const auto longs = [&](std::span<const int32_t> values) {
        for (const int32_t value : values)
            stream.PutLong(value);
    };
    for (size_t part = 0; part < kPartTags.size(); ++part) {
        writer.OpenBlock(kPartTags[part]);
        switch (part) {
        case 0: longs(interface); break;
        case 1: longs(behaviour); break;
        case 2:
            // Same order as in ReadParts: the mode, the drags, the drops, then the two signature
            // lists.
            longs(std::array{selectionMode, allowedDrags, allowedDrops});
            WriteSignatures(stream, dragSignatures);
            WriteSignatures(stream, dropSignatures);
            break;
        case 3: longs(triggers); break;
        default: longs(copying); break;
        }
        writer.CloseBlock();
    }
    writer.CloseBlock();
}
