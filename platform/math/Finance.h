// The two factors of compound interest. The rate is per period.
#pragma once

namespace platform {

/// What 1 has grown to after the periods: (1 + rate)^periods.
double compound(double rate, double periods);

/// What a payment of 1 at the end of each period is worth now. At a rate of 0 that is the number of periods.
double annuity(double rate, double periods);

} // namespace platform
