// The ranges that an export writes, and the stored cells inside them in the order of writing.
#pragma once

#include "model/SheetTypes.h"
#include "model/ranges/tbRange.h"

#include <vector>

class tbTabulon;

/// With `exportRanges`, the document's export ranges when it has any; else the sheet from A1 to its last cell with a
/// value, or with `printable` anything printable. Every range is cut to the grid; none when there is nothing.
std::vector<tbRange> FindExportRanges(const tbTabulon& view, bool exportRanges, bool printable = false);

/// The cells of the range that can have a value, row by row and each row from the left: the stored ones and those of
/// the linked range. The cost follows those cells, not the size of the range.
std::vector<tbCell> FindValuedCells(const tbTabulon& view, const tbRange& range);
