// The strips of column and row headers.
#include "graphics/painters/VPainter.h"
#include "model/styles/tbStyle.h"
#include "sheetview/painting/PaintState.h"

#include <algorithm>
#include <vector>

namespace {

// Paints the column and row headers of the grid. A strip's prepare method comes first: in the cell
// pass it erases the ground to white and, for columns and rows, makes the cache of selected lines
// start afresh. Each header is then painted in layers, the face first, then the sort mark in the
// sorted column, then the title. The two caches are shared by the views of the program and serve
// the view prepared last; another view's headers ask that view directly. Passes other than the
// cell pass paint nothing.
constexpr int32_t kLargestSortMark = 5;
constexpr int32_t kSortMarkClearance = 4;
constexpr int32_t kSortMarkMargin = 5;

void EraseStrip(VPainter& painter, const VRect& rect, int16_t pass)
{
    if (pass != kCellPass)
        return;
    painter.SetEraseStdColor(StdColor::kWhite);
    painter.EraseVRect(rect);
}

void PaintFace(VPainter& painter, const VRect& rect, bool pressed)
{
    painter.StandardPaint(PaintMethod::kGridHeader, pressed ? PaintStatus::kPressed : PaintStatus::kNormal, rect.GetX(),
                          rect.GetY(), rect.GetWidth(), rect.GetHeight());
}

// Builds a triangle from horizontal lines, one for each unit of height. With a size of 5 the half
// widths run 0, 1, 2, 3, 4 from the top when ascending, so the tip points up, and 4 down to 0 when
// descending.
void PaintSortMark(VPainter& painter, const VRect& rect, bool ascending)
{
    // A low header shrinks the mark: a height of 8 leaves 8 - 4 = 4 lines, and at a height of 5 or
    // less there is no mark.
    const int32_t size = std::min(rect.GetHeight() - kSortMarkClearance, kLargestSortMark);
    if (size <= 1)
        return;
    const int32_t middle = rect.GetRight() - kSortMarkMargin - size;
    const int32_t top = rect.GetTop() + (rect.GetHeight() - size) / 2;
    painter.SetLineWidth(1);
    painter.SetLineStdPattern(PatternStyle::kSolid);
    painter.SetLineStdColor(StdColor::kShadowEdge);
    for (int32_t line = 0; line < size; ++line) {
        const int32_t half = ascending ? line : size - 1 - line;
        painter.DrawVLine(middle - half, top + line, middle + half, top + line);
    }
}

void PaintTitle(tbTabulon& view, VPainter& painter, tbCell header, const VString& title, const VRect& rect, bool scaled)
{
    tbStyle style;
    view.GetCellStyle(style, header.fColumn, header.fRow, true);
    style.GetFont().DoSetFont(&view, &painter, scaled);
    style.GetAlignment().DoPaintString(&view, header.fColumn, header.fRow, &painter, title, kValueString, rect.GetX(),
                                       rect.GetY(), rect.GetWidth(), rect.GetHeight(), false);
    // The same painter goes on to the next header, so an angle set for this title must not stay
    // behind.
    painter.SetTextAngle(0);
}

/// Which lines of a header strip are selected whole, worked out for a stretch of lines at once. Asking for each line
/// went over every selected range, and a selection of hundreds of thousands of ranges made a repaint take seconds.
/// What it knows holds while one strip paints: the strip's preparation for the pass of the headers forgets it.
class SelectedLines {
public:
    explicit SelectedLines(bool rows)
        : fRows(rows)
    {
    }

    // Clearing the list is enough: with no entries the range test in IsSelected fails for
    // whichever line is asked first, and a new stretch is worked out. Without this call a changed
    // selection would go on showing the old faces.
    void Forget(const tbTabulon& view)
    {
        fView = &view;
        fSelected.clear();
    }

    bool IsSelected(const tbTabulon& view, int32_t line)
    {
        if (fView != &view)
            return fRows ? view.IsRowSelected(line) : view.IsColSelected(line);
        if (line < fFirst || line - fFirst >= std::ssize(fSelected))
            WorkOut(view, line);
        return fSelected[line - fFirst];
    }

private:
    static constexpr int32_t kStretch = 256;

    VCellRange Lines(int32_t first, int32_t last) const
    {
        return fRows ? VCellRange::Rows(first, last) : VCellRange::Columns(first, last);
    }

    // As the view's own question does: the selected ranges are disjoint, so a line is selected whole when their
    // shares of it add up to it.
    void WorkOut(const tbTabulon& view, int32_t first)
    {
        // The sum is made in 64 bits because a first line near the end of the sheet could overflow
        // 32 bits before the limit applies.
        const auto last = static_cast<int32_t>(std::min<int64_t>(int64_t{first} + kStretch - 1, VCellRange::kEnd));
        // What each share adds to its lines goes in at its first line and out after its last one.
        std::vector<int64_t> changes(static_cast<size_t>(last - first + 2), 0);
        for (VCellRange share : view.GetSelection()) {
            share.Intersect(Lines(first, last));
            if (share.IsEmpty())
                continue;
            const int64_t across = fRows ? share.GetWidth() : share.GetHeight();
            changes[static_cast<size_t>((fRows ? share.GetTop() : share.GetLeft()) - first)] += across;
            // A share that reaches the last line of the stretch is taken out one slot further on,
            // which is why the changes have one entry more than there are lines.
            changes[static_cast<size_t>((fRows ? share.GetBottom() : share.GetRight()) - first + 1)] -= across;
        }
        const VCellRange one = Lines(first, first);
        const int64_t whole = fRows ? one.GetWidth() : one.GetHeight();
        fFirst = first;
        fSelected.assign(changes.size() - 1, false);
        // The running sum is what the selection covers of the current line. If a column is 100
        // cells high and ranges cover 60 and 40 of them, the sum reaches 100 and the column counts
        // as selected; with the 60 alone it does not.
        int64_t covered = 0;
        for (size_t line = 0; line < fSelected.size(); ++line) {
            covered += changes[line];
            fSelected[line] = covered >= whole;
        }
    }

    bool fRows;
    // Null until the first strip is prepared. It is compared with the view that asks and never
    // followed.
    const tbTabulon* fView = nullptr;
    int32_t fFirst = 0;
    std::vector<bool> fSelected;
};

SelectedLines gSelectedRows{true};
SelectedLines gSelectedColumns{false};

} // namespace

void tbTabulon::DoPaintColHeaderPrepare(VPainter* painter, const VRegion*, VSplittedPane*, const VRect& rect,
                                        int16_t pass, bool)
{
    if (pass == kCellPass)
        gSelectedColumns.Forget(*this);
    EraseStrip(*painter, rect, pass);
}

void tbTabulon::DoPaintRowHeaderPrepare(VPainter* painter, const VRegion*, VSplittedPane*, const VRect& rect,
                                        int16_t pass, bool)
{
    if (pass == kCellPass)
        gSelectedRows.Forget(*this);
    EraseStrip(*painter, rect, pass);
}

void tbTabulon::DoPaintColFooterPrepare(VPainter* painter, const VRegion*, VSplittedPane*, const VRect& rect,
                                        int16_t pass, bool)
{
    EraseStrip(*painter, rect, pass);
}

void tbTabulon::DoPaintColHeader(VPainter* painter, const VRegion*, VSplittedPane* pane, int32_t column,
                                 const VRect& rect, int16_t pass, bool scaled)
{
    if (pass != kCellPass)
        return;
    VText title;
    bool autoSort = false;
    GetColHeaderTitle(column, title, autoSort);
    PaintFace(*painter, rect,
              gSelectedColumns.IsSelected(*this, column) || (column == fPressedColHeader && IsActivePane(pane)));
    if (column == fSortColumn)
        PaintSortMark(*painter, rect, fSortAscending);
    PaintTitle(*this, *painter, {column, kColHeaderRow}, title, rect, scaled);
}

void tbTabulon::DoPaintRowHeader(VPainter* painter, const VRegion*, VSplittedPane*, int32_t row, const VRect& rect,
                                 int16_t pass, bool scaled)
{
    if (pass != kCellPass)
        return;
    VText title;
    GetRowHeaderTitle(row, title);
    PaintFace(*painter, rect, gSelectedRows.IsSelected(*this, row));
    PaintTitle(*this, *painter, {kRowHeaderColumn, row}, title, rect, scaled);
}

// Keeps the state that DoPaintColHeader reads. It neither sorts nor redraws, so the mark appears
// when the header is next painted.
void tbTabulon::SetSortMark(int32_t column, bool ascending)
{
    fSortColumn = column;
    fSortAscending = ascending;
}
