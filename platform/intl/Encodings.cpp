/*
 * Converts whole texts one character at a time, with tables for the upper halves of the byte sets.
 * Both forms of TakeCodePoint remove at least one unit on each call, which is what ends the loops
 * that call them. They turn bad input into U+FFFD, which Mac Roman lacks and so writes as '?'. The
 * conversions between UTF-8 and Mac Roman pass through UTF-16.
 */
#include "platform/intl/Encodings.h"

#include "platform/intl/Composition.h"

namespace platform {

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstSupplementary = 0x10000;

/// Mac Roman from 0x80 up.
constexpr std::u16string_view kMacRomanUpperHalf = u"ÄÅÇÉÑÖÜáàâäãåçéè"
                                                   u"êëíìîïñóòôöõúùûü"
                                                   u"†°¢£§•¶ß®©™´¨≠ÆØ"
                                                   u"∞±≤≥¥µ∂∑∏π∫ªº\u03A9æø"
                                                   u"¿¡¬√ƒ≈\u2206«»…\u00A0ÀÃÕŒœ"
                                                   u"–—“”‘’÷◊ÿŸ⁄€‹›\uFB01\uFB02"
                                                   u"‡·‚„‰ÂÊÁËÈÍÎÏÌÓÔ"
                                                   u"\uF8FFÒÚÛÙıˆ˜¯˘˙˚¸˝˛ˇ";
// MacRomanToUnicode indexes this with any byte from 0x80 up, so a missing or extra character would
// shift the rest or let a read run past the end.
static_assert(kMacRomanUpperHalf.size() == 128);

/// Code page 1252 from 0x80 to 0x9F; everywhere else it agrees with Unicode.
constexpr std::u16string_view kWindowsExtras = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
static_assert(kWindowsExtras.size() == 32);

// A character's place in the table gives its byte: 'é' is at 14 in the Mac Roman table, hence
// 0x8E.
std::optional<uint8_t> FindAboveASCII(std::u16string_view table, char16_t unit)
{
    const size_t index = table.find(unit);
    if (index == table.npos)
        return std::nullopt;
    return static_cast<uint8_t>(0x80 + index);
}

bool IsSurrogate(char32_t code)
{
    return code >= 0xD800 && code <= 0xDFFF;
}

/// Takes one character off the front of a text that is not empty.
char32_t TakeCodePoint(std::string_view& text)
{
    const auto first = static_cast<uint8_t>(text.front());
    text.remove_prefix(1);
    if (first < 0x80)
        return first;
    // Bytes 0x80 to 0xBF can only continue a sequence, 0xC0 and 0xC1 could only start overlong
    // ones, and those above 0xF4 would pass the last code point.
    if (first < 0xC2 || first > 0xF4)
        return kReplacement;

    const int trailing = first < 0xE0 ? 1 : first < 0xF0 ? 2 : 3;
    // Keeps the payload of the first byte: five bits with one trailing byte, four with two, three
    // with three. For E2 82 AC that is 2, then 0x82, then 0x20AC.
    char32_t code = first & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i) {
        // The byte that breaks the sequence stays in the text and starts the next character, so E2
        // 41 gives U+FFFD and then 'A'.
        if (text.empty() || (text.front() & 0xC0) != 0x80)
            return kReplacement;
        code = code << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // The least value that needs each number of trailing bytes; anything smaller was written
    // overlong, such as E0 80 80 for zero.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstSupplementary};
    return code < kSmallest[trailing] || code > kLastCodePoint || IsSurrogate(code) ? kReplacement : code;
}

char32_t TakeCodePoint(std::u16string_view& text)
{
    const char32_t first = text.front();
    text.remove_prefix(1);
    if (!IsSurrogate(first))
        return first;
    // A low surrogate that comes first, or a high one without a low one after it, is replaced
    // alone; the unit after it is left for the next call.
    if (first >= 0xDC00 || text.empty() || (text.front() & 0xFC00) != 0xDC00)
        return kReplacement;
    const char32_t second = text.front();
    text.remove_prefix(1);
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
    return kFirstSupplementary + ((first - 0xD800) << 10) + (second - 0xDC00);
}

} // namespace

char16_t MacRomanToUnicode(uint8_t byte)
{
    return byte < 0x80 ? byte : kMacRomanUpperHalf[byte - 0x80];
}

std::optional<uint8_t> UnicodeToMacRoman(char16_t unit)
{
    if (unit < 0x80)
        return static_cast<uint8_t>(unit);
    return FindAboveASCII(kMacRomanUpperHalf, unit);
}

char16_t WindowsLatinToUnicode(uint8_t byte)
{
    return byte < 0x80 || byte >= 0xA0 ? byte : kWindowsExtras[byte - 0x80];
}

std::optional<uint8_t> UnicodeToWindowsLatin(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return static_cast<uint8_t>(unit);
    // Of the codes 0x80 to 0x9F, only the five that stand for themselves in the table are found;
    // the others give nothing.
    return FindAboveASCII(kWindowsExtras, unit);
}

std::u16string MacRomanToUTF16(std::string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    for (const char byte : text)
        result += MacRomanToUnicode(static_cast<uint8_t>(byte));
    return result;
}

std::string UTF16ToMacRoman(std::u16string_view text)
{
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char32_t code = TakeCodePoint(text);
        // The range is checked before narrowing, or 0x10041 would turn into 'A'. A surrogate pair
        // yields a single '?'.
        const auto byte = code < kFirstSupplementary ? UnicodeToMacRoman(static_cast<char16_t>(code)) : std::nullopt;
        result += static_cast<char>(byte.value_or('?'));
    }
    return result;
}

std::u16string UTF8ToUTF16(std::string_view text)
{
    std::u16string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char32_t code = TakeCodePoint(text);
        if (code < kFirstSupplementary) {
            result += static_cast<char16_t>(code);
        } else {
            result += static_cast<char16_t>(0xD800 + ((code - kFirstSupplementary) >> 10));
            // Taking 0x10000 away doesn't touch the low ten bits, so they can come straight from
            // the code: 0x1F600 gives 0x200, hence DE00.
            result += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
        }
    }
    return result;
}

std::string UTF16ToUTF8(std::u16string_view text)
{
    constexpr uint8_t kFirstByteMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    std::string result;
    result.reserve(text.size());
    while (!text.empty()) {
        const char32_t code = TakeCodePoint(text);
        int trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : code < kFirstSupplementary ? 2 : 3;
        // The first byte holds what remains above the trailing groups of six bits: 0x20AC has two
        // of them, so E0 | 2 is followed by 82 and AC.
        result += static_cast<char>(kFirstByteMarks[trailing] | code >> (6 * trailing));
        while (trailing-- > 0)
            result += static_cast<char>(0x80 | (code >> (6 * trailing) & 0x3F));
    }
    return result;
}

std::string MacRomanToUTF8(std::string_view text)
{
    return UTF16ToUTF8(MacRomanToUTF16(text));
}

std::string UTF8ToMacRoman(std::string_view text)
{
    // Mac Roman has 'é' but no combining acute, so without composing, 'e' and its mark would come
    // out as "e?".
    return UTF16ToMacRoman(Compose(UTF8ToUTF16(text)));
}

} // namespace platform
