// The system's international resources: how numbers and times are punctuated, and the names of days and months.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

/// What the 'itl0' resource says, in Mac Roman.
struct NumberFormat {
    char decimalSeparator = '.';
    char thousandsSeparator = ',';
    char dateSeparator = '/';
    char timeSeparator = ':';
    uint8_t dateOrder = 0; ///< 0 month-day-year, 1 day-month-year, 2 year-month-day, and so on.
    std::string morningText = "AM";
    std::string eveningText = "PM";
};

/// From the resource chain; nothing when the resource is missing or too short.
std::optional<NumberFormat> GetNumberFormat();
/// Only the decimal separator of GetNumberFormat, which is all that most numbers need.
std::optional<char> GetDecimalSeparator();
/// Changes the resource, in memory, for whoever reads it from now on. False when there is none to change.
bool SetNumberFormat(const NumberFormat& format);

// From the 'itl1' resource, in Mac Roman; empty without it, and for a day or month that doesn't exist.

/// 0 is Sunday.
std::string GetDayName(int32_t day, bool abbreviated);
/// 1 is January.
std::string GetMonthName(int32_t month, bool abbreviated);

} // namespace platform
