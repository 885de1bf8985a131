#include "gridview/splitting/VSplitDragger.h"

#include "graphics/painters/VPainter.h"
#include "ui/frames/VFrame.h"

int32_t VSplitDragger::TrackFrom(const VFrame& handle, VClic clic, VFrame& frame, int32_t minimum, int32_t maximum,
                                 SplitAxis axis)
{
    const VPoint origin(handle.GetRectInWindow().GetX() - frame.GetRectInWindow().GetX(),
                        handle.GetRectInWindow().GetY() - frame.GetRectInWindow().GetY());
    clic.SetPosByOffset(origin.GetX(), origin.GetY());
    return VSplitDragger(&frame, clic, axis.Start(origin), minimum, maximum, axis.fHorizontal).Track();
}

void VSplitDragger::PaintLine(VPainter& painter)
{
    painter.SetFillStdColor(StdColor::kBlack);
    painter.SetFillStdPattern(PatternStyle::kGray);
    painter.FillVRect(fAxis.Band(*fCreator, fLine, kSplitThickness));
}
