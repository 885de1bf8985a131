// One scrolled strip of one pane of a cell view: its cells, its headers or its footers. It paints through the cell
// view's hooks and routes the mouse to them. Its children are the frames that stand in its cells. All coordinates are
// those of the content: scaled pixels from its origin, the top left corner of a cell near what it shows, which it
// moves as it scrolls far, so that a grid of any size keeps them within 32 bits.
#pragma once

#include "gridview/VCellRange.h"
#include "ui/scrolling/VScrolledView.h"

class GridAxis;
class VCellView;
class VSplittedPane;

class VCellScrolledView : public VScrolledView {
public:
    /// What the strip is to its pane.
    enum class Role { kNone, kCells, kColHeader, kColFooter, kRowHeader };

    VCellScrolledView(VSplittedPane* pane, VCellView* cellView);

    VSplittedPane* GetPane() const;
    VCellView& GetCellView() const { return *fCellView; }
    Role GetRole() const;
    /// Makes the strip's pane the active one of its view. That changes the current cell, whose callback may take
    /// panes away or read another document in: false when the strip went with them.
    bool ActivatePane();
    /// The part of the content that the frame shows.
    VRect GetShownRect() const { return {GetContentX(), GetContentY(), fWidth, fHeight}; }

    /// The column and the row whose top left corner is content coordinate (0, 0).
    int32_t GetOriginColumn() const { return fOriginColumn; }
    int32_t GetOriginRow() const { return fOriginRow; }
    int64_t GetOriginX() const override;
    int64_t GetOriginY() const override;
    bool KeepsOrigin(int64_t dx, int64_t dy) const override;
    /// Moves the origin near the virtual position where that has gone far from it, and the frames along.
    void KeepOriginNear();

    /// Every paint, wherever it goes, takes a new stamp from here. Never 0.
    static uint32_t GetNextAvailableUpdateStamp();
    /// The stamp of the paint that is under way; a cell that carries it has been painted.
    uint32_t GetUpdateStamp() const { return fUpdateStamp; }

    // Painting: VCellScrolledViewPainting.cpp

    void DoPaint(VPainter* painter) override;
    /// Paints the visible cells that meet the region, or without one the clip.
    void _FastPaint(VPainter* painter, const VRegion* region);
    /// Repaints what the strip shows of the ranges, with the frames that stand there.
    void DoPaintRanges(VPainter* painter, const VCellRangeList& ranges, const VRegion& region);
    void DoFastScroll(VPainter* painter, int64_t dx, int64_t dy) override;

    // The rest: VCellScrolledView.cpp

    /// Bound columns and rows follow the first pane's cell area.
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    int32_t GetScrollWidth(bool backwards) override;
    int32_t GetScrollHeight(bool backwards) override;
    int64_t AdjustHAmount(int64_t dx) override;
    int64_t AdjustVAmount(int64_t dy) override;

    bool DoMouseChildren(VClic& clic) override;
    bool DoMouseWheel(VClic& clic) override;
    CursorID FindCursor(const VPoint& point) const override;
    bool CanDrag() const override { return true; }
    void DoDrag(VClic& clic) override;

    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void RemoveChild(VFrame* child) override;

private:
    class CellPainter;

    VCellRange ToSpan(VCellRange range) const;
    VRect GetSpanArea(const VCellRange& span) const;
    void PaintBackground(VPainter& painter);
    void PaintFrames(VPainter& painter, StdLook look);
    void FollowSizeChange(GridAxis& axis, int32_t change);
    void DoVirtualPosChanged() override { KeepOriginNear(); }
    void SpreadOverLines(GridAxis& axis, int32_t change);

    VCellView* fCellView;
    uint32_t fUpdateStamp;
    int32_t fOriginColumn = 1;
    int32_t fOriginRow = 1;
};
