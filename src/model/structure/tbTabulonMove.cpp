// Moving a block of cells, and shifting the rest of its rows or columns to insert and delete cells. The cost follows
// the occupied cells, not the block's size.
#include "model/LanguageError.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/structure/BlockMove.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbInputFilterList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "model/tbTabulon.h"
#include "model/undo/BlockSnapshot.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/tbUndoMgr.h"
#include "platform/base/Saturate.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr int32_t kMoveCellsCommand = 124;

bool IsHorizontal(TBCellMoveMode mode)
{
    return mode == TBCellMoveMode::kShiftLeft || mode == TBCellMoveMode::kShiftRight;
}

bool IsInsertion(TBCellMoveMode mode)
{
    return mode == TBCellMoveMode::kShiftDown || mode == TBCellMoveMode::kShiftRight;
}

/// The corner stays, even beyond the sheet: it marks the end of a deleted band.
tbRange CutToSheet(const tbTabulon& view, const tbRange& range)
{
    return {range.GetLeft(), range.GetTop(), std::min(range.GetRight(), view.GetCellColCount()),
            std::min(range.GetBottom(), view.GetCellRowCount())};
}

/// The last column of the range that has a record, and the last row that those columns use.
tbCell FindLastUsed(const tbTabulon& view, const tbRange& range)
{
    tbCell last;
    for (int32_t column = range.GetLeft() - 1; view.GetCellColsList()->Next(column) && column <= range.GetRight();)
        last = {column, std::max(last.fRow, view.FindVCol(column)->GetLastRow())};
    return last;
}

/// What a shift has to carry: the used part of the source, and at least as much as the gap that it opens or closes.
tbRange FindShiftedArea(const tbTabulon& view, tbRange source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode)
{
    const tbCell last = FindLastUsed(view, source);
    if (IsInsertion(mode) && (last.fRow < source.GetTop() || source.IsEmpty()))
        return {};
    const auto gapEnd = [](int64_t start, int64_t to) { return Saturate<int32_t>(start + std::abs(to - start) - 1); };
    if (IsHorizontal(mode))
        source.SetRight(std::max(last.fColumn, gapEnd(source.GetLeft(), toColumn)));
    else
        source.SetBottom(std::max(std::min(last.fRow, source.GetBottom()), gapEnd(source.GetTop(), toRow)));
    return source;
}

tbStyle GetLaidStyle(const tbTabulon& view, int32_t column, int32_t row)
{
    const tbCellData* data = view.GetCellData(column, row);
    tbStyle style = data && data->GetStyle() ? data->GetStyle()->GetStyle() : tbStyle();
    if (tbStyle beneath; view.GetCellRangeStyle(beneath, column, row, false))
        style.Merge(beneath);
    return style;
}

/// The styles along the source's leading edge, as strips over the gap that an insertion opens.
std::vector<tbRangeStyle> GatherGapStyles(const tbTabulon& view, const tbRange& source, int32_t toColumn, int32_t toRow,
                                          bool horizontal)
{
    const auto styleAt = [&](int32_t line) {
        return horizontal ? GetLaidStyle(view, source.GetLeft(), line) : GetLaidStyle(view, line, source.GetTop());
    };
    const int32_t firstLine = horizontal ? source.GetTop() : source.GetLeft();
    const int32_t lastLine = horizontal ? source.GetBottom() : source.GetRight();
    if (lastLine < firstLine)
        return {};

    // The look along the edge changes only where a range style or a cell with a style of its own begins or ends, so
    // the walk goes from one such place to the next, however long the edge.
    const tbRange edge = horizontal ? tbRange(source.GetLeft(), firstLine, source.GetLeft(), lastLine)
                                    : tbRange(firstLine, source.GetTop(), lastLine, source.GetTop());
    const int64_t end = int64_t{lastLine} + 1;
    std::vector<int64_t> bounds{firstLine, end};
    const auto addSpan = [&](int64_t first, int64_t last) {
        bounds.push_back(std::clamp<int64_t>(first, firstLine, end));
        bounds.push_back(std::clamp<int64_t>(last + 1, firstLine, end));
    };
    for (const tbRangeStyle& record : view.GetRangeStyleList().FindOverlapping(edge)) {
        const tbRange& styled = record.GetRange();
        addSpan(horizontal ? styled.GetTop() : styled.GetLeft(), horizontal ? styled.GetBottom() : styled.GetRight());
    }
    for (auto cells = tbCellDataIterator::WithOwnStyle(view, edge); cells.Next();)
        addSpan(horizontal ? cells.GetRow() : cells.GetColumn(), horizontal ? cells.GetRow() : cells.GetColumn());
    std::ranges::sort(bounds);
    bounds.erase(std::ranges::unique(bounds).begin(), bounds.end());

    std::vector<tbRangeStyle> strips;
    const auto addStrip = [&](int32_t first, int32_t last, const tbStyle& style) {
        if (!style.IsSubOf(view.GetDefaultStyle()))
            strips.emplace_back(horizontal ? tbRange(source.GetLeft(), first, toColumn - 1, last)
                                           : tbRange(first, source.GetTop(), last, toRow - 1),
                                style);
    };
    // Neighbouring stretches of the same look make one strip.
    auto runFirst = static_cast<int32_t>(bounds.front());
    tbStyle runStyle = styleAt(runFirst);
    for (size_t part = 1; part + 1 < bounds.size(); ++part) {
        const auto first = static_cast<int32_t>(bounds[part]);
        tbStyle style = styleAt(first);
        if (style == runStyle)
            continue;
        addStrip(runFirst, first - 1, runStyle);
        runFirst = first;
        runStyle = std::move(style);
    }
    addStrip(runFirst, lastLine, runStyle);
    return strips;
}

/// The strips of an opened gap go down first, so that a range style reaching over the insertion point grows into it.
void MoveRangeStyles(tbTabulon& view, const tbRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode,
                     const std::vector<tbRangeStyle>& gapStyles)
{
    // A shift carries the whole width of its lines: after a deletion only from the source on, since what lay before
    // it stays, but after an insertion also what reaches over the insertion point, which so grows into the gap.
    tbRange carried = source;
    if (IsHorizontal(mode)) {
        carried.SetRight(kOpenBound);
        if (IsInsertion(mode))
            carried.SetLeft(1);
    } else if (mode != TBCellMoveMode::kMove) {
        carried.SetBottom(kOpenBound);
        if (IsInsertion(mode))
            carried.SetTop(1);
    }

    tbRangeStyleList& list = view.GetRangeStyleList();
    const auto records = source.IsEmpty() ? std::vector<tbRangeStyle>() : list.FindOverlapping(source);
    for (const tbRange& vacated : {GetDeletedBand(source, toColumn, toRow, mode), source}) {
        if (!vacated.IsEmpty())
            view.ClearRangeStyle(vacated, tbStyle::kEverything);
    }
    // Straight into the list, never as own styles however small: the own styles that came with the cells must stay on
    // top, and undoing the move drops the gap's cells, so that redoing would miss them.
    for (const tbRangeStyle& strip : gapStyles)
        list.AddRangeStyle(view.GetDefaultStyle(), strip.GetRange(), strip.GetStyle());
    for (const tbRangeStyle& record : records) {
        tbRange range = record.GetRange();
        range.Intersect(carried);
        range.SetPosByOffset(toColumn - source.GetLeft(), toRow - source.GetTop());
        range.Intersect(view.GetSheetRange());
        if (!range.IsEmpty())
            list.AddRangeStyle(view.GetDefaultStyle(), range, record.GetStyle());
    }
}

/// The cells whose styles a move or a shift may change: from the block to where it goes, and for a shift, the rest of
/// the lines that it shifts.
tbRange ReachOfMove(const tbRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode)
{
    if (mode != TBCellMoveMode::kMove && IsHorizontal(mode))
        return {1, source.GetTop(), kOpenBound, source.GetBottom()};
    if (mode != TBCellMoveMode::kMove)
        return {source.GetLeft(), 1, source.GetRight(), kOpenBound};
    const int64_t right = int64_t{toColumn} + (source.GetRight() - source.GetLeft());
    const int64_t bottom = int64_t{toRow} + (source.GetBottom() - source.GetTop());
    return {std::min(source.GetLeft(), toColumn), std::min(source.GetTop(), toRow),
            Saturate<int32_t>(std::max<int64_t>(source.GetRight(), right)),
            Saturate<int32_t>(std::max<int64_t>(source.GetBottom(), bottom))};
}

/// The lists that a move changes, as they were: copied before the move, and exchanged with the document's to put them
/// back, which needs no memory.
class ListsBefore {
public:
    explicit ListsBefore(const tbTabulon& view)
        : fNames(view.GetCellNamesList())
        , fEdges(view.GetEdgeList())
        , fRangeStyles(std::make_unique<tbRangeStyleList>(view.GetRangeStyleList()))
    {
    }

    /// Once.
    void PutBack(tbTabulon& view) noexcept
    {
        std::swap(view.GetCellNamesList(), fNames);
        view.GetEdgeList().Swap(fEdges);
        tbTabulon::Formatting formatting;
        formatting.rangeStyles = std::move(fRangeStyles);
        view.ExchangeFormatting(formatting);
        view.SetDirtyDocument(true);
        // The names are those that the formulas were computed with: a refresh that fails leaves their results right.
        static_cast<void>(TryTwiceForMemory([&] { view.SetRefreshsDirty(); }));
    }

private:
    tbCellNameList fNames;
    tbEdgeList fEdges;
    std::unique_ptr<tbRangeStyleList> fRangeStyles;
};

/// A move of cells that is done whole or taken back. Everything that it needs is gathered before the first change: the
/// cells that leave the sheet or that the block covers go first, with their undo, and then the carried cells go all
/// at once, whole or not at all. A failure after that sends them back the same way and gives back those that went.
class CellCarry {
public:
    CellCarry(tbTabulon& view, const tbRange& area, const tbRange& destination)
        : fView(view)
        , fSelection(view, TBUndoName::kNone)
        , fGroupStart(view.GetUndoManager().CountGrouped())
        , fColumns(destination.GetLeft() - area.GetLeft())
        , fRows(destination.GetTop() - area.GetTop())
    {
        const tbRange sheet = view.GetSheetRange();
        for (tbCellDataIterator cells(view, area); tbCellData* data = cells.Next();) {
            const tbCell from{cells.GetColumn(), cells.GetRow()};
            fCarriesControls |= data->HasFrames();
            if (sheet.Contains(Saturate<int32_t>(int64_t{from.fColumn} + fColumns),
                               Saturate<int32_t>(int64_t{from.fRow} + fRows)))
                fCarried.push_back({from.fColumn, from.fRow, data});
            else
                fLeaving.push_back(from);
        }
        for (tbCellDataIterator cells(view, destination); cells.Next();) {
            if (!area.Contains(cells.GetColumn(), cells.GetRow()))
                fLeaving.push_back({cells.GetColumn(), cells.GetRow()});
        }
        if (view.IsIgnoring())
            fOwnUndo.reserve(fLeaving.size());
        else
            view.GetUndoManager().ReserveGrouped(fLeaving.size() + 1);
    }
    CellCarry(const CellCarry&) = delete;

    /// The cells that go leave their undo in the open group, where the record of the move follows them.
    void Carry()
    {
        for (const tbCell& cell : fLeaving) {
            auto undo = std::make_unique<tbUndoCellValue>(fView, cell.fColumn, cell.fRow, true);
            fView.SetCellData(cell.fColumn, cell.fRow, nullptr);
            fView.IsIgnoring() ? fOwnUndo.push_back(std::move(undo)) : fView.AddUndo(std::move(undo));
            ++fLeft;
        }
        if (fView.IsInputOpen() && CarriesCurrentCell())
            fView.EndInput(true);
        fView.MoveVCells(fCarried, fColumns, fRows, fCarriedBack);
        fMoved = true;
        if (!fCarried.empty())
            fView.SetDirtyDocument(true);
        if (fCarriesControls)
            fView.DoRowsHeightChanged(RedrawMode::kInvalidate);
    }

    /// Puts the cells back, forgets what was recorded since the move began, and rethrows. When some of it can't be put
    /// back, the undo and redo lists are emptied and kNotPutBackWhole says so.
    [[noreturn]] void TakeBack()
    {
        bool whole = fCarriedBack;
        const auto put = [&](auto step) {
            try {
                step();
            } catch (...) {
                whole = false;
            }
        };
        tbUndoMgr& undo = fView.GetUndoManager();
        if (!undo.IsIgnoring())
            undo.ForgetGroupedAfter(fGroupStart + static_cast<int32_t>(fLeft));
        if (fMoved) {
            // The cells now lie where they went, in the same order.
            for (VCellView::MovingCell& cell : fCarried) {
                cell.column += fColumns;
                cell.row += fRows;
            }
            // A carry that fails has moved nothing, and is tried once more; so is each record.
            bool back = true;
            whole &= TryTwiceForMemory([&] { fView.MoveVCells(fCarried, -fColumns, -fRows, back); });
            whole = whole && back;
        }
        if (undo.IsIgnoring()) {
            while (!fOwnUndo.empty()) {
                whole &= UndoneOrUnchanged(*fOwnUndo.back(), fView);
                fOwnUndo.pop_back();
            }
        } else {
            undo.TakeBackGroupedAfter(fView, fGroupStart);
        }
        // Giving a cell back goes to it.
        whole &= UndoneOrUnchanged(fSelection, fView);
        if (fCarriesControls)
            put([&] { fView.DoRowsHeightChanged(RedrawMode::kInvalidate); });
        if (!whole) {
            undo.Reset();
            throw TBLanguageErrorKind::kNotPutBackWhole;
        }
        throw;
    }

private:
    bool CarriesCurrentCell() const
    {
        return std::ranges::any_of(fCarried, [&](const VCellView::MovingCell& cell) {
            return fView.IsCurrentCell(cell.column, cell.row)
                   || fView.IsCurrentCell(cell.column + fColumns, cell.row + fRows);
        });
    }

    tbTabulon& fView;
    tbUndoSelection fSelection;
    int32_t fGroupStart;
    int32_t fColumns;
    int32_t fRows;
    /// Column by column, each from the top, as the cells lie before the move.
    std::vector<VCellView::MovingCell> fCarried;
    std::vector<tbCell> fLeaving;
    /// While recording is ignored, as when an action is replayed, the undo of the cells that went is kept here until
    /// the move is done.
    std::vector<std::unique_ptr<tbUndo>> fOwnUndo;
    size_t fLeft = 0;
    bool fMoved = false;
    /// False when a carry that failed could not put every cell back.
    bool fCarriedBack = true;
    bool fCarriesControls = false;
};

} // namespace

void tbTabulon::MoveCells()
{
    if (fSelection.empty() || fSelection.size() > 2 || !HasCurrentCell())
        return;
    const VCellRange source = fSelection[0].Contains(fCurrentColumn, fCurrentRow) ? fSelection.back() : fSelection[0];
    {
        const StUndoGroup group(*this, TBUndoName::kMoveCells);
        RecordUndo<tbUndoStyle>();
        RecordUndo<tbUndoBorder>();
        RecordUndo<tbUndoCellName>();
        RecordUndo<tbUndoSelection>(TBUndoName::kSelection);
        MoveCells(source, fCurrentColumn, fCurrentRow, TBCellMoveMode::kMove);
    }
    CheckRedraw();
    SetRepeatCommand(kMoveCellsCommand, nullptr);
}

void tbTabulon::MoveCells(const VCellRange& block, int32_t toColumn, int32_t toRow, TBCellMoveMode mode)
{
    const tbRange source = CutToSheet(*this, block);
    if (fInputOpen)
        EndInput(false);
    if (toColumn == source.GetLeft() && toRow == source.GetTop())
        return;

    std::vector<tbRangeStyle> gapStyles;
    if (IsInsertion(mode))
        gapStyles = GatherGapStyles(*this, source, toColumn, toRow, IsHorizontal(mode));
    // The caller's undo gives back the lists when the move fails; without one, they are kept here, with the own
    // styles of the cells that the move may strip, which the cells don't take back with them.
    std::optional<ListsBefore> lists;
    std::optional<RangeStyleSnapshot> ownStyles;
    if (IsIgnoring()) {
        lists.emplace(*this);
        ownStyles.emplace(*this, ReachOfMove(source, toColumn, toRow, mode));
    }
    // The cells go last, and take themselves back when they can't go whole.
    try {
        GetCellNamesList().MoveCells(*this, source, toColumn, toRow, mode);
        GetEdgeList().MoveCells(*this, source, toColumn, toRow, mode);
        MoveRangeStyles(*this, source, toColumn, toRow, mode, gapStyles);
        MoveCellsData(source, toColumn, toRow, mode);
    } catch (...) {
        if (lists)
            lists->PutBack(*this);
        // Without the memory to lay them back, twice, the own styles say so unless they are as they were.
        if (ownStyles)
            ownStyles->PutBack();
        throw;
    }
    // Formulas that use names follow them even when no cell has moved.
    SetRefreshsDirty();
    SetDirtyDocument(true);
}

void tbTabulon::MoveCellsData(const tbRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode)
{
    tbRange area = CutToSheet(*this, source);
    if (mode != TBCellMoveMode::kMove)
        area = FindShiftedArea(*this, area, toColumn, toRow, mode);
    if (area.IsEmpty() || (toColumn == area.GetLeft() && toRow == area.GetTop()))
        return;
    tbRange destination = area;
    destination.SetPosByOffset(toColumn - area.GetLeft(), toRow - area.GetTop());
    MoveArea(area, destination, mode);
}

void tbTabulon::MoveArea(const tbRange& area, const tbRange& destination, TBCellMoveMode mode)
{
    ComputeNow(false);
    SetTargetsOfRangeDirty(area);
    SetTargetsOfRangeDirty(destination);

    const StUndoGroup group(*this);
    CellCarry carry(*this, area, destination);
    auto record = std::make_unique<tbUndoMoveCellsData>(*this, area, destination, mode);
    try {
        carry.Carry();
        // The group has room for it.
        AddUndo(std::move(record));
        MoveFormulaReferences(area, destination,
                              GetDeletedBand(area, destination.GetLeft(), destination.GetTop(), mode));
    } catch (...) {
        carry.TakeBack();
    }
    // A failure from here on finds the move whole, and its undo in the group.
    CheckRedraw();
}
