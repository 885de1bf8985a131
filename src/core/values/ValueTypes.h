// The numbers and plain records of the value interface.
#pragma once

#include "platform/base/FourCC.h"
#include "wire/DateBlock.h"

#include <cstdint>

using wire::DateBlock;

/// These numbers are stored. An array's kind is its element's plus 99.
enum ValueKind : int32_t {
    kValueEmpty = 0,
    kValueBoolean = 1,
    kValueWord = 2,
    kValueLong = 3,
    kValueBigLong = 4,
    kValueReal = 5,
    kValueHour = 6,
    kValueDate = 7,
    kValueString = 8,
    kValueBlob = 9,
    kValueImage = 10,
    kValueLong8 = 12,
    kValuePointer = 13,

    kValueArrayBoolean = 100,
    kValueArrayWord = 101,
    kValueArrayLong = 102,
    kValueArrayBigLong = 103,
    kValueArrayReal = 104,
    kValueArrayHour = 105,
    kValueArrayDate = 106,
    kValueArrayString = 107,
    kValueArrayBlob = 108,
    kValueArrayImage = 109,

    kValueCellReference = 1000, ///< The spreadsheet's own, like the next.
    kValueCellRange = 1001,
};

/// The stream tag with which a value writes its kind before its payload.
constexpr OSType kValueTag = FourCC("VVAL");

/// The element index that means the single value, or an array's current element.
constexpr int32_t kCurrentElement = -1;

/// What CompareTo answers when the two values have no order.
constexpr int32_t kNotComparable = -1000;

/// What a string's GetHour answers for a text that is not a time.
constexpr int32_t kNotAnHour = INT32_MIN;
