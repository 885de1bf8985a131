// The back colours of a block of cells as a few rectangles: one for each stretch that a range style, or none, covers
// alone, cut where a cell of its own differs. What it costs follows the styles and cells that the block holds and,
// for striped colours, its rows; never its cells.
#pragma once

#include "core/utilities/StdColor.h"
#include "gridview/VCellRange.h"
#include "gridview/geometry/ShownLines.h"
#include "system/geometry/VRect.h"

#include <functional>
#include <vector>

class tbCellData;
class tbTabulon;

struct BackColours {
    /// The colour of a cell; `data` is its record, or null for the colour that it would have without one.
    std::function<RGBLong(const tbCellData* data, int32_t column, int32_t row)> fColorOf;
    /// Paints a rectangle of cells that all have that colour.
    std::function<void(RGBLong color, const VRect& rect)> fFill;
};

/// `columns` and `rows` are the shown lines of `cells` as they are laid out; the rectangles that go to `fFill` don't
/// overlap, and together cover the cells.
void PaintBackColours(const tbTabulon& view, const VCellRange& cells, const std::vector<ShownLine>& columns,
                      const std::vector<ShownLine>& rows, const BackColours& colours);
