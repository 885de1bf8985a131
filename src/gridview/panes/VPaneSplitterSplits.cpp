// Making, moving and removing a pane splitter's splits.
#include "graphics/look/VLookHandler.h"
#include "graphics/painters/VComputingPainter.h"
#include "gridview/panes/VMultiSplitBar.h"
#include "gridview/panes/VPaneSplitter.h"
#include "gridview/splitting/VSplitArea.h"
#include "gridview/splitting/VSplitDragger.h"
#include "ui/scrolling/VScrolledView.h"

#include <cstdlib>

namespace {

/// The frames at one end of a pane. Only the outermost pane of a row or column has them.
using EndPlaces = std::array<VViewSplitter::Place, 4>;
using EndFrames = std::array<VFrame*, 4>;

EndPlaces NearEnd(SplitAxis axis)
{
    using enum VViewSplitter::Place;
    return axis.fHorizontal ? EndPlaces{kTopLeft, kTop, kTopRight, kRightGadget}
                            : EndPlaces{kTopLeft, kLeft, kBottomLeft, kBottomGadget};
}

EndPlaces FarEnd(SplitAxis axis)
{
    using enum VViewSplitter::Place;
    return axis.fHorizontal ? EndPlaces{kBottomLeft, kBottom, kBottomRight, kBottomGadget}
                            : EndPlaces{kTopRight, kRight, kBottomRight, kRightGadget};
}

EndFrames Detach(VSplittedPane& pane, const EndPlaces& places)
{
    EndFrames frames;
    for (size_t i = 0; i < places.size(); ++i)
        frames[i] = pane.ForgetFrame(places[i], false);
    return frames;
}

void Attach(VSplittedPane& pane, const EndPlaces& places, const EndFrames& frames)
{
    for (size_t i = 0; i < places.size(); ++i) {
        if (frames[i])
            pane.SetFrame(places[i], frames[i], false);
    }
}

struct Margins {
    int32_t fNear;
    int32_t fFar;
};

Margins GetMargins(const VPaneSplitter& splitter, SplitAxis axis, int16_t column, int16_t row)
{
    int32_t left, top, right, bottom;
    splitter.GetSplitLimits(column, row, left, top, right, bottom);
    return {axis.Pick(left, top), axis.Pick(right, bottom)};
}

} // namespace

bool VPaneSplitter::DoSplit(bool horizontal, int16_t index, int32_t position, bool adjust, bool locked)
{
    const SplitAxis axis{horizontal};
    if (adjust)
        position = DoAdjustSplit(horizontal, index, position);
    const VSplittedPane* first = FindPane(axis, index, 1);
    if (!first || position > axis.Extent(*first) || !first->HasRoomToSplit(horizontal))
        return false;
    // The bar has to fit too.
    position = std::min(position, axis.Extent(*first) - kSplitThickness);
    if (position <= 0)
        return false;

    VFrame* focus = GetFocusFrame();
    const int32_t strip = first->GetStripThickness(horizontal ? VViewSplitter::kTop : VViewSplitter::kLeft);
    const std::vector<VSplittedPane*> cut = GetPanesOf(axis, index);
    // The panes are all made before anything changes, and a failure takes them away again.
    std::vector<VSplittedPane*> added;
    added.reserve(cut.size());
    VMultiSplitBar::Bars& bars = fSplitBars->GetBars(axis);
    VMultiSplitBar::Bars keptBars = bars;
    bars.Add(axis.Start(*first) + position, locked);
    fRearranging = true;
    Renumber(axis, index, 1);
    try {
        VComputingPainter painter;
        for (VSplittedPane* pane : cut)
            added.push_back(&CutPane(*pane, axis, painter));
    } catch (...) {
        for (size_t i = 0; i < added.size(); ++i) {
            Attach(*cut[i], NearEnd(axis), Detach(*added[i], NearEnd(axis)));
            DisposeFrame(added[i]);
        }
        Renumber(axis, index + 1, -1);
        bars = std::move(keptBars);
        fRearranging = false;
        throw;
    }
    _ResetPanes();

    // What the old panes showed stays where it was on the screen.
    for (VSplittedPane* pane : cut) {
        const VScrolledView* view = pane->GetUserFrame();
        const int64_t from = !view ? 0 : horizontal ? view->GetVirtualY() : view->GetVirtualX();
        const int32_t shift = GetSplitShift(horizontal, from, position + kSplitThickness - strip);
        pane->Scroll(axis.Pick(shift, 0), axis.Pick(0, shift), RedrawMode::kInvalidate);
    }
    if (focus && focus != GetFocusFrame())
        focus->AskFocus();
    return true;
}

void VPaneSplitter::Renumber(SplitAxis axis, int16_t first, int16_t change)
{
    for (VSplittedPane* pane : fPanes) {
        if (pane->Index(axis) >= first)
            pane->Index(axis) += change;
    }
    if (ActiveIndex(axis) >= first)
        ActiveIndex(axis) += change;
    Count(axis) += change;
}

/// Makes the pane that comes before this one, out of a copy of it and the frames at its near end. When that fails,
/// the pane keeps its frames and no copy is left.
VSplittedPane& VPaneSplitter::CutPane(VSplittedPane& pane, SplitAxis axis, VPainter& painter)
{
    const EndFrames nearFrames = Detach(pane, NearEnd(axis));
    const EndFrames farFrames = Detach(pane, FarEnd(axis));
    VSplittedPane* added = nullptr;
    try {
        added = static_cast<VSplittedPane*>(pane.Clone(this, &painter));
        --added->Index(axis);
        added->ShowVScrollBar(axis.fHorizontal && pane.GetVScrollBar(), false);
        added->ShowHScrollBar(!axis.fHorizontal && pane.GetHScrollBar(), false);
        Attach(*added, NearEnd(axis), nearFrames);
        Attach(pane, FarEnd(axis), farFrames);
        added->DoForeGroundChildren(LooksActive());
    } catch (...) {
        if (added)
            Detach(*added, NearEnd(axis));
        Attach(pane, NearEnd(axis), nearFrames);
        Attach(pane, FarEnd(axis), farFrames);
        DisposeFrame(added);
        throw;
    }
    return *added;
}

void VPaneSplitter::DoUnSplit(bool horizontal, int16_t index)
{
    const SplitAxis axis{horizontal};
    if (index == Count(axis))
        --index;
    if (index < 1 || index >= Count(axis))
        return;

    fRearranging = true;
    fSplitBars->GetBars(axis).Kill(index);
    for (VSplittedPane* going : GetPanesOf(axis, index + 1)) {
        VSplittedPane& staying = *FindPane(axis, index, going->Index({!horizontal}));
        Attach(staying, FarEnd(axis), Detach(*going, FarEnd(axis)));
        if (horizontal && going->GetHScrollBar())
            staying.ShowHScrollBar(true, false);
        if (!horizontal && going->GetVScrollBar())
            staying.ShowVScrollBar(true, false);
        fPanes.Remove(going);
        DisposeFrame(going);
    }
    Renumber(axis, index + 1, -1);
    _ResetPanes();
}

/// What the scroll bars that lie the same way as a split bar take from the last panes.
int32_t VPaneSplitter::GetScrollBarRoom(bool horizontal) const
{
    const bool shown = horizontal ? IsHScrollBarsVisible() : IsVScrollBarsVisible();
    return shown ? GetLookHandler()->GetStdBehaviour(StdBehaviour::kScrollBarWidth) : 0;
}

int32_t VPaneSplitter::GetLastBarLimit(bool horizontal) const
{
    return SplitAxis{horizontal}.Extent(*this) - kSplitThickness - GetScrollBarRoom(horizontal);
}

void VPaneSplitter::GetSplitLimits(int16_t column, int16_t row, int32_t& left, int32_t& top, int32_t& right,
                                   int32_t& bottom) const
{
    left = top = fSplitLimit;
    right = fSplitLimit + (column == fPaneColCount ? GetScrollBarRoom(false) : 0);
    bottom = fSplitLimit + (row == fPaneRowCount ? GetScrollBarRoom(true) : 0);
}

/// The bar that a message names, or 0. A bar at 0 has no sign, and may lie either way.
int16_t VPaneSplitter::FindBar(int16_t signedPosition, SplitAxis& axis) const
{
    axis = {signedPosition <= 0 && fSplitBars->GetBars({true}).GetIndex(-signedPosition) != 0};
    return fSplitBars->GetBars(axis).GetIndex(axis.Pick(signedPosition, -signedPosition));
}

void VPaneSplitter::_UnSplit(intptr_t parameter)
{
    SplitAxis axis;
    if (const int16_t index = FindBar(static_cast<int16_t>(parameter), axis))
        DoUnSplit(axis.fHorizontal, index);
}

void VPaneSplitter::_MoveSplit(intptr_t parameter)
{
    SplitAxis axis;
    const int16_t index = FindBar(UnpackScrollX(parameter), axis);
    if (index == 0)
        return;
    VMultiSplitBar::Bars& bars = fSplitBars->GetBars(axis);
    const int32_t lowest = bars.GetPos(index - 1);
    const int32_t highest =
        index < bars.GetCount() ? bars.GetPos(index + 1) - kSplitThickness : GetLastBarLimit(axis.fHorizontal);
    const Margins margins = axis.fHorizontal ? GetMargins(*this, axis, 1, index) : GetMargins(*this, axis, index, 1);
    const int32_t position = DoAdjustSplit(axis.fHorizontal, index, bars.GetPos(index) + UnpackScrollY(parameter));

    if (position != bars.GetPos(index)) {
        if (position >= lowest + margins.fNear && position <= highest - margins.fFar) {
            bars.SetPos(index, position);
            _ResetPanes();
        } else {
            DoUnSplit(axis.fHorizontal, index);
        }
    }
    MoreAdjustSplit();
}

bool VPaneSplitter::_TryNewSplit(const VSplitArea& box, const VClic& clic)
{
    auto* pane = dynamic_cast<VSplittedPane*>(box.GetParent());
    if (!pane)
        return false;
    const SplitAxis axis = box.GetAxis();
    const Margins margins = GetMargins(*this, axis, pane->fColumn, pane->fRow);
    const int32_t base = axis.Start(*pane);
    const int32_t extent = axis.Extent(*pane);
    const int32_t distance = VSplitDragger::TrackFrom(box, clic, *this, base, base + extent - kSplitThickness, axis);
    return distance > margins.fNear && axis.Start(box) + distance < extent - margins.fFar
           && DoSplit(axis.fHorizontal, pane->Index(axis), distance, false, false);
}
