// Characters of any set that somebody else owns, and their conversion to another set. For the strings' own use.
#pragma once

#include "core/strings/CharSet.h"

#include <memory>
#include <string_view>

class VIntlMgr;
class VString;

constexpr int32_t UnitSizeOf(CharSet set)
{
    return set == CharSet::kUTF16 ? 2 : 1;
}

struct TextSpan {
    /// A negative length is 0.
    TextSpan(const void* firstUnit, int64_t unitCount, CharSet charSet);
    TextSpan(std::u16string_view text);
    TextSpan(std::string_view text, CharSet charSet);
    TextSpan(const VString& text);

    size_t ByteCount() const { return static_cast<size_t>(length) * UnitSizeOf(set); }
    std::u16string_view Units() const { return {static_cast<const char16_t*>(data), static_cast<size_t>(length)}; }
    std::string_view Bytes() const { return {static_cast<const char*>(data), ByteCount()}; }
    TextSpan UpToZero() const;

    const void* data;
    int32_t length; ///< in units
    CharSet set;
};

/// Copies or converts what fits in `room` units, and answers the number written. A null manager is the default one.
int32_t ConvertText(const TextSpan& text, CharSet set, void* target, int32_t room, VIntlMgr* manager = nullptr);

/// A whole text in a given set. Text that is in that set already is borrowed, unless a copy is asked for; a short
/// text takes no memory from the heap. Without memory it throws std::bad_alloc, since an empty text would pass for
/// the converted one.
class ConvertedText {
public:
    ConvertedText(const TextSpan& text, CharSet set, VIntlMgr* manager = nullptr, bool copy = false);
    ConvertedText(const ConvertedText&) = delete;
    ConvertedText& operator=(const ConvertedText&) = delete;

    const TextSpan& operator*() const { return fText; }
    const TextSpan* operator->() const { return &fText; }

private:
    TextSpan fText;
    std::unique_ptr<char16_t[]> fLongText;
    char16_t fShortText[256];
};
