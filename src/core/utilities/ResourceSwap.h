// Reverses the byte order of the toolbox's own kinds of resource, for resource files stored little-endian.
#pragma once

#include "platform/base/FourCC.h"

/// With `toBigEndian` the data arrives little-endian; without, it arrives big-endian and leaves little-endian.
/// Answers whether it knew the kind.
using ResourceSwapProc = bool (*)(bool toBigEndian, OSType kind, int32_t size, void* data);

/// Touches only fields that lie wholly inside the resource. Unknown kinds go to `gPackageResourceSwap`.
bool SwapRsrcProc(bool toBigEndian, OSType kind, int32_t size, void* data);

/// The way to `VPackage::SwapResource`, which the package sets for as long as it lives.
extern ResourceSwapProc gPackageResourceSwap;
