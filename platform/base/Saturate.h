// The one way from a real or a wide integer to a narrower integer.
#pragma once

#include <limits>
#include <type_traits>
#include <utility>

/// The nearest value that `To` can hold. A real is cut toward zero, and NaN gives 0.
template <class To, class From>
constexpr To Saturate(From value)
{
    using Limits = std::numeric_limits<To>;
    if constexpr (std::is_floating_point_v<From>) {
        if (value != value)
            return 0;
        if (value <= static_cast<From>(Limits::min()))
            return Limits::min();
        if (value >= static_cast<From>(Limits::max()))
            return Limits::max();
    } else {
        if (std::cmp_less(value, Limits::min()))
            return Limits::min();
        if (std::cmp_greater(value, Limits::max()))
            return Limits::max();
    }
    return static_cast<To>(value);
}
