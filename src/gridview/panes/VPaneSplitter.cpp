// A pane splitter's panes: finding them, their locks and bars, and their layout.
#include "gridview/panes/VPaneSplitter.h"

#include "gridview/panes/VMultiSplitBar.h"
#include "gridview/splitting/VSplitArea.h"
#include "platform/base/Saturate.h"
#include "ui/scrolling/VScrollBar.h"

#include <numeric>
#include <utility>

namespace {

// An axis stands for its bars' direction: horizontal bars divide rows, vertical ones columns.
constexpr SplitAxis kRows{true};
constexpr SplitAxis kColumns{false};

} // namespace

VPaneSplitter::VPaneSplitter(VView* parent)
    : VView(parent)
    , fSplitBars(new VMultiSplitBar(this))
{
}

VPaneSplitter::~VPaneSplitter()
{
    DropHeldPainter();
}

void VPaneSplitter::DoDispose()
{
    // The destructor makes this call too, so it has to bear being made twice.
    DropHeldPainter();
    fPanes.Clear();
    // ResetSize takes a null here as the sign to do nothing, so a size change that comes during
    // the rest of the disposal lays nothing out.
    fSplitBars = nullptr;
    VView::DoDispose();
}

void VPaneSplitter::SetUserFrame(VSplittedPane* pane, bool redraw)
{
    // For a splitter that has no panes yet: the counts go to 1 without any pane being taken out.
    // Without redraw the caller has to see to the layout.
    fPaneColCount = fPaneRowCount = fActivePaneCol = fActivePaneRow = 1;
    pane->fColumn = pane->fRow = 1;
    fPanes.Add(pane);
    if (redraw)
        ResetSize(0, 0);
}

VSplittedPane* VPaneSplitter::FindPane(int16_t column, int16_t row) const
{
    for (VSplittedPane* pane : fPanes) {
        if (pane->fColumn == column && pane->fRow == row)
            return pane;
    }
    return nullptr;
}

VSplittedPane* VPaneSplitter::FindPane(SplitAxis axis, int16_t index, int16_t across) const
{
    // Along the rows the index is a row and `across` a column; along the columns it is the other
    // way round.
    return axis.fHorizontal ? FindPane(across, index) : FindPane(index, across);
}

std::vector<VSplittedPane*> VPaneSplitter::GetPanesOf(SplitAxis axis, int16_t index) const
{
    // The list is a copy, so panes may come or go while the caller walks it.
    std::vector<VSplittedPane*> panes = fPanes.ToVector();
    std::erase_if(panes, [=](VSplittedPane* pane) { return pane->Index(axis) != index; });
    return panes;
}

bool VPaneSplitter::IsActivePane(const VSplittedPane* pane) const
{
    // The active pane is kept as a column and a row, not as a pointer, so whichever pane stands
    // there is the active one.
    return pane && pane->fColumn == fActivePaneCol && pane->fRow == fActivePaneRow;
}

void VPaneSplitter::SetActivePane(const VSplittedPane* pane)
{
    if (pane) {
        fActivePaneCol = pane->fColumn;
        fActivePaneRow = pane->fRow;
    }
}

bool VPaneSplitter::IsPaneColLocked(int16_t column) const
{
    // SetPaneColLocked sets the lock on every pane of the column, so the first can answer for all
    // of them.
    const VSplittedPane* pane = FindPane(column, 1);
    return pane && pane->IsHScrollLocked();
}

bool VPaneSplitter::IsPaneRowLocked(int16_t row) const
{
    const VSplittedPane* pane = FindPane(1, row);
    return pane && pane->IsVScrollLocked();
}

void VPaneSplitter::SetPaneColLocked(int16_t column, bool locked)
{
    for (VSplittedPane* pane : GetPanesOf(kColumns, column))
        pane->LockHScroll(locked);
}

void VPaneSplitter::SetPaneRowLocked(int16_t row, bool locked)
{
    for (VSplittedPane* pane : GetPanesOf(kRows, row))
        pane->LockVScroll(locked);
}

bool VPaneSplitter::IsHBarLocked(int16_t row) const
{
    return fSplitBars->GetBars(kRows).IsLocked(row);
}

bool VPaneSplitter::IsVBarLocked(int16_t column) const
{
    return fSplitBars->GetBars(kColumns).IsLocked(column);
}

void VPaneSplitter::SetHBarLocked(int16_t row, bool locked)
{
    fSplitBars->GetBars(kRows).Lock(row, locked);
}

void VPaneSplitter::SetVBarLocked(int16_t column, bool locked)
{
    fSplitBars->GetBars(kColumns).Lock(column, locked);
}

void VPaneSplitter::ShowHScrollBars(bool show, bool redraw)
{
    // Horizontal scroll bars belong to the bottom row of panes and vertical ones to the last
    // column, so only those panes are asked.
    for (VSplittedPane* pane : GetPanesOf(kRows, fPaneRowCount))
        pane->ShowHScrollBar(show, redraw);
}

void VPaneSplitter::ShowVScrollBars(bool show, bool redraw)
{
    for (VSplittedPane* pane : GetPanesOf(kColumns, fPaneColCount))
        pane->ShowVScrollBar(show, redraw);
}

bool VPaneSplitter::IsHScrollBarsVisible() const
{
    const VSplittedPane* pane = FindPane(1, fPaneRowCount);
    return pane && pane->GetHScrollBar() && pane->GetHScrollBar()->IsVisible();
}

bool VPaneSplitter::IsVScrollBarsVisible() const
{
    const VSplittedPane* pane = FindPane(fPaneColCount, 1);
    return pane && pane->GetVScrollBar() && pane->GetVScrollBar()->IsVisible();
}

bool VPaneSplitter::IsHScrollBarsVisibleToUser() const
{
    const VSplittedPane* pane = FindPane(1, fPaneRowCount);
    return pane && pane->IsHScrollBarShown();
}

bool VPaneSplitter::IsVScrollBarsVisibleToUser() const
{
    const VSplittedPane* pane = FindPane(fPaneColCount, 1);
    return pane && pane->IsVScrollBarShown();
}

// Every pane of the column or row notes the request: which of them has the scroll bar changes with the splits.
void VPaneSplitter::ShowPaneColHSplitter(int16_t column, bool show, bool redraw)
{
    for (VSplittedPane* pane : GetPanesOf(kColumns, column))
        pane->ShowHSplitter(show, redraw);
}

void VPaneSplitter::ShowPaneRowVSplitter(int16_t row, bool show, bool redraw)
{
    for (VSplittedPane* pane : GetPanesOf(kRows, row))
        pane->ShowVSplitter(show, redraw);
}

bool VPaneSplitter::IsPaneColHSplitterVisible(int16_t column) const
{
    // The request is noted in the whole column, but only the pane in the last row, where the
    // scroll bar is, tells what can be seen.
    const VSplittedPane* pane = FindPane(column, fPaneRowCount);
    return pane && pane->IsHSplitterVisible();
}

bool VPaneSplitter::IsPaneRowVSplitterVisible(int16_t row) const
{
    const VSplittedPane* pane = FindPane(fPaneColCount, row);
    return pane && pane->IsVSplitterVisible();
}

int16_t VPaneSplitter::GetPaneExtent(SplitAxis axis, int16_t index) const
{
    const VSplittedPane* pane = FindPane(axis, index, 1);
    // A missing pane has extent 0, and one beyond the 16-bit range is cut to its limit.
    return pane ? Saturate<int16_t>(axis.Extent(*pane)) : 0;
}

void VPaneSplitter::SetPaneExtent(SplitAxis axis, int16_t index, int32_t extent)
{
    const int16_t count = Count(axis);
    if (count < 2 || index < 1 || index > count)
        return;
    // A pane changes size by moving one bar: the one after it, or for the last pane the one
    // before. Just the two panes beside that bar change, and their sum stays the same.
    const int16_t bar = index < count ? index : index - 1;
    const int32_t before = GetPaneExtent(axis, bar);
    const int32_t both = before + GetPaneExtent(axis, bar + 1);
    // `wanted` is the extent of the pane before the bar. With panes of 100 and 200, giving the
    // first 150 moves the bar by 50. Giving the last 120 leaves 300 - 120 = 180 for the first and
    // moves it by 80. The clamp keeps either pane from going below 0.
    const int32_t wanted = std::clamp(bar == index ? extent : both - extent, 0, both);
    VMultiSplitBar::Bars& bars = fSplitBars->GetBars(axis);
    bars.SetPos(bar, bars.GetPos(bar) + wanted - before);
    _ResetPanes();
}

void VPaneSplitter::SetSize(int32_t width, int32_t height, RedrawMode mode)
{
    // The old size has to be kept, since ScaleBars needs it after the base class has replaced it.
    const int32_t oldWidth = fWidth;
    const int32_t oldHeight = fHeight;
    VView::SetSize(width, height, mode);
    if (width != oldWidth || height != oldHeight)
        ResetSize(oldWidth, oldHeight);
}

void VPaneSplitter::ResetSize(int32_t oldWidth, int32_t oldHeight)
{
    // A request that arrives while the panes are being placed is only noted. The layout that is
    // running then goes round again, instead of a second one starting inside it.
    if (fRearranging) {
        fLayoutPending = true;
        return;
    }
    if (!fSplitBars)
        return;
    fSplitBars->SetSize(fWidth, fHeight, RedrawMode::kNone);
    const VSplittedPane* last = FindPane(fPaneColCount, fPaneRowCount);
    // An old size of 0 by 0 means that the caller doesn't know it. The last pane reached the edge
    // at the last layout, so its right and bottom edges stand in.
    if (last && oldWidth == 0 && oldHeight == 0) {
        oldWidth = VRect(*last).GetRight();
        oldHeight = VRect(*last).GetBottom();
    }
    ScaleBars(kColumns, oldWidth);
    ScaleBars(kRows, oldHeight);
    _ResetPanes();
}

void VPaneSplitter::ScaleBars(SplitAxis axis, int32_t oldExtent)
{
    // The extents are read from the panes as they stand and only the bars are moved, so
    // _ResetPanes has to come after this. With a single pane there is no bar to move.
    const int16_t count = Count(axis);
    const int32_t newExtent = axis.Extent(*this);
    if (count < 2 || newExtent == oldExtent)
        return;

    VMultiSplitBar::Bars& bars = fSplitBars->GetBars(axis);
    const int32_t barRoom = bars.GetCount() * kSplitThickness;
    std::vector<int32_t> extents;
    std::vector<size_t> unlocked;
    // Adds up the room that doesn't scale: the bars and the locked panes.
    int32_t fixed = barRoom;
    for (int16_t index = 1; index <= count; ++index) {
        extents.push_back(GetPaneExtent(axis, index));
        if (bars.IsLocked(index))
            fixed += extents.back();
        else
            unlocked.push_back(extents.size() - 1);
    }
    // If that is all of the old room, nothing is left to scale by, so the locked panes no longer
    // count as fixed. Together with the test below this keeps the divisor from being 0.
    if (fixed == oldExtent)
        fixed = barRoom;

    // The last pane reaches the edge, so it takes whatever nobody else does.
    if (!unlocked.empty() && fixed != oldExtent) {
        // Going from 500 to 700 with 100 fixed gives 600 / 400 = 1.5, so an unlocked pane of 200
        // becomes 300. When the new room is smaller than the fixed part, the ratio stops at 0.
        const double ratio = std::max(static_cast<double>(newExtent - fixed) / (oldExtent - fixed), 0.0);
        for (const size_t pane : unlocked)
            extents[pane] = Saturate<int16_t>(extents[pane] * ratio);
        // What rounding leaves over, or takes too much, goes to the first unlocked pane, which
        // can't fall below 0.
        const int32_t rest = newExtent - std::accumulate(extents.begin(), extents.end(), barRoom);
        extents[unlocked.front()] = std::max(extents[unlocked.front()] + rest, 0);
    }
    // Each bar goes right behind its pane. The last extent isn't used here, because GetPaneSpan
    // takes the last pane to the edge.
    int32_t start = 0;
    for (int16_t index = 1; index < count; ++index) {
        bars.SetPos(index, start + extents[index - 1]);
        start = bars.GetPos(index) + kSplitThickness;
    }
}

/// The band between the bars on either side of a pane row or column.
VRect VPaneSplitter::GetPaneSpan(SplitAxis axis, int16_t index) const
{
    const VMultiSplitBar::Bars& bars = fSplitBars->GetBars(axis);
    const int32_t start = index == 1 ? 0 : bars.GetPos(index - 1) + kSplitThickness;
    const int32_t end = index <= bars.GetCount() ? bars.GetPos(index) : axis.Extent(*this);
    return axis.Band(*this, start, end - start);
}

void VPaneSplitter::_ResetPanes()
{
    fRearranging = true;
    // A layout that fails part-way leaves the next one free to run.
    try {
        do {
            // Cleared before the panes are placed, so that a request made by one of them is still
            // there when the loop tests it.
            fLayoutPending = false;
            for (VSplittedPane* pane : fPanes) {
                const VRect column = GetPaneSpan(kColumns, pane->fColumn);
                const VRect row = GetPaneSpan(kRows, pane->fRow);
                pane->SetCoords(column.GetX(), row.GetY(), column.GetWidth(), row.GetHeight(), RedrawMode::kInvalidate);
            }
        } while (fLayoutPending);
    } catch (...) {
        fRearranging = false;
        throw;
    }
    fRearranging = false;
    // The redraw waits until the last round, when all the panes have their final places.
    Redraw(RedrawMode::kInvalidate);
}

bool VPaneSplitter::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (!fParent)
        return false;
    // The sender's column and row tell which pane is scrolled. From a sender that isn't a pane,
    // the scroll commands do nothing but still count as handled.
    const auto scrollSender = [&](intptr_t dx, intptr_t dy) {
        if (const auto* pane = dynamic_cast<const VSplittedPane*>(sender))
            Scroll(dx, dy, pane->fColumn, pane->fRow, RedrawMode::kNow, true);
    };
    switch (command) {
    case kMsgScrollH: scrollSender(parameter, 0); return true;
    case kMsgScrollV: scrollSender(0, parameter); return true;
    case kMsgScrollBoth: scrollSender(UnpackScrollX(parameter), UnpackScrollY(parameter)); return true;
    // The painter is kept from the begin message to the end message; if the end never comes,
    // disposal or the destructor lets it go.
    case kMsgBeginScroll: HoldPainter(); return true;
    case kMsgEndScroll: DropHeldPainter(); return true;
    case kMsgLayOut: ResetSize(0, 0); return true;
    // The casts check nothing: the sender of this message must be a VSplitArea and the parameter a
    // pointer to a VClic.
    case kMsgNewSplit: return _TryNewSplit(*static_cast<VSplitArea*>(sender), *reinterpret_cast<VClic*>(parameter));
    case kMsgMoveSplit: _MoveSplit(parameter); return true;
    case kMsgUnSplit: _UnSplit(parameter); return true;
    case kMsgFindFocusView:
        for (VSplittedPane* pane : fPanes) {
            pane->DoCommand(this, command, parameter);
            // The parameter points to the slot for the answer, and the first pane that fills it
            // ends the search. The slot must be null at the start, or the search stops after one
            // pane.
            if (*reinterpret_cast<VScrolledView**>(parameter))
                break;
        }
        return true;
    default: return VView::DoCommand(sender, command, parameter);
    }
}
