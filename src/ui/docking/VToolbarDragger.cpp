/*
 * Draws the outline of a dragged tool bar and reshapes it as the mouse passes over the dock view's
 * zones. Each move wipes the outline, finds the target and the zone under the mouse, changes the
 * outline and draws it again. The caller supplies the zones and the three sizes, and can read the
 * resulting docking.
 */
#include "ui/docking/VToolbarDragger.h"

#include "graphics/painters/VPainter.h"
#include "ui/controls/VDragArea.h"
#include "ui/docking/VToolBar.h"
#include "ui/windows/VCursor.h"

namespace {

constexpr double kDockedLineWidth = 1;
constexpr double kFloatingLineWidth = 4;

} // namespace

VToolbarDragger::VToolbarDragger(VFrame* dock, const VClic& clic, VFrame* bar)
    : VDragger(dock, clic)
    , fOutline(bar->GetX() - VToolBar::kMargin, bar->GetY() - VToolBar::kMargin, bar->GetWidth(), bar->GetHeight())
{
    SetDragWorld(DragWorld::kApplication);
}

void VToolbarDragger::DoBeginDrag(DragDropInfo&)
{
    gCursor->SetCursor(VDragArea::kCursorGrip);
}

void VToolbarDragger::DoFinishDrag(VFrame*, DragDropInfo&)
{
    gCursor->SetCursor(kCursorArrow);
}

void VToolbarDragger::DoMove(VFrame*, VFrame* newTarget, int32_t dx, int32_t dy, DragDropInfo&)
{
    // Wipes the outline by drawing it a second time. This must come before fOutline or fDocking
    // changes, since the docking also decides the line width; a different line would leave traces
    // behind.
    DoPaint(true);
    TargetDock(newTarget);
    fOutline.SetPosByOffset(dx, dy);
    const Docking docking = fTarget ? FindZone(fTargetPoint) : Docking::kFloating;
    if (docking != fDocking) {
        fDocking = docking;
        const VRect* zone = GetZoneRect(docking);
        // The zone's shape picks the size: 600 by 30 takes the horizontal frame, while 30 by 400,
        // or a square, takes the vertical one. The outline's position stays.
        const VRect& size = !zone                                  ? fDetachedFrame
                            : zone->GetWidth() > zone->GetHeight() ? fHorizontalFrame
                                                                   : fVerticalFrame;
        fOutline.SetSize(size.GetWidth(), size.GetHeight());
    }
    DoPaint(false);
}

/// Makes the dock view the target when the frame lies in it; otherwise there is none.
void VToolbarDragger::TargetDock(const VFrame* frame)
{
    while (frame && frame != fCreator)
        frame = frame->GetParent();
    if (!frame)
        return SetTarget(nullptr, {-1, -1});
    // The zones are tested in the dock view's coordinates, so its origin is taken off the mouse's
    // position.
    VPoint origin;
    fCreator->GetPosInDesktop(origin);
    SetTarget(fCreator, {fLastMouse.GetX() - origin.GetX(), fLastMouse.GetY() - origin.GetY()});
}

const VRect* VToolbarDragger::GetZoneRect(Docking docking) const
{
    // Codes count from 1: with four zones, 1 means fZones[0] and 5 has no zone.
    const size_t number = static_cast<size_t>(docking);
    return number >= 1 && number <= fZones.size() ? &fZones[number - 1] : nullptr;
}

Docking VToolbarDragger::FindZone(const VPoint& point) const
{
    for (const Docking docking : {fDocking, Docking::kLeft, Docking::kTop, Docking::kRight, Docking::kBottom}) {
        if (const VRect* zone = GetZoneRect(docking); zone && zone->HitTest(point))
            return docking;
    }
    return Docking::kFloating;
}

// The argument doesn't matter, because in XOR mode drawing and wiping are the same act.
void VToolbarDragger::DoPaint(bool)
{
    const StPainter painter(*fCreator);
    if (!painter)
        return;
    painter->SetDrawingTransferMode(TransferMode::kXor);
    painter->SetLineStdColor(StdColor::kBlack);
    painter->SetLineStdPattern(PatternStyle::kGray);
    painter->SetLineWidth(fDocking == Docking::kFloating ? kFloatingLineWidth : kDockedLineWidth);
    painter->FrameVRect(fOutline);
    painter->SetDrawingTransferMode(TransferMode::kCopy);
    painter->SetLineStdPattern(PatternStyle::kSolid);
}
