// The strip along the bottom of a dock view, with a left and a right group of items from an 'XBAR' resource.
#pragma once

#include "ui/frames/VView.h"

class VDockView;

class VStatusBar : public VView {
public:
    /// Becomes the dock view's status bar.
    VStatusBar(VDockView* dock, VPainter* painter, VResourceFile* file, int16_t id);

    /// Items that don't fit stay where they were.
    void PlaceChildren();
    /// Writes the bar's visibility into its resource.
    virtual void SaveSettings(VResourceFile* file);

    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void DoPaint(VPainter* painter) override;
    /// The items only show things.
    bool DoMouseChildren(VClic&) override { return true; }
    void RemoveChild(VFrame* child) override;

private:
    int32_t GetRowHeight() const;

    FrameList<VFrame> fLeftGroup;
    FrameList<VFrame> fRightGroup;
};
