// The case and class tables of a dialect, read from their resources.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// A run of characters, and where its entries start in the table that lists it.
struct CharacterRange {
    char16_t first;
    char16_t last;
    uint32_t offset;
};

/// Reads a 16-bit count at `start`, then that many ranges: first, last, and `entrySize` bytes for each character.
/// Nothing when the table is too short for what it declares.
std::optional<std::vector<CharacterRange>> ReadCharacterRanges(std::span<const uint8_t> table, size_t start,
                                                               size_t entrySize);

/// The range that holds the character, among ranges in ascending order; or null.
const CharacterRange* FindCharacterRange(std::span<const CharacterRange> ranges, char16_t character);

class CaseTable {
public:
    static std::optional<CaseTable> Read(std::span<const uint8_t> resource);
    /// A character that no range covers stays as it is.
    char16_t Map(char16_t character) const;

private:
    std::vector<uint8_t> fResource;
    std::vector<CharacterRange> fRanges;
};

class ClassTable {
public:
    static std::optional<ClassTable> Read(std::span<const uint8_t> resource);
    bool Contains(char16_t character) const { return FindCharacterRange(fRanges, character) != nullptr; }

private:
    std::vector<CharacterRange> fRanges;
};
