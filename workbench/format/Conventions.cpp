/*
 * Turns the system's number format into the conventions for writing and reading numbers, dates and
 * times, with the platform's defaults where the system gives none.
 */
#include "workbench/format/Conventions.h"

#include "platform/intl/IntlResources.h"

namespace workbench {

namespace {

// Indexed by the system's date order, so the sequence is fixed.
constexpr const char* kDateOrders[] = {"mdy", "dmy", "ymd", "myd", "dym", "ydm"};

std::string AsSuffix(const std::string& text)
{
    // "AM" becomes " AM", ready to follow the time; an empty text gains no stray space.
    return text.empty() || text.starts_with(' ') ? text : ' ' + text;
}

} // namespace

char Conventions::CurrentDecimal()
{
    return platform::GetDecimalSeparator().value_or(platform::NumberFormat{}.decimalSeparator);
}

Conventions Conventions::Current()
{
    const auto format = platform::GetNumberFormat().value_or(platform::NumberFormat{});
    return {format.decimalSeparator,
            format.thousandsSeparator,
            format.dateSeparator,
            format.timeSeparator,
            kDateOrders[format.dateOrder < std::size(kDateOrders) ? format.dateOrder : 0],
            AsSuffix(format.morningText),
            AsSuffix(format.eveningText)};
}

} // namespace workbench
