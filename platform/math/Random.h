// The platform's pseudo-random numbers. Not for secrets.
#pragma once

#include <cstdint>

namespace platform {

/// Uniform from -32767 to 32767. Each run of the program draws another sequence.
int16_t Random();

} // namespace platform
