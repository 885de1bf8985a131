// Patterns work on decimal digits, never on binary fractions, so 1.005 rounds as a person would round it.

#include "workbench/format/Numbers.h"

#include "wire/EngineBlock.h"
#include "workbench/format/Conventions.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace workbench {

namespace {

constexpr int kSignificantDigits = 15;
constexpr int kLargestExponent = 400;

bool IsDigit(char character)
{
    return character >= '0' && character <= '9';
}

/// 0.digits times ten to the power of `point`. The digits have no zero at either end; zero has none at all.
struct Decimal {
    bool negative = false;
    std::string digits;
    int point = 0;

    static Decimal Read(std::string_view text, char separator)
    {
        Decimal number;
        bool inFraction = false;
        bool sawDigit = false;
        size_t at = 0;
        for (; at < text.size() && !(sawDigit && (text[at] == 'e' || text[at] == 'E')); ++at) {
            if (IsDigit(text[at])) {
                sawDigit = true;
                const bool isLeadingZero = text[at] == '0' && number.digits.empty();
                if (!isLeadingZero)
                    number.digits += text[at];
                number.point += isLeadingZero ? -int(inFraction) : int(!inFraction);
            } else if (text[at] == separator) {
                inFraction = true;
            } else if (text[at] == '-' && !sawDigit) {
                number.negative = true;
            }
        }
        if (int exponent = 0; ++at < text.size()) {
            std::from_chars(text.data() + at + (text[at] == '+'), text.data() + text.size(), exponent);
            number.point += std::clamp(exponent, -kLargestExponent, kLargestExponent);
        }
        number.Trim();
        return number;
    }

    bool IsZero() const { return digits.empty(); }
    int Length() const { return int(digits.size()); }

    void Trim()
    {
        digits.erase(digits.find_last_not_of('0') + 1);
        if (digits.empty())
            *this = {};
    }

    void Round(int decimals)
    {
        const int kept = point + decimals;
        if (kept >= Length())
            return;
        const bool up = kept >= 0 && digits[kept] >= '5';
        digits.resize(std::max(kept, 0));
        if (up) {
            digits.erase(digits.find_last_not_of('9') + 1);
            if (digits.empty()) {
                digits.push_back('0');
                ++point;
            }
            ++digits.back();
        }
        Trim();
    }

    std::string Whole() const
    {
        std::string whole = digits;
        whole.resize(std::max(point, 0), '0');
        return whole;
    }

    std::string Fraction() const
    {
        return point >= Length() ? "" : std::string(std::max(-point, 0), '0') + digits.substr(std::max(point, 0));
    }
};

/// One section of a pattern, split at its decimal separator.
struct Section {
    struct Item {
        char character;
        bool isPlaceholder;
    };

    std::vector<Item> whole;
    std::vector<Item> fraction;
    bool hasPoint = false;
    bool isGrouped = false;
    bool isPercent = false;

    static int Placeholders(const std::vector<Item>& items)
    {
        return int(std::ranges::count_if(items, &Item::isPlaceholder));
    }
    bool IsEmpty() const { return whole.empty() && !hasPoint; }
};

bool IsPlaceholder(char character)
{
    return character == '#' || character == '0' || character == '^' || character == '*';
}

std::vector<Section> ParseSections(std::string_view pattern, const Conventions& conventions)
{
    std::vector<Section> sections(1);
    bool quoted = false;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const char character = pattern[at];
        const bool afterDigit = at > 0 && IsPlaceholder(pattern[at - 1]);
        const bool beforeDigit = at + 1 < pattern.size() && IsPlaceholder(pattern[at + 1]);
        Section& section = sections.back();
        auto& items = section.hasPoint ? section.fraction : section.whole;
        if (character == '"') {
            quoted = !quoted;
        } else if (quoted) {
            items.push_back({character, false});
        } else if (character == ';') {
            sections.emplace_back();
        } else if (character == conventions.decimal && !section.hasPoint && (afterDigit || beforeDigit)) {
            section.hasPoint = true;
        } else if (character == conventions.thousands && !section.hasPoint && afterDigit && beforeDigit) {
            section.isGrouped = true;
        } else {
            section.isPercent |= character == '%';
            items.push_back({character, IsPlaceholder(character)});
        }
    }
    return sections;
}

/// What a placeholder shows where the number has no digit; 0 for nothing.
char Filler(char placeholder)
{
    return placeholder == '#' ? '\0' : placeholder == '^' ? ' ' : placeholder;
}

std::string LayWhole(const Section& section, std::string digits, char thousands)
{
    std::string reversed;
    int placed = 0;
    const auto place = [&](char shown) {
        if (section.isGrouped && placed > 0 && placed % 3 == 0)
            reversed += IsDigit(shown) ? thousands : shown;
        reversed += shown;
        ++placed;
    };
    const auto placeDigits = [&](size_t count) {
        for (; count > 0 && !digits.empty(); --count, digits.pop_back())
            place(digits.back());
    };

    int placeholdersLeft = Section::Placeholders(section.whole);
    if (placeholdersLeft == 0 && section.hasPoint)
        placeDigits(digits.size());
    for (auto item = section.whole.rbegin(); item != section.whole.rend(); ++item) {
        if (!item->isPlaceholder)
            reversed += item->character;
        else if (!digits.empty())
            placeDigits(--placeholdersLeft == 0 ? digits.size() : 1);
        else if (const char filler = Filler(item->character))
            place(filler);
    }
    return {reversed.rbegin(), reversed.rend()};
}

std::string LayFraction(const Section& section, std::string_view digits, char decimal)
{
    std::string text;
    bool showsPoint = false;
    size_t next = 0;
    for (const auto& [character, isPlaceholder] : section.fraction) {
        const char shown = !isPlaceholder ? character : next < digits.size() ? digits[next++] : Filler(character);
        if (shown)
            text += shown;
        showsPoint |= isPlaceholder && shown;
    }
    return showsPoint ? decimal + text : text;
}

Decimal RoundedFor(const Section& section, Decimal number)
{
    if (section.isPercent && !number.IsZero())
        number.point += 2;
    number.Round(Section::Placeholders(section.fraction));
    return number;
}

/// The digits of d.dddde+x, without the zeros at their end, and the place of the point after the first one. False
/// when there are more than kSignificantDigits.
bool TakeScientific(const char* text, const char* end, char (&digits)[kSignificantDigits], int& length, int& point)
{
    const char* const exponentAt = std::find(text, end, 'e');
    length = 0;
    for (const char* at = text; at < exponentAt; ++at) {
        if (!IsDigit(*at))
            continue;
        if (length == kSignificantDigits)
            return false;
        digits[length++] = *at;
    }
    while (length > 1 && digits[length - 1] == '0')
        --length;
    int exponent = 0;
    std::from_chars(exponentAt + 1 + (exponentAt[1] == '+'), end, exponent);
    point = exponent + 1;
    return true;
}

/// A number's significant digits, without zeros at their end, and where the point stands among them: the number is
/// 0.digits times ten to the power of `point`.
struct Significant {
    char digits[kSignificantDigits];
    int length = 0;
    int point = 0;

    std::string_view Digits() const { return {digits, size_t(length)}; }
};

/// The text of a number that is not whole and lies below 10^15, when at most 15 digits with no more than a few
/// decimals read back as it: those are its shortest digits. 0 for any other number, which needs the general search.
///
/// The first count of decimals whose scaled and rounded number divides back to the value gives them. Below 2^50 the
/// scaling and the rounding err by less than a quarter, so no shorter count can have been missed, and the division,
/// rounded as a reader rounds, stands for reading the text back.
size_t SpellWithFewDecimals(double value, char decimal, char* text)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    constexpr double kTooMany = 1e15;
    // Most numbers that people type or sums of them have this many decimals at most, and each count tried costs
    // about a tenth of the general way.
    constexpr int kFewDecimals = 4;
    const double magnitude = std::abs(value);
    for (int decimals = 1; decimals <= kFewDecimals; ++decimals) {
        const double scaled = std::nearbyint(magnitude * kPowersOfTen[decimals]);
        if (scaled >= kTooMany)
            return 0;
        if (scaled / kPowersOfTen[decimals] != magnitude)
            continue;
        // From the last digit back: the decimals, zeros where the number has fewer digits, the point, the whole
        // part or 0, and the sign.
        char spelt[2 * kSignificantDigits + 4];
        char* first = std::end(spelt);
        auto digits = uint64_t(scaled);
        for (int place = 0; place < decimals; ++place, digits /= 10)
            *--first = char('0' + digits % 10);
        *--first = decimal;
        do {
            *--first = char('0' + digits % 10);
            digits /= 10;
        } while (digits != 0);
        if (std::signbit(value))
            *--first = '-';
        return size_t(std::copy(first, std::end(spelt), text) - text);
    }
    return 0;
}

/// A number as the sum of two doubles, the second much smaller, which together hold it exactly or nearly so.
struct Pair {
    double high;
    double low;
};

/// The exact product of two doubles, as a pair: each is split into two halves of 26 bits, whose products are exact.
Pair TimesExactly(double a, double b)
{
    const auto split = [](double x) {
        const double scaled = 134217729.0 * x; // 2^27 + 1
        const double high = scaled - (scaled - x);
        return Pair{high, x - high};
    };
    const Pair x = split(a);
    const Pair y = split(b);
    const double product = a * b;
    return {product, ((x.high * y.high - product) + x.high * y.low + x.low * y.high) + x.low * y.low};
}

/// The digits of a positive normal value rounded to kSignificantDigits, as the standard library's exact conversion
/// rounds them; false when the value lies too near a half for this way to tell which way it goes.
///
/// The value, below 10^300, is scaled by a power of ten into [10^14, 10^15], one exact power of at most 10^22 at a
/// time, as a pair of doubles: a product is split exactly into the pair, and a quotient leaves a remainder that a
/// double holds exactly. Only the low part of the pair is ever rounded, by far less than 10^-15 in all, so unless the
/// scaled number lies very near a half, it rounds to the same whole number as the exact product would.
bool RoundQuickly(double magnitude, Significant& number)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    static constexpr int kLargestExact = int(std::size(kPowersOfTen)) - 1;
    constexpr double kUndecided = 1e-9;
    // The halves of a product near the largest double could pass it.
    if (magnitude > 1e300)
        return false;
    const auto scale = [magnitude](int power) {
        Pair scaled{magnitude, 0};
        for (; power > 0; power -= std::min(power, kLargestExact)) {
            const double by = kPowersOfTen[power < kLargestExact ? power : kLargestExact];
            const Pair product = TimesExactly(scaled.high, by);
            scaled = {product.high, product.low + scaled.low * by};
        }
        for (; power < 0; power += std::min(-power, kLargestExact)) {
            const double by = kPowersOfTen[-power < kLargestExact ? -power : kLargestExact];
            const double quotient = scaled.high / by;
            const Pair back = TimesExactly(quotient, by);
            scaled = {quotient, ((scaled.high - back.high) - back.low + scaled.low) / by};
        }
        return scaled;
    };
    // 10^tens lies at most one power of ten below the value, by its binary exponent.
    const int binary = int((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7ff) - 1023;
    int tens = (binary * 78913) >> 18;
    Pair scaled = scale(kSignificantDigits - 1 - tens);
    if (scaled.high >= kPowersOfTen[kSignificantDigits] || scaled.high < kPowersOfTen[kSignificantDigits - 1]) {
        tens += scaled.high >= kPowersOfTen[kSignificantDigits] ? 1 : -1;
        scaled = scale(kSignificantDigits - 1 - tens);
    }
    auto whole = int64_t(scaled.high);
    double fraction = (scaled.high - double(whole)) + scaled.low;
    if (fraction < 0) {
        --whole;
        fraction += 1;
    } else if (fraction >= 1) {
        ++whole;
        fraction -= 1;
    }
    if (std::abs(fraction - 0.5) <= kUndecided)
        return false;
    whole += fraction > 0.5;
    constexpr auto kLeast = int64_t(1e14);
    if (whole < kLeast || whole > 10 * kLeast)
        return false;
    number.point = tens + 1;
    if (whole == 10 * kLeast) {
        whole = kLeast;
        ++number.point;
    }
    // The zeros at the end go by eights, fours, twos and ones, the digits that are left two at a time.
    int length = kSignificantDigits;
    const auto drop = [&](int64_t power, int count) {
        if (whole % power == 0) {
            whole /= power;
            length -= count;
        }
    };
    drop(100'000'000, 8);
    drop(10'000, 4);
    drop(100, 2);
    drop(10, 1);
    number.length = length;
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    char* at = number.digits + length;
    for (; whole >= 10; whole /= 100) {
        const char* pair = kPairs + 2 * (whole % 100);
        *--at = pair[1];
        *--at = pair[0];
    }
    if (at > number.digits)
        *--at = char('0' + whole);
    return true;
}

/// The digits of any finite value that is not zero, rounded to kSignificantDigits by the standard library. The
/// shortest digits that read back as a normal value, which are much quicker to find, are the same as the rounded
/// ones whenever they are no more than that.
Significant RoundExactly(double value)
{
    char buffer[40];
    Significant number;
    if (!std::isnormal(value)
        || !TakeScientific(buffer, std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific).ptr,
                           number.digits, number.length, number.point)) {
        TakeScientific(
            buffer,
            std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific, kSignificantDigits - 1).ptr,
            number.digits, number.length, number.point);
    }
    return number;
}

/// The text of the number in plain notation, or with an exponent where that would be longer than a text can be.
std::string_view Lay(bool negative, const Significant& number, char decimal, RealText& text)
{
    const std::string_view digits = number.Digits();
    const int length = number.length;
    const int point = number.point;
    char* at = text.data();
    if (negative)
        *at++ = '-';
    const size_t plain = size_t(negative) + size_t(point > 0 ? point : 1)
                         + (point < length ? size_t(1 + std::max(-point, 0) + length - std::max(point, 0)) : 0);
    const auto put = [&at](const char* from, const char* to) {
        while (from < to)
            *at++ = *from++;
    };
    const auto zeros = [&at](int count) {
        for (; count > 0; --count)
            *at++ = '0';
    };
    if (plain <= kRealTextLength) {
        if (point > 0) {
            put(digits.data(), digits.data() + std::min(point, length));
            zeros(point - length);
        } else {
            *at++ = '0';
        }
        if (point < length) {
            *at++ = decimal;
            zeros(-point);
            put(digits.data() + std::max(point, 0), digits.data() + length);
        }
        return {text.data(), size_t(at - text.data())};
    }
    *at++ = digits[0];
    if (length > 1) {
        *at++ = decimal;
        put(digits.data() + 1, digits.data() + length);
    }
    *at++ = 'E';
    if (point > 0)
        *at++ = '+';
    at = std::to_chars(at, text.data() + text.size(), point - 1).ptr;
    return {text.data(), size_t(at - text.data())};
}

} // namespace

std::string_view FormatReal(double value, RealText& text)
{
    // Every number that the plug-in shows comes here, so the usual ones are spelt in place, without a string.
    if (std::abs(value) < 1e15 && value == double(int64_t(value)))
        return {text.data(),
                size_t(std::to_chars(text.data(), text.data() + text.size(), int64_t(value)).ptr - text.data())};
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : value < 0 ? "-INF" : "INF";
    const char decimal = Conventions::CurrentDecimal();
    if (const size_t length = SpellWithFewDecimals(value, decimal, text.data()))
        return {text.data(), length};
    Significant number;
    if (!std::isnormal(value) || !RoundQuickly(std::abs(value), number))
        number = RoundExactly(value);
    return Lay(std::signbit(value), number, decimal, text);
}

std::string FormatReal(double value)
{
    RealText text;
    return std::string(FormatReal(value, text));
}

std::string ApplyNumericPattern(std::string_view plainText, std::string_view pattern)
{
    if (pattern.empty() || std::ranges::none_of(plainText, IsDigit))
        return std::string(plainText);

    const Conventions conventions = Conventions::Current();
    const std::vector<Section> sections = ParseSections(pattern, conventions);
    const Decimal exact = Decimal::Read(plainText, conventions.decimal);
    const bool hasNegativeSection = sections.size() > 1 && !sections[1].IsEmpty();

    const Section* section = &sections[exact.negative && hasNegativeSection ? 1 : 0];
    const Decimal number = RoundedFor(*section, exact);
    if (number.IsZero())
        section = &sections[sections.size() > 2 ? 2 : 0];

    std::string text = LayWhole(*section, number.Whole(), conventions.thousands)
                       + LayFraction(*section, number.Fraction(), conventions.decimal);
    if (number.negative && !hasNegativeSection)
        text.insert(std::min(text.find_first_not_of(' '), text.size()), 1, '-');
    return text;
}

std::string ApplyStringPattern(std::string_view text, std::string_view pattern)
{
    const size_t last = pattern.rfind('#');
    if (last == std::string_view::npos || text.empty())
        return std::string(text);

    std::string result;
    for (size_t at = 0; at < pattern.size(); ++at) {
        const std::string_view taken = pattern[at] != '#' ? pattern.substr(at, 1)
                                       : at == last       ? text
                                                          : text.substr(0, 1);
        result += taken;
        if (pattern[at] == '#')
            text.remove_prefix(taken.size());
    }
    return result;
}

double ParseReal(std::string_view text)
{
    const Decimal number = Decimal::Read(text, Conventions::Current().decimal);
    const std::string spelt = "0." + number.digits + "0e" + std::to_string(number.point);
    double value = 0;
    if (std::from_chars(spelt.data(), spelt.data() + spelt.size(), value).ec != std::errc() && number.point > 0)
        value = HUGE_VAL;
    return number.negative ? -value : value;
}

} // namespace workbench
