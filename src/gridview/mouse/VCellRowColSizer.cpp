/*
 * Lets the user drag a gray line for a new column or row border, and keeps the allowed range right
 * while the grid scrolls beneath it. The constructor turns size limits into limits for the line's
 * position; DoScroll moves them by the distance really scrolled.
 */
#include "gridview/mouse/VCellRowColSizer.h"

#include "graphics/painters/VPainter.h"
#include "gridview/VCellView.h"
#include "platform/base/Saturate.h"

namespace {

constexpr int32_t kLineWidth = 3;

} // namespace

VCellRowColSizer::VCellRowColSizer(VCellView* view, VViewSplitter* pane, const VClic& clic, int32_t size,
                                   int32_t minimum, int32_t maximum, bool row)
    : VLineDragger(view, clic, SplitAxis{row}.Start(clic), minimum, maximum, row)
{
    // fLine - size is where the column or row starts. With the border at 250 and a size of 100,
    // limits of 20 and 300 become the positions 170 and 450.
    fMinimum += fLine - size;
    fMaximum += fLine - size;
    SetScrolledView(pane->GetUserFrame(false), row, !row);
}

void VCellRowColSizer::DoScroll(int32_t dx, int32_t dy)
{
    VScrolledView& area = *fScrolledView;
    const auto position = [&] { return fAxis.fHorizontal ? area.GetVirtualY() : area.GetVirtualX(); };
    const auto amount = Saturate<int32_t>(fAxis.fHorizontal ? area.AdjustVAmount(dy) : area.AdjustHAmount(dx));
    if (amount == 0)
        return;
    const int64_t before = position();
    VDragger::DoScroll(fAxis.Pick(amount, 0), fAxis.Pick(0, amount));
    // The scrolling may have cost the dragger its view, and position() reads from that view, so
    // this must be checked first.
    if (!KeepsScrolledView())
        return;
    fMinimum = Saturate<int32_t>(fMinimum - (position() - before));
    fMaximum = Saturate<int32_t>(fMaximum - (position() - before));
}

void VCellRowColSizer::PaintLine(VPainter& painter)
{
    painter.SetLineStdColor(StdColor::kBlack);
    painter.SetLineStdPattern(PatternStyle::kGray);
    painter.SetLineWidth(kLineWidth);
    if (fAxis.fHorizontal)
        painter.DrawVLineRel(0, fLine, fCreator->GetWidth(), 0);
    else
        painter.DrawVLineRel(fLine, 0, 0, fCreator->GetHeight());
}
