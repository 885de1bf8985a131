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
using EndFrames = VPaneSplitter::EndFrames;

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

/// Sets frames in their places again, frames that never stopped being the pane's children: this needs no memory.
void Attach(VSplittedPane& pane, const EndPlaces& places, const EndFrames& frames)
{
    for (size_t i = 0; i < places.size(); ++i) {
        if (frames[i])
            pane.SetFrame(places[i], frames[i], false);
    }
}

/// Moves frames to a pane that has made room for them among its children, which needs no memory either. Nothing is
/// redrawn: the panes are laid out afterwards.
void HandOver(VSplittedPane& pane, const EndPlaces& places, const EndFrames& frames)
{
    for (size_t i = 0; i < places.size(); ++i) {
        if (frames[i]) {
            frames[i]->SetParentDirect(&pane);
            pane.SetFrame(places[i], frames[i], false);
        }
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
    // All that the split needs is made before a frame moves: the bar, and a copy of each pane that is cut, to come
    // before it, with room for the frames that it takes over. A failure there takes the copies away and gives the
    // panes their frames back, which needs no memory; and so does handing the frames over.
    std::vector<VSplittedPane*> added;
    std::vector<EndFrames> nearFrames;
    added.reserve(cut.size());
    nearFrames.reserve(cut.size());
    VMultiSplitBar::Bars& bars = fSplitBars->GetBars(axis);
    VMultiSplitBar::Bars keptBars = bars;
    bars.Add(axis.Start(*first) + position, locked);
    fRearranging = true;
    Renumber(axis, index, 1);
    try {
        VComputingPainter painter;
        for (VSplittedPane* pane : cut) {
            nearFrames.emplace_back();
            added.push_back(&CopyPane(*pane, axis, painter, nearFrames.back()));
        }
    } catch (...) {
        for (size_t i = 0; i < added.size(); ++i) {
            DisposeFrame(added[i]);
            Attach(*cut[i], NearEnd(axis), nearFrames[i]);
        }
        Renumber(axis, index + 1, -1);
        bars = std::move(keptBars);
        fRearranging = false;
        throw;
    }
    for (size_t i = 0; i < cut.size(); ++i)
        HandOver(*added[i], NearEnd(axis), nearFrames[i]);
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

/// Makes the pane that is to come before this one: a copy of it without the frames at either end, with room among its
/// children for those at the near end, which the pane gives up and keeps as children until they are handed over. When
/// that fails, the pane has its frames back and no copy is left.
VSplittedPane& VPaneSplitter::CopyPane(VSplittedPane& pane, SplitAxis axis, VPainter& painter, EndFrames& nearFrames)
{
    nearFrames = Detach(pane, NearEnd(axis));
    const EndFrames farFrames = Detach(pane, FarEnd(axis));
    VSplittedPane* added = nullptr;
    try {
        added = static_cast<VSplittedPane*>(pane.Clone(this, &painter));
        --added->Index(axis);
        added->ShowVScrollBar(axis.fHorizontal && pane.GetVScrollBar(), false);
        added->ShowHScrollBar(!axis.fHorizontal && pane.GetHScrollBar(), false);
        added->DoForeGroundChildren(LooksActive());
        added->ReserveChildren(nearFrames.size());
    } catch (...) {
        DisposeFrame(added);
        Attach(pane, NearEnd(axis), nearFrames);
        Attach(pane, FarEnd(axis), farFrames);
        throw;
    }
    Attach(pane, FarEnd(axis), farFrames);
    return *added;
}

void VPaneSplitter::DoUnSplit(bool horizontal, int16_t index)
{
    const SplitAxis axis{horizontal};
    if (index == Count(axis))
        --index;
    if (index < 1 || index >= Count(axis))
        return;

    // The panes that stay make room for the frames that they take over, and take the scroll bars of those that go,
    // before anything else changes; a failure there takes those scroll bars away again. Then nothing needs memory but
    // the layout.
    const std::vector<VSplittedPane*> going = GetPanesOf(axis, index + 1);
    std::vector<VSplittedPane*> staying;
    staying.reserve(going.size());
    for (VSplittedPane* pane : going)
        staying.push_back(FindPane(axis, index, pane->Index({!horizontal})));
    std::vector<VSplittedPane*> barred;
    barred.reserve(going.size());
    try {
        for (size_t i = 0; i < going.size(); ++i) {
            staying[i]->ReserveChildren(std::tuple_size_v<EndFrames>);
            const bool takesBar = horizontal ? going[i]->GetHScrollBar() && !staying[i]->GetHScrollBar()
                                             : going[i]->GetVScrollBar() && !staying[i]->GetVScrollBar();
            if (!takesBar)
                continue;
            barred.push_back(staying[i]);
            horizontal ? staying[i]->ShowHScrollBar(true, false) : staying[i]->ShowVScrollBar(true, false);
        }
    } catch (...) {
        for (VSplittedPane* pane : barred)
            horizontal ? pane->ShowHScrollBar(false, false) : pane->ShowVScrollBar(false, false);
        throw;
    }

    // A scroll of a pane that goes can't end it: the painter that the scroll holds goes first.
    DropHeldPainter();
    fRearranging = true;
    fSplitBars->GetBars(axis).Kill(index);
    for (size_t i = 0; i < going.size(); ++i) {
        HandOver(*staying[i], FarEnd(axis), Detach(*going[i], FarEnd(axis)));
        fPanes.Remove(going[i]);
        DisposeFrame(going[i]);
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
