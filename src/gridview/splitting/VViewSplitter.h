// A scroller with strips and corners around its view, and gadgets and split boxes beside its bars. Strips that are
// scrolled views follow the view along their axis. It is either such a leaf, or split into two splitters and a bar.
#pragma once

#include "gridview/splitting/SplitTypes.h"
#include "ui/scrolling/VViewScroller.h"

#include <array>

class VSplitArea;
class VSplitBar;

/// Which of its two strips a corner needs in order to show. Beside one strip alone it is square.
enum class CornerVisibility : uint8_t {
    kWithHorizontal = 0,
    kWithVertical = 1,
    kWithHorizontalOnly = 2,
    kWithVerticalOnly = 3,
    kWithEither = 4,
    kWithBoth = 5,
};

class VViewSplitter : public VViewScroller {
public:
    /// Where a frame can stand.
    enum Place {
        kTop,
        kLeft,
        kBottom,
        kRight,
        kTopLeft,
        kTopRight,
        kBottomLeft,
        kBottomRight,
        kBottomGadget,      ///< Left of the horizontal scroll bar.
        kRightGadget,       ///< Above the vertical one.
        kBottomRightGadget, ///< Where they meet.
        kPlaceCount
    };

    static constexpr int32_t kNoMinimum = -1;

    VViewSplitter(VView* parent, bool showVertical, bool showHorizontal, bool showVSplitter, bool showHSplitter);

    // Frames, bars and boxes: VViewSplitter.cpp

    VFrame* GetFrame(Place place) const { return fFrames[place]; }
    /// Adopts the frame and deletes the one before it. Does nothing while the splitter is split.
    void SetFrame(Place place, VFrame* frame, bool layOut);
    void ShowFrame(Place place, bool show, bool layOut);
    /// Gives a frame up. It stays a child until it is set somewhere else.
    VFrame* ForgetFrame(Place place, bool layOut);
    /// What a strip takes from the view; 0 when it is missing or not shown.
    int32_t GetStripThickness(Place strip) const;

    void SetTopFrame(VFrame* frame, bool layOut) { SetFrame(kTop, frame, layOut); }
    void SetLeftFrame(VFrame* frame, bool layOut) { SetFrame(kLeft, frame, layOut); }
    void SetBottomFrame(VFrame* frame, bool layOut) { SetFrame(kBottom, frame, layOut); }
    void SetRightFrame(VFrame* frame, bool layOut) { SetFrame(kRight, frame, layOut); }
    void SetTopLeftFrame(VFrame* frame, bool layOut) { SetFrame(kTopLeft, frame, layOut); }
    void SetTopRightFrame(VFrame* frame, bool layOut) { SetFrame(kTopRight, frame, layOut); }
    void SetBottomLeftFrame(VFrame* frame, bool layOut) { SetFrame(kBottomLeft, frame, layOut); }
    void SetBottomRightFrame(VFrame* frame, bool layOut) { SetFrame(kBottomRight, frame, layOut); }
    void SetBottomGadget(VFrame* frame, bool layOut) { SetFrame(kBottomGadget, frame, layOut); }
    void SetRightGadget(VFrame* frame, bool layOut) { SetFrame(kRightGadget, frame, layOut); }
    void SetBottomRightGadget(VFrame* frame, bool layOut) { SetFrame(kBottomRightGadget, frame, layOut); }

    void ShowTopFrame(bool show, bool layOut) { ShowFrame(kTop, show, layOut); }
    void ShowLeftFrame(bool show, bool layOut) { ShowFrame(kLeft, show, layOut); }
    void ShowBottomFrame(bool show, bool layOut) { ShowFrame(kBottom, show, layOut); }
    void ShowRightFrame(bool show, bool layOut) { ShowFrame(kRight, show, layOut); }
    void ShowTopLeftFrame(bool show, bool layOut) { ShowFrame(kTopLeft, show, layOut); }
    void ShowTopRightFrame(bool show, bool layOut) { ShowFrame(kTopRight, show, layOut); }
    void ShowBottomLeftFrame(bool show, bool layOut) { ShowFrame(kBottomLeft, show, layOut); }
    void ShowBottomRightFrame(bool show, bool layOut) { ShowFrame(kBottomRight, show, layOut); }
    void ShowBottomGadget(bool show, bool layOut) { ShowFrame(kBottomGadget, show, layOut); }
    void ShowRightGadget(bool show, bool layOut) { ShowFrame(kRightGadget, show, layOut); }
    void ShowBottomRightGadget(bool show, bool layOut) { ShowFrame(kBottomRightGadget, show, layOut); }

    VFrame* GetTopFrame() const { return fFrames[kTop]; }
    VFrame* GetLeftFrame() const { return fFrames[kLeft]; }
    VFrame* GetBottomFrame() const { return fFrames[kBottom]; }
    VFrame* GetBottomGadget() const { return fFrames[kBottomGadget]; }
    VFrame* ForgetBottomGadget(bool layOut) { return ForgetFrame(kBottomGadget, layOut); }
    bool IsTopFrameVisible() const { return fFrames[kTop] && fFrames[kTop]->IsVisible(); }
    bool IsLeftFrameVisible() const { return fFrames[kLeft] && fFrames[kLeft]->IsVisible(); }
    bool IsTopFrameVisibleToUser() const { return IsShown(kTop); }
    bool IsLeftFrameVisibleToUser() const { return IsShown(kLeft); }
    void SetTopLeftFrameVisibility(CornerVisibility visibility);

    /// The split box of the horizontal or the vertical scroll bar. The request outlives the bar.
    virtual void ShowHSplitter(bool show, bool redraw);
    virtual void ShowVSplitter(bool show, bool redraw);
    bool IsHSplitterVisible() const { return fHBoxShown; }
    bool IsVSplitterVisible() const { return fVBoxShown; }

    /// The least that a split may leave to a part.
    virtual void SetMinSize(int32_t width, int32_t height);
    /// Whether a split would leave room for two parts of the least size.
    bool HasRoomToSplit(bool horizontal) const;

    void ShowHScrollBar(bool show, bool redraw) override;
    void ShowVScrollBar(bool show, bool redraw) override;
    /// With `focused`, the view among all the parts that has the focus, or null.
    VScrolledView* GetUserFrame(bool focused = false) const override;
    void DoScroll(int64_t dx, int64_t dy) override;
    void DoFastScroll(VPainter* painter, int64_t dx, int64_t dy) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    void RemoveChild(VFrame* child) override;
    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;

    // Layout: VViewSplitterLayout.cpp

    void ResetSize(RedrawMode mode) override;
    void UpdateCoords(bool parentIsScrolled) override;

    // Splitting itself: VViewSplitterParts.cpp

    bool IsSplit() const { return fSplitBar != nullptr; }
    /// False when it is split already, has no view, or is too small.
    virtual bool Split(bool horizontal, int32_t position);
    virtual void UnSplit(bool removeFirst);
    virtual void MoveSplit(int32_t delta);
    /// A bar that is dragged into these margins goes.
    virtual void GetSplitLimits(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom) const;

protected:
    virtual void BuildSubViewSplitters(bool horizontal);

private:
    bool IsShown(Place place) const { return fFrames[place] && fFrames[place]->IsVisibleToUser(); }
    VScrolledView* GetScrolledStrip(Place place) const;
    int32_t GetMinimum(SplitAxis axis) const { return axis.Pick(fMinWidth, fMinHeight); }
    void _ReplaceFrame(VFrame*& place, VFrame* frame);
    void UpdateSplitBoxes(bool redraw);
    void CopySettings(const VViewSplitter& other);
    void LayOutParts();
    void FindFocusView(intptr_t result);

    void LayOutUserView(const VRect& inner);
    void LayOutGadgets(const VRect& inner);
    void LayOutScrollBars(const VRect& inner);
    void LayOutStrips(const VRect& inner);
    VRect LayOutCorner(Place corner, const VRect& inner);
    void AlignStrips();
    void PlaceParts(int32_t firstExtent);

    void TakeContents(VViewSplitter& other);
    bool _TryNewSplit(const VSplitArea& box, const VClic& clic);
    void _TryMoveSplit(const VSplitBar& bar, const VClic& clic);

    VViewSplitter* fOwner = nullptr;
    VViewSplitter* fFirstPart = nullptr;
    VViewSplitter* fSecondPart = nullptr;
    VFrame* fSplitBar = nullptr;
    SplitAxis fSplitAxis{false};
    VFrame* fHBox = nullptr;
    VFrame* fVBox = nullptr;
    std::array<VFrame*, kPlaceCount> fFrames{};
    int32_t fMinWidth = kNoMinimum;
    int32_t fMinHeight = kNoMinimum;
    bool fHBoxShown = false;
    bool fVBoxShown = false;
    /// The other corners always need both their strips.
    CornerVisibility fTopLeftVisibility = CornerVisibility::kWithBoth;
};
