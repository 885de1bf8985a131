// The drags that move and resize floating pictures. They show outlines, and change the document at the release.
#pragma once

#include "model/pictures/PictureHandles.h"
#include "ui/drag/VDragger.h"

class tbPicture;
class tbTabulon;

/// Keeps the mouse in the grid's scaled coordinates, through moves and scrolls.
class tbPictureDragger : public VDragger {
public:
    void DoBeginDrag(DragDropInfo&) override {}
    void DoMove(VFrame*, VFrame*, int32_t dx, int32_t dy, DragDropInfo&) override;
    void DoPaint(bool hide) override;
    void DoScroll(int32_t dx, int32_t dy) override;

protected:
    /// The click is in the strip's content coordinates.
    tbPictureDragger(tbTabulon& view, VScrolledView* strip, const VClic& clic);

    virtual void DoFollow(const VPoint& mouse) = 0;
    virtual void DoFrameOutlines(VPainter& painter) const = 0;

    tbTabulon& fView;

private:
    void MoveMouse(int32_t dx, int32_t dy);

    VPoint fMouse;
};

class tbSelectedPictsMover final : public tbPictureDragger {
public:
    tbSelectedPictsMover(tbTabulon& view, VScrolledView* strip, const VClic& clic);

    void DoFinishDrag(VFrame*, DragDropInfo&) override;

private:
    void DoFollow(const VPoint& mouse) override;
    void DoFrameOutlines(VPainter& painter) const override;

    VPoint fGrabbed;
    VPoint fOffset;
};

/// Keeps the proportions while Shift is down.
class tbPictSizer final : public tbPictureDragger {
public:
    tbPictSizer(tbTabulon& view, VScrolledView* strip, const VClic& clic, tbPicture& picture, PictureHandle handle);

    void DoFinishDrag(VFrame*, DragDropInfo&) override;

private:
    void DoFollow(const VPoint& mouse) override;
    void DoFrameOutlines(VPainter& painter) const override;

    tbPicture& fPicture;
    PictureHandle fHandle;
    VRect fStartRect;
    VRect fRect;
};
