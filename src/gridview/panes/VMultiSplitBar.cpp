/*
 * Keeps the split bars of both directions, finds the one under a point, paints them and turns a
 * click on one into a command to the splitter. The positions are kept in ascending order, on which
 * inserting and the drag limits depend. Hit testing, cursor and mouse all go through one search,
 * so they agree on which bar a point means. A click sends the bar's position before the drag, its
 * sign telling the direction, and for a move the result of the drag with it.
 */
#include "gridview/panes/VMultiSplitBar.h"

#include "gridview/panes/VPaneSplitter.h"
#include "gridview/splitting/VSplitBar.h"
#include "gridview/splitting/VSplitDragger.h"
#include "platform/base/Saturate.h"

#include <algorithm>

void VMultiSplitBar::Bars::Add(int32_t position, bool locked)
{
    // Adding 30 to bars at 10 and 50 gives 10, 30, 50, and the old bar 2 becomes bar 3. An equal
    // position goes in after the one that is there.
    const auto next =
        std::find_if(fBars.begin(), fBars.end(), [=](const Bar& bar) { return bar.fPosition > position; });
    fBars.insert(next, {position, locked});
}

void VMultiSplitBar::Bars::Kill(int16_t index)
{
    // The bars after it move down by one number, each with its lock. The last pane's lock stays as
    // it is.
    if (Has(index))
        fBars.erase(fBars.begin() + index - 1);
}

void VMultiSplitBar::Bars::SetPos(int16_t index, int32_t position)
{
    if (Has(index))
        fBars[index - 1].fPosition = position;
}

int16_t VMultiSplitBar::Bars::GetIndex(int32_t position) const
{
    for (int16_t index = 1; Has(index); ++index) {
        if (GetPos(index) == position)
            return index;
    }
    return 0;
}

int16_t VMultiSplitBar::Bars::Hit(int32_t coordinate) const
{
    for (int16_t index = 1; Has(index); ++index) {
        if (coordinate >= GetPos(index) && coordinate <= GetPos(index) + kSplitThickness)
            return index;
    }
    return 0;
}

bool VMultiSplitBar::Bars::IsLocked(int16_t index) const
{
    // With two bars, 1 and 2 read the locks kept with the bars and 3 the last pane's. Any other
    // index is unlocked.
    return Has(index) ? fBars[index - 1].fLocked : index == GetCount() + 1 && fLastLocked;
}

void VMultiSplitBar::Bars::Lock(int16_t index, bool locked)
{
    if (Has(index))
        fBars[index - 1].fLocked = locked;
    else if (index == GetCount() + 1)
        fLastLocked = locked;
}

VMultiSplitBar::VMultiSplitBar(VPaneSplitter* splitter)
    : VFrame(splitter)
{
}

/// Where two bars cross, the horizontal one is found.
int16_t VMultiSplitBar::FindBar(const VPoint& point, SplitAxis& axis) const
{
    axis = {fHBars.Hit(point.GetY()) != 0};
    return GetBars(axis).Hit(axis.Start(point));
}

bool VMultiSplitBar::HitTest(const VPoint& point) const
{
    return HitTestNoOffset({SubtractCoords(point.GetX(), fX), SubtractCoords(point.GetY(), fY)});
}

bool VMultiSplitBar::HitTestNoOffset(const VPoint& point) const
{
    SplitAxis axis;
    return VFrame::HitTestNoOffset(point) && FindBar(point, axis) != 0;
}

VFrame* VMultiSplitBar::GetTargetFrame(const VPoint& point, bool clickableOnly) const
{
    return HitTestNoOffset(point) ? VFrame::GetTargetFrame(point, clickableOnly) : nullptr;
}

CursorID VMultiSplitBar::FindCursor(const VPoint& point) const
{
    SplitAxis axis;
    const int16_t index = FindBar(point, axis);
    return index != 0 && GetBars(axis).CanDrag(index) ? axis.Cursor() : kCursorArrow;
}

void VMultiSplitBar::DoPaint(VPainter* painter)
{
    for (const SplitAxis axis : {SplitAxis{true}, SplitAxis{false}}) {
        const Bars& bars = GetBars(axis);
        for (int16_t index = 1; index <= bars.GetCount(); ++index)
            VSplitBar::PaintBar(*painter, axis, axis.Band(*this, bars.GetPos(index), kSplitThickness));
    }
}

bool VMultiSplitBar::DoLeftMouse(VClic& clic)
{
    SplitAxis axis;
    const int16_t index = FindBar(clic, axis);
    // A locked bar still uses up the click, without a command; only a miss returns false.
    if (index == 0 || !GetBars(axis).CanDrag(index))
        return index != 0;
    const int32_t position = GetBars(axis).GetPos(index);
    const auto bar = Saturate<int16_t>(axis.Pick(position, -position));
    if (clic.IsADoubleClic())
        DoCommand(this, kMsgUnSplit, bar);
    else
        DoCommand(this, kMsgMoveSplit, PackScroll(bar, Saturate<int16_t>(DragBar(axis, index, clic))));
    return true;
}

int32_t VMultiSplitBar::DragBar(SplitAxis axis, int16_t index, const VClic& clic)
{
    const Bars& bars = GetBars(axis);
    // A bar can go as far as its neighbours, which leaves the pane between them an extent of 0 at
    // the least. For the last bar the splitter sets the upper limit.
    const int32_t minimum = index == 1 ? 0 : bars.GetPos(index - 1) + kSplitThickness;
    const int32_t maximum = index == bars.GetCount()
                                ? static_cast<VPaneSplitter*>(fParent)->GetLastBarLimit(axis.fHorizontal)
                                : bars.GetPos(index + 1) - kSplitThickness;
    return VSplitDragger(this, clic, bars.GetPos(index), minimum, maximum, axis.fHorizontal).Track();
}
