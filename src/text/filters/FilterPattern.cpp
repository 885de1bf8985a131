/*
 * Takes an entry-filter pattern apart in one pass from left to right. Class and placeholder items
 * add no positions; they only change the parser's current state, and each run of positions stores
 * a copy of that state. A specifier therefore governs the runs after it until another replaces it.
 * The mask grows along with the runs, which gives each its position numbers, and Allows later
 * tests a typed character against the stored ranges.
 */
#include "text/filters/FilterPattern.h"

#include <algorithm>
#include <optional>

namespace {

constexpr VCharRange kDigits{u'0', u'9'};
constexpr VCharRange kSmallLetters{u'a', u'z'};
constexpr VCharRange kCapitals{u'A', u'Z'};
constexpr VCharRange kAnyCharacter{u'\0', u'\uFFFF'};

// An item is one character or two with a dash between: "0-9;x" gives 0 to 9 and x to x. A dash at
// the start of an item stands for itself, and one with nothing after it is dropped.
std::vector<VCharRange> ParseList(std::u16string_view list)
{
    std::vector<VCharRange> ranges;
    std::u16string pending;
    bool dash = false;
    const auto endItem = [&] {
        if (!pending.empty())
            ranges.push_back({pending.front(), pending.back()});
        pending.clear();
        dash = false;
    };
    for (const char16_t character : list) {
        if (character == u';') {
            endItem();
        } else if (dash) {
            pending += character;
            endItem();
        } else if (character == u'-' && !pending.empty()) {
            dash = true;
        } else {
            endItem();
            pending = character;
        }
    }
    endItem();
    return ranges;
}

class PatternParser {
public:
    explicit PatternParser(std::u16string_view text)
        : fRest(text)
    {
    }

    FilterPattern Parse()
    {
        while (!fRest.empty())
            ReadItem();
        // "&9" alone ends here: digits are allowed at any position, and placeholder 0 means that
        // nothing is shown for a missing one.
        if (fPattern.fElements.empty())
            fPattern.fElements.push_back({0, INT32_MAX, false, u'\0', fClass});
        return std::move(fPattern);
    }

private:
    // A count beyond the end takes all that is left, so callers can pass the npos of a failed
    // search.
    std::u16string_view Take(size_t count)
    {
        const std::u16string_view taken = fRest.substr(0, count);
        fRest.remove_prefix(taken.size());
        return taken;
    }

    /// The character after a specifier, unless the pattern ends there.
    std::optional<char16_t> TakeArgument()
    {
        // A specifier without an argument is still consumed, or the loop in Parse would not end.
        const std::u16string_view item = Take(2);
        return item.size() == 2 ? std::optional(item[1]) : std::nullopt;
    }

    void ReadItem()
    {
        switch (fRest.front()) {
        case u'&':
        case u'~': return ReadClass(TakeArgument().value_or(u'\0'));
        case u'!': fPlaceholder = TakeArgument().value_or(fPlaceholder); return;
        // "##/##" becomes the runs 0 to 1, 2 to 2 and 3 to 4, with the mask "__/__".
        case u'#': return AddRun(std::u16string(Take(fRest.find_first_not_of(u'#')).size(), fPlaceholder), false);
        // The search starts at 1 so that at least one character is taken. A stray @ or quote is
        // thus a fixed character, not an empty run that repeats forever.
        default: return AddRun(Take(fRest.find_first_of(u"#&@~!\"", 1)), true);
        }
    }

    void ReadClass(char16_t letter)
    {
        switch (letter) {
        case u'9': fClass = {kDigits}; break;
        case u'a': fClass = {kSmallLetters, kCapitals}; break;
        case u'A': fClass = {kCapitals}; break;
        case u'@': fClass = {kDigits, kSmallLetters, kCapitals}; break;
        case u'"':
            // Without a closing quote the rest of the pattern is the list. An empty list allows no
            // character.
            fClass = ParseList(Take(fRest.find(u'"')));
            Take(1);
            break;
        default: break;
        }
    }

    void AddRun(std::u16string_view shown, bool fixed)
    {
        const auto first = int32_t(fPattern.fMask.size());
        fPattern.fMask += shown;
        fPattern.fElements.push_back({first, int32_t(fPattern.fMask.size()) - 1, fixed, fPlaceholder, fClass});
    }

    std::u16string_view fRest;
    std::vector<VCharRange> fClass{kAnyCharacter};
    char16_t fPlaceholder = u'_';
    FilterPattern fPattern;
};

} // namespace

bool VInputFilterElement::Allows(char16_t character) const
{
    return !fStatic && std::ranges::any_of(fAllowed, [character](const VCharRange& range) {
        return character >= range.fFirst && character <= range.fLast;
    });
}

FilterPattern FilterPattern::Parse(std::u16string_view text)
{
    return PatternParser(text).Parse();
}
