// What an area offers and accepts in drag and drop. The host keeps a copy of the block.
#pragma once

#include "wire/Layout.h"

namespace wire {

constexpr int16_t kDragDropPropertiesVersion = 1;
constexpr int16_t kMaxSignatureLength = 32;

// They hold no address, so they are the same size on every target.
#pragma pack(push, 2)

struct DragSignature {
    uint8_t drag; ///< The owner offers data of this signature.
    uint8_t drop; ///< The owner accepts it.
    int16_t length;
    char16_t characters[kMaxSignatureLength];
    int16_t reserved;
};

/// Room for `capacity` signatures follows the record: see `Signatures`.
struct DragDropProperties {
    int16_t version;
    int32_t margins[4]; ///< Left and top, then what is added to the width and to the height.
    uint32_t allowedDrops;
    int16_t capacity;
    int16_t count;
};

#pragma pack(pop)

static_assert(sizeof(DragSignature) == 70);
static_assert(sizeof(DragDropProperties) == 26);

/// The bytes of a block with room for `capacity` signatures.
constexpr size_t DragDropPropertiesSize(size_t capacity)
{
    return sizeof(DragDropProperties) + capacity * sizeof(DragSignature);
}

inline DragSignature* Signatures(DragDropProperties& properties)
{
    return reinterpret_cast<DragSignature*>(&properties + 1);
}

inline const DragSignature* Signatures(const DragDropProperties& properties)
{
    return reinterpret_cast<const DragSignature*>(&properties + 1);
}

} // namespace wire
