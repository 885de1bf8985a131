// How a cell view takes the mouse: the road of a click, selecting, sizing by a header's border, and scroll amounts.
#include "gridview/VCellView.h"
#include "gridview/mouse/VCellRowColSizer.h"
#include "gridview/mouse/VCellSelectionDragger.h"
#include "gridview/panes/VCellScrolledView.h"
#include "platform/base/Saturate.h"

namespace {

using Role = VCellScrolledView::Role;

/// How near to a line's edge the mouse is on its border.
constexpr int32_t kBorderZone = 3;

/// The distance to the first line border at or beyond the amount. From a border, that is the sizes of as many whole
/// lines as cover the amount; from between two borders, as at the end of the grid, it lands on a border again.
int64_t SnapToLines(const GridAxis& axis, int64_t position, int64_t amount)
{
    if (amount == 0 || axis.Find(amount > 0 ? position : position - 1, true) == 0)
        return 0;
    const int64_t target = position + amount;
    if (amount > 0) {
        const int32_t last = axis.Find(target - 1, true);
        return axis.GetExtent(last != 0 ? last : axis.fVisibleCount, true) - position;
    }
    const int32_t first = target > 0 ? axis.Find(target, true) : 0;
    return (first != 0 ? axis.GetExtent(first - 1, true) : 0) - position;
}

/// A point of one frame's content as a point of another's.
void Convert(VPoint& point, const VFrame& from, const VFrame& to)
{
    const FramePlacement source = from.GetPlacement();
    const FramePlacement target = to.GetPlacement();
    point.SetPosByOffset(SubtractCoords(source.fWindowX, source.fScrollX),
                         SubtractCoords(source.fWindowY, source.fScrollY));
    point.SetPosByOffset(SubtractCoords(target.fScrollX, target.fWindowX),
                         SubtractCoords(target.fScrollY, target.fWindowY));
}

bool Catches(VCellView& view, VCellScrolledView* strip, VClic& clic)
{
    switch (strip->GetRole()) {
    case Role::kCells: return view.CatchClicInCell(strip, clic);
    case Role::kColHeader: return view.CatchClicInColHeader(strip, clic);
    case Role::kColFooter: return view.CatchClicInColFooter(strip, clic);
    case Role::kRowHeader: return view.CatchClicInRowHeader(strip, clic);
    default: return false;
    }
}

/// Offers a click, in the strip's frame, to the view's hook. If that scrolls, the click moves by as much.
bool OfferClic(VCellView& view, VCellScrolledView& strip, VClic& clic)
{
    // A strip that the change of pane took away has had the click.
    if (strip.GetRole() == Role::kCells && !clic.IsUp() && !strip.ActivatePane())
        return true;
    const StGridOrigin origin(view, &strip);
    const int64_t beforeX = strip.GetVirtualX();
    const int64_t beforeY = strip.GetVirtualY();
    VClic inContent = clic;
    inContent.SetPosByOffset(strip.GetContentX(), strip.GetContentY());
    if (Catches(view, &strip, inContent))
        return true;
    clic.SetPosByOffset(Saturate<int32_t>(beforeX - strip.GetVirtualX()),
                        Saturate<int32_t>(beforeY - strip.GetVirtualY()));
    return false;
}

enum class Border { kNone, kStart, kEnd };

Border FindBorder(const GridAxis& axis, int32_t line, int64_t position)
{
    if (line > 1 && position - axis.GetStart(line, true) <= kBorderZone)
        return Border::kStart;
    return axis.GetEnd(line, true) - position <= kBorderZone ? Border::kEnd : Border::kNone;
}

/// The position is in the grid.
bool OffersResize(const GridAxis& axis, int64_t position)
{
    const int32_t line = axis.fSizeable ? axis.Find(position, true) : 0;
    const Border border = line != 0 ? FindBorder(axis, line, position) : Border::kNone;
    return border == Border::kStart || (border == Border::kEnd && (line < axis.fCount || !axis.fBind));
}

/// Follows the border of a line, and answers its new unscaled size.
int32_t DragBorder(VCellView& view, const GridAxis& axis, VFrame& strip, VClic clic, int32_t line)
{
    int32_t minimum, maximum, defaultMinimum, defaultMaximum;
    axis.GetLimits(minimum, maximum, line, true);
    axis.GetLimits(defaultMinimum, defaultMaximum, kDefaultLine, true);
    minimum = minimum != kNoSize ? minimum : std::max(defaultMinimum, 0);
    maximum = maximum != kNoSize ? maximum : defaultMaximum != kNoSize ? defaultMaximum : kLargestCellSize;

    auto* pane = static_cast<VViewSplitter*>(strip.GetParent());
    const auto scroll = [&] { return int64_t{axis.IsRows() ? pane->GetVirtualY() : pane->GetVirtualX()}; };
    const int64_t scrollBefore = scroll();
    const int32_t size = axis.GetSize(line, true);
    Convert(clic, strip, view);
    const std::weak_ptr<void> life = pane->WatchLife();
    const int32_t distance = VCellRowColSizer(&view, pane, clic, size, minimum, maximum, axis.IsRows()).Track();
    // A callback of the drag's scroll took the pane away, and the border with it.
    if (life.expired())
        return Saturate<int32_t>(size / axis.GetScale());
    const int64_t dragged = size + distance + scroll() - scrollBefore;
    return Saturate<int32_t>(std::min<int64_t>(std::max<int64_t>(dragged, minimum), maximum) / axis.GetScale());
}

bool SizeLine(VCellView& view, const GridAxis& axis, VFrame& strip, const VClic& clic, int32_t& line, int32_t& size)
{
    const int64_t position = axis.IsRows() ? clic.GetY() + view.GetOriginY(true) : clic.GetX() + view.GetOriginX(true);
    size = 0;
    line = axis.fSizeable ? axis.Find(position, true) : 0;
    if (line == 0)
        return false;

    const Border border = FindBorder(axis, line, position);
    if (border == Border::kNone) {
        if (!axis.fAutoSize || !clic.IsADoubleClic())
            return false;
        size = axis.IsRows() ? view.GetRowMinHeight(line, 1, VCellRange::kEnd)
                             : view.GetColMinWidth(line, 1, VCellRange::kEnd);
        return true;
    }
    if (border == Border::kStart) {
        line = axis.FindShown(int64_t{line} - 1, -1, 1, line - 1);
        if (line == 0)
            return false;
    }
    size = clic.IsADoubleClic() ? kFitSize : DragBorder(view, axis, strip, clic, line);
    return true;
}

} // namespace

int64_t VCellView::AdjustHScrollAmount(VCellScrolledView* strip, int64_t amount)
{
    return SnapToLines(fCols, strip->GetVirtualX(), amount);
}

int64_t VCellView::AdjustVScrollAmount(VCellScrolledView* strip, int64_t amount)
{
    return SnapToLines(fRows, strip->GetVirtualY(), amount);
}

bool VCellView::DoMouseChildren(VClic& clic)
{
    for (VSplittedPane* pane : GetPanes()) {
        VClic inPane = clic;
        Convert(inPane, *this, *pane);
        if (!pane->HitTestNoOffset(inPane))
            continue;
        bool caught = false;
        for (VFrame* child : pane->GetChildren().Backward()) {
            if (!child->IsClickable() || !child->IsVisible() || !child->HitTest(inPane))
                continue;
            VClic inChild = inPane;
            inChild.SetPosByOffset(-child->GetX(), -child->GetY());
            auto* strip = dynamic_cast<VCellScrolledView*>(child);
            if (!strip || !OfferClic(*this, *strip, inChild))
                return child->DoMouseChildren(inChild);
            caught = true;
        }
        // The plain routing would hand a caught click to the strip after all.
        if (caught)
            return true;
    }
    return VView::DoMouseChildren(clic);
}

void VCellView::SelectCellsByClic(VCellScrolledView* strip, VClic& clic)
{
    const Role role = strip->GetRole();
    if (GetCellColCount() == 0 || GetCellRowCount() == 0 || role == Role::kNone || role == Role::kColFooter)
        return;
    const CellSelectionKind kind = role == Role::kCells       ? CellSelectionKind::kCells
                                   : role == Role::kColHeader ? CellSelectionKind::kColHeader
                                                              : CellSelectionKind::kRowHeader;
    VClic inView = clic;
    Convert(inView, *strip, *this);
    VCellSelectionDragger dragger(this, strip, kind, inView);
    // The click's own change of the selection may have taken the strip away.
    if (!dragger.KeepsStrip())
        return;
    dragger.SetShowsBorder(fDragSelection);
    dragger.Run();
}

bool VCellView::SizeCol(VFrame* strip, VClic& clic, int32_t& column, int32_t& width)
{
    return SizeLine(*this, fCols, *strip, clic, column, width);
}

bool VCellView::SizeRow(VFrame* strip, VClic& clic, int32_t& row, int32_t& height)
{
    return SizeLine(*this, fRows, *strip, clic, row, height);
}

CursorID VCellView::DoFindCursorInColHeader(const VView*, const VPoint& point) const
{
    return OffersResize(fCols, point.GetX() + GetOriginX(true)) ? kCursorColumnWidth : kCursorArrow;
}

CursorID VCellView::DoFindCursorInRowHeader(const VView*, const VPoint& point) const
{
    return OffersResize(fRows, point.GetY() + GetOriginY(true)) ? kCursorRowHeight : kCursorArrow;
}
