// The platform's pseudo-random numbers. Not for secrets.
#pragma once

#include <cstdint>

namespace platform {

/// Uniform from -32767 to 32767. Each run of the program draws another sequence, unless it is seeded.
int16_t Random();

/// The same seed gives the same sequence.
void SeedRandom(uint32_t seed);

} // namespace platform
