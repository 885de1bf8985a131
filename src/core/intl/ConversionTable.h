// One direction of one byte set's conversion, over big-endian table bytes that somebody else keeps.
// A table is checked once, when it is made, so that no later look-up can leave it.
#pragma once

#include "core/intl/CharacterTables.h"

class ConversionTable {
public:
    enum class Direction { kToUnicode, kFromUnicode };
    enum class Format {
        kOld,        ///< resources: sorted entries, or ranges; a character without a mapping is dropped
        kSingleByte, ///< files, like the next: direct look-up; a character without a mapping becomes '?'
        kDoubleByte,
    };

    /// The most bytes that one character may take.
    static constexpr int32_t kMaxCharSize = 4;
    /// The bytes of one character.
    struct Sequence {
        uint8_t bytes[kMaxCharSize];
        int32_t length;
    };

    /// Nothing when the bytes are too few for what they declare.
    static std::optional<ConversionTable> Read(std::span<const uint8_t> bytes, Direction direction, Format format);
    /// The format that the header of a file's table declares.
    static std::optional<Format> ReadNewFormat(std::span<const uint8_t> bytes);

    int32_t GetCharSize() const { return fCharSize; }

    /// Consumes at least one byte before `end`. Nothing for bytes that are no character.
    std::optional<char16_t> Decode(const uint8_t*& source, const uint8_t* end) const;
    Sequence Encode(char16_t unit) const;

private:
    bool ReadOld(Direction direction);
    char16_t WordAt(size_t start, size_t index) const;
    size_t OldFieldSize() const { return static_cast<size_t>((fCharSize + 1) & ~1); }
    std::span<const uint8_t> OldSequenceAt(size_t offset) const;

    std::optional<char16_t> _Multi2UniOld(const uint8_t*& source, const uint8_t* end) const;
    std::optional<char16_t> _Multi2UniNew_SingleByte(const uint8_t*& source) const;
    std::optional<char16_t> _Multi2UniNew_DoubleByte(const uint8_t*& source, const uint8_t* end) const;
    Sequence _Uni2MultiOld(char16_t unit) const;
    Sequence _Uni2MultiNew_SingleByte(char16_t unit) const;
    Sequence _Uni2MultiNew_DoubleByte(char16_t unit) const;

    std::span<const uint8_t> fBytes;
    Format fFormat = Format::kOld;
    int32_t fCharSize = 1;
    int32_t fEntryCount = 0;             // old format, several bytes to UTF-16
    std::vector<CharacterRange> fRanges; // old format, from UTF-16
};
