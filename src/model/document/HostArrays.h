// Host arrays laid into cells as the host holds them. Texts and pictures go into their cells one at a time, so a paste
// holds what the cells keep and never a copy of the whole array; the room that the cells need counts what they keep.
#pragma once

#include "gridview/VCellRange.h"

#include <cstdint>

class tbTabulon;
namespace wire {
struct VariableBlock;
}

/// tbTabulon::PasteArrayElements of the host's array as it lies, taking the elements as the array gives them up.
/// False, with nothing changed, when the array gives no values.
bool PasteHostArray(tbTabulon& view, int32_t column, int32_t row, const wire::VariableBlock& values, bool horizontal,
                    bool asValues, bool longsAsTimes, bool formulasAllowed);

/// What the cells of the first `count` elements of a host array keep beyond the cells themselves: a text's characters
/// as cells keep them, a picture's bytes. Numbers, dates and booleans lie in their cells.
double HeldBytesOfHostArray(const wire::VariableBlock& values, int32_t count = INT32_MAX);

/// Refuses, with the out-of-memory error, series that would take more cells than the process has room for, with what
/// their elements keep beyond the cells.
void CheckRoomForSeries(tbTabulon& view, const VCellRangeList& bands, double heldBytes);
