/*
 * Checks the conversion between doubles and 80-bit extended numbers, stored with the high byte
 * first.
 */
#include "platform/math/Extended80.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>

using Extended = std::array<uint8_t, platform::kExtended80Size>;

TEST(Extended80Test, ConvertsBothWays)
{
    // Bytes not listed are zero. -2.5 is -1.25 times 2: sign and exponent give C000, and 1.25 with
    // its explicit leading bit gives A0.
    const std::pair<double, Extended> cases[] = {
        {0, {}},
        {1, {0x3F, 0xFF, 0x80}},
        {-2.5, {0xC0, 0x00, 0xA0}},
        {44100, {0x40, 0x0E, 0xAC, 0x44}},
        {DBL_MAX, {0x43, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xF8}},
        {DBL_TRUE_MIN, {0x3B, 0xCD, 0x80}},
        {-HUGE_VAL, {0xFF, 0xFF}},
    };
    for (const auto& [real, bytes] : cases) {
        Extended stored;
        platform::DoubleToExtended(real, stored.data());
        EXPECT_EQ(stored, bytes) << real;
        EXPECT_EQ(platform::ExtendedToDouble(bytes.data()), real);
    }
    EXPECT_TRUE(std::isnan(platform::ExtendedToDouble(Extended{0x7F, 0xFF, 0x40}.data())));
    // Finite as an extended number, but too large for a double, so it becomes infinity.
    EXPECT_EQ(platform::ExtendedToDouble(Extended{0x7F, 0xFE, 0x80}.data()), HUGE_VAL);
}
