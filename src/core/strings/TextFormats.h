// How numbers, dates and times are written as text.
#pragma once

#include <cstdint>

enum class NumericFormat : int32_t {
    kDecimal = 0, ///< integers by the toolbox, reals by the host
    kHost1 = 1,   ///< this and the next two: the host's text for the number as a real
    kHost2 = 2,
    kHost3 = 3,
    kFourCharCode = 16,
    kHex = 17, ///< as many digits as the value needs: none for zero
    kHex2 = 18,
    kHex4 = 19,
    kHex8 = 20,
    kHex16 = 21,
};

/// The numbers of the host's date and time display formats: `DateFormat(n)`.
enum class DateFormat : int32_t { kDefault = 0 };
enum class HourFormat : int32_t { kDefault = 0 };
