// The 10-byte extended real of 68K data: a sign, 15 bits of exponent and 64 of mantissa, big-endian.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

constexpr size_t kExtended80Size = 10;

/// The nearest double to the 10 bytes at `extended`; an infinity when they are too large for one.
double ExtendedToDouble(const void* extended);
/// Stores 10 bytes. Every double is stored exactly.
void DoubleToExtended(double value, void* extended);

} // namespace platform
