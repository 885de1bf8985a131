// Applies a click to a cell view's selection, as its selection mode allows, then extends it as the mouse moves.
#pragma once

#include "gridview/CellViewTypes.h"
#include "gridview/VCellRange.h"
#include "ui/drag/VDragger.h"

#include <memory>

class VCellScrolledView;
class VCellView;

class VCellSelectionDragger : public VDragger {
public:
    /// The click is in the view's coordinates, and takes effect at once.
    VCellSelectionDragger(VCellView* view, VCellScrolledView* strip, CellSelectionKind kind, const VClic& clic);

    /// Whether a drag that removes cells shows a border around them.
    void SetShowsBorder(bool shows) { fShowsBorder = shows; }
    /// A change of the selection calls back, and the callback may take the strip away, with its pane: the drag then
    /// follows the mouse to the release and changes nothing more.
    bool KeepsStrip();

    void DoBeginDrag(DragDropInfo&) override { _HiliteSelBorder(); }
    void DoFinishDrag(VFrame*, DragDropInfo&) override { _HiliteSelBorder(); }
    void DoMove(VFrame* oldTarget, VFrame* newTarget, int32_t dx, int32_t dy, DragDropInfo& info) override;
    void DoScroll(int32_t dx, int32_t dy) override;

private:
    struct Cell {
        int32_t fColumn = 0;
        int32_t fRow = 0;
    };

    /// The rows, the columns or the cells from one cell to another, whichever the mode selects.
    VCellRange Spanning(Cell first, Cell second) const;
    Cell GetViewCurrentCell() const;
    bool IsOverContent(int32_t x, int32_t y) const;
    void ApplyClic(bool shift, bool control);
    void Toggle();
    void ExtendTo(Cell cell);
    void _HiliteSelBorder();

    VCellView* fCellView;
    std::weak_ptr<void> fStripLife;
    CellSelectionKind fKind;
    CellSelectionMode fMode;
    Cell fStartCell;
    Cell fLastCell;
    /// In add mode the drag adds to, or removes from, the selection as the click left it.
    bool fAddMode = false;
    bool fDeselect = false;
    VCellRangeList fSavedSelection;
    bool fShowsBorder = true;
};
