// Search and replace. A text is looked for in the stored cells, column by column, and then in the linked range; a
// style alone in the resolved styles of the stored cells and of the range styles' cells.
#include "formula/tbCellFormula.h"
#include "model/HostLanguage.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellLinked.h"
#include "model/cells/tbCellValue.h"
#include "model/linked/tbLinkedRange.h"
#include "model/ranges/RangePieces.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/tbUndoMgr.h"
#include "sheetview/WithoutUndo.h"
#include "sheetview/search/SearchRequests.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int32_t kMostReplacementsInCell = 1000;
constexpr size_t kMostMergedRuns = 1000;
constexpr tbCell kFirstCell{1, 1};

bool IsEven(int32_t row)
{
    return row % 2 == 0;
}

/// Walks the cells that match. A visitor answers true to stop there, and the walk then answers that cell.
class TextSearch {
public:
    TextSearch(tbTabulon& view, tbSearchText& text, const tbSearchStyle* style)
        : fView(view)
        , fText(text)
        , fStyle(style)
    {
        text.CompleteFormula();
    }

    template <class Visit>
    std::optional<tbCell> WalkStoredCells(tbCell start, Visit visit)
    {
        if (start.fColumn < 1)
            start = kFirstCell;
        const tbRange startColumn(start.fColumn, std::max(start.fRow, 1), start.fColumn, kOpenBound);
        if (const auto found = WalkRange(startColumn, visit); found || start.fColumn == kOpenBound)
            return found;
        return WalkRange({start.fColumn + 1, 1, kOpenBound, kOpenBound}, visit);
    }

    template <class Visit>
    std::optional<tbCell> WalkLinkedCells(Visit visit)
    {
        if (!fView.GetLinkedRange() || fText.IsFormulas())
            return std::nullopt;
        const int32_t lastColumn = fView.GetLinkedRange()->GetLastColumn();
        for (int32_t column = 1; column <= lastColumn; ++column) {
            if (!fView.IsLinkedRangeColumn(column))
                continue;
            for (int32_t row = fView.GetFirstLinkedRow(); row <= fView.GetLastLinkedRow(); ++row) {
                if (TakeText(fView.GetCellValue(column, row)) && Matches(column, row) && visit(tbCell{column, row}))
                    return tbCell{column, row};
            }
        }
        return std::nullopt;
    }

    /// Of the cell that was looked at last.
    VText& GetCellText() { return fCellText; }
    /// For a replacement in values, which can't rebuild a formula from its result: formulas aren't read, so that
    /// they aren't computed only to be passed over.
    void PassOverFormulas() { fPassOverFormulas = !fText.IsFormulas(); }

private:
    template <class Visit>
    std::optional<tbCell> WalkRange(const tbRange& range, Visit visit)
    {
        for (tbCellDataIterator cells(fView, range); tbCellData* data = cells.Next();) {
            const tbCell cell{cells.GetColumn(), cells.GetRow()};
            if (fPassOverFormulas && data->IsAFormula())
                continue;
            if (ReadText(*data, cell) && Matches(cell.fColumn, cell.fRow) && visit(cell))
                return cell;
        }
        return std::nullopt;
    }

    bool ReadText(tbCellData& data, tbCell cell)
    {
        if (fText.IsFormulas())
            return data.IsAFormula() && data.GetEditString(fCellText, fView, cell.fColumn, cell.fRow);
        // A text of the cell's own comes straight from its characters, as its string form, which ends at a zero.
        if (const std::optional<TextChars> text =
                data.IsAValue() ? static_cast<tbCellValue&>(data).GetText() : std::nullopt) {
            text->CopyTo(fCellText, text->LengthBeforeZero());
            return true;
        }
        return TakeText(data.GetValueClone(fView, cell.fColumn, cell.fRow));
    }

    bool TakeText(std::unique_ptr<VValue> value)
    {
        fCellText.Clear();
        if (value)
            fCellText.FromValue(*value);
        return value != nullptr;
    }

    bool Matches(int32_t column, int32_t row) const
    {
        if (!fText.Matches(fCellText))
            return false;
        if (!fStyle)
            return true;
        tbStyle style;
        fView.GetCellStyle(style, column, row, true);
        return fStyle->Matches(style, IsEven(row));
    }

    tbTabulon& fView;
    const tbSearchText& fText;
    const tbSearchStyle* fStyle;
    VText fCellText;
    bool fPassOverFormulas = false;
};

bool ComesBefore(tbCell first, tbCell second)
{
    return std::pair(first.fColumn, first.fRow) < std::pair(second.fColumn, second.fRow);
}

/// Visits `whole` less the cells of `holes` (sorted column by column), in pieces: whole columns where it can.
template <class Visit>
void ForEachPieceWithout(const tbRange& whole, std::span<const tbCell> holes, Visit visit)
{
    int32_t column = whole.GetLeft();
    for (size_t i = 0; i < holes.size();) {
        const int32_t holed = holes[i].fColumn;
        if (holed > column)
            visit(tbRange(column, whole.GetTop(), holed - 1, whole.GetBottom()));
        int32_t top = whole.GetTop();
        for (; i < holes.size() && holes[i].fColumn == holed; ++i) {
            if (holes[i].fRow > top)
                visit(tbRange(holed, top, holed, holes[i].fRow - 1));
            top = holes[i].fRow + 1;
        }
        if (top <= whole.GetBottom())
            visit(tbRange(holed, top, holed, whole.GetBottom()));
        column = holed + 1;
    }
    if (column <= whole.GetRight())
        visit(tbRange(column, whole.GetTop(), whole.GetRight(), whole.GetBottom()));
}

/// A style alone is looked for in each cell's resolved style, over the cells that hold something or have a style:
/// the stored cells one by one, and the cells of a range style that have none of their own all at once.
class StyleSearch {
public:
    StyleSearch(const tbTabulon& view, const tbSearchStyle& style)
        : fView(view)
        , fStyle(style)
    {
    }

    /// The first match after `start`, column by column and down each column; never the start cell itself.
    std::optional<tbCell> FindAfter(tbCell start) const
    {
        if (start.fColumn < 1)
            start = {1, 0};
        start.fRow = std::max(start.fRow, 0);
        std::optional<tbCell> found = FindStoredCellAfter(start);
        for (const tbRangeStyle& record : fView.GetRangeStyleList().Items()) {
            if (const auto inRange = FindInRangeAfter(record, start, found);
                inRange && (!found || ComesBefore(*inRange, *found)))
                found = inRange;
        }
        return found;
    }

    /// The rows that the ranges of `FindAll` take apart, one range or more each: those of the records that match in
    /// rows of one parity only.
    int64_t CountRowsApart() const
    {
        int64_t rows = 0;
        for (const tbRangeStyle& record : fView.GetRangeStyleList().Items()) {
            const tbRange range = OverlapOf(record.GetRange(), fView.GetSheetRange());
            if (const Parities parities = MatchesRecord(record); !range.IsEmpty() && parities.even != parities.odd)
                rows += int64_t{range.GetBottom()} - range.GetTop() + 1;
        }
        return rows;
    }

    /// Single cells go to `cells`, the parts of range styles to `ranges`.
    void FindAll(std::vector<tbCell>& cells, VCellRangeList& ranges) const
    {
        for (tbCellDataIterator walk(fView); tbCellData* data = walk.Next();) {
            if (const tbCell cell{walk.GetColumn(), walk.GetRow()}; IsOnItsOwn(*data, cell) && Matches(cell))
                cells.push_back(cell);
        }
        for (const tbRangeStyle& record : fView.GetRangeStyleList().Items())
            FindAllInRange(record, ranges);
    }

private:
    struct Parities {
        bool even;
        bool odd;
        bool Allow(int64_t row) const { return row % 2 == 0 ? even : odd; }
    };

    bool Matches(tbCell cell) const
    {
        tbStyle style;
        fView.GetCellStyle(style, cell.fColumn, cell.fRow, true);
        return fStyle.Matches(style, IsEven(cell.fRow));
    }

    /// A cell that no range style answers for: one with a style of its own, or outside them all.
    bool IsOnItsOwn(const tbCellData& data, tbCell cell) const
    {
        return data.GetStyle() || !fView.GetRangeStyleList().FindCellStyle(cell.fColumn, cell.fRow);
    }

    bool HasOwnStyle(int32_t column, int32_t row) const
    {
        const tbCellData* data = fView.GetCellData(column, row);
        return data && data->GetStyle();
    }

    Parities MatchesRecord(const tbRangeStyle& record) const
    {
        tbStyle style = record.GetStyle();
        fView.CompleteCellStyle(style);
        return {fStyle.Matches(style, true), fStyle.Matches(style, false)};
    }

    std::optional<tbCell> FindStoredCellAfter(tbCell start) const
    {
        const auto walk = [&](const tbRange& range) -> std::optional<tbCell> {
            for (tbCellDataIterator cells(fView, range); tbCellData* data = cells.Next();) {
                if (const tbCell cell{cells.GetColumn(), cells.GetRow()}; IsOnItsOwn(*data, cell) && Matches(cell))
                    return cell;
            }
            return std::nullopt;
        };
        if (start.fRow < kOpenBound) {
            if (auto found = walk({start.fColumn, start.fRow + 1, start.fColumn, kOpenBound}))
                return found;
        }
        return start.fColumn < kOpenBound ? walk({start.fColumn + 1, 1, kOpenBound, kOpenBound}) : std::nullopt;
    }

    /// Stops looking once it is past `before`.
    std::optional<tbCell> FindInRangeAfter(const tbRangeStyle& record, tbCell start, std::optional<tbCell> before) const
    {
        const tbRange range = OverlapOf(record.GetRange(), fView.GetSheetRange());
        if (range.IsEmpty() || range.GetRight() < start.fColumn || (before && range.GetLeft() > before->fColumn))
            return std::nullopt;
        const Parities parities = MatchesRecord(record);
        if (!parities.even && !parities.odd)
            return std::nullopt;
        for (int32_t column = std::max(range.GetLeft(), start.fColumn); column <= range.GetRight(); ++column) {
            if (before && column > before->fColumn)
                break;
            const int64_t first =
                column == start.fColumn ? std::max<int64_t>(range.GetTop(), int64_t{start.fRow} + 1) : range.GetTop();
            for (int64_t row = first; row <= range.GetBottom(); ++row) {
                if (parities.Allow(row) && !HasOwnStyle(column, static_cast<int32_t>(row)))
                    return tbCell{column, static_cast<int32_t>(row)};
            }
        }
        return std::nullopt;
    }

    /// Both parities give the range as a whole, less its cells that have styles of their own; one gives its rows.
    void FindAllInRange(const tbRangeStyle& record, VCellRangeList& ranges) const
    {
        const tbRange& whole = record.GetRange();
        const Parities parities = MatchesRecord(record);
        if (!parities.even && !parities.odd)
            return;
        std::vector<tbCell> holes;
        for (tbCellDataIterator styled = tbCellDataIterator::WithOwnStyle(fView, whole); styled.Next();)
            holes.push_back({styled.GetColumn(), styled.GetRow()});
        const auto add = [&](const tbRange& piece) { ranges.push_back(piece.ToVCellRange()); };
        if (parities.even && parities.odd)
            return ForEachPieceWithout(whole, holes, add);

        std::ranges::sort(holes, {}, [](tbCell cell) { return std::pair(cell.fRow, cell.fColumn); });
        auto hole = holes.begin();
        for (int64_t row = whole.GetTop(); row <= std::min(whole.GetBottom(), fView.GetCellRowCount()); ++row) {
            const auto line = static_cast<int32_t>(row);
            const auto end = std::find_if(hole, holes.end(), [&](tbCell cell) { return cell.fRow > line; });
            if (parities.Allow(row))
                ForEachPieceWithout(tbRange(whole.GetLeft(), line, whole.GetRight(), line), {hole, end}, add);
            hole = end;
        }
    }

    const tbTabulon& fView;
    const tbSearchStyle& fStyle;
};

/// A number, date or time whose new text still reads as one keeps its kind, as if the text were typed; anything else,
/// and every text, becomes a text.
std::unique_ptr<VValue> ReadAsBefore(tbTabulon& view, tbCell cell, tbCellData& data, VText text)
{
    const ValueKind before = data.GetValueKind(view, cell.fColumn, cell.fRow);
    if (before != kValueString && !text.IsEmpty() && !view.IsTextForced(cell.fColumn, cell.fRow)) {
        if (VValue* read = text.ConvertToBestKind(false); read != &text)
            return AdjustValueKind(std::unique_ptr<VValue>(read));
    }
    return std::make_unique<VText>(std::move(text));
}

/// The readers of the replaced cell are marked to compute again unless `marksLater`, when the caller marks them all
/// at once.
void ReplaceText(tbTabulon& view, tbCell cell, VText text, const tbReplaceText& request, bool marksLater)
{
    const auto [column, row] = cell;
    tbCellData& data = *view.GetCellData(column, row);
    text.Exchange(request.GetFindString(), request.GetReplaceString(), 1, kMostReplacementsInCell);

    if (data.IsAFormula()) {
        auto formula = std::make_unique<tbCellFormula>();
        formula->SetFormula(view, text, column, row);
        view.SetCellData(column, row, std::move(formula));
    } else if (data.IsLinked()) {
        static_cast<tbCellLinked&>(data).SetValue(view, ReadAsBefore(view, cell, data, std::move(text)));
    } else {
        view.SetCellData(column, row, std::make_unique<tbCellValue>(ReadAsBefore(view, cell, data, std::move(text))));
    }
    if (!marksLater)
        view.SetReadersDirty(column, row);
}

/// Only the parts that are replaced are laid over the cell: the others keep following its range and the defaults.
void ReplaceStyle(tbTabulon& view, tbCell cell, const tbStyle& present, const tbReplaceStyle& request)
{
    if (tbStyle changed; request.GetReplaceStyle(present, changed)) {
        tbStyle parts;
        request.GetReplaceStyle(tbStyle(), parts);
        view.AddRangeStyle(VCellRange::Cell(cell.fColumn, cell.fRow), parts);
        view.SetDirtyDocument(true);
    }
}

/// Disjoint ranges, each within one column.
VCellRangeList JoinIntoRuns(std::vector<tbCell> cells)
{
    std::ranges::sort(cells, {}, [](tbCell cell) { return std::pair(cell.fColumn, cell.fRow); });
    VCellRangeList runs;
    for (const auto [column, row] : cells) {
        if (!runs.empty() && runs.back().GetLeft() == column && runs.back().GetBottom() >= row - 1)
            runs.back().SetBottom(row);
        else
            runs.push_back(VCellRange::Cell(column, row));
    }
    return runs;
}

bool Report(std::optional<tbCell> found, int32_t& column, int32_t& row)
{
    if (found) {
        column = found->fColumn;
        row = found->fRow;
    }
    return found.has_value();
}

/// Replaces in the next cell that matches, and records its undo. A replacement of every cell pictures the styles only
/// once, before the first, and marks the readers of what it replaced once, after the last (`goToCell` false).
bool ReplaceInNextCell(tbTabulon& view, OwnUndo& undo, tbReplaceText* text, const tbReplaceStyle* style,
                       int32_t& column, int32_t& row, bool goToCell, bool recordStyles)
{
    tbStyle present;
    if (text) {
        // A formula can't be rebuilt from its result.
        const auto isReplaceable = [&](tbCell cell) {
            const tbCellData* data = view.GetCellData(cell.fColumn, cell.fRow);
            return data && data->IsAFormula() == text->IsFormulas();
        };
        TextSearch search(view, *text, style);
        search.PassOverFormulas();
        if (!Report(search.WalkStoredCells({column, row}, isReplaceable), column, row))
            return false;
        if (style && recordStyles)
            undo.Record<tbUndoStyle>();
        undo.Record<tbUndoCellValue>(column, row, goToCell, tbUndoCellValue::Change::kWriteThrough);
        ReplaceText(view, {column, row}, search.GetCellText(), *text, !goToCell);
        view.GetCellStyle(present, column, row, true);
    } else if (view.FindOne(nullptr, style, column, row, false)) {
        if (recordStyles)
            undo.Record<tbUndoStyle>();
        view.GetCellStyle(present, column, row, true);
    } else {
        return false;
    }
    if (style)
        ReplaceStyle(view, {column, row}, present, *style);
    view.CheckRedraw();
    return true;
}

} // namespace

bool tbTabulon::FindOne(tbSearchText* text, const tbSearchStyle* style, int32_t& column, int32_t& row, bool wrap)
{
    if (!text)
        return style && Report(StyleSearch(*this, *style).FindAfter({column, row}), column, row);

    const auto stop = [](tbCell) { return true; };
    TextSearch search(*this, *text, style);
    return Report(search.WalkStoredCells({column, row}, stop), column, row)
           || (wrap && Report(search.WalkStoredCells(kFirstCell, stop), column, row))
           || Report(search.WalkLinkedCells(stop), column, row);
}

void tbTabulon::FindAll(tbSearchText* text, const tbSearchStyle* style, std::vector<tbCell>& cells,
                        VCellRangeList& ranges)
{
    if (text) {
        const auto collect = [&](tbCell cell) {
            cells.push_back(cell);
            return false;
        };
        TextSearch search(*this, *text, style);
        search.WalkStoredCells(kFirstCell, collect);
        search.WalkLinkedCells(collect);
    } else if (style) {
        const StyleSearch search(*this, *style);
        // Rows of one parity go in a range each: over the largest sheet more than the machine can hold.
        CheckRoomForLines(search.CountRowsApart() / 2);
        search.FindAll(cells, ranges);
    }
}

bool tbTabulon::ReplaceOne(tbReplaceText* text, const tbReplaceStyle* style, int32_t& column, int32_t& row)
{
    const StUndoGroup group(*this);
    OwnUndo undo(*this);
    try {
        return ReplaceInNextCell(*this, undo, text, style, column, row, true, true);
    } catch (...) {
        undo.TakeBack();
        throw;
    }
}

std::vector<tbCell> tbTabulon::ReplaceAll(tbReplaceText& text, const tbReplaceStyle* style)
{
    const StUndoGroup group(*this);
    OwnUndo undo(*this);
    std::vector<tbCell> replaced;
    try {
        for (tbCell cell = kFirstCell;
             ReplaceInNextCell(*this, undo, &text, style, cell.fColumn, cell.fRow, false, replaced.empty());) {
            replaced.push_back(cell);
            if (cell.fRow < GetCellRowCount())
                ++cell.fRow;
            else if (cell.fColumn < GetCellColCount())
                cell = {cell.fColumn + 1, 1};
            else
                break;
        }
    } catch (...) {
        // What was replaced before the failure is marked before it is taken back, in case that fails too.
        try {
            SetReadersDirty(JoinIntoRuns(replaced));
        } catch (...) {
        }
        undo.TakeBack();
        throw;
    }
    // Each replaced cell marked on its own walks every range that holds it, so that totals running down a column
    // cost the square of its rows.
    SetReadersDirty(JoinIntoRuns(replaced));
    return replaced;
}

void tbTabulon::SelectFoundCells(std::vector<tbCell> cells)
{
    VCellRangeList runs = JoinIntoRuns(std::move(cells));
    // Adding a range compares it with every selected one. Very many, known to be disjoint, go in as they are.
    if (fSelection.empty() && runs.size() > kMostMergedRuns) {
        fSelection.assign(runs.begin(), runs.end() - 1);
        runs = {runs.back()};
    }
    if (!runs.empty())
        SelectCellRanges(runs, CellSelectionAction::kAdd, kAutoCell, kAutoCell, false);
}

void tbTabulon::SelectFoundRanges(const VCellRangeList& ranges)
{
    if (ranges.empty())
        return;
    // Adding a range compares it with every selected one and tells the host, which one at a time made 32,768 rows
    // take 53 s. All but the last go in together; the last goes in as a selection does, which keeps the selection in
    // the grid, the current cell where it is if it stays selected, and tells the host once.
    if (ranges.size() > 1) {
        VCellRange::AddEachTo({ranges.begin(), ranges.end() - 1}, fSelection.Edit());
        Redraw(RedrawMode::kInvalidate);
    }
    SelectCellRange(ranges.back(), CellSelectionAction::kAdd, kAutoCell, kAutoCell, true);
}
