// Holds one scrolled view and up to two scroll bars, keeps them in step, and carries out the scroll messages.
#pragma once

#include "ui/scrolling/VScrolledView.h"

class VScrollBar;

class VViewScroller : public VView {
public:
    /// With `barStyle`, the bars take the look's other thickness.
    VViewScroller(VView* parent, bool showVertical, bool showHorizontal, bool barStyle = false);
    ~VViewScroller() override;

    /// Adopts the view, and deletes the one before it.
    void SetUserFrame(VScrolledView* view, bool layOut);
    /// The flag matters only to a splitter.
    virtual VScrolledView* GetUserFrame(bool /*flag*/ = false) const { return fUserView; }

    /// Null while a bar is not shown.
    VScrollBar* GetHScrollBar() const { return fHScrollBar; }
    VScrollBar* GetVScrollBar() const { return fVScrollBar; }
    bool IsHScrollBarShown() const { return fHBarShown; }
    bool IsVScrollBarShown() const { return fVBarShown; }
    virtual void ShowHScrollBar(bool show, bool redraw);
    virtual void ShowVScrollBar(bool show, bool redraw);
    virtual void EnableHScrollBar(bool enable, RedrawMode mode);
    virtual void EnableVScrollBar(bool enable, RedrawMode mode);

    /// Lays out the view and the bars.
    virtual void ResetSize(RedrawMode mode);

    /// Only RedrawMode::kNow paints. If the painter is lent out, the scroller is invalidated instead.
    virtual void Scroll(int64_t dx, int64_t dy, RedrawMode mode);
    virtual void DoScroll(int64_t dx, int64_t dy);
    /// Moves the content's pixels, and clears the dirty flag of each child that it has brought up to date.
    virtual void DoFastScroll(VPainter* painter, int64_t dx, int64_t dy);
    /// Whether a scroll goes through DoFastScroll rather than a whole repaint.
    void SetFastScroll(bool fast) { fFastScroll = fast; }
    bool IsFastScroll() const { return fFastScroll; }
    /// Repaints a child at once, also between kMsgBeginScroll and kMsgEndScroll.
    virtual void RedrawChild(VFrame* child);

    int64_t GetVirtualX() const { return fUserView ? fUserView->GetVirtualX() : 0; }
    int64_t GetVirtualY() const { return fUserView ? fUserView->GetVirtualY() : 0; }
    int64_t GetVirtualWidth() const { return fUserView ? fUserView->GetVirtualWidth() : 0; }
    int64_t GetVirtualHeight() const { return fUserView ? fUserView->GetVirtualHeight() : 0; }
    void SetVirtualPos(int64_t x, int64_t y, bool notify, RedrawMode mode);
    void SetVirtualY(int64_t y, bool notify, RedrawMode mode);

    void DoDispose() override;
    void RemoveChild(VFrame* child) override;
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void DoPaint(VPainter* painter) override;
    /// Null while a scroll holds the painter; a subclass then draws through fHeldPainter.
    VPainter* GetPainter() override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;

protected:
    /// Gives a bar, which may be null, its place and the scroll parameters of a view.
    static void LayOutBar(VScrollBar* bar, const VRect& place, int64_t position, int64_t maximum, int32_t page);
    void _Scroll(int64_t dx, int64_t dy);
    void _FastScroll(int64_t dx, int64_t dy);

    VScrolledView* fUserView = nullptr;
    VScrollBar* fHScrollBar = nullptr;
    VScrollBar* fVScrollBar = nullptr;
    bool fHBarShown = false;
    bool fVBarShown = false;
    VPainter* fHeldPainter = nullptr;
    bool fGrowIcon = false;
    bool fFastScroll = false;
    bool fBarStyle;

private:
    void ShowBar(VScrollBar*& bar, bool horizontal, bool show);
    void HoldPainter();
    void DropHeldPainter();
    template <class Paint>
    void ScrollWithPainter(int64_t dx, int64_t dy, Paint paint);
};
