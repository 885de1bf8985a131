// The conversion tables of one script group, as the host lends them (kGetConverter) until kReleaseConverter.
#pragma once

#include "wire/Layout.h"

namespace wire {

WIRE_RECORDS_BEGIN

/// The tables themselves are big-endian, in the format of a converter file or of the conversion resources.
struct _UniConverterPackageBlk {
    uint8_t isNewFormat;
    uint8_t reserved1;
    const void* macToUnicode;
    const void* unicodeToMac;
    const void* unicodeToAnsi;
    const void* ansiToUnicode;
    int16_t reserved2;
};

WIRE_RECORDS_END

WIRE_OFFSET(_UniConverterPackageBlk, macToUnicode, 2);
WIRE_OFFSET(_UniConverterPackageBlk, unicodeToMac, 6);
WIRE_OFFSET(_UniConverterPackageBlk, unicodeToAnsi, 10);
WIRE_OFFSET(_UniConverterPackageBlk, ansiToUnicode, 14);
WIRE_SIZE(_UniConverterPackageBlk, 20);

} // namespace wire
