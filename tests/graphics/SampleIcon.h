// A small 'cicn' resource.
#pragma once

#include "platform/base/BigEndian.h"

/// Five by two, one bit deep: red, red, white, then two pixels outside the mask. The bitmap has the first pixel.
inline std::vector<uint8_t> SampleIcon()
{
    ByteWriter icon;
    const auto header = [&](uint16_t rowBytes) { icon.Zeros(4).U16(rowBytes).I16(0).I16(0).I16(2).I16(5); };
    header(0x8002);
    icon.Zeros(18).U16(1).Zeros(16);
    header(2);
    header(2);
    icon.Zeros(4).U16(0xE000).U16(0xE000).U16(0x8000).U16(0x8000);
    icon.Zeros(6).I16(1).U16(1).U16(0xFFFF).U16(0).U16(0).U16(0).U16(0xFFFF).U16(0xFFFF).U16(0xFFFF);
    return icon.U16(0xC000).U16(0xC000).Take();
}
