/*
 * Converts between byte text and UTF-16 by look-up in a table of one of three layouts. `Read`
 * checks the size against the layout and the direction, and the later look-ups index the bytes
 * without further checks. `Decode` and `Encode` choose the look-up by format and handle plain
 * ASCII themselves where the layout lets them. The table holds only a view of its bytes, so these
 * must outlive it.
 */
#include "core/intl/ConversionTable.h"

#include "platform/base/BigEndian.h"

#include <algorithm>

namespace {

constexpr size_t kByteCount = 0x100;
constexpr size_t kUnitCount = 0x10000;
constexpr size_t kWordSize = 2;
constexpr char16_t kFirstNonASCII = 0x80;
constexpr uint8_t kUnmapped = '?';

// Old format: the character size, then either a plain table or a count and its entries.
constexpr size_t kOldBody = 2;
constexpr size_t kOldEntries = 4;

// New format: a header; a double-byte table to UTF-16 goes on with lead flags and as many unused bytes.
constexpr size_t kNewCharSize = 8;
constexpr size_t kNewBody = 12;
// 12 + 2 * 256 = 524, where the 65536 words of a double-byte table to UTF-16 begin.
constexpr size_t kDoubleByteUnits = kNewBody + 2 * kByteCount;

// The least size that keeps every index inside the table. From UTF-16 it is 12 + 65536 = 65548
// bytes with single bytes and 131084 with words; to UTF-16 it is 524 and 131596.
size_t NewTableSize(ConversionTable::Direction direction, bool doubleByte)
{
    if (direction == ConversionTable::Direction::kFromUnicode)
        return kNewBody + kUnitCount * (doubleByte ? kWordSize : 1);
    return doubleByte ? kDoubleByteUnits + kUnitCount * kWordSize : kNewBody + kByteCount * kWordSize;
}

ConversionTable::Sequence OneByte(uint32_t byte)
{
    return {{static_cast<uint8_t>(byte)}, 1};
}

} // namespace

// The direction is checked here but not stored. A table read with `kToUnicode` must be used only
// with `Decode`, and one read with `kFromUnicode` only with `Encode`.
std::optional<ConversionTable> ConversionTable::Read(std::span<const uint8_t> bytes, Direction direction, Format format)
{
    ConversionTable table;
    table.fBytes = bytes;
    table.fFormat = format;
    // For the old format this is provisional: `ReadOld` replaces it with the size that the table
    // declares.
    table.fCharSize = format == Format::kDoubleByte ? 2 : 1;
    const bool isWhole = format == Format::kOld ? table.ReadOld(direction)
                                                : bytes.size() >= NewTableSize(direction, table.fCharSize == 2);
    if (!isWhole)
        return std::nullopt;
    return table;
}

std::optional<ConversionTable::Format> ConversionTable::ReadNewFormat(std::span<const uint8_t> bytes)
{
    ByteReader reader(bytes);
    reader.Seek(kNewCharSize);
    switch (reader.I16()) {
    case 1: return Format::kSingleByte;
    case 2: return Format::kDoubleByte;
    default: return std::nullopt;
    }
}

bool ConversionTable::ReadOld(Direction direction)
{
    ByteReader reader(fBytes);
    fCharSize = reader.I16();
    // Checked before anything else is measured, since the field size depends on it. The upper
    // limit also keeps any sequence within `Sequence::bytes`.
    if (fCharSize < 1 || fCharSize > kMaxCharSize)
        return false;
    if (direction == Direction::kFromUnicode) {
        // Each character of a range has one sequence field, padded to an even length: 2 bytes for
        // a character size of 1 or 2, and 4 for 3 or 4.
        auto ranges = ReadCharacterRanges(fBytes, kOldBody, OldFieldSize());
        if (ranges)
            fRanges = std::move(*ranges);
        return ranges.has_value();
    }
    if (fCharSize == 1) {
        // One word for each of the 256 byte values, straight after the character size.
        reader.Skip(kByteCount * kWordSize);
    } else {
        // A negative count is taken as no entries, so that the product below cannot start from a
        // negative number.
        fEntryCount = std::max<int32_t>(reader.I16(), 0);
        reader.Skip(fEntryCount * (kWordSize + OldFieldSize()));
    }
    return !reader.Failed();
}

char16_t ConversionTable::WordAt(size_t start, size_t index) const
{
    return LoadBig<char16_t>(&fBytes[start + index * kWordSize]);
}

/// The bytes of a sequence field, up to its first zero.
std::span<const uint8_t> ConversionTable::OldSequenceAt(size_t offset) const
{
    // Takes the character size and not the padded field size, so with a size of 3 the fourth byte
    // is never part of the sequence. A field without a zero gives all its bytes.
    const auto field = fBytes.subspan(offset, static_cast<size_t>(fCharSize));
    return {field.begin(), std::ranges::find(field, 0)};
}

// Reads `*source` at once, so `source` must be before `end`.
std::optional<char16_t> ConversionTable::Decode(const uint8_t*& source, const uint8_t* end) const
{
    // A single-byte table has an entry for every byte, ASCII included, so it is asked before the
    // ASCII shortcut below.
    if (fFormat == Format::kSingleByte)
        return _Multi2UniNew_SingleByte(source);
    if (*source < kFirstNonASCII)
        return *source++;
    return fFormat == Format::kOld ? _Multi2UniOld(source, end) : _Multi2UniNew_DoubleByte(source, end);
}

ConversionTable::Sequence ConversionTable::Encode(char16_t unit) const
{
    // As in `Decode`, a single-byte table decides for ASCII too; the other formats pass units
    // below 0x80 through as one byte.
    if (fFormat == Format::kSingleByte)
        return _Uni2MultiNew_SingleByte(unit);
    if (unit < kFirstNonASCII)
        return OneByte(unit);
    return fFormat == Format::kOld ? _Uni2MultiOld(unit) : _Uni2MultiNew_DoubleByte(unit);
}

// With several bytes to a character, bisects entries that must ascend by byte sequence. Each probe
// compares only as much text as the entry's sequence is long, so a match consumes exactly that
// sequence.
std::optional<char16_t> ConversionTable::_Multi2UniOld(const uint8_t*& source, const uint8_t* end) const
{
    if (fCharSize == 1)
        return WordAt(kOldBody, *source++);

    const std::span<const uint8_t> text(source, end);
    for (int32_t low = 0, high = fEntryCount; low < high;) {
        const int32_t middle = (low + high) / 2;
        const size_t entry = kOldEntries + middle * (kWordSize + OldFieldSize());
        const auto sequence = OldSequenceAt(entry + kWordSize);
        const auto front = text.first(std::min(sequence.size(), text.size()));
        // An empty sequence would equal an empty front and match without consuming anything. It is
        // passed over, and the search goes on in the higher half.
        if (!sequence.empty() && std::ranges::equal(front, sequence)) {
            source += sequence.size();
            return WordAt(entry, 0);
        }
        // Text that ends within a sequence counts as smaller. A lone 0x81 at the end, against the
        // entries 81 40 and 81 41, moves `high` down to 0 and finds nothing.
        if (std::ranges::lexicographical_compare(front, sequence))
            high = middle;
        else
            low = middle + 1;
    }
    // One byte is consumed even without a match, so a caller's loop always moves on.
    ++source;
    return std::nullopt;
}

std::optional<char16_t> ConversionTable::_Multi2UniNew_SingleByte(const uint8_t*& source) const
{
    return WordAt(kNewBody, *source++);
}

std::optional<char16_t> ConversionTable::_Multi2UniNew_DoubleByte(const uint8_t*& source, const uint8_t* end) const
{
    size_t number = *source++;
    if (const bool isLeadByte = fBytes[kNewBody + number] != 0; isLeadByte) {
        // A lead byte that ends the text is consumed and answers nothing.
        if (source == end)
            return std::nullopt;
        // The lead byte becomes the high half: 82 A0 gives 0x82A0, and its word is at 524 + 2 *
        // 0x82A0. Any other byte is its own index, below 0x100.
        number = number << 8 | *source++;
    }
    return WordAt(kDoubleByteUnits, number);
}

ConversionTable::Sequence ConversionTable::_Uni2MultiOld(char16_t unit) const
{
    Sequence sequence{};
    if (const CharacterRange* range = FindCharacterRange(fRanges, unit)) {
        // Copies at most four bytes. A character outside the ranges, or one with an empty field,
        // leaves the length at 0 and so becomes '?'.
        for (const uint8_t byte : OldSequenceAt(range->offset + (unit - range->first) * OldFieldSize()))
            sequence.bytes[sequence.length++] = byte;
    }
    // A character that the set lacks goes out as '?', as in the newer formats, rather than vanish from the text.
    return sequence.length != 0 ? sequence : OneByte(kUnmapped);
}

ConversionTable::Sequence ConversionTable::_Uni2MultiNew_SingleByte(char16_t unit) const
{
    const uint8_t byte = fBytes[kNewBody + unit];
    // Zero marks a unit without a mapping, except for unit 0, whose byte really is zero.
    return OneByte(byte == 0 && unit != 0 ? kUnmapped : byte);
}

ConversionTable::Sequence ConversionTable::_Uni2MultiNew_DoubleByte(char16_t unit) const
{
    const char16_t number = WordAt(kNewBody, unit);
    // The high byte goes out first: 0x82A0 becomes 82 A0. Numbers below 0x100 take one byte.
    if (number >= kByteCount)
        return {{static_cast<uint8_t>(number >> 8), static_cast<uint8_t>(number)}, 2};
    // `Encode` has already dealt with unit 0, so a zero here can only mean that there is no
    // mapping.
    return OneByte(number == 0 ? kUnmapped : number);
}
