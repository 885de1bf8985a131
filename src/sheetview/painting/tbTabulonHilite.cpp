// How the selection, the current cell and the range that a formula picks are shown.
#include "graphics/painters/VPainter.h"
#include "gridview/geometry/ShownLines.h"
#include "gridview/painting/StStripPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/pictures/tbPictureList.h"
#include "model/styles/tbStyle.h"
#include "sheetview/painting/PaintState.h"

namespace {

// Selected cells are shown in one of two ways. Where IsTabulon() holds, a pane's paint blends a
// tint over them before the texts are drawn; otherwise DoHiliteSelection highlights white cells
// and inverts coloured ones. The current cell gets its own mark through DoHiliteCurrentCell, and
// HiliteFormula inverts a range in each pane with a painter of its own. Focus decides whether the
// selection is shown at all, and selected pictures suppress some of the marks.
constexpr uint8_t kSelectionOpacity = 85;

/// A cell without a colour shows the white under it.
bool ShowsWhite(RGBLong color)
{
    // An explicit white counts like no colour, since the highlight looks the same on both.
    return color == kNoBackground || color == kNoColor || color == MakeRGBLong(255, 255, 255);
}

/// What lies between a rectangle and the same inset; all of it when it is too small for that.
VRegion FrameOf(const VRect& outer, int32_t inset)
{
    // With an inset of 2, a 10 by 10 rectangle gives a ring around an inner 6 by 6; a 4 by 4 one
    // has no inside left and comes back whole.
    VRegion frame(outer);
    if (outer.GetWidth() > 2 * inset && outer.GetHeight() > 2 * inset) {
        VRect inner = outer;
        inner.Inset(inset, inset);
        frame -= inner;
    }
    return frame;
}

} // namespace

bool tbTabulon::IsSelectionShown() const
{
    return IsFocused() || fHiliteWithoutFocus || fFocusInOtherWindow;
}

bool tbTabulon::HasSelectedPictures() const
{
    return GetPictureList().CountSelected() > 0;
}

void tbTabulon::_DoHiliteSelectedCells(VPainter* painter, VSplittedPane* pane, const VRect& area, bool scaled)
{
    if (!IsSelectionHilite() || !IsSelectionShown())
        return;
    const VCellRange shown = FindCellsUnder(*this, area, scaled);
    VCellRangeList tinted;
    // Each range is a copy, so cutting it to the shown cells leaves fSelection as it is.
    for (VCellRange range : fSelection) {
        range.Intersect(shown);
        if (!range.IsEmpty())
            tinted.push_back(range);
    }

    if (IsActivePane(pane) && shown.Contains(fCurrentColumn, fCurrentRow)
        && IsCellSelected(fCurrentColumn, fCurrentRow)) {
        const VCellRange current = VCellRange::Cell(fCurrentColumn, fCurrentRow);
        // The input box lies over the cell, so neither tint nor frame is wanted there.
        const bool covered = fInputOpen && HasInputBox();
        const bool framed = !covered && IsCurrentCellHilite() && (IsFocused() || (fInputEditor && IsEntryBarFocused()));
        // The current cell is taken out of the tint so that it stands out from the rest of the
        // selection.
        if (covered || framed)
            current.RemoveFrom(tinted);
        if (framed)
            DoHiliteCurrentCell(painter, fCurrentColumn, fCurrentRow, GetRangeRect(current, scaled));
    }
    for (const VCellRange& range : tinted)
        painter->HiliteVRectUsingAlphaBlend(GetRangeRect(range, scaled), kSelectionOpacity, StdColor::kSelection);
}

void tbTabulon::DoHiliteSelection(VCellScrolledView* strip, const VCellRangeList& ranges, VPainter* painter,
                                  const VRegion& region)
{
    if (IsTabulon())
        return VCellView::DoHiliteSelection(strip, ranges, painter, region);
    if (!IsSelectionShown() || HasSelectedPictures())
        return;

    // The highlight colour takes the place of white alone, so coloured cells are inverted instead.
    VCellRange shown;
    GetVisibleRange(strip, shown);
    VRegion coloured;
    for (VCellRange range : ranges) {
        range.Intersect(shown);
        // Only shown lines are walked, so a selection of whole columns costs no more than the
        // cells in view.
        for (const ShownLine& row : ListShownLines(fRows, range.GetTop(), range.GetBottom(), true, GetOriginY(true))) {
            for (const ShownLine& column :
                 ListShownLines(fCols, range.GetLeft(), range.GetRight(), true, GetOriginX(true))) {
                if (!ShowsWhite(GetShownBackColor(column.fNumber, row.fNumber)))
                    coloured.AddRect(column.fStart, row.fStart, column.fSize, row.fSize);
            }
        }
    }
    // The two regions do not overlap, so no pixel is both highlighted and inverted.
    VRegion white = region;
    white.Substract(coloured);
    painter->HiliteVRegion(white);
    painter->InvertVRegion(coloured);
}

void tbTabulon::DoHiliteCurrentCell(VPainter* painter, int32_t column, int32_t row, const VRect& rect)
{
    if ((!IsFocused() && !fFocusInOtherWindow) || HasSelectedPictures() || rect.GetWidth() < 1 || rect.GetHeight() < 1)
        return;
    if (GetCellHiliteMode() == ESelectionHiliteMode::kRepaint) {
        // Each flag counts as one pixel: with both kinds of grid line, an 80 by 20 cell gets a
        // frame of 79 by 19, which spares the lines along its right and bottom.
        const VRect inside(rect.GetX(), rect.GetY(), rect.GetWidth() - (fGridVisible && fVGridVisible),
                           rect.GetHeight() - (fGridVisible && fHGridVisible));
        return painter->InvertVRegion(FrameOf(inside, 1));
    }

    VRegion region(rect);
    if (!(fInputOpen && HasInputBox())) {
        // For an 80 by 20 cell the ring lies within 79 by 19 and is two pixels thick. What stays
        // in the region is the inner 75 by 15 and the last pixel column and row. Under an open
        // input box the whole rectangle stays.
        const VRect inside(rect.GetX(), rect.GetY(), rect.GetWidth() - 1, rect.GetHeight() - 1);
        region.Substract(FrameOf(inside, 2));
    }
    tbStyle style;
    GetCellStyle(style, column, row, true);
    if (ShowsWhite(style.GetBackColor().GetColor(IsEvenRow(row))))
        painter->HiliteVRegion(region);
    else
        painter->InvertVRegion(region);
}

void tbTabulon::HiliteFormula(const VCellRange& range)
{
    const StPainter painter(*this);
    if (!painter)
        return;
    for (VSplittedPane* pane : GetPanes()) {
        const VCellScrolledView* strip = GetCellArea(pane);
        // Made anew for each pane, as every strip has its own place on the painter.
        const StStripPainter onStrip(*painter, *this, *strip, StStripPainter::Frames::kSpared);
        VRegion region;
        GetCellRangesVisibleRegion(strip, {range}, region);
        painter->InvertVRegion(region);
    }
}
