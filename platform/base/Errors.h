// The platform's result codes. A service declares further codes of its own beside its calls.
#pragma once

#include <cstdint>

namespace platform {

using OSErr = int32_t;

constexpr OSErr noErr = 0;
constexpr OSErr unimpErr = -4;
constexpr OSErr ioErr = -36;
constexpr OSErr fnfErr = -43;
constexpr OSErr paramErr = -50;
constexpr OSErr memFullErr = -108;
constexpr OSErr userCanceledErr = -128;

} // namespace platform
