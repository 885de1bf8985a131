// A split box: the small frame at the start of a scroll bar from which a new split is dragged.
#pragma once

#include "gridview/splitting/SplitTypes.h"
#include "ui/frames/VFrame.h"

class VSplitArea : public VFrame {
public:
    /// A box that makes a horizontal bar sits on the vertical scroll bar.
    VSplitArea(VView* parent, bool horizontal);

    SplitAxis GetAxis() const { return fAxis; }

    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    VFrame* Clone(VView* parent, VPainter* painter) override;

private:
    SplitAxis fAxis;
};
