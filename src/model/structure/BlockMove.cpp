/*
 * Derives the band between destination and source from their coordinates alone.
 */
#include "model/structure/BlockMove.h"

tbRange GetDeletedBand(const tbRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode)
{
    switch (mode) {
    // Moving from column 5 to 2 gives columns 2 to 4.
    case TBCellMoveMode::kShiftLeft: return {toColumn, source.GetTop(), source.GetLeft() - 1, source.GetBottom()};
    case TBCellMoveMode::kShiftUp: return {source.GetLeft(), toRow, source.GetRight(), source.GetTop() - 1};
    default: return {};
    }
}
