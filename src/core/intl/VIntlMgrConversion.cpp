// Converting between the byte sets of a dialect, UTF-16 and UTF-8.

#include "core/intl/VIntlConverterData.h"
#include "core/intl/VIntlMgr.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char16_t kHighSurrogates = 0xD800;
constexpr char16_t kLowSurrogates = 0xDC00;
constexpr char16_t kReplacementCharacter = 0xFFFD;

bool IsSurrogateOf(char16_t half, char32_t code)
{
    return (code & ~0x3FFu) == half;
}

constexpr char16_t kFirstNonAscii = 0x80;

/// Characters are looked at in blocks of this many, so that a run of ASCII is copied without a test per character.
constexpr std::ptrdiff_t kAsciiBlock = 16;

/// Whether the block holds only ASCII, eight bytes or four units to a test.
bool IsAsciiBlock(const uint8_t* bytes)
{
    constexpr uint64_t kHighBits = 0x8080808080808080;
    uint64_t words[kAsciiBlock / 8];
    std::memcpy(words, bytes, sizeof words);
    return ((words[0] | words[1]) & kHighBits) == 0;
}

bool IsAsciiBlock(const char16_t* units)
{
    constexpr uint64_t kHighBits = 0xFF80FF80FF80FF80;
    uint64_t words[kAsciiBlock / 4];
    std::memcpy(words, units, sizeof words);
    return ((words[0] | words[1] | words[2] | words[3]) & kHighBits) == 0;
}

/// Copies the run of ASCII at the start and answers its length: a block at a time as far as whole blocks fit, then
/// a character at a time. Each block passes through arrays of its own, which nothing else can overlap, so that the
/// compiler copies it whole.
template <class From, class To>
std::ptrdiff_t CopyAsciiRun(const From* source, std::ptrdiff_t count, To* target, std::ptrdiff_t room)
{
    const std::ptrdiff_t most = std::min(count, room);
    std::ptrdiff_t done = 0;
    for (; most - done >= kAsciiBlock && IsAsciiBlock(source + done); done += kAsciiBlock) {
        From in[kAsciiBlock];
        To out[kAsciiBlock];
        std::memcpy(in, source + done, sizeof in);
        for (std::ptrdiff_t at = 0; at < kAsciiBlock; ++at)
            out[at] = static_cast<To>(in[at]);
        std::memcpy(target + done, out, sizeof out);
    }
    for (; done < most && source[done] < kFirstNonAscii; ++done)
        target[done] = static_cast<To>(source[done]);
    return done;
}

bool DecodeBytes(const VIntlConverterData& converter, CharSet set, const uint8_t*& source, char16_t*& target,
                 const char16_t* targetEnd, int32_t count)
{
    const bool keepsAscii = converter.KeepsAscii(set);
    const uint8_t* const end = source + std::max(count, 0);
    while (source < end) {
        if (keepsAscii) {
            // It stops at a character that is not ASCII, at the end or where the room ends.
            const std::ptrdiff_t copied = CopyAsciiRun(source, end - source, target, targetEnd - target);
            source += copied;
            target += copied;
            if (source >= end)
                break;
        }
        if (target >= targetEnd)
            return false;
        if (const auto unit = converter.Decode(set, source, end))
            *target++ = *unit;
    }
    return true;
}

bool EncodeUnits(const VIntlConverterData& converter, CharSet set, const char16_t*& source, uint8_t*& target,
                 const uint8_t* targetEnd, int32_t count)
{
    const ConversionTable::Sequence lineBreak{{'\r', '\n'}, set == CharSet::kMac ? 1 : 2};
    const bool keepsAscii = converter.KeepsAscii(set);
    for (; count > 0; --count, ++source) {
        if (keepsAscii) {
            // It stops at a character that is not ASCII, at the end or where the room ends.
            const std::ptrdiff_t copied = CopyAsciiRun(source, count, target, targetEnd - target);
            source += copied;
            target += copied;
            count -= static_cast<int32_t>(copied);
            if (count == 0)
                break;
            if (*source < kFirstNonAscii)
                return false;
        }
        const bool isBreak = *source == kLineSeparator || *source == kParagraphSeparator;
        const ConversionTable::Sequence sequence = isBreak ? lineBreak : converter.Encode(set, *source);
        if (targetEnd - target < std::max(sequence.length, 1))
            return false;
        for (int32_t index = 0; index < sequence.length; ++index)
            *target++ = sequence.bytes[index];
        // A character beyond the first 65,536 is one character, and is written once, as its first half has it.
        if (count > 1 && IsSurrogateOf(kHighSurrogates, source[0]) && IsSurrogateOf(kLowSurrogates, source[1])) {
            --count;
            ++source;
        }
    }
    return true;
}

int32_t TrailingByteCount(uint8_t first)
{
    return first < 0xC0 ? 0 : first < 0xE0 ? 1 : first < 0xF0 ? 2 : first < 0xF8 ? 3 : first < 0xFC ? 4 : 5;
}

/// The trailing bytes are not checked: the marks that they should bear are simply taken off.
char32_t CodePointOf(const uint8_t* bytes, int32_t trailing)
{
    constexpr char32_t kMarks[] = {0, 0x3080, 0xE2080, 0x3C82080, 0xFA082080, 0x82082080};
    char32_t code = 0;
    for (int32_t index = 0; index <= trailing; ++index)
        code = (code << 6) + bytes[index];
    return code - kMarks[trailing];
}

} // namespace

bool VIntlMgr::Mac2Uni(const uint8_t*& source, char16_t*& target, const char16_t* targetEnd, int32_t count) const
{
    return DecodeBytes(GetConverter(), CharSet::kMac, source, target, targetEnd, count);
}

bool VIntlMgr::Ansi2Uni(const uint8_t*& source, char16_t*& target, const char16_t* targetEnd, int32_t count) const
{
    return DecodeBytes(GetConverter(), CharSet::kAnsi, source, target, targetEnd, count);
}

bool VIntlMgr::Uni2Mac(const char16_t*& source, uint8_t*& target, const uint8_t* targetEnd, int32_t count) const
{
    return EncodeUnits(GetConverter(), CharSet::kMac, source, target, targetEnd, count);
}

bool VIntlMgr::Uni2Ansi(const char16_t*& source, uint8_t*& target, const uint8_t* targetEnd, int32_t count) const
{
    return EncodeUnits(GetConverter(), CharSet::kAnsi, source, target, targetEnd, count);
}

bool VIntlMgr::KeepsAscii(CharSet set) const
{
    return set == CharSet::kUTF8 || ((set == CharSet::kMac || set == CharSet::kAnsi) && GetConverter().KeepsAscii(set));
}

void VIntlMgr::Mac2Uni(const uint8_t*& source, char16_t*& target) const
{
    if (const auto unit = GetConverter().Decode(CharSet::kMac, source, source + GetConverter().GetCharSize()))
        *target++ = *unit;
}

char16_t VIntlMgr::Mac2Uni(uint8_t byte) const
{
    const uint8_t* source = &byte;
    return GetConverter().Decode(CharSet::kMac, source, source + 1).value_or(0);
}

bool VIntlMgr::UTF8ToUTF16(const void* source, int32_t byteCount, int32_t* bytesConsumed, char16_t* target,
                           int32_t capacity, int32_t* unitsWritten)
{
    const auto* bytes = static_cast<const uint8_t*>(source);
    int32_t& read = *bytesConsumed = 0;
    int32_t& written = *unitsWritten = 0;
    while (read < byteCount && written < capacity) {
        const int32_t trailing = TrailingByteCount(bytes[read]);
        if (trailing >= byteCount - read)
            break;
        const char32_t code = CodePointOf(bytes + read, trailing);
        if (code > kLastCodePoint)
            return false;
        if (code < kFirstSupplementary) {
            target[written++] = static_cast<char16_t>(code);
        } else {
            if (capacity - written < 2)
                break;
            target[written++] = static_cast<char16_t>(kHighSurrogates + ((code - kFirstSupplementary) >> 10));
            target[written++] = static_cast<char16_t>(kLowSurrogates + (code & 0x3FF));
        }
        read += trailing + 1;
    }
    return true;
}

bool VIntlMgr::UTF16ToUTF8(const char16_t* source, int32_t unitCount, int32_t* unitsConsumed, void* target,
                           int32_t capacity, int32_t* bytesWritten)
{
    constexpr uint8_t kFirstByteMarks[] = {0x00, 0xC0, 0xE0, 0xF0};
    auto* bytes = static_cast<uint8_t*>(target);
    int32_t& read = *unitsConsumed = 0;
    int32_t& written = *bytesWritten = 0;
    while (read < unitCount) {
        char32_t code = source[read];
        if (IsSurrogateOf(kHighSurrogates, code)) {
            if (read + 1 == unitCount)
                break;
            const char16_t low = source[read + 1];
            code = IsSurrogateOf(kLowSurrogates, low)
                       ? kFirstSupplementary + ((code - kHighSurrogates) << 10) + (low - kLowSurrogates)
                       : kReplacementCharacter;
        }
        int32_t trailing = code < 0x80 ? 0 : code < 0x800 ? 1 : code < kFirstSupplementary ? 2 : 3;
        if (trailing >= capacity - written)
            break;
        bytes[written++] = static_cast<uint8_t>(kFirstByteMarks[trailing] | code >> (6 * trailing));
        while (trailing-- > 0)
            bytes[written++] = static_cast<uint8_t>(0x80 | (code >> (6 * trailing) & 0x3F));
        read += code < kFirstSupplementary ? 1 : 2;
    }
    return true;
}
