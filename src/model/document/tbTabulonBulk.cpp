// Operations that fill or rewrite many cells at once, or apply a setting to what is selected: pasting host arrays,
// importing the fields of a selection, freezing references, fitting sizes, and the print and export ranges.
#include "core/values/VArrayImage.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/engine/HostPictures.h"
#include "host/language/HostArray.h"
#include "host/requests/VSelectionToArrayRequest.h"
#include "model/HostLanguage.h"
#include "model/ISheetArea.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellValue.h"
#include "model/cells/tbHeader.h"
#include "model/document/ErrorAlerts.h"
#include "model/document/HostArrays.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/pictures/tbPictureList.h"
#include "model/printing/tbPrintSettings.h"
#include "model/tbTabulon.h"
#include "model/undo/BlockSnapshot.h"
#include "model/undo/LineUndo.h"
#include "platform/intl/Encodings.h"

#include <algorithm>
#include <span>

namespace {

/// A field whose results can't be taken into the cells is told as a want of memory.
constexpr TBLanguageErrorKind kImportRefused = TBLanguageErrorKind::kOutOfMemory;
constexpr int32_t kSetColumnsWidthCommand = 173;

/// Element `index` as a value for a cell; null for an array of a kind that gives none.
std::unique_ptr<VValue> ElementValue(VArrayValue& values, int32_t index, bool takeValues, bool longsAsTimes)
{
    // The kind of the array decides the kind of the value. Words, reals and plain longs all become
    // reals, since the cells get one kind of number; a long becomes an hour only when the caller
    // asks for times.
    switch (values.GetValueKind()) {
    case kValueArrayBoolean: return std::make_unique<VBoolean>(values.GetBoolean(index));
    case kValueArrayWord:
    case kValueArrayReal: return std::make_unique<VReal>(values.GetReal(index));
    case kValueArrayLong:
        if (longsAsTimes)
            return std::make_unique<VHour>(values.GetLong(index));
        return std::make_unique<VReal>(values.GetReal(index));
    case kValueArrayDate: {
        DateBlock date{};
        values.ToDate(date, index);
        return std::make_unique<VDate>(date);
    }
    case kValueArrayString: {
        auto text = std::make_unique<VText>();
        values.ToString(*text, nullptr, index);
        return text;
    }
    case kValueArrayImage: {
        auto& images = static_cast<VArrayImage&>(values);
        // Taking moves the picture out of the array, which spares a copy but leaves the array
        // without it. Otherwise the array keeps its picture and the cell gets a clone, or null
        // where there is no picture.
        if (takeValues)
            return images.ForgetVImage<VValue>(index);
        const VValue* image = images.GetVImage<VValue>(index);
        return image ? image->Clone() : nullptr;
    }
    default: return nullptr;
    }
}

bool IsFormulaText(const VValue& value)
{
    if (value.GetValueKind() != kValueString)
        return false;
    // Only a string can be a formula, so the cast is sound after the kind test. Characters are
    // counted from 1, and text[1] is the first one.
    const auto& text = static_cast<const VString&>(value);
    return text[1] == u'=' || text == gQxAssignStr;
}

/// The host's arrays whose elements are read one at a time rather than through a copy of the whole array.
bool IsReadByElement(TypeKind type)
{
    return wire::IsStringArray(type) || type == TypeKind::kPictureArray;
}

/// Element `index` of a host array of texts or pictures, as a value of its own; null for a missing picture.
std::unique_ptr<VValue> HostElementValue(const VariableBlock& values, int32_t index)
{
    if (values.type == TypeKind::kPictureArray) {
        void* const* picture = ElementAt<void*>(values, values.type, index);
        // A picture whose handle holds no bytes counts as missing, just as one without an element
        // does.
        if (picture && platform::GetHandleSize(AsHandle(*picture)) > 0)
            return NewPictureValue(AsHandle(*picture));
        return nullptr;
    }
    auto text = std::make_unique<VText>();
    GetArrayString(*text, values, index);
    return text;
}

/// What a cell keeps of a host text: a byte a character, two when one of them lies beyond U+00FF.
int64_t HeldBytesOfHostText(std::string_view bytes)
{
    // Bytes below 0x80 are ASCII, so the search for a wide character starts at the first byte
    // above. In Mac Roman 0x8E is é, U+00E9, which still fits one byte, but 0xA5 is the bullet,
    // U+2022: a text of 10 bytes with a bullet in it counts as 20.
    const auto beyondAscii = std::ranges::find_if(bytes, [](char byte) { return (byte & 0x80) != 0; });
    const bool wide = std::any_of(beyondAscii, bytes.end(), [](char byte) {
        return platform::MacRomanToUnicode(static_cast<uint8_t>(byte)) > 0xFF;
    });
    return static_cast<int64_t>(bytes.size()) * (wide ? 2 : 1);
}

int64_t HeldBytesOfText(const VString& text)
{
    const int32_t length = text.GetLength();
    // The scan stops at the first character beyond U+00FF, or one past the end if there is none.
    // For "abc" it stops at 4, beyond the length of 3, and the text counts 3 bytes; with a wide
    // character second it stops at 2 and the text counts 6.
    int32_t position = 1;
    while (position <= length && text.GetChar(position) <= 0xFF)
        ++position;
    return int64_t{length} * (position <= length ? 2 : 1);
}

/// Lays `count` elements from the start cell, each made by `element` (index) just before its cell takes it: only
/// what the cells keep is held. Refused, with nothing changed, when the cells and `heldBytes` would not fit.
template <class Element>
void PasteElements(tbTabulon& view, int32_t column, int32_t row, int32_t count, double heldBytes, bool horizontal,
                   bool asValues, bool formulasAllowed, Element&& element)
{
    // There is one start, so there is one band at most, cut at the edge of the grid. No band means
    // a start outside the grid or no elements, and then nothing is touched.
    const VCellRangeList bands = view.ArrayBands({{column, row}}, count, horizontal);
    if (bands.empty())
        return;
    // The room is checked before the first element is made, so that a refusal leaves the sheet as
    // it was.
    CheckRoomForSeries(view, bands, heldBytes);
    const VCellRange& band = bands.front();
    // The band's length, not `count`, bounds the loop: elements that would fall past the last row
    // or column are never asked for.
    const int32_t pasted = horizontal ? band.GetWidth() : band.GetHeight();
    // A failure part-way puts back what the band held.
    ChangeOrPutBack(view, bands, [&] {
        for (int32_t index = 1; index <= pasted; ++index) {
            const int32_t c = horizontal ? column + index - 1 : column;
            const int32_t r = horizontal ? row : row + index - 1;
            std::unique_ptr<VValue> value = element(index);
            std::unique_ptr<tbCellData> data;
            // For an element without a value `data` stays null, and the null is still handed to
            // the cell, so that the later elements keep their places.
            if (value) {
                value = AdjustValueKind(std::move(value));
                // As a plain value the cell keeps the text itself. A text that looks like a
                // formula takes this way too when formulas are not allowed, so that it can't be
                // turned into one; the rest goes through the view's conversion.
                if (asValues || (!formulasAllowed && IsFormulaText(*value)))
                    data = std::make_unique<tbCellValue>(std::move(value));
                else
                    data = view.ConvertValueToCellData(c, r, std::move(value), false);
            }
            view.SetCellData(c, r, std::move(data));
        }
    });
    view.SetRangeDirty(tbRange(band));
    view.SetDirtyDocument(true);
    view.SetDirty(true);
}

/// What the cells of a value array's texts and pictures keep, as HeldBytesOfHostArray counts it.
double HeldBytesOfArray(const VArrayValue& values, int32_t count)
{
    double held = 0;
    if (values.GetValueKind() == kValueArrayString) {
        const auto& texts = static_cast<const VArrayString&>(values);
        // Elements are counted from 1, and a missing text adds nothing.
        for (int32_t index = 1; index <= std::min(count, texts.GetCount()); ++index) {
            if (const VString* text = texts.GetVString(index))
                held += double(HeldBytesOfText(*text));
        }
    }
    return held;
}

} // namespace

void tbTabulon::PasteArray(int32_t column, int32_t row, VArrayValue& values, bool horizontal, bool asValues,
                           bool takeValues, bool longsAsTimes)
{
    // The last argument allows formulas, so a text that starts with "=" goes through the
    // conversion unless `asValues` is set.
    PasteArrayElements(column, row, values, horizontal, asValues, takeValues, longsAsTimes, true);
}

VCellRangeList tbTabulon::ArrayBands(const std::vector<ArrayStart>& starts, int32_t count, bool horizontal) const
{
    VCellRangeList bands;
    for (const ArrayStart& start : starts) {
        // A start outside the grid is dropped without a trace, so there can be fewer bands than
        // starts, and a band's index is not that of its start.
        if (start.column < 1 || start.row < 1 || start.column > GetCellColCount() || start.row > GetCellRowCount()
            || count < 1)
            continue;
        // The sum is made in 64 bits, as a large count could overflow 32. A count of 5 down from
        // row 10 gives 14; in a grid of 12 rows the band ends at 12 and has 3 cells.
        const int64_t last = (horizontal ? int64_t{start.column} : int64_t{start.row}) + count - 1;
        const auto end =
            static_cast<int32_t>(std::min(last, int64_t{horizontal ? GetCellColCount() : GetCellRowCount()}));
        bands.push_back(horizontal ? VCellRange(start.column, start.row, end, start.row)
                                   : VCellRange(start.column, start.row, start.column, end));
    }
    return bands;
}

void CheckRoomForSeries(tbTabulon& view, const VCellRangeList& bands, double heldBytes)
{
    // Widths and heights are multiplied and added in 64 bits, since the cells of a large series
    // can pass the range of int32_t.
    int64_t cells = 0;
    for (const VCellRange& band : bands)
        cells += int64_t{band.GetWidth()} * band.GetHeight();
    view.CheckRoomForCells(cells, heldBytes);
}

void tbTabulon::PasteArrayElements(int32_t column, int32_t row, VArrayValue& values, bool horizontal, bool asValues,
                                   bool takeValues, bool longsAsTimes, bool formulasAllowed)
{
    const int32_t count = values.GetCount();
    // Each element is read from the array only when its cell is due. With `takeValues` the
    // pictures leave the array one by one as the paste goes on, so the caller can't count on them
    // afterwards.
    PasteElements(*this, column, row, count, HeldBytesOfArray(values, count), horizontal, asValues, formulasAllowed,
                  [&](int32_t index) { return ElementValue(values, index, takeValues, longsAsTimes); });
}

bool PasteHostArray(tbTabulon& view, int32_t column, int32_t row, const VariableBlock& values, bool horizontal,
                    bool asValues, bool longsAsTimes, bool formulasAllowed)
{
    if (!IsReadByElement(values.type)) {
        // Numbers, dates and booleans take less room in a copy than in their cells.
        const std::unique_ptr<VValue> value = VEngine::VariableToValue(values);
        // A variable that turns into no array value gives null here, and the caller is told false
        // before anything in the view has changed.
        auto* const array = dynamic_cast<VArrayValue*>(value.get());
        // The array is a copy owned by this function, so its values may be taken rather than
        // cloned.
        if (array)
            view.PasteArrayElements(column, row, *array, horizontal, asValues, true, longsAsTimes, formulasAllowed);
        return array != nullptr;
    }
    const int32_t count = VEngine::GetArrayCount(values);
    PasteElements(view, column, row, count, HeldBytesOfHostArray(values, count), horizontal, asValues, formulasAllowed,
                  [&](int32_t index) { return HostElementValue(values, index); });
    // True says that the array's type is one that gives values, not that a cell was filled: an
    // empty array or a start outside the grid also ends here.
    return true;
}

double HeldBytesOfHostArray(const VariableBlock& values, int32_t count)
{
    // The default count of INT32_MAX stands for the whole array.
    count = std::min(count, VEngine::GetArrayCount(values));
    double held = 0;
    if (values.type == TypeKind::kTextArray) {
        const std::span<const TextBlock> texts = ElementsOf<const TextBlock>(values.array);
        // Element 0 of the span is passed over, as the elements are counted from 1. The second
        // test keeps the index inside the span if it is shorter than the count.
        for (int32_t index = 1; index <= count && static_cast<size_t>(index) < texts.size(); ++index) {
            const std::string_view bytes = platform::HandleText(AsHandle(texts[index].handle));
            // The length is taken as an unsigned 16-bit number, and substr stops at the end of the
            // bytes if the length goes beyond them.
            held += double(HeldBytesOfHostText(bytes.substr(0, static_cast<uint16_t>(texts[index].length))));
        }
    } else if (values.type == TypeKind::kStringArray) {
        // One text serves for all the elements, so counting holds a single element at a time.
        VText text;
        for (int32_t index = 1; index <= count; ++index) {
            GetArrayString(text, values, index);
            held += double(HeldBytesOfText(text));
        }
    } else if (values.type == TypeKind::kPictureArray) {
        const std::span<void* const> pictures = ElementsOf<void* const>(values.array);
        for (int32_t index = 1; index <= count && static_cast<size_t>(index) < pictures.size(); ++index)
            held += double(platform::GetHandleSize(AsHandle(pictures[index])));
    }
    // Arrays of other types fall through with 0, as their values lie in the cells themselves.
    return held;
}

void tbTabulon::ImportFields(int16_t masterTable, const VArrayWord& tables, const VArrayWord& fields)
{
    // Reads the given fields of the master table's selected records in one request and lays them
    // side by side from the current cell, one column a field and one row a record.
    const int32_t records = gEngine->CountSelectedRecords(masterTable);
    if (records < 1)
        return;
    VSelectionToArrayRequest request(masterTable);
    // The shorter list decides, so a table without a field, or a field without a table, is left
    // out.
    const int32_t pairs = std::min(tables.GetCount(), fields.GetCount());
    for (int32_t pair = 1; pair <= pairs; ++pair)
        request.AddField(tables.GetWord(pair), fields.GetWord(pair));
    const VHandle result = request.Run(1, records);
    if (!result)
        return;
    // The host's answer goes back however the paste ends.
    struct Disposer {
        VHandle result;
        ~Disposer() { VSelectionToArrayRequest::DisposeData(result); }
    } disposer{result};
    int32_t startColumn = 0;
    int32_t startRow = 0;
    GetCurrentCell(startColumn, startRow);
    std::vector<ArrayStart> starts;
    for (int32_t pair = 1; pair <= pairs; ++pair)
        starts.push_back({startColumn + pair - 1, startRow});
    // Describes the array of one pair inside the host's answer. It is asked once for the count and
    // again for the paste, so the answer must stay until both are done.
    const auto field = [&](int32_t pair) {
        VariableBlock variable{};
        VSelectionToArrayRequest::GetNthArray(result, pair, variable.type, variable.array);
        return variable;
    };
    const VCellRangeList bands = ArrayBands(starts, records, false);
    double held = 0;
    // Only the elements that reach the grid are counted. With 100 rows and a start at row 98 these
    // are 3; the lower bound of 0 covers a start below the last row.
    for (int32_t pair = 1; pair <= pairs; ++pair)
        held += HeldBytesOfHostArray(field(pair), std::max(GetCellRowCount() - startRow + 1, 0));
    // All the fields are checked together before the first goes in. The check inside each paste
    // sees one field alone and would let the first ones in before a later one is refused.
    CheckRoomForSeries(*this, bands, held);
    // One field that fails part-way puts back the others too.
    ChangeOrPutBack(*this, bands, [&] {
        for (int32_t pair = 1; pair <= pairs; ++pair) {
            // The host gives times as longs, so the field's own kind has to tell whether the longs
            // become hours.
            const bool times = gEngine->GetFieldKind(tables.GetWord(pair), fields.GetWord(pair)) == TypeKind::kTime;
            // A field that gives no values raises an alert and the loop goes on with the next,
            // whereas an exception leaves the loop and puts all the bands back. The last false
            // keeps texts that begin with "=" from becoming formulas.
            if (!PasteHostArray(*this, startColumn + pair - 1, startRow, field(pair), false, false, times, false))
                AlertLanguageError(kImportRefused);
        }
    });
    SetDirty(true);
}

void tbTabulon::FreezeRefs()
{
    const StUndoGroup group(*this);
    // Every value is read and every cell that takes one is made before the first change. The cells go in one by
    // one, each keeping what it replaces until all are in, so that a failure puts those back; the linked range goes
    // last, by steps that need no memory.
    struct Frozen {
        int32_t column;
        int32_t row;
        std::unique_ptr<tbCellData> data;
    };
    std::vector<Frozen> frozen;
    for (tbCellDataIterator cells(*this, tbRange::WholeSheet()); tbCellData* data = cells.Next();) {
        // Only cells with a formula or a link are replaced. Their values are computed while all
        // the other formulas and links are still in place.
        if (data->IsAFormula() || data->IsLinked())
            frozen.push_back(
                {cells.GetColumn(), cells.GetRow(),
                 std::make_unique<tbCellValue>(data->GetValueClone(*this, cells.GetColumn(), cells.GetRow()))});
    }
    // This second owner keeps the range alive through the whole method, even after the document's
    // own pointer is reset.
    const std::shared_ptr<tbLinkedRange> range = fLinkedRange;
    std::vector<tbLinkedColumn*> columns;
    if (range) {
        columns = range->GetLinkedColumns();
        const int32_t first = range->GetFirstRow();
        // With a first row of 2 and 10 rows the last is 11. An empty range gives a last row before
        // the first, so the reserve adds 0 and the loops below do nothing.
        const int32_t last = range->GetFirstRow() + range->GetRowCount() - 1;
        frozen.reserve(frozen.size() + columns.size() * static_cast<size_t>(std::max(last - first + 1, 0)));
        // The cache spans all the rows while the columns are read, and has to be reset on both
        // ways out, by the handler as well as after the loops.
        range->SetGlobalCache(*this, 1, range->GetRowCount());
        try {
            for (tbLinkedColumn* column : columns) {
                // The loop runs over sheet rows, but a column counts its own from 1: with a first
                // row of 2, sheet row 5 is row 4 of the range.
                for (int32_t row = first; row <= last; ++row)
                    frozen.push_back(
                        {column->GetColumn(), row,
                         std::make_unique<tbCellValue>(column->GetRowValue(*this, row - first + 1, *range))});
            }
        } catch (...) {
            range->ResetGlobalCache();
            throw;
        }
        range->ResetGlobalCache();
    }

    // Counts the cells already exchanged, which is what the handler needs to know to put back
    // those and no others.
    size_t done = 0;
    try {
        for (; done < frozen.size(); ++done) {
            Frozen& cell = frozen[done];
            // The new value takes over the style of the cell it replaces, so freezing changes what
            // a cell holds and not how it looks.
            if (const tbCellData* old = GetCellData(cell.column, cell.row))
                cell.data->SetStyle(old->GetStyle());
            // The exchange hands back the old data, which stays in the same entry. Calling it
            // again with that entry restores the cell.
            cell.data = ExchangeCellData(cell.column, cell.row, std::move(cell.data));
        }
    } catch (...) {
        // Going backwards matters if a cell is listed twice, once from the grid and once from a
        // linked column: the first exchange is undone last, and the oldest data ends up in the
        // cell.
        while (done > 0) {
            Frozen& cell = frozen[--done];
            cell.data = ExchangeCellData(cell.column, cell.row, std::move(cell.data));
        }
        throw;
    }

    if (range) {
        for (tbLinkedColumn* column : columns) {
            // The column's number is read before the column is given up, since the header lookup
            // and the check of the grid column still need it.
            const int32_t gridColumn = column->GetColumn();
            column->StopNotifying(GetPlugIn());
            range->ForgetLinkedColumn(column);
            // The header lets go of its linked column only if it is this very one.
            if (tbColHeader* header = FindColHeader(gridColumn); header && header->GetLinkedColumn() == column)
                tbLinkedRange::Retire(header->ForgetLinkedColumn());
            CheckDeleteVCellColumn(gridColumn);
        }
        // The range is disposed of while the document still points to it, and the pointer is
        // cleared after that.
        range->DoDispose(*this);
        fLinkedRange.reset();
    }
    GetPictureList().DoFreezeReferences(true);
    SetDirtyDocument(true);
    SetDirty(true);
}

void tbTabulon::AutoSizeRows(int32_t first, int32_t count, int16_t extra)
{
    StSkipReset batch(*this);
    // Runs from the last row up to the first, in 64 bits so that the sum can't overflow: first 5
    // and count 3 give rows 7, 6 and 5. A count of 0 does nothing in the loop.
    for (int64_t row = int64_t{first} + count - 1; row >= first; --row) {
        const auto line = static_cast<int32_t>(row);
        // The margin is added before the cap, so the height stays within kLargestCellSize with the
        // margin included.
        const int32_t height = std::min(GetRowMinHeight(line, 1, kOpenBound) + extra, int32_t{kLargestCellSize});
        SetRowHeight(height, line, RedrawMode::kInvalidate);
    }
    // The batch is closed before the change is announced, once for all the rows.
    batch.Close();
    DoRowsHeightChanged(RedrawMode::kInvalidate);
}

void tbTabulon::AutoSizeCols(int32_t first, int32_t count, int16_t extra)
{
    StSkipReset batch(*this);
    // The same walk as in AutoSizeRows, from the last column to the first.
    for (int64_t column = int64_t{first} + count - 1; column >= first; --column) {
        const auto line = static_cast<int32_t>(column);
        SetColWidth(static_cast<int16_t>(GetColMinWidth(line, 1, kOpenBound) + extra), line, RedrawMode::kInvalidate);
    }
    batch.Close();
    DoColsWidthChanged(RedrawMode::kInvalidate);
}

void tbTabulon::SetSelectedColsWidth(int32_t width)
{
    // Each span of columns keeps the undo of its widths, whatever they are, as runs of alike columns; widths that
    // can't be set whole are taken back, with undo or without. Over whole rows the width becomes the default one, and
    // that of each column that has something of its own.
    const StKeptLineSizes kept = KeepSelectedLines(true);
    const StUndoGroup group(*this, TBUndoName::kColumnWidth);
    StSkipReset batch(*this);
    if (IsFullRowSelected()) {
        // Each undo is recorded before its change, while the old widths can still be read. The
        // default width has a record of its own because it belongs to no column of the grid.
        RecordUndo<tbUndoColumnWidths>(1, GetCellColCount());
        SetColsWidth(width, 1, GetCellColCount(), true, RedrawMode::kNone);
        RecordUndo<tbUndoColumnWidth>(kDefaultLine);
        SetColWidth(width, kDefaultLine, RedrawMode::kInvalidate);
    } else {
        for (const VCellRange& range : GetSelection()) {
            // A selected range may reach past the last column, so it is cut there, and one that
            // lies wholly beyond is skipped.
            const int32_t right = std::min(range.GetRight(), GetCellColCount());
            if (range.GetLeft() > right)
                continue;
            RecordUndo<tbUndoColumnWidths>(range.GetLeft(), right);
            SetColsWidth(width, range.GetLeft(), right, false, RedrawMode::kNone);
        }
    }
    batch.Close();
    DoColsWidthChanged(RedrawMode::kInvalidate);
    // The width is kept with the command, so that repeating it needs no new input.
    SetRepeatCommand(kSetColumnsWidthCommand, std::make_unique<VLong>(width));
}

void tbTabulon::SetPrintRanges()
{
    tbPrintSettings& settings = GetPrinterSettings();
    // The selection replaces the earlier ranges rather than adding to them; with nothing selected,
    // none are left.
    settings.ClearRanges();
    for (const VCellRange& range : GetSelection())
        settings.AddRange(tbRange(range));
}

void tbTabulon::ClearPrintRanges()
{
    GetPrinterSettings().ClearRanges();
}

bool tbTabulon::IsPrintRangesEmpty() const
{
    return GetPrinterSettings().GetRanges().GetCount() == 0;
}

void tbTabulon::SetExportRanges()
{
    // As with the print ranges, the old list is emptied first.
    fExportRanges->Destroy(ListDestroy::kDestroy);
    for (const VCellRange& range : GetSelection())
        fExportRanges->Add(tbRange(range));
}

void tbTabulon::ShowExportRanges()
{
    // The old selection has to go first, since each range below is added to what is selected.
    DeSelectAll(kAutoCell, kAutoCell, true);
    // The loop walks a copy, so it doesn't depend on the document's list while the selection
    // changes.
    const tbRangeList ranges = *fExportRanges;
    for (const tbRange& range : ranges)
        SelectCellRange(range.ToVCellRange(), CellSelectionAction::kAdd, kAutoCell, kAutoCell, true);
    // Without export ranges the selection stays cleared and the view is not moved.
    if (ranges.GetCount() > 0)
        ShowCurrentCell(ShowCellKind::kNearest, false, RedrawMode::kInvalidate);
}
