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
    if (line == kDefaultLine)
        return GetLines(view, axis).GetSize(line, false);
    if (axis == SheetAxis::kRows)
        return view.FindVRow(line) ? view.FindVRow(line)->GetTrueHeight() : kNoSize;
    return view.FindVCol(line) ? view.FindVCol(line)->GetTrueWidth() : kNoSize;
}

void SetSize(tbTabulon& view, SheetAxis axis, int32_t line, int32_t size)
{
    if (axis == SheetAxis::kRows)
        view.SetRowHeight(size, line, RedrawMode::kInvalidate);
    else
        view.SetColWidth(size, line, RedrawMode::kInvalidate);
}

void SetVisible(tbTabulon& view, SheetAxis axis, int32_t line, bool visible)
{
    if (axis == SheetAxis::kRows)
        view.SetRowVisible(line, visible, RedrawMode::kInvalidate);
    else
        view.SetColVisible(line, visible, RedrawMode::kInvalidate);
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
    StLineHeader(tbTabulon& view, SheetAxis axis, int32_t line, bool needed)
        : fView(view)
        , fAxis(axis)
        , fLine(line)
        , fHeader(FindHeader(view, axis, line))
        , fExceptions(std::uncaught_exceptions())
    {
        if (!needed || fHeader)
            return;
        fHeader = axis == SheetAxis::kRows ? &view.AddRowHeader(line) : &view.AddColHeader(line);
        fMade = true;
    }
    StLineHeader(const StLineHeader&) = delete;
    StLineHeader& operator=(const StLineHeader&) = delete;
    ~StLineHeader()
    {
        if (!fMade || std::uncaught_exceptions() <= fExceptions)
            return;
        if (fAxis == SheetAxis::kRows)
            DropUnusedRowHeader(fView, fLine);
        else
            DropUnusedColHeader(fView, fLine);
    }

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
    const StKeptLineSizes kept(view, axis == SheetAxis::kColumns, line, line);
    SetSize(view, axis, line, size);
    SetVisible(view, axis, line, visible);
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

bool tbUndoBand::HoldsWhatReplayLays(tbTabulon& view) const
{
    return GetLines(view, fAxis).fCount == fLinesBefore;
}

void tbUndoBand::Change(tbTabulon& view, bool insert) const
{
    if (fAxis == SheetAxis::kRows)
        insert ? view.InsertRows(fFirst, fCount, true) : view.DelRows(fFirst, fCount, true, true);
    else
        insert ? view.InsertCols(fFirst, fCount, true) : view.DelCols(fFirst, fCount, true, true);
}

tbUndoDeleteRow::tbUndoDeleteRow(tbTabulon& view, int32_t row)
    : tbUndo(TBUndoName::kNone)
    , fRow(row)
{
    DoRedo(view);
}

tbUndoDeleteRow::~tbUndoDeleteRow() = default;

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
    if (tbHeader* header = fTitle || fPageBreak ? made.Get() : nullptr) {
        header->SetHeaderTitle(std::move(fTitle));
        header->SetPageBreak(fPageBreak);
    }
}

bool tbUndoDeleteRow::HoldsWhatReplayLays(tbTabulon& view) const
{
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
    fLinkedColumn = header ? header->ForgetLinkedColumn() : nullptr;
    if (!fLinkedColumn)
        return;
    fLinkedColumn->StopNotifying(view.GetPlugIn());
    if (tbLinkedRange* range = view.GetLinkedRange()) {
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
    tbLinkedRange* range = fLinkedColumn ? view.GetLinkedRange() : nullptr;
    if (range) {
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
        if (range) {
            fLinkedColumn->StopNotifying(view.GetPlugIn());
            range->ForgetLinkedColumn(fLinkedColumn.get());
        }
        throw;
    }
    if (!header)
        return;
    header->SetHeaderTitle(std::move(fTitle));
    header->SetPageBreak(fPageBreak);
    header->SetAutoSort(fAutoSort);
    if (range)
        header->SetLinkedColumn(std::move(fLinkedColumn));
}

bool tbUndoDeleteColumn::HoldsWhatReplayLays(tbTabulon& view) const
{
    if (fTitle || fLinkedColumn || GetOwnSize(view, SheetAxis::kColumns, fColumn) != fWidth
        || view.IsColVisible(fColumn) != fVisible)
        return false;
    const tbColHeader* header = view.FindColHeader(fColumn);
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
    if (fFirstRow == 0 && fMasterTable == 0)
        return;
    if (view.GetLinkedRange())
        view.GetLinkedRange()->SetFirstRow(fFirstRow);
    else
        view.SetLinkedRange(std::make_unique<tbLinkedRange>(fFirstRow));
    view.GetLinkedRange()->SetMasterTable(fMasterTable);
}

bool tbUndoDeleteLinkedRange::HoldsWhatReplayLays(tbTabulon& view) const
{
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
    const GridAxis& lines = GetLines(view, axis);
    if (show) {
        // Showing changes only the lines that a record hides: those are found without a walk over every line.
        fLines = lines.GetHiddenRecords(first, std::min(last, lines.fCount));
        std::ranges::reverse(fLines);
        return;
    }
    for (int32_t line = std::min(last, lines.fCount); line >= std::max(first, 1); --line) {
        if (lines.IsVisible(line))
            fLines.push_back(line);
    }
}

template <SheetAxis axis>
void tbUndoShowHide<axis>::Show(tbTabulon& view, bool show) const
{
    // A replay that fails part-way gives every line the visibility that it had. The lines run downwards.
    const StKeptLineSizes kept(view, axis == SheetAxis::kColumns, fLines.empty() ? 1 : fLines.back(),
                               fLines.empty() ? 0 : fLines.front());
    StSkipReset batch(view);
    for (const int32_t line : fLines)
        SetVisible(view, axis, line, show);
    batch.Close();
    if (axis == SheetAxis::kRows)
        view.DoRowsHeightChanged(RedrawMode::kInvalidate);
    else
        view.DoColsWidthChanged(RedrawMode::kInvalidate);
    MarkChanged(view);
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
    if (fLine < 1)
        return;
    // The mark is laid rather than toggled, so that a replay for a toggle that never came changes nothing.
    tbHeader& header = axis == SheetAxis::kRows ? view.AddRowHeader(fLine) : view.AddColHeader(fLine);
    const bool present = header.IsPageBreak();
    header.SetPageBreak(fBreakLaid);
    fBreakLaid = present;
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

template class tbUndoShowHide<SheetAxis::kRows>;
template class tbUndoShowHide<SheetAxis::kColumns>;
template class tbUndoLineSize<SheetAxis::kRows>;
template class tbUndoLineSize<SheetAxis::kColumns>;
template class tbUndoPageBreak<SheetAxis::kRows>;
template class tbUndoPageBreak<SheetAxis::kColumns>;

tbUndoPictureAnchors::tbUndoPictureAnchors(tbTabulon& view)
    : tbUndoSwap(TBUndoName::kNone)
{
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
            anchor.cell = now;
        }
    }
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
