#include "sheetview/clipboard/ClipboardText.h"

#include "model/cells/tbCellValue.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "sheetview/WithoutUndo.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int32_t kMostCopiedCharacters = 100'000;

bool IsHidden(const tbTabulon& view, int32_t column, int32_t row)
{
    tbStyle style;
    view.GetCellStyle(style, column, row, true);
    return !view.IsColVisible(column) || style.GetHidden() == kFlagOn;
}

/// A text that would be pasted back as a number keeps its apostrophe, so that the round trip gives the text again.
std::unique_ptr<VValue> CopiedValue(tbTabulon& view, int32_t column, int32_t row)
{
    const tbCellData* data = view.IsLinkedRangeCell(column, row) ? nullptr : view.GetCellData(column, row);
    if (data && data->IsAValue())
        return static_cast<const tbCellValue&>(*data).GetEntryClone(view, column, row);
    return view.GetCellValue(column, row);
}

/// Where the range styles over the row begin and end within the range, upwards: the columns between two of them have
/// one range style, or none.
std::vector<int32_t> FindStyleEdges(const tbTabulon& view, const tbRange& range, int32_t row)
{
    std::vector<int32_t> edges;
    for (const tbRangeStyle& style :
         view.GetRangeStyleList().FindOverlapping({range.GetLeft(), row, range.GetRight(), row})) {
        edges.push_back(style.GetRange().GetLeft());
        edges.push_back(style.GetRange().GetRight() + 1);
    }
    std::ranges::sort(edges);
    return edges;
}

/// The last column, from a hidden cell on, whose cell is hidden as well for the same causes: the cells after it that
/// have nothing of their own, under the same range style, in columns of the same run. A cell of its own is alone.
int32_t FindLastHiddenAlike(const tbTabulon& view, const std::vector<int32_t>& edges, int32_t column, int32_t row,
                            int32_t last)
{
    if (view.GetCellData(column, row))
        return column;
    last = std::min(last, view.GetColAxis().GetRunEnd(column));
    if (int32_t next = column; view.GetCellColsList()->Next(next))
        last = std::min(last, next - 1);
    if (const auto edge = std::ranges::upper_bound(edges, column); edge != edges.end())
        last = std::min(last, *edge - 1);
    return std::max(last, column);
}

void AppendRow(VText& text, tbTabulon& view, const tbRange& range, int32_t row)
{
    const tbCopyOptions& options = view.GetCopyOptions();
    // A hidden cell adds nothing to the text, so the cells hidden alike after it are passed at once: hidden columns
    // and the cells that one style hides cost their runs, not their count.
    std::optional<std::vector<int32_t>> edges;
    for (int32_t column = range.GetLeft(); column <= range.GetRight() && text.GetLength() <= kMostCopiedCharacters;
         ++column) {
        if (!options.fCopyHidden && IsHidden(view, column, row)) {
            if (!edges)
                edges = FindStyleEdges(view, range, row);
            column = FindLastHiddenAlike(view, *edges, column, row, range.GetRight());
            continue;
        }
        if (options.fDelimiter)
            text.AppendUniChar(options.fDelimiter);
        if (const auto value = CopiedValue(view, column, row))
            text.AppendValue(*value);
        if (options.fDelimiter)
            text.AppendUniChar(options.fDelimiter);
        if (column != range.GetRight())
            text.AppendUniChar(options.fColumnSeparator);
    }
    text.AppendUniChar(options.fRowSeparator);
}

struct Field {
    tbCell cell;
    std::u16string_view text;
};

/// The fields that hold something, from the corner on. One past the sheet's last column or row is refused: the
/// fields are none, and `refusal` says which end it passes.
std::vector<Field> SplitFields(std::u16string_view text, tbCell corner, const tbRange& sheet,
                               TBLanguageErrorKind& refusal)
{
    std::vector<Field> fields;
    int64_t column = corner.fColumn;
    int64_t row = corner.fRow;
    while (!text.empty()) {
        const size_t length = std::min(text.find_first_of(u"\t\r"), text.size());
        if (length > 0) {
            refusal = column > sheet.GetRight() ? TBLanguageErrorKind::kBadColumn
                      : row > sheet.GetBottom() ? TBLanguageErrorKind::kBadRow
                                                : TBLanguageErrorKind::kNone;
            if (refusal != TBLanguageErrorKind::kNone)
                return {};
            fields.push_back({{static_cast<int32_t>(column), static_cast<int32_t>(row)}, text.substr(0, length)});
        }
        text.remove_prefix(length);
        if (text.starts_with(u'\t')) {
            ++column;
        } else {
            column = corner.fColumn;
            ++row;
        }
        text.remove_prefix(text.starts_with(u"\r\n") ? 2 : !text.empty());
    }
    return fields;
}

/// Whether an entry into the cell goes to the host's data behind it.
bool IsWrittenThrough(const tbTabulon& view, tbCell cell)
{
    if (view.IsLinkedRangeCell(cell.fColumn, cell.fRow))
        return true;
    const tbCellData* data = view.GetCellData(cell.fColumn, cell.fRow);
    return data && data->IsLinked();
}

/// The smallest range that holds the fields, which come row by row.
tbRange FieldsRange(const std::vector<Field>& fields)
{
    const auto [left, right] = std::ranges::minmax(fields, {}, [](const Field& field) { return field.cell.fColumn; });
    return {left.cell.fColumn, fields.front().cell.fRow, right.cell.fColumn, fields.back().cell.fRow};
}

} // namespace

VText CopyAsText(tbTabulon& view, const tbRange& range)
{
    VText text;
    for (int32_t row = range.GetTop(); row <= range.GetBottom() && text.GetLength() <= kMostCopiedCharacters; ++row) {
        if (view.GetCopyOptions().fCopyHidden || view.IsRowVisible(row))
            AppendRow(text, view, range, row);
        else
            row = std::min(view.GetRowAxis().GetRunEnd(row), range.GetBottom());
    }
    return text;
}

bool PasteText(tbTabulon& view, const VUniString& text, tbCell corner)
{
    // The fields are split where the text lies, so that what the paste holds follows the fields that hold something.
    TBLanguageErrorKind refusal = TBLanguageErrorKind::kNone;
    const std::vector<Field> fields = SplitFields(text.View(), corner, view.GetSheetRange(), refusal);
    // A field that would land past the sheet's end would be lost: the paste is refused whole.
    if (refusal != TBLanguageErrorKind::kNone)
        return !view.RefuseEntry(refusal);
    const auto isEnterable = [&](const Field& field) {
        return view.IsCellEnterable(field.cell.fColumn, field.cell.fRow);
    };
    if (!std::ranges::all_of(fields, isEnterable))
        return false;
    for (const auto& [cell, entry] : fields) {
        VText value;
        value.FromUTF16(entry);
        if (const TBLanguageErrorKind refusal = view.CheckHostEntry(cell.fColumn, cell.fRow, &value);
            refusal != TBLanguageErrorKind::kNone)
            return !view.RefuseEntry(refusal);
    }

    if (fields.empty())
        return true;
    const StUndoGroup group(view);
    ChangeRangesWhole(view, {FieldsRange(fields).ToVCellRange()}, [&] {
        // Putting the cells back doesn't give the host's data behind them its values back.
        OwnUndo host(view);
        try {
            for (const auto& [cell, entry] : fields) {
                auto value = std::make_unique<VText>();
                value->FromUTF16(entry);
                if (IsWrittenThrough(view, cell))
                    host.Keep<tbUndoCellValue>(cell.fColumn, cell.fRow, false, tbUndoCellValue::Change::kWriteThrough);
                view.SetCellValue(cell.fColumn, cell.fRow, std::move(value),
                                  view.IsTextForced(cell.fColumn, cell.fRow));
            }
        } catch (...) {
            host.TakeBack();
            throw;
        }
    });
    return true;
}
