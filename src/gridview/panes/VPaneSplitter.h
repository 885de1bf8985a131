// A view divided into a grid of panes, numbered from (1, 1). The panes of a row share one vertical scroll position and
// those of a column one horizontal position. Bar i lies after pane row or column i; no pane's extent is negative.
#pragma once

#include "gridview/panes/VSplittedPane.h"

#include <array>
#include <vector>

class VCellScrolledView;
class VMultiSplitBar;

class VPaneSplitter : public VView {
public:
    /// It has no pane until SetUserFrame.
    explicit VPaneSplitter(VView* parent);
    ~VPaneSplitter() override;

    // The panes: VPaneSplitter.cpp. What is asked of a missing pane is null, 0 or false.

    /// Makes the pane, which is a child, the only one.
    void SetUserFrame(VSplittedPane* pane, bool redraw);
    /// From the oldest to the newest.
    const FrameList<VSplittedPane>& GetPanes() const { return fPanes; }
    VSplittedPane* FindPane(int16_t column, int16_t row) const;
    int16_t GetPaneColCount() const { return fPaneColCount; }
    int16_t GetPaneRowCount() const { return fPaneRowCount; }

    VSplittedPane* GetActivePane() const { return FindPane(fActivePaneCol, fActivePaneRow); }
    bool IsActivePane(const VSplittedPane* pane) const;
    virtual void SetActivePane(const VSplittedPane* pane);

    int16_t GetPaneColWidth(int16_t column) const { return GetPaneExtent({false}, column); }
    int16_t GetPaneRowHeight(int16_t row) const { return GetPaneExtent({true}, row); }
    /// The next pane, or for the last the one before, gives or takes the difference, as far as it can.
    void SetPaneColWidth(int16_t column, int16_t width) { SetPaneExtent({false}, column, width); }
    void SetPaneRowHeight(int16_t row, int16_t height) { SetPaneExtent({true}, row, height); }

    /// The scroll locks.
    bool IsPaneColLocked(int16_t column) const;
    bool IsPaneRowLocked(int16_t row) const;
    void SetPaneColLocked(int16_t column, bool locked);
    void SetPaneRowLocked(int16_t row, bool locked);
    /// The size locks: such a pane row or column keeps its extent, and its bar can't be dragged.
    bool IsHBarLocked(int16_t row) const;
    bool IsVBarLocked(int16_t column) const;
    void SetHBarLocked(int16_t row, bool locked);
    void SetVBarLocked(int16_t column, bool locked);

    void ShowHScrollBars(bool show, bool redraw);
    void ShowVScrollBars(bool show, bool redraw);
    bool IsHScrollBarsVisible() const;
    bool IsVScrollBarsVisible() const;
    bool IsHScrollBarsVisibleToUser() const;
    bool IsVScrollBarsVisibleToUser() const;
    void ShowPaneColHSplitter(int16_t column, bool show, bool redraw);
    void ShowPaneRowVSplitter(int16_t row, bool show, bool redraw);
    bool IsPaneColHSplitterVisible(int16_t column) const;
    bool IsPaneRowVSplitterVisible(int16_t row) const;

    /// Shares a change of size among the unlocked panes. With (0, 0) the old size is that of the panes as they lie.
    void ResetSize(int32_t oldWidth, int32_t oldHeight);

    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    void DoDispose() override;

    // Splitting: VPaneSplitterSplits.cpp. With `horizontal` the bar is, and `index` is a pane row.

    /// The frames at one end of a pane, which a split or a merge hands from one pane to another.
    using EndFrames = std::array<VFrame*, 4>;

    /// Cuts a pane row or column at `position` from its start. False when that is outside it, or it is too small.
    virtual bool DoSplit(bool horizontal, int16_t index, int32_t position, bool adjust, bool locked);
    /// Removes the panes after bar `index`. The number of the last row or column means the last bar.
    virtual void DoUnSplit(bool horizontal, int16_t index);
    /// Hooks by which a view snaps a split.
    virtual int32_t DoAdjustSplit(bool /*horizontal*/, int16_t /*index*/, int32_t position) { return position; }
    virtual void MoreAdjustSplit() {}
    /// How far a cut pane scrolls, from `from`, so that what it showed stays where it was: `shift` unless the view
    /// scrolls by whole lines.
    virtual int32_t GetSplitShift(bool /*horizontal*/, int64_t /*from*/, int32_t shift) const { return shift; }
    /// The margins of a pane in which no bar may lie.
    virtual void GetSplitLimits(int16_t column, int16_t row, int32_t& left, int32_t& top, int32_t& right,
                                int32_t& bottom) const;
    int16_t GetBarThickness() const { return kSplitThickness; }
    void SetSplitLimit(int16_t limit) { fSplitLimit = limit; }
    /// The furthest that the last bar can be dragged.
    int32_t GetLastBarLimit(bool horizontal) const;

    // Scrolling: VPaneSplitterScrolling.cpp

    /// Scrolls a pane, with its column and its row. The view snaps `dx`, and `dy` with `adjustVertical`.
    /// RedrawMode::kNow invalidates while the painter is lent out.
    virtual void Scroll(int64_t dx, int64_t dy, int16_t column, int16_t row, RedrawMode mode, bool adjustVertical);
    virtual int64_t AdjustVScrollAmount(VCellScrolledView* strip, int64_t amount) = 0;
    /// Whether a scroll moves pixels rather than repaints the panes.
    void SetFastScroll(bool fast) { fFastScroll = fast; }

private:
    friend class VSplittedPane;

    int16_t& Count(SplitAxis axis) { return axis.fHorizontal ? fPaneRowCount : fPaneColCount; }
    int16_t& ActiveIndex(SplitAxis axis) { return axis.fHorizontal ? fActivePaneRow : fActivePaneCol; }
    /// The pane of a row or column that lies in the given column or row.
    VSplittedPane* FindPane(SplitAxis axis, int16_t index, int16_t across) const;
    std::vector<VSplittedPane*> GetPanesOf(SplitAxis axis, int16_t index) const;
    int16_t GetPaneExtent(SplitAxis axis, int16_t index) const;
    void SetPaneExtent(SplitAxis axis, int16_t index, int32_t extent);
    void ScaleBars(SplitAxis axis, int32_t oldExtent);
    VRect GetPaneSpan(SplitAxis axis, int16_t index) const;
    void _ResetPanes();

    int32_t GetScrollBarRoom(bool horizontal) const;
    VSplittedPane& CopyPane(VSplittedPane& pane, SplitAxis axis, VPainter& painter, EndFrames& nearFrames);
    void Renumber(SplitAxis axis, int16_t first, int16_t change);
    int16_t FindBar(int16_t signedPosition, SplitAxis& axis) const;
    void _MoveSplit(intptr_t parameter);
    void _UnSplit(intptr_t parameter);
    bool _TryNewSplit(const VSplitArea& box, const VClic& clic);

    void HoldPainter();
    void DropHeldPainter();
    void PaintScroll(VSplittedPane& pane, int64_t dx, int64_t dy);
    void PaintPanePart(VSplittedPane& pane, const VRegion& part);

    VMultiSplitBar* fSplitBars;
    FrameList<VSplittedPane> fPanes;
    int16_t fPaneColCount = 0;
    int16_t fPaneRowCount = 0;
    int16_t fActivePaneCol = 0;
    int16_t fActivePaneRow = 0;
    int16_t fSplitLimit = kDefaultSplitLimit;
    VPainter* fHeldPainter = nullptr;
    bool fFastScroll = false;
    /// While panes are being moved, the layouts that they ask for wait until all are in place.
    bool fRearranging = false;
    bool fLayoutPending = false;
};
