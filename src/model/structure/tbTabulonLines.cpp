// Inserting and deleting whole rows and columns. The lists that name lines by number follow first, then the grid moves,
// and last each cell learns of its new place.
//
// A change that runs out of memory part-way is taken back, the newest step first: everything that it needs is gathered
// before the first step, the steps that can fail come after those that can't, and each cell that has been told of
// the change is told of the opposite one. A deletion keeps what it removes in its undo, which the group puts back.
#include "core/containers/ReserveMore.h"
#include "model/LanguageError.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/linked/LinkedChange.h"
#include "model/linked/tbLinkedRange.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/LineUndo.h"
#include "model/undo/tbUndoMgr.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace {

using CellNotice = void (tbCellData::*)(tbTabulon&, int32_t column, int32_t row, int32_t first, int32_t last);

// The lists and the formulas must follow the band that the grid will really change. False when there is none.

bool FitInsertion(int32_t lineCount, int32_t& first, int32_t& count)
{
    count = std::min(count, kOpenBound - lineCount);
    if (first < 1 || count < 1)
        return false;
    first = std::min(first, lineCount + 1);
    return true;
}

bool FitDeletion(int32_t lineCount, int32_t first, int32_t& count)
{
    if (first < 1 || first > lineCount)
        return false;
    count = std::min(count, lineCount - first + 1);
    return count > 0;
}

int32_t LineCount(const tbTabulon& view, SheetAxis axis)
{
    return axis == SheetAxis::kRows ? view.GetCellRowCount() : view.GetCellColCount();
}

/// A cell that follows lines: where it is before the change and where the change takes it. Moving lines keeps the
/// cells' data where it is.
struct Follower {
    tbCellData* data;
    tbCell before;
    tbCell after;
};

/// The cells that will be told of the change, gathered before anything moves, in the order of the walk after it.
/// A deletion tells none of the cells that it removes.
std::vector<Follower> GatherFollowers(tbTabulon& view, SheetAxis axis, bool inserting, int32_t first, int32_t count)
{
    std::vector<Follower> cells;
    for (tbCellDataIterator walk = tbCellDataIterator::Watching(view); tbCellData* data = walk.Next();) {
        const tbCell before{walk.GetColumn(), walk.GetRow()};
        tbCell after = before;
        int32_t& line = axis == SheetAxis::kRows ? after.fRow : after.fColumn;
        if (inserting) {
            line += line >= first ? count : 0;
        } else if (line >= first) {
            if (line - first < count)
                continue;
            line -= count;
        }
        cells.push_back({data, before, after});
    }
    return cells;
}

/// Tells the gathered cells of a change, and the same cells of the opposite change when it must be taken back.
class Telling {
public:
    Telling(tbTabulon& view, const std::vector<Follower>& cells, int32_t first, int32_t count)
        : fView(view)
        , fCells(cells)
        , fFirst(first)
        , fLast(first + (count - 1))
    {
    }

    /// A cell that fails to follow is left as it was, and the cells before it as they are now.
    void Tell(CellNotice notice)
    {
        for (; fTold < fCells.size(); ++fTold) {
            const Follower& cell = fCells[fTold];
            (cell.data->*notice)(fView, cell.after.fColumn, cell.after.fRow, fFirst, fLast);
        }
        fView.SetTargetsOfRewrittenDirty();
        fView.SetDirtyDocument(true);
    }

    /// Once the grid is back as it was. False when a cell could not follow.
    bool TakeBack(CellNotice opposite) noexcept
    {
        bool whole = true;
        while (fTold > 0) {
            const tbCell at = fCells[--fTold].before;
            whole &= TryTwiceForMemory([&] {
                if (tbCellData* data = fView.GetCellData(at.fColumn, at.fRow))
                    (data->*opposite)(fView, at.fColumn, at.fRow, fFirst, fLast);
            });
        }
        return whole;
    }

private:
    tbTabulon& fView;
    const std::vector<Follower>& fCells;
    int32_t fFirst;
    int32_t fLast;
    size_t fTold = 0;
};

/// The lists that name lines by number, and the selection, as they were before a change. Copying them costs what
/// shifting them does.
class ListsBefore {
public:
    explicit ListsBefore(tbTabulon& view)
        : fNames(view)
        , fEdges(view)
        , fPrintRanges(view)
        , fSelection(view, TBUndoName::kNone)
        , fRangeStyles(view.GetRangeStyleList())
    {
        if (view.GetPictureList().GetCount() > 0)
            fAnchors = std::make_unique<tbUndoPictureAnchors>(view);
    }

    /// False when one of them could not be put back. Each is laid whole or not at all, and tried once more.
    bool PutBack(tbTabulon& view) noexcept
    {
        bool whole = true;
        for (tbUndo* list : std::initializer_list<tbUndo*>{&fNames, &fEdges, &fPrintRanges, &fSelection})
            whole = UndoneOrUnchanged(*list, view) && whole;
        whole = TryTwiceForMemory([&] { view.SetRangeStyleList(fRangeStyles); }) && whole;
        if (fAnchors)
            whole = UndoneOrUnchanged(*fAnchors, view) && whole;
        return whole;
    }

private:
    tbUndoCellName fNames;
    tbUndoBorder fEdges;
    tbUndoPrintArea fPrintRanges;
    tbUndoSelection fSelection;
    tbRangeStyleList fRangeStyles;
    std::unique_ptr<tbUndoPictureAnchors> fAnchors;
};

/// The own styles of the cells whose look the new lines take, which laying that look over the lines may strip.
std::vector<tbStyleCell> GatherOwnStyles(const tbTabulon& view, const VCellRange& model)
{
    std::vector<tbStyleCell> styles;
    for (tbCellDataIterator cells(view, model); const tbCellData* data = cells.Next();) {
        if (data->GetStyle())
            styles.push_back({cells.GetColumn(), cells.GetRow(), data->GetStyle()});
    }
    return styles;
}

template <class Change>
void ChangeLists(tbTabulon& view, Change change)
{
    change(view.GetCellNamesList());
    change(view.GetEdgeList());
    change(view.GetRangeStyleList());
    change(view.GetPictureList());
    change(view.GetPrinterSettings());
}

/// Lays the own styles of the model row's cells over the rows from `top` to `bottom`.
void SpreadRowStyles(tbTabulon& view, int32_t model, int32_t top, int32_t bottom)
{
    for (tbCellDataIterator cells(view, VCellRange::Rows(model, model)); const tbCellData* data = cells.Next();) {
        if (data->GetStyle())
            view.AddRangeStyle({cells.GetColumn(), top, cells.GetColumn(), bottom}, data->GetStyle(), false);
    }
}

/// The same for the columns from `first` up to the model: one range across them for each styled cell, which looks as a
/// range for each new cell would, at the cost of the model's cells alone.
void SpreadColumnStyles(tbTabulon& view, int32_t model, int32_t first)
{
    for (tbCellDataIterator cells(view, VCellRange::Columns(model, model)); const tbCellData* data = cells.Next();) {
        if (data->GetStyle() && first < model)
            view.AddRangeStyle({first, cells.GetRow(), model - 1, cells.GetRow()}, data->GetStyle(), false);
    }
}

/// Where the undo of a deletion goes: to the open group, or, while recording is ignored, to the deletion itself, which
/// keeps it only until it is done. An action that takes something out of the document as it is made always finds
/// room.
class Keeper {
public:
    explicit Keeper(tbTabulon& view, std::vector<std::unique_ptr<tbUndo>>* own = nullptr)
        : fView(view)
        , fOwn(own)
    {
    }

    template <class Action, class... Arguments>
    void Keep(Arguments&&... arguments)
    {
        if (fOwn)
            ReserveMore(*fOwn, 1);
        else
            fView.GetUndoManager().ReserveGrouped(1);
        auto action = std::make_unique<Action>(fView, std::forward<Arguments>(arguments)...);
        if (fOwn)
            fOwn->push_back(std::move(action));
        else
            fView.AddUndo(std::move(action));
    }

    /// The lists are kept aside by the deletion itself then.
    bool OwnsUndo() const { return fOwn != nullptr; }

private:
    tbTabulon& fView;
    std::vector<std::unique_ptr<tbUndo>>* fOwn;
};

void RecordLists(tbTabulon& view, Keeper& keeper)
{
    if (keeper.OwnsUndo())
        return;
    keeper.Keep<tbUndoCellName>();
    keeper.Keep<tbUndoBorder>();
    keeper.Keep<tbUndoStyle>();
    keeper.Keep<tbUndoPrintArea>();
    if (view.GetPictureList().GetCount() > 0)
        keeper.Keep<tbUndoPictureAnchors>();
}

void RecordCells(tbTabulon& view, Keeper& keeper, const tbRange& range)
{
    for (tbCellDataIterator cells(view, range); const tbCellData* data = cells.Next();) {
        if (!data->IsLinked())
            keeper.Keep<tbUndoCellValue>(cells.GetColumn(), cells.GetRow(), true);
    }
}

/// Both answer the place in the open group of the record that gives the lines back, which the deletion's own undo
/// doesn't hold.
int32_t RecordRowDeletion(tbTabulon& view, Keeper& keeper, int32_t first, int32_t count)
{
    RecordLists(view, keeper);
    RecordCells(view, keeper, VCellRange::Rows(first, first + (count - 1)));
    // The heights and the visibility of the rows, as runs of alike rows; then each row's header.
    keeper.Keep<tbUndoRowHeights>(first, first + (count - 1));
    for (int32_t row = first - 1; view.GetCellRowsList()->Next(row) && row - first < count;)
        keeper.Keep<tbUndoDeleteRow>(row);
    const int32_t band = view.GetUndoManager().CountGrouped();
    if (!keeper.OwnsUndo())
        view.RecordUndo<tbUndoDeleteRows>(first, count);
    return band;
}

int32_t RecordColumnDeletion(tbTabulon& view, Keeper& keeper, int32_t first, int32_t count)
{
    RecordLists(view, keeper);
    keeper.Keep<tbUndoColumnWidths>(first, first + (count - 1));
    for (int32_t column = first - 1; view.GetCellColsList()->Next(column) && column - first < count;) {
        keeper.Keep<tbUndoDeleteColumn>(column);
        RecordCells(view, keeper, VCellRange::Columns(column, column));
    }
    // The records above have taken their linked columns out of the range. Its record goes before the band's, which
    // a deletion that has not begun must not leave in the group.
    if (!keeper.OwnsUndo() && view.GetLinkedRange() && view.GetLinkedRange()->CanBeDeleted())
        view.RecordUndo<tbUndoDeleteLinkedRange>();
    const int32_t band = view.GetUndoManager().CountGrouped();
    if (!keeper.OwnsUndo())
        view.RecordUndo<tbUndoDeleteColumns>(first, count);
    return band;
}

/// Rows past 99,999,999 have a ninth digit, which headers made for eight would cut; measuring costs more than an
/// insertion, so it is done only then.
void FitRowHeadersPastEightDigits(tbTabulon& sheet)
{
    if (sheet.GetCellRowCount() > 99'999'999)
        sheet.FitRowHeadersToCount();
}

/// False when one of them could not be laid, even the second time.
bool PutBackOwnStyles(tbTabulon& view, const std::vector<tbStyleCell>& styles) noexcept
{
    bool whole = true;
    for (const tbStyleCell& cell : styles)
        whole = TryTwiceForMemory([&] { view.SetOwnStyle(cell.fColumn, cell.fRow, cell.fStyle); }) && whole;
    return whole;
}

/// What every change of lines keeps in order to be taken back: its band, the cells that it tells, and how many lines
/// there were before it.
struct LineChange {
    LineChange(tbTabulon& view, SheetAxis axis, bool inserting, int32_t first, int32_t count)
        : fView(view)
        , fAxis(axis)
        , fFirst(first)
        , fCount(count)
        , fCells(GatherFollowers(view, axis, inserting, first, count))
        , fTelling(view, fCells, first, count)
        , fLinesBefore(LineCount(view, axis))
    {
    }
    LineChange(const LineChange&) = delete;

    tbTabulon& fView;
    SheetAxis fAxis;
    int32_t fFirst;
    int32_t fCount;
    std::vector<Follower> fCells;
    Telling fTelling;
    int32_t fLinesBefore;
};

/// What an insertion needs in order to be taken back: the lists before it, the cells that it tells, and the own styles
/// of the cells whose look it spreads. All of it is gathered before the first change.
class Insertion : LineChange {
public:
    /// `model` holds the cells whose look the new lines take, or is null.
    Insertion(tbTabulon& view, SheetAxis axis, int32_t first, int32_t count, const VCellRange* model)
        : LineChange(view, axis, true, first, count)
        , fLists(view)
        , fModelStyles(model ? GatherOwnStyles(view, *model) : std::vector<tbStyleCell>())
        , fGroupStart(view.GetUndoManager().CountGrouped())
        , fNoted(view.GetUndoManager().HasUnrecordedChange())
    {
        view.GetUndoManager().NoteChange();
    }

    void TellCells() { fTelling.Tell(fAxis == SheetAxis::kRows ? &tbCellData::InsertRows : &tbCellData::InsertCols); }

    /// Puts back what the insertion changed, and rethrows. When some of it can't be put back, the undo and redo lists
    /// are emptied and kNotPutBackWhole says so.
    [[noreturn]] void TakeBack(bool linkedMoved)
    {
        const bool gridMoved = LineCount(fView, fAxis) > fLinesBefore;
        bool whole = true;
        try {
            if (fView.GetLinkedRange() && linkedMoved)
                fAxis == SheetAxis::kRows ? fView.GetLinkedRange()->DelRows(fFirst, fCount)
                                          : fView.GetLinkedRange()->KillColumns(fView, fFirst, fCount, true);
            if (gridMoved) {
                // The new lines go with what was laid over them.
                if (fAxis == SheetAxis::kRows)
                    fView.VCellView::DelRows(fFirst, fCount, true, false);
                else
                    fView.VCellView::DelCols(fFirst, fCount, true, false);
            }
        } catch (...) {
            whole = false;
        }
        whole &= fTelling.TakeBack(fAxis == SheetAxis::kRows ? &tbCellData::DelRows : &tbCellData::DelCols);
        whole &= fLists.PutBack(fView);
        whole &= PutBackOwnStyles(fView, fModelStyles);
        // What the steps recorded is undone already.
        tbUndoMgr& undo = fView.GetUndoManager();
        undo.ForgetGroupedAfter(fGroupStart);
        if (!whole) {
            undo.Reset();
            throw TBLanguageErrorKind::kNotPutBackWhole;
        }
        undo.PutBackUnrecordedChange(fNoted);
        throw;
    }

private:
    ListsBefore fLists;
    std::vector<tbStyleCell> fModelStyles;
    int32_t fGroupStart;
    bool fNoted;
};

/// Runs the steps of an insertion after its lists have shifted, taking all back when one fails.
template <class Steps>
void InsertLines(tbTabulon& view, Insertion& insertion, SheetAxis axis, int32_t first, int32_t count,
                 bool moveSelection, Steps steps)
{
    bool linkedMoved = false;
    try {
        if (axis == SheetAxis::kRows)
            view.VCellView::InsertRows(first, count, moveSelection);
        else
            view.VCellView::InsertCols(first, count, moveSelection);
        if (axis == SheetAxis::kRows)
            FitRowHeadersPastEightDigits(view);
        if (tbLinkedRange* linked = view.GetLinkedRange()) {
            axis == SheetAxis::kRows ? linked->InsertRows(first, count) : linked->InsertCols(first, count);
            linkedMoved = true;
        }
        insertion.TellCells();
        steps();
    } catch (...) {
        insertion.TakeBack(linkedMoved);
    }
}

/// A cell of the band, bound to the host's data, which no undo keeps.
struct BoundCell {
    tbCell place;
    std::unique_ptr<tbCellData> data;
};

std::vector<BoundCell> GatherBoundCells(const tbTabulon& view, const VCellRange& band)
{
    std::vector<BoundCell> cells;
    for (tbCellDataIterator walk = tbCellDataIterator::Watching(view, band); const tbCellData* data = walk.Next();) {
        if (data->IsLinked())
            cells.push_back({{walk.GetColumn(), walk.GetRow()}, data->Clone()});
    }
    return cells;
}

/// What a deletion needs in order to be taken back, besides the undo that it records: the cells that it tells and the
/// cells bound to the host's data that it removes; the selection goes back after it (StSelectionKept). While recording
/// is ignored, as when an action is replayed, it keeps an undo of its own until it is done: the lists as they were, and
/// the cells, own styles and records of the lines that it removes.
class Deletion : LineChange {
public:
    Deletion(tbTabulon& view, SheetAxis axis, int32_t first, int32_t count)
        : LineChange(view, axis, false, first, count)
        , fFirstLinkedRow(view.GetLinkedRange() ? view.GetLinkedRange()->GetFirstRow() : 0)
    {
        // The grid disposes of the formulas of the lines as it goes, which nothing could take back half-way.
        const int32_t last = first + (count - 1);
        const VCellRange band =
            axis == SheetAxis::kRows ? VCellRange::Rows(first, last) : VCellRange::Columns(first, last);
        view.ReserveRemovalOfFormulas(band);
        fBoundCells = GatherBoundCells(view, band);
        if (view.IsIgnoring())
            fLostReferences = view.StartKeepingLostReferences();
    }
    ~Deletion()
    {
        if (fLostReferences)
            fView.StopKeepingLostReferences();
    }

    /// Records the undo of the deletion in the open group, or keeps it.
    void RecordUndo()
    {
        if (!fView.IsIgnoring()) {
            Keeper keeper(fView);
            fBand = fAxis == SheetAxis::kRows ? RecordRowDeletion(fView, keeper, fFirst, fCount)
                                              : RecordColumnDeletion(fView, keeper, fFirst, fCount);
            return;
        }
        // A linked column taken out by a record of its own would go another way than the linked range sends it: the
        // range is kept as it is bound, and the lines that go are not kept at all.
        if (fAxis == SheetAxis::kColumns && fView.GetLinkedRange()) {
            fLists.emplace(fView);
            fLinked = std::make_unique<tbUndoLinkedRange>(fView);
            return;
        }
        fLists.emplace(fView);
        const int32_t last = fFirst + (fCount - 1);
        fBandStyles = GatherOwnStyles(fView, fAxis == SheetAxis::kRows ? VCellRange::Rows(fFirst, last)
                                                                       : VCellRange::Columns(fFirst, last));
        Keeper keeper(fView, &fOwnUndo);
        try {
            fAxis == SheetAxis::kRows ? RecordRowDeletion(fView, keeper, fFirst, fCount)
                                      : RecordColumnDeletion(fView, keeper, fFirst, fCount);
        } catch (...) {
            // The records of the lines take their titles out of the headers as they are made.
            if (!UndoOwn()) {
                fView.GetUndoManager().Reset();
                throw TBLanguageErrorKind::kNotPutBackWhole;
            }
            throw;
        }
    }

    /// `kept` when the group holds the linked range as it was bound before the deletion.
    void NoteLinkedColumnsMoving(bool kept)
    {
        fLinkedColumnsMoving = true;
        fLinkedKept = kept;
    }
    void TellCells() { fTelling.Tell(fAxis == SheetAxis::kRows ? &tbCellData::DelRows : &tbCellData::DelCols); }

    /// Puts the lines back, empty, and tells the cells that were told; then what the lines held comes back from the
    /// undo, without the record that would insert the lines once more. Rethrows, or empties the undo and redo lists and
    /// throws kNotPutBackWhole when some of it can't be put back.
    [[noreturn]] void TakeBack()
    {
        tbUndoMgr& undo = fView.GetUndoManager();
        const bool gridMoved = LineCount(fView, fAxis) < fLinesBefore;
        bool whole = fBand || fLists;
        // The formulas that lost references get them lent back, to find them again when the lines return.
        if (fBand)
            undo.TakeBackGroupedAfter(fView, *fBand + 1);
        if (fLostReferences)
            whole &= fView.LendLostReferences(*fLostReferences);
        try {
            if (tbLinkedRange* linked = fView.GetLinkedRange(); linked && fAxis == SheetAxis::kRows)
                linked->SetFirstRow(fFirstLinkedRow);
            // A linked range that has updated itself meanwhile may have changed its rows too, which only the group
            // puts back, with the range as it was bound.
            if (fLinkedColumnsMoving && !fLinkedKept && !fLinked)
                whole = false;
            // What the lines held is gone with them then.
            if (gridMoved && fLinked)
                whole = false;
            if (gridMoved && fAxis == SheetAxis::kRows)
                fView.VCellView::InsertRows(fFirst, fCount, false);
            else if (gridMoved)
                fView.VCellView::InsertCols(fFirst, fCount, false);
        } catch (...) {
            whole = false;
        }
        whole &= fTelling.TakeBack(fAxis == SheetAxis::kRows ? &tbCellData::InsertRows : &tbCellData::InsertCols);
        for (BoundCell& cell : fBoundCells) {
            try {
                if (gridMoved || !fView.GetCellData(cell.place.fColumn, cell.place.fRow))
                    fView.ReplaceCellContent(cell.place.fColumn, cell.place.fRow, std::move(cell.data));
            } catch (...) {
                whole = false;
            }
        }
        whole &= UndoOwn();
        if (fLists)
            whole &= fLists->PutBack(fView);
        whole &= PutBackOwnStyles(fView, fBandStyles);
        if (fLinked)
            whole &= UndoneOrUnchanged(*fLinked, fView);
        if (fBand)
            undo.ForgetGroupedAfter(*fBand);
        if (!whole) {
            undo.Reset();
            throw TBLanguageErrorKind::kNotPutBackWhole;
        }
        throw;
    }

private:
    /// Replays what the deletion kept of its own, the newest first, and forgets it. False when a record could not be
    /// replayed.
    bool UndoOwn() noexcept
    {
        bool whole = true;
        while (!fOwnUndo.empty()) {
            whole &= UndoneOrUnchanged(*fOwnUndo.back(), fView);
            fOwnUndo.pop_back();
        }
        return whole;
    }

    std::optional<int32_t> fBand;          ///< Where the record that gives the lines back lies in the open group.
    std::optional<size_t> fLostReferences; ///< While recording is ignored: the mark of those that formulas lose.
    std::optional<ListsBefore> fLists;
    std::unique_ptr<tbUndoLinkedRange> fLinked; ///< While recording is ignored: the linked range as it was bound.
    std::vector<BoundCell> fBoundCells;
    std::vector<std::unique_ptr<tbUndo>> fOwnUndo;
    std::vector<tbStyleCell> fBandStyles;
    int32_t fFirstLinkedRow;
    bool fLinkedColumnsMoving = false;
    bool fLinkedKept = false;
};

/// While one lives, a change that an exception leaves gets the selection and the current cell back as they were, once
/// the group opened after it has taken back what it recorded: the cells that it lays back become current as they come.
class StSelectionKept {
public:
    explicit StSelectionKept(tbTabulon& view)
        : fView(view)
        , fSelection(view, TBUndoName::kNone)
        , fExceptions(std::uncaught_exceptions())
    {
    }
    StSelectionKept(const StSelectionKept&) = delete;
    ~StSelectionKept()
    {
        if (std::uncaught_exceptions() > fExceptions)
            static_cast<void>(UndoneOrUnchanged(fSelection, fView));
    }

private:
    tbTabulon& fView;
    tbUndoSelection fSelection;
    int fExceptions;
};

} // namespace

void tbTabulon::InsertRows(int32_t first, int32_t count, bool moveSelection)
{
    if (!FitInsertion(GetCellRowCount(), first, count))
        return;
    ComputeNow(false);
    // The row that moves down gives its look to the new rows.
    const bool spreads = first <= GetCellRowCount();
    const VCellRange model = VCellRange::Rows(first, first);
    Insertion insertion(*this, SheetAxis::kRows, first, count, spreads ? &model : nullptr);
    ChangeLists(*this, [=](auto& list) { list.InsertRows(first, count); });
    InsertLines(*this, insertion, SheetAxis::kRows, first, count, moveSelection, [&] {
        if (spreads)
            SpreadRowStyles(*this, first + count, first, first + count);
    });
}

void tbTabulon::InsertBareRows(int32_t first, int32_t count, bool moveSelection)
{
    if (!FitInsertion(GetCellRowCount(), first, count))
        return;
    ComputeNow(false);
    Insertion insertion(*this, SheetAxis::kRows, first, count, nullptr);
    GetCellNamesList().InsertRows(first, count);
    GetEdgeList().InsertRows(first, count);
    GetRangeStyleList().InsertRowsAbove(first, count);
    GetPictureList().InsertRows(first, count);
    GetPrinterSettings().InsertRows(first, count);
    InsertLines(*this, insertion, SheetAxis::kRows, first, count, moveSelection, [] {});
}

void tbTabulon::InsertRowsWithPreviousStyle(int32_t first, int32_t count, bool moveSelection)
{
    if (first <= 1 || !FitInsertion(GetCellRowCount(), first, count))
        return;
    const int32_t model = std::max(first - 1, 1);
    ComputeNow(false);
    const VCellRange modelRow = VCellRange::Rows(model, model);
    Insertion insertion(*this, SheetAxis::kRows, first, count, &modelRow);
    GetCellNamesList().InsertRows(first, count);
    GetEdgeList().InsertRows(model, count);
    GetRangeStyleList().InsertRows(model, count);
    GetPictureList().InsertRows(first, count);
    InsertLines(*this, insertion, SheetAxis::kRows, first, count, moveSelection,
                [&] { SpreadRowStyles(*this, model, model, model + count); });
}

void tbTabulon::InsertCols(int32_t first, int32_t count, bool moveSelection)
{
    if (!FitInsertion(GetCellColCount(), first, count))
        return;
    ComputeNow(false);
    // The new columns take the look of the column that moves right, cell by cell; that column keeps its own.
    const bool spreads = first <= GetCellColCount();
    Insertion insertion(*this, SheetAxis::kColumns, first, count, nullptr);
    ChangeLists(*this, [=](auto& list) { list.InsertCols(first, count); });
    InsertLines(*this, insertion, SheetAxis::kColumns, first, count, moveSelection, [&] {
        if (spreads)
            SpreadColumnStyles(*this, first + count, first);
    });
}

void tbTabulon::DelRows(int32_t first, int32_t count, bool disposeFrames, bool moveSelection)
{
    if (!FitDeletion(GetCellRowCount(), first, count))
        return;
    ComputeNow(false);
    SetTargetsOfRowsDirty(first, first + (count - 1));

    // The group stays open for the formulas, which record the references that they lose.
    const StSelectionKept selection(*this);
    const StUndoGroup group(*this);
    // What the deletion needs is gathered before its record that gives the lines back, which only a deletion that has
    // begun may leave to the group.
    Deletion deletion(*this, SheetAxis::kRows, first, count);
    deletion.RecordUndo();
    ChangeLists(*this, [=](auto& list) { list.DelRows(first, count); });
    try {
        VCellView::DelRows(first, count, disposeFrames, moveSelection);
        if (fLinkedRange)
            fLinkedRange->DelRows(first, count);
        deletion.TellCells();
    } catch (...) {
        deletion.TakeBack();
    }
}

void tbTabulon::DelCols(int32_t first, int32_t count, bool disposeFrames, bool moveSelection)
{
    if (!FitDeletion(GetCellColCount(), first, count))
        return;
    ComputeNow(false);
    SetTargetsOfColumnsDirty(first, first + (count - 1));

    // Without undo, the heights that the rows had come back from here when the deletion is taken back: the cells that
    // come back with their lines fit their rows to what they hold.
    std::optional<StKeptLineSizes> rows;
    if (IsIgnoring())
        rows.emplace(*this, false, 1, GetCellRowCount());
    const StSelectionKept selection(*this);
    const StUndoGroup group(*this);
    // The linked range as it is bound goes first, before the records of the lines take their linked columns out.
    const bool keepsLinked = fLinkedRange && !IsIgnoring();
    if (keepsLinked)
        RecordUndo<tbUndoLinkedRange>();
    // What the deletion needs is gathered before its record that gives the lines back, which only a deletion that has
    // begun may leave to the group.
    Deletion deletion(*this, SheetAxis::kColumns, first, count);
    deletion.RecordUndo();
    ChangeLists(*this, [=](auto& list) { list.DelCols(first, count); });
    try {
        const bool linked = fLinkedRange != nullptr;
        if (linked) {
            deletion.NoteLinkedColumnsMoving(keepsLinked);
            fLinkedRange->KillColumns(*this, first, count, true);
        }
        VCellView::DelCols(first, count, disposeFrames, moveSelection);
        deletion.TellCells();
        // Last, since the rows that the range gives up are put back by their records, at the places that they had
        // once the columns were gone.
        if (linked && fLinkedRange) {
            const StLinkedRowsRecorded rows(*this);
            UpdateLinkedRange();
        }
    } catch (...) {
        deletion.TakeBack();
    }
}
