#include "gridview/painting/StStripPainter.h"

#include "graphics/painters/VPainter.h"
#include "gridview/panes/VCellScrolledView.h"

StStripPainter::StStripPainter(VPainter& painter, const VFrame& view, const VCellScrolledView& strip, Frames frames)
    : fPainter(painter)
    , fOrigin(strip.GetCellView(), &strip)
{
    if (strip.IsVisible())
        strip.GetVisibleRegion(fRegion);
    if (frames == Frames::kSpared) {
        for (const VFrame* child : strip.GetChildren()) {
            if (child->IsVisible() && fRegion.Overlaps(child->GetRectInWindow()))
                fRegion -= child->GetRectInWindow();
        }
    }
    painter.SaveClip();
    painter.ClipVRegionDirect(fRegion);

    const FramePlacement place = strip.GetPlacement();
    const VPoint origin(SubtractCoords(place.fWindowX, place.fScrollX), SubtractCoords(place.fWindowY, place.fScrollY));
    painter.AddOffset(SubtractCoords(origin.GetX(), view.GetPlacement().fWindowX),
                      SubtractCoords(origin.GetY(), view.GetPlacement().fWindowY));
    fRegion.SetPosByOffset(SubtractCoords(0, origin.GetX()), SubtractCoords(0, origin.GetY()));
}

StStripPainter::~StStripPainter()
{
    fPainter.RestoreOffset();
    fPainter.RestoreClip();
}
