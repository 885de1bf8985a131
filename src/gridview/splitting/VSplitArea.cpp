#include "gridview/splitting/VSplitArea.h"

#include "ui/frames/VView.h"

VSplitArea::VSplitArea(VView* parent, bool horizontal)
    : VFrame(parent)
    , fAxis{horizontal}
{
    fCursor = fAxis.Cursor();
    fWidth = fHeight = 0;
}

void VSplitArea::DoPaint(VPainter* painter)
{
    StandardPaint(painter, fAxis.fHorizontal ? PaintMethod::kVerticalSplitBar : PaintMethod::kHorizontalSplitBar,
                  PaintStatus::kNormal);
}

bool VSplitArea::DoLeftMouse(VClic& clic)
{
    DoCommand(this, kMsgNewSplit, reinterpret_cast<intptr_t>(&clic));
    return true;
}

VFrame* VSplitArea::Clone(VView* parent, VPainter* painter)
{
    return CopiedFrame(new VSplitArea(parent, fAxis.fHorizontal), parent, this, painter);
}
