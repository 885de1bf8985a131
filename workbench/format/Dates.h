// Dates and times as text. All texts are Mac Roman, with the system's separators, order and names.
#pragma once

#include "wire/DateBlock.h"

#include <optional>
#include <string>
#include <string_view>

namespace workbench {

enum class DateFormat : int16_t {
    kDefault,      ///< 3/7/2025
    kShort,        ///< 3/7/25
    kAbbreviated,  ///< Fri, Mar 7, 2025
    kLong,         ///< Friday, March 7, 2025
    kPaddedShort,  ///< 03/07/25
    kMonthDayYear, ///< March 7, 2025
    kShortMonth,   ///< Mar 7, 2025
    kPadded,       ///< 03/07/2025
};

enum class TimeFormat : int16_t {
    kDefault,          ///< 14:05:09
    kSeconds,          ///< 14:05:09
    kMinutes,          ///< 14:05
    kSpeltWithSeconds, ///< 14 hours 5 minutes 9 seconds
    kSpelt,            ///< 14 hours 5 minutes
    kTwelveHour,       ///< 2:05 PM
};

/// A year of two digits below this is in the century after `kCentury`.
constexpr int32_t kPivotYear = 50;
constexpr int32_t kCentury = 19;

/// The short forms keep four digits for a year that two would not give back.
std::string FormatDate(const wire::DateBlock&, DateFormat = DateFormat::kDefault);
std::string FormatTime(int32_t seconds, TimeFormat = TimeFormat::kDefault);

/// Three numbers in the system's order, or year first when the first has four digits.
std::optional<wire::DateBlock> ParseDate(std::string_view);

/// Hours, then perhaps minutes and seconds and the morning or evening text.
std::optional<int32_t> ParseTime(std::string_view);

} // namespace workbench
