// Splitting the grid into pane columns and pane rows, and their numbered properties: locks, split boxes, sizes and
// where each one is scrolled to.
//
// A pane column's scroll state is that of its pane in pane row 1, a pane row's that of its pane in pane column 1.
// Sizes count from the first cell: the header strip of the first pane column or row is not part of them.

#include "area/tbAreaCommandContext.h"
#include "gridview/panes/VSplittedPane.h"
#include "platform/base/Saturate.h"
#include "ui/scrolling/VScrolledView.h"

#include <algorithm>

namespace {

using enum TBLanguageErrorKind;

enum PaneProperty : int32_t {
    kScrollLocked = 0,
    kBarLocked = 1,
    kSplitBoxShown = 2,
    kSize = 3,
    kFirstVisible = 4,
    kVisibleCount = 5,
    kScrollPosition = 6,
    kScrollBy = 7,
};
constexpr int32_t kLargestSize = 32000;
/// What a change of size must leave to the next pane.
constexpr int32_t kLeastNeighbour = 15;

/// Pane columns and pane rows differ only in their axis; this names what each side calls its own.
struct PaneAxis {
    bool rows;
    TBLanguageErrorKind badPane;
    TBLanguageErrorKind badSplit;
    TBLanguageErrorKind badCell;
    TBLanguageErrorKind badSize;
};
constexpr PaneAxis kPaneColumns{false, kBadPaneColumn, kBadColumnSplit, kBadColumn, kBadWidth};
constexpr PaneAxis kPaneRows{true, kBadPaneRow, kBadRowSplit, kBadRow, kBadHeight};

class PaneCommand {
public:
    PaneCommand(tbPackage* package, AreaRef area, PaneAxis axis, int16_t pane)
        : fContext(package, area)
        , fView(*fContext)
        , fAxis(axis)
        , fPane(pane)
    {
        fContext.Require(pane >= 1 && pane <= Count(), axis.badPane);
    }

    void Split(int16_t position, bool locked)
    {
        const int32_t start = position + HeaderStrip();
        int32_t left, top, right, bottom;
        fAxis.rows ? fView.GetSplitLimits(1, fPane, left, top, right, bottom)
                   : fView.GetSplitLimits(fPane, 1, left, top, right, bottom);
        const int32_t before = fAxis.rows ? top : left;
        const int32_t after = fAxis.rows ? bottom : right;
        fContext.Require(start >= before && start <= Extent(fPane) - after, fAxis.badSplit);
        fContext.Require(fView.DoSplit(fAxis.rows, fPane, start, false, locked), fAxis.badSplit);
    }

    void UnSplit()
    {
        fContext.Require(Count() > 1, kLastPane);
        fView.DoUnSplit(fAxis.rows, fPane);
    }

    void Set(int32_t property, int32_t value)
    {
        const bool flag = value != 0;
        switch (property) {
        case kScrollLocked:
            fAxis.rows ? fView.SetPaneRowLocked(fPane, flag) : fView.SetPaneColLocked(fPane, flag);
            break;
        case kBarLocked: fAxis.rows ? fView.SetHBarLocked(fPane, flag) : fView.SetVBarLocked(fPane, flag); break;
        case kSplitBoxShown:
            if (VSplittedPane* pane = EdgePane())
                fAxis.rows ? pane->ShowVSplitter(flag, true) : pane->ShowHSplitter(flag, true);
            break;
        case kSize: SetSize(value); break;
        case kFirstVisible:
            fContext.Require(value >= 1 && value <= CellCount(), fAxis.badCell);
            ScrollBy(CellStart(value) - ScrollPosition());
            break;
        case kVisibleCount: ShowCells(value); break;
        case kScrollPosition: ScrollTo(value); break;
        case kScrollBy: ScrollTo(ScrollPosition() + value); break;
        default: fContext.Require(false, kBadProperty);
        }
    }

    int32_t Get(int32_t property) const
    {
        switch (property) {
        case kScrollLocked: return fAxis.rows ? fView.IsPaneRowLocked(fPane) : fView.IsPaneColLocked(fPane);
        case kBarLocked: return fAxis.rows ? fView.IsHBarLocked(fPane) : fView.IsVBarLocked(fPane);
        case kSplitBoxShown: {
            const VSplittedPane* pane = EdgePane();
            return pane && (fAxis.rows ? pane->IsVSplitterVisible() : pane->IsHSplitterVisible());
        }
        case kSize: return Extent(fPane) - HeaderStrip();
        case kFirstVisible: return FirstVisible();
        case kVisibleCount: return CountVisible();
        case kScrollPosition: return Saturate<int32_t>(ScrollPosition());
        default: fContext.Require(false, kBadProperty); return 0;
        }
    }

private:
    int16_t Count() const { return fAxis.rows ? fView.GetPaneRowCount() : fView.GetPaneColCount(); }
    int32_t CellCount() const { return fAxis.rows ? fView.GetCellRowCount() : fView.GetCellColCount(); }
    int32_t VisibleCount() const { return fAxis.rows ? fView.GetVisibleRowsCount() : fView.GetVisibleColsCount(); }
    int32_t Extent(int16_t pane) const
    {
        return fAxis.rows ? fView.GetPaneRowHeight(pane) : fView.GetPaneColWidth(pane);
    }
    int64_t CellStart(int32_t cell) const
    {
        return fAxis.rows ? fView.GetRowStart(cell, true) : fView.GetColStart(cell, true);
    }
    int32_t CellSize(int32_t cell) const
    {
        return fAxis.rows ? fView.GetRowHeight(cell, true) : fView.GetColWidth(cell, true);
    }

    /// The pane whose scrolling the properties read and change.
    VSplittedPane* ScrollPane() const { return fAxis.rows ? fView.FindPane(1, fPane) : fView.FindPane(fPane, 1); }
    /// The pane that carries the split box: in the last pane row, or the last pane column.
    VSplittedPane* EdgePane() const
    {
        return fAxis.rows ? fView.FindPane(fView.GetPaneColCount(), fPane)
                          : fView.FindPane(fPane, fView.GetPaneRowCount());
    }
    const VScrolledView* Scrolled() const
    {
        const VSplittedPane* pane = ScrollPane();
        return pane ? pane->GetUserFrame() : nullptr;
    }
    /// The headers that the first pane shows before its cells; none when they are hidden.
    int32_t HeaderStrip() const { return HeaderStrip(fPane); }
    int32_t HeaderStrip(int16_t pane) const
    {
        const VSplittedPane* first = pane == 1 ? fView.FindPane(1, 1) : nullptr;
        return first ? first->GetStripThickness(fAxis.rows ? VViewSplitter::kTop : VViewSplitter::kLeft) : 0;
    }
    int64_t ScrollPosition() const
    {
        const VScrolledView* view = Scrolled();
        return view ? (fAxis.rows ? view->GetVirtualY() : view->GetVirtualX()) : 0;
    }
    int32_t VisibleExtent() const
    {
        const VScrolledView* view = Scrolled();
        return view ? (fAxis.rows ? view->GetHeight() : view->GetWidth()) : 0;
    }
    /// What the pane holds besides its cells: headers, scroll bar.
    int32_t FrameExtent() const
    {
        const VSplittedPane* pane = ScrollPane();
        return pane ? (fAxis.rows ? pane->GetHeight() : pane->GetWidth()) - VisibleExtent() : 0;
    }
    int32_t FirstVisible() const
    {
        return fAxis.rows ? fView.FindRowAt(ScrollPosition(), true) : fView.FindColAt(ScrollPosition(), true);
    }

    /// Stops where the first cell is at the start of the pane, or the last one at its end.
    void ScrollTo(int64_t position)
    {
        const int32_t last = CellCount();
        const int64_t end = last >= 1 ? CellStart(last) + CellSize(last) - VisibleExtent() : 0;
        ScrollBy(std::clamp<int64_t>(position, 0, std::max<int64_t>(end, 0)) - ScrollPosition());
    }

    void ScrollBy(int64_t amount)
    {
        if (fAxis.rows)
            fView.Scroll(0, amount, 1, fPane, RedrawMode::kNow, false);
        else
            fView.Scroll(amount, 0, fPane, 1, RedrawMode::kInvalidate, true);
    }

    void SetSize(int32_t value)
    {
        fContext.Require(value >= 0 && value <= kLargestSize, fAxis.badSize);
        const int32_t size = value + HeaderStrip();
        if (Count() > 1) {
            const int32_t next = fPane < Count() ? Extent(static_cast<int16_t>(fPane + 1)) : 0;
            fContext.Require(next >= size - Extent(fPane) + kLeastNeighbour, fAxis.badSize);
        }
        SetExtent(size);
    }

    /// The cells' sizes come from the sums that the grid keeps, however many they are. The pane grows no further than
    /// leaves its neighbour what a change of size must leave it, besides its headers.
    void ShowCells(int32_t count)
    {
        fContext.Require(count >= 0 && count <= CellCount(), fAxis.badCell);
        const int32_t first = FirstVisible();
        // Lines beyond the visible count have no size.
        const int32_t last = static_cast<int32_t>(std::min<int64_t>(int64_t{first} + count - 1, VisibleCount()));
        int64_t size = FrameExtent();
        if (first >= 1 && last >= first)
            size += CellStart(last) + CellSize(last) - CellStart(first);
        SetExtent(static_cast<int32_t>(std::min({size, int64_t{kLargestSize}, MostExtent()})));
    }

    /// What the pane may take of the room that it shares with its neighbour: the next pane, or the one before the last.
    int64_t MostExtent() const
    {
        if (Count() < 2)
            return int64_t{kLargestSize};
        const auto neighbour = static_cast<int16_t>(fPane < Count() ? fPane + 1 : fPane - 1);
        return int64_t{Extent(fPane)} + Extent(neighbour) - kLeastNeighbour - HeaderStrip(neighbour);
    }

    void SetExtent(int32_t size)
    {
        const auto extent = static_cast<int16_t>(size);
        fAxis.rows ? fView.SetPaneRowHeight(fPane, extent) : fView.SetPaneColWidth(fPane, extent);
    }

    /// Cells partly in sight count; the room ends at the sheet's far edge when that comes first.
    int32_t CountVisible() const
    {
        const int32_t first = FirstVisible();
        const int64_t sheetEnd = fAxis.rows ? fView.GetRowEnd(CellCount(), true) : fView.GetColEnd(CellCount(), true);
        int64_t room = std::min<int64_t>(VisibleExtent(), sheetEnd - ScrollPosition());
        int32_t count = 0;
        for (int32_t cell = first; room > 0 && cell <= CellCount(); ++cell, ++count)
            room -= CellSize(cell);
        return count;
    }

    tbAreaCommandContext fContext;
    tbTabulon& fView;
    PaneAxis fAxis;
    int16_t fPane;
};

} // namespace

void tbPackage::tbAddPaneColumn(AreaRef area, int16_t paneColumn, int16_t position, int16_t locked)
{
    PaneCommand(this, area, kPaneColumns, paneColumn).Split(position, locked != 0);
}

void tbPackage::tbRemovePaneColumn(AreaRef area, int16_t paneColumn)
{
    PaneCommand(this, area, kPaneColumns, paneColumn).UnSplit();
}

void tbPackage::tbSetPaneColumnProperty(AreaRef area, int16_t paneColumn, int32_t property, int32_t value)
{
    PaneCommand(this, area, kPaneColumns, paneColumn).Set(property, value);
}

int32_t tbPackage::tbGetPaneColumnProperty(AreaRef area, int16_t paneColumn, int32_t property)
{
    return PaneCommand(this, area, kPaneColumns, paneColumn).Get(property);
}

void tbPackage::tbAddPaneRow(AreaRef area, int16_t paneRow, int16_t position, int16_t locked)
{
    PaneCommand(this, area, kPaneRows, paneRow).Split(position, locked != 0);
}

void tbPackage::tbRemovePaneRow(AreaRef area, int16_t paneRow)
{
    PaneCommand(this, area, kPaneRows, paneRow).UnSplit();
}

void tbPackage::tbSetPaneRowProperty(AreaRef area, int16_t paneRow, int32_t property, int32_t value)
{
    PaneCommand(this, area, kPaneRows, paneRow).Set(property, value);
}

int32_t tbPackage::tbGetPaneRowProperty(AreaRef area, int16_t paneRow, int32_t property)
{
    return PaneCommand(this, area, kPaneRows, paneRow).Get(property);
}
