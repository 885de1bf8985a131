// A sparse grid of cells, shown in panes with header and footer strips. Columns and rows count from 1. Positions in
// the grid are pixels from its top left corner, times the scale where `scaled` is set, in 64 bits. What a strip
// paints and is clicked in counts from its origin instead, the start of a line near what it shows, in 32 bits.
// Each section names the source file that defines it.
#pragma once

#include "gridview/CellViewTypes.h"
#include "gridview/VCellRange.h"
#include "gridview/cells/CellWalk.h"
#include "gridview/cells/VCellColumn.h"
#include "gridview/cells/VCellRow.h"
#include "gridview/geometry/GridAxis.h"
#include "gridview/panes/VPaneSplitter.h"
#include "gridview/selection/SelectedRanges.h"

#include <exception>
#include <new>
#include <span>
#include <utility>

class VArrayValue;
class VCellScrolledView;
class VSplittedPane;

class VCellView : public VPaneSplitter {
public:
    enum class ESplittedPaneDrawMode : int16_t { kAllPanes = 0, kActivePane = 1, kOtherPanes = 2 };

    // Life, strips and split limits: VCellView.cpp

    VCellView(VView* parent, bool showVScrollBar, bool showHScrollBar, bool showVSplitter, bool showHSplitter,
              int32_t columnCount, int32_t rowCount, bool showRowHeaders, bool showColHeaders, bool showColFooters);
    ~VCellView() override;
    /// Leaves a grid without cells, records, selection or panes. May run twice.
    void DoDispose() override;

    /// The cell area of a pane; null for a null pane.
    static VCellScrolledView* GetCellArea(const VSplittedPane* pane);

    /// With `force`, missing strips are made even if the state doesn't change.
    void ShowColHeaders(bool show, bool force);
    void ShowRowHeaders(bool show, bool force);
    void ShowColFooters(bool show);
    bool IsColHeadersVisible() const;
    bool IsRowHeadersVisible() const;
    bool IsColHeadersVisibleToUser() const;
    bool IsRowHeadersVisibleToUser() const;
    /// The strips take the size as it is given, unscaled.
    void SetColHeaderHeight(int16_t height);
    void SetRowHeaderWidth(int16_t width);
    void SetColFooterHeight(int16_t height);
    int32_t GetColHeaderHeight(bool scaled) const { return scaled ? fRows.Scaled(fColHeaderHeight) : fColHeaderHeight; }
    int32_t GetRowHeaderWidth(bool scaled) const { return scaled ? fCols.Scaled(fRowHeaderWidth) : fRowHeaderWidth; }
    int32_t GetColFooterHeight(bool scaled) const { return scaled ? fRows.Scaled(fColFooterHeight) : fColFooterHeight; }

    /// When one answers true, its DoCreate…Frames runs for each inserted column or row as well as for a new strip.
    virtual bool NeedsColHeaderFrames() const { return false; }
    virtual bool NeedsRowHeaderFrames() const { return false; }
    virtual bool NeedsColFooterFrames() const { return false; }
    virtual void DoCreateColHeaderFrames(VView* /*strip*/) {}
    virtual void DoCreateRowHeaderFrames(VView* /*strip*/) {}
    virtual void DoCreateColFooterFrames(VView* /*strip*/) {}

    void GetSplitLimits(int16_t paneColumn, int16_t paneRow, int32_t& left, int32_t& top, int32_t& right,
                        int32_t& bottom) const override;
    int32_t GetSplitShift(bool horizontal, int64_t from, int32_t shift) const override;

    // Counts and options

    int32_t GetCellColCount() const { return fCols.fCount; }
    int32_t GetCellRowCount() const { return fRows.fCount; }
    /// The extent that is displayed. Every insertion and deletion makes it the count again.
    int32_t GetVisibleColsCount() const { return fCols.fVisibleCount; }
    int32_t GetVisibleRowsCount() const { return fRows.fVisibleCount; }
    void SetVisibleColsCount(int32_t count) { fCols.fVisibleCount = count; }
    void SetVisibleRowsCount(int32_t count) { fRows.fVisibleCount = count; }

    bool IsColsSizeable() const { return fCols.fSizeable; }
    bool IsRowsSizeable() const { return fRows.fSizeable; }
    void SetColsSizeable(bool sizeable) { fCols.fSizeable = sizeable; }
    void SetRowsSizeable(bool sizeable) { fRows.fSizeable = sizeable; }
    bool IsAutoColsWidth() const { return fCols.fAutoSize; }
    bool IsAutoRowsHeight() const { return fRows.fAutoSize; }
    void SetAutoColsWidth(bool automatic) { fCols.fAutoSize = automatic; }
    void SetAutoRowsHeight(bool automatic) { fRows.fAutoSize = automatic; }
    void SetColsAdjust(bool adjust) { fCols.fAdjust = adjust; }
    void SetRowsAdjust(bool adjust) { fRows.fAdjust = adjust; }
    void SetColsBind(bool bind) { fCols.fBind = bind; }
    void SetRowsBind(bool bind) { fRows.fBind = bind; }
    void SetHeadersActiveLook(bool active) { fHeadersActiveLook = active; }

    /// For code that treats both directions alike.
    const GridAxis& GetColAxis() const { return fCols; }
    const GridAxis& GetRowAxis() const { return fRows; }

    // Sizes and the layout that follows them: geometry/VCellViewSizes.cpp. Line `kDefaultLine` is the default.

    /// 1.0 is 100 %. No layout follows.
    double GetScale() const { return fCols.GetScale(); }
    void SetScale(double scale);

    /// 0 for a line that is hidden or beyond the visible count.
    int32_t GetColWidth(int32_t column, bool scaled) const { return fCols.GetSize(column, scaled); }
    int32_t GetRowHeight(int32_t row, bool scaled) const { return fRows.GetSize(row, scaled); }
    /// `kNoSize` goes back to the default; any other size is kept within 0 to 32,767.
    void SetColWidth(int32_t width, int32_t column, RedrawMode mode) { SetLineSize(fCols, width, column, mode); }
    void SetRowHeight(int32_t height, int32_t row, RedrawMode mode) { SetLineSize(fRows, height, row, mode); }
    bool IsColVisible(int32_t column) const { return fCols.IsVisible(column); }
    bool IsRowVisible(int32_t row) const { return fRows.IsVisible(row); }
    void SetColVisible(int32_t column, bool visible, RedrawMode mode) { SetLineVisible(fCols, column, visible, mode); }
    void SetRowVisible(int32_t row, bool visible, RedrawMode mode) { SetLineVisible(fRows, row, visible, mode); }
    /// The same over the lines from `first` to `last`, at the cost of the runs of alike lines that they meet. With
    /// `ownOnly`, only the lines that have a record or a size, limits or visibility of their own take the size.
    void SetColsWidth(int32_t width, int32_t first, int32_t last, bool ownOnly, RedrawMode mode)
    {
        SizeLines(fCols, width, first, last, ownOnly, mode);
    }
    void SetRowsHeight(int32_t height, int32_t first, int32_t last, bool ownOnly, RedrawMode mode)
    {
        SizeLines(fRows, height, first, last, ownOnly, mode);
    }
    void SetColsVisible(int32_t first, int32_t last, bool visible, RedrawMode mode)
    {
        ShowLines(fCols, first, last, visible, mode);
    }
    void SetRowsVisible(int32_t first, int32_t last, bool visible, RedrawMode mode)
    {
        ShowLines(fRows, first, last, visible, mode);
    }
    /// Gives the lines what they had when they were kept, but leaves the default size, and lays them out.
    void PutBackLines(bool columns, const GridAxis::KeptLines& kept, RedrawMode mode);

    /// A line with a record has that record's limits, where `kNoSize` is none. Limits don't clamp stored sizes.
    void GetColSizeLimits(int32_t& minimum, int32_t& maximum, int32_t column, bool scaled) const;
    void GetRowSizeLimits(int32_t& minimum, int32_t& maximum, int32_t row, bool scaled) const;
    void SetColSizeLimits(int16_t minimum, int16_t maximum, int32_t column);
    void SetRowSizeLimits(int16_t minimum, int16_t maximum, int32_t row);

    /// The size that the contents need. Here: the default size.
    virtual int32_t GetColMinWidth(int32_t column, int32_t firstRow, int32_t lastRow);
    virtual int32_t GetRowMinHeight(int32_t row, int32_t firstColumn, int32_t lastColumn);

    /// Bracket a batch of size changes that runs no layout. Whoever closes it calls the two hooks below as needed.
    /// Prefer `StSkipReset`, which closes it however the scope ends.
    void SkipReset() { ++fBatchDepth; }
    void StopToSkipReset() { --fBatchDepth; }
    /// Give the panes their scroll extent, move the frames in cells, and redraw.
    virtual void DoColsWidthChanged(RedrawMode mode);
    virtual void DoRowsHeightChanged(RedrawMode mode);
    /// A change of lines that failed could not give them all back what they had (`StKeptLineSizes`): a view that
    /// keeps an undo of older changes forgets it here, and the failure is to say that the lines are not as they were.
    virtual void NoteLinesNotPutBack() noexcept {}

    // Positions: geometry/VCellViewPositions.cpp

    /// In the whole grid. 0 for a negative line and for one beyond the visible count.
    int64_t GetColStart(int32_t column, bool scaled) const { return fCols.GetStart(column, scaled); }
    int64_t GetColEnd(int32_t column, bool scaled) const { return fCols.GetEnd(column, scaled); }
    int64_t GetRowStart(int32_t row, bool scaled) const { return fRows.GetStart(row, scaled); }
    int64_t GetRowEnd(int32_t row, bool scaled) const { return fRows.GetEnd(row, scaled); }
    /// 0 outside the grid.
    int32_t FindColAt(int64_t x, bool scaled) const { return fCols.Find(x, scaled); }
    int32_t FindRowAt(int64_t y, bool scaled) const { return fRows.Find(y, scaled); }

    /// The lines whose starts are position 0 of the 32-bit positions below: (1, 1) but while a strip paints or takes
    /// the mouse, when they are its origin (see `StGridOrigin`), or while a block of cells is drawn on its own.
    struct Origin {
        int32_t column = 1;
        int32_t row = 1;
    };
    Origin GetOrigin() const;
    /// Where the origin lies in the grid.
    int64_t GetOriginX(bool scaled) const;
    int64_t GetOriginY(bool scaled) const;

    /// From the origin, saturated.
    int32_t GetColLeft(int32_t column, bool scaled) const;
    int32_t GetColRight(int32_t column, bool scaled) const;
    int32_t GetRowTop(int32_t row, bool scaled) const;
    int32_t GetRowBottom(int32_t row, bool scaled) const;
    void GetCellRect(int32_t column, int32_t row, VRect& rect, bool scaled) const;
    /// 0 outside the grid.
    int32_t FindCol(int32_t x, bool scaled) const { return fCols.Find(x + GetOriginX(scaled), scaled); }
    int32_t FindRow(int32_t y, bool scaled) const { return fRows.Find(y + GetOriginY(scaled), scaled); }
    void FindCell(int32_t x, int32_t y, int32_t& column, int32_t& row, bool scaled) const;
    /// Outside the grid: the first or the last visible line.
    void FindCellPinned(int32_t x, int32_t y, int32_t& column, int32_t& row, bool scaled) const;
    /// The point is in the view's coordinates. A column header gives row 0, a row header column 0.
    void FindCellAtPos(const VPoint& point, int32_t& column, int32_t& row) const;

    // Column letters: geometry/VCellViewLetters.cpp

    /// 1 is A, 27 is AA, 0 is empty.
    static void ColumnNumberToString(VString& text, int32_t column);
    /// 0 unless the text is letters alone, and few enough of them.
    static int32_t ColumnNumberFromString(const VString& text);
    /// Reads a reference such as B12. Letters alone give row 0.
    static bool ColumnAndRowFromString(const VString& text, int32_t& column, int32_t& row);

    // Cells and records: cells/VCellViewCells.cpp

    /// The records by column (VCellColumn) and by row (VCellRow); never null. Delete only one that `CanBeDeleted`.
    VIndexedList* GetCellColsList() const { return &fCols.GetRecords(); }
    VIndexedList* GetCellRowsList() const { return &fRows.GetRecords(); }
    VCellColumn* FindVCol(int32_t column) const { return static_cast<VCellColumn*>(fCols.FindRecord(column)); }
    VCellRow* FindVRow(int32_t row) const { return static_cast<VCellRow*>(fRows.FindRecord(row)); }
    /// Visits, upwards, each line from `first` to `last` that has a record or a size, limits or visibility of its
    /// own; a visit may change or drop them. The others have the default size and are shown, so a change to those alone
    /// needs only these.
    template <class Visit>
    void ForEachLineWithRecord(bool columns, int32_t first, int32_t last, Visit visit) const
    {
        const GridAxis& axis = columns ? fCols : fRows;
        for (int32_t line = axis.NextOwn(first - 1); line != 0 && line <= last; line = axis.NextOwn(line))
            visit(line);
    }
    VCell* FindVCell(int32_t column, int32_t row) const;
    VCell* FindColHeaderVCell(int32_t column) const;
    VCell* FindRowHeaderVCell(int32_t row) const;
    /// The header cell, made if there is none; null for a line below 1.
    VCell* AddColHeaderVCell(int32_t column);
    VCell* AddRowHeaderVCell(int32_t row);

    /// The occupied cells of a range, a column or a row, in order.
    CellWalk CellsIn(const VCellRange& range) const { return {fCols.GetRecords(), range}; }
    /// Only the cells that have an own style, in the same order. Each step costs O(log n); cells without one cost
    /// nothing.
    CellWalk StyledCellsIn(const VCellRange& range) const { return {fCols.GetRecords(), range, CellWalk::kStyled}; }
    /// Only the cells that watch lines (`VCell::WatchesLines`), in the same order and at the same cost.
    CellWalk WatchingCellsIn(const VCellRange& range) const { return {fCols.GetRecords(), range, CellWalk::kWatching}; }
    /// The nearest cell of the row on that side, to which `column` moves; null, and no move, when there is none.
    void FindLeftCell(int32_t& column, int32_t row, VCell*& cell) const;
    void FindRightCell(int32_t& column, int32_t row, VCell*& cell) const;

    /// What SetVCell throws when the old cell, back in its place, can't be attached again either: it stays there
    /// detached, as after a failed Attach.
    class CellLeftDetached : public std::bad_alloc {
    public:
        CellLeftDetached(int32_t column, int32_t row)
            : fColumn(column)
            , fRow(row)
        {
        }
        const char* what() const noexcept override { return "a cell was left detached in its place"; }
        int32_t GetColumn() const { return fColumn; }
        int32_t GetRow() const { return fRow; }

    private:
        int32_t fColumn;
        int32_t fRow;
    };
    /// Puts the cell, which may be null, in place. The old one is disposed of, or else detached and handed over with
    /// its frames, before the new one is attached. Nothing happens for a place below 1. The cell is taken only once
    /// the column holds it and it is attached: when its hook or the column runs out of memory, it is still the
    /// caller's, and the old one in place and attached again, or else detached with CellLeftDetached thrown.
    std::unique_ptr<VCell> SetVCell(int32_t column, int32_t row, std::unique_ptr<VCell>&& cell, bool dispose);
    /// The same for a caller that has just looked up `old`, the cell that is there now, so that it is not looked up
    /// again.
    std::unique_ptr<VCell> SetVCell(int32_t column, int32_t row, std::unique_ptr<VCell>&& cell, bool dispose,
                                    VCell* old);
    /// Exchanges the cells, either of which may be null, of two places: each is detached from its place and then
    /// attached at the other, as if taken out and put back, and neither is freed. Nothing happens for a place below 1.
    void SwapVCells(int32_t column1, int32_t row1, int32_t column2, int32_t row2);
    /// A cell that MoveVCells carries, at the place that it leaves.
    struct MovingCell {
        int32_t column;
        int32_t row;
        VCell* cell;
    };
    /// Carries each cell by the same offset: all are detached from their places and then attached at the new ones, as
    /// if taken out and put back, and none is freed. They come column by column, each from the top; each place that
    /// one goes to lies in the grid and is empty or left by another. Whole or not at all: a failure, for want of
    /// memory or in a hook, leaves every cell where it was and is thrown on; `whole` is false when even that failed.
    void MoveVCells(std::span<const MovingCell> cells, int32_t columns, int32_t rows, bool& whole);
    /// Cells laid in many places of several columns as one change, in two steps. Make gives every column's lists an
    /// entry at each place that is to hold a cell, which alone needs memory: without it, it throws std::bad_alloc and
    /// the grid is as it was. Fill then lays the cells and empties the places given none, which needs no memory and
    /// calls no hook. The cells that the places held stay the caller's. One that is never filled takes out, as it goes,
    /// the entries that Make added.
    class CellPlacement {
    public:
        explicit CellPlacement(VCellView& view)
            : fView(view)
        {
        }
        CellPlacement(const CellPlacement&) = delete;
        CellPlacement& operator=(const CellPlacement&) = delete;
        ~CellPlacement();

        /// Places come by column, each from the top; a null cell empties its place. Needs memory.
        void Add(int32_t column, const VCellColumn::Placing& placing);
        void Make();
        void Fill() noexcept;

    private:
        struct Column {
            int32_t column;
            std::vector<VCellColumn::Placing> placings;
            VCellColumn::MadePlaces made;
        };
        void Unmake() noexcept;

        VCellView& fView;
        std::vector<Column> fColumns;
        size_t fMade = 0;
        bool fFilled = false;
    };
    /// Frees the cell if it may go, and then its column's record if that may.
    void CheckDeleteVCell(int32_t column, int32_t row);
    /// To be called when the cell there has gained or lost its own style in place (see `VCell::HasOwnStyle`).
    void NoteCellStyle(int32_t column, int32_t row);
    void CheckDeleteVCellColumn(int32_t column) { fCols.DeleteRecordIfUnused(column); }
    void CheckDeleteVCellRow(int32_t row) { fRows.DeleteRecordIfUnused(row); }

    virtual std::unique_ptr<VCell> DoCreateVCell();
    virtual std::unique_ptr<VCell> DoCreateColHeaderVCell();
    virtual std::unique_ptr<VCell> DoCreateColFooterVCell();
    virtual std::unique_ptr<VCell> DoCreateRowHeaderVCell();

    // Frames in cells: cells/VCellViewFrames.cpp

    /// The frame goes to the first (or active) pane's cell area, which then owns it, and each further pane gets a
    /// clone. Null takes the cell's frames away. A frame that leaves without `dispose` is hidden and has no owner.
    void SetCellFrame(int32_t column, int32_t row, VFrame* frame, bool activePaneOnly, bool dispose);
    /// The same in one strip. Headers and footers are addressed by `kColHeaderRow` and its like.
    void SetPaneCellFrame(VCellScrolledView* strip, int32_t column, int32_t row, VFrame* frame, bool dispose);
    /// A null strip is the active pane's cell area.
    VFrame* GetPaneCellFrame(int32_t column, int32_t row, const VView* strip) const;
    /// Takes the frame out of its cell, and frees the cell and the record if they may go. O(1) for an unknown frame.
    void ForgetCellFrame(VFrame* frame);
    /// (0, 0) for a frame that is in no cell, or in a header or footer.
    void GetFrameCell(const VFrame* frame, int32_t& column, int32_t& row) const;
    /// Whether any cell, header or footer holds a frame.
    bool HasCellFrames() const;
    /// Puts the frames of a strip in their cells again, as after its origin has moved.
    void PlaceStripFrames(const VCellScrolledView* strip);

    // Inserting and deleting: geometry/VCellViewShape.cpp. Nothing happens for a first line or a count below 1.

    virtual void InsertCols(int32_t first, int32_t count, bool adjustSelection);
    virtual void InsertRows(int32_t first, int32_t count, bool adjustSelection);
    virtual void DelCols(int32_t first, int32_t count, bool disposeFrames, bool adjustSelection);
    /// The frames of the cells are always disposed of; the flag concerns those of the row headers.
    virtual void DelRows(int32_t first, int32_t count, bool disposeFrames, bool adjustSelection);
    void AddCols(int32_t count, bool adjustSelection);
    void AddRows(int32_t count, bool adjustSelection);
    void SetCellColCount(int32_t count, bool disposeFrames);
    void SetCellRowCount(int32_t count, bool disposeFrames);

    // Changing the selection: selection/VCellViewSelection.cpp. (column, row) becomes the current cell; see
    // `kAutoCell`.

    virtual void SelectCellRange(const VCellRange& range, CellSelectionAction action, int32_t column, int32_t row,
                                 bool redraw);
    /// Doesn't repaint the headers.
    virtual void SelectCellRanges(const VCellRangeList& ranges, CellSelectionAction action, int32_t column, int32_t row,
                                  bool redraw);
    void SelectCell(int32_t cellColumn, int32_t cellRow, CellSelectionAction action, int32_t column, int32_t row,
                    bool redraw);
    void SelectRows(int32_t first, int32_t count, CellSelectionAction action, int32_t column, int32_t row, bool redraw);
    void SelectCols(int32_t first, int32_t count, CellSelectionAction action, int32_t column, int32_t row, bool redraw);
    void SelectAll(int32_t column, int32_t row, bool redraw);
    void DeSelectAll(int32_t column, int32_t row, bool redraw);
    /// Exchanges the selection and the current cell with those given, as they are, and shows them at the next repaint:
    /// for a selection that the view had, laid back when there is no memory to select it. Needs no memory.
    void ExchangeSelection(VCellRangeList& ranges, int32_t& column, int32_t& row) noexcept;

    CellSelectionMode GetCellSelectionMode() const { return fSelectionMode; }
    void SetCellSelectionMode(CellSelectionMode mode) { fSelectionMode = mode; }
    bool IsEmptySelectionAllowed() const { return fAllowEmptySelection; }
    void SetAllowEmptySelection(bool allow) { fAllowEmptySelection = allow; }

    // Asking about the selection: selection/VCellViewQueries.cpp

    /// Disjoint ranges. Copy the list before anything that selects.
    const VCellRangeList& GetSelection() const { return fSelection; }
    const SelectedRanges& GetSelectedRanges() const { return fSelection; }
    int32_t GetSelRangesCount() const { return static_cast<int32_t>(fSelection.size()); }
    /// Counts from 1; false when there is no such range.
    bool GetNthSelRange(VCellRange& range, int32_t n) const;
    /// Appends.
    void GetSelRanges(VCellRangeList& ranges) const;
    /// Resizes the arrays and fills them, the last range first.
    void GetSelRanges(VArrayValue& lefts, VArrayValue& tops, VArrayValue& rights, VArrayValue& bottoms) const;
    bool IsCellSelected(int32_t column, int32_t row) const;
    /// Several ranges may cover it together.
    bool IsRangeSelected(const VCellRange& range) const;
    bool IsColSelected(int32_t column) const { return IsRangeSelected(VCellRange::Columns(column, column)); }
    bool IsRowSelected(int32_t row) const { return IsRangeSelected(VCellRange::Rows(row, row)); }
    CellSelectionState GetCellSelectionState() const;
    /// There is a range, and every range is of whole columns (rows).
    bool IsSelectionColRanges() const;
    bool IsSelectionRowRanges() const;
    /// Some range has `kEnd` as its bottom (right).
    bool IsFullColumnSelected() const;
    bool IsFullRowSelected() const;
    /// 0 without a selection; `kEnd` reads as the count.
    int32_t GetFirstSelectedColumn() const;
    int32_t GetFirstSelectedRow() const;
    int32_t GetLastSelectedColumn() const;
    int32_t GetLastSelectedRow() const;
    /// The range that holds the current cell, or that cell alone when nothing is selected.
    bool GetCurrentCellSelRange(VCellRange& range) const;
    bool IsSelectionCurrentCell() const;
    bool IsValidRange(const VCellRange& range) const;

    // The current cell, (0, 0) when there is none: selection/VCellViewCurrentCell.cpp

    void GetCurrentCell(int32_t& column, int32_t& row) const;
    bool HasCurrentCell() const { return fCurrentColumn > 0 && fCurrentRow > 0; }
    bool IsCurrentCell(int32_t column, int32_t row) const { return column == fCurrentColumn && row == fCurrentRow; }
    /// A cell outside the selection is first selected alone. With `show` it is scrolled into view.
    void SetCurrentCell(int32_t column, int32_t row, bool show, RedrawMode mode);
    /// Every change goes through here, but for the shifts of insertions and deletions.
    virtual void DoChangeCurrentCell(int32_t column, int32_t row);
    void RedrawCurrentCell(bool activePaneOnly, RedrawMode mode);
    /// Scrolls the active pane. Unless forced, not when the whole cell shows.
    void ShowCurrentCell(ShowCellKind kind, bool force, RedrawMode mode);

    // Stepping, inside the selection when that is more than the current cell: selection/VCellViewSteps.cpp

    void NextCell(bool alongRow, bool show, bool skipHidden, RedrawMode mode);
    void PreviousCell(bool alongRow, bool show, bool skipHidden, RedrawMode mode);

    // Painting: painting/VCellViewPainting.cpp
    // Rectangles are in the strip's content coordinates. The region is null in a plain paint; the pane is null too when
    // the hooks paint a page or a picture.

    void SetPaintLayers(int16_t passCount, int16_t firstCellPass, int16_t lastCellPass);

    virtual void DoPaintCellPrepare(VPainter* painter, const VRegion* region, VSplittedPane* pane, const VRect& rect,
                                    int16_t pass, bool scaled);
    virtual void DoPaintCellRestore(VPainter* painter, const VRegion* region, VSplittedPane* pane, const VRect& rect,
                                    int16_t pass, bool scaled);
    virtual void DoPaintCell(VPainter* painter, const VRegion* region, VSplittedPane* pane, int32_t column, int32_t row,
                             const VRect& rect, bool isActivePane, int16_t pass, bool scaled);
    virtual void DoPaintColHeaderPrepare(VPainter*, const VRegion*, VSplittedPane*, const VRect&, int16_t, bool) {}
    virtual void DoPaintColHeaderRestore(VPainter*, const VRegion*, VSplittedPane*, const VRect&, int16_t, bool) {}
    virtual void DoPaintColHeader(VPainter* painter, const VRegion* region, VSplittedPane* pane, int32_t column,
                                  const VRect& rect, int16_t pass, bool scaled);
    virtual void DoPaintColFooterPrepare(VPainter*, const VRegion*, VSplittedPane*, const VRect&, int16_t, bool) {}
    virtual void DoPaintColFooterRestore(VPainter*, const VRegion*, VSplittedPane*, const VRect&, int16_t, bool) {}
    virtual void DoPaintColFooter(VPainter* painter, const VRegion* region, VSplittedPane* pane, int32_t column,
                                  const VRect& rect, int16_t pass, bool scaled);
    virtual void DoPaintRowHeaderPrepare(VPainter*, const VRegion*, VSplittedPane*, const VRect&, int16_t, bool) {}
    virtual void DoPaintRowHeaderRestore(VPainter*, const VRegion*, VSplittedPane*, const VRect&, int16_t, bool) {}
    virtual void DoPaintRowHeader(VPainter* painter, const VRegion* region, VSplittedPane* pane, int32_t row,
                                  const VRect& rect, int16_t pass, bool scaled);

    /// Repaint at once, in the chosen strips of the chosen panes.
    void DoPaintRange(const VCellRange& range, bool cells, bool colHeaders, bool rowHeaders, bool colFooters,
                      ESplittedPaneDrawMode panes);
    void DoPaintRanges(const VCellRangeList& ranges, bool cells, bool colHeaders, bool rowHeaders, bool colFooters,
                       ESplittedPaneDrawMode panes);
    void RedrawCell(int32_t column, int32_t row, bool activePaneOnly, RedrawMode mode);

    /// While painting is held, changes of the selection, the current cell and the scroll position change the view's
    /// state alone: the screen stays as it was, and the release of the last hold invalidates the whole view once if
    /// anything was left unpainted. Holds nest; prefer `StHeldPainting`.
    void HoldPainting() { ++fPaintHolds; }
    void ReleasePainting();
    bool IsPaintingHeld() const { return fPaintHolds > 0; }
    void Scroll(int64_t dx, int64_t dy, int16_t column, int16_t row, RedrawMode mode, bool adjustVertical) override;

    /// Left and top are 0 when the strip's origin lies beyond the grid.
    void GetVisibleRange(const VCellScrolledView* strip, VCellRange& range) const;
    /// What a range covers of the grid.
    VRect GetRangeRect(const VCellRange& range, bool scaled) const;
    /// In content coordinates.
    void GetCellRangesVisibleRegion(const VCellScrolledView* strip, const VCellRangeList& ranges,
                                    VRegion& region) const;
    /// Empty when the strip doesn't show the cell, and while the selection isn't highlighted.
    void GetCellVisibleRect(const VCellScrolledView* strip, int32_t column, int32_t row, VRect& rect,
                            bool scaled) const;

    // Highlighting: painting/VCellViewHilite.cpp

    ESelectionHiliteMode GetCellHiliteMode() const { return fCellHiliteMode; }
    /// An unknown mode is ignored.
    void SetCellHiliteMode(ESelectionHiliteMode mode);
    bool IsSelectionHilite() const { return fSelectionHilite; }
    void SetSelectionHilite(bool on);
    bool IsCurrentCellHilite() const { return fCurrentCellHilite; }
    void SetCurrentCellHilite(bool on);
    /// Inverts a border around the range in every pane; a second call takes it away.
    void HiliteRangeBorder(const VCellRange& range, int16_t width, bool scaled);

    virtual void DoHiliteSelection(VCellScrolledView* strip, const VCellRangeList& ranges, VPainter* painter,
                                   const VRegion& region);
    virtual void DoHiliteCurrentCell(VPainter* painter, int32_t column, int32_t row, const VRect& rect);

    // Scrolling and the mouse: mouse/VCellViewMouse.cpp. Clicks and points are in the strip's content coordinates.

    /// The distance in whole columns (rows) that covers the amount.
    virtual int64_t AdjustHScrollAmount(VCellScrolledView* strip, int64_t amount);
    int64_t AdjustVScrollAmount(VCellScrolledView* strip, int64_t amount) override;

    bool DoMouseChildren(VClic& clic) override;
    /// Applies the click to the selection and follows the mouse until the button is released.
    void SelectCellsByClic(VCellScrolledView* strip, VClic& clic);
    /// True when the click was taken for a size: the line and its new unscaled size, or `kFitSize`, for the caller to
    /// set.
    bool SizeCol(VFrame* strip, VClic& clic, int32_t& column, int32_t& width);
    bool SizeRow(VFrame* strip, VClic& clic, int32_t& row, int32_t& height);

    /// True keeps the click from the strip.
    virtual bool CatchClicInCell(VCellScrolledView*, VClic&) { return false; }
    virtual bool CatchClicInColHeader(VCellScrolledView*, VClic&) { return false; }
    virtual bool CatchClicInRowHeader(VCellScrolledView*, VClic&) { return false; }
    virtual bool CatchClicInColFooter(VCellScrolledView*, VClic&) { return false; }
    /// The column or the row is 0 beyond the grid.
    virtual void DoClicInCell(VCellScrolledView*, int32_t /*column*/, int32_t /*row*/, VClic&) {}
    virtual void DoClicInColHeader(VCellScrolledView*, int32_t /*column*/, int32_t /*row*/, VClic&) {}
    virtual void DoClicInRowHeader(VCellScrolledView*, int32_t /*column*/, int32_t /*row*/, VClic&) {}
    virtual void DoClicInColFooter(VCellScrolledView*, int32_t /*column*/, int32_t /*row*/, VClic&) {}
    virtual void DoDragInCell(VView* /*strip*/, VClic&) {}
    virtual void DoDragInColHeader(VView* /*strip*/, VClic&) {}
    virtual void DoDragInRowHeader(VView* /*strip*/, VClic&) {}
    virtual void DoDragInColFooter(VView* /*strip*/, VClic&) {}
    virtual CursorID DoFindCursorInCell(const VView* /*strip*/, const VPoint&) const { return kCursorArrow; }
    virtual CursorID DoFindCursorInColHeader(const VView* strip, const VPoint& point) const;
    virtual CursorID DoFindCursorInRowHeader(const VView* strip, const VPoint& point) const;
    virtual CursorID DoFindCursorInColFooter(const VView* /*strip*/, const VPoint&) const { return kCursorArrow; }

protected:
    static constexpr int16_t kStandardColWidth = 80;
    static constexpr int16_t kStandardRowHeight = 20;
    static constexpr int16_t kStandardRowHeaderWidth = 50;

    GridAxis fCols{GridAxis::Kind::kColumns, kStandardColWidth};
    GridAxis fRows{GridAxis::Kind::kRows, kStandardRowHeight};
    int16_t fBatchDepth = 0;

    bool fColHeadersShown = false;
    bool fRowHeadersShown = false;
    bool fColFootersShown = false;
    bool fHeadersActiveLook = false;
    int16_t fColHeaderHeight = kStandardRowHeight;
    int16_t fColFooterHeight = kStandardRowHeight;
    int16_t fRowHeaderWidth = kStandardRowHeaderWidth;

    SelectedRanges fSelection;
    int32_t fCurrentColumn = 0;
    int32_t fCurrentRow = 0;
    CellSelectionMode fSelectionMode = CellSelectionMode::kNone;
    bool fAllowEmptySelection = true;
    bool fDragSelection = true;

    int16_t fPassCount = 1;
    int16_t fFirstCellPass = 1;
    int16_t fLastCellPass = 1;
    ESelectionHiliteMode fCellHiliteMode = ESelectionHiliteMode::kInvert;
    bool fSelectionHilite = false;
    bool fCurrentCellHilite = false;

    /// Under a hold, notes that the screen has fallen behind and answers true: the caller paints nothing.
    bool DefersPaint();

private:
    friend class VCellScrolledView;

    // Sizes
    void SetLineSize(GridAxis& axis, int32_t size, int32_t line, RedrawMode mode);
    void SetLineVisible(GridAxis& axis, int32_t line, bool visible, RedrawMode mode);
    void SizeLines(GridAxis& axis, int32_t size, int32_t first, int32_t last, bool ownOnly, RedrawMode mode);
    void ShowLines(GridAxis& axis, int32_t first, int32_t last, bool visible, RedrawMode mode);
    void FinishSizeChange(GridAxis& axis, int32_t line, int32_t oldSize, RedrawMode mode);
    void KeepOriginsNear();

    // Cells and frames
    const std::vector<int32_t>& GetOccupiedColumns(int32_t row) const;
    VCell* FindAnyVCell(int32_t column, int32_t row) const;
    VCell& NeedAnyVCell(int32_t column, int32_t row);
    void DeleteAnyVCellIfUnused(int32_t column, int32_t row);

    // Inserting and deleting
    void GrowCount(GridAxis& axis, int32_t count);
    void FollowDeletion(int32_t& currentLine, int32_t first, int32_t count);
    void DeleteLines(GridAxis& axis, int32_t first, int32_t count, bool disposeFrames);

    // Selection
    void _ReplaceSelection(const VCellRange& range, int32_t column, int32_t row);
    void _AddSelRange(const VCellRange& range, int32_t column, int32_t row, bool redraw);
    /// As `_AddSelRange` for each in turn, without redraw and with no cell to make current.
    void _AddSelRanges(const VCellRangeList& ranges);
    /// Whether adding the ranges one by one to the selected ones, clipping to the grid after each, would clip nothing.
    bool _AddsAsItIs(std::span<const VCellRange> selected, std::span<const VCellRange> added) const;
    void _RemoveSelRange(const VCellRange& range, int32_t column, int32_t row, bool redraw);
    void _CheckSelectedCellsInRange();
    void RebuildSelection();
    void ShowSelectionChange(const VCellRangeList& changed, int32_t column, int32_t row);
    void _MakeCurrentCell(int32_t column, int32_t row);
    void _SetCurrentCell(int32_t column, int32_t row);
    void MoveCurrentCell(int32_t column, int32_t row, RedrawMode mode);
    void Step(int32_t direction, bool alongRow, bool show, bool skipHidden, RedrawMode mode);

    // Painting and highlighting
    void _DoPaintRanges(VPainter* painter, VCellScrolledView* strip, const VCellRangeList& ranges);
    void _HiliteCellRanges(VCellRangeList ranges, int32_t oldColumn, int32_t oldRow, int32_t newColumn, int32_t newRow);
    void _GetHeaderDirtyRanges(const VCellRange& range, CellSelectionAction action, VCellRangeList& columns,
                               VCellRangeList& rows) const;

    /// The columns that have a cell in the row last asked for: painting asks about one row many times running.
    struct OccupiedColumns {
        int32_t row = 0;
        uint64_t revision = 0;
        std::vector<int32_t> columns;
    };

    friend class StGridOrigin;
    friend class StSkipReset;
    friend class StKeptLineSizes;

    mutable OccupiedColumns fOccupied;
    /// The strip whose origin the 32-bit positions count from, or else `fFixedOrigin`.
    const VCellScrolledView* fOriginStrip = nullptr;
    Origin fFixedOrigin;
    std::unique_ptr<CellFrameIndex> fCellFrames;
    int32_t fPaintHolds = 0;
    bool fPaintDeferred = false;
};

/// For a scope, the view's 32-bit positions count from a strip's origin, which follows the strip as it scrolls, or from
/// the start of the given lines.
class StGridOrigin {
public:
    StGridOrigin(const VCellView& view, const VCellScrolledView* strip);
    StGridOrigin(const VCellView& view, VCellView::Origin lines);
    ~StGridOrigin();
    StGridOrigin(const StGridOrigin&) = delete;
    StGridOrigin& operator=(const StGridOrigin&) = delete;

private:
    VCellView& fView;
    const VCellScrolledView* fStrip;
    VCellView::Origin fLines;
};

/// Holds a view's painting for a scope, as a batch of changes that is shown once at its end.
class StHeldPainting {
public:
    explicit StHeldPainting(VCellView& view)
        : fView(view)
    {
        fView.HoldPainting();
    }
    ~StHeldPainting() { fView.ReleasePainting(); }
    StHeldPainting(const StHeldPainting&) = delete;
    StHeldPainting& operator=(const StHeldPainting&) = delete;

private:
    VCellView& fView;
};

/// A batch of size changes for a scope (see `VCellView::SkipReset`): it closes however the scope ends. The caller lays
/// the view out after a batch; `Close` ends the batch early for that, within the scope. When an exception ends the
/// scope, that layout may not have run, or not whole, so the outermost batch lays out both directions itself from the
/// sizes that the lines have then, whatever of the change was taken back or kept. A layout that fails meanwhile
/// leaves the earlier one, which the next size change replaces.
class StSkipReset {
public:
    explicit StSkipReset(VCellView& view)
        : fView(view)
        , fExceptions(std::uncaught_exceptions())
    {
        fView.SkipReset();
    }
    ~StSkipReset()
    {
        Close();
        if (std::uncaught_exceptions() <= fExceptions || fView.fBatchDepth != 0)
            return;
        try {
            fView.DoColsWidthChanged(RedrawMode::kInvalidate);
            fView.DoRowsHeightChanged(RedrawMode::kInvalidate);
        } catch (...) {
        }
    }
    StSkipReset(const StSkipReset&) = delete;
    StSkipReset& operator=(const StSkipReset&) = delete;

    void Close()
    {
        if (!std::exchange(fClosed, true))
            fView.StopToSkipReset();
    }

private:
    VCellView& fView;
    int fExceptions;
    bool fClosed = false;
};

/// For a scope that sizes, hides or shows lines: when an exception ends it, the lines from `first` to `last` and the
/// default size get back what they had, and the view is laid out from them unless a batch is still open. It serves
/// where no undo takes the change back: a command that records none, or one run with undo switched off. With bound
/// lines the span runs to the last line, since a change spreads to those after it. It costs what the runs of alike
/// lines in the span cost. A put-back that fails twice for want of memory tells the view, which says so.
class StKeptLineSizes {
public:
    StKeptLineSizes(VCellView& view, bool columns, int32_t first, int32_t last);
    ~StKeptLineSizes();
    StKeptLineSizes(const StKeptLineSizes&) = delete;
    StKeptLineSizes& operator=(const StKeptLineSizes&) = delete;

private:
    VCellView& fView;
    GridAxis& fAxis;
    GridAxis::KeptLines fKept;
    int fExceptions;
};
