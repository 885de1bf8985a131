/*
 * Carries characters that somebody else owns from one set to another. A `TextSpan` is a pointer, a
 * length and a set; `ConvertText` chooses a route from the two sets and fills the caller's buffer
 * as far as its room goes. UTF-16 is the hub: byte texts convert to it and from it directly, while
 * UTF-8 reaches another byte set through it in two steps. `ConvertedText` sizes a buffer for the
 * whole result and has `ConvertText` fill it, or just points at the source when the set already
 * matches.
 */
#include "core/strings/TextSpan.h"

#include "core/intl/ConversionTable.h"
#include "core/intl/VIntlMgr.h"
#include "core/strings/VStringBase.h"

#include <cstring>

namespace {

int32_t ClampLength(int64_t length)
{
    return static_cast<int32_t>(std::clamp<int64_t>(length, 0, VString::kMaxLength));
}

// The count comes back in two ways: the UTF-8 converter reports it in `written`, while the table
// converters advance `next`, whose distance from `target` is the answer.
int32_t BytesToUTF16(const TextSpan& text, char16_t* target, int32_t room, const VIntlMgr& manager)
{
    const auto* source = static_cast<const uint8_t*>(text.data);
    if (text.set == CharSet::kUTF8) {
        int32_t consumed = 0;
        int32_t written = 0;
        VIntlMgr::UTF8ToUTF16(source, text.length, &consumed, target, room, &written);
        return written;
    }
    char16_t* next = target;
    if (text.set == CharSet::kMac)
        manager.Mac2Uni(source, next, target + room, text.length);
    else
        manager.Ansi2Uni(source, next, target + room, text.length);
    return static_cast<int32_t>(next - target);
}

// The source must be UTF-16, since `Units` reinterprets the data without looking at the set.
int32_t UTF16ToBytes(const TextSpan& text, CharSet set, uint8_t* target, int32_t room, const VIntlMgr& manager)
{
    const char16_t* source = text.Units().data();
    if (set == CharSet::kUTF8) {
        int32_t consumed = 0;
        int32_t written = 0;
        VIntlMgr::UTF16ToUTF8(source, text.length, &consumed, target, room, &written);
        return written;
    }
    uint8_t* next = target;
    if (set == CharSet::kMac)
        manager.Uni2Mac(source, next, target + room, text.length);
    else
        manager.Uni2Ansi(source, next, target + room, text.length);
    return static_cast<int32_t>(next - target);
}

int32_t ToOtherByteSet(const TextSpan& text, uint8_t* target, int32_t room)
{
    const auto* source = static_cast<const uint8_t*>(text.data);
    uint8_t* next = target;
    (text.set == CharSet::kMac ? vMac2Ansi : vAnsi2Mac)(source, next, target + room, text.length);
    return static_cast<int32_t>(next - target);
}

/// The first zero unit, looked for four units at a time: most texts hold none.
size_t FindZeroUnit(std::u16string_view units)
{
    constexpr size_t kWordUnits = sizeof(uint64_t) / sizeof(char16_t);
    constexpr uint64_t kLowBits = 0x0001000100010001;
    constexpr uint64_t kHighBits = 0x8000800080008000;
    size_t at = 0;
    for (; units.size() - at >= kWordUnits; at += kWordUnits) {
        uint64_t word;
        // Copying the bytes reads the word without requiring the text to be aligned for a 64-bit
        // load.
        std::memcpy(&word, units.data() + at, sizeof word);
        // Only a zero unit borrows into its own top bit without having it set.
        if ((word - kLowBits) & ~word & kHighBits)
            break;
    }
    // A break only says that these four units hold a zero, so the plain search finds which one. It
    // also covers the last one to three units, which fill no word.
    return units.find(u'\0', at);
}

} // namespace

TextSpan::TextSpan(const void* firstUnit, int64_t unitCount, CharSet charSet)
    : data(firstUnit)
    , length(ClampLength(unitCount))
    , set(charSet)
{
}

TextSpan::TextSpan(std::u16string_view text)
    : TextSpan(text.data(), static_cast<int64_t>(text.size()), CharSet::kUTF16)
{
}

TextSpan::TextSpan(std::string_view text, CharSet charSet)
    : TextSpan(text.data(), static_cast<int64_t>(text.size()), charSet)
{
}

TextSpan::TextSpan(const VString& text)
    : TextSpan(text.LockAndGetCPointer(), text.GetLength(), text.GetCharSet())
{
}

TextSpan TextSpan::UpToZero() const
{
    const size_t zero = set == CharSet::kUTF16 ? FindZeroUnit(Units()) : Bytes().find('\0');
    return zero == std::string_view::npos ? *this : TextSpan(data, static_cast<int64_t>(zero), set);
}

int32_t ConvertText(const TextSpan& text, CharSet set, void* target, int32_t room, VIntlMgr* manager)
{
    if (room <= 0 || text.length == 0)
        return 0;
    if (text.set == set) {
        const int32_t count = std::min(text.length, room);
        // The target may overlap the source, so the units are moved rather than copied.
        std::memmove(target, text.data, static_cast<size_t>(count) * UnitSizeOf(set));
        return count;
    }
    const VIntlMgr& converter = manager ? *manager : VIntlMgr::GetDefault();
    if (set == CharSet::kUTF16)
        return BytesToUTF16(text, static_cast<char16_t*>(target), room, converter);
    if (text.set == CharSet::kUTF16)
        return UTF16ToBytes(text, set, static_cast<uint8_t*>(target), room, converter);
    // The inner text is UTF-16, so the second call goes straight to `UTF16ToBytes` and the
    // recursion ends there.
    if (text.set == CharSet::kUTF8 || set == CharSet::kUTF8)
        return ConvertText(*ConvertedText(text, CharSet::kUTF16), set, target, room);
    return ToOtherByteSet(text, static_cast<uint8_t*>(target), room);
}

ConvertedText::ConvertedText(const TextSpan& text, CharSet set, VIntlMgr* manager, bool copy)
    : fText(text)
{
    // The span still points at the caller's characters, which must outlive this object.
    if (text.set == set && !copy)
        return;
    // One byte gives at most one UTF-16 unit, so only a conversion to bytes needs more units than
    // the source has.
    const bool mayGrow = text.set != set && set != CharSet::kUTF16;
    int32_t room = ClampLength(int64_t{text.length} * (mayGrow ? ConversionTable::kMaxCharSize : 1));
    const size_t byteCount = static_cast<size_t>(room) * UnitSizeOf(set);
    char16_t* buffer = fShortText;
    // Without the room, the text would be converted to an empty one, and pass for it: the allocation throws.
    if (byteCount > sizeof fShortText) {
        // The short buffer holds 512 bytes: 256 UTF-16 units fit, 257 go to the heap. An odd byte
        // count is rounded up, so 513 bytes take 257 units.
        fLongText.reset(new char16_t[(byteCount + 1) / 2]);
        buffer = fLongText.get();
    }
    fText = TextSpan(buffer, ConvertText(text, set, buffer, room, manager), set);
}
