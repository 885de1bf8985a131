// What lies under and between the texts of cells: back colours and grid lines. Both are drawn in runs, not cell by
// cell; the lines leave out where a text runs over its neighbours.
#include "graphics/painters/VPainter.h"
#include "gridview/cells/VCellColumn.h"
#include "gridview/geometry/ShownLines.h"
#include "model/cells/tbCellData.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/styles/tbStyleSheetList.h"
#include "sheetview/painting/BackColours.h"
#include "sheetview/painting/CellBlock.h"
#include "sheetview/painting/PaintState.h"

#include <numeric>

namespace {

bool IsPaint(RGBLong color)
{
    return color != kNoColor && color != kNoBackground;
}

/// The style's back colour, or else that of its style sheet.
RGBLong FindBackColor(const tbStyle& style, const tbStyleSheetList& sheets, bool even)
{
    const RGBLong own = style.GetBackColor().GetColor(even);
    const tbStyleSheet* sheet = own == kNoColor ? sheets.FindRecord(style.GetBaseStyle()) : nullptr;
    return sheet ? sheet->GetStyle().GetBackColor().GetColor(even) : own;
}

/// Calls `draw(key, start, end)` for each run of neighbouring lines that have the same key.
template <class KeyOf, class Draw>
void ForEachRun(const std::vector<ShownLine>& lines, KeyOf keyOf, Draw draw)
{
    if (lines.empty())
        return;
    auto key = keyOf(lines.front().fNumber);
    int32_t start = lines.front().fStart;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (const auto next = keyOf(lines[i].fNumber); next != key)
            draw(std::exchange(key, next), std::exchange(start, lines[i].fStart), lines[i].fStart);
    }
    draw(key, start, AddCoords(lines.back().fStart, lines.back().fSize));
}

void SetGridPen(VPainter& painter, PatternStyle pattern, RGBLong color)
{
    painter.SetDrawingTransferMode(TransferMode::kCopy);
    painter.SetEraseStdColor(StdColor::kWhite);
    painter.SetLineWidth(1);
    painter.SetLineStdPattern(pattern);
    painter.SetLineColor(color);
}

/// A line goes only where the cells on both of its sides hide it. The default style counts for the first alone.
bool ShowsLineBetween(const tbTabulon& view, tbCell first, tbCell second)
{
    const auto hides = [&](tbCell cell, bool withDefaults) {
        tbStyle style;
        view.GetCellStyle(style, cell.fColumn, cell.fRow, withDefaults);
        return style.GetGridHidden() == kFlagOn;
    };
    return !hides(first, true) || !hides(second, false);
}

/// Where the lines of one direction cross the spreads of the texts, for lines taken in the order of their positions:
/// each line costs the spreads that it crosses, not all of them.
class SpreadsCrossed {
public:
    using Gaps = std::vector<std::pair<int32_t, int32_t>>;

    SpreadsCrossed(const std::vector<VRect>& spreads, bool vertical)
        : fSpreads(spreads)
        , fVertical(vertical)
        , fOrder(spreads.size())
    {
        std::iota(fOrder.begin(), fOrder.end(), size_t{0});
        std::ranges::sort(fOrder, {}, [&](size_t index) { return Across(fSpreads[index]).first; });
    }

    /// Where the line at `at` runs through spreads, along it, in order.
    const Gaps& At(int32_t at)
    {
        if (at < fAt) {
            fNext = 0;
            fActive.clear();
        }
        fAt = at;
        for (; fNext < fOrder.size() && Across(fSpreads[fOrder[fNext]]).first <= at; ++fNext)
            fActive.push_back(fOrder[fNext]);
        std::erase_if(fActive, [&](size_t index) { return Across(fSpreads[index]).second <= at; });
        fGaps.clear();
        for (const size_t index : fActive) {
            const VRect& spread = fSpreads[index];
            fGaps.emplace_back(fVertical ? spread.GetTop() : spread.GetLeft(),
                               fVertical ? spread.GetBottom() : spread.GetRight());
        }
        std::ranges::sort(fGaps);
        return fGaps;
    }

private:
    /// A spread's extent across the lines.
    std::pair<int32_t, int32_t> Across(const VRect& spread) const
    {
        return fVertical ? std::pair(spread.GetLeft(), spread.GetRight())
                         : std::pair(spread.GetTop(), spread.GetBottom());
    }

    const std::vector<VRect>& fSpreads;
    bool fVertical;
    std::vector<size_t> fOrder; ///< By where the spreads begin across the lines.
    size_t fNext = 0;           ///< The first of them that no line has reached yet.
    std::vector<size_t> fActive;
    int32_t fAt = INT32_MIN;
    Gaps fGaps;
};

/// Draws the line at `at` across the lines, from `start` to before `end` along them, less where a text spreads.
void DrawLineAroundSpreads(VPainter& painter, const SpreadsCrossed::Gaps& gaps, bool vertical, int32_t at,
                           int32_t start, int32_t end)
{
    const auto draw = [&](int32_t from, int32_t to) {
        if (from >= to)
            return;
        if (vertical)
            painter.DrawVLine(at, from, at, to - 1);
        else
            painter.DrawVLine(from, at, to - 1, at);
    };
    for (const auto& [gapStart, gapEnd] : gaps) {
        draw(start, std::min(gapStart, end));
        start = std::max(start, gapEnd);
    }
    draw(start, end);
}

/// Whether any cell of the range hides the lines along its bottom and right: the default style, a range style or
/// a cell's own style. Where none does, a line goes wherever a cell has one.
bool MayHideGridLines(const tbTabulon& view, const VCellRange& cells)
{
    const auto hides = [&](const tbCellData* data, int32_t column, int32_t row) {
        tbStyle style;
        view.GetCellStyle(style, data, column, row, true);
        return style.GetGridHidden() == kFlagOn;
    };
    if (view.GetDefaultStyle().GetGridHidden() == kFlagOn)
        return true;
    const tbRange range(cells);
    for (const tbRangeStyle& record : view.GetRangeStyleList().FindOverlapping(range)) {
        if (hides(nullptr, std::max(record.GetRange().GetLeft(), range.GetLeft()),
                  std::max(record.GetRange().GetTop(), range.GetTop())))
            return true;
    }
    bool found = false;
    view.GetCellColsList()->VisitAfter(range.GetLeft() - 1, range.GetRight(), [&](int32_t column, VObject* record) {
        if (const VIndexedList* list = static_cast<VCellColumn*>(record)->GetCellsList()) {
            list->VisitAfter(range.GetTop() - 1, range.GetBottom(), [&](int32_t row, VObject* cell) {
                const auto* data = static_cast<const tbCellData*>(cell);
                found = data->GetStyle() && hides(data, column, row);
                return !found;
            });
        }
        return !found;
    });
    return found;
}

} // namespace

/// The cell's own colour, else its range's, else that of its style sheet, else the default one.
RGBLong tbTabulon::GetShownBackColor(int32_t column, int32_t row) const
{
    const bool even = IsEvenRow(row);
    const tbCellData* data = GetCellData(column, row);
    const tbStyle* own = data && data->GetStyle() ? &data->GetStyle()->GetStyle() : nullptr;
    if (own && own->GetBackColor().GetColor(even) != kNoColor)
        return own->GetBackColor().GetColor(even);

    const tbRangeStyle* range = fRangeStyles->FindCellStyle(column, row);
    const RGBLong ofRange = range ? FindBackColor(range->GetStyle(), *fStyleSheets, even) : kNoColor;
    const RGBLong ofSheet = own ? FindBackColor(*own, *fStyleSheets, even) : kNoColor;
    const RGBLong byDefault = fDefaultStyle->GetBackColor().GetColor(even);
    if (ofSheet == kNoBackground)
        return range && IsPaint(range->GetStyle().GetBackColor().GetColor(even)) ? byDefault : kNoBackground;
    return ofRange != kNoColor ? ofRange : ofSheet != kNoColor ? ofSheet : byDefault;
}

void tbTabulon::PaintColouredCells(VPainter* painter, const VRect& area, bool scaled) const
{
    const VCellRange cells = FindCellsUnder(*this, area, scaled);
    const auto colorOf = [&](const tbCellData* data, int32_t column, int32_t row) {
        if (data)
            return GetShownBackColor(column, row);
        const bool even = IsEvenRow(row);
        const tbRangeStyle* range = fRangeStyles->FindCellStyle(column, row);
        const RGBLong ofRange = range ? FindBackColor(range->GetStyle(), *fStyleSheets, even) : kNoColor;
        return ofRange != kNoColor ? ofRange : fDefaultStyle->GetBackColor().GetColor(even);
    };
    const auto fill = [&](RGBLong color, const VRect& rect) {
        if (!IsPaint(color))
            return;
        painter->SetEraseColor(color);
        painter->EraseVRect(rect);
    };
    PaintBackColours(*this, cells, ListShownLines(fCols, cells.GetLeft(), cells.GetRight(), scaled, GetOriginX(scaled)),
                     ListShownLines(fRows, cells.GetTop(), cells.GetBottom(), scaled, GetOriginY(scaled)),
                     {colorOf, fill});
    painter->SetEraseStdColor(StdColor::kWhite);
}

void tbTabulon::DoPaintCellBackground(VPainter* painter, int32_t column, int32_t row, const VRect& rect) const
{
    tbStyle style;
    GetCellStyle(style, column, row, true);
    FillOnPaper(*painter, rect, style.GetBackColor().GetColor(IsEvenRow(row)));
}

void tbTabulon::PaintGridLines(VPainter& painter, const VCellRange& cells, bool scaled) const
{
    if (!fGridVisible)
        return;
    const std::vector<ShownLine> columns =
        ListShownLines(fCols, cells.GetLeft(), cells.GetRight(), scaled, GetOriginX(scaled));
    const std::vector<ShownLine> rows =
        ListShownLines(fRows, cells.GetTop(), cells.GetBottom(), scaled, GetOriginY(scaled));
    // Where no style of the block hides a line, no cell needs to be asked.
    const bool everywhere = !columns.empty() && !rows.empty() && !MayHideGridLines(*this, cells);
    if (fHGridVisible) {
        SetGridPen(painter, fHGridPattern, fHGridColor);
        SpreadsCrossed crossed(fPaint->fSpreads, false);
        for (const ShownLine& row : rows) {
            const int32_t y = AddCoords(row.fStart, row.fSize - 1);
            const SpreadsCrossed::Gaps& spreads = crossed.At(y);
            if (everywhere) {
                DrawLineAroundSpreads(painter, spreads, false, y, columns.front().fStart,
                                      AddCoords(columns.back().fStart, columns.back().fSize));
                continue;
            }
            ForEachRun(
                columns,
                [&](int32_t c) {
                    return ShowsLineBetween(*this, {c, row.fNumber}, {c, row.fNumber + 1});
                },
                [&](bool shown, int32_t left, int32_t right) {
                    if (shown)
                        DrawLineAroundSpreads(painter, spreads, false, y, left, right);
                });
        }
    }
    if (fVGridVisible) {
        SetGridPen(painter, fVGridPattern, fVGridColor);
        SpreadsCrossed crossed(fPaint->fSpreads, true);
        for (const ShownLine& column : columns) {
            const int32_t x = AddCoords(column.fStart, column.fSize - 1);
            const SpreadsCrossed::Gaps& spreads = crossed.At(x);
            if (everywhere) {
                DrawLineAroundSpreads(painter, spreads, true, x, rows.front().fStart,
                                      AddCoords(rows.back().fStart, rows.back().fSize));
                continue;
            }
            ForEachRun(
                rows,
                [&](int32_t r) {
                    return ShowsLineBetween(*this, {column.fNumber, r}, {column.fNumber + 1, r});
                },
                [&](bool shown, int32_t top, int32_t bottom) {
                    if (shown)
                        DrawLineAroundSpreads(painter, spreads, true, x, top, bottom);
                });
        }
    }
    painter.SetLineStdPattern(PatternStyle::kBlack);
}

void tbTabulon::PaintGridEdge(VPainter& painter, const VRect& frame) const
{
    if (!fGridVisible || (!fHGridVisible && !fVGridVisible))
        return;
    SetGridPen(painter, fHGridPattern, fHGridColor);
    painter.DrawVLine(frame.GetLeft(), frame.GetTop(), frame.GetRight() - 1, frame.GetTop());
    SetGridPen(painter, fVGridPattern, fVGridColor);
    painter.DrawVLine(frame.GetLeft(), frame.GetTop(), frame.GetLeft(), frame.GetBottom() - 1);
    painter.SetLineStdPattern(PatternStyle::kBlack);
}
