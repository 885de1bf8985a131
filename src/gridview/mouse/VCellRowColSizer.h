// Follows a column's or a row's border with an inverted line across the view. It changes no size itself.
#pragma once

#include "gridview/splitting/VLineDragger.h"

class VCellView;
class VViewSplitter;

constexpr CursorID kCursorColumnWidth = 9008;
constexpr CursorID kCursorRowHeight = 9009;

class VCellRowColSizer : public VLineDragger {
public:
    /// The click is on the border, in the view's coordinates; the size and its limits are scaled.
    VCellRowColSizer(VCellView* view, VViewSplitter* pane, const VClic& clic, int32_t size, int32_t minimum,
                     int32_t maximum, bool row);

    /// By whole columns or rows. The line stays where it is, and its limits move with the grid.
    void DoScroll(int32_t dx, int32_t dy) override;

private:
    void PaintLine(VPainter& painter) override;
};
