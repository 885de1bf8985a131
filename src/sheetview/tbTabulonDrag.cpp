// Drag and drop in the view: which clicks start a drag of the selection, where a drop would land and how that shows,
// scrolling near a pane's edge, and the records of the last drag and the last drop, which host methods read.
#include "graphics/painters/VPainter.h"
#include "gridview/panes/VCellScrolledView.h"
#include "gridview/panes/VSplittedPane.h"
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/tbTabulon.h"
#include "platform/theme/Theme.h"
#include "sheetview/ClickTriggers.h"
#include "system/geometry/VRegion.h"
#include "ui/drag/VDragDropProperties.h"
#include "ui/events/VClic.h"
#include "ui/frames/VFrame.h"
#include "ui/windows/VWindow.h"

#include <bit>

// What one view remembers between the calls of a drag. The two records survive the drag for the
// host to read, while the painted kind and rectangle let PaintHilite erase its last mark on the
// next move.
struct tbTabulon::DragState {
    tbDragDropInfo fLastDrag;
    tbDragDropInfo fLastDrop;
    TBDropHiliteKind fPaintedKind = TBDropHiliteKind::kNone;
    VRect fPaintedRect;
};

namespace {

using Kind = TBDropHiliteKind;

// The shapes of a selection that can be dragged.
constexpr uint32_t kOneCell = 0x2;
// The union of the bits 0x2, 0x4 and 0x8. Rows and columns follow with three higher bits each, an
// order on which HighestBit relies when several shapes are possible.
constexpr uint32_t kCellShapes = 0xE;
constexpr uint32_t kRowShapes = 0x70;
constexpr uint32_t kColumnShapes = 0x380;
constexpr uint32_t kOneRow = 0x10;
constexpr uint32_t kOneColumn = 0x80;

// A point less than this distance inside an edge of a cell counts as between cells, not on the
// cell.
constexpr int32_t kEdgeZone = 4;
constexpr int32_t kLineThickness = 4;
constexpr int32_t kScrollStep = 20;
// Height of the band that stands in for a row when the sheet has none.
constexpr int32_t kEmptyBand = 14;
constexpr StdColor kHiliteColor = static_cast<StdColor>(10);
constexpr PatternStyle kHilitePattern = static_cast<PatternStyle>(3);

/// What a selection in that state may be dragged as.
uint32_t DraggableShapes(CellSelectionState state)
{
    // The result can hold several shapes: state 4 gives 0x38C, which is every column shape, 0x380,
    // plus the cell shapes 0x8 and 0x4. _IsDragTrigger needs only one of them to be allowed. A
    // state that is not listed gives 0 and never starts a drag.
    switch (static_cast<int32_t>(state)) {
    case 1: return 0x7C;
    case 2: return 0x6C;
    case 3: return 0x48;
    case 4: return 0x38C;
    case 5: return 0x30C;
    case 6: return 0x208;
    case 7: return 0xE;
    case 8: return 0xC;
    case 9: return 0x8;
    case 10: return 0x7E;
    default: return 0;
    }
}

/// The shape that a drag of a selection in that state carries.
uint32_t DraggedShape(CellSelectionState state)
{
    // Indexed by the state's number, so the order must follow the enumeration. State 4 gives 0x80,
    // and state 10 gives 0x120, a row shape and a column shape together. A state beyond the table
    // gives 0.
    constexpr uint32_t kShapes[] = {0, 0x10, 0x20, 0x40, 0x80, 0x100, 0x200, 0x2, 0x4, 0x8, 0x120};
    const auto index = static_cast<size_t>(state);
    return index < std::size(kShapes) ? kShapes[index] : 0;
}

uint32_t HighestBit(uint32_t bits)
{
    // 0 needs its own answer, as 32 leading zeros would make the shift negative. For 0x2C there
    // are 26 leading zeros, so bit 5 remains, 0x20. Columns thus win over rows, and rows over
    // cells.
    return bits == 0 ? 0 : uint32_t{1} << (31 - std::countl_zero(bits));
}

struct Margins {
    // The width and height are the total growth of the rectangle, not the right and bottom
    // margins.
    int32_t fLeft = 0, fTop = 0, fWidth = 0, fHeight = 0;
    bool IsEmpty() const { return fLeft == 0 && fTop == 0 && fWidth == 0 && fHeight == 0; }
};

Margins MarginsOf(const VDragDropProperties* drop)
{
    // Without drop properties the margins stay 0, and the callers then skip their second pass.
    Margins margins;
    if (drop)
        drop->GetMargins(margins.fLeft, margins.fTop, margins.fWidth, margins.fHeight);
    return margins;
}

VRect Enlarged(const VRect& rect, const Margins& margins)
{
    // With a left margin of 10 and a width of 20, a rectangle from 100 to 300 becomes one from 90
    // to 310.
    return {rect.GetX() - margins.fLeft, rect.GetY() - margins.fTop, rect.GetWidth() + margins.fWidth,
            rect.GetHeight() + margins.fHeight};
}

bool IsInside(const VRect& rect, const VPoint& point)
{
    // The left and top edges belong to the rectangle, the right and bottom ones do not, so a point
    // on the border of two adjoining rectangles is in one of them only.
    return point.GetX() >= rect.GetX() && point.GetY() >= rect.GetY() && point.GetX() < rect.GetX() + rect.GetWidth()
           && point.GetY() < rect.GetY() + rect.GetHeight();
}

VRect RectOf(const VFrame* frame)
{
    // Panes can lack a frame or hide it; the default rectangle spares the callers a test for null.
    return frame && frame->IsVisibleToUser() ? frame->GetRectInWindow() : VRect();
}

VRect VerticalLine(int32_t x, const VRect& cell)
{
    // The line is centred on the edge: for x = 100 it covers 98 to 102.
    return {x - kLineThickness / 2, cell.GetY(), kLineThickness, cell.GetHeight()};
}

VRect HorizontalLine(int32_t y, const VRect& cell)
{
    return {cell.GetX(), y - kLineThickness / 2, cell.GetWidth(), kLineThickness};
}

// Leaves the column, row, kind and zone alone. PaintHilite and the highlight code have set them by
// then, and the block does not replace them.
void CopyDrop(tbDragDropInfo& drop, const DropInfoBlock& block)
{
    drop.fMarker = block.dropMarker;
    drop.fObject = block.dropObject;
    drop.fProcess = block.dropProcess;
    drop.fArea = block.dropArea;
    drop.fX = block.dropHorizontal;
    drop.fY = block.dropVertical;
}

/// Where a drop would land, and how it shows.
struct Target {
    // kNone means that nothing can be dropped here. For the kinds between cells, the column or row
    // is normally the one that would follow the mark: a line after column 3 carries column 4.
    Kind fKind = Kind::kNone;
    VRect fRect;
    int32_t fColumn = 0;
    int32_t fRow = 0;
};

} // namespace

const tbDragDropInfo& tbTabulon::GetLastDrag() const
{
    return fDrag->fLastDrag;
}

const tbDragDropInfo& tbTabulon::GetLastDrop() const
{
    return fDrag->fLastDrop;
}

bool tbTabulon::_IsDragTrigger(const VClic& clic, CellSelectionState state) const
{
    // The area is known here only through its interface, and drag properties belong to a frame, so
    // an area that is no frame cannot start a drag.
    const auto* area = dynamic_cast<const VFrame*>(fArea);
    if (clic.IsUp() || clic.IsRight() || fAllowedDrags == 0 || !area || !area->GetDragDropProperties())
        return false;
    if ((ClickTriggerBits(clic) & fDragTrigger) == 0)
        return false;
    int32_t column = 0;
    int32_t row = 0;
    // A click outside the cells gives a column or row below 1 and starts nothing.
    FindCell(clic.GetX(), clic.GetY(), column, row, true);
    if (column < 1 || row < 1)
        return false;
    return (DraggableShapes(state) & static_cast<uint32_t>(fAllowedDrags)) != 0;
}

// Runs a whole drag from the click to the drop. The drag's record is filled before the engine
// takes over, because a drop on another sheet copies it from this view while the engine call is
// still running.
void tbTabulon::DragAndDrop(const VScrolledView& strip, const VClic& clic, int32_t column, int32_t row,
                            CellSelectionState state)
{
    int32_t stripX = 0, stripY = 0;
    const int32_t scrollX = strip.GetContentX();
    const int32_t scrollY = strip.GetContentY();
    strip.GetPosInDesktop(stripX, stripY);
    // From content to desktop coordinates: a click at 500 in content scrolled by 300, in a strip
    // that starts at 100 on the desktop, gives 300.
    const VPoint start(clic.GetX() - scrollX + stripX, clic.GetY() - scrollY + stripY);

    tbDragDropInfo& drag = fDrag->fLastDrag;
    drag = {};
    drag.fProcess = gEngine->GetWindowTaskID(GetParentMacHwnd());
    drag.fArea = fArea->GetAreaRef();
    drag.fColumn = column;
    drag.fRow = row;
    drag.fKind = static_cast<int32_t>(state);
    drag.fX = start.GetX();
    drag.fY = start.GetY();

    VRegion outline;
    DropInfoBlock block{};
    tbDragDropInfo& drop = fDrag->fLastDrop;
    if (!gEngine->DragAndDrop(start, outline, fArea->GetAreaRef(), static_cast<int32_t>(DraggedShape(state)), block)) {
        // Only the marker is cleared when the engine reports failure, so a marker of 0 tells that
        // the last drag brought no drop.
        drop.fMarker = 0;
        return;
    }
    drag.fMarker = block.dragMarker;
    drag.fObject = block.dragObject;
    CopyDrop(drop, block);
    // When the target is a sheet, its column, row and kind are already in the record, from the
    // highlight or from the target's DoDropInfo. Another kind of area has no cells to name, so
    // only the row that the block supplies is kept.
    if (!gSheetPackage->FindTabulon(block.dropArea)) {
        drop.fColumn = 0;
        drop.fRow = block.dropRow;
        drop.fKind = 0;
    }
    // Called last, so that a host method which runs on this event finds both records complete.
    if (IsTabulon())
        CallEventCallBack(TBEvent::kDragged, column, row);
}

// Called on the view that receives the drop. It leaves the same pair of records in the source and
// in the target when both are sheets.
void tbTabulon::DoDropInfo(const DropInfoBlock& block)
{
    tbDragDropInfo& drop = fDrag->fLastDrop;
    CopyDrop(drop, block);
    // Within one area both records belong to this view, and its own DragAndDrop adds the marker
    // and object when the engine returns.
    if (block.dragArea == block.dropArea)
        return;
    if (tbTabulon* source = gSheetPackage->FindTabulon(block.dragArea)) {
        // The drop comes while the source's drag is still running, before it has heard of the marker.
        tbDragDropInfo& drag = source->fDrag->fLastDrag;
        drag.fMarker = block.dragMarker;
        drag.fObject = block.dragObject;
        // The source knows the column, row and kind where the drag began, so its record is taken
        // whole. In return it gets the drop's record, with the position found by this view's
        // highlight.
        fDrag->fLastDrag = drag;
        source->fDrag->fLastDrop = drop;
        return;
    }
    // A drag from elsewhere is known only through the block, so the record starts afresh and
    // nothing of an earlier drag remains in it.
    tbDragDropInfo& drag = fDrag->fLastDrag;
    drag = {};
    drag.fMarker = block.dragMarker;
    drag.fObject = block.dragObject;
    drag.fProcess = block.dragProcess;
    drag.fArea = block.dragArea;
    drag.fRow = block.dragRow;
}

void tbTabulon::DoDropEvent(const VDragDropProperties*, DragContentKind, const VDragDropProperties*,
                            const VPoint& point)
{
    if (!IsTabulon())
        return;
    int32_t column = 0;
    int32_t row = 0;
    // The event names the cell under the pointer, which can differ from the recorded drop: a mark
    // after column 3 records column 4, while the pointer is still in column 3.
    FindCellAtPos(point, column, row);
    CallEventCallBack(TBEvent::kDropped, column, row);
}

// The first pass tests the cells and the headers of each pane exactly. Only if no pane matches,
// and there are margins, does a second pass test the enlarged cell areas. DoHiliteDropWithMargins
// uses the same order, so the two must be changed together.
bool tbTabulon::CanAcceptDropWithMargins(const VDragDropProperties* source, DragContentKind content,
                                         const VDragDropProperties* drop, const VPoint& point, bool withMargins) const
{
    int32_t viewX = 0, viewY = 0;
    GetPosInWindow(viewX, viewY);
    // The point counts from the view, the frames' rectangles from the window.
    const VPoint inWindow(point.GetX() + viewX, point.GetY() + viewY);
    const Margins margins = MarginsOf(drop);
    for (const VSplittedPane* pane : GetPanes()) {
        const VRect strip = RectOf(GetCellArea(pane));
        if (IsInside(withMargins ? Enlarged(strip, margins) : strip, inWindow))
            return true;
        if (withMargins)
            continue;
        // Only the first row of panes is asked for column headers, and only a content with a
        // column shape can be dropped there. The same holds below for the first column of panes
        // and the row headers.
        if (pane->GetPaneRow() == 1 && (content & kColumnShapes) != 0
            && IsInside(RectOf(pane->GetFrame(VViewSplitter::kTop)), inWindow))
            return true;
        if (pane->GetPaneColumn() == 1 && (content & kRowShapes) != 0
            && IsInside(RectOf(pane->GetFrame(VViewSplitter::kLeft)), inWindow))
            return true;
    }
    // Ends the recursion: the pass with margins never starts another one.
    if (withMargins || margins.IsEmpty())
        return false;
    return CanAcceptDropWithMargins(source, content, drop, point, true);
}

namespace {

/// What a drop highlight may cover of the view.
struct Bounds {
    // The view's size without its visible scroll bars, so that a mark over whole rows or columns
    // does not run into them.
    int32_t fWidth;
    int32_t fHeight;
};

struct Origin {
    int32_t fX; ///< Where column 1 and row 1 would start, in the view.
    int32_t fY;
};

Target WholeRows(Target target, const Bounds& bounds)
{
    // Keeps the mark's place and height and stretches it over the full width. An empty target
    // stays of kind kNone and is not painted.
    target.fRect = {0, target.fRect.GetY(), bounds.fWidth, target.fRect.GetHeight()};
    return target;
}

Target WholeColumns(Target target, const Bounds& bounds)
{
    target.fRect = {target.fRect.GetX(), 0, target.fRect.GetWidth(), bounds.fHeight};
    return target;
}

Target FindCellTarget(const tbTabulon& view, uint32_t shape, const VPoint& point, const Origin& origin,
                      const VRect& strip, const Bounds& bounds)
{
    Target target;
    view.FindCellAtPos(point, target.fColumn, target.fRow);
    const int32_t columns = view.GetCellColCount();
    const int32_t rows = view.GetCellRowCount();
    int32_t left = 0, right = 0, top = 0, bottom = 0;
    if (target.fColumn >= 1) {
        left = origin.fX + view.GetColLeft(target.fColumn, true);
        right = origin.fX + view.GetColRight(target.fColumn, true);
    } else {
        // Right of the last column, the rectangle reaches from that column to the edge of the
        // view.
        left = columns > 0 ? origin.fX + view.GetColRight(columns, true) : 0;
        right = bounds.fWidth;
        // Tells whether cells lie to the left of the point. It steps back from the end of the
        // columns by the width of a middle one, column 2 of 5, and looks there at the same height.
        // A hit makes the target the column after the last, otherwise it stays 0.
        const int32_t probe = left - view.GetColWidth(std::max(columns / 2, 1), false);
        int32_t column = 0, row = 0;
        view.FindCellAtPos({probe, point.GetY()}, column, row);
        target.fColumn = columns > 0 && column >= 1 ? columns + 1 : 0;
    }
    if (target.fRow >= 1) {
        top = origin.fY + view.GetRowTop(target.fRow, true);
        bottom = origin.fY + view.GetRowBottom(target.fRow, true);
    } else if (rows == 0) {
        // Without rows there is nothing to measure, so a band at the top of the cell area serves,
        // and the row stays below 1.
        top = strip.GetY();
        bottom = top + kEmptyBand;
    } else {
        top = origin.fY + view.GetRowBottom(rows, true);
        bottom = bounds.fHeight;
        const int32_t lineHeight = view.GetRowHeight(kDefaultLine, true);
        int32_t column = 0, row = 0;
        // The same kind of probe, half a standard line above the end of the rows. On a hit the
        // target is the row after the last, and the rectangle shrinks from the rest of the view to
        // one standard line.
        view.FindCellAtPos({point.GetX(), top - lineHeight / 2}, column, row);
        if (row >= 1) {
            target.fRow = rows + 1;
            bottom = top + lineHeight;
        }
    }
    const VRect cell(left, top, right - left, bottom - top);
    const int32_t x = point.GetX();
    const int32_t y = point.GetY();
    const int32_t middleX = (left + right) / 2;
    const int32_t middleY = (top + bottom) / 2;
    const TBDropBehaviour behaviour = view.GetDropBehaviour();
    const auto result = [&](Kind kind, VRect rect, int32_t column, int32_t row) {
        return Target{kind, rect, column, row};
    };

    // The caller passes at most one shape bit, so only one of the three blocks can apply; 0 falls
    // through to the empty target.
    if ((shape & kCellShapes) != 0) {
        // Replacing needs both a column and a row, though each may be the one just after the last.
        if (behaviour == TBDropBehaviour::kReplace)
            return target.fColumn >= 1 && target.fRow >= 1 ? result(Kind::kOntoCell, cell, target.fColumn, target.fRow)
                                                           : Target{};
        if (target.fColumn < 1 && target.fRow < 1)
            return {};
        if (target.fColumn < 1)
            return result(Kind::kBetweenColumns, VerticalLine(right, cell), target.fColumn, target.fRow);
        if (target.fRow < 1)
            return result(Kind::kBetweenRows, HorizontalLine(bottom, cell), target.fColumn, target.fRow);
        // The side edges are tested before the top and bottom, so in a corner the line between
        // columns wins. For a cell from 100 to 180, x = 103 marks the left edge and x = 177 the
        // right one, with the next column.
        if (x < left + kEdgeZone)
            return result(Kind::kBetweenColumns, VerticalLine(left, cell), target.fColumn, target.fRow);
        if (x > right - kEdgeZone)
            return result(Kind::kBetweenColumns, VerticalLine(right, cell), target.fColumn + 1, target.fRow);
        if (y < top + kEdgeZone)
            return result(Kind::kBetweenRows, HorizontalLine(top, cell), target.fColumn, target.fRow);
        if (y > bottom - kEdgeZone)
            return result(Kind::kBetweenRows, HorizontalLine(bottom, cell), target.fColumn, target.fRow + 1);
        if (behaviour == TBDropBehaviour::kInsertOrReplace)
            return result(Kind::kOntoCell, cell, target.fColumn, target.fRow);
        // Away from the edges, a pure insertion goes to the nearer side: for a cell from 100 to
        // 180 the middle is 140, so 139 takes the left edge and 140 the right.
        return x < middleX ? result(Kind::kBetweenColumns, VerticalLine(left, cell), target.fColumn, target.fRow)
                           : result(Kind::kBetweenColumns, VerticalLine(right, cell), target.fColumn + 1, target.fRow);
    }
    if ((shape & kRowShapes) != 0) {
        Target found;
        if (behaviour == TBDropBehaviour::kReplace)
            found = result(Kind::kOntoRow, cell, target.fColumn, target.fRow);
        else if (behaviour == TBDropBehaviour::kInsert)
            found = y > middleY && target.fRow < rows
                        ? result(Kind::kBetweenWholeRows, HorizontalLine(bottom, cell), target.fColumn, target.fRow + 1)
                        : result(Kind::kBetweenWholeRows, HorizontalLine(top, cell), target.fColumn, target.fRow);
        else if (y < top + kEdgeZone)
            found = result(Kind::kBetweenWholeRows, HorizontalLine(top, cell), target.fColumn, target.fRow);
        else if (y > bottom - kEdgeZone)
            found = result(Kind::kBetweenWholeRows, HorizontalLine(bottom, cell), target.fColumn, target.fRow + 1);
        else
            found = result(Kind::kOntoRow, cell, target.fColumn, target.fRow);
        // Whichever mark was chosen, it is widened here, because whole rows move and not just the
        // cell under the pointer.
        return WholeRows(found, bounds);
    }
    if ((shape & kColumnShapes) != 0) {
        Target found;
        if (behaviour == TBDropBehaviour::kReplace)
            found = target.fColumn >= 1 ? result(Kind::kOntoColumn, cell, target.fColumn, target.fRow) : Target{};
        else if (behaviour == TBDropBehaviour::kInsert)
            found = x > middleX
                        ? result(Kind::kBetweenWholeColumns, VerticalLine(right, cell), target.fColumn + 1, target.fRow)
                        : result(Kind::kBetweenWholeColumns, VerticalLine(left, cell), target.fColumn, target.fRow);
        else if (x < left + kEdgeZone)
            found = result(Kind::kBetweenWholeColumns, VerticalLine(left, cell), target.fColumn, target.fRow);
        else if (x > right - kEdgeZone)
            found = result(Kind::kBetweenWholeColumns, VerticalLine(right, cell), target.fColumn + 1, target.fRow);
        else
            found = result(Kind::kOntoColumn, cell, target.fColumn, target.fRow);
        return WholeColumns(found, bounds);
    }
    return {};
}

/// In the column headers, whose marks are the quarters of the column.
Target FindColumnHeaderTarget(const tbTabulon& view, uint32_t shape, const VPoint& point, int32_t originX,
                              const VRect& header, const Bounds& bounds)
{
    // The header takes columns only; a content of cells or rows gets no mark there.
    if ((shape & kColumnShapes) == 0)
        return {};
    int32_t column = view.FindCol(point.GetX() - originX, true);
    // Beyond the last column the header acts for the last one, so a drop there can still be marked
    // at its right edge.
    if (column < 1)
        column = view.GetCellColCount();
    const int32_t left = originX + view.GetColLeft(column, true);
    const int32_t right = originX + view.GetColRight(column, true);
    const VRect rect(left, header.GetY(), right - left, header.GetHeight());
    const int32_t x = point.GetX();
    // For a column from 100 to 180 a quarter is 20. Insertion changes sides after 140. With both
    // behaviours allowed, below 120 is before the column, above 160 is after it, and between them
    // is onto it.
    const int32_t quarter = (right - left) / 4;
    Target found;
    switch (view.GetDropBehaviour()) {
    case TBDropBehaviour::kReplace: found = column >= 1 ? Target{Kind::kOntoColumn, rect, column, 0} : Target{}; break;
    case TBDropBehaviour::kInsert:
        found = x > left + 2 * quarter ? Target{Kind::kBetweenWholeColumns, VerticalLine(right, rect), column + 1, 0}
                                       : Target{Kind::kBetweenWholeColumns, VerticalLine(left, rect), column, 0};
        break;
    default:
        if (x < left + quarter)
            found = {Kind::kBetweenWholeColumns, VerticalLine(left, rect), column, 0};
        else if (x > left + 3 * quarter)
            found = {Kind::kBetweenWholeColumns, VerticalLine(right, rect), column + 1, 0};
        else
            found = {Kind::kOntoColumn, rect, column, 0};
    }
    return WholeColumns(found, bounds);
}

Target FindRowHeaderTarget(const tbTabulon& view, uint32_t shape, const VPoint& point, int32_t originY,
                           const VRect& header, const Bounds& bounds)
{
    if ((shape & kRowShapes) == 0)
        return {};
    // The same scheme turned to rows: a point below the last row acts for that row. The target's
    // column is 0, as a row header belongs to no column.
    int32_t row = view.FindRow(point.GetY() - originY, true);
    if (row < 1)
        row = view.GetCellRowCount();
    const int32_t top = originY + view.GetRowTop(row, true);
    const int32_t bottom = originY + view.GetRowBottom(row, true);
    const VRect rect(header.GetX(), top, header.GetWidth(), bottom - top);
    const int32_t y = point.GetY();
    // Integer division drops the remainder: a row from 200 to 230 has quarters of 7, so below 207
    // is before it and above 221 is after it.
    const int32_t quarter = (bottom - top) / 4;
    Target found;
    switch (view.GetDropBehaviour()) {
    case TBDropBehaviour::kReplace: found = {Kind::kOntoRow, rect, 0, row}; break;
    case TBDropBehaviour::kInsert:
        found = y > top + 2 * quarter ? Target{Kind::kBetweenWholeRows, HorizontalLine(bottom, rect), 0, row + 1}
                                      : Target{Kind::kBetweenWholeRows, HorizontalLine(top, rect), 0, row};
        break;
    default:
        if (y < top + quarter)
            found = {Kind::kBetweenWholeRows, HorizontalLine(top, rect), 0, row};
        else if (y > top + 3 * quarter)
            found = {Kind::kBetweenWholeRows, HorizontalLine(bottom, rect), 0, row + 1};
        else
            found = {Kind::kOntoRow, rect, 0, row};
    }
    return WholeRows(found, bounds);
}

} // namespace

// Finds the target under the point, notes it as the last drop and paints it. As in
// CanAcceptDropWithMargins, the margins are tried in a second pass only when no pane contains the
// point; that pass scrolls and paints nothing.
void tbTabulon::DoHiliteDropWithMargins(const VDragDropProperties* source, DragContentKind content,
                                        const VDragDropProperties* drop, VRect& trigger, const VPoint& point,
                                        DropHiliteAction action, bool withMargins)
{
    // Starting afresh means that a point without a target leaves no column, row or kind from an
    // earlier position. An unhighlight keeps the record.
    if (action != DropHiliteAction::kUnhilite)
        fDrag->fLastDrop = {};
    int32_t viewX = 0, viewY = 0;
    GetPosInWindow(viewX, viewY);
    const VPoint inWindow(point.GetX() + viewX, point.GetY() + viewY);
    const Margins margins = MarginsOf(drop);
    // Without drop properties no shape is allowed, HighestBit gives 0 and the target is empty.
    const uint32_t allowed = drop ? drop->GetAllowedDrops() : 0;
    const auto inView = [&](VRect rect) {
        rect.SetPosByOffset(-viewX, -viewY);
        return rect;
    };
    const int32_t scrollBar = platform::GetThemeMetric(platform::kThemeMetricScrollBarWidth);
    const Bounds bounds{GetWidth() - (IsVScrollBarsVisible() ? scrollBar : 0),
                        GetHeight() - (IsHScrollBarsVisible() ? scrollBar : 0)};

    const auto show = [&](const Target& target) {
        // The zone is noted even for kNone, but the position and kind are noted only when
        // PaintHilite runs.
        fDrag->fLastDrop.fZone = static_cast<int32_t>(target.fKind);
        if (target.fKind != Kind::kNone)
            PaintHilite(target.fKind, action, target.fRect, target.fColumn, target.fRow);
    };

    for (VSplittedPane* pane : GetPanes()) {
        const VCellScrolledView* cells = GetCellArea(pane);
        const VRect strip = RectOf(cells);
        if (withMargins) {
            const VRect wide = Enlarged(strip, margins);
            if (!IsInside(wide, inWindow))
                continue;
            int32_t dx = 0, dy = 0;
            // Only one direction is scrolled for each call, and the sides are tested first: beyond
            // the top left corner the pane moves left, not up.
            if (inWindow.GetX() <= strip.GetX())
                dx = -kScrollStep;
            else if (inWindow.GetY() <= strip.GetY())
                dy = -kScrollStep;
            else if (inWindow.GetX() >= strip.GetX() + strip.GetWidth() - 1)
                dx = kScrollStep;
            else if (inWindow.GetY() >= strip.GetY() + strip.GetHeight() - 1)
                dy = kScrollStep;
            Scroll(dx, dy, pane->GetPaneColumn(), pane->GetPaneRow(), RedrawMode::kNow, true);
            trigger = inView(wide);
            return;
        }
        // The targets are worked out in the pane's content, which counts from its origin.
        const StGridOrigin gridOrigin(*this, cells);
        // Where column 1 would start, seen from the view: a strip at 150 in the window, a view at
        // 100 and content scrolled by 30 give 20, which is 30 left of the strip's visible edge at
        // 50.
        const int32_t originX = strip.GetX() - viewX - cells->GetContentX();
        const int32_t originY = strip.GetY() - viewY - cells->GetContentY();

        if (IsInside(strip, inWindow)) {
            // The area reported to the caller includes the margins and is in view coordinates,
            // while the cell is sought only in the strip itself.
            trigger = inView(Enlarged(strip, margins));
            show(
                FindCellTarget(*this, HighestBit(content & allowed), point, {originX, originY}, inView(strip), bounds));
            return;
        }
        if (pane->GetPaneRow() == 1) {
            const VRect header = RectOf(pane->GetFrame(VViewSplitter::kTop));
            if (IsInside(header, inWindow)) {
                show(FindColumnHeaderTarget(*this, HighestBit(content & kColumnShapes & allowed), point, originX,
                                            inView(header), bounds));
                return;
            }
        }
        if (pane->GetPaneColumn() == 1) {
            const VRect header = RectOf(pane->GetFrame(VViewSplitter::kLeft));
            if (IsInside(header, inWindow)) {
                show(FindRowHeaderTarget(*this, HighestBit(content & kRowShapes & allowed), point, originY,
                                         inView(header), bounds));
                return;
            }
        }
    }
    if (!withMargins && !margins.IsEmpty())
        DoHiliteDropWithMargins(source, content, drop, trigger, point, action, true);
}

// Notes the position in the last drop, then draws the mark in exclusive-or mode, where drawing the
// same shape twice removes it. That is why the last painted rectangle must be remembered exactly.
void tbTabulon::PaintHilite(TBDropHiliteKind kind, DropHiliteAction action, const VRect& rect, int32_t column,
                            int32_t row)
{
    tbDragDropInfo& drop = fDrag->fLastDrop;
    drop.fColumn = column;
    drop.fRow = row;
    drop.fKind = static_cast<int32_t>(kind);
    DragState& state = *fDrag;
    // The mark is already on the screen; drawing would only erase it and paint it again at each
    // move of the pointer. The record above is still written, since it was cleared before this
    // call.
    if (action == DropHiliteAction::kMove && rect == state.fPaintedRect && kind == state.fPaintedKind)
        return;
    if (const StPainter painter(*this); painter) {
        painter->SetFillStdColor(kHiliteColor);
        painter->SetDrawingTransferMode(TransferMode::kXor);
        painter->SetFillStdPattern(kHilitePattern);
        painter->SetLineWidth(2);
        // Erases the old mark before the new one is drawn. For an unhighlight, the single drawing
        // of the rectangle below does the erasing.
        if (action == DropHiliteAction::kMove && state.fPaintedKind != Kind::kNone)
            painter->DrawVRect(state.fPaintedRect);
        painter->DrawVRect(rect);
    }
    // Only a move reads the remembered mark, so an unhighlight can leave it as it is; any other
    // action replaces it here.
    if (action != DropHiliteAction::kUnhilite) {
        state.fPaintedKind = kind;
        state.fPaintedRect = rect;
    }
}
