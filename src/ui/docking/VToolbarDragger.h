// Shows where a tool bar that is being dragged would land: in one of the dock view's zones, or floating.
#pragma once

#include "system/geometry/VRect.h"
#include "ui/docking/DockTypes.h"
#include "ui/drag/VDragger.h"

#include <vector>

class VToolbarDragger : public VDragger {
public:
    /// The click is in the dock view's coordinates.
    VToolbarDragger(VFrame* dock, const VClic& clic, VFrame* bar);

    /// The sizes of the outline, for the caller to set.
    VRect& DetachedFrame() { return fDetachedFrame; }
    VRect& HorizontalFrame() { return fHorizontalFrame; }
    VRect& VerticalFrame() { return fVerticalFrame; }
    /// The zones come in the order of their docking codes. Where they overlap, the bar keeps the one that it is in.
    void AddDock(const VRect& zone) { fZones.push_back(zone); }
    Docking GetDocking() const { return fDocking; }
    void SetDocking(Docking docking) { fDocking = docking; }

    void DoBeginDrag(DragDropInfo& info) override;
    void DoMove(VFrame* oldTarget, VFrame* newTarget, int32_t dx, int32_t dy, DragDropInfo& info) override;
    void DoFinishDrag(VFrame* target, DragDropInfo& info) override;
    void DoPaint(bool hide) override;

private:
    void TargetDock(const VFrame* frame);
    Docking FindZone(const VPoint& point) const;
    const VRect* GetZoneRect(Docking docking) const;

    VRect fOutline;
    VRect fDetachedFrame;
    VRect fHorizontalFrame;
    VRect fVerticalFrame;
    std::vector<VRect> fZones;
    Docking fDocking = Docking::kFloating;
};
