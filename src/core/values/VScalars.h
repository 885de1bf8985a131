// The boolean and number values. Each `InMem` class is a view over storage that its caller owns; the class without
// the suffix owns its storage.
#pragma once

#include "core/values/VScalarOf.h"

using VBoolInMem = VScalarOf<uint8_t, kValueBoolean>;
using VWordInMem = VScalarOf<int16_t, kValueWord>;
using VLongInMem = VScalarOf<int32_t, kValueLong>;
using VLong8InMem = VScalarOf<int64_t, kValueLong8>;
using VRealInMem = VScalarOf<double, kValueReal>;

/// Keeps the byte that it is made with; anything but 0 is true.
class VBoolean : public VOwnerOf<VBoolInMem, uint8_t> {
public:
    using VOwnerOf::VOwnerOf;
};

class VWord : public VOwnerOf<VWordInMem, int16_t> {
public:
    using VOwnerOf::VOwnerOf;
};

class VLong : public VOwnerOf<VLongInMem, int32_t> {
public:
    using VOwnerOf::VOwnerOf;
};

class VLong8 : public VOwnerOf<VLong8InMem, int64_t> {
public:
    using VOwnerOf::VOwnerOf;
};

class VReal : public VOwnerOf<VRealInMem, double> {
public:
    using VOwnerOf::VOwnerOf;
};
