/*
 * Finds the pages of a print range that are worth printing and numbers them. A Finder turns each
 * thing in the range into a block of pages, and puts aside the single border lines that lie
 * between two pages. UsedPages::Find settles those lines once the other blocks are known, and the
 * constructor then sweeps over the blocks, which may overlap, and makes sorted, disjoint strips of
 * them. Holds and Get search these strips, so neither needs a list of single pages. Row and column
 * pages count from 0 here, and a negative page stands for a line that is on no page of its own.
 */
#include "sheetview/printing/UsedPages.h"

#include "graphics/painters/VComputingPainter.h"
#include "gridview/geometry/GridAxis.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/linked/tbLinkedRange.h"
#include "model/pictures/tbPicture.h"
#include "model/pictures/tbPictureList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// A fill counts when either of its two colours would show on white paper. White itself counts as
// no fill, so cells painted white make no page printed.
bool Fills(const tbColor& color)
{
    constexpr RGBLong kPaper = MakeRGBLong(255, 255, 255);
    const auto fills = [](RGBLong one) { return one != kNoColor && one != kNoBackground && one != kPaper; };
    return fills(color.GetEvenColor()) || fills(color.GetOddColor());
}

// Accepts null, for a place without a cell record. A control counts even when its cell has no
// value.
bool HasContent(const tbTabulon& view, const tbCellData* cell)
{
    return cell && (!cell->IsEmpty() || cell->IsAControl(view));
}

/// The first and last shown lines that the span from `start` to `end`, counted from `origin`, lies over; nothing
/// when it lies wholly before the first line or beyond the last.
std::optional<std::pair<int32_t, int32_t>> LinesUnder(const GridAxis& axis, int64_t origin, int32_t start, int32_t end)
{
    // The ends may come in either order, and the sums are made in 64 bits because the origin of a
    // line far down can be large.
    const int64_t from = origin + std::min(start, end);
    const int64_t to = origin + std::max(start, end);
    const int64_t extent = axis.GetExtent(axis.fVisibleCount, false);
    if (to <= 0 || from >= extent || axis.fVisibleCount == 0)
        return std::nullopt;
    // Parts that stick out before the first line or beyond the last are cut off, so a picture that
    // hangs over the sheet's edge still counts for the lines it does cover.
    const int32_t first = from <= 0 ? 1 : axis.Find(from, false);
    // The end is exclusive: a span that stops exactly where a line starts doesn't take in that
    // line. For a span of no length `to - 1` would fall before `from`, hence the maximum.
    const int32_t last = to >= extent ? axis.fVisibleCount : axis.Find(std::max(to - 1, from), false);
    if (first == 0 || last == 0)
        return std::nullopt;
    return std::pair{first, last};
}

/// Gathers the blocks of pages that the things of a range lie on.
class Finder {
public:
    // Keeps references to the range and the runs, which must outlive the finder.
    Finder(tbTabulon& view, const tbRange& range, const PageRuns& columns, const PageRuns& rows)
        : fView(view)
        , fRange(range)
        , fColumns(columns)
        , fRows(rows)
    {
    }

    /// A line on the edge of two pages: the same pages on either side of it.
    struct Edge {
        UsedPages::Block fBefore;
        UsedPages::Block fAfter;
        bool fVertical;
    };

    // Works only once, since the blocks are moved out. AddRepeated has to come last: it spreads
    // what the repeated lines hold over the pages that the other searches have found.
    std::vector<UsedPages::Block> Run()
    {
        FindCells();
        FindLinkedCells();
        FindPictures();
        FindBorders();
        FindFills();
        AddRepeated();
        return std::move(fBlocks);
    }

    // Filled by Run, so it is to be read afterwards.
    std::vector<Edge>& GetEdges() { return fEdges; }

private:
    /// The pages of a rectangle of cells, if it has any.
    std::optional<UsedPages::Block> ToPages(const tbRange& cells) const
    {
        // What lies outside the range is cut off first, so callers may pass rectangles that reach
        // beyond it or miss it altogether.
        tbRange inside = cells;
        inside.Intersect(fRange);
        if (inside.IsEmpty())
            return std::nullopt;
        const auto across = fColumns.FindPages({inside.GetLeft(), inside.GetRight()});
        const auto down = fRows.FindPages({inside.GetTop(), inside.GetBottom()});
        if (!across || !down)
            return std::nullopt;
        // A block names its row pages first: cells on row pages 0 to 1 and column page 2 give {0,
        // 1, 2, 2}.
        return UsedPages::Block{down->first, down->second, across->first, across->second};
    }

    /// Lays a rectangle of cells on the pages.
    void Add(const tbRange& cells)
    {
        if (const auto pages = ToPages(cells))
            fBlocks.push_back(*pages);
    }

    /// Formatting over whole lines reaches the sheet's last column or row.
    bool IsOfWholeLines(const tbRange& cells) const
    {
        return cells.GetRight() >= fView.GetCellColCount() || cells.GetBottom() >= fView.GetCellRowCount();
    }

    void FindCells()
    {
        const VIndexedList& columns = *fView.GetCellColsList();
        // Next moves the index on to the next record after it, so the search starts one before the
        // first column. Columns without a record are never visited, which ties the cost to what is
        // stored and not to the size of the range.
        int32_t column = fRange.GetLeft() - 1;
        while (const VObject* record = columns.Next(column)) {
            if (column > fRange.GetRight())
                break;
            const VIndexedList* cells = static_cast<const VCellColumn*>(record)->GetCellsList();
            if (!cells)
                continue;
            int32_t row = fRange.GetTop() - 1;
            while (VObject* object = cells->Next(row)) {
                if (row > fRange.GetBottom())
                    break;
                auto* cell = static_cast<tbCellData*>(object);
                // A fill that belongs to the cell itself counts even when the cell is empty. Fills
                // laid over ranges are left to FindFills.
                const bool filled = cell->GetStyle() && Fills(cell->GetStyle()->GetStyle().GetBackColor());
                if (HasContent(fView, cell) || filled)
                    AddCell(column, row);
                if (!cell->IsEmpty())
                    FindOverflow(*cell, column, row);
            }
        }
    }

    /// Cells come down a column: a cell on the pages of the one above extends its block.
    void AddCell(int32_t column, int32_t row)
    {
        const int64_t across = fColumns.FindPage(column);
        const int64_t down = fRows.FindPage(row);
        // A cell in a repeated column has a row page but no column page of its own. Only the row
        // page is noted, and AddRepeated pairs it with column pages later. Where both lines are
        // repeated, the cell shows on each page anyway and is dropped.
        if (across < 0 && down >= 0)
            fInRepeatedColumns.push_back(down);
        if (down < 0 && across >= 0)
            fInRepeatedRows.push_back(across);
        if (across < 0 || down < 0)
            return;
        if (!fBlocks.empty()) {
            UsedPages::Block& last = fBlocks.back();
            // Cells on row pages 0, 0 and 1 of column page 2 become the single block {0, 1, 2, 2}.
            // The check against `fTop` is for the next column, which starts again from above. A
            // missed join does no harm, because blocks may overlap.
            if (last.fLeft == across && last.fRight == across && down >= last.fTop && down <= last.fBottom + 1) {
                last.fBottom = std::max(last.fBottom, down);
                return;
            }
        }
        fBlocks.push_back({down, down, across, across});
    }

    /// A text that no neighbour stops runs on into the pages beside its own, which then show it too.
    void FindOverflow(tbCellData& cell, int32_t column, int32_t row)
    {
        // Only strings are looked at here; a value of another kind adds no page beside its own.
        if (cell.GetValueKind(fView, column, row) != kValueString)
            return;
        const LineSpan own = fColumns.GetOwnLines(fColumns.FindPage(column));
        if (own.IsEmpty())
            return;
        // Tells whether the row holds nothing in the columns from `from` to `to`. It walks the
        // stored columns only, and a column without a cell in this row gives null, which
        // HasContent takes as empty.
        const auto isFree = [&](int32_t from, int32_t to) {
            const VIndexedList& columns = *fView.GetCellColsList();
            int32_t at = from - 1;
            while (const VObject* record = columns.Next(at)) {
                if (at > to)
                    break;
                const VCell* other = static_cast<const VCellColumn*>(record)->GetRowVCell(row);
                if (HasContent(fView, static_cast<const tbCellData*>(other)))
                    return false;
            }
            return true;
        };
        // The text stops at the first cell that holds something, which may be the next page's first.
        const bool rightFree = own.fLast < fRange.GetRight() && isFree(column + 1, own.fLast + 1);
        // To the left the text must get past the cells between it and the page's first column, and
        // past the last column of the page before. These tests come ahead of the style and the
        // measuring, which are then needed only for cells with a free way out.
        const bool leftFree = own.fFirst > fRange.GetLeft() && isFree(own.fFirst - 1, column - 1);
        if (!rightFree && !leftFree)
            return;

        tbStyle style;
        fView.GetCellStyle(style, column, row, true);
        // Wrapped text stays within its column.
        if (style.GetWordWrap() == kFlagOn)
            return;
        const int64_t width = cell.GetMinWidth(fView, &fPainter, style, column, row);
        const GridAxis& axis = fView.GetColAxis();
        const int64_t left = axis.GetStart(column, false);
        const int64_t right = axis.GetEnd(column, false);
        const uint8_t alignment = style.GetAlignment().GetHAlignment();
        // Takes left alignment unless the style says otherwise. For a column from 100 to 160 and a
        // text 200 wide, left gives 100 to 300, right gives -40 to 160, and centred gives 30 to
        // 230, with 70 sticking out on either side.
        int64_t textLeft = left;
        int64_t textRight = left + width;
        if (alignment == tbAlignment::kRight) {
            textLeft = right - width;
            textRight = right;
        } else if (alignment == tbAlignment::kCenter) {
            textLeft = left - (width - (right - left)) / 2;
            textRight = textLeft + width;
        }
        // Positions before the sheet count as its start, and a position for which no line is found
        // counts as the last column.
        const auto lineAt = [&](int64_t x) {
            const int32_t line = axis.Find(std::max<int64_t>(x, 0), false);
            return line != 0 ? line : fView.GetCellColCount();
        };
        // `textRight` is exclusive, so its last covered position is one less. Add cuts the result
        // to the range.
        if (rightFree && textRight > axis.GetEnd(own.fLast, false))
            Add({own.fLast + 1, row, lineAt(textRight - 1), row});
        if (leftFree && textLeft < axis.GetStart(own.fFirst, false))
            Add({std::max(lineAt(textLeft), 1), row, own.fFirst - 1, row});
    }

    /// What the repeated columns hold at a row page shows beside each column page that is used elsewhere, and the
    /// same for the repeated rows.
    void AddRepeated()
    {
        // Joins spans that overlap or touch, which sorting has brought next to each other: 0 to 1,
        // 2 to 3 and 5 to 5 become 0 to 3 and 5 to 5.
        const auto merge = [](std::vector<std::pair<int64_t, int64_t>> spans) {
            std::ranges::sort(spans);
            std::vector<std::pair<int64_t, int64_t>> merged;
            for (const auto& span : spans) {
                if (!merged.empty() && span.first <= merged.back().second + 1)
                    merged.back().second = std::max(merged.back().second, span.second);
                else
                    merged.push_back(span);
            }
            return merged;
        };
        const auto distinct = [](std::vector<int64_t>& pages) {
            std::ranges::sort(pages);
            pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
        };
        // Both lists are taken from the blocks before any are added below. Otherwise the blocks
        // made for the repeated columns would widen what the repeated rows are paired with.
        std::vector<std::pair<int64_t, int64_t>> across;
        std::vector<std::pair<int64_t, int64_t>> down;
        for (const UsedPages::Block& block : fBlocks) {
            across.emplace_back(block.fLeft, block.fRight);
            down.emplace_back(block.fTop, block.fBottom);
        }
        across = merge(std::move(across));
        down = merge(std::move(down));
        distinct(fInRepeatedColumns);
        distinct(fInRepeatedRows);
        // With column pages 0 to 1 in use elsewhere, a value in a repeated column on row page 4
        // gives the block {4, 4, 0, 1}.
        for (const int64_t row : fInRepeatedColumns) {
            for (const auto& [left, right] : across)
                fBlocks.push_back({row, row, left, right});
        }
        for (const int64_t column : fInRepeatedRows) {
            for (const auto& [top, bottom] : down)
                fBlocks.push_back({top, bottom, column, column});
        }
    }

    // The linked rows count as a whole, from the first column to the last linked one; no value is
    // looked at.
    void FindLinkedCells()
    {
        if (const tbLinkedRange* linked = fView.GetLinkedRange())
            Add({1, fView.GetFirstLinkedRow(), linked->GetLastColumn(), fView.GetLastLinkedRow()});
    }

    void FindPictures()
    {
        for (const auto& picture : fView.GetPictureList()) {
            // From the picture's own cell, so that a picture far down is found where it is.
            const StGridOrigin origin(fView,
                                      {std::max(picture->GetCellColumn(), 1), std::max(picture->GetCellRow(), 1)});
            // The coordinates are relative to the origin set above, so LinesUnder has to get the
            // view's origin while that scope still lasts.
            const VRect rect = picture->GetCoords(fView, false);
            const std::optional<std::pair<int32_t, int32_t>> columns =
                LinesUnder(fView.GetColAxis(), fView.GetOriginX(false), rect.GetLeft(), rect.GetRight());
            const std::optional<std::pair<int32_t, int32_t>> rows =
                LinesUnder(fView.GetRowAxis(), fView.GetOriginY(false), rect.GetTop(), rect.GetBottom());
            if (columns && rows)
                Add({columns->first, rows->first, columns->second, rows->second});
        }
    }

    /// A line lies between two cells and shows on the pages of both. The lines over the sides of several cells lie
    /// on the pages of the cells between them; a single one on the edge of two pages is given to one of them later.
    void FindBorders()
    {
        const tbEdgeList& edges = fView.GetEdgeList();
        // Line n lies before cell n, so the line that closes the range has the number after its
        // last column or row.
        const tbRange reach(fRange.GetLeft(), fRange.GetTop(), fRange.GetRight() + 1, fRange.GetBottom() + 1);
        for (const tbRangeEdge& record : edges.GetColumnEdges().FindOverlapping(reach))
            AddLines(record.GetRange(), true);
        for (const tbRangeEdge& record : edges.GetRowEdges().FindOverlapping(reach))
            AddLines(record.GetRange(), false);
    }

    void AddLines(const tbRange& lines, bool vertical)
    {
        const int32_t first = vertical ? lines.GetLeft() : lines.GetTop();
        const int32_t last = vertical ? lines.GetRight() : lines.GetBottom();
        const int32_t count = vertical ? fView.GetCellColCount() : fView.GetCellRowCount();
        // Turns numbers across the lines into a rectangle of cells, cut at the sheet's last column
        // or row. Along the lines their own extent is kept.
        const auto cells = [&](int32_t from, int32_t to) {
            to = std::min(to, count);
            return vertical ? tbRange(from, lines.GetTop(), to, lines.GetBottom())
                            : tbRange(lines.GetLeft(), from, lines.GetRight(), to);
        };
        if (IsOfWholeLines(cells(std::max(first - 1, 1), last)))
            return;
        if (last > first)
            return Add(cells(first, last - 1));
        const PageRuns& across = vertical ? fColumns : fRows;
        // No choice is needed where the line has a cell on one side only, or where both neighbours
        // have the same page.
        if (first == 1 || first > count || across.FindPage(first - 1) == across.FindPage(first))
            return Add(cells(std::min(first, count), first));
        // A side is missing when its cell lies outside the range or on no page of its own. The
        // line then goes to the other side, and only with both present is the choice put off.
        const auto before = ToPages(cells(first - 1, first - 1));
        const auto after = ToPages(cells(first, first));
        if (before && after)
            fEdges.push_back({*before, *after, vertical});
        else if (before || after)
            fBlocks.push_back(before ? *before : *after);
    }

    void FindFills()
    {
        // The test for whole lines takes the record's full extent. Cut to the print range, a fill
        // over whole columns would look like an ordinary one.
        for (const tbRangeStyle& record : fView.GetRangeStyleList().FindOverlapping(fRange)) {
            if (Fills(record.GetStyle().GetBackColor()) && !IsOfWholeLines(record.GetRange()))
                Add(record.GetRange());
        }
    }

    tbTabulon& fView;
    const tbRange& fRange;
    const PageRuns& fColumns;
    const PageRuns& fRows;
    // Used only to measure texts, and kept here so that one painter serves all cells.
    VComputingPainter fPainter;
    std::vector<UsedPages::Block> fBlocks;
    std::vector<Edge> fEdges;
    std::vector<int64_t> fInRepeatedColumns; ///< Row pages.
    std::vector<int64_t> fInRepeatedRows;    ///< Column pages.
};

} // namespace

UsedPages UsedPages::All(const PageRuns& columns, const PageRuns& rows)
{
    // With no pages in one direction, the block below would end at page -1.
    if (columns.GetCount() == 0 || rows.GetCount() == 0)
        return UsedPages({});
    return UsedPages({{0, rows.GetCount() - 1, 0, columns.GetCount() - 1}});
}

UsedPages UsedPages::Find(tbTabulon& view, const tbRange& range, const PageRuns& columns, const PageRuns& rows)
{
    Finder finder(view, range, columns, rows);
    std::vector<Block> blocks = finder.Run();
    // Lines between column pages 1 and 2 on row pages 0 and 1 show how this works: if page 2 of
    // row page 0 is used, the line shows there and adds nothing, while on row page 1, with neither
    // side used, page 1 is added.
    if (!finder.GetEdges().empty()) {
        // A line shows on a page that is printed anyway where there is one, else on the one before it.
        const UsedPages others(blocks);
        for (const auto& [before, after, vertical] : finder.GetEdges()) {
            const int64_t from = vertical ? before.fTop : before.fLeft;
            const int64_t to = vertical ? before.fBottom : before.fRight;
            for (int64_t along = from; along <= to; ++along) {
                const bool shown = vertical ? others.Holds(along, before.fLeft) || others.Holds(along, after.fLeft)
                                            : others.Holds(before.fTop, along) || others.Holds(after.fTop, along);
                if (shown)
                    continue;
                if (vertical)
                    blocks.push_back({along, along, before.fLeft, before.fLeft});
                else
                    blocks.push_back({before.fTop, before.fTop, along, along});
            }
        }
    }
    // A range that has pages prints at least its first one.
    if (blocks.empty() && columns.GetCount() > 0 && rows.GetCount() > 0)
        blocks.push_back({0, 0, 0, 0});
    return UsedPages(std::move(blocks));
}

UsedPages::UsedPages(std::vector<Block> blocks)
{
    // Sweeps down the row pages: between two edges of blocks the same blocks are met, and their column pages merge.
    std::vector<int64_t> edges;
    // The end is stored as one past the block, so each pair of neighbouring edges encloses row
    // pages that all meet the same blocks. Blocks {0, 4, 0, 0} and {2, 2, 1, 3} give the edges 0,
    // 2, 3 and 5.
    for (const Block& block : blocks) {
        edges.push_back(block.fTop);
        edges.push_back(block.fBottom + 1);
    }
    std::ranges::sort(edges);
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::ranges::sort(blocks, {}, &Block::fTop);

    // Points into `blocks`, which must not be changed or sorted again during the sweep.
    std::vector<const Block*> met;
    auto next = blocks.begin();
    for (size_t edge = 0; edge + 1 < edges.size(); ++edge) {
        const int64_t top = edges[edge];
        std::erase_if(met, [&](const Block* block) { return block->fBottom < top; });
        for (; next != blocks.end() && next->fTop == top; ++next)
            met.push_back(&*next);
        std::vector<Span> spans;
        for (const Block* block : met)
            spans.emplace_back(block->fLeft, block->fRight);
        std::ranges::sort(spans);
        std::vector<Span> merged;
        for (const Span& span : spans) {
            if (!merged.empty() && span.first <= merged.back().second + 1)
                merged.back().second = std::max(merged.back().second, span.second);
            else
                merged.push_back(span);
        }
        // Row pages in a gap between blocks get no strip.
        if (merged.empty())
            continue;
        const int64_t bottom = edges[edge + 1] - 1;
        // An edge need not change the column pages, as when a block ends inside a wider one.
        // Joining such neighbours keeps the strips few.
        if (!fStrips.empty() && fStrips.back().fBottom + 1 == top && fStrips.back().fColumns == merged) {
            fStrips.back().fBottom = bottom;
            continue;
        }
        int64_t across = 0;
        for (const auto& [left, right] : merged)
            across += right - left + 1;
        fStrips.push_back({top, bottom, std::move(merged), across, 0});
    }
    // The example above gives three strips with 1, 4 and 1 pages across. They start at numbers 0,
    // 2 and 6, and the count is 8. As no strip is empty, these starts strictly rise, and Get
    // relies on that.
    for (Strip& strip : fStrips) {
        strip.fBefore = fCount;
        fCount += (strip.fBottom - strip.fTop + 1) * strip.fAcross;
    }
}

bool UsedPages::Holds(int64_t rowPage, int64_t columnPage) const
{
    // The search finds the first strip that starts below the page, so only the one before it can
    // hold the page. The spans are searched in the same way.
    const auto strip = std::ranges::upper_bound(fStrips, rowPage, {}, &Strip::fTop);
    if (strip == fStrips.begin() || std::prev(strip)->fBottom < rowPage)
        return false;
    const std::vector<Span>& spans = std::prev(strip)->fColumns;
    const auto span = std::ranges::upper_bound(spans, columnPage, {}, &Span::first);
    return span != spans.begin() && std::prev(span)->second >= columnPage;
}

// `n` must be from 0 to one less than GetCount; without strips there is nothing to step back to.
// In the constructor's example, 4 falls in the strip that starts at 2, with index 2, and gives row
// page 2 and column page 2.
std::pair<int64_t, int64_t> UsedPages::Get(int64_t n) const
{
    const auto strip = std::prev(std::ranges::upper_bound(fStrips, n, {}, &Strip::fBefore));
    const int64_t index = n - strip->fBefore;
    int64_t across = index % strip->fAcross;
    for (const auto& [left, right] : strip->fColumns) {
        if (across <= right - left)
            return {strip->fTop + index / strip->fAcross, left + across};
        across -= right - left + 1;
    }
    // The spans add up to `fAcross`, so for a valid `n` the loop has already returned.
    return {strip->fTop + index / strip->fAcross, strip->fColumns.back().second};
}
