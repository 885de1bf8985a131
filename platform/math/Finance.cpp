#include "platform/math/Finance.h"

#include <cmath>

namespace platform {

double compound(double rate, double periods)
{
    return std::pow(1 + rate, periods);
}

double annuity(double rate, double periods)
{
    if (rate == 0)
        return periods;
    if (rate <= -1)
        return (1 - compound(rate, -periods)) / rate;
    // This form keeps its digits when the rate is tiny.
    return -std::expm1(-periods * std::log1p(rate)) / rate;
}

} // namespace platform
