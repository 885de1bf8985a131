// From cells to pixels and back.
#include "gridview/VCellView.h"
#include "gridview/panes/VCellScrolledView.h"
#include "platform/base/Saturate.h"

#include <utility>

namespace {

/// A point of the window in the coordinates of a frame.
VPoint InFrame(const VPoint& point, const VFrame& frame)
{
    int32_t x, y;
    frame.GetPosInWindow(x, y);
    return {SubtractCoords(point.GetX(), x), SubtractCoords(point.GetY(), y)};
}

// The difference is taken in 64 bits and then saturated, so a cell far from the origin ends at the
// edge of the 32-bit range instead of wrapping round to the other side.
int32_t FromOrigin(int64_t position, int64_t origin)
{
    return Saturate<int32_t>(position - origin);
}

} // namespace

VCellView::Origin VCellView::GetOrigin() const
{
    // A strip, while one is set, wins over the fixed origin. StGridOrigin sets either of them for
    // a scope.
    return fOriginStrip ? Origin{fOriginStrip->GetOriginColumn(), fOriginStrip->GetOriginRow()} : fFixedOrigin;
}

int64_t VCellView::GetOriginX(bool scaled) const
{
    const int32_t column = GetOrigin().column;
    // An origin of 0 or 1 means that nothing is scrolled away, and the axis isn't asked.
    return column > 1 ? fCols.GetStart(column, scaled) : 0;
}

int64_t VCellView::GetOriginY(bool scaled) const
{
    const int32_t row = GetOrigin().row;
    return row > 1 ? fRows.GetStart(row, scaled) : 0;
}

int32_t VCellView::GetColLeft(int32_t column, bool scaled) const
{
    // With the column starting at 500 and the origin at 300 this gives 200. A column before the
    // origin gets a negative position.
    return FromOrigin(fCols.GetStart(column, scaled), GetOriginX(scaled));
}

int32_t VCellView::GetColRight(int32_t column, bool scaled) const
{
    return FromOrigin(fCols.GetEnd(column, scaled), GetOriginX(scaled));
}

int32_t VCellView::GetRowTop(int32_t row, bool scaled) const
{
    return FromOrigin(fRows.GetStart(row, scaled), GetOriginY(scaled));
}

int32_t VCellView::GetRowBottom(int32_t row, bool scaled) const
{
    return FromOrigin(fRows.GetEnd(row, scaled), GetOriginY(scaled));
}

void VCellView::GetCellRect(int32_t column, int32_t row, VRect& rect, bool scaled) const
{
    // The size comes from the lines themselves, not from the distance between two edges, either of
    // which may have been saturated.
    rect = VRect(GetColLeft(column, scaled), GetRowTop(row, scaled), GetColWidth(column, scaled),
                 GetRowHeight(row, scaled));
}

void VCellView::FindCell(int32_t x, int32_t y, int32_t& column, int32_t& row, bool scaled) const
{
    column = FindCol(x, scaled);
    row = FindRow(y, scaled);
}

void VCellView::FindCellPinned(int32_t x, int32_t y, int32_t& column, int32_t& row, bool scaled) const
{
    FindCell(x, y, column, row, scaled);
    // 0 means that no column covers x. A positive x is then past the end and takes the last
    // visible column, which is 0 in a grid without any; an x of 0 or less takes column 1.
    if (column == 0)
        column = x > 0 ? fCols.fVisibleCount : 1;
    if (row == 0)
        row = y > 0 ? fRows.fVisibleCount : 1;
}

void VCellView::FindCellAtPos(const VPoint& point, int32_t& column, int32_t& row) const
{
    using Role = VCellScrolledView::Role;
    column = row = 0;
    // Window coordinates are common to all panes and strips, so the point is converted once and
    // then brought into each frame's own.
    const VPoint inWindow(AddCoords(point.GetX(), fWindowX), AddCoords(point.GetY(), fWindowY));
    for (const VSplittedPane* pane : GetPanes()) {
        // Backward, so that where children overlap the later one is asked first. The first strip
        // hit ends the search.
        for (const VFrame* child : pane->GetChildren().Backward()) {
            const auto* strip = dynamic_cast<const VCellScrolledView*>(child);
            const Role role = strip ? strip->GetRole() : Role::kNone;
            // A child that is no strip has the role kNone, so the test for it must come before the
            // strip is dereferenced.
            if (role == Role::kNone || !strip->IsVisible() || !strip->HitTest(InFrame(inWindow, *pane)))
                continue;
            const VPoint inStrip = InFrame(inWindow, *strip);
            // A header answers for its own direction and leaves the other result 0: a row header
            // gives a row and no column.
            if (role != Role::kRowHeader)
                column = FindColAt(inStrip.GetX() + strip->GetVirtualX(), true);
            if (role != Role::kColHeader)
                row = FindRowAt(inStrip.GetY() + strip->GetVirtualY(), true);
            return;
        }
    }
}

// Puts the strip in place and keeps the former one for the destructor, so scopes can nest as long
// as they end in reverse order. The fixed origin is merely copied, as it doesn't change here.
StGridOrigin::StGridOrigin(const VCellView& view, const VCellScrolledView* strip)
    : fView(const_cast<VCellView&>(view))
    , fStrip(std::exchange(fView.fOriginStrip, strip))
    , fLines(fView.fFixedOrigin)
{
}

StGridOrigin::StGridOrigin(const VCellView& view, VCellView::Origin lines)
    : fView(const_cast<VCellView&>(view))
    , fStrip(std::exchange(fView.fOriginStrip, nullptr))
    , fLines(std::exchange(fView.fFixedOrigin, lines))
{
}

StGridOrigin::~StGridOrigin()
{
    // Both are put back whichever constructor ran, since each of them saved both.
    fView.fOriginStrip = fStrip;
    fView.fFixedOrigin = fLines;
}
