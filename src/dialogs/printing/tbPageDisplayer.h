// One printed page, shown at a zoom inside the preview. A page that the frame can hold sits in its middle; a larger one
// is moved with the mouse, and never so far that a gap shows at an edge.
#pragma once

#include "system/geometry/VRect.h"
#include "ui/drag/VDragger.h"
#include "ui/frames/VFrame.h"

class PagePicture;

class tbPageDisplayer : public VFrame {
public:
    static constexpr int32_t kFullSize = 100;

    explicit tbPageDisplayer(VView* parent);

    /// Not owned; null shows an empty frame. Both setters bring the page back to its first place.
    void SetPicture(const PagePicture* picture);
    const PagePicture* GetPicture() const { return fPicture; }
    /// In percent; below 1 counts as 1.
    void SetZoom(int32_t percent);
    int32_t GetZoom() const { return fZoom; }
    /// Moves a page that is larger than the frame, within the limits. The caller repaints.
    void AddOffset(int32_t dx, int32_t dy);
    /// Where the page is drawn, in the frame; empty without a picture.
    VRect GetPageRect() const;
    /// The page can be moved in some direction.
    bool IsLargerThanFrame() const;

    void DoPaint(VPainter* painter) override;
    bool DoLeftMouse(VClic& clic) override;
    CursorID FindCursor(const VPoint& point) const override;

private:
    int32_t fZoom = kFullSize;
    int32_t fOffsetX = 0;
    int32_t fOffsetY = 0;
    const PagePicture* fPicture = nullptr;
};

/// Moves the page with the mouse, repainting it at each move.
class tbPreviewDragger final : public VDragger {
public:
    tbPreviewDragger(tbPageDisplayer& displayer, const VClic& clic);
    ~tbPreviewDragger() override;

    void DoBeginDrag(DragDropInfo&) override {}
    void DoMove(VFrame*, VFrame*, int32_t dx, int32_t dy, DragDropInfo&) override;
    void DoFinishDrag(VFrame*, DragDropInfo&) override {}

private:
    tbPageDisplayer& fDisplayer;
    VPainter* fDisplayerPainter; ///< Borrowed for the drag; null when the displayer has none.
};
