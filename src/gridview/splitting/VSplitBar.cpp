#include "gridview/splitting/VSplitBar.h"

#include "graphics/painters/VPainter.h"
#include "ui/events/VClic.h"

VSplitBar::VSplitBar(VView* parent, bool horizontal)
    : VFrame(parent)
    , fAxis{horizontal}
{
    fCursor = fAxis.Cursor();
}

void VSplitBar::PaintBar(VPainter& painter, SplitAxis axis, const VRect& bar)
{
    const int32_t width = bar.GetWidth() - axis.Pick(0, 1);
    const int32_t height = bar.GetHeight() - axis.Pick(1, 0);
    for (const PaintMethod part : {PaintMethod::kPanel, PaintMethod::kRaisedBorder})
        painter.StandardPaint(part, PaintStatus::kNormal, bar.GetX(), bar.GetY(), width, height);

    painter.SetLineStdColor(StdColor::kBlack);
    painter.SetLineStdPattern(PatternStyle::kSolid);
    painter.SetLineWidth(1);
    if (axis.fHorizontal)
        painter.DrawVLineRel(bar.GetRight() - 1, bar.GetY(), 0, height - 1);
    else
        painter.DrawVLineRel(bar.GetX(), bar.GetBottom() - 1, width - 1, 0);
}

bool VSplitBar::DoLeftMouse(VClic& clic)
{
    // Either message may delete this bar.
    if (clic.IsADoubleClic())
        DoCommand(this, kMsgUnSplit, 0);
    else
        DoCommand(this, kMsgDragSplit, reinterpret_cast<intptr_t>(&clic));
    return true;
}

VFrame* VSplitBar::Clone(VView* parent, VPainter* painter)
{
    return CopiedFrame(new VSplitBar(parent, fAxis.fHorizontal), parent, this, painter);
}
