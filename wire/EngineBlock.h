// The one callback into the host, and the parameter record of a call.
//
// A caller zeroes a block, fills the fields that the selector names (see Selectors.h), calls, and reads the reply
// from the same block.
#pragma once

#include "wire/DateBlock.h"
#include "wire/Layout.h"
#include "wire/Selectors.h"
#include "wire/TextBlock.h"

namespace wire {

/// In `param4` of a structure or field service, asks for the numbering that the host's user sees.
constexpr intptr_t kVirtualNumbering = 911;
constexpr intptr_t kTrueNumbering = 0;

/// The most that `string` holds in a service that also uses the fields after it, and what most names are cut to.
constexpr size_t kShortStringLength = 80;

/// A picture handle ends with this many zero bytes after the picture's data.
constexpr int32_t kPictureTrailerSize = 6;

/// `SortEntry::order`. The two sorts read the same codes in opposite senses.
enum SortOrder : uint8_t {
    kSelectionAscending = 3,
    kSelectionDescending = 5,
    kArrayFollows = 0, ///< Not a key: the array only moves along with the others.
    kArrayDescending = 3,
    kArrayAscending = 5,
};

/// In `SortEntry::scope`, marks the last entry of an array sort as the request for the permutation.
constexpr int16_t kPermutationEntry = -1;
/// In `SortEntry::index`: the array is named whole, not as one row of a two-dimensional array.
constexpr int16_t kNoArrayIndex = -1;

WIRE_RECORDS_BEGIN

/// One key of `kSortSelection` or `kSortArrays`.
struct SortEntry {
    uint8_t reserved;
    union {
        int16_t field;
        int16_t scope; ///< An `EngineVarRange`, or `kPermutationEntry`.
    };
    union {
        int16_t table;
        int16_t index; ///< The row of a two-dimensional array, or `kNoArrayIndex`.
    };
    uint8_t order;
    uint8_t padding;
    union {
        CountedString<40> name;
        /// The caller's handle, which the host resizes and fills with one `int32_t` per element, element 0 first:
        /// the position that the element had before the sort.
        void* permutation;
    };
};

/// The system's own code for memory that can't be had. A reply that the host can't make whole for want of memory
/// carries it, and the plug-in fails as it does when its own memory runs out, rather than read the reply as empty.
constexpr int16_t kNoMemoryError = -108;

struct EngineBlock {
    int16_t table;
    int16_t field;
    int32_t record;
    bool flag1;
    bool flag2;
    String255 name;
    void* handle;
    int16_t error; ///< 0 after a successful call; `kNoMemoryError` when the host had no memory for it.
    intptr_t param1;
    intptr_t param2;
    intptr_t param3;
    intptr_t param4;
    double real;
    int16_t reserved;
    DateBlock date;
    intptr_t longValue;
    int16_t shortValue;
    union {
        struct {
            uint8_t stringRoom[kShortStringLength + 2];
            int16_t textLength;
            void* textHandle;
            bool setOption;
            int16_t sortCount;
            SortEntry firstSortEntry; ///< Further entries follow the block: see `SortEntries`.
        };
        /// Runs over the fields above when it is longer than `kShortStringLength`.
        CountedString<141> string;
    };
};

/// The host's procedure. Nothing comes back except through the block.
using Callback = void (*)(int16_t selector, EngineBlock* block);

/// What the host hands to the plug-in at start-up.
struct StartupBlock {
    intptr_t hostVersion;
    intptr_t reserved[2];
    Callback callback;
    intptr_t interfaceVersion; ///< The package's reply to a host of version 0x600 or later.
};

WIRE_RECORDS_END

/// The bytes of a sort request with `count` entries, at least one.
constexpr size_t SortRequestSize(size_t count)
{
    return sizeof(EngineBlock) + (count - 1) * sizeof(SortEntry);
}

/// The `sortCount` entries of a sort request.
inline SortEntry* SortEntries(EngineBlock& request)
{
    return reinterpret_cast<SortEntry*>(reinterpret_cast<char*>(&request) + offsetof(EngineBlock, firstSortEntry));
}

WIRE_OFFSET(SortEntry, field, 2);
WIRE_OFFSET(SortEntry, table, 4);
WIRE_OFFSET(SortEntry, order, 6);
WIRE_OFFSET(SortEntry, name, 8);
WIRE_SIZE(SortEntry, 50);

WIRE_OFFSET(EngineBlock, field, 2);
WIRE_OFFSET(EngineBlock, record, 4);
WIRE_OFFSET(EngineBlock, flag1, 8);
WIRE_OFFSET(EngineBlock, flag2, 9);
WIRE_OFFSET(EngineBlock, name, 10);
WIRE_OFFSET(EngineBlock, handle, 266);
WIRE_OFFSET(EngineBlock, error, 270);
WIRE_OFFSET(EngineBlock, param1, 272);
WIRE_OFFSET(EngineBlock, param2, 276);
WIRE_OFFSET(EngineBlock, param3, 280);
WIRE_OFFSET(EngineBlock, param4, 284);
WIRE_OFFSET(EngineBlock, real, 288);
WIRE_OFFSET(EngineBlock, date, 298);
WIRE_OFFSET(EngineBlock, longValue, 304);
WIRE_OFFSET(EngineBlock, shortValue, 308);
WIRE_OFFSET(EngineBlock, string, 310);
WIRE_OFFSET(EngineBlock, textLength, 392);
WIRE_OFFSET(EngineBlock, textHandle, 394);
WIRE_OFFSET(EngineBlock, setOption, 398);
WIRE_OFFSET(EngineBlock, sortCount, 400);
WIRE_OFFSET(EngineBlock, firstSortEntry, 402);
WIRE_SIZE(EngineBlock, 452);

WIRE_OFFSET(StartupBlock, callback, 12);

} // namespace wire
