#include "model/styles/ShorterNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

/// As many as the plain form of a real shows.
constexpr int32_t kMostDigits = 15;

int32_t CountSignificant(const VString& text)
{
    int32_t count = 0;
    for (int32_t position = 1; position <= text.GetLength() && text[position] != u'E'; ++position) {
        const char16_t character = text[position];
        if (character >= u'0' && character <= u'9' && (count > 0 || character != u'0'))
            ++count;
    }
    return count;
}

/// Half away from zero. A number too large to be scaled has no decimals to lose.
long double Rounded(long double number, int32_t decimals)
{
    const long double scale = std::pow(10.0L, decimals);
    const long double scaled = number * scale;
    return std::isfinite(scaled) ? std::round(scaled) / scale : number;
}

VText PlainText(double number)
{
    VText text;
    text.FromReal(number == 0 ? 0.0 : number);
    return text;
}

/// The number of characters after the decimal separator of a plain text, which has no exponent.
int32_t CountDecimals(const VText& plain)
{
    for (int32_t position = plain.GetLength(); position >= 1; --position) {
        if (plain[position] < u'0' || plain[position] > u'9')
            return plain[position] == u'-' ? 0 : plain.GetLength() - position;
    }
    return 0;
}

void AddUnlessListed(std::vector<ShorterNumber>& forms, VText text)
{
    if (std::ranges::none_of(forms, [&](const ShorterNumber& form) { return form.text == text; })) {
        const int32_t significant = CountSignificant(text);
        forms.push_back({std::move(text), significant});
    }
}

} // namespace

std::vector<ShorterNumber> ListShorterNumbers(double number)
{
    std::vector<ShorterNumber> forms;
    if (number == 0 || !std::isfinite(number))
        return forms;
    const VText plain = PlainText(number);

    // Fewer decimals, as long as a digit of the number is left.
    if (!plain.FindUniChar(u'E')) {
        for (int32_t decimals = CountDecimals(plain) - 1; decimals >= 0; --decimals) {
            const auto rounded = static_cast<double>(Rounded(number, decimals));
            if (rounded == 0)
                break;
            if (VText text = PlainText(rounded); !(text == plain))
                AddUnlessListed(forms, std::move(text));
        }
    }

    // One digit before the separator, and an exponent.
    const int32_t exponent = static_cast<int32_t>(std::floor(std::log10(std::fabs(number))));
    for (int32_t digits = kMostDigits; digits >= 1; --digits) {
        long double mantissa = Rounded(number / std::pow(10.0L, exponent), digits - 1);
        int32_t shown = exponent;
        if (std::fabs(mantissa) >= 10) {
            mantissa /= 10;
            ++shown;
        }
        VText text = PlainText(static_cast<double>(mantissa));
        text.AppendCString(shown >= 0 ? "E+" : "E");
        text.AppendCString(std::to_string(shown).c_str());
        AddUnlessListed(forms, std::move(text));
    }

    std::ranges::stable_sort(forms, std::greater{}, &ShorterNumber::significant);
    return forms;
}
