// The file kinds that have a meaning of their own in the file-kind map.
#pragma once

#include "platform/base/FourCC.h"

constexpr OSType kAnyFileKind = FourCC("????");
constexpr OSType kTextFileKind = FourCC("TEXT");
