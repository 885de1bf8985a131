// What a view remembers of the last drag that started in it and of the last drop made from or onto it, so that host
// methods can ask afterwards. The host's markers, processes and objects are only copied.
#pragma once

#include "wire/PointerBlock.h"

#include <cstdint>

/// How a drop would land, as its highlight shows it.
enum class TBDropHiliteKind : int32_t {
    kNone = 0,
    kBetweenRows = 2,
    kBetweenColumns = 3,
    kOntoCell = 4,
    kBetweenWholeRows = 5,
    kOntoRow = 6,
    kBetweenWholeColumns = 7,
    kOntoColumn = 8,
};

struct tbDragDropInfo {
    int32_t fMarker = 0; ///< 0 while nothing is recorded.
    wire::PointerBlock fObject{};
    int32_t fProcess = 0;
    int32_t fArea = 0;
    int32_t fColumn = 0;
    int32_t fRow = 0;
    int32_t fKind = 0; ///< A drag's selection state, or a drop's highlight kind.
    int32_t fX = 0;    ///< On the desktop.
    int32_t fY = 0;
    int32_t fZone = 0; ///< A drop's last highlight kind.
};
