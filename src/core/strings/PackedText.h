// The characters of a text kept in as few bytes as they allow, as a sheet keeps its texts: one byte a character when
// every character is below U+0100, as most texts are, and UTF-16 for the others. Every character is kept, zeros
// included, and what is read back is the text that came in, unit for unit.
//
// A PackedText owns one block of [length][characters], small ones from the block pool; an empty text owns none. The
// block's shape lies in the low bits of its address. TextChars reads such characters wherever they are kept.
#pragma once

#include "core/VError.h"
#include "core/strings/CharSet.h"
#include "platform/base/FourCC.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class VStream;
class VString;

/// Characters that somebody else keeps, one byte each, each byte its character's code, or in UTF-16.
class TextChars {
public:
    TextChars() = default;
    TextChars(std::string_view narrow, bool isAscii)
        : fData(narrow.data())
        , fLength(static_cast<int32_t>(narrow.size()))
        , fWide(false)
        , fAscii(isAscii)
    {
    }
    explicit TextChars(std::u16string_view wide)
        : fData(wide.data())
        , fLength(static_cast<int32_t>(wide.size()))
        , fWide(true)
        , fAscii(false)
    {
    }

    int32_t GetLength() const { return fLength; }
    /// The characters before the first zero one.
    int32_t LengthBeforeZero() const;
    /// Every character is below U+0080.
    bool IsAscii() const { return fAscii; }
    /// With one byte a character, the bytes; empty otherwise.
    std::string_view Narrow() const { return fWide ? std::string_view() : std::string_view(Bytes(), Count()); }
    /// In UTF-16, the units; empty otherwise.
    std::u16string_view Wide() const { return fWide ? std::u16string_view(Units(), Count()) : std::u16string_view(); }
    /// The units from `start` on, at most `count` of them; answers how many.
    int32_t CopyUnits(int32_t start, char16_t* target, int32_t count) const;

    /// Replaces the string's text with the first `count` characters, cut as the string's capacity cuts a UTF-16
    /// text; the string ends not null. A growing UTF-16 string that memory can't hold them in throws std::bad_alloc.
    void CopyTo(VString& target, int32_t count) const;
    /// What `VString::AppendBytesTo` appends for a UTF-16 text of these characters.
    void AppendBytesTo(std::string& bytes, CharSet set) const;
    /// What `VString::WriteToStream` writes for a growing UTF-16 text of these characters, with that tag.
    VError WriteToStream(VStream& stream, OSType tag) const;

    /// Writes the units as bytes when every one is below U+0100, and answers whether all are ASCII; nothing when one
    /// is not, with `target` written in part.
    static std::optional<bool> Narrowed(std::u16string_view units, char* target);
    /// Whether every byte is below 0x80.
    static bool IsAscii(std::string_view bytes);

private:
    const char* Bytes() const { return static_cast<const char*>(fData); }
    const char16_t* Units() const { return static_cast<const char16_t*>(fData); }
    size_t Count() const { return static_cast<size_t>(fLength); }

    const void* fData = nullptr;
    int32_t fLength = 0;
    bool fWide = false;
    bool fAscii = true;
};

class PackedText {
public:
    PackedText() = default;
    /// Throws std::bad_alloc.
    explicit PackedText(std::u16string_view units);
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

    TextChars GetChars() const;
    int32_t GetLength() const;

private:
    enum Shape : uintptr_t { kAscii = 0, kLatin1 = 1, kWide = 2 };
    static constexpr uintptr_t kShapeBits = 3;
    using Length = int32_t;

    static PackedText Make(Shape shape, int32_t length);
    Shape GetShape() const { return static_cast<Shape>(fBlock & kShapeBits); }
    char* Block() const { return reinterpret_cast<char*>(fBlock & ~kShapeBits); }
    char* Characters() const { return Block() + sizeof(Length); }
    std::size_t BlockSize() const;

    uintptr_t fBlock = 0;
};
