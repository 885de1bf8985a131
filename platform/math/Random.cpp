/*
 * Draws from one Mersenne Twister that all callers share, seeded from the random device on first
 * use.
 */
#include "platform/math/Random.h"

#include <random>

namespace platform {

namespace {

std::mt19937& Generator()
{
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

int16_t Random()
{
    return std::uniform_int_distribution<int16_t>(-INT16_MAX, INT16_MAX)(Generator());
}

} // namespace platform
