// Search and replace. A text is looked for in the stored cells, column by column, and then in the linked range; a
// style alone in the range styles.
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

private:
    template <class Visit>
    std::optional<tbCell> WalkRange(const tbRange& range, Visit visit)
    {
        for (tbCellDataIterator cells(fView, range); tbCellData* data = cells.Next();) {
            const tbCell cell{cells.GetColumn(), cells.GetRow()};
            if (ReadText(*data, cell) && Matches(cell.fColumn, cell.fRow) && visit(cell))
                return cell;
        }
        return std::nullopt;
    }

    bool ReadText(tbCellData& data, tbCell cell)
    {
        if (fText.IsFormulas())
            return data.IsAFormula() && data.GetEditString(fCellText, fView, cell.fColumn, cell.fRow);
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
};

/// Never the start cell itself: in each range style, the cell to its right or else the one below.
std::optional<tbCell> FindByStyle(const tbTabulon& view, const tbSearchStyle& style, tbCell start)
{
    for (const tbRangeStyle& record : view.GetRangeStyleList().Items()) {
        const tbRange range = OverlapOf(record.GetRange(), view.GetSheetRange());
        const int32_t column = std::max(start.fColumn, range.GetLeft());
        const int32_t row = std::max(start.fRow, range.GetTop());
        if (range.IsEmpty() || !range.Contains(column, row))
            continue;
        if (column < range.GetRight() && style.Matches(record.GetStyle(), IsEven(row)))
            return tbCell{column + 1, row};
        if (row < range.GetBottom() && style.Matches(record.GetStyle(), !IsEven(row)))
            return tbCell{column, row + 1};
    }
    return std::nullopt;
}

void FindAllByStyle(const tbTabulon& view, const tbSearchStyle& style, VCellRangeList& ranges)
{
    for (const tbRangeStyle& record : view.GetRangeStyleList().Items()) {
        const tbRange& whole = record.GetRange();
        const bool even = style.Matches(record.GetStyle(), true);
        const bool odd = style.Matches(record.GetStyle(), false);
        if (even && odd)
            ranges.push_back(whole.ToVCellRange());
        if (even == odd)
            continue;
        for (int64_t row = whole.GetTop(); row <= std::min(whole.GetBottom(), view.GetCellRowCount()); ++row) {
            if (const auto line = static_cast<int32_t>(row); IsEven(line) == even)
                ranges.emplace_back(whole.GetLeft(), line, whole.GetRight(), line);
        }
    }
}

/// The apostrophe that marks a text which reads as a number is no part of that text.
bool HasAddedApostrophe(const tbCellData& data, const VString& text)
{
    const VValue* stored = data.IsAValue() ? static_cast<const tbCellValue&>(data).GetValue() : nullptr;
    return stored && stored->GetValueKind() == kValueString
           && static_cast<const VString*>(stored)->GetLength() < text.GetLength();
}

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

void ReplaceText(tbTabulon& view, tbCell cell, VText text, const tbReplaceText& request)
{
    const auto [column, row] = cell;
    tbCellData& data = *view.GetCellData(column, row);
    const bool isQuoted = HasAddedApostrophe(data, text);
    text.Exchange(request.GetFindString(), request.GetReplaceString(), 1, kMostReplacementsInCell);
    if (isQuoted)
        text.RemoveLeadingChar(u'\'');

    if (data.IsAFormula()) {
        auto formula = std::make_unique<tbCellFormula>();
        formula->SetFormula(view, text, column, row);
        view.SetCellData(column, row, std::move(formula));
    } else if (data.IsLinked()) {
        static_cast<tbCellLinked&>(data).SetValue(view, ReadAsBefore(view, cell, data, std::move(text)));
    } else {
        view.SetCellData(column, row, std::make_unique<tbCellValue>(ReadAsBefore(view, cell, data, std::move(text))));
    }
    view.SetReadersDirty(column, row);
}

void ReplaceStyle(tbTabulon& view, tbCell cell, const tbStyle& present, const tbReplaceStyle& request)
{
    if (tbStyle changed; request.GetReplaceStyle(present, changed)) {
        view.AddRangeStyle(VCellRange::Cell(cell.fColumn, cell.fRow), changed);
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
/// once, before the first.
bool ReplaceInNextCell(tbTabulon& view, tbReplaceText* text, const tbReplaceStyle* style, int32_t& column, int32_t& row,
                       bool goToCell, bool recordStyles)
{
    tbStyle present;
    if (text) {
        // A formula can't be rebuilt from its result.
        const auto isReplaceable = [&](tbCell cell) {
            const tbCellData* data = view.GetCellData(cell.fColumn, cell.fRow);
            return data && data->IsAFormula() == text->IsFormulas();
        };
        TextSearch search(view, *text, style);
        if (!Report(search.WalkStoredCells({column, row}, isReplaceable), column, row))
            return false;
        if (style && recordStyles)
            view.RecordUndo<tbUndoStyle>();
        view.RecordUndo<tbUndoCellValue>(column, row, goToCell, tbUndoCellValue::Change::kWriteThrough);
        ReplaceText(view, {column, row}, search.GetCellText(), *text);
        view.GetCellStyle(present, column, row, true);
    } else if (view.FindOne(nullptr, style, column, row, false)) {
        if (recordStyles)
            view.RecordUndo<tbUndoStyle>();
        view.GetCellRangeStyle(present, column, row, false);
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
        return style && Report(FindByStyle(*this, *style, {column, row}), column, row);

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
        FindAllByStyle(*this, *style, ranges);
    }
}

bool tbTabulon::ReplaceOne(tbReplaceText* text, const tbReplaceStyle* style, int32_t& column, int32_t& row)
{
    const StUndoGroup group(*this);
    return ReplaceInNextCell(*this, text, style, column, row, true, true);
}

std::vector<tbCell> tbTabulon::ReplaceAll(tbReplaceText& text, const tbReplaceStyle* style)
{
    const StUndoGroup group(*this);
    std::vector<tbCell> replaced;
    for (tbCell cell = kFirstCell;
         ReplaceInNextCell(*this, &text, style, cell.fColumn, cell.fRow, false, replaced.empty());) {
        replaced.push_back(cell);
        if (cell.fRow < GetCellRowCount())
            ++cell.fRow;
        else if (cell.fColumn < GetCellColCount())
            cell = {cell.fColumn + 1, 1};
        else
            break;
    }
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
