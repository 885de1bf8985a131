#include "platform/intl/TextOrder.h"

#include "platform/intl/Composition.h"
#include "platform/intl/Encodings.h"

#include <array>
#include <clocale>
#include <cwctype>
#include <utility>

namespace platform {

namespace {

/// The C library's Unicode tables, whatever locale the process runs in.
locale_t UnicodeLocale()
{
    static const locale_t locale = [] {
        const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
        return unicode ? unicode : newlocale(LC_CTYPE_MASK, "C", nullptr);
    }();
    return locale;
}

char16_t QuickBaseLetter(char16_t unit)
{
    static const auto latinBases = [] {
        std::array<char16_t, 0x180> bases{};
        for (char16_t letter = 0; letter < bases.size(); ++letter)
            bases[letter] = BaseLetter(letter);
        return bases;
    }();
    return unit < latinBases.size() ? latinBases[unit] : BaseLetter(unit);
}

/// The plain letter after which a character sorts. Ligatures and the stroked O are letters of their own.
char16_t SortsAfter(char16_t unit)
{
    constexpr std::u16string_view kOwnLetters = u"ÆæŒœØøß";
    constexpr std::u16string_view kNeighbours = u"AaOoOos";
    const size_t index = kOwnLetters.find(unit);
    return index == kOwnLetters.npos ? QuickBaseLetter(unit) : kNeighbours[index];
}

std::pair<char16_t, char16_t> SortKey(char16_t unit, bool caseCounts, bool accentsCount)
{
    if (!accentsCount)
        unit = QuickBaseLetter(unit);
    if (caseCounts)
        return {SortsAfter(unit), unit};
    return {UpperCaseOf(SortsAfter(unit)), UpperCaseOf(unit)};
}

template <class T>
int32_t Order(const T& first, const T& second)
{
    return first < second ? -1 : second < first;
}

} // namespace

int32_t CompareCharacters(char16_t first, char16_t second, bool caseCounts, bool accentsCount)
{
    return Order(SortKey(first, caseCounts, accentsCount), SortKey(second, caseCounts, accentsCount));
}

int32_t RelString(std::string_view first, std::string_view second, bool caseCounts, bool accentsCount)
{
    for (size_t i = 0; i < first.size() && i < second.size(); ++i) {
        const char16_t left = MacRomanToUnicode(static_cast<uint8_t>(first[i]));
        const char16_t right = MacRomanToUnicode(static_cast<uint8_t>(second[i]));
        if (const int32_t order = CompareCharacters(left, right, caseCounts, accentsCount))
            return order;
    }
    return Order(first.size(), second.size());
}

char16_t UpperCaseOf(char16_t unit)
{
    // The micro sign is a symbol: as a Greek capital it would change meaning and leave the Western sets.
    return unit == u'µ' ? unit : static_cast<char16_t>(towupper_l(unit, UnicodeLocale()));
}

char16_t LowerCaseOf(char16_t unit)
{
    return static_cast<char16_t>(towlower_l(unit, UnicodeLocale()));
}

bool IsLetter(char16_t unit)
{
    return iswalpha_l(unit, UnicodeLocale());
}

} // namespace platform
