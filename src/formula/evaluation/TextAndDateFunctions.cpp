#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "model/styles/tbFormat.h"

#include <limits>

namespace {

/// The numeric formats come first, then those of dates and times.
tbFormat NumberedFormat(int32_t number)
{
    tbFormat format;
    if (number <= tbFormat::kLastBuiltIn)
        format.SetNumericFormat(static_cast<uint16_t>(number));
    else if (number <= tbFormat::kLastBuiltIn + tbFormat::kLastTime)
        format.SetDateTimeFormat(static_cast<uint16_t>(number - tbFormat::kLastBuiltIn));
    return format;
}

void WriteValue(Call& call, const VValue& value, bool hasFormat, VString& text)
{
    if (!value.CanBeEvaluated())
        throw tbRuntimeError(kRuntimeWrongKind);
    const Operand format = hasFormat ? call.PopValueOrEmpty(kValueReal, kValueString) : Operand();
    if (format.Is(kValueReal)) {
        NumberedFormat(format.GetLong()).MakeValueString(&call.GetView(), value, text);
        return;
    }
    text.FromValue(value);
    if (!hasFormat)
        return;
    if (const ValueKind kind = value.GetValueKind(); kind >= kValueWord && kind <= kValueReal)
        text.ApplyNumericFormat(format.GetText());
    else
        text.ApplyStringFormat(format.GetText());
}

/// The start of the day that many days and months later. Days beyond the end of a month run on into the next.
int64_t MoveDay(const VDate& date, int64_t days, int64_t months)
{
    constexpr int32_t kMonthsPerYear = 12;
    using Year = std::numeric_limits<int16_t>;

    months += int64_t{date.GetYear()} * kMonthsPerYear + date.GetMonth() - 1;
    const int64_t year = months / kMonthsPerYear;
    if (year < Year::min() || year > Year::max())
        throw tbRuntimeError(kRuntimeOutOfDomain);
    const VDate inMonth({date.GetDay(), static_cast<int16_t>(months % kMonthsPerYear + 1), static_cast<int16_t>(year)});
    const int64_t seconds = inMonth.GetSecondsSinceYear0() + days * kSecondsPerDay;
    if (std::abs(seconds) > VDate({31, kMonthsPerYear, Year::max()}).GetSecondsSinceYear0())
        throw tbRuntimeError(kRuntimeOutOfDomain);
    return seconds;
}

} // namespace

Operand _Compute_M_String(Call& call)
{
    const bool hasFormat = call._Compute_PopArgsCount(1, 2) == 2;
    auto text = std::make_unique<VText>();
    call.PopValueOrEmpty().AsValue([&](const VValue& value) { WriteValue(call, value, hasFormat, *text); });
    return Operand(std::move(text));
}

Operand _Compute_M_SubString(Call& call)
{
    const bool hasCount = call._Compute_PopArgsCount(2, 3) == 3;
    Operand text = call.PopValueOrEmpty(kValueString);
    const int32_t start = call.PopValueOrEmpty(kValueReal).GetLong();
    const int32_t count = hasCount ? call.PopValueOrEmpty(kValueReal).GetLong() : VString::kMaxLength;
    text.GetText().SubString(start, std::clamp(count, 0, text.GetText().GetLength()));
    return text;
}

Operand _Compute_M_Length(Call& call)
{
    return Operand::Real(call.PopOnlyValue(kValueString).GetText().GetLength());
}

Operand _Compute_M_Date(Call& call)
{
    call._Compute_PopArgsCount(0, 0);
    VDate today;
    today.FromToday();
    return Operand(today);
}

Operand _Compute_M_Hour(Call& call)
{
    call._Compute_PopArgsCount(0, 0);
    VHour now;
    now.FromNow();
    return Operand(now);
}

Operand _Compute_M_AddDate(Call& call)
{
    const int32_t count = call._Compute_PopArgsCount(2, 4);
    const Operand start = call.PopValue(kValueDate, kValueLong8);
    const auto argument = [&](int32_t number) -> int64_t {
        return number <= count ? call.PopValue(kValueReal, kValueLong).GetLong() : 0;
    };
    const int64_t days = argument(2);
    const int64_t months = argument(3);
    const int64_t years = argument(4);

    VDate day;
    day.FromSecondsSinceYear0(start.GetLong8());
    const int64_t seconds = MoveDay(day, days, months + 12 * years) + start.GetLong8() % kSecondsPerDay;
    return start.Is(kValueDate) ? Operand::Date(seconds) : Operand::DateAndTime(seconds);
}
