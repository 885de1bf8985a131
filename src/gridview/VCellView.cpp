// The life of the view, and its header and footer strips.
#include "gridview/VCellView.h"

#include "gridview/cells/CellFrameIndex.h"
#include "gridview/panes/VCellScrolledView.h"
#include "platform/base/Saturate.h"

namespace {

using Place = VViewSplitter::Place;

constexpr int16_t kCellViewSplitLimit = 16;

// Pane rows and columns count from 1, so the first lies at the top or left and the last row at the
// bottom. With a single pane row, that row is at both edges and carries headers and footer; with
// two, row 1 takes the headers and row 2 the footer.
bool LiesAtEdge(const VCellView& view, const VSplittedPane& pane, Place edge)
{
    if (edge == Place::kBottom)
        return pane.GetPaneRow() >= view.GetPaneRowCount();
    return (edge == Place::kTop ? pane.GetPaneRow() : pane.GetPaneColumn()) <= 1;
}

void SetThickness(VFrame& strip, Place edge, int32_t thickness)
{
    if (edge == Place::kLeft)
        strip.SetWidth(thickness, RedrawMode::kInvalidate);
    else
        strip.SetHeight(thickness, RedrawMode::kInvalidate);
}

// Reaches only strips that exist, in whatever pane. One made later gets its thickness from
// ShowStrips.
void SetStripsThickness(const VCellView& view, Place edge, int32_t thickness)
{
    for (VSplittedPane* pane : view.GetPanes()) {
        if (VFrame* strip = pane->GetFrame(edge)) {
            SetThickness(*strip, edge, thickness);
            pane->ResetSize(RedrawMode::kInvalidate);
        }
    }
}

// A strip is made the first time it is shown and kept when it is hidden, so showing it again finds
// the same frames in it. Hiding where no strip was ever made does nothing.
void ShowStrips(VCellView& view, Place edge, bool show, int32_t thickness, void (VCellView::*createFrames)(VView*))
{
    for (VSplittedPane* pane : view.GetPanes()) {
        if (!LiesAtEdge(view, *pane, edge))
            continue;
        if (show && !pane->GetFrame(edge)) {
            auto* strip = new VCellScrolledView(pane, &view);
            SetThickness(*strip, edge, thickness);
            // The strip must be in its pane before the hook fills it. The hook runs for a new
            // strip alone, or its frames would be made twice.
            pane->SetFrame(edge, strip, true);
            (view.*createFrames)(strip);
        }
        if (pane->GetFrame(edge))
            pane->ShowFrame(edge, show, true);
    }
}

// Pane (1, 1) lies at both the top and the left edge, so it answers for the header strips of the
// others. Without such a pane the answer is false.
bool AskFirstPane(const VCellView& view, bool (VViewSplitter::*question)() const)
{
    const VSplittedPane* pane = view.FindPane(1, 1);
    return pane && (pane->*question)();
}

void DisposeRecords(VCellView& view, GridAxis& axis)
{
    // Each record is told to let go of what it has while the view and the list still stand; only
    // then is the list emptied.
    for (const auto [line, record] : axis.GetRecords())
        static_cast<GridLine*>(record)->DoDispose(view, line);
    axis.GetRecords().Destroy(ListDestroy::kDestroy);
    axis.ForgetLines();
}

} // namespace

VCellView::VCellView(VView* parent, bool showVScrollBar, bool showHScrollBar, bool showVSplitter, bool showHSplitter,
                     int32_t columnCount, int32_t rowCount, bool showRowHeaders, bool showColHeaders,
                     bool showColFooters)
    : VPaneSplitter(parent)
    , fCellFrames(std::make_unique<CellFrameIndex>())
{
    SetSplitLimit(kCellViewSplitLimit);
    SetFastScroll(true);

    auto* pane = new VSplittedPane(this);
    pane->SetUserFrame(new VCellScrolledView(pane, this), true);
    // The strips at the end of this constructor are made pane by pane, so the pane has to be in
    // place before them.
    SetUserFrame(pane, true);
    pane->ShowVScrollBar(showVScrollBar, true);
    pane->ShowHScrollBar(showHScrollBar, true);
    pane->ShowVSplitter(showVSplitter, true);
    pane->ShowHSplitter(showHSplitter, true);

    AddCols(columnCount, true);
    AddRows(rowCount, true);
    // During construction a virtual call stops at this class, so for strips made here a derived
    // class's DoCreateColHeaderFrames and its like don't run.
    ShowColHeaders(showColHeaders, false);
    ShowRowHeaders(showRowHeaders, false);
    ShowColFooters(showColFooters);
}

VCellView::~VCellView()
{
    VCellView::DoDispose();
}

void VCellView::DoDispose()
{
    // The frames are the strips' to dispose of.
    fCellFrames->Clear();
    // Records are handed the view as they go, so they come before the base class disposes of its
    // part.
    DisposeRecords(*this, fCols);
    DisposeRecords(*this, fRows);
    fSelection.clear();
    VPaneSplitter::DoDispose();
}

void VCellView::ShowColHeaders(bool show, bool force)
{
    if (show != fColHeadersShown || force)
        ShowStrips(*this, Place::kTop, show, GetColHeaderHeight(true), &VCellView::DoCreateColHeaderFrames);
    // Set last, because the test above needs the old state.
    fColHeadersShown = show;
}

void VCellView::ShowRowHeaders(bool show, bool force)
{
    if (show != fRowHeadersShown || force)
        ShowStrips(*this, Place::kLeft, show, GetRowHeaderWidth(true), &VCellView::DoCreateRowHeaderFrames);
    fRowHeadersShown = show;
}

void VCellView::ShowColFooters(bool show)
{
    if (show != fColFootersShown)
        ShowStrips(*this, Place::kBottom, show, fColFooterHeight, &VCellView::DoCreateColFooterFrames);
    fColFootersShown = show;
}

bool VCellView::IsColHeadersVisible() const
{
    return AskFirstPane(*this, &VViewSplitter::IsTopFrameVisible);
}

bool VCellView::IsRowHeadersVisible() const
{
    return AskFirstPane(*this, &VViewSplitter::IsLeftFrameVisible);
}

bool VCellView::IsColHeadersVisibleToUser() const
{
    return AskFirstPane(*this, &VViewSplitter::IsTopFrameVisibleToUser);
}

bool VCellView::IsRowHeadersVisibleToUser() const
{
    return AskFirstPane(*this, &VViewSplitter::IsLeftFrameVisibleToUser);
}

void VCellView::SetColHeaderHeight(int16_t height)
{
    fColHeaderHeight = height;
    SetStripsThickness(*this, Place::kTop, height);
}

void VCellView::SetRowHeaderWidth(int16_t width)
{
    fRowHeaderWidth = width;
    SetStripsThickness(*this, Place::kLeft, width);
}

void VCellView::SetColFooterHeight(int16_t height)
{
    fColFooterHeight = height;
    SetStripsThickness(*this, Place::kBottom, height);
}

void VCellView::GetSplitLimits(int16_t paneColumn, int16_t paneRow, int32_t& left, int32_t& top, int32_t& right,
                               int32_t& bottom) const
{
    VPaneSplitter::GetSplitLimits(paneColumn, paneRow, left, top, right, bottom);
    // Only the first pane column has row headers, so only there does the limit move inwards: with
    // a header width of 50, a left limit of 10 becomes 60.
    if (paneColumn == 1 && fRowHeadersShown)
        left += fRowHeaderWidth;
    if (paneRow == 1 && fColHeadersShown)
        top += fColHeaderHeight;
}

int32_t VCellView::GetSplitShift(bool horizontal, int64_t from, int32_t shift) const
{
    // Scrolling goes by whole lines. The new pane begins with the line after the last one that starts before the bar:
    // a line that the bar cuts is reached by a step in either pane, and a bar on the edge between two lines hides
    // neither.
    const GridAxis& axis = horizontal ? fRows : fCols;
    // With rows of 20, `from` 0, a shift of 50 and a bar 5 thick, this is 44, which lies in row 3.
    // The shift then becomes 60, where row 4 starts.
    const int64_t beforeBar = from + shift - GetBarThickness() - 1;
    // A shift no larger than the bar's thickness leaves no line before the bar. It is then
    // returned unchanged, as it is when no line is found.
    const int32_t line = beforeBar >= from ? axis.Find(beforeBar, true) : 0;
    return line == 0 ? shift : Saturate<int32_t>(axis.GetExtent(line, true) - from);
}

VCellScrolledView* VCellView::GetCellArea(const VSplittedPane* pane)
{
    // The cast is unchecked. It holds because the constructor gives the pane a VCellScrolledView
    // as its user frame, and any other pane of this view must have one too.
    return pane ? static_cast<VCellScrolledView*>(pane->GetUserFrame()) : nullptr;
}
