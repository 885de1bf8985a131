// VString: reading a text as a boolean, number, time or date, and telling which of them it looks like.
// The number readers are lenient: they skip every character that means nothing to them.
#include "core/intl/VIntlMgr.h"
#include "core/services/IHostServices.h"
#include "core/services/ISystemServices.h"
#include "core/strings/TextSpan.h"
#include "core/strings/VString.h"
#include "core/values/PlainTexts.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "platform/base/Saturate.h"
#include "platform/time/Clock.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

/// Only this many characters of a number count.
constexpr int32_t kMaxNumberLength = 79;
constexpr int32_t kMaxBoolTextLength = 15;

bool IsDigit(char16_t character)
{
    return character >= '0' && character <= '9';
}

bool IsExponentLetter(char16_t character)
{
    return character == 'e' || character == 'E';
}

bool IsSign(char16_t character)
{
    return character == '-' || character == '+';
}

/// Stops growing far beyond every limit that is tested here, and far below an overflow.
int64_t WithDigit(int64_t number, char16_t digit)
{
    constexpr int64_t kCeiling = int64_t{1} << 40;
    return std::min(number * 10 + (digit - '0'), kCeiling);
}

/// Walks the characters of a number, gathering its digits and its power of ten.
class NumberReader {
public:
    NumberReader(const VString& text, char16_t separator)
        : fSeparator(separator)
    {
        text.ToCString(fText, sizeof fText);
    }

    /// The digits before the separator, wrapping like T. A minus counts only while they are still zero.
    template <class T>
    T ReadInteger(bool stopsAtExponent)
    {
        T value = 0;
        for (; *fNext && *fNext != fSeparator && !(stopsAtExponent && IsExponentLetter(*fNext)); ++fNext) {
            if (*fNext == '-' && value == 0)
                fIsNegative = true;
            else if (TakeDigit())
                value = value * 10 + (*fNext - '0');
        }
        return value;
    }

    /// The digits before the separator, with a minus anywhere among them.
    void ReadWholePart()
    {
        for (; *fNext && *fNext != fSeparator && !IsExponentLetter(*fNext); ++fNext) {
            fIsNegative |= *fNext == '-';
            TakeDigit();
        }
    }

    void ReadFraction(bool stopsAtSeparator)
    {
        if (!*fNext || *fNext != fSeparator)
            return;
        for (++fNext; *fNext && !IsExponentLetter(*fNext) && !(stopsAtSeparator && *fNext == fSeparator); ++fNext) {
            if (TakeDigit())
                --fPower;
        }
    }

    /// False when the number has no exponent.
    bool ReadExponent()
    {
        if (!IsExponentLetter(*fNext))
            return false;
        int64_t exponent = 0;
        bool isNegative = false;
        for (; *fNext; ++fNext) {
            isNegative |= *fNext == '-';
            if (IsDigit(*fNext))
                exponent = WithDigit(exponent, *fNext);
        }
        fPower += isNegative ? -exponent : exponent;
        return true;
    }

    /// The nearest real to what was read, without its sign.
    double GetMagnitude()
    {
        char* end = fDigits + fDigitCount;
        *end++ = 'e';
        end = std::to_chars(end, std::end(fDigits), fPower).ptr;
        double magnitude = 0;
        if (std::from_chars(fDigits, end, magnitude).ec == std::errc::result_out_of_range)
            return fPower > 0 ? HUGE_VAL : 0;
        return magnitude;
    }

    template <class T>
    T Signed(T magnitude) const
    {
        return fIsNegative ? -magnitude : magnitude;
    }

private:
    bool TakeDigit()
    {
        if (!IsDigit(*fNext))
            return false;
        fDigits[fDigitCount++] = static_cast<char>(*fNext);
        return true;
    }

    uint8_t fText[kMaxNumberLength + 1];
    const uint8_t* fNext = fText;
    char16_t fSeparator;
    char fDigits[kMaxNumberLength + 24]; ///< With room for "e" and the power.
    int32_t fDigitCount = 0;
    int64_t fPower = 0;
    bool fIsNegative = false;
};

uint8_t IntegerSeparator()
{
    return static_cast<uint8_t>(gSystemServices->GetDecimalSeparator());
}

/// The up to three numbers of a date or a time.
struct Fields {
    std::array<std::optional<int64_t>, 3> numbers; ///< None where there was no digit.
    std::array<bool, 3> isNegative{};
    size_t separatorCount = 0;
};

/// Splits the first `length` characters. None when a foreign character or a third separator is among them.
/// The first field can have a minus; the others only with `allSigned`.
std::optional<Fields> SplitFields(const VString& text, int32_t length, char16_t separator, bool allSigned)
{
    Fields fields;
    for (int32_t position = 1; position <= length; ++position) {
        const char16_t character = text.GetChar(position);
        auto& number = fields.numbers[fields.separatorCount];
        if (character == '-' && (allSigned ? !number : position == 1))
            fields.isNegative[fields.separatorCount] = true;
        else if (character == separator && position > 1 && fields.separatorCount + 1 < fields.numbers.size())
            ++fields.separatorCount;
        else if (IsDigit(character))
            number = WithDigit(number.value_or(0), character);
        else
            return std::nullopt;
    }
    return fields;
}

/// The length of the text without `suffix` and the spaces before it; none when it doesn't end so.
std::optional<int32_t> LengthBefore(const VString& text, const VString& suffix)
{
    int32_t length = text.GetLength() - suffix.GetLength();
    if (suffix.IsEmpty() || length < 0 || text.Find(suffix, length + 1) == 0)
        return std::nullopt;
    while (length > 0 && text.GetChar(length) == ' ')
        --length;
    return length;
}

/// The minutes (1) or seconds (2) of a time; none when they are wrong.
std::optional<int64_t> Sixtieths(const Fields& fields, size_t field)
{
    if (field > fields.separatorCount)
        return 0;
    const std::optional<int64_t> number = fields.numbers[field];
    return number && *number < 60 ? number : std::nullopt;
}

/// Which field holds what.
struct DateLayout {
    size_t day, month, year;
};

std::optional<DateLayout> LayoutOf(DateOrder order)
{
    switch (order) {
    case kMonthDayYear: return DateLayout{1, 0, 2};
    case kDayMonthYear: return DateLayout{0, 1, 2};
    case kYearMonthDay: return DateLayout{2, 1, 0};
    case kMonthYearDay: return DateLayout{2, 0, 1};
    case kDayYearMonth: return DateLayout{0, 2, 1};
    case kYearDayMonth: return DateLayout{1, 2, 0};
    }
    return std::nullopt;
}

/// Negative when it is missing.
int64_t DateField(const Fields& fields, size_t field)
{
    const std::optional<int64_t> number = fields.numbers[field];
    return !number ? -1 : fields.isNegative[field] ? -*number : *number;
}

int64_t WithCentury(int64_t year)
{
    constexpr int64_t kCentury = 100;
    if (year < 0 || year >= kCentury)
        return year;
    int32_t pivot = 0;
    int32_t century = 0;
    if (gHostServices)
        gHostServices->GetCenturyInfo(pivot, century);
    if (pivot == 0)
        return year + platform::GetTime().year / kCentury * kCentury;
    return year + century * kCentury + (year < pivot ? kCentury : 0);
}

bool IsBoolText(const VString& text, bool value)
{
    // Texts compare character for character up to the first zero, and the words end in no wildcard, so a text with
    // more characters than any word has before its first zero is no word, and the word needn't be fetched.
    const TextSpan head(text.LockAndGetCPointer(), std::min(text.GetLength(), kMaxBoolTextLength + 1),
                        text.GetCharSet());
    if (head.UpToZero().length > kMaxBoolTextLength)
        return false;
    VStr<kMaxBoolTextLength> word;
    gSystemServices->GetBoolString(word, value);
    return text == word;
}

/// What the start of a text holds of the characters that make numbers and dates.
class Census {
public:
    explicit Census(const VString& text)
        : fText(text)
    {
        int32_t position = IsSign(text.GetChar(1)) ? 2 : 1;
        while (position <= text.GetLength() && Count(text.GetChar(position), position == 1))
            ++position;
        fReachedEnd = position > text.GetLength();
    }

    bool MayBeDate() const
    {
        return fDigits > 0 && fDateSeparators < 3 && fExponentLetters == 0
               && (fDecimalSeparators == 0 || fDate == fDecimal);
    }

    bool IsNumber() const
    {
        return fReachedEnd && fDigits > 0 && fExponentLetters < 2 && fExponentSigns < 2 && fDecimalSeparators < 2
               && !IsExponentLetter(fText.GetChar(fText.GetLength())) && (fDateSeparators == 0 || fDate == fDecimal);
    }

    bool IsShortInteger() const
    {
        constexpr int32_t kMaxLongLength = 8;
        return fDecimalSeparators == 0 && fExponentLetters == 0 && fText.GetLength() <= kMaxLongLength;
    }

private:
    /// False for a character that ends the census.
    bool Count(char16_t character, bool isFirst)
    {
        if (character == fDate || character == fDecimal) {
            fDateSeparators += character == fDate;
            fDecimalSeparators += character == fDecimal;
        } else if (IsDigit(character)) {
            ++fDigits;
        } else if (IsExponentLetter(character) && fDigits > 0) {
            ++fExponentLetters;
        } else if (IsSign(character) && fExponentLetters > 0) {
            ++fExponentSigns;
        } else {
            return (character == fThousands && !isFirst) || (character == ' ' && fDigits > 0);
        }
        return true;
    }

    const VString& fText;
    const char16_t fDate = gSystemServices->GetDateSeparator();
    const char16_t fDecimal = gSystemServices->GetDecimalSeparator();
    const char16_t fThousands = gSystemServices->GetThousandsSeparator();
    int32_t fDateSeparators = 0;
    int32_t fDecimalSeparators = 0;
    int32_t fDigits = 0;
    int32_t fExponentLetters = 0;
    int32_t fExponentSigns = 0;
    bool fReachedEnd;
};

/// Null for a text that is only a text.
std::unique_ptr<VValue> Classify(const VString& text)
{
    if (text.IsEmpty())
        return nullptr;
    const Census census(text);
    if (census.MayBeDate()) {
        VDate date;
        text.ToDate(*date.GetPointer());
        if (date.IsValid())
            return date.Clone();
    }
    if (census.IsNumber() && census.IsShortInteger())
        return std::make_unique<VLong>(text.GetLong());
    if (census.IsNumber())
        return std::make_unique<VReal>(text.GetReal());
    if (const int32_t seconds = text.GetHour(); seconds != kNotAnHour)
        return std::make_unique<VHour>(seconds);
    for (const bool value : {true, false}) {
        if (IsBoolText(text, value))
            return std::make_unique<VBoolean>(value);
    }
    return nullptr;
}

} // namespace

bool VString::GetBoolean(int32_t) const
{
    return IsBoolText(*this, true) || *this == "1" || *this == "true";
}

int16_t VString::GetWord(int32_t) const
{
    return static_cast<int16_t>(GetLong());
}

int32_t VString::GetLong(int32_t) const
{
    NumberReader reader(*this, IntegerSeparator());
    uint32_t magnitude = reader.ReadInteger<uint32_t>(true);
    reader.ReadFraction(false);
    if (reader.ReadExponent())
        magnitude = Saturate<int32_t>(reader.GetMagnitude());
    return static_cast<int32_t>(reader.Signed(magnitude));
}

int64_t VString::GetLong8(int32_t) const
{
    NumberReader reader(*this, IntegerSeparator());
    const uint64_t magnitude = reader.ReadInteger<uint64_t>(false);
    return static_cast<int64_t>(reader.Signed(magnitude));
}

double VString::GetReal(int32_t) const
{
    return GetRealUsingSeparator(gSystemServices->GetDecimalSeparator());
}

double VString::GetRealUsingSeparator(char16_t decimalSeparator) const
{
    NumberReader reader(*this, decimalSeparator);
    reader.ReadWholePart();
    reader.ReadFraction(true);
    reader.ReadExponent();
    return reader.Signed(reader.GetMagnitude());
}

int32_t VString::GetHour(int32_t) const
{
    constexpr int64_t kNoon = 12;
    // A time starts with its hour or a minus, whatever follows it; most texts are ruled out here, before the search
    // for the words after a time, which ignores case and accents.
    if (const char16_t first = GetChar(1); !IsDigit(first) && first != '-')
        return kNotAnHour;
    const auto morning = LengthBefore(*this, gSystemServices->GetMorningText());
    const auto evening = morning ? std::nullopt : LengthBefore(*this, gSystemServices->GetEveningText());
    const int32_t length = morning.value_or(evening.value_or(GetLength()));
    const auto fields = SplitFields(*this, length, gSystemServices->GetTimeSeparator(), false);
    if (!fields)
        return kNotAnHour;
    // Without a separator it takes an hour and a word: neither "10" nor "PM" is a time.
    if (fields->separatorCount == 0 && !(fields->numbers[0] && (morning || evening)))
        return kNotAnHour;
    const auto minutes = Sixtieths(*fields, 1);
    const auto seconds = Sixtieths(*fields, 2);
    if (!minutes || !seconds)
        return kNotAnHour;

    int64_t hours = fields->numbers[0].value_or(0);
    if ((morning || evening) && hours == kNoon)
        hours = 0;
    if (evening)
        hours += kNoon;
    const int64_t total = hours * kSecondsPerHour + *minutes * kSecondsPerMinute + *seconds;
    return total > INT32_MAX ? kNotAnHour : static_cast<int32_t>(fields->isNegative[0] ? -total : total);
}

void VString::ToDate(DateBlock& date, int32_t) const
{
    date = {};
    const auto fields = SplitFields(*this, GetLength(), gSystemServices->GetDateSeparator(), true);
    const auto layout = LayoutOf(gSystemServices->GetDateOrder());
    if (!fields || !layout)
        return;
    const int64_t day = DateField(*fields, layout->day);
    const int64_t month = DateField(*fields, layout->month);
    if (day <= 0 || month <= 0)
        return;
    const int64_t year = WithCentury(DateField(*fields, layout->year));
    if (year >= 0 && std::max({day, month, year}) <= INT16_MAX)
        date = {static_cast<int16_t>(day), static_cast<int16_t>(month), static_cast<int16_t>(year)};
}

BooleanWords::BooleanWords()
{
    for (const bool value : {false, true}) {
        VStr<kMaxBoolTextLength> word;
        gSystemServices->GetBoolString(word, value);
        const std::u16string_view view = word.View();
        fWords[value ? 1 : 0] = view;
        fAnyLength[value ? 1 : 0] = view.find(u'\0') != view.npos || view.ends_with(VIntlMgr::kWildcard);
    }
}

bool IsSurelyPlainText(std::string_view ascii, const BooleanWords& words)
{
    // The first character ends the census of a number or a date when it is none of their characters, and a time
    // starts with a digit or a minus; what is left is the words for true and false, which Classify compares with.
    if (ascii.empty())
        return false;
    const char16_t first = static_cast<uint8_t>(ascii.front());
    if (IsSign(first) || IsDigit(first) || first == gSystemServices->GetDateSeparator()
        || first == gSystemServices->GetDecimalSeparator())
        return false;
    if (ascii.size() > static_cast<size_t>(kMaxBoolTextLength))
        return true;
    // The comparison goes a character at a time and ends at the first zero of either, so only a word as long as the
    // text can equal it; most texts are of another length than both words.
    const size_t length = std::min(ascii.find('\0'), ascii.size());
    const bool mayBeTrue = words.MayEqual(true, length);
    const bool mayBeFalse = words.MayEqual(false, length);
    if (!mayBeTrue && !mayBeFalse)
        return true;
    char16_t units[kMaxBoolTextLength];
    std::ranges::copy(ascii, units);
    const std::u16string_view text(units, ascii.size());
    const VIntlMgr& intl = VIntlMgr::GetDefault();
    return !(mayBeTrue && intl.CompareText(text, words.Get(true), false) == 0)
           && !(mayBeFalse && intl.CompareText(text, words.Get(false), false) == 0);
}

VValue* VString::ConvertToBestKind(bool copy)
{
    if (std::unique_ptr<VValue> value = Classify(*this))
        return value.release();
    return copy ? Clone().release() : this;
}
