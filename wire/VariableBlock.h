// A value of the host's language, and the storage of its arrays.
#pragma once

#include "wire/DateBlock.h"
#include "wire/Layout.h"
#include "wire/TextBlock.h"

namespace wire {

/// The type of a variable or a field.
enum class TypeKind : uint8_t {
    kAlpha = 0,
    kReal = 1,
    kText = 2,
    kPictureField = 3,
    kDate = 4,
    kUndefined = 5,
    kBoolean = 6,
    kSubtable = 7,
    kInteger = 8,
    kLongint = 9,
    kPicture = 10,
    kTime = 11,
    kArray2D = 13,
    kRealArray = 14,
    kIntegerArray = 15,
    kLongintArray = 16,
    kDateArray = 17,
    kTextArray = 18,
    kPictureArray = 19,
    kPointerArray = 20,
    kStringArray = 21,
    kBooleanArray = 22,
    kPointer = 23,
    kString = 24,
    kWideIntegerArray = 26, ///< Numeric, but its elements are never converted.
    kWideReal = 28,
    kWideRealArray = 29, ///< Numeric, but its elements are never converted.
    kBlob = 30,
    kUnknown = 0xFF, ///< No such field; a result that the host has not written.
};

/// The scope of a variable's name.
enum class EngineVarRange : int32_t {
    kLocal = 0,
    kProcess = 1,
    kInterprocess = 2,
    kByPrefix = 10, ///< "$" is local, "<>" or the lozenge interprocess, anything else process.
};

/// The lozenge of Mac Roman.
constexpr char kInterprocessMark = '\xD7';

/// The host's system variables, as items of the string list `kEngineVariableNames` of its resource file.
enum class EngineVariable : int16_t { kOK = 1, kDocument = 4, kKeyCode = 8 };
constexpr int16_t kEngineVariableNames = 3;

WIRE_RECORDS_BEGIN

/// An array of `count` values stores `count + 1` elements, element 0 first.
///
/// The elements are `double`, `int16_t`, `int32_t`, `DateBlock`, `TextBlock` or handles (pictures, pointers).
/// Boolean element i is bit i % 8 of byte i / 8, from the least significant. A string array starts with its
/// slot size as an `int16_t`; each slot is a counted string.
struct ArrayBlock {
    int32_t count;
    void* handle;
    int16_t current;
};

/// An element of a two-dimensional array. Row 0 is unused.
struct ArrayRow {
    TypeKind type;
    uint8_t padding;
    ArrayBlock array;
};

struct StringBlock {
    int16_t length; ///< The declared length; the counted string tells the actual one.
    String255 text;
};

/// A BLOB, or a picture with its trailer.
struct DataBlock {
    int32_t size;
    void* handle;
};

struct VariableBlock {
    TypeKind type;
    uint8_t padding;
    union {
        StringBlock string; ///< kAlpha, kString. The largest comes first, so that `{}` zeroes them all.
        double real;        ///< kReal, kWideReal
        TextBlock text;
        DateBlock date;
        uint8_t boolean;
        int32_t longValue; ///< kInteger (its low 16 bits), kLongint, kTime (seconds)
        DataBlock picture;
        DataBlock blob;
        ArrayBlock array;
        void* pointer; ///< A handle to a `PointerBlock`.
    };
};

WIRE_RECORDS_END

constexpr bool IsAnArray(TypeKind type)
{
    return (type >= TypeKind::kRealArray && type <= TypeKind::kBooleanArray) || type == TypeKind::kWideIntegerArray
           || type == TypeKind::kWideRealArray;
}

constexpr bool IsNumericArray(TypeKind type)
{
    return (type >= TypeKind::kRealArray && type <= TypeKind::kLongintArray) || type == TypeKind::kWideIntegerArray
           || type == TypeKind::kWideRealArray;
}

constexpr bool IsStringArray(TypeKind type)
{
    return type == TypeKind::kTextArray || type == TypeKind::kStringArray;
}

/// The bytes before the first slot of a string array.
constexpr size_t kStringArrayHeaderSize = sizeof(int16_t);

/// The bytes that an array of `count` values stores; 0 for a type without a known layout.
constexpr size_t ArrayStorageSize(TypeKind type, size_t count, size_t stringSlotSize = 0)
{
    const size_t elements = count + 1;
    switch (type) {
    case TypeKind::kRealArray: return elements * sizeof(double);
    case TypeKind::kIntegerArray: return elements * sizeof(int16_t);
    case TypeKind::kLongintArray: return elements * sizeof(int32_t);
    case TypeKind::kDateArray: return elements * sizeof(DateBlock);
    case TypeKind::kTextArray: return elements * sizeof(TextBlock);
    case TypeKind::kPictureArray:
    case TypeKind::kPointerArray: return elements * sizeof(void*);
    case TypeKind::kStringArray: return kStringArrayHeaderSize + elements * stringSlotSize;
    case TypeKind::kBooleanArray: return (elements + 7) / 8;
    default: return 0;
    }
}

WIRE_OFFSET(ArrayBlock, handle, 4);
WIRE_OFFSET(ArrayBlock, current, 8);
WIRE_SIZE(ArrayRow, 12);
WIRE_OFFSET(DataBlock, handle, 4);
WIRE_OFFSET(VariableBlock, string, 2);
WIRE_OFFSET(VariableBlock, real, 2);
WIRE_SIZE(VariableBlock, 260);

} // namespace wire
