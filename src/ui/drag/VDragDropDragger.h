// The dragger that stands for one drag and drop: what is dragged, and what its source offers.
#pragma once

#include "system/geometry/VRect.h"
#include "ui/drag/VDragDropProperties.h"
#include "ui/drag/VDragScrap.h"
#include "ui/drag/VDragger.h"
#include "wire/AreaEvents.h"

class VDragDropDragger : public VDragger {
public:
    /// For the host's requests; both copy the source's properties.
    explicit VDragDropDragger(const wire::HiliteInfoBlock& request);
    explicit VDragDropDragger(const wire::DropInfoBlock& request);
    /// For a drag that starts in a frame, whose properties are the source's.
    VDragDropDragger(VFrame* creator, const VClic& clic, DragContentKind content);

    DragContentKind GetDragContent() const { return fContent; }
    /// Null only when the creator has none.
    VDragDropProperties* GetSourceProperties() const;
    /// On the desktop. While the mouse stays within it, the target's hilite stays as it is.
    const VRect& GetTriggerRect() const { return fTriggerRect; }
    void SetTriggerRect(const VRect& rect) { fTriggerRect = rect; }
    VDragScrap* GetScrap() { return &fScrap; }
    /// Null for a request of the host's.
    platform::Drag* GetSystemDrag() const { return fSystemDrag; }

    /// The point is on the desktop, and ends in the frame's coordinates.
    void CallHiliteDrop(VFrame* frame, VPoint& point, DropHiliteAction action, DragDropInfo& info);

    void DoBeginDrag(DragDropInfo& info) override;
    void DoMove(VFrame* oldTarget, VFrame* newTarget, int32_t dx, int32_t dy, DragDropInfo& info) override;
    void DoFinishDrag(VFrame* target, DragDropInfo& info) override;
    void DoPaint(bool hide) override;
    VFrame* DoLocateTarget(platform::Window* window, const VPoint& point) override;

private:
    VDragDropDragger(const wire::DragDropProperties* source, DragContentKind content);
    void HiliteAt(VFrame* frame, VPoint point, DropHiliteAction action, DragDropInfo& info);
    VPoint GetDesktopEnd() const;

    VRect fTriggerRect;
    DragContentKind fContent;
    std::unique_ptr<VDragDropProperties> fSourceProperties;
    VDragScrap fScrap{*this};
};
