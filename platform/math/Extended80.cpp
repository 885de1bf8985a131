/*
 * Converts between a double and the 10-byte extended format by taking sign, exponent and mantissa
 * apart and scaling with ldexp and frexp. Unlike a double, the extended format stores its leading
 * 1 as the mantissa's top bit.
 */
#include "platform/math/Extended80.h"

#include "platform/base/BigEndian.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr uint16_t kSignBit = 0x8000;
constexpr uint16_t kSpecialExponent = 0x7FFF; ///< Infinities and NaNs.
constexpr int kExponentBias = 16383;
constexpr int kMantissaBits = 64;
constexpr uint64_t kIntegerBit = uint64_t{1} << (kMantissaBits - 1);
constexpr uint64_t kQuietBit = kIntegerBit >> 1;

double Magnitude(uint16_t exponent, uint64_t mantissa)
{
    if (exponent != kSpecialExponent)
        return std::ldexp(static_cast<double>(mantissa), exponent - kExponentBias - (kMantissaBits - 1));
    // The integer bit is ignored, so an infinity is recognised with or without it.
    return (mantissa & ~kIntegerBit) ? std::numeric_limits<double>::quiet_NaN()
                                     : std::numeric_limits<double>::infinity();
}

} // namespace

double ExtendedToDouble(const void* extended)
{
    const auto* bytes = static_cast<const uint8_t*>(extended);
    const auto head = LoadBig<uint16_t>(bytes);
    const double magnitude = Magnitude(head & ~kSignBit, LoadBig<uint64_t>(bytes + sizeof head));
    return (head & kSignBit) ? -magnitude : magnitude;
}

void DoubleToExtended(double value, void* extended)
{
    uint16_t head = 0;
    uint64_t mantissa = 0;
    if (!std::isfinite(value)) {
        head = kSpecialExponent;
        mantissa = std::isnan(value) ? kQuietBit : 0;
    } else if (value != 0) {
        int exponent = 0;
        const double fraction = std::frexp(std::fabs(value), &exponent);
        // frexp answers a fraction from 0.5 up to 1, hence the 1 taken off. For 1.0 it gives 0.5
        // and exponent 1, so the head is 16383 and the mantissa is 2^63.
        head = static_cast<uint16_t>(exponent - 1 + kExponentBias);
        mantissa = static_cast<uint64_t>(std::ldexp(fraction, kMantissaBits));
    }
    if (std::signbit(value))
        head |= kSignBit;

    auto* bytes = static_cast<uint8_t*>(extended);
    StoreBig<uint16_t>(bytes, head);
    StoreBig<uint64_t>(bytes + sizeof head, mantissa);
}

} // namespace platform
