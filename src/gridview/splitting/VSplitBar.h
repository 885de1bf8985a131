// The bar between the two parts of a view splitter. It is dragged to move the split, and double-clicked to remove it.
#pragma once

#include "gridview/splitting/SplitTypes.h"
#include "ui/frames/VFrame.h"

class VSplitBar : public VFrame {
public:
    VSplitBar(VView* parent, bool horizontal);

    /// Paints a bar over a rectangle of a frame.
    static void PaintBar(VPainter& painter, SplitAxis axis, const VRect& bar);

    void DoPaint(VPainter* painter) override { PaintBar(*painter, fAxis, {0, 0, fWidth, fHeight}); }
    bool DoLeftMouse(VClic& clic) override;
    VFrame* Clone(VView* parent, VPainter* painter) override;

private:
    SplitAxis fAxis;
};
