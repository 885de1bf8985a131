// Four-character codes are numbers, first character highest.
#pragma once

#include <stdint.h>

using OSType = uint32_t;

constexpr OSType FourCC(const char (&code)[5])
{
    return OSType(uint8_t(code[0])) << 24 | OSType(uint8_t(code[1])) << 16 | OSType(uint8_t(code[2])) << 8
           | OSType(uint8_t(code[3]));
}
