// A pointer of the host's language: a table, a field, a variable or an array element.
#pragma once

#include "wire/Layout.h"

namespace wire {

/// In `PointerBlock::Variable::element`: the variable as a whole.
constexpr int32_t kWholeVariable = -1;

// It holds no address, so it is the same 42 bytes on every target.
#pragma pack(push, 2)

/// All zeros points at nothing.
struct PointerBlock {
    struct Variable {
        CountedString<35> name; ///< Without its scope prefix.
        int32_t element;
    };
    struct Field {
        int16_t field; ///< 0 for the table itself.
        int16_t table;
    };

    uint8_t isVariable;
    uint8_t range; ///< A variable's `EngineVarRange`.
    union {
        Variable variable;
        Field field;
    };
};

#pragma pack(pop)

static_assert(sizeof(PointerBlock) == 42);

} // namespace wire
