// How numbers, dates and times are written here. They come from the system's international resources, which the
// plug-in reads too, so that what the host writes reads back.
#pragma once

#include <string>

namespace workbench {

/// Texts are Mac Roman.
struct Conventions {
    static Conventions Current();
    /// The decimal separator of Current(), which is all that most numbers need.
    static char CurrentDecimal();

    char decimal;
    char thousands;
    char dateSeparator;
    char timeSeparator;
    const char* dateOrder;
    std::string morning;
    std::string evening;
};

} // namespace workbench
