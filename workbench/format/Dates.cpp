/*
 * Writes dates and times by the current conventions and reads them back. Formatting picks a
 * numeric or spelt form, while parsing gathers the runs of digits, whatever stands between them,
 * and gives them their meaning by position. Both sides share the same span for two-digit years and
 * the same all-zero date, so that these survive a round trip.
 */
#include "workbench/format/Dates.h"

#include "platform/base/Saturate.h"
#include "platform/intl/IntlResources.h"
#include "platform/intl/TextOrder.h"
#include "platform/time/Clock.h"
#include "workbench/format/Conventions.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace workbench {

namespace {

// The hundred years from here on can be written with two digits; ParseDate puts a short year into
// the same span, so both must change together.
constexpr int32_t kFirstShortYear = kCentury * 100 + kPivotYear;

std::string Padded(int64_t number, size_t width)
{
    std::string text = std::to_string(number);
    return number >= 0 && text.size() < width ? std::string(width - text.size(), '0') + text : text;
}

// Going through seconds supplies the day of the week and turns a day that doesn't exist into
// another date, which ParseDate looks for.
platform::DateTimeRec Normalised(const wire::DateBlock& date)
{
    return platform::SecondsToDate(platform::DateToSeconds({.year = date.year, .month = date.month, .day = date.day}));
}

std::string NumericDate(const wire::DateBlock& date, size_t width, bool shortYear)
{
    const Conventions conventions = Conventions::Current();
    // Years outside the span are written in full, since two digits would read back as another
    // century.
    shortYear &= date.year >= kFirstShortYear && date.year < kFirstShortYear + 100;
    std::string text;
    for (const char part : std::string_view(conventions.dateOrder)) {
        if (!text.empty())
            text += conventions.dateSeparator;
        if (part == 'y')
            text += shortYear ? Padded(date.year % 100, 2) : Padded(date.year, 4);
        else
            text += Padded(part == 'm' ? date.month : date.day, width);
    }
    return text;
}

std::string SpeltDate(const wire::DateBlock& date, bool withWeekDay, bool abbreviated)
{
    const std::string_view order = Conventions::Current().dateOrder;
    const std::string day = std::to_string(date.day);
    const std::string month = platform::GetMonthName(date.month, abbreviated);
    const std::string weekDay =
        withWeekDay ? platform::GetDayName(Normalised(date).dayOfWeek - 1, abbreviated) + ", " : "";
    // Gives "5 March 2004" or "March 5, 2004"; the year comes last whatever the order says.
    const bool dayFirst = order.find('d') < order.find('m');
    return weekDay + (dayFirst ? day + " " + month + " " : month + " " + day + ", ") + std::to_string(date.year);
}

std::string Counted(int64_t count, const char* unit)
{
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

/// The runs of digits; nothing if one is too long to be part of a date or a time.
std::vector<int32_t> NumbersIn(std::string_view text)
{
    std::vector<int32_t> numbers;
    for (size_t at = 0; (at = text.find_first_of("0123456789", at)) != std::string_view::npos;) {
        const auto [end, error] = std::from_chars(text.data() + at, text.data() + text.size(), numbers.emplace_back());
        if (error != std::errc())
            return {};
        at = end - text.data();
    }
    return numbers;
}

bool EndsWith(std::string_view text, std::string_view suffix)
{
    // Drops the space that Conventions puts in front, so "3:15PM" also ends with " PM". A blank
    // suffix matches nothing.
    suffix.remove_prefix(std::min(suffix.find_first_not_of(' '), suffix.size()));
    return !suffix.empty() && text.size() >= suffix.size()
           && platform::RelString(text.substr(text.size() - suffix.size()), suffix, false, false) == 0;
}

} // namespace

std::string FormatDate(const wire::DateBlock& date, DateFormat format)
{
    if (date == wire::DateBlock{}) {
        const char separator = Conventions::Current().dateSeparator;
        return {'0', '0', separator, '0', '0', separator, '0', '0'};
    }
    switch (format) {
    case DateFormat::kShort: return NumericDate(date, 1, true);
    case DateFormat::kAbbreviated: return SpeltDate(date, true, true);
    case DateFormat::kLong: return SpeltDate(date, true, false);
    case DateFormat::kPaddedShort: return NumericDate(date, 2, true);
    case DateFormat::kMonthDayYear: return SpeltDate(date, false, false);
    case DateFormat::kShortMonth: return SpeltDate(date, false, true);
    case DateFormat::kPadded: return NumericDate(date, 2, false);
    default: return NumericDate(date, 1, false);
    }
}

std::string FormatTime(int32_t seconds, TimeFormat format)
{
    const Conventions conventions = Conventions::Current();
    // Widened first, because the lowest int32_t has no positive counterpart.
    const int64_t total = std::abs(int64_t(seconds));
    const int64_t hours = total / 3600;
    const int64_t minutes = total / 60 % 60;
    const std::string sign = seconds < 0 ? "-" : "";
    const auto part = [&](int64_t number) { return conventions.timeSeparator + Padded(number, 2); };
    const auto spelt = [&] { return sign + Counted(hours, "hour") + " " + Counted(minutes, "minute"); };

    switch (format) {
    case TimeFormat::kMinutes: return sign + Padded(hours, 2) + part(minutes);
    case TimeFormat::kSpeltWithSeconds: return spelt() + " " + Counted(total % 60, "second");
    case TimeFormat::kSpelt: return spelt();
    case TimeFormat::kTwelveHour:
        // Hour 0 becomes 12 and 13 becomes 1. Past a day the halves repeat: hour 25 is 1 in the
        // morning.
        return sign + std::to_string((hours + 11) % 12 + 1) + part(minutes)
               + (hours % 24 < 12 ? conventions.morning : conventions.evening);
    default: return sign + Padded(hours, 2) + part(minutes) + part(total % 60);
    }
}

std::optional<wire::DateBlock> ParseDate(std::string_view text)
{
    const std::vector<int32_t> numbers = NumbersIn(text);
    if (numbers.size() < 3)
        return std::nullopt;
    // Four leading digits are a year, so "2004-03-05" reads alike under every convention.
    const bool yearFirst = text.find_first_not_of("0123456789") == 4;
    const std::string_view order = yearFirst ? "ymd" : Conventions::Current().dateOrder;
    // A letter's place in the order is its number's index: under "dmy", the month is numbers[1].
    // Saturating keeps a huge number from wrapping into a plausible one.
    const auto part = [&](char letter) { return Saturate<int16_t>(numbers[order.find(letter)]); };

    wire::DateBlock date{part('d'), part('m'), part('y')};
    if (date == wire::DateBlock{})
        return date;
    if (!yearFirst && date.year < 100)
        date.year = int16_t(date.year + 100 * (date.year < kPivotYear ? kCentury + 1 : kCentury));
    const platform::DateTimeRec normalised = Normalised(date);
    // 31 April comes back with another day and month, so it is refused.
    return normalised.day == date.day && normalised.month == date.month ? std::optional(date) : std::nullopt;
}

std::optional<int32_t> ParseTime(std::string_view text)
{
    std::vector<int32_t> numbers = NumbersIn(text);
    if (numbers.empty())
        return std::nullopt;
    // Missing minutes and seconds become 0, and numbers past the third are dropped: "7" is seven
    // hours.
    numbers.resize(3);

    const Conventions conventions = Conventions::Current();
    // 12 in the evening stays 12 and 3 becomes 15, while 12 in the morning becomes 0.
    int64_t hours = numbers[0];
    if (EndsWith(text, conventions.evening))
        hours = hours % 12 + 12;
    else if (EndsWith(text, conventions.morning))
        hours %= 12;
    // Summed in 64 bits, as the hours may exceed int32_t once multiplied; the result is then
    // clamped. The numbers carry no sign, so it is taken from the text's first character.
    const int64_t seconds = hours * 3600 + int64_t(numbers[1]) * 60 + numbers[2];
    return Saturate<int32_t>(text.starts_with('-') ? -seconds : seconds);
}

} // namespace workbench
