// The dragger that stands for one drag and drop.
// TODO: only what the areas call is declared; the rest comes with drag and drop.
#pragma once

#include "system/geometry/VRect.h"
#include "ui/drag/VDragger.h"
#include "wire/AreaEvents.h"

class VDragDropDragger : public VDragger {
public:
    explicit VDragDropDragger(const wire::HiliteInfoBlock& request);
    explicit VDragDropDragger(const wire::DropInfoBlock& request);

    const VRect& GetTriggerRect() const;
    /// The point is on the desktop.
    void CallHiliteDrop(VFrame* frame, VPoint& point, DropHiliteAction action, DragDropInfo& info);

    void DoBeginDrag(DragDropInfo& info) override;
    void DoMove(VFrame* oldTarget, VFrame* newTarget, int32_t dx, int32_t dy, DragDropInfo& info) override;
    void DoFinishDrag(VFrame* target, DragDropInfo& info) override;
};
