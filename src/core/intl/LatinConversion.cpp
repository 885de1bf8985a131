// Straight between the Mac and the Windows bytes of the default dialect.

#include "core/intl/VIntlMgr.h"
#include "platform/intl/Encodings.h"

#include <algorithm>
#include <string>

namespace {

using ByteTable = std::array<uint8_t, 256>;

// The tables below fill these pairs by position, so the Windows byte has to stay first and the Mac
// byte second.
struct BytePair {
    uint8_t ansi;
    uint8_t mac;
};

/// Characters that only one of the sets has are paired up, so that text survives the way there and back.
// clang-format off
constexpr BytePair kStandIns[] = {
    {0x81, 0xB0}, {0x8A, 0xDE}, {0x8D, 0xB2}, {0x8E, 0xB3}, {0x8F, 0xB6}, {0x90, 0xB7}, {0x9A, 0xDF}, {0x9D, 0xBA},
    {0x9E, 0xFD}, {0xA6, 0xBD}, {0xAD, 0xF0}, {0xB2, 0xC3}, {0xB3, 0xC5}, {0xB9, 0xC6}, {0xBC, 0xF9}, {0xBD, 0xDA},
    {0xBE, 0xD7}, {0xD0, 0xF5}, {0xD7, 0xFB}, {0xDD, 0xFA}, {0xDE, 0xB8}, {0xF0, 0xFE}, {0xFD, 0xFF}, {0xFE, 0xB9},
};
// clang-format on

/// The last one of each set has no partner, and becomes the euro sign.
constexpr BytePair kCurrencySignToMac{0xA4, 0xDB};
constexpr BytePair kNotEqualToAnsi{0x80, 0xAD};

// Builds both directions together, in three steps whose order matters, because a later pair
// overwrites an earlier one.
struct LatinTables {
    LatinTables()
    {
        // The counter is an `int` because a `uint8_t` would wrap from 255 to 0 and the loop would
        // never end.
        for (int ansi = 0; ansi <= UINT8_MAX; ++ansi) {
            const auto byte = static_cast<uint8_t>(ansi);
            if (const auto mac = platform::UnicodeToMacRoman(platform::WindowsLatinToUnicode(byte)))
                Pair({byte, *mac});
        }
        for (const BytePair pair : kStandIns)
            Pair(pair);
        // These two set one direction each. `Pair` would also replace the way back from Mac 0xDB
        // and from Windows 0x80.
        ansiToMac[kCurrencySignToMac.ansi] = kCurrencySignToMac.mac;
        macToAnsi[kNotEqualToAnsi.mac] = kNotEqualToAnsi.ansi;
    }

    void Pair(BytePair pair)
    {
        ansiToMac[pair.ansi] = pair.mac;
        macToAnsi[pair.mac] = pair.ansi;
    }

    // Both start as zeros, so a byte that no step pairs converts to 0.
    ByteTable ansiToMac{};
    ByteTable macToAnsi{};
};

enum class Method { kByTable, kUnchanged, kThroughUnicode };

// Goes by the exact dialect, not its language: `DC_GERMAN` uses the tables, while
// `DC_GERMAN_SWISS` goes through Unicode.
Method MethodOf(DialectCode dialect)
{
    switch (dialect) {
    case DC_DANISH:
    case DC_GERMAN:
    case DC_ENGLISH_US:
    case DC_FRENCH:
    case DC_ITALIAN:
    case DC_NORWEGIAN:
    case DC_SWEDISH:
    case DC_PORTUGUESE:
    case DC_SPANISH_MODERN: return Method::kByTable;
    case DC_CHINESE_TRADITIONAL:
    case DC_JAPANESE:
    case DC_KOREAN_WANSUNG:
    case DC_CHINESE_SIMPLIFIED: return Method::kUnchanged;
    default: return Method::kThroughUnicode;
    }
}

/// Answers the end of what was written, which is at most `count` bytes.
uint8_t* ConvertThroughUnicode(bool toMac, const uint8_t* source, uint8_t* target, int32_t count)
{
    const VIntlMgr& manager = VIntlMgr::GetDefault();
    // Room for one unit per source byte; the first conversion is given the end of this buffer as
    // its limit.
    std::u16string units(static_cast<size_t>(count), u'\0');
    char16_t* end = units.data();
    const char16_t* next = units.data();
    if (toMac) {
        manager.Ansi2Uni(source, end, next + count, count);
        // `end` has moved past the units that were produced, so only those go on to the second
        // conversion.
        manager.Uni2Mac(next, target, target + count, static_cast<int32_t>(end - next));
    } else {
        manager.Mac2Uni(source, end, next + count, count);
        manager.Uni2Ansi(next, target, target + count, static_cast<int32_t>(end - next));
    }
    return target;
}

bool Convert(bool toMac, const uint8_t*& source, uint8_t*& target, const uint8_t* targetEnd, int32_t count)
{
    // Built on the first call and shared by all later ones.
    static const LatinTables tables;
    const ByteTable& table = toMac ? tables.ansiToMac : tables.macToAnsi;
    // The bytes to convert: the count or the room in the target, whichever is smaller, but never
    // negative. With a count of 10 and room for 6, six bytes are taken and the answer is false.
    const auto taken = static_cast<int32_t>(std::max<ptrdiff_t>(std::min<ptrdiff_t>(count, targetEnd - target), 0));
    // Without a default manager the dialect counts as US English, which uses the tables, so the
    // way through Unicode is entered only when there is a manager.
    switch (MethodOf(gDefaultIntl ? gDefaultIntl->GetDialect() : DC_ENGLISH_US)) {
    case Method::kByTable:
        target = std::transform(source, source + taken, target, [&](uint8_t byte) { return table[byte]; });
        break;
    case Method::kUnchanged: target = std::copy_n(source, taken, target); break;
    case Method::kThroughUnicode: target = ConvertThroughUnicode(toMac, source, target, taken); break;
    }
    // The source moves by the bytes taken, whichever method ran, even if the way through Unicode
    // wrote fewer.
    source += taken;
    return taken >= count;
}

} // namespace

// Moves `source` and `target` past what was handled. After false, the caller can go on from the
// new `source` with more room.
bool vAnsi2Mac(const uint8_t*& source, uint8_t*& target, const uint8_t* targetEnd, int32_t count)
{
    return Convert(true, source, target, targetEnd, count);
}

bool vMac2Ansi(const uint8_t*& source, uint8_t*& target, const uint8_t* targetEnd, int32_t count)
{
    return Convert(false, source, target, targetEnd, count);
}
