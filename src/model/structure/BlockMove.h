// The geometry of a block's move, which cells, names, borders and styles all follow.
#pragma once

#include "model/ranges/tbRange.h"

/// The cells that a shift to the left or upwards deletes; empty for any other mode.
tbRange GetDeletedBand(const tbRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode);
