/*
 * Evaluates text and date functions of formulas, taking the arguments off the call and handing
 * back one Operand with either the result or a fault. Each function pops the argument count first,
 * and a negative count becomes a fault. The arguments then come off first to last, so optional
 * ones are popped only when the count includes them, and a faulty one is returned as it is.
 */
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "model/styles/tbFormat.h"

#include <limits>
#include <optional>

namespace {

/// The numeric formats come first, then those of dates and times.
tbFormat NumberedFormat(int32_t number)
{
    // One number covers two lists laid end to end: kLastBuiltIn + 1 is date and time format 1. A
    // number past both leaves the format as constructed.
    tbFormat format;
    if (number <= tbFormat::kLastBuiltIn)
        format.SetNumericFormat(static_cast<uint16_t>(number));
    else if (number <= tbFormat::kLastBuiltIn + tbFormat::kLastTime)
        format.SetDateTimeFormat(static_cast<uint16_t>(number - tbFormat::kLastBuiltIn));
    return format;
}

/// A fault when the value or the format can't be written.
Operand WriteValue(Call& call, const VValue& value, bool hasFormat, VString& text)
{
    if (!value.CanBeEvaluated())
        return Operand::Fault(kRuntimeWrongKind);
    Operand format = hasFormat ? call.PopValueOrEmpty(kValueReal, kValueString) : Operand();
    if (format.IsFault())
        return format;
    if (format.Is(kValueReal)) {
        NumberedFormat(format.GetLong()).MakeValueString(&call.GetView(), value, text);
        return {};
    }
    text.FromValue(value);
    if (!hasFormat)
        return {};
    // Relies on the numeric kinds lying side by side in ValueKind, from kValueWord to kValueReal.
    if (const ValueKind kind = value.GetValueKind(); kind >= kValueWord && kind <= kValueReal)
        text.ApplyNumericFormat(format.GetText());
    else
        text.ApplyStringFormat(format.GetText());
    return {};
}

/// The start of the day that many days and months later, or nothing beyond the years that a date can hold. Days
/// beyond the end of a month run on into the next.
std::optional<int64_t> MoveDay(const VDate& date, int64_t days, int64_t months)
{
    constexpr int32_t kMonthsPerYear = 12;
    using Year = std::numeric_limits<int16_t>;

    // Counts months from January of year 0, so that the division carries into the next year. One
    // month after December 2023 is 2023 * 12 + 11 + 1 = 24288, which gives year 2024, remainder 0
    // and so January.
    months += int64_t{date.GetYear()} * kMonthsPerYear + date.GetMonth() - 1;
    const int64_t year = months / kMonthsPerYear;
    // Has to come before the year is narrowed to 16 bits, where a larger one would wrap round.
    if (year < Year::min() || year > Year::max())
        return std::nullopt;
    const VDate inMonth({date.GetDay(), static_cast<int16_t>(months % kMonthsPerYear + 1), static_cast<int16_t>(year)});
    const int64_t seconds = inMonth.GetSecondsSinceYear0() + days * kSecondsPerDay;
    // The days can still carry the date out of range after the year has passed, so the sum is
    // checked as well.
    if (std::abs(seconds) > VDate({31, kMonthsPerYear, Year::max()}).GetSecondsSinceYear0())
        return std::nullopt;
    return seconds;
}

} // namespace

Operand _Compute_M_String(Call& call)
{
    const int32_t count = call._Compute_PopArgsCount(1, 2);
    if (count < 0)
        return Call::CountFault(count);
    Operand value = call.PopValueOrEmpty();
    if (value.IsFault())
        return value;
    auto text = std::make_unique<VText>();
    // The format, if given, is still waiting on the call; WriteValue pops it after the value.
    Operand fault = value.AsValue([&](const VValue& each) { return WriteValue(call, each, count == 2, *text); });
    return fault.IsFault() ? std::move(fault) : Operand(std::move(text));
}

Operand _Compute_M_SubString(Call& call)
{
    const int32_t arguments = call._Compute_PopArgsCount(2, 3);
    if (arguments < 0)
        return Call::CountFault(arguments);
    Operand text = call.PopValueOrEmpty(kValueString);
    if (text.IsFault())
        return text;
    Operand start = call.PopValueOrEmpty(kValueReal);
    if (start.IsFault())
        return start;
    Operand count = arguments == 3 ? call.PopValueOrEmpty(kValueReal) : Operand::Real(VString::kMaxLength);
    if (count.IsFault())
        return count;
    // A missing count is cut down to the length of the text: for 5 characters it becomes 5, while
    // a count of -2 becomes 0. The operand's own text is changed and handed back.
    text.GetText().SubString(start.GetLong(), std::clamp(count.GetLong(), 0, text.GetText().GetLength()));
    return text;
}

Operand _Compute_M_Length(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(1, 1); count < 0)
        return Call::CountFault(count);
    // A text constant is measured where it lies, without a copy.
    if (const std::optional<int32_t> length = call.PopCellTextLength())
        return Operand::Real(*length);
    Operand text = call.PopValue(kValueString);
    if (text.IsFault())
        return text;
    return Operand::Real(text.GetText().GetLength());
}

Operand _Compute_M_Date(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(0, 0); count < 0)
        return Call::CountFault(count);
    VDate today;
    today.FromToday();
    return Operand(today);
}

Operand _Compute_M_Hour(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(0, 0); count < 0)
        return Call::CountFault(count);
    VHour now;
    now.FromNow();
    return Operand(now);
}

Operand _Compute_M_AddDate(Call& call)
{
    const int32_t count = call._Compute_PopArgsCount(2, 4);
    if (count < 0)
        return Call::CountFault(count);
    Operand start = call.PopValue(kValueDate, kValueLong8);
    if (start.IsFault())
        return start;
    // Days, months and years, in that order.
    int64_t amounts[3] = {};
    // The second argument fills amounts[0], and amounts that were left out stay 0.
    for (int32_t number = 2; number <= count; ++number) {
        Operand amount = call.PopValue(kValueReal, kValueLong);
        if (amount.IsFault())
            return amount;
        amounts[number - 2] = amount.GetLong();
    }
    const auto [days, months, years] = amounts;

    VDate day;
    day.FromSecondsSinceYear0(start.GetLong8());
    const std::optional<int64_t> moved = MoveDay(day, days, months + 12 * years);
    if (!moved)
        return Operand::Fault(kRuntimeOutOfDomain);
    // MoveDay gives the start of a day, so the time of day is added back: a start at 01:00 adds
    // 3600 seconds.
    const int64_t seconds = *moved + start.GetLong8() % kSecondsPerDay;
    return start.Is(kValueDate) ? Operand::Date(seconds) : Operand::DateAndTime(seconds);
}
