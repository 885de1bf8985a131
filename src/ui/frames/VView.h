// A frame that owns an ordered list of children: the first is painted first, and the last is hit first.
// A handler may add, move or delete children while the view walks them.
#pragma once

#include "ui/frames/FrameList.h"
#include "ui/frames/VFrame.h"

class VView : public VFrame {
public:
    explicit VView(VView* parent);
    ~VView() override;

    /// Puts the frame on top, unless it is a child already.
    virtual void AddChild(VFrame* child) { fChildren.Add(child); }
    /// Doesn't delete it.
    virtual void RemoveChild(VFrame* child) { fChildren.Remove(child); }
    /// Room for as many more children, so that frames can be handed to the view, or back to it, without memory.
    void ReserveChildren(size_t more) { fChildren.Reserve(more); }
    const FrameList<VFrame>& GetChildren() const { return fChildren; }
    /// Unless `direct`, any descendant counts.
    bool IsAChild(const VFrame* frame, bool direct) const;

    /// Takes out of the region, in window coordinates, the children that are painted over this one.
    void AdjustVisibleRegion(const VFrame& child, VRegion& region) const;
    /// Reading order: -1, 0 or 1.
    static int32_t CompareFramePos(const VFrame* first, const VFrame* second);

    bool IsAView() const override { return true; }
    void DoDispose() override;
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void UpdateCoords(bool parentIsScrolled) override;
    void SetHidden(bool hidden) override;
    void SetVisibleToUser(bool visible) override;

    void DoPaintChildren(VPainter* painter) override;
    void DoIdleChildren(bool flag) override;
    void DoForeGroundChildren(bool inFront) override;
    bool DoMouseChildren(VClic& clic) override;
    bool DoMouseWheelChildren(VClic& clic) override;
    VFrame* GetTargetFrame(const VPoint& point, bool clickableOnly) const override;
    VFrame* GetDropFrame(const VPoint& point) const override;
    VFrame* GetDragDropFrame(VDragDropDragger* dragger, const VPoint& point) const override;

protected:
    /// The view's look, or the painter's when the view inherits it.
    StdLook GetEffectiveLook(const VPainter& painter) const;
    /// Paints one child at its offset.
    static void PaintChild(VPainter& painter, VFrame& child, StdLook look);
    /// The topmost visible child under the point, or null.
    VFrame* FindChildAt(const VPoint& point) const;

    /// From the coordinates of the children to those of the frame; they differ in a scrolled view.
    VPoint ToFrame(const VPoint& point) const;

    FrameList<VFrame> fChildren;
};
