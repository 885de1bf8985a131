// The passes of a pane's paint, and the content of cells. The grid lines are drawn after the texts, less where a text
// spreads over its neighbours, so that it looks the same whichever of them is repainted.
#include "graphics/images/VImageData.h"
#include "graphics/painters/VPainter.h"
#include "graphics/pictures/VPicture.h"
#include "gridview/cells/VCellColumn.h"
#include "gridview/panes/VCellScrolledView.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/pictures/tbPictureList.h"
#include "model/styles/tbStyle.h"
#include "sheetview/painting/PaintState.h"
#include "sheetview/painting/RowNeighbours.h"

namespace {

// A pane is painted in passes that share the state in fPaint. The pass behind lays down the ground
// and forgets the spreads and neighbours of the last paint; the cells follow, and the pass in
// front adds lines, borders and pictures. A cell with content paints itself, while a free cell has
// its nearest neighbours painted, as their texts may run into it. Stamps keep a cell's data from
// being painted twice in one paint. GrowCellRect records where texts spread, and the grid lines
// read that afterwards, so the order of the passes matters.
constexpr int32_t kPositiveSign = 1;

/// The nearest entry of the list on one side of `line` that `holds` accepts, or 0 when none is within reach.
template <class Holds>
int32_t FindNearest(const VIndexedList& list, const GridAxis& axis, int32_t line, bool forward, Holds holds)
{
    const int32_t limit = FindReachLimit(axis, line, forward);
    // Next and Previous move `line` on to the entry that they return. With a limit of 40, an
    // accepted entry at 35 is the answer, but one at 45 ends the search with 0.
    while (const VObject* entry = forward ? list.Next(line) : list.Previous(line)) {
        if (limit != 0 && (forward ? line > limit : line < limit))
            break;
        NoteNeighbourVisits(1);
        if (holds(entry))
            return line;
    }
    return 0;
}

/// The pixels of the free lines beside `line`, taken one by one until there are enough. A run of lines without size
/// adds nothing, and is passed at once when `areFree` finds nothing in it: a text beside millions of hidden columns
/// costs the runs it meets.
template <class IsFree, class AreFree>
int32_t GatherRoom(const GridAxis& axis, int32_t line, int32_t step, int32_t needed, bool scaled, IsFree isFree,
                   AreFree areFree)
{
    int32_t room = 0;
    const int32_t end = step > 0 ? axis.fVisibleCount : 1;
    // Whole lines are taken, so the room can exceed what is needed: for 100 pixels, two free
    // columns of 60 give 120.
    while (room < std::min(needed, kTextReach) && (step > 0 ? line < end : line > end)) {
        const int32_t next = line + step;
        if (const int32_t size = axis.GetSize(next, scaled); size > 0) {
            if (!isFree(next))
                break;
            room += size;
            line = next;
            continue;
        }
        // The run is cut at the last line that may be used. If columns 6 to 1000 are hidden, a
        // text in column 5 asks about them once and goes on from 1000.
        const int32_t edge = step > 0 ? std::min(axis.GetRunEnd(next), end) : std::max(axis.GetRunStart(next), end);
        // Going backwards, `next` is the higher end, so the two are put in order. Content in a
        // hidden line stops the text as content in a shown one does.
        if (!areFree(std::min(next, edge), std::max(next, edge)))
            break;
        line = edge;
    }
    return room;
}

tbCellPaint DescribeCell(const tbTabulon& view, VSplittedPane* pane, VPainter* painter, int32_t column, int32_t row,
                         const tbStyle& style, const VRect& rect, bool scaled)
{
    // The braces fill the fields by position, so this order must follow that of tbCellPaint.
    return {pane,
            column,
            row,
            painter,
            style,
            IsEvenRow(row),
            view.IsRefsVisible(),
            rect.GetX(),
            rect.GetY(),
            rect.GetWidth(),
            rect.GetHeight(),
            scaled};
}

void PaintImage(const VImageData& image, const tbCellPaint& paint)
{
    const uint16_t format = paint.fStyle.GetFormat().GetPictureFormat();
    VPicture picture(image);
    // One pixel less each way keeps the picture off the last column and row of the cell, where its
    // grid lines run.
    picture.SetCoords(paint.fX, paint.fY, paint.fWidth - 1, paint.fHeight - 1);
    if (format != tbFormat::kPlain && format != kIDUnset)
        picture.SetDrawingMode(static_cast<PictureDrawingMode>(format));
    paint.fPainter->SaveClip();
    // The picture may draw beyond its coordinates in some modes, so the clip holds it to the cell
    // until RestoreClip.
    paint.fPainter->ClipVRectInClip({paint.fX, paint.fY, paint.fWidth, paint.fHeight});
    paint.fPainter->DrawVPicture(picture);
    paint.fPainter->RestoreClip();
}

} // namespace

// Null is a free cell, and so is a record that is empty, for instance one that only carries a
// style. A control counts as content even without a value. The object must be a tbCellData, as the
// cast is not checked.
bool HasContent(const tbTabulon& view, const VObject* cell)
{
    const auto* data = static_cast<const tbCellData*>(cell);
    return data && (!data->IsEmpty() || data->IsAControl(view));
}

VCellRange FindCellsUnder(const tbTabulon& view, const VRect& area, bool scaled)
{
    // An area that begins before the first cell is taken from position 0, so that it still finds
    // column and row 1.
    const int32_t left = view.FindColAt(std::max<int64_t>(area.GetLeft() + view.GetOriginX(scaled), 0), scaled);
    const int32_t top = view.FindRowAt(std::max<int64_t>(area.GetTop() + view.GetOriginY(scaled), 0), scaled);
    if (left == 0 || top == 0)
        return {};
    // The right and bottom edges lie just outside the area, hence the last pixel within. A result
    // of 0 here means that the area reaches past the last cell, and the range then ends at the
    // last visible line.
    const int32_t right = view.FindCol(area.GetRight() - 1, scaled);
    const int32_t bottom = view.FindRow(area.GetBottom() - 1, scaled);
    return {left, top, right != 0 ? right : view.GetVisibleColsCount(),
            bottom != 0 ? bottom : view.GetVisibleRowsCount()};
}

void tbTabulon::DoPaintCellPrepare(VPainter* painter, const VRegion* region, VSplittedPane* pane, const VRect& rect,
                                   int16_t pass, bool scaled)
{
    if (pass == tbPictureList::kPassBehind) {
        painter->SetEraseStdColor(StdColor::kWhite);
        // From here on each step covers the one before: white paper, pictures behind, back
        // colours, then the tint. The texts come later and stay clear of all of them.
        painter->EraseVRect(rect);
        GetPictureList().DoPaint(*this, painter, region, rect, true, pass, scaled);
        PaintColouredCells(painter, rect, scaled);
        if (IsTabulon())
            _DoHiliteSelectedCells(painter, pane, rect, scaled);
        // GrowCellRect fills this list while the cells are painted, and PaintGridLines reads it in
        // the pass in front. Old entries would leave holes in the new lines.
        fPaint->fSpreads.clear();
        VRect painted = rect;
        // Only the cells that the region touches are asked about, so the neighbours are prepared
        // for no more than those.
        if (region)
            painted.Intersect(*region);
        fPaint->fNeighbours.Cover(FindCellsUnder(*this, painted, scaled), GetPaintStamp(pane));
    } else if (pass == tbPictureList::kPassInFront) {
        PaintGridLines(*painter, FindCellsUnder(*this, rect, scaled), scaled);
        PaintPageBreaks(painter, rect, scaled);
        GetEdgeList().DoPaint(*this, painter, region, rect, scaled);
        GetPictureList().DoPaint(*this, painter, region, rect, true, pass, scaled);
    }
}

void tbTabulon::DoPaintCellRestore(VPainter* painter, const VRegion* region, VSplittedPane* pane, const VRect& rect,
                                   int16_t pass, bool scaled)
{
    // A cell may have turned its text, and what is drawn next must start from level text.
    if (pass == kCellPass)
        painter->SetTextAngle(0);
    else if (pass == tbPictureList::kPassInFront)
        VCellView::DoPaintCellRestore(painter, region, pane, rect, pass, scaled);
}

void tbTabulon::RenewPaintStamp(const VCellRange& cells)
{
    // Serves paints without a pane, for which GetPaintStamp gives this stamp. A new one makes
    // cells painted under the old stamp count as not yet painted.
    fPaint->fStamp = VCellScrolledView::GetNextAvailableUpdateStamp();
    fPaint->fSpreads.clear();
    fPaint->fNeighbours.Cover(cells, fPaint->fStamp);
}

uint32_t tbTabulon::GetPaintStamp(const VSplittedPane* pane) const
{
    return pane ? GetCellArea(pane)->GetUpdateStamp() : fPaint->fStamp;
}

// Without a pane nothing counts as edited, so such a paint shows the stored content.
bool tbTabulon::IsEditedIn(const VSplittedPane* pane, int32_t column, int32_t row) const
{
    return pane && IsCurrentCell(column, row)
           && ((fInputEditor && IsEntryBarFocused()) || (fInputOpen && HasInputBox()));
}

void tbTabulon::DoPaintCell(VPainter* painter, const VRegion*, VSplittedPane* pane, int32_t column, int32_t row,
                            const VRect& rect, bool, int16_t pass, bool scaled)
{
    if (rect.GetWidth() <= 0 || rect.GetHeight() <= 0 || (pass != tbPictureList::kPassBehind && pass != kCellPass))
        return;
    // Kept for GrowCellRect, which is given no scale of its own.
    fPaint->fScaled = scaled;
    tbStyle style;
    GetCellStyle(style, column, row, true);
    const tbCellPaint paint = DescribeCell(*this, pane, painter, column, row, style, rect, scaled);
    // Linked cells and the cell being edited may have no data of their own, yet are not free. With
    // a text in B2 and nothing in C2, a repaint of C2 alone goes to PaintOverflowInto, which has
    // B2 painted.
    if (HasContent(*this, GetCellData(column, row)) || IsLinkedRangeCell(column, row) || IsEditedIn(pane, column, row))
        PaintContent(paint);
    else if (style.GetHidden() != kFlagOn)
        PaintOverflowInto(paint);
}

void tbTabulon::PaintContent(const tbCellPaint& paint)
{
    if (paint.fStyle.GetHidden() == kFlagOn)
        return;
    // The stamp comes first: painting a formula can run a host method, which may replace the cell.
    tbCellData* data = GetCellData(paint.fColumn, paint.fRow);
    if (data) {
        const uint32_t stamp = GetPaintStamp(paint.fPane);
        // The cell may be asked for by itself and by free cells on several sides; the first to
        // come paints it. Without data there is no stamp, so linked cells and edited ones are
        // painted each time they are asked for.
        if (data->GetUpdateStamp() == stamp)
            return;
        data->SetUpdateStamp(stamp);
    }

    tbLinkedColumn* linked = IsLinkedRangeRow(paint.fRow) ? GetLinkedColumn(paint.fColumn) : nullptr;
    // What is being edited goes before a linked value, and that before the cell's own data. Once
    // this branch is taken the stored content is not drawn, even if the editor covers the cell.
    if (IsEditedIn(paint.fPane, paint.fColumn, paint.fRow)) {
        // The input box shows the text itself in the active pane. Other panes draw it, and so does
        // the active one while the typing goes on in the entry bar.
        const bool coveredByEditor = IsActivePane(paint.fPane) && !(fInputEditor && IsEntryBarFocused());
        if (!coveredByEditor) {
            VText text;
            GetTextBeingEdited(text);
            PaintCell(text, paint);
        }
    } else if (linked) {
        linked->DoPaintCell(*this, *fLinkedRange, GetLinkedRow(paint.fRow), paint);
    } else if (data) {
        data->DoPaintCell(*this, paint);
    }
}

/// All the free cells of a gap have the same two neighbours, which are so looked for once in a paint.
void tbTabulon::PaintOverflowInto(const tbCellPaint& paint)
{
    const int32_t column = paint.fColumn;
    const int32_t row = paint.fRow;
    NoteNeighbourVisits(1);
    PaintState& state = *fPaint;
    const uint32_t stamp = GetPaintStamp(paint.fPane);
    // Known gaps are good for one stamp only. The exchange notes the new stamp at once, so the
    // maps are emptied once per paint.
    if (std::exchange(state.fGapStamp, stamp) != stamp) {
        state.fRowGaps.clear();
        state.fColumnGaps.clear();
    }
    const auto findGap = [](const VIndexedList& list, const GridAxis& axis, int32_t line, auto holds) {
        // With content in columns 3 and 9, free column 4 finds the gap between them and paints
        // both; columns 5 to 8 then need no search. After column 9 the gap is open, and kOpenBound
        // lets it hold all columns that follow.
        const int32_t after = FindNearest(list, axis, line, true, holds);
        return PaintState::Gap{FindNearest(list, axis, line, false, holds), after != 0 ? after : kOpenBound};
    };

    const VCellColumn* record = FindVCol(column);
    // A column without a list of cells has no content above or below, so only the row is searched.
    if (record && record->GetCellsList() && !state.fColumnGaps[column].Holds(row)) {
        const PaintState::Gap gap = state.fColumnGaps[column] =
            findGap(*record->GetCellsList(), fRows, row, [&](const VObject* cell) { return HasContent(*this, cell); });
        // A bound of 0 means no neighbour; PaintNeighbour turns it away, as it does one past the
        // last visible line.
        PaintNeighbour(paint, column, gap.fBefore);
        PaintNeighbour(paint, column, gap.fAfter);
    }
    if (!state.fRowGaps[row].Holds(column)) {
        PaintState::Gap gap;
        // Find answers from what was gathered for the whole paint. It refuses a cell outside that
        // paint or under another stamp, and the column records are then searched for this row
        // alone.
        if (state.fNeighbours.Find(*this, stamp, column, row, gap.fBefore, gap.fAfter)) {
            gap.fAfter = gap.fAfter != 0 ? gap.fAfter : kOpenBound;
        } else {
            gap = findGap(*GetCellColsList(), fCols, column, [&](const VObject* other) {
                return HasContent(*this, static_cast<const VCellColumn*>(other)->GetRowVCell(row));
            });
        }
        state.fRowGaps[row] = gap;
        PaintNeighbour(paint, gap.fBefore, row);
        PaintNeighbour(paint, gap.fAfter, row);
    }
}

void tbTabulon::PaintNeighbour(const tbCellPaint& from, int32_t column, int32_t row)
{
    if (column < 1 || row < 1 || column > GetVisibleColsCount() || row > GetVisibleRowsCount())
        return;
    VRect rect;
    VRect ownRect;
    GetCellRect(column, row, rect, from.fScaled);
    GetCellRect(from.fColumn, from.fRow, ownRect, from.fScaled);
    if (rect.GetWidth() <= 0 || rect.GetHeight() <= 0)
        return;
    // The cell may be painted elsewhere than GetCellRect puts it, so the neighbour moves by the
    // same distance. If the free cell lies at 200 but is painted at 20, a neighbour at 120 goes to
    // -60.
    rect.SetPosByOffset(SubtractCoords(from.fX, ownRect.GetX()), SubtractCoords(from.fY, ownRect.GetY()));
    tbStyle style;
    GetCellStyle(style, column, row, true);
    PaintContent(DescribeCell(*this, from.fPane, from.fPainter, column, row, style, rect, from.fScaled));
}

void tbTabulon::PaintCell(const VValue& value, const tbCellPaint& paint, bool rawText)
{
    ValueKind kind = value.GetValueKind();
    if (kind == kValueImage && !rawText)
        return PaintImage(static_cast<const VImageData&>(value), paint);

    const tbStyle& style = paint.fStyle;
    tbAlignment alignment = style.GetAlignment();
    int32_t sign = kPositiveSign;
    VText text;
    // Raw text ignores the cell's format, alignment and wrapping, and starts at the left.
    if (rawText) {
        text.FromValue(value);
        alignment = GetDefaultStyle().GetAlignment();
        alignment.SetHAlignment(tbAlignment::kLeft);
    } else {
        sign = style.GetFormat().MakeValueString(this, value, text);
        // A number forced to text is aligned and drawn as a string, and IsStandardNumber below is
        // asked about that kind too.
        if (style.GetFormat().GetTextFormatForcing() == kFlagOn)
            kind = kValueString;
    }
    if (text.IsEmpty())
        return;
    // Set here as well, since a text can be painted without passing through DoPaintCell.
    fPaint->fScaled = paint.fScaled;
    style.GetFont().DoSetFont(this, paint.fPainter, paint.fEvenRow, sign, paint.fScaled);
    std::optional<double> standardNumber;
    if (!rawText && style.GetFormat().IsStandardNumber(this, kind))
        standardNumber = value.GetReal();
    alignment.DoPaintString(this, paint.fColumn, paint.fRow, paint.fPainter, text, kind, paint.fX, paint.fY,
                            paint.fWidth - 1, paint.fHeight - 1, !rawText && style.GetWordWrap() == kFlagOn,
                            standardNumber);
}

void tbTabulon::GrowCellRect(int32_t column, int32_t row, VRect& rect, int32_t needed, bool left, bool right, bool up,
                             bool down)
{
    const auto isFree = [&](int32_t c, int32_t r) {
        return !IsLinkedRangeCell(c, r) && !HasContent(*this, GetCellData(c, r));
    };
    // Whether the cells of the range hold nothing, for what the columns' records hold.
    const auto areFree = [&](const VCellRange& range) {
        // Linked cells need not have records in the columns, so the walk below could miss them.
        if (HoldsLinkedCells(range))
            return false;
        // VisitAfter starts behind its first argument, hence the -1, and goes on while the
        // callback returns true. It gives 0 when nothing stopped it, so the inner 0 means a column
        // without content and the outer 0 a range without any.
        const int32_t held =
            GetCellColsList()->VisitAfter(range.GetLeft() - 1, range.GetRight(), [&](int32_t, VObject* record) {
                const VIndexedList* cells = static_cast<const VCellColumn*>(record)->GetCellsList();
                return !cells || cells->VisitAfter(range.GetTop() - 1, range.GetBottom(), [&](int32_t, VObject* cell) {
                    return !HasContent(*this, cell);
                }) == 0;
            });
        return held == 0;
    };
    const auto across = [&](int32_t step) {
        return GatherRoom(
            fCols, column, step, needed, fPaint->fScaled, [&](int32_t c) { return isFree(c, row); },
            [&](int32_t first, int32_t last) { return areFree(VCellRange(first, row, last, row)); });
    };
    const auto along = [&](int32_t step) {
        return GatherRoom(
            fRows, row, step, needed, fPaint->fScaled, [&](int32_t r) { return isFree(column, r); },
            [&](int32_t first, int32_t last) { return areFree(VCellRange(column, first, column, last)); });
    };
    // Each side gathers up to the full need by itself, so a text that may grow both ways can get
    // more than it asked for in total.
    const int32_t toLeft = left ? across(-1) : 0;
    const int32_t above = up ? along(-1) : 0;
    const int32_t toRight = right ? across(1) : 0;
    const int32_t below = down ? along(1) : 0;
    // The position moves only by what was won on the left and above, the size by all sides. A cell
    // at 100, 50 wide, with 60 to the left and 80 to the right, becomes 190 wide at 40.
    rect.SetPosByOffset(-toLeft, -above);
    rect.SetSize(rect.GetWidth() + toLeft + toRight, rect.GetHeight() + above + below);
    // Only a rectangle that has grown is noted, as a text within its own cell crosses no grid
    // line.
    if (toLeft + above + toRight + below > 0)
        fPaint->fSpreads.push_back(rect);
}
