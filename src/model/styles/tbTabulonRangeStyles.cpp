// Laying styles over ranges, reading what a range's cells have in common, and saving the cells' own styles.

#include "core/containers/VArrayListOf.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellEmpty.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"

#include <unordered_map>

namespace {

/// Up to this many cells are styled one by one.
constexpr int64_t kMostCellsWithOwnStyle = 6;

int64_t CountCells(const tbRange& range)
{
    if (range.IsEmpty())
        return 0;
    return (int64_t{range.GetRight()} - range.GetLeft() + 1) * (int64_t{range.GetBottom()} - range.GetTop() + 1);
}

tbRange PartInSheet(const tbTabulon& view, tbRange range)
{
    range.Intersect(view.GetSheetRange());
    return range;
}

/// The style without a base style that names no sheet.
tbStyle WithKnownBase(const tbTabulon& view, tbStyle style)
{
    if (!view.FindStyleSheet(style.GetBaseStyle()))
        style.SetBaseStyle(kIDUnset);
    return style;
}

} // namespace

void tbTabulon::SetRangeStyleList(const tbRangeStyleList& list)
{
    *fRangeStyles = list;
}

void tbTabulon::AddRangeStyle(const tbRange& range, const tbStyle& style)
{
    AddRangeStyle(range, tbStyleRef(style), false);
}

void tbTabulon::AddRangeStyle(const tbRange& range, tbStyleObject* style, bool loading)
{
    if (!loading)
        fUndo.NoteChange();
    // The object may be the own style of a cell that is about to lose it.
    const tbStyleRef held = style;
    if (CountCells(range) <= kMostCellsWithOwnStyle) {
        StyleEachCell(PartInSheet(*this, range), held, loading);
        return;
    }
    fRangeStyles->AddRangeStyle(*fDefaultStyle, range, held->GetStyle());
    if (!loading)
        StripOwnStyles(range, WithKnownBase(*this, held->GetStyle()));
}

void tbTabulon::StyleEachCell(const tbRange& range, tbStyleObject* style, bool loading)
{
    const tbStyle laid = WithKnownBase(*this, style->GetStyle());
    const bool replaces = laid.GetBaseStyle() != kIDUnset;
    const int64_t height = int64_t{range.GetBottom()} - range.GetTop() + 1;
    tbStyleRef shared = style;

    for (int64_t cell = 0; cell < CountCells(range); ++cell) {
        const auto column = static_cast<int32_t>(range.GetLeft() + cell / height);
        const auto row = static_cast<int32_t>(range.GetTop() + cell % height);
        const tbCellData* data = GetCellData(column, row);
        const tbStyleObject* own = data ? data->GetStyle() : nullptr;

        tbStyle wanted = laid;
        if (own && !replaces)
            wanted.Merge(own->GetStyle());

        tbStyle beneath;
        const bool covered = GetCellRangeStyle(beneath, column, row, false);
        if (wanted.IsSubOf(loading ? *fDefaultStyle : beneath)) {
            SetOwnStyle(column, row, nullptr);
            continue;
        }
        if (covered && wanted.GetBaseStyle() != kIDUnset)
            ClearRangeStyle({column, row, column, row}, tbStyle::kEverything);
        if (own && own->GetStyle() == wanted)
            continue;
        if (shared->GetStyle() != wanted)
            shared = tbStyleRef(wanted);
        SetOwnStyle(column, row, shared);
    }
}

/// Lets a new range style show through the own styles of its cells. Cells that shared an object still share one.
void tbTabulon::StripOwnStyles(const tbRange& range, const tbStyle& style)
{
    std::unordered_map<const tbStyleObject*, tbStyleRef> remainders;
    for (auto cells = tbCellDataIterator::WithOwnStyle(*this, range); const tbCellData* data = cells.Next();) {
        const tbStyleObject* own = data->GetStyle();
        const auto [remainder, isNew] = remainders.try_emplace(own);
        if (isNew && style.GetBaseStyle() == kIDUnset) {
            tbStyle kept = own->GetStyle();
            kept.ClearValidFieldsFrom(style);
            if (!kept.CanBeDeleted())
                remainder->second = tbStyleRef(kept);
        }
        SetOwnStyle(cells.GetColumn(), cells.GetRow(), remainder->second);
    }
}

void tbTabulon::SetOwnStyle(int32_t column, int32_t row, tbStyleObject* style)
{
    if (tbCellData* data = GetCellData(column, row)) {
        // A cell that the index of styled cells can't take keeps the style that it had, which the index knows.
        const tbStyleRef had = data->GetStyle();
        data->SetStyle(style);
        try {
            NoteCellStyle(column, row);
        } catch (...) {
            data->SetStyle(had);
            throw;
        }
        if (!style)
            CheckDeleteVCell(column, row);
    } else if (style && GetSheetRange().Contains(column, row)) {
        SetCellData(column, row, std::make_unique<tbCellEmpty>(style));
    }
}

void tbTabulon::ClearRangeStyle(const tbRange& range, uint16_t mask)
{
    fRangeStyles->ClearRangeStyle(*fDefaultStyle, range, mask);
}

bool tbTabulon::GetCellRangeStyle(tbStyle& style, int32_t column, int32_t row, bool withDefault) const
{
    const tbRangeStyle* record = fRangeStyles->FindCellStyle(column, row);
    if (!record && !withDefault)
        return false;
    style = record ? record->GetStyle() : tbStyle();
    if (withDefault)
        style.Merge(*fDefaultStyle);
    return true;
}

bool tbTabulon::GetRangeStyle(const tbRange& range, tbStyle& common, bool& first, bool withDefault) const
{
    // What an open bound covers beyond the sheet holds no cells, and must not count as cells in the default style.
    const tbRange inSheet = PartInSheet(*this, range);
    return fRangeStyles->GetRangeStyle(this, inSheet.IsEmpty() ? range : inSheet, common, first, withDefault);
}

bool tbTabulon::GetCellsStyle(const tbRange& range, const tbStyle* base, tbStyle& common, bool& first,
                              bool withDefault) const
{
    int64_t styled = 0;
    const tbStyleObject* folded = nullptr;
    // Cells without an own style would only count, so the walk sees those that have one.
    for (auto cells = tbCellDataIterator::WithOwnStyle(*this, range); const tbCellData* data = cells.Next();) {
        const tbStyleObject* own = data->GetStyle();
        ++styled;
        if (own == folded)
            continue;
        folded = own;
        tbStyle style = own->GetStyle();
        if (base)
            style.Merge(*base);
        if (style.CheckCommonStyle(this, common, first, withDefault, false))
            return true;
    }

    if (styled >= CountCells(range))
        return false;
    if (base)
        return base->CheckCommonStyle(this, common, first, withDefault, false);
    return withDefault && fDefaultStyle->CheckCommonStyle(this, common, first, false, false);
}

void tbTabulon::GetAllCellStyles(tbStyleCellList& list) const
{
    for (auto cells = tbCellDataIterator::WithOwnStyle(*this); const tbCellData* data = cells.Next();)
        list.Add({cells.GetColumn(), cells.GetRow(), data->GetStyle()});
}

void tbTabulon::ApplyAllCellStyles(const tbStyleCellList& list)
{
    std::vector<tbCell> stripped;
    for (auto cells = tbCellDataIterator::WithOwnStyle(*this); tbCellData* data = cells.Next();) {
        data->SetStyle(nullptr);
        NoteCellStyle(cells.GetColumn(), cells.GetRow());
        stripped.push_back({cells.GetColumn(), cells.GetRow()});
    }
    for (const tbStyleCell& cell : list.Items())
        SetOwnStyle(cell.fColumn, cell.fRow, cell.fStyle);
    for (const tbCell& cell : stripped)
        CheckDeleteVCell(cell.fColumn, cell.fRow);
}
