/*
 * Paints the back colours of a block in two stages. PaintBackColours first clips the block to its
 * shown lines, splits it into stretches by the range styles, and files each cell whose colour
 * differs under the stretch that holds it. Painting then turns each stretch into rectangles: whole
 * bands of rows where no cell differs, and pieces around the cells that do. Rows and columns are
 * handled by number throughout; only Extent turns them into coordinates, so hidden lines drop out
 * there.
 */
#include "sheetview/painting/BackColours.h"

#include "gridview/cells/VCellColumn.h"
#include "model/cells/tbCellData.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/tbTabulon.h"
#include "system/geometry/Coordinates.h"

#include <algorithm>
#include <span>

namespace {

/// Lines `first` to `last` of a layout, as a start and a size; the size is 0 when none of them is shown.
std::pair<int32_t, int32_t> Extent(const std::vector<ShownLine>& lines, int32_t first, int32_t last)
{
    const auto byNumber = [](const ShownLine& line) { return line.fNumber; };
    const auto begin = std::ranges::lower_bound(lines, first, {}, byNumber);
    const auto end = std::ranges::upper_bound(lines, last, {}, byNumber);
    if (begin >= end)
        return {0, 0};
    const ShownLine& back = *(end - 1);
    return {begin->fStart, SubtractCoords(AddCoords(back.fStart, back.fSize), begin->fStart)};
}

/// A cell whose own record gives it another colour than its stretch.
struct OwnCell {
    int32_t fColumn;
    int32_t fRow;
    RGBLong fColor;
};

/// Cells that one range style, or none, covers alone.
struct Stretch {
    int32_t fLeft;
    int32_t fTop;
    int32_t fRight;
    int32_t fBottom;
    std::vector<OwnCell> fOwnCells;
};

// Holds references only, so the lines and the colours must outlive it.
class Painting {
public:
    Painting(const std::vector<ShownLine>& columns, const std::vector<ShownLine>& rows, const BackColours& colours)
        : fColumns(columns)
        , fRows(rows)
        , fColours(colours)
    {
    }

    void Fill(RGBLong color, int32_t left, int32_t top, int32_t right, int32_t bottom) const
    {
        const auto [x, width] = Extent(fColumns, left, right);
        const auto [y, height] = Extent(fRows, top, bottom);
        // Stretches and own cells may lie wholly on hidden lines; their extent is 0 and they are
        // dropped here.
        if (width > 0 && height > 0)
            fColours.fFill(color, VRect(x, y, width, height));
    }

    /// Rows `top` to `bottom` of the stretch, none of which holds a cell of its own colour.
    void FillRows(const Stretch& stretch, int32_t top, int32_t bottom) const
    {
        if (top > bottom)
            return;
        // Two rows of one column stand for all the cells from top to bottom. This holds only while
        // the colour without a record changes within a stretch by nothing but the parity of the
        // row.
        const RGBLong first = fColours.fColorOf(nullptr, stretch.fLeft, top);
        const RGBLong second = top < bottom ? fColours.fColorOf(nullptr, stretch.fLeft, top + 1) : first;
        if (first == second)
            return Fill(first, stretch.fLeft, top, stretch.fRight, bottom);
        // Striped: each row on its own, the shown ones only.
        const auto byNumber = [](const ShownLine& line) { return line.fNumber; };
        // The stripe follows the row's number, not its place among the shown rows, so a hidden row
        // doesn't shift it: from top 5, rows 5 and 7 take the first colour even when 6 is hidden.
        for (auto row = std::ranges::lower_bound(fRows, top, {}, byNumber);
             row != fRows.end() && row->fNumber <= bottom; ++row)
            Fill((row->fNumber - top) % 2 == 0 ? first : second, stretch.fLeft, row->fNumber, stretch.fRight,
                 row->fNumber);
    }

    void PaintStretch(Stretch& stretch) const
    {
        // The cells were collected column by column, but the walk below needs them by row, and by
        // column within a row.
        std::ranges::sort(stretch.fOwnCells, {},
                          [](const OwnCell& cell) { return std::pair(cell.fRow, cell.fColumn); });
        // The first row not painted yet. When two rows with own cells are adjacent, FillRows gets
        // an empty span and returns.
        int32_t row = stretch.fTop;
        const std::span<const OwnCell> cells(stretch.fOwnCells);
        for (size_t i = 0; i < cells.size();) {
            const int32_t own = cells[i].fRow;
            FillRows(stretch, row, own - 1);
            const RGBLong color = fColours.fColorOf(nullptr, stretch.fLeft, own);
            int32_t column = stretch.fLeft;
            // Paints the row from left to right, with column as the first one still open. In a
            // stretch of columns 2 to 6 with an own cell in 4, the fills are 2 to 3, 4, and 5 to
            // 6. The loop runs at least once, which is what moves i on.
            for (; i < cells.size() && cells[i].fRow == own; ++i) {
                if (column < cells[i].fColumn)
                    Fill(color, column, own, cells[i].fColumn - 1, own);
                Fill(cells[i].fColor, cells[i].fColumn, own, cells[i].fColumn, own);
                column = cells[i].fColumn + 1;
            }
            if (column <= stretch.fRight)
                Fill(color, column, own, stretch.fRight, own);
            row = own + 1;
        }
        FillRows(stretch, row, stretch.fBottom);
    }

private:
    const std::vector<ShownLine>& fColumns;
    const std::vector<ShownLine>& fRows;
    const BackColours& fColours;
};

} // namespace

void PaintBackColours(const tbTabulon& view, const VCellRange& cells, const std::vector<ShownLine>& columns,
                      const std::vector<ShownLine>& rows, const BackColours& colours)
{
    // The calls of front and back below need at least one line each.
    if (columns.empty() || rows.empty())
        return;
    const int32_t left = std::max(cells.GetLeft(), columns.front().fNumber);
    const int32_t right = std::min(cells.GetRight(), columns.back().fNumber);
    const int32_t top = std::max(cells.GetTop(), rows.front().fNumber);
    const int32_t bottom = std::min(cells.GetBottom(), rows.back().fNumber);
    if (left > right || top > bottom)
        return;

    // The range styles cut the block into slabs of columns, and each slab into stretches along its rows.
    std::vector<tbRange> styled;
    for (const tbRangeStyle& record : view.GetRangeStyleList().FindOverlapping({left, top, right, bottom})) {
        // Clipped to the block, so that no cut or stretch falls outside it.
        const tbRange& range = record.GetRange();
        styled.emplace_back(std::max(range.GetLeft(), left), std::max(range.GetTop(), top),
                            std::min(range.GetRight(), right), std::min(range.GetBottom(), bottom));
    }
    // The first column of each slab. As left is among them, slabOf finds a slab for any column
    // from left on. In a block of columns 1 to 10, a style over 3 to 5 gives the cuts 1, 3 and 6,
    // and column 4 falls in slab 1.
    std::vector<int32_t> cuts{left};
    for (const tbRange& range : styled) {
        cuts.push_back(range.GetLeft());
        if (range.GetRight() < right)
            cuts.push_back(range.GetRight() + 1);
    }
    std::ranges::sort(cuts);
    cuts.erase(std::ranges::unique(cuts).begin(), cuts.end());
    const auto slabOf = [&](int32_t column) {
        return static_cast<size_t>(std::ranges::upper_bound(cuts, column) - cuts.begin() - 1);
    };
    // Points into styled, which must not grow from here on.
    std::vector<std::vector<const tbRange*>> slabs(cuts.size());
    for (const tbRange& range : styled) {
        // A range starts at a cut and ends just before one or at the block's right, so it covers
        // each of its slabs in full width.
        for (size_t slab = slabOf(range.GetLeft()); slab < cuts.size() && cuts[slab] <= range.GetRight(); ++slab)
            slabs[slab].push_back(&range);
    }

    std::vector<Stretch> stretches;
    std::vector<size_t> firstOfSlab;
    for (size_t slab = 0; slab < cuts.size(); ++slab) {
        const int32_t slabRight = slab + 1 < cuts.size() ? cuts[slab + 1] - 1 : right;
        // Going down by top row, the gaps between styles become stretches of their own. The
        // stretches stay apart only if the ranges in a slab don't overlap.
        std::ranges::sort(slabs[slab], {}, &tbRange::GetTop);
        firstOfSlab.push_back(stretches.size());
        int32_t row = top;
        for (const tbRange* range : slabs[slab]) {
            if (row < range->GetTop())
                stretches.push_back({cuts[slab], row, slabRight, range->GetTop() - 1, {}});
            stretches.push_back({cuts[slab], range->GetTop(), slabRight, range->GetBottom(), {}});
            row = range->GetBottom() + 1;
        }
        if (row <= bottom)
            stretches.push_back({cuts[slab], row, slabRight, bottom, {}});
    }
    // Closing entry, so that the last slab also finds its end at slab + 1.
    firstOfSlab.push_back(stretches.size());

    // The cells of their own colour, each in its stretch.
    view.GetCellColsList()->VisitAfter(left - 1, right, [&](int32_t column, VObject* record) {
        const VIndexedList* list = static_cast<VCellColumn*>(record)->GetCellsList();
        if (!list)
            return true;
        const size_t slab = slabOf(column);
        list->VisitAfter(top - 1, bottom, [&](int32_t row, VObject* cell) {
            const RGBLong own = colours.fColorOf(static_cast<const tbCellData*>(cell), column, row);
            // A record that doesn't change the colour is left out, which keeps the rectangles
            // whole.
            if (own == colours.fColorOf(nullptr, column, row))
                return true;
            const auto first = stretches.begin() + static_cast<std::ptrdiff_t>(firstOfSlab[slab]);
            const auto last = stretches.begin() + static_cast<std::ptrdiff_t>(firstOfSlab[slab + 1]);
            // The stretches of a slab follow each other without gaps from top to bottom, so the
            // last one that starts at or above the row holds it: with tops 1, 4 and 9, row 6 goes
            // to the one at 4.
            const auto stretch =
                std::upper_bound(first, last, row, [](int32_t at, const Stretch& each) { return at < each.fTop; }) - 1;
            stretch->fOwnCells.push_back({column, row, own});
            return true;
        });
        return true;
    });

    const Painting painting(columns, rows, colours);
    for (Stretch& stretch : stretches)
        painting.PaintStretch(stretch);
}
