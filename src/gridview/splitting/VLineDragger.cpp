#include "gridview/splitting/VLineDragger.h"

#include "graphics/painters/VPainter.h"
#include "ui/frames/VFrame.h"

VLineDragger::VLineDragger(VFrame* frame, const VClic& clic, int32_t start, int32_t minimum, int32_t maximum, bool rows)
    : VDragger(frame, clic)
    , fAxis{rows}
    , fLine(start)
    , fAccumulated(start)
    , fMinimum(minimum)
    , fMaximum(maximum)
{
}

int32_t VLineDragger::Track()
{
    Run();
    // Unlike a window's coordinates, these also hold for a mouse that has left the window.
    VPoint start, end;
    GetStart(start, DragWorld::kApplication);
    GetEnd(end, DragWorld::kApplication);
    return fAxis.Start(end) - fAxis.Start(start);
}

void VLineDragger::DoMove(VFrame*, VFrame*, int32_t dx, int32_t dy, DragDropInfo&)
{
    const int32_t step = fAxis.Pick(dx, dy);
    fAccumulated += step;
    if ((fLine <= fMinimum && step < 0) || (fLine >= fMaximum && step > 0))
        return;
    const int32_t line = std::min(std::max(fAccumulated, fMinimum), fMaximum);
    if (line == fLine)
        return;
    DoPaint(true);
    fLine = line;
    DoPaint(false);
}

void VLineDragger::DoPaint(bool)
{
    const StPainter painter(*fCreator);
    if (!painter)
        return;
    painter->SaveClip();
    painter->ClipFrame(*fCreator);
    painter->SetDrawingTransferMode(TransferMode::kXor);
    PaintLine(*painter);
    painter->SetDrawingTransferMode(TransferMode::kCopy);
    painter->SetLineStdPattern(PatternStyle::kSolid);
    painter->SetFillStdPattern(PatternStyle::kSolid);
    painter->SetLineWidth(1);
    painter->RestoreClip();
}
