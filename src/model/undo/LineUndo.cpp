/*
 * Remembers what a change to a sheet's rows and columns destroys or alters, and lays it back:
 * inserted or deleted bands, sizes, visibility, titles, page breaks, linked columns and the cells
 * that pictures are anchored to. The actions with a Swap read the present state first, lay the
 * remembered one, and keep what they read for the next replay. The two that remember a deleted row
 * or column instead take objects out of its header when they are made, so they have to be made
 * while the line still stands. Where laying a size or a visibility can fail, scope objects give
 * the lines back what they had, and the action's own state changes hands only afterwards. Holds
 * and HoldsWhatReplayLays compare without changing anything, to tell whether a replay would find
 * its result already there.
 */
#include "model/undo/LineUndo.h"

#include "core/strings/VString.h"
#include "model/cells/tbHeader.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"

#include <algorithm>
#include <exception>

namespace {

const GridAxis& GetLines(const tbTabulon& view, SheetAxis axis)
{
    return axis == SheetAxis::kRows ? view.GetRowAxis() : view.GetColAxis();
}

/// Whether hidden or not; kNoSize for a line that follows the default.
int32_t GetOwnSize(const tbTabulon& view, SheetAxis axis, int32_t line)
{
    const GridAxis& lines = GetLines(view, axis);
    // The default line has no other default to follow, so its size is read directly. For another
    // line kNoSize may come back; the actions store it like a size and hand it to SetSize
    // unchanged.
    return line == kDefaultLine ? lines.GetSize(line, false) : lines.GetOwnSize(line);
}

void SetSize(tbTabulon& view, SheetAxis axis, int32_t line, int32_t size)
{
    if (axis == SheetAxis::kRows)
        view.SetRowHeight(size, line, RedrawMode::kInvalidate);
    else
        view.SetColWidth(size, line, RedrawMode::kInvalidate);
}

void SetVisible(tbTabulon& view, SheetAxis axis, int32_t first, int32_t last, bool visible)
{
    if (axis == SheetAxis::kRows)
        view.SetRowsVisible(first, last, visible, RedrawMode::kInvalidate);
    else
        view.SetColsVisible(first, last, visible, RedrawMode::kInvalidate);
}

void MarkChanged(tbTabulon& view)
{
    view.SetDirtyDocument(true);
    view.CheckRedraw();
}

tbHeader* FindHeader(const tbTabulon& view, SheetAxis axis, int32_t line)
{
    return axis == SheetAxis::kRows ? view.FindRowHeader(line) : view.FindColHeader(line);
}

/// For a scope: the line's header, made when it is needed and missing. When an exception ends the scope, a header that
/// it made is dropped again, which needs no memory.
class StLineHeader {
public:
    // If adding the header throws, this destructor never runs, as the object was not completed;
    // fMade is therefore set only once the header is there.
    StLineHeader(tbTabulon& view, SheetAxis axis, int32_t line, bool needed)
        : fView(view)
        , fAxis(axis)
        , fLine(line)
        , fHeader(FindHeader(view, axis, line))
        , fExceptions(std::uncaught_exceptions())
    {
        // A header that stood before is used but never counts as made, so a failure leaves it in
        // place.
        if (!needed || fHeader)
            return;
        fHeader = axis == SheetAxis::kRows ? &view.AddRowHeader(line) : &view.AddColHeader(line);
        fMade = true;
    }
    StLineHeader(const StLineHeader&) = delete;
    StLineHeader& operator=(const StLineHeader&) = delete;
    ~StLineHeader()
    {
        // The count is compared with the one at construction instead of with zero, so that the
        // scope also works while another exception is unwinding. Made with 1 in flight, it ends
        // normally at 1 and keeps the header; a new exception makes it 2, and the header is
        // dropped.
        if (!fMade || std::uncaught_exceptions() <= fExceptions)
            return;
        if (fAxis == SheetAxis::kRows)
            DropUnusedRowHeader(fView, fLine);
        else
            DropUnusedColHeader(fView, fLine);
    }

    // Null when the line has no header and none was asked for.
    tbHeader* Get() const { return fHeader; }

private:
    tbTabulon& fView;
    SheetAxis fAxis;
    int32_t fLine;
    tbHeader* fHeader;
    bool fMade = false;
    int fExceptions;
};

/// Sets a line's size and visibility, both or neither: a failure on the way, or in the layout that follows, gives the
/// line back what it had.
void RestoreSize(tbTabulon& view, SheetAxis axis, int32_t line, int32_t size, bool visible)
{
    // Must stand before the first setter, since it takes the size and visibility to give back; the
    // flag tells columns from rows.
    const StKeptLineSizes kept(view, axis == SheetAxis::kColumns, line, line);
    SetSize(view, axis, line, size);
    SetVisible(view, axis, line, line, visible);
}

} // namespace

tbUndoBand::tbUndoBand(tbTabulon& view, SheetAxis axis, bool inserted, int32_t first, int32_t count)
    : tbUndo(inserted ? TBUndoName::kInsert : TBUndoName::kNone)
    , fAxis(axis)
    , fInserted(inserted)
    , fFirst(first)
    , fCount(count)
    , fLinesBefore(GetLines(view, axis).fCount)
{
}

// Only the number of lines is compared. With 10 lines when the action was made and 3 inserted, the
// axis counts 13 and there is something to replay; at 10 again there is not.
bool tbUndoBand::HoldsWhatReplayLays(tbTabulon& view) const
{
    return GetLines(view, fAxis).fCount == fLinesBefore;
}

// The direction comes from the parameter and not from fInserted, so the same band can be put in or
// taken out whichever way the action was first done.
void tbUndoBand::Change(tbTabulon& view, bool insert) const
{
    if (fAxis == SheetAxis::kRows)
        insert ? view.InsertRows(fFirst, fCount, true) : view.DelRows(fFirst, fCount, true, true);
    else
        insert ? view.InsertCols(fFirst, fCount, true) : view.DelCols(fFirst, fCount, true, true);
}

// Recording has a side effect: through DoRedo the row's title leaves its header and belongs to the
// action.
tbUndoDeleteRow::tbUndoDeleteRow(tbTabulon& view, int32_t row)
    : tbUndo(TBUndoName::kNone)
    , fRow(row)
{
    DoRedo(view);
}

tbUndoDeleteRow::~tbUndoDeleteRow() = default;

// Deletes no row itself. It records the row afresh, because DoUndo gave the title away and the row
// may have changed since.
void tbUndoDeleteRow::DoRedo(tbTabulon& view)
{
    tbHeader* header = view.FindRowHeader(fRow);
    fHeight = GetOwnSize(view, SheetAxis::kRows, fRow);
    fVisible = view.IsRowVisible(fRow);
    fPageBreak = header && header->IsPageBreak();
    fTitle = header ? header->ForgetHeaderTitle() : nullptr;
}

void tbUndoDeleteRow::DoUndo(tbTabulon& view)
{
    // The header is made first, and the size is set where a failure gives the row its own back: the row is restored
    // whole, or left as it was. What goes into the header then needs no memory.
    const StLineHeader made(view, SheetAxis::kRows, fRow, fTitle || fPageBreak);
    RestoreSize(view, SheetAxis::kRows, fRow, fHeight, fVisible);
    // The test runs before the title is moved out. A row that had neither title nor page break
    // gets no header, and one that stands there now is not touched.
    if (tbHeader* header = fTitle || fPageBreak ? made.Get() : nullptr) {
        header->SetHeaderTitle(std::move(fTitle));
        header->SetPageBreak(fPageBreak);
    }
}

bool tbUndoDeleteRow::HoldsWhatReplayLays(tbTabulon& view) const
{
    // A title in the action is missing from the row, so there is something to give back. A page
    // break counts only if the row had one: without title and break DoUndo leaves the header
    // alone, so a break set since makes no difference.
    return !fTitle && GetOwnSize(view, SheetAxis::kRows, fRow) == fHeight && view.IsRowVisible(fRow) == fVisible
           && (!fPageBreak || view.IsRowPageBreak(fRow));
}

tbUndoDeleteColumn::tbUndoDeleteColumn(tbTabulon& view, int32_t column)
    : tbUndo(TBUndoName::kNone)
    , fColumn(column)
{
    DoRedo(view);
}

tbUndoDeleteColumn::~tbUndoDeleteColumn() = default;

void tbUndoDeleteColumn::DoRedo(tbTabulon& view)
{
    tbColHeader* header = view.FindColHeader(fColumn);
    fWidth = GetOwnSize(view, SheetAxis::kColumns, fColumn);
    fVisible = view.IsColVisible(fColumn);
    fPageBreak = header && header->IsPageBreak();
    fAutoSort = header && header->IsAutoSort();
    fTitle = header ? header->ForgetHeaderTitle() : nullptr;
    // The header gives up the linked column, which from here on lives as long as the action keeps
    // it.
    fLinkedColumn = header ? header->ForgetLinkedColumn() : nullptr;
    if (!fLinkedColumn)
        return;
    // Notifications stop even when the document has no linked range, so that none reaches a column
    // that is out of the sheet.
    fLinkedColumn->StopNotifying(view.GetPlugIn());
    if (tbLinkedRange* range = view.GetLinkedRange()) {
        // The column's data is disposed of against the range while the range still lists the
        // column; only then is it taken off the list. The object itself stays with the action.
        fLinkedColumn->DoDisposeLinkedData(*range);
        range->ForgetLinkedColumn(fLinkedColumn.get());
    }
}

void tbUndoDeleteColumn::DoUndo(tbTabulon& view)
{
    // As for a row; the linked column rejoins the range before the size is set, and leaves it again when that fails.
    const bool needsHeader = fTitle || fPageBreak || fAutoSort || fLinkedColumn;
    const StLineHeader made(view, SheetAxis::kColumns, fColumn, needsHeader);
    auto* header = needsHeader ? static_cast<tbColHeader*>(made.Get()) : nullptr;
    // The range has to be back before this undo runs. Without one, the size, title and marks are
    // restored but the linked column stays with the action.
    tbLinkedRange* range = fLinkedColumn ? view.GetLinkedRange() : nullptr;
    if (range) {
        // The range gets a plain pointer; the action remains the owner until the header takes the
        // column over at the end, so the failure paths below can still reach it.
        range->AddLinkedColumn(fLinkedColumn.get());
        try {
            fLinkedColumn->StartNotifying(view.GetPlugIn(), &tbTabulon::DoEngineNotify);
        } catch (...) {
            fLinkedColumn->StopNotifying(view.GetPlugIn());
            range->ForgetLinkedColumn(fLinkedColumn.get());
            throw;
        }
    }
    try {
        RestoreSize(view, SheetAxis::kColumns, fColumn, fWidth, fVisible);
    } catch (...) {
        // Takes back both steps made above, since the range must not list a column that no header
        // holds.
        if (range) {
            fLinkedColumn->StopNotifying(view.GetPlugIn());
            range->ForgetLinkedColumn(fLinkedColumn.get());
        }
        // Passing the exception on is also what makes the scope object above drop a header that it
        // made.
        throw;
    }
    if (!header)
        return;
    // Nothing that is rolled back follows, so the title and the linked column can leave the action
    // now. Moved earlier, they would be lost to the action if the size failed.
    header->SetHeaderTitle(std::move(fTitle));
    header->SetPageBreak(fPageBreak);
    header->SetAutoSort(fAutoSort);
    if (range)
        header->SetLinkedColumn(std::move(fLinkedColumn));
}

bool tbUndoDeleteColumn::HoldsWhatReplayLays(tbTabulon& view) const
{
    // A title or linked column that the action still owns can't be in the header, so the answer is
    // no without looking further.
    if (fTitle || fLinkedColumn || GetOwnSize(view, SheetAxis::kColumns, fColumn) != fWidth
        || view.IsColVisible(fColumn) != fVisible)
        return false;
    const tbColHeader* header = view.FindColHeader(fColumn);
    // As for a row, the marks are compared one way only: a mark that the column had must be there.
    return (!fPageBreak || (header && header->IsPageBreak())) && (!fAutoSort || (header && header->IsAutoSort()));
}

tbUndoDeleteLinkedRange::tbUndoDeleteLinkedRange(tbTabulon& view)
    : tbUndo(TBUndoName::kNone)
    , fFirstRow(view.GetFirstLinkedRow())
    , fMasterTable(view.GetLinkedSelectionMasterTable())
{
}

void tbUndoDeleteLinkedRange::DoUndo(tbTabulon& view)
{
    // Zero for both is taken as no linked range to remember, and a range that exists now is left
    // as it is.
    if (fFirstRow == 0 && fMasterTable == 0)
        return;
    // A range that is there is changed in place, which keeps the object that linked columns may
    // already be listed in.
    if (view.GetLinkedRange())
        view.GetLinkedRange()->SetFirstRow(fFirstRow);
    else
        view.SetLinkedRange(std::make_unique<tbLinkedRange>(fFirstRow));
    view.GetLinkedRange()->SetMasterTable(fMasterTable);
}

bool tbUndoDeleteLinkedRange::HoldsWhatReplayLays(tbTabulon& view) const
{
    // Matches the early return of DoUndo, which would change nothing here.
    if (fFirstRow == 0 && fMasterTable == 0)
        return true;
    const tbLinkedRange* range = view.GetLinkedRange();
    return range && range->GetFirstRow() == fFirstRow && range->GetMasterTable() == fMasterTable;
}

template <SheetAxis axis>
tbUndoShowHide<axis>::tbUndoShowHide(tbTabulon& view, int32_t first, int32_t last, bool show)
    : tbUndo(show ? TBUndoName::kShow : TBUndoName::kHide)
    , fShow(show)
{
    // Showing changes only the lines hidden by a visibility of their own, and hiding only those that show: both are
    // found as runs, however far the lines reach.
    const GridAxis& lines = GetLines(view, axis);
    // The end is limited to the lines of the axis. Hiding 1 to 10 while 3 to 6 are hidden already
    // remembers 1 to 2 and 7 to 10, so undoing it leaves 3 to 6 hidden.
    fLines = lines.FindVisibility(first, std::min(last, lines.fCount), show);
}

template <SheetAxis axis>
void tbUndoShowHide<axis>::Show(tbTabulon& view, bool show) const
{
    // A replay that fails part-way gives every line the visibility that it had. The spans run downwards.
    const StKeptLineSizes kept(view, axis == SheetAxis::kColumns, fLines.empty() ? 1 : fLines.front().first,
                               fLines.empty() ? 0 : fLines.back().last);
    StSkipReset batch(view);
    for (auto span = fLines.rbegin(); span != fLines.rend(); ++span)
        SetVisible(view, axis, span->first, span->last, show);
    // Closed by hand so that the layout below runs once, after all the spans, and outside the
    // batch. The kept sizes are still in scope there, so a failure in the layout also gives the
    // lines back.
    batch.Close();
    if (axis == SheetAxis::kRows)
        view.DoRowsHeightChanged(RedrawMode::kInvalidate);
    else
        view.DoColsWidthChanged(RedrawMode::kInvalidate);
    MarkChanged(view);
}

template <SheetAxis axis>
bool tbUndoShowHide<axis>::HoldsWhatReplayLays(tbTabulon& view) const
{
    // The visibility that the next replay would lay. For a hide that is done, fShow is false and
    // undoing shows the lines, so they must all be visible already. Without any spans the answer
    // is yes.
    const bool visible = fDone ? !fShow : fShow;
    const GridAxis& lines = GetLines(view, axis);
    return std::ranges::all_of(fLines,
                               [&](const LineInterval& span) { return lines.AreAll(span.first, span.last, visible); });
}

template <SheetAxis axis>
tbUndoLineSizes<axis>::tbUndoLineSizes(tbTabulon& view, int32_t first, int32_t last)
    : tbUndoSwap(axis == SheetAxis::kRows ? TBUndoName::kRowHeight : TBUndoName::kColumnWidth)
    , fKept(GetLines(view, axis).Keep(first, last))
{
}

template <SheetAxis axis>
void tbUndoLineSizes<axis>::Swap(tbTabulon& view)
{
    // The sizes are set before the panes and the controls follow them, which can fail: the lines then get theirs
    // back.
    GridAxis::KeptLines present = GetLines(view, axis).Keep(fKept.first, fKept.last);
    {
        const StKeptLineSizes kept(view, axis == SheetAxis::kColumns, fKept.first, fKept.last);
        view.PutBackLines(axis == SheetAxis::kColumns, fKept, RedrawMode::kInvalidate);
    }
    // Reached only when the lines were laid, so a failure leaves the remembered sizes for another
    // try.
    fKept = std::move(present);
    MarkChanged(view);
}

template <SheetAxis axis>
bool tbUndoLineSizes<axis>::Holds(tbTabulon& view) const
{
    // Told without allocating, run by run.
    size_t index = 0;
    bool same = true;
    GetLines(view, axis).VisitOwnRuns(fKept.first, fKept.last, [&](const LineRun& run) {
        // The bound is tested before the run is read, as there may be more runs now than were
        // kept.
        same = same && index < fKept.runs.size() && fKept.runs[index] == run;
        ++index;
    });
    // The count catches runs that are missing now: with 3 kept and only the first 2 found, all
    // compared equal but index stops at 2.
    return same && index == fKept.runs.size();
}

template <SheetAxis axis>
tbUndoLineSize<axis>::tbUndoLineSize(tbTabulon& view, int32_t line)
    : tbUndoSwap(axis == SheetAxis::kRows ? TBUndoName::kRowHeight : TBUndoName::kColumnWidth)
    , fLine(line)
    , fSize(GetOwnSize(view, axis, line))
{
}

template <SheetAxis axis>
void tbUndoLineSize<axis>::Swap(tbTabulon& view)
{
    // The size is set before the panes and the controls follow it, which can fail: the line then gets its size back.
    const int32_t present = GetOwnSize(view, axis, fLine);
    {
        const StKeptLineSizes kept(view, axis == SheetAxis::kColumns, fLine, fLine);
        SetSize(view, axis, fLine, fSize);
    }
    // May be kNoSize, in which case the next replay passes that on.
    fSize = present;
    MarkChanged(view);
}

template <SheetAxis axis>
bool tbUndoLineSize<axis>::Holds(tbTabulon& view) const
{
    return GetOwnSize(view, axis, fLine) == fSize;
}

namespace {

bool IsPageBreak(const tbTabulon& view, SheetAxis axis, int32_t line)
{
    return axis == SheetAxis::kRows ? view.IsRowPageBreak(line) : view.IsColumnPageBreak(line);
}

} // namespace

template <SheetAxis axis>
tbUndoPageBreak<axis>::tbUndoPageBreak(tbTabulon& view, int32_t line)
    : tbUndoSwap(axis == SheetAxis::kRows ? TBUndoName::kRowPageBreak : TBUndoName::kColumnPageBreak)
    , fLine(line)
    , fBreakLaid(line >= 1 && IsPageBreak(view, axis, line))
{
}

template <SheetAxis axis>
void tbUndoPageBreak<axis>::Swap(tbTabulon& view)
{
    // A line below 1 has no page break to lay, and no header may be added for it; the constructor
    // and Holds make the same test before asking the view.
    if (fLine < 1)
        return;
    // The mark is laid rather than toggled, so that a replay for a toggle that never came changes nothing.
    tbHeader& header = axis == SheetAxis::kRows ? view.AddRowHeader(fLine) : view.AddColHeader(fLine);
    const bool present = header.IsPageBreak();
    header.SetPageBreak(fBreakLaid);
    fBreakLaid = present;
    // The header may have been added just to carry the mark. When the mark laid is off, it may
    // serve no purpose and goes again.
    if (axis == SheetAxis::kRows)
        DropUnusedRowHeader(view, fLine);
    else
        DropUnusedColHeader(view, fLine);
    MarkChanged(view);
}

template <SheetAxis axis>
bool tbUndoPageBreak<axis>::Holds(tbTabulon& view) const
{
    return fLine < 1 || IsPageBreak(view, axis, fLine) == fBreakLaid;
}

// The members of these templates are defined in this source file, so other sources can link only
// to what is instantiated here. A new template needs its lines for both axes too.
template class tbUndoShowHide<SheetAxis::kRows>;
template class tbUndoShowHide<SheetAxis::kColumns>;
template class tbUndoLineSize<SheetAxis::kRows>;
template class tbUndoLineSize<SheetAxis::kColumns>;
template class tbUndoLineSizes<SheetAxis::kRows>;
template class tbUndoLineSizes<SheetAxis::kColumns>;
template class tbUndoPageBreak<SheetAxis::kRows>;
template class tbUndoPageBreak<SheetAxis::kColumns>;

tbUndoPictureAnchors::tbUndoPictureAnchors(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kNone)
{
    // The anchor does not keep its picture alive; it has to be locked before each use.
    for (const std::shared_ptr<tbPicture>& picture : view.GetPictureList())
        fAnchors.push_back({picture, {picture->GetCellColumn(), picture->GetCellRow()}});
}

void tbUndoPictureAnchors::Swap(tbTabulon& view)
{
    for (Anchor& anchor : fAnchors) {
        if (const std::shared_ptr<tbPicture> picture = anchor.picture.lock()) {
            const tbCell now{picture->GetCellColumn(), picture->GetCellRow()};
            picture->SetCellColumn(anchor.cell.fColumn);
            picture->SetCellRow(anchor.cell.fRow);
            // The anchor now holds the cell that the picture just left, so another replay moves it
            // back. A picture that is gone is skipped and its anchor stays unchanged.
            anchor.cell = now;
        }
    }
    // Told once, after all the pictures have moved.
    view.NotePicturesChanged();
}

/// A picture that has gone since is not given back, and leaves the document as it is.
bool tbUndoPictureAnchors::Holds(tbTabulon&) const
{
    return std::ranges::all_of(fAnchors, [](const Anchor& anchor) {
        const std::shared_ptr<tbPicture> picture = anchor.picture.lock();
        return !picture || tbCell{picture->GetCellColumn(), picture->GetCellRow()} == anchor.cell;
    });
}
