// How numbers, dates and times are written here. They come from the system's international resources, which the
// plug-in reads too, so that what the host writes reads back.
#pragma once

#include <cstdint>
#include <string>

namespace workbench {

/// Texts are Mac Roman. The defaults hold where the system has no such resource.
struct Conventions {
    static Conventions Current();

    char decimal = '.';
    char thousands = ',';
    char dateSeparator = '/';
    char timeSeparator = ':';
    const char* dateOrder = "mdy";
    std::string morning = " AM";
    std::string evening = " PM";
};

std::string WeekDayName(int32_t dayOfWeek); ///< 1 is Sunday.
std::string MonthName(int32_t month);

} // namespace workbench
