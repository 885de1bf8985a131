// A view whose content is larger than its frame. Its virtual position is the content's point at the frame's top left
// corner; children, painting and every point that comes in are in content coordinates. It lives in a VViewScroller.
#pragma once

#include "ui/frames/VView.h"

class VViewScroller;

class VScrolledView : public VView {
public:
    /// As a virtual width or height: follow the frame's.
    static constexpr int32_t kBound = -1;

    explicit VScrolledView(VView* scroller);

    int32_t GetVirtualX() const { return fVirtualX; }
    int32_t GetVirtualY() const { return fVirtualY; }
    void GetVirtualPos(int32_t& x, int32_t& y) const;
    int32_t GetVirtualWidth() const { return fVirtualWidth; }
    int32_t GetVirtualHeight() const { return fVirtualHeight; }

    /// With `notify`, the scroller lays itself out again.
    virtual void SetVirtualPos(int32_t x, int32_t y, bool notify, RedrawMode mode);
    virtual void SetVirtualX(int32_t x, bool notify, RedrawMode mode) { SetVirtualPos(x, fVirtualY, notify, mode); }
    virtual void SetVirtualY(int32_t y, bool notify, RedrawMode mode) { SetVirtualPos(fVirtualX, y, notify, mode); }
    /// Moves the position and does nothing else.
    void xSetVirtualPosByOffset(int32_t dx, int32_t dy);

    /// With `bind`, kBound binds an extent and anything else frees it, and the scroller is told.
    virtual void SetVirtualSize(int32_t width, int32_t height, bool bind, RedrawMode mode);
    virtual void SetVirtualWidth(int32_t width, bool bind, RedrawMode mode);
    virtual void SetVirtualHeight(int32_t height, bool bind, RedrawMode mode);
    virtual void BindVirtualWidth(bool bound);
    virtual void BindVirtualHeight(bool bound);

    // What the scroller asks

    virtual int32_t GetScrollWidth(bool backwards);
    virtual int32_t GetScrollHeight(bool backwards);
    virtual int32_t GetPageWidth(bool backwards);
    virtual int32_t GetPageHeight(bool backwards);
    /// Hooks by which a view snaps an amount to its own units.
    virtual int32_t AdjustHAmount(int32_t dx) { return dx; }
    virtual int32_t AdjustVAmount(int32_t dy) { return dy; }
    /// The amount, snapped and kept inside the content.
    virtual int32_t CallAdjustHAmount(int32_t dx);
    virtual int32_t CallAdjustVAmount(int32_t dy);
    virtual void UpdateHScrollParms(int32_t* position, int32_t* maximum, int32_t* page);
    virtual void UpdateVScrollParms(int32_t* position, int32_t* maximum, int32_t* page);
    /// Move the position without clamping it and without painting.
    virtual void DoScroll(int32_t dx, int32_t dy);
    virtual void DoFastScroll(VPainter* painter, int32_t dx, int32_t dy);

    /// Scrolls for an arrow, page, top or bottom key; false for any other.
    virtual bool DoScrollKey(VKeySwitch& key);

    bool IsAScrolledView() const override { return true; }
    FramePlacement GetPlacement() const override;
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void GetMousePosition(int32_t& x, int32_t& y) override;

    void Redraw(RedrawMode mode) override;
    /// The rectangle is in content coordinates.
    void RedrawRect(int32_t x, int32_t y, int32_t width, int32_t height, RedrawMode mode) override;
    VPainter* GetPainter() override;
    void ScrollPixels(int32_t dx, int32_t dy, VRegion& update) override;

    bool DoMouseChildren(VClic& clic) override;
    bool DoMouseWheelChildren(VClic& clic) override;
    void DoCursorChildren(VClic& clic, bool entering) override;
    void DoDragChildren(VClic& clic) override;
    VFrame* GetTargetFrame(const VPoint& point, bool clickableOnly) const override;
    VFrame* GetDropFrame(const VPoint& point) const override;
    VFrame* GetDragDropFrame(VDragDropDragger* dragger, const VPoint& point) const override;
    int32_t RunTextPopUp(VResourceFile* file, int16_t menuID, int32_t x, int32_t y, bool mini) override;

protected:
    /// Null unless the parent is one.
    VViewScroller* GetScroller() const;
    void CopyVirtualGeometry(const VScrolledView& other);
    VPoint ToContent(const VPoint& point) const;

    int32_t fVirtualX = 0;
    int32_t fVirtualY = 0;
    int32_t fVirtualWidth = 0;
    int32_t fVirtualHeight = 0;
    bool fBindWidth = false;
    bool fBindHeight = false;

private:
    void LayOutScroller(RedrawMode mode);
    void UpdateChildCoords();
    bool PaintPartNow(const VRegion& part);
};
