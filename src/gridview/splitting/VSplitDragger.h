// Shows the ghost of a split bar while it is dragged.
#pragma once

#include "gridview/splitting/VLineDragger.h"

class VSplitDragger : public VLineDragger {
public:
    VSplitDragger(VFrame* frame, const VClic& clic, int32_t start, int32_t minimum, int32_t maximum, bool rows)
        : VLineDragger(frame, clic, start, minimum, maximum, rows)
    {
    }

    /// Drags a ghost in `frame` from a box or a bar somewhere inside it, which has the click. Answers the distance.
    static int32_t TrackFrom(const VFrame& handle, VClic clic, VFrame& frame, int32_t minimum, int32_t maximum,
                             SplitAxis axis);

private:
    void PaintLine(VPainter& painter) override;
};
