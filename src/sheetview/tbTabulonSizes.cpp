// How large rows, columns and headers must be for their content, and the zoom.
#include "core/values/VScalars.h"
#include "graphics/images/VImageData.h"
#include "graphics/painters/VComputingPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbHeader.h"
#include "model/document/SheetSizes.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "model/undo/LineUndo.h"
#include "platform/base/Saturate.h"
#include "platform/windows/Windows.h"
#include "sheetview/LinesToFit.h"

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

// Lower than any real size, so the first real measurement wins in std::max. It can also come back
// as a result, when nothing was measured, and tbTopLeft::FitEverything then leaves the lines alone
// because it sets only sizes above 0.
constexpr int32_t kUnmeasured = -1;
constexpr int32_t kUntitledColumnWidth = 40;
constexpr int32_t kSidewaysMargin = 5;
constexpr int32_t kSmallestZoom = 25;
constexpr int32_t kLargestZoom = 1000;
constexpr int32_t kRowHeightCommand = 176;

/// Also of a hidden row.
int32_t GetStoredHeight(const tbTabulon& view, int32_t row)
{
    // A row without a size of its own takes the default line's height, so the result is never
    // kNoSize itself.
    const int16_t own = view.GetRowAxis().GetOwnSize(row);
    return own != kNoSize ? own : view.GetRowHeight(kDefaultLine, false);
}

// Measures what the view shows in the cell rather than the cell's own data. An image counts with
// its bare height, without the margin that a text gets. No text gives kUnmeasured, so that the
// cell has no say in the row's height.
int32_t MeasureLinkedHeight(tbTabulon& view, VPainter& painter, int32_t column, int32_t row)
{
    if (const auto value = view.GetCellValue(column, row); value && value->GetValueKind() == kValueImage)
        return static_cast<const VImageData&>(*value).GetHeight();
    tbStyle style;
    VText text;
    view.GetCellStyle(style, column, row, true);
    view._GetCellString(text, style, column, row);
    if (text.IsEmpty())
        return kUnmeasured;

    const bool wrap = style.GetWordWrap() == kFlagOn;
    // Passed by pointer: the column's width goes in as the room for the text, and the variable is
    // read again below as the width of the text.
    int32_t width = view.GetColWidth(column, false);
    int32_t height = 0;
    style.GetFont().DoSetFont(&view, &painter, false);
    painter.GetTextBoxSize(text, &width, &height, wrap);
    if (!style.GetAlignment().IsSideways())
        return height + kRowMargin;
    // Sideways text runs along the row's height, so its width decides: 60 across needs 65. Wrapped
    // sideways text would need the row's height to be measured at all, so the row keeps the height
    // it has.
    return wrap ? view.GetRowHeight(row, false) : width + kSidewaysMargin;
}

// Has the same signature as MeasureLinkedHeight, since GetRowMinHeight picks one of the two by
// pointer for each cell. The cell's data does the measuring, with the complete style of its place.
int32_t MeasureOwnHeight(tbTabulon& view, VPainter& painter, int32_t column, int32_t row)
{
    tbCellData* data = view.GetCellData(column, row);
    if (!data || data->IsEmpty())
        return kUnmeasured;
    tbStyle style;
    view.GetCellStyle(style, column, row, true);
    return data->GetMinHeight(view, &painter, style, column, row);
}

/// What a row header needs across, whatever its title: leaves the header's font set.
int16_t RowHeaderHeight(const tbTabulon& view, VPainter& painter)
{
    view.GetHeaderStyle().GetFont().DoSetFont(&view, &painter, false);
    return static_cast<int16_t>(painter.GetFontHeight() + kRowMargin);
}

void ShowHiddenLines(GridAxis& axis, int32_t first)
{
    if (first < axis.fVisibleCount)
        axis.SetVisible(first, axis.fVisibleCount, true);
}

/// Lends a kept painter, or makes one of its own while the kept one is lent. On giving the kept one back it leaves the
/// current port where a painter of its own would on going: on the front window, or on none.
class StLentPainter {
public:
    // Both arguments are held by reference or pointer until the destructor runs, so the painter's
    // owner and the flag must outlive this object.
    StLentPainter(std::unique_ptr<VComputingPainter>& kept, bool& isLent)
        : fIsLent(isLent)
    {
        if (isLent) {
            // fKept stays null here. That is how the dereference and the destructor tell the two
            // cases apart.
            fOwn.emplace();
            return;
        }
        if (!kept)
            kept = std::make_unique<VComputingPainter>();
        fKept = kept.get();
        // Raised last: if making the painter throws, no destructor runs to lower the flag, and one
        // raised earlier would keep the kept painter lent for good.
        isLent = true;
    }
    StLentPainter(const StLentPainter&) = delete;
    ~StLentPainter()
    {
        // The flag belongs to the outer loan, which is still running, so it must stay up. The
        // painter in fOwn goes with its member.
        if (!fKept)
            return;
        fIsLent = false;
        if (const platform::WindowRef front = platform::FrontWindow())
            platform::SetPortWindowPort(front);
        else
            platform::SetGWorld(nullptr);
    }

    VPainter& operator*() { return fKept ? *fKept : *fOwn; }

private:
    bool& fIsLent;
    VComputingPainter* fKept = nullptr;
    std::optional<VComputingPainter> fOwn;
};

} // namespace

/// Every measurement sets the font whole, so what the one before left in the painter does not count.
struct tbTabulon::MeasuringPainter {
    // Made at the first measurement and then reused by the later ones.
    std::unique_ptr<VComputingPainter> painter;
    bool isLent = false;
};

// A column with nothing of its own gets the default width without being measured. Otherwise the
// widest cell of the rows asked for or the header decides, whichever needs more. With neither a
// cell nor a header the result is kUnmeasured, so callers must check for a size above 0.
int32_t tbTabulon::GetColMinWidth(int32_t column, int32_t firstRow, int32_t lastRow)
{
    if (!GetColAxis().HasOwn(column))
        return kDefaultColumnWidth;
    VComputingPainter painter;
    int32_t width = kUnmeasured;
    tbStyle style;
    for (tbCellDataIterator cells(*this, {column, firstRow, column, lastRow}); tbCellData* data = cells.Next();) {
        GetCellStyle(style, column, cells.GetRow(), true);
        width = std::max(width, data->GetMinWidth(*this, &painter, style, column, cells.GetRow()));
    }
    // A header that needs 0 counts only where no cell was measured: 0 is more than -1, and the
    // column becomes 40 wide. Beside a cell that needs 30, the 0 loses and the column stays at 30.
    if (tbColHeader* header = FindColHeader(column)) {
        if (const int32_t needed = header->GetMinWidth(*this, &painter, column); needed > width)
            width = needed != 0 ? needed : kUntitledColumnWidth;
    }
    // A cell may need more than a line can be.
    return std::min(width, int32_t{kLargestCellSize});
}

// The tallest of the cells between the two columns, but for a numbered row never less than its
// header needs. The column header row has its own measure and ignores the columns.
int32_t tbTabulon::GetRowMinHeight(int32_t row, int32_t firstColumn, int32_t lastColumn)
{
    if (row == kColHeaderRow)
        return GetColHeaderHeight(false);
    // Each entry measures its row, so the view keeps a painter for that; one measurement that starts during
    // another, from a formula's host call, gets its own.
    StLentPainter lent(fMeasuringPainter->painter, fMeasuringPainter->isLent);
    VPainter& painter = *lent;
    // The header first; each cell then sets its own font whole.
    const bool numbered = row >= 1 && row <= GetCellRowCount();
    // Has to come before the cells, because it changes the painter's font. Rows outside 1 to the
    // row count have no number, and their header asks for nothing.
    const int32_t headerHeight = numbered ? RowHeaderHeight(*this, painter) : 0;
    int32_t height = kUnmeasured;
    // Next moves on from the column it is given, so the search starts one before the first: from
    // column 1 it starts at 0. A first column below 1 is treated as 1.
    for (int32_t column = std::max(firstColumn, 1) - 1; GetCellColsList()->Next(column) && column <= lastColumn;) {
        const auto measure = IsLinkedRangeCell(column, row) ? MeasureLinkedHeight : MeasureOwnHeight;
        height = std::max(height, measure(*this, painter, column, row));
    }
    // A row in which nothing was measured takes the default height. The exception is a question
    // about one linked cell, where kUnmeasured is kept to say that the cell needs nothing; in a
    // numbered row the header's height then replaces it below.
    if (height == kUnmeasured && !(firstColumn == lastColumn && IsLinkedRangeCell(firstColumn, row)))
        height = GetRowHeight(kDefaultLine, false);
    return std::min(numbered ? std::max(height, headerHeight) : height, int32_t{kLargestCellSize});
}

// Rows only grow here; one that is already tall enough keeps its height. The first row of each
// interval is measured for all of its rows, and everything is measured before anything is changed.
// If no row has to grow, neither a size nor the layout is touched.
void tbTabulon::GrowRowsToFit(const tbRange& range)
{
    struct Growth {
        LineInterval rows;
        int32_t height;
    };
    std::vector<Growth> growths;
    for (const LineInterval& rows : FindLinesToFit(*this, range, false)) {
        const int32_t needed = GetRowMinHeight(rows.first, range.GetLeft(), range.GetRight());
        if (needed > GetRowHeight(rows.first, false))
            growths.push_back({rows, needed});
    }
    if (growths.empty())
        return;
    // Each run of rows that grows takes a height of its own, which the machine must have room for.
    CheckRoomForLines(std::ssize(growths));
    {
        // The inner block ends the batch before the layout below, so that many runs of rows cost a
        // single layout.
        StSkipReset batch(*this);
        for (const auto& [rows, height] : growths)
            SetRowsHeight(height, rows.first, rows.last, false, RedrawMode::kNone);
    }
    DoRowsHeightChanged(RedrawMode::kInvalidate);
}

void tbTabulon::GetRowHeaderMinSize(int32_t row, int16_t& width, int16_t& height)
{
    VComputingPainter painter;
    // Also leaves the header's font in this painter, which GetTextWidth below depends on.
    height = RowHeaderHeight(*this, painter);
    const tbHeader* header = FindRowHeader(row);
    const VString* title = header ? header->GetHeaderTitle() : nullptr;
    VText widest;
    // A row without a title is measured by the widest row number instead of its own, so untitled
    // rows all ask for the same width.
    GetWidestRowNumber(widest);
    width = Saturate<int16_t>(painter.GetTextWidth(title ? VText(*title) : widest) + kRowHeaderMargin);
}

void tbTabulon::GetColHeaderMinSize(int32_t column, int16_t& width, int16_t& height)
{
    VComputingPainter painter;
    GetHeaderStyle().GetFont().DoSetFont(this, &painter, false);
    height = static_cast<int16_t>(painter.GetFontHeight() + kColHeaderMargin);
    tbColHeader* header = FindColHeader(column);
    const int32_t needed = header ? header->GetMinWidth(*this, &painter, column) : 0;
    // A missing header and one that needs nothing both give the default width, unlike in
    // GetColMinWidth, where an empty header can give kUntitledColumnWidth.
    width = Saturate<int16_t>(needed != 0 ? needed : kDefaultColumnWidth);
}

// Works in two passes: first the largest need of each row is gathered over all selected ranges,
// then the rows that must grow are changed. So a row with several tall cells, or one in several
// ranges, is changed and recorded for undo once.
void tbTabulon::AdjustSelectedRowsHeight()
{
    VComputingPainter painter;
    std::map<int32_t, int32_t> heights;
    tbStyle style;
    for (const VCellRange& range : VCellRangeList(fSelection)) {
        for (tbCellDataIterator cells(*this, range); tbCellData* data = cells.Next();) {
            const int32_t row = cells.GetRow();
            GetCellStyle(style, cells.GetColumn(), row, true);
            const int32_t needed =
                std::min(data->GetMinHeight(*this, &painter, style, cells.GetColumn(), row), int32_t{kLargestCellSize});
            // Compared with the stored height, so that a hidden row is not taken for one that is
            // too small. In a row of 20, cells that need 30 and 45 leave 45 in the map, whichever
            // comes first.
            if (needed > GetStoredHeight(*this, row))
                heights[row] = std::max(heights[row], needed);
        }
    }
    if (heights.empty())
        return;

    // Taken before the first change, while the old sizes are still there to keep.
    const StKeptLineSizes kept = KeepSelectedLines(false);
    const StUndoGroup group(*this, TBUndoName::kRowHeight);
    StSkipReset batch(*this);
    for (const auto& [row, height] : heights)
        ChangeRowHeight(row, height);
    // Closed by hand, because FinishRowHeights lays out only at batch depth 0 and this batch would
    // otherwise still count as open.
    batch.Close();
    FinishRowHeights();
}

void tbTabulon::SetSelectedRowsHeight(int32_t height)
{
    // Each span of rows keeps the undo of its heights, whatever they are, as runs of alike rows. Over whole columns
    // the height becomes the default one, and that of each row that has something of its own.
    {
        const StKeptLineSizes kept = KeepSelectedLines(false);
        const StUndoGroup group(*this, TBUndoName::kRowHeight);
        StSkipReset batch(*this);
        if (std::any_of(fSelection.begin(), fSelection.end(), std::mem_fn(&VCellRange::IsWholeColumns))) {
            // Recorded over all the rows before the height is set, since afterwards the old
            // heights are gone. The default line has its own record, made in ChangeRowHeight.
            RecordUndo<tbUndoRowHeights>(1, GetCellRowCount());
            SetRowsHeight(height, 1, GetCellRowCount(), true, RedrawMode::kNone);
            ChangeRowHeight(kDefaultLine, height);
        } else {
            for (const VCellRange& range : fSelection) {
                // A selection may reach below the last row. With 100 rows, a range from 90 to 120
                // is cut to 90 to 100, and one from 105 to 120 is skipped.
                const int32_t bottom = std::min(range.GetBottom(), GetCellRowCount());
                if (range.GetTop() > bottom)
                    continue;
                RecordUndo<tbUndoRowHeights>(range.GetTop(), bottom);
                SetRowsHeight(height, range.GetTop(), bottom, false, RedrawMode::kNone);
            }
        }
        batch.Close();
        FinishRowHeights();
    }
    // Reached only when the heights were set without an exception, so a failed change does not
    // become the command to repeat.
    SetRepeatCommand(kRowHeightCommand, std::make_unique<VLong>(height));
}

// Unlike the methods for the selection, this one records no undo and keeps no old sizes itself; a
// caller that wants either must see to it. The layout waits until the batch has ended.
void tbTabulon::SetLinesSize(bool columns, int32_t first, int32_t last, int32_t size)
{
    {
        StSkipReset batch(*this);
        if (columns)
            SetColsWidth(size, first, last, false, RedrawMode::kNone);
        else
            SetRowsHeight(size, first, last, false, RedrawMode::kNone);
    }
    if (columns)
        DoColsWidthChanged(RedrawMode::kLater);
    else
        DoRowsHeightChanged(RedrawMode::kLater);
}

StKeptLineSizes tbTabulon::KeepSelectedLines(bool columns)
{
    const int32_t count = columns ? GetCellColCount() : GetCellRowCount();
    // Starting past the end and at 0 makes an empty selection give first > last, an interval
    // without lines. Otherwise one interval spans all ranges, with the gaps: with 100 rows, the
    // ranges 5 to 8 and 20 to 500 give 5 to 100.
    int32_t first = count + 1;
    int32_t last = 0;
    for (const VCellRange& range : fSelection) {
        first = std::min(first, columns ? range.GetLeft() : range.GetTop());
        last = std::max(last, std::min(columns ? range.GetRight() : range.GetBottom(), count));
    }
    return StKeptLineSizes(*this, columns, first, last);
}

void tbTabulon::NoteLinesNotPutBack() noexcept
{
    GetUndoManager().ResetAfterPartialTakeBack();
}

// The undo is recorded first, while the row still has its old height. Nothing is laid out or
// redrawn here, so callers end with FinishRowHeights.
void tbTabulon::ChangeRowHeight(int32_t row, int32_t height)
{
    RecordUndo<tbUndoRowHeight>(row);
    SetRowHeight(height, row, RedrawMode::kNone);
}

/// Lays the rows out after a batch of changes, unless an outer batch is still open.
void tbTabulon::FinishRowHeights()
{
    if (fBatchDepth == 0)
        DoRowsHeightChanged(RedrawMode::kInvalidate);
}

// Only makes lines visible, never hides them. Where a flag is false, the first line given for that
// axis is ignored. No layout follows, unlike in the overload below.
void tbTabulon::UpdateColsAndRowsVisibility(int32_t firstColumn, bool columns, int32_t firstRow, bool rows)
{
    if (columns)
        ShowHiddenLines(fCols, firstColumn);
    if (rows)
        ShowHiddenLines(fRows, firstRow);
}

void tbTabulon::UpdateColsAndRowsVisibility(int32_t columnCount, int32_t rowCount)
{
    SetVisibleColsCount(columnCount);
    SetVisibleRowsCount(rowCount);
    DoColsWidthChanged(RedrawMode::kInvalidate);
    DoRowsHeightChanged(RedrawMode::kInvalidate);
}

int32_t tbTabulon::GetZoom() const
{
    // Rounded rather than cut: a scale such as 0.29 has no exact binary form, and cutting could
    // read it as one percent less. SetZoom would then not recognise the zoom that it had set.
    return static_cast<int32_t>(std::lround(GetScale() * kFullZoom));
}

// Percentages out of range are moved to the nearest limit, so 10 becomes 25. The steps depend on
// their order: corners are noted at the old scale, then the scale, headers and layout change, and
// only then can the corners be found again.
void tbTabulon::SetZoom(int32_t percent, RedrawMode mode)
{
    percent = std::clamp(percent, kSmallestZoom, kLargestZoom);
    if (percent == GetZoom())
        return;
    const double before = GetScale();
    // Must come before SetScale, as the scroll positions and line starts read here belong to the
    // old scale.
    std::vector<PaneCorner> corners = FindPaneCorners();
    SetScale(static_cast<double>(percent) / kFullZoom);
    VComputingPainter painter;
    GetHeaderStyle().GetFont().DoSetFont(this, &painter, true);
    FitHeadersToFont(painter);
    DoColsWidthChanged(mode);
    DoRowsHeightChanged(mode);
    // Needs the new layout, because it reads where lines start now. The factor falls back to 1 if
    // the old scale was not positive, which avoids a division by zero.
    ShowPaneCorners(corners, before > 0 ? GetScale() / before : 1, mode);
}

// Notes the top left corner of each pane as a line and an offset into it instead of a plain
// distance. Line sizes are rounded at each zoom, so a scaled distance would drift further the more
// lines lie before it.
std::vector<tbTabulon::PaneCorner> tbTabulon::FindPaneCorners() const
{
    std::vector<PaneCorner> corners;
    for (int16_t paneRow = 1; paneRow <= GetPaneRowCount(); ++paneRow) {
        for (int16_t paneColumn = 1; paneColumn <= GetPaneColCount(); ++paneColumn) {
            const VCellScrolledView* strip = GetCellArea(FindPane(paneColumn, paneRow));
            if (!strip)
                continue;
            const int64_t x = strip->GetVirtualX();
            const int64_t y = strip->GetVirtualY();
            // 0 stands for no line, and the offset is then the whole position. Scrolled to x = 250
            // with column 3 starting at 200, the corner is column 3 and 50 into it.
            const int32_t column = x > 0 ? FindColAt(x, true) : 0;
            const int32_t row = y > 0 ? FindRowAt(y, true) : 0;
            corners.push_back({paneColumn, paneRow, column, row,
                               Saturate<int32_t>(column > 0 ? x - GetColStart(column, true) : x),
                               Saturate<int32_t>(row > 0 ? y - GetRowStart(row, true) : y)});
        }
    }
    return corners;
}

// Only the offset is multiplied, since the line's start already comes from the new layout. At
// factor 2, a corner 50 into a column that now starts at 400 goes to 400 + 100 = 500.
void tbTabulon::ShowPaneCorners(std::span<const PaneCorner> corners, double factor, RedrawMode mode)
{
    const auto scaled = [factor](int32_t offset) { return Saturate<int32_t>(offset * factor); };
    for (const PaneCorner& corner : corners) {
        // Looked up again by its place in the grid; a pane that is no longer there is passed over.
        VSplittedPane* pane = FindPane(corner.paneColumn, corner.paneRow);
        if (!pane)
            continue;
        const int64_t x = (corner.column > 0 ? GetColStart(corner.column, true) : 0) + scaled(corner.dx);
        const int64_t y = (corner.row > 0 ? GetRowStart(corner.row, true) : 0) + scaled(corner.dy);
        pane->SetVirtualPos(x, y, true, mode);
    }
}
