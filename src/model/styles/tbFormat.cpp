// A format only chooses the pattern and prepares the value; the host applies patterns, and writes dates and times.

#include "model/styles/tbFormat.h"

#include "core/strings/PackedText.h"

#include "core/values/VDate.h"
#include "model/tbTabulon.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"

#include <cmath>

namespace {

using Pattern255 = VStr<255>;

constexpr int16_t kDateTimeSeparatorList = 12263;

/// How a date that has a time is written: the host's two formats, and the item that parts them.
struct DateTimeForm {
    int32_t date;
    int32_t separator;
    int32_t time;
};

constexpr DateTimeForm kPlainDateTime = {1, 1, 1};
constexpr DateTimeForm kDateTimeForms[] = {{3, 1, 5}, {2, 2, 5}, {1, 3, 1}, {5, 4, 5}, {7, 5, 3}};
/// The host's date formats for the codes below `kWeekDayName`.
constexpr int32_t kDateForms[] = {0, 1, 2, 3, 7, 5, 6};

template <class Number>
int32_t SignOf(Number number)
{
    return number < 0 ? -1 : number == 0 ? 0 : 1;
}

bool IsPlain(uint16_t format)
{
    return format == tbFormat::kPlain || format == kIDUnset;
}

/// Null for a code without both a date and a time.
const DateTimeForm* FindDateTimeForm(uint16_t code)
{
    if (code < tbFormat::kFirstDateAndTime || code > tbFormat::kLastDateAndTime)
        return nullptr;
    return &kDateTimeForms[code - tbFormat::kFirstDateAndTime];
}

/// The built-in patterns are written with a decimal point, but the host reads them with the system's separators.
void UseSystemSeparators(VString& pattern)
{
    for (int32_t position = 1; position <= pattern.GetLength(); ++position) {
        if (pattern[position] == u'.')
            pattern.SetChar(position, gSystem->GetDecimalSeparator());
        else if (pattern[position] == u',')
            pattern.SetChar(position, gSystem->GetThousandsSeparator());
    }
}

/// False when the format stands for the plain form.
bool FindPattern(const tbTabulon* view, uint16_t format, Pattern255& pattern)
{
    if (IsPlain(format))
        return false;
    if (format >= tbFormat::kFirstCustom) {
        view->GetCustomFormatString(format, pattern);
    } else {
        pattern.FromStrListResource(*gResFile, kBuiltInFormatList, format);
        if (gSystem->GetDecimalSeparator() != u'.' || gSystem->GetThousandsSeparator() != u',')
            UseSystemSeparators(pattern);
    }
    return !pattern.IsEmpty();
}

bool ShowsPercent(std::u16string_view pattern)
{
    bool quoted = false;
    for (const char16_t character : pattern) {
        quoted ^= character == u'"';
        if (character == u'%' && !quoted)
            return true;
    }
    return false;
}

/// The decimals of the number that the pattern shows; a percentage shows two more than it has places for.
int32_t CountDecimals(std::u16string_view pattern, size_t separator)
{
    const size_t end = std::min(pattern.find_first_not_of(u"#^*0", separator + 1), pattern.size());
    return static_cast<int32_t>(end - separator - 1) + (ShowsPercent(pattern) ? 2 : 0);
}

/// Half away from zero. A number that is too large to be scaled has no decimals to lose.
double RoundTo(double number, int32_t decimals)
{
    double scaled = number;
    for (int32_t done = 0; done < decimals; ++done)
        scaled *= 10;
    if (!std::isfinite(scaled))
        return number;
    scaled = std::round(scaled);
    for (int32_t done = 0; done < decimals; ++done)
        scaled /= 10;
    return scaled == 0 ? 0 : scaled;
}

void ApplyStringPattern(const tbTabulon* view, uint16_t format, VString& text)
{
    if (Pattern255 pattern; FindPattern(view, format, pattern))
        text.ApplyStringFormat(pattern);
}

} // namespace

void tbFormat::SetAll(uint16_t numeric, uint16_t string, uint16_t boolean, uint16_t dateTime, uint16_t picture,
                      uint8_t textForcing)
{
    fNumericFormat = numeric;
    fStringFormat = string;
    fBooleanFormat = boolean;
    fDateTimeFormat = dateTime;
    fPictureFormat = picture;
    fTextFormatForcing = textForcing;
}

int32_t tbFormat::MakeValueString(const tbTabulon* view, const VValue& value, VString& out) const
{
    const ValueKind kind = value.GetValueKind();
    if (kind == kValueString || (fTextFormatForcing == kFlagOn && kind != kValueEmpty && kind != kValueImage)) {
        out.ClearForReuse();
        value.ToString(out);
        ApplyStringPattern(view, fStringFormat, out);
        return 1;
    }

    switch (kind) {
    case kValueBoolean: return MakeBooleanString(view, value.GetBoolean(), out);
    case kValueWord:
    case kValueLong:
    case kValueBigLong: return MakeNumericString(view, value.GetReal(), out);
    case kValueReal:
        return fTimeFlag ? MakeHourString(view, value.GetHour(), out) : MakeNumericString(view, value.GetReal(), out);
    case kValueHour: return MakeHourString(view, value.GetHour(), out);
    case kValueDate: {
        DateBlock date{};
        value.ToDate(date);
        return MakeDateString(view, VDateInMem(&date, false), out);
    }
    case kValueLong8: return MakeDateSecondsString(view, value.GetLong8(), out);
    default: out.Clear(); return 1;
    }
}

int32_t tbFormat::MakeNumericString(const tbTabulon* view, double number, VString& out) const
{
    Pattern255 pattern;
    if (!FindPattern(view, fNumericFormat, pattern)) {
        out.FromReal(number);
        return SignOf(number);
    }

    if (const size_t separator = pattern.View().find(gSystem->GetDecimalSeparator());
        separator != std::u16string_view::npos) {
        out.FromReal(RoundTo(number, CountDecimals(pattern.View(), separator)));
    } else {
        out.FromReal(number);
        if (out.FindUniChar(u'E'))
            out.FromReal(number, NumericFormat::kHost1);
    }
    out.ApplyNumericFormat(pattern);
    return SignOf(number);
}

bool tbFormat::IsStandardNumber(const tbTabulon* view, ValueKind kind) const
{
    const bool number =
        kind == kValueWord || kind == kValueLong || kind == kValueBigLong || (kind == kValueReal && !fTimeFlag);
    if (!number || fTextFormatForcing == kFlagOn)
        return false;
    // The plain form needs no room for a pattern, which every number of a sheet without formats would make.
    if (IsPlain(fNumericFormat))
        return true;
    Pattern255 pattern;
    return !FindPattern(view, fNumericFormat, pattern);
}

int32_t tbFormat::MakeIntegerString(const tbTabulon* view, int32_t number, VString& out) const
{
    out.FromLong(number);
    if (Pattern255 pattern; FindPattern(view, fNumericFormat, pattern))
        out.ApplyNumericFormat(pattern);
    return SignOf(number);
}

int32_t tbFormat::MakeAlphaString(const tbTabulon* view, const VString& text, VString& out) const
{
    out = text;
    ApplyStringPattern(view, fStringFormat, out);
    return 1;
}

int32_t tbFormat::MakeAlphaString(const tbTabulon* view, const void* macBytes, int32_t length, VString& out) const
{
    out.FromMacBytes(macBytes, length);
    ApplyStringPattern(view, fStringFormat, out);
    return 1;
}

int32_t tbFormat::MakeTextString(const tbTabulon* view, const TextChars& text, VString& out) const
{
    // As a text's own string form, which ends at a zero character.
    text.CopyTo(out, text.LengthBeforeZero());
    ApplyStringPattern(view, fStringFormat, out);
    return 1;
}

bool tbFormat::HasStringPattern(const tbTabulon* view) const
{
    if (IsPlain(fStringFormat))
        return false;
    Pattern255 pattern;
    return FindPattern(view, fStringFormat, pattern);
}

int32_t tbFormat::MakeBooleanString(const tbTabulon* view, bool flag, VString& out) const
{
    Pattern255 pattern;
    const int32_t divide = FindPattern(view, fBooleanFormat, pattern) ? pattern.FindUniChar(u';') : 0;
    if (divide == 0)
        out.FromBoolean(flag);
    else
        out.FromUTF16(flag ? pattern.View().substr(0, divide - 1) : pattern.View().substr(divide));
    return 1;
}

int32_t tbFormat::MakeDateString(const tbTabulon*, const VDateInMem& date, VString& out) const
{
    const uint16_t code = IsPlain(fDateTimeFormat) ? kPlain : fDateTimeFormat;
    out.Clear();
    // A date that was never given shows nothing, in every form: the host's text for it is a row of zeros.
    if (date.GetDay() == 0 && date.GetMonth() == 0 && date.GetYear() == 0)
        return 1;
    switch (code) {
    case kWeekDayName: VSystem::GetWeekDayName(static_cast<WeekDay>(date.GetWeekDay()), false, out); break;
    case kDayNumber: out.FromLong(date.GetDay()); break;
    case kMonthName: VSystem::GetMonthName(date.GetMonth(), false, out); break;
    case kMonthNumber: out.FromLong(date.GetMonth()); break;
    case kYearNumber: out.FromLong(date.GetYear()); break;
    default:
        if (code < kWeekDayName)
            out.FromDate(date, DateFormat(kDateForms[code]));
        else if (const DateTimeForm* form = FindDateTimeForm(code))
            out.FromDate(date, DateFormat(form->date));
    }
    return 1;
}

int32_t tbFormat::MakeDateSecondsString(const tbTabulon* view, int64_t seconds, VString& out) const
{
    VDate date;
    date.FromSecondsSinceYear0(seconds);

    if (const DateTimeForm* form = IsPlain(fDateTimeFormat) ? &kPlainDateTime : FindDateTimeForm(fDateTimeFormat)) {
        out.FromDate(date, DateFormat(form->date));
        out.AppendStrListResource(*gResFile, kDateTimeSeparatorList, form->separator);
        out.AppendHour(static_cast<int32_t>(seconds % kSecondsPerDay), HourFormat(form->time));
    } else {
        MakeDateString(view, date, out);
    }
    return SignOf(seconds);
}

int32_t tbFormat::MakeHourString(const tbTabulon*, int32_t seconds, VString& out) const
{
    const bool isTimeCode = fDateTimeFormat >= kFirstTime && fDateTimeFormat <= kLastTime;
    out.FromHour(seconds, isTimeCode ? HourFormat(fDateTimeFormat - kFirstTime + 1) : HourFormat::kDefault);
    return 1;
}
