// A scroll bar that the toolbox draws and tracks itself. It never changes its own value while it tracks: it asks its
// scroller to scroll, and that moves the thumb.
#pragma once

#include "ui/frames/VFrame.h"

#include <memory>

class VViewScroller;

enum class ScrollPart : uint8_t {
    kNone = 0,
    kUpArrow = 1, ///< Or left.
    kDownArrow = 2,
    kPageUp = 3,
    kPageDown = 4,
    kThumb = 5,
    kFrame = 6,
    kWholeBar = 7,
};

/// The data of PaintMethod::kScrollBar.
struct ScrollBarPaintData {
    int32_t fMinimum;
    int32_t fMaximum;
    int32_t fValue;
    int32_t fViewSize;
    ScrollPart fPressedPart;
};

class VScrollBar : public VFrame {
public:
    VScrollBar(VViewScroller* parent, bool horizontal, bool barStyle);

    /// Values reach beyond 32 bits for a large content; what the theme is told of them is scaled down to fit.
    int64_t GetMax() const { return fMaximum; }
    int64_t GetScroll() const { return fValue; }
    int32_t GetRange() const { return fViewSize; }
    bool IsEnabled() const { return fEnabled; }
    bool IsLocked() const { return fLocked; }

    void SetMax(int64_t maximum, RedrawMode mode);
    /// The visible amount of the content, for a proportional thumb.
    void SetRange(int32_t viewSize, RedrawMode mode);
    /// Clamped to 0 and the maximum.
    void SetScroll(int64_t value, RedrawMode mode);
    virtual void SetEnabled(bool enabled, RedrawMode mode);
    /// A locked bar paints as disabled and takes no clicks.
    void SetLocked(bool locked);

    /// Works out the thumb's length again.
    void ResetSize();
    /// The whole track when the bar is disabled or locked.
    void GetThumbCoords(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom) const;
    ScrollPart GetScrollPart(int32_t x, int32_t y) const;
    void PaintPart(VPainter* painter, ScrollPart part);

    /// The look decides the thickness.
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void SetLook(StdLook look) override;
    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    void DoForeGround(bool inFront) override;

private:
    /// A stretch along the bar.
    struct Span {
        int32_t fStart;
        int32_t fEnd;
    };

    int32_t Length() const { return fHorizontal ? fWidth : fHeight; }
    int32_t Thickness() const { return fHorizontal ? fHeight : fWidth; }
    bool IsActive() const { return fEnabled && !fLocked; }
    bool _IsBigEnough() const;
    Span GetThumbSpan() const;
    Span GetPartSpan(ScrollPart part) const;
    PaintMethod GetPaintMethod(ScrollPart part) const;

    VViewScroller& Scroller() const;
    void TrackThumb(int32_t start, const std::weak_ptr<void>& life);
    void TrackSteps(ScrollPart part, const std::weak_ptr<void>& life);
    bool IsMouseIn(ScrollPart part);
    int32_t GetStep(ScrollPart part) const;
    void ShowPressed(ScrollPart part);
    void ApplyStep(int64_t step);

    /// The value, the maximum and the view size for the theme, which takes 32 bits.
    ScrollBarPaintData ForTheme() const;

    int64_t fMaximum = 0;
    int64_t fValue = 0;
    int32_t fViewSize = 0;
    int32_t fThumbLength = 0;
    int32_t fTravel = 0;
    ScrollPart fPressedPart = ScrollPart::kNone;
    bool fHorizontal;
    bool fInFront = true;
    bool fEnabled = false;
    bool fLocked = false;
    bool fArrowsTogether = false;
    bool fBarStyle;
};
