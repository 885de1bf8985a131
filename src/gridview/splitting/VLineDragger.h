// Drags an inverted line across a frame, along one axis and between two limits.
#pragma once

#include "gridview/splitting/SplitTypes.h"
#include "ui/drag/VDragger.h"

class VLineDragger : public VDragger {
public:
    /// Runs the drag, and answers how far the mouse went along the axis, whatever the limits.
    int32_t Track();

    void DoBeginDrag(DragDropInfo&) override {}
    void DoFinishDrag(VFrame*, DragDropInfo&) override {}
    void DoMove(VFrame* oldTarget, VFrame* newTarget, int32_t dx, int32_t dy, DragDropInfo& info) override;
    void DoPaint(bool hide) override;

protected:
    /// The click and the positions are in the frame's coordinates.
    VLineDragger(VFrame* frame, const VClic& clic, int32_t start, int32_t minimum, int32_t maximum, bool rows);

    /// Draws the line at fLine; the painter inverts.
    virtual void PaintLine(VPainter& painter) = 0;

    SplitAxis fAxis;
    int32_t fLine;
    int32_t fAccumulated;
    int32_t fMinimum;
    int32_t fMaximum;
};
