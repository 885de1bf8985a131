// Follows a drag over cells or headers while a formula is typed, and frames what it would pick.
#pragma once

#include "gridview/VCellRange.h"
#include "ui/drag/VDragger.h"

class VCellScrolledView;
class tbTabulon;

class tbFormulaDragger final : public VDragger {
public:
    enum class Kind { kCells = 0, kColumns = 1, kRows = 2 };

    /// The click is in the strip's content coordinates.
    tbFormulaDragger(tbTabulon& view, VCellScrolledView& strip, Kind kind, const VClic& clic);

    /// In drag order: a drag up or to the left gives corners the other way round.
    void GetTargetRange(VCellRange& range) const;

    void DoBeginDrag(DragDropInfo&) override {}
    void DoMove(VFrame*, VFrame*, int32_t dx, int32_t dy, DragDropInfo&) override;
    void DoFinishDrag(VFrame*, DragDropInfo&) override;
    void DoScroll(int32_t dx, int32_t dy) override;

private:
    /// The mouse in the strip's content coordinates.
    VPoint GetMouse() const;
    bool IsInStrip(const VPoint& mouse) const;
    void _Hilite();

    tbTabulon& fView;
    VCellScrolledView& fStrip;
    Kind fKind;
    int32_t fAnchorColumn = 0;
    int32_t fAnchorRow = 0;
    int32_t fColumn = 0;
    int32_t fRow = 0;
};
