// The grip by which a tool bar is dragged.
#pragma once

#include "ui/controls/VControl.h"

/// From a grip to its tool bar. The parameter is the VClic*.
constexpr int32_t kMsgDragToolBar = -992;

class VDragArea : public VControl {
public:
    static constexpr CursorID kCursorGrip = 9001;

    explicit VDragArea(VView* parent, VPainter* = nullptr)
        : VControl(parent)
    {
    }

    VFrame* Clone(VView* parent, VPainter* painter) override { return CopyInto(new VDragArea(parent), painter); }
    void DoPaint(VPainter* painter) override { StandardPaint(painter, PaintMethod::kDragGrip, PaintStatus::kNormal); }
    bool DoLeftMouse(VClic& clic) override
    {
        return DoCommand(this, kMsgDragToolBar, reinterpret_cast<intptr_t>(&clic));
    }
    CursorID FindCursor(const VPoint&) const override { return kCursorGrip; }
};
