/*
 * Parses big-endian tables of character ranges and looks characters up in them. Both table classes
 * build on the same reader, which records where the entries of each range begin, and on the same
 * search. A case table needs those entries to map a character, while a class table only asks
 * whether some range holds it.
 */
#include "core/intl/CharacterTables.h"

#include "platform/base/BigEndian.h"

#include <algorithm>

std::optional<std::vector<CharacterRange>> ReadCharacterRanges(std::span<const uint8_t> table, size_t start,
                                                               size_t entrySize)
{
    ByteReader reader(table);
    reader.Seek(start);
    std::vector<CharacterRange> ranges;
    // A count of zero or less gives an empty list, which is a valid result and not a failure.
    for (int16_t count = reader.I16(); count > 0 && !reader.Failed(); --count) {
        const char16_t first = reader.U16();
        const char16_t last = reader.U16();
        if (last < first)
            return std::nullopt;
        // The position now stands just past the two bounds, at the entry for `first`. With `start`
        // 0, the first range gets offset 6: two bytes of count and four of bounds.
        ranges.push_back({first, last, static_cast<uint32_t>(reader.Position())});
        reader.Skip((last - first + 1) * entrySize);
    }
    if (reader.Failed())
        return std::nullopt;
    return ranges;
}

const CharacterRange* FindCharacterRange(std::span<const CharacterRange> ranges, char16_t character)
{
    // Finds the first range that ends at or after the character, so ranges must ascend without
    // overlap. With 0x41-0x5A and 0x61-0x7A, 0x5F lands on the second range, whose `first` is
    // greater, and the answer is null.
    const auto found = std::ranges::lower_bound(ranges, character, {}, &CharacterRange::last);
    return found != ranges.end() && found->first <= character && character <= found->last ? &*found : nullptr;
}

std::optional<CaseTable> CaseTable::Read(std::span<const uint8_t> resource)
{
    auto ranges = ReadCharacterRanges(resource, 0, sizeof(char16_t));
    if (!ranges)
        return std::nullopt;
    CaseTable table;
    // The offsets in the ranges count from the start of the resource, so the whole of it is kept
    // for `Map`.
    table.fResource.assign(resource.begin(), resource.end());
    table.fRanges = std::move(*ranges);
    return table;
}

char16_t CaseTable::Map(char16_t character) const
{
    const CharacterRange* range = FindCharacterRange(fRanges, character);
    if (!range)
        return character;
    // With a range that starts at 0x61 and has offset 6, character 0x63 reads the word at 6 + 2 *
    // 2 = 10.
    return LoadBig<char16_t>(&fResource[range->offset + (character - range->first) * sizeof(char16_t)]);
}

std::optional<ClassTable> ClassTable::Read(std::span<const uint8_t> resource)
{
    auto ranges = ReadCharacterRanges(resource, 0, 0);
    if (!ranges)
        return std::nullopt;
    ClassTable table;
    table.fRanges = std::move(*ranges);
    return table;
}
