// The character sets and the storage kinds of strings. Both numberings are stored in streams.
#pragma once

#include <cstdint>

enum class CharSet : int32_t {
    kOwn = -1, ///< the string's own set; Mac for byte text given to a UTF-16 string
    kMac = 0,  ///< the Mac bytes of the default dialect: Mac Roman in the West
    kAnsi = 1, ///< its Windows bytes: Windows Latin-1 in the West
    kUTF16 = 2,
    kUTF8 = 3, ///< blocks only; no string stores it
};

enum class StringKind : int32_t {
    kStr = 1,
    kText = 2,
    kMacStr = 3,
    kMacText = 4,
    kAnsiStr = 5,
    kAnsiText = 6,
};
