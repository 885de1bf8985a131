// The characters of a text kept in as few bytes as they allow, as a sheet keeps its texts: one byte a character when
// every character is below U+0100, as most texts are, and UTF-16 for the others. Every character is kept, zeros
// included, and what is read back is the text that came in, unit for unit.
//
// It owns one block of [length][characters], small ones from the block pool; an empty text owns none. The block's
// shape lies in the low bits of its address.
#pragma once

#include "core/VError.h"
#include "core/strings/CharSet.h"
#include "platform/base/FourCC.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

class VStream;
class VString;

class PackedText {
public:
    PackedText() = default;
    /// Throws std::bad_alloc.
    explicit PackedText(std::u16string_view units);
    /// Whether every byte is below 0x80.
    static bool IsAscii(std::string_view bytes);
    /// Bytes below 0x80, each of which is its character. Throws std::bad_alloc.
    static PackedText FromAscii(std::string_view bytes);
    PackedText(const PackedText& other);
    PackedText(PackedText&& other) noexcept
        : fBlock(std::exchange(other.fBlock, 0))
    {
    }
    PackedText& operator=(const PackedText&) = delete;
    PackedText& operator=(PackedText&&) = delete;
    ~PackedText();

    int32_t GetLength() const;
    /// The characters before the first zero one.
    int32_t LengthBeforeZero() const;
    /// Every character is below U+0080.
    bool IsAscii() const { return GetShape() == kAscii; }
    /// With one byte a character, the bytes, each its character's code; empty otherwise.
    std::string_view Narrow() const;
    /// In UTF-16, the units; empty otherwise.
    std::u16string_view Wide() const;
    /// The units from `start` on, at most `count` of them; answers how many.
    int32_t CopyUnits(int32_t start, char16_t* target, int32_t count) const;

    /// Replaces the string's text with the first `count` characters, cut as the string's capacity cuts a UTF-16
    /// text; the string ends not null.
    void CopyTo(VString& target, int32_t count) const;
    /// What `VString::AppendBytesTo` appends for a UTF-16 text of these characters.
    void AppendBytesTo(std::string& bytes, CharSet set) const;
    /// What `VString::WriteToStream` writes for a growing UTF-16 text of these characters, with that tag.
    VError WriteToStream(VStream& stream, OSType tag) const;

private:
    enum Shape : uintptr_t { kAscii = 0, kLatin1 = 1, kWide = 2 };
    static constexpr uintptr_t kFormBits = 3;
    using Length = int32_t;

    static PackedText Make(Shape form, int32_t length);
    Shape GetShape() const { return static_cast<Shape>(fBlock & kFormBits); }
    char* Block() const { return reinterpret_cast<char*>(fBlock & ~kFormBits); }
    char* Characters() const { return Block() + sizeof(Length); }
    std::size_t BlockSize() const;

    uintptr_t fBlock = 0;
};
