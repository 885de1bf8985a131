/*
 * Measures PICT data, writes and reads it as hexadecimal text, and corrects one field in its
 * bytes. ReadHexa collects the whole text before FromBytes replaces the image's data.
 * FastRepairPicture walks from a fixed offset over one or two clip opcodes, and changes a word
 * only if the expected ones are found on the way.
 */
#include "graphics/images/VPictData.h"

#include "core/streams/VStream.h"
#include "core/utilities/ByteSwap.h"
#include "platform/base/BigEndian.h"
#include "platform/graphics/Pictures.h"

#include <optional>

namespace {

constexpr uint16_t kVersion2 = 0x02FF;
constexpr uint16_t kClipOpcode = 0x0001;
constexpr uint16_t kDirectBitsOpcode = 0x009A;
constexpr size_t kVersionOffset = 12;
constexpr size_t kFirstOpcodeOffset = 40;
constexpr size_t kComponentSizeOffset = 38; ///< From the opcode of the direct bits.
constexpr size_t kLargestPictureWithoutPixels = 100;
constexpr uint16_t kLargestComponentSize = 8;

/// The next character that is no line end; nothing once the stream has ended or failed.
std::optional<char> NextHexCharacter(VStream& stream)
{
    char character = 0;
    while (stream.GetByte(character) == kNoError) {
        if (character != '\r' && character != '\n')
            return character;
    }
    return std::nullopt;
}

} // namespace

platform::Rect VPictData::GetBounds() const
{
    return platform::GetPictureFrame(platform::HandleBytes(GetData()));
}

void VPictData::DumpHexa(VStream* stream) const
{
    if (GetSize() > 0)
        stream->PutHexBytes(*GetData(), GetSize());
}

void VPictData::ReadHexa(VStream* stream, char terminator, ImageKind)
{
    std::vector<uint8_t> bytes;
    // The terminator is looked for only where a pair starts. The digits 1F give 1 * 16 + 15 = 31;
    // a last digit without a partner is dropped.
    for (auto high = NextHexCharacter(*stream); high && high != terminator; high = NextHexCharacter(*stream)) {
        if (const auto low = NextHexCharacter(*stream))
            bytes.push_back(static_cast<uint8_t>(HexToByte(*high) * 16 + HexToByte(*low)));
    }
    FromBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

void FastRepairPicture(platform::Handle picture)
{
    const std::span<uint8_t> bytes = platform::HandleBytes(picture);
    // Reading beyond the end gives 0, which equals none of the words looked for, so a truncated
    // picture stays unchanged.
    const auto wordAt = [bytes](size_t offset) -> uint16_t {
        return offset + sizeof(uint16_t) <= bytes.size() ? LoadBig<uint16_t>(&bytes[offset]) : 0;
    };
    // The size word after the opcode counts itself: a clip at 40 with size 10 ends at 40 + 2 + 10
    // = 52.
    const auto pastClip = [&](size_t opcode) { return opcode + sizeof(uint16_t) + wordAt(opcode + sizeof(uint16_t)); };

    if (bytes.size() <= kLargestPictureWithoutPixels || wordAt(kVersionOffset) != kVersion2
        || wordAt(kFirstOpcodeOffset) != kClipOpcode)
        return;
    size_t opcode = pastClip(kFirstOpcodeOffset);
    if (wordAt(opcode) == kClipOpcode)
        opcode = pastClip(opcode);
    // A word above 8 can't come from beyond the end, so the store stays within the bytes.
    if (wordAt(opcode) == kDirectBitsOpcode && wordAt(opcode + kComponentSizeOffset) > kLargestComponentSize)
        StoreBig<uint16_t>(&bytes[opcode + kComponentSizeOffset], kLargestComponentSize);
}
