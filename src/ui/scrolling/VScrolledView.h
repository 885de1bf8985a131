// A view whose content is larger than its frame. Its virtual position is the content's point at the frame's top left
// corner, in 64 bits; children, painting and every point that comes in are in content coordinates, which count from
// the content's origin and so stay within 32 bits however far the content reaches. It lives in a VViewScroller.
#pragma once

#include "ui/frames/VView.h"

class VViewScroller;

class VScrolledView : public VView {
public:
    /// As a virtual width or height: follow the frame's.
    static constexpr int32_t kBound = -1;

    explicit VScrolledView(VView* scroller);

    int64_t GetVirtualX() const { return fVirtualX; }
    int64_t GetVirtualY() const { return fVirtualY; }
    void GetVirtualPos(int64_t& x, int64_t& y) const;
    int64_t GetVirtualWidth() const { return fVirtualWidth; }
    int64_t GetVirtualHeight() const { return fVirtualHeight; }
    /// The virtual position in content coordinates: what the frame's top left corner shows of the children.
    int32_t GetContentX() const;
    int32_t GetContentY() const;
    /// The virtual position of content coordinate 0. Here always 0; a view whose content can reach beyond 32 bits
    /// moves it along as it scrolls.
    virtual int64_t GetOriginX() const { return 0; }
    virtual int64_t GetOriginY() const { return 0; }
    /// Whether a scroll by as much keeps the origin, so that the pixels on the screen can be moved.
    virtual bool KeepsOrigin(int64_t /*dx*/, int64_t /*dy*/) const { return true; }

    /// With `notify`, the scroller lays itself out again.
    virtual void SetVirtualPos(int64_t x, int64_t y, bool notify, RedrawMode mode);
    virtual void SetVirtualX(int64_t x, bool notify, RedrawMode mode) { SetVirtualPos(x, fVirtualY, notify, mode); }
    virtual void SetVirtualY(int64_t y, bool notify, RedrawMode mode) { SetVirtualPos(fVirtualX, y, notify, mode); }
    /// Moves the position and does nothing else.
    void xSetVirtualPosByOffset(int64_t dx, int64_t dy);

    /// With `bind`, kBound binds an extent and anything else frees it, and the scroller is told.
    virtual void SetVirtualSize(int64_t width, int64_t height, bool bind, RedrawMode mode);
    virtual void SetVirtualWidth(int64_t width, bool bind, RedrawMode mode);
    virtual void SetVirtualHeight(int64_t height, bool bind, RedrawMode mode);
    virtual void BindVirtualWidth(bool bound);
    virtual void BindVirtualHeight(bool bound);

    // What the scroller asks

    virtual int32_t GetScrollWidth(bool backwards);
    virtual int32_t GetScrollHeight(bool backwards);
    virtual int32_t GetPageWidth(bool backwards);
    virtual int32_t GetPageHeight(bool backwards);
    /// Hooks by which a view snaps an amount to its own units.
    virtual int64_t AdjustHAmount(int64_t dx) { return dx; }
    virtual int64_t AdjustVAmount(int64_t dy) { return dy; }
    /// The amount, snapped and kept inside the content.
    virtual int64_t CallAdjustHAmount(int64_t dx);
    virtual int64_t CallAdjustVAmount(int64_t dy);
    virtual void UpdateHScrollParms(int64_t* position, int64_t* maximum, int32_t* page);
    virtual void UpdateVScrollParms(int64_t* position, int64_t* maximum, int32_t* page);
    /// Move the position without clamping it and without painting.
    virtual void DoScroll(int64_t dx, int64_t dy);
    virtual void DoFastScroll(VPainter* painter, int64_t dx, int64_t dy);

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
    /// Runs after every change of the virtual position, before the children learn of it.
    virtual void DoVirtualPosChanged() {}

    int64_t fVirtualX = 0;
    int64_t fVirtualY = 0;
    int64_t fVirtualWidth = 0;
    int64_t fVirtualHeight = 0;
    bool fBindWidth = false;
    bool fBindHeight = false;

private:
    void LayOutScroller(RedrawMode mode);
    void UpdateChildCoords();
    bool PaintPartNow(const VRegion& part);
};
