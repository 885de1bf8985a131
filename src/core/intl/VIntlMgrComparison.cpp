// Comparing text, changing its case and classing its characters.

#include "core/intl/ConversionTable.h"
#include "core/intl/VIntlMgr.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"
#include "platform/intl/TextOrder.h"

#include <array>

namespace {

/// Below this there are no accented letters, and characters compare by their codes.
constexpr char16_t kFirstAccented = 0xC0;

int32_t Order(char16_t first, char16_t second)
{
    // The comparison on the right turns into 1 or 0, which completes the three results.
    return first < second ? -1 : first > second;
}

/// What the characters below `kFirstAccented` are compared as when case doesn't count: the lower-case ASCII letters
/// are their capitals, and every other character is itself.
constexpr auto gTableTrivialCompare = [] {
    std::array<char16_t, kFirstAccented> table{};
    for (size_t character = 0; character < table.size(); ++character) {
        const bool isLower = character >= u'a' && character <= u'z';
        // 'b' (0x62) becomes 0x62 - 0x61 + 0x41 = 0x42. As letters count as capitals, '_' (0x5F)
        // sorts after 'z' when case doesn't count, but before 'a' when it does.
        table[character] = static_cast<char16_t>(isLower ? character - u'a' + u'A' : character);
    }
    return table;
}();

/// Past its end a text reads as its terminator.
char16_t At(std::u16string_view text, size_t index)
{
    return index < text.size() ? text[index] : u'\0';
}

} // namespace

/// What the character is once written in the dialect's Mac bytes; nothing when they lack it.
std::optional<char16_t> VIntlMgr::ThroughMacBytes(char16_t character) const
{
    uint8_t bytes[ConversionTable::kMaxCharSize];
    const char16_t* source = &character;
    uint8_t* end = bytes;
    // Uni2Mac moves end past the bytes it wrote, so the difference from the start of the buffer is
    // the count for the way back.
    Uni2Mac(source, end, std::end(bytes), 1);

    char16_t result = 0;
    const uint8_t* next = bytes;
    char16_t* target = &result;
    Mac2Uni(next, target, &result + 1, static_cast<int32_t>(end - bytes));
    // A character that the bytes lack comes back as '?', so that answer is believed only for '?'
    // itself. In Mac Roman U+00E9 survives the round trip, while U+4E00 yields nothing.
    if (target == &result || (result == u'?' && character != u'?'))
        return std::nullopt;
    return result;
}

int32_t VIntlMgr::CompareBeyondLatin(char16_t first, char16_t second, bool strict) const
{
    const auto mappedFirst = ThroughMacBytes(first);
    const auto mappedSecond = ThroughMacBytes(second);
    // Characters that both exist in the Mac bytes are ordered by the platform. One that exists
    // sorts before one that doesn't, so U+00E9 comes before U+4E00 in a Western dialect. Two that
    // don't are ordered by their codes.
    if (mappedFirst && mappedSecond)
        return platform::CompareCharacters(*mappedFirst, *mappedSecond, strict, strict);
    if (mappedFirst || mappedSecond)
        return mappedFirst ? -1 : 1;
    // ToUpperCase works in place, so the pair is a copy. Accents are kept, and only case is
    // levelled.
    char16_t pair[] = {first, second};
    if (!strict)
        ToUpperCase(pair, 2, true);
    return Order(pair[0], pair[1]);
}

int32_t VIntlMgr::CompareChar(char16_t first, char16_t second, bool strict) const
{
    if (first == second)
        return 0;
    if (first >= kFirstAccented || second >= kFirstAccented)
        return CompareBeyondLatin(first, second, strict);
    // Both characters are below kFirstAccented here, which keeps them inside the 192 entries of
    // the table.
    return strict ? Order(first, second) : Order(gTableTrivialCompare[first], gTableTrivialCompare[second]);
}

int32_t VIntlMgr::CompareText(std::u16string_view first, std::u16string_view second, bool strict) const
{
    // The size test asks that the first text be at least as long as the prefix. "abc" against
    // "ab@" compares two characters and answers 0; "a" against "abc@" goes to the plain loop and
    // answers -1.
    if (second.ends_with(kWildcard) && first.size() + 1 >= second.size()) {
        // A wildcard alone is no prefix: it is compared with the first character.
        const size_t prefixLength = std::max<size_t>(second.size() - 1, 1);
        int32_t order = 0;
        for (size_t index = 0; index < prefixLength && order == 0; ++index)
            order = CompareChar(At(first, index), second[index], strict);
        return order;
    }
    for (size_t index = 0;; ++index) {
        const char16_t left = At(first, index);
        const char16_t right = At(second, index);
        // The end of a text and a null character inside it look the same, and either ends the
        // comparison. "ab" against "abc" ends with 0 against 'c' and answers -1; texts that end
        // together answer 0.
        if (left == 0 || right == 0)
            return Order(left, right);
        if (const int32_t order = CompareChar(left, right, strict))
            return order;
    }
}

size_t VIntlMgr::FindText(std::u16string_view text, std::u16string_view pattern, size_t start, bool strict) const
{
    // The offset is tested first, so the subtraction can't wrap when start lies past the end. An
    // empty pattern matches at start, provided that is inside the text.
    for (size_t offset = start; offset < text.size() && pattern.size() <= text.size() - offset; ++offset) {
        if (CompareText(text.substr(offset, pattern.size()), pattern, strict) == 0)
            return offset;
    }
    return text.npos;
}

int32_t VIntlMgr::CompareUniVString(const VUniString& first, const VUniString& second, bool strict) const
{
    // With only the first null this is 0 - 1 = -1, and two nulls give 0. A null string is
    // therefore below an empty one, which CompareText couldn't tell apart.
    if (first.IsNull() || second.IsNull())
        return second.IsNull() - first.IsNull();
    return CompareText(first.View(), second.View(), strict);
}

int32_t VIntlMgr::CompareVString(const VString& first, const VString& second, bool strict) const
{
    if (first.IsUnicode() && second.IsUnicode())
        return CompareUniVString(static_cast<const VUniString&>(first), static_cast<const VUniString&>(second), strict);
    if (first.IsNull() || second.IsNull())
        return second.IsNull() - first.IsNull();
    // The converted texts are temporaries that last until the end of this statement, so their
    // units stay valid while CompareText runs. Two Unicode strings have taken the shorter way
    // above, without conversion.
    return CompareText(ConvertedText(first, CharSet::kUTF16)->Units(), ConvertedText(second, CharSet::kUTF16)->Units(),
                       strict);
}

bool VIntlMgr::ToUpperCase(char16_t* text, int32_t count, bool keepAccents) const
{
    // Without the table the text stays as it is and the answer is still true, so
    // CompareBeyondLatin then orders by the unchanged codes.
    if (const auto& table = fCaseTables[keepAccents ? kUpperAccented : kUpperPlain]) {
        for (int32_t index = 0; index < count; ++index)
            text[index] = table->Map(text[index]);
    }
    return true;
}

bool VIntlMgr::Contains(CharacterClass which, char16_t character) const
{
    // A class whose table wasn't loaded contains nothing, so IsAlpha, IsDigit and IsSpace answer
    // false on a manager without tables.
    return fClassTables[which] && fClassTables[which]->Contains(character);
}
