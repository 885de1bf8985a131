// The commands that move series of values between the cells and the host: arrays, the fields of a selection, and
// quick reports. Every check comes before a cell changes; bounds are checked in 64 bits.
#include "area/tbAreaCommandContext.h"
#include "area/tbPackage.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayValue.h"
#include "gridview/selection/KeptSelection.h"
#include "host/VEngine.h"
#include "host/requests/VEngineReport.h"
#include "host/requests/VSelectionToArrayRequest.h"
#include "model/document/HostArrays.h"
#include "model/undo/BlockSnapshot.h"
#include "model/undo/tbUndoMgr.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using enum TBLanguageErrorKind;

// The host's statistics, and the kinds of rows of its quick reports.
constexpr int32_t kNoStatistic = -1;
constexpr int32_t kSumStatistic = 0;
constexpr int32_t kAverageStatistic = 1;
constexpr int32_t kLastStatistic = 4;
constexpr int32_t kGrandTotalRow = -1;
constexpr int32_t kDetailRows = -2;
constexpr int32_t kHeaderRow = -3;
/// Show modes: the totals alone, or the records with the break value once or on every row.
constexpr int32_t kTotalsOnly = 0;
constexpr int32_t kDetailsOnce = 2;

bool IsPastable(TypeKind type)
{
    return (type >= TypeKind::kRealArray && type <= TypeKind::kPictureArray) || type == TypeKind::kStringArray
           || type == TypeKind::kBooleanArray;
}

bool IsFillable(TypeKind type)
{
    return (type >= TypeKind::kRealArray && type <= TypeKind::kTextArray) || type == TypeKind::kStringArray
           || type == TypeKind::kBooleanArray;
}

/// A series of `count` cells from the start cell, along the row or down the column, must lie in the sheet. The far
/// bound that the checks let through names no start cell here.
void CheckSeries(const tbAreaCommandContext& view, bool down, int32_t column, int32_t row, int64_t count)
{
    if (!down) {
        view.Require(column >= 1 && column != kOpenBound && column + count - 1 <= view->GetCellColCount(), kBadColumn);
        view->CheckRow(row);
        view.Require(row != kOpenBound, kBadRow);
    } else {
        view->CheckColumn(column);
        view.Require(column != kOpenBound, kBadColumn);
        view.Require(row >= 1 && row != kOpenBound && row + count - 1 <= view->GetCellRowCount(), kBadRow);
    }
}

void CheckTable(const tbAreaCommandContext& view, int32_t table)
{
    view.Require(table >= 1 && table <= gEngine->CountTables(), kUnknownTable);
}

/// The kinds of field that cells can show; 11 is a time.
void CheckFieldKind(const tbAreaCommandContext& view, TypeKind kind, bool unknownIsUndefined)
{
    switch (kind) {
    case TypeKind::kAlpha:
    case TypeKind::kReal:
    case TypeKind::kText:
    case TypeKind::kDate:
    case TypeKind::kBoolean:
    case TypeKind::kInteger:
    case TypeKind::kLongint:
    case TypeKind::kTime: return;
    case TypeKind::kUndefined: view.Require(false, kUndefinedField); return;
    case TypeKind::kUnknown: view.Require(false, unknownIsUndefined ? kUndefinedField : kBadFieldType); return;
    default: view.Require(false, kBadFieldType);
    }
}

/// The request's result, freed with the holder.
class StSelectionResult {
public:
    explicit StSelectionResult(VHandle result)
        : fResult(result)
    {
    }
    StSelectionResult(const StSelectionResult&) = delete;
    ~StSelectionResult() { VSelectionToArrayRequest::DisposeData(fResult); }

    bool IsEmpty() const { return !fResult; }
    /// The array as the host holds it.
    VariableBlock GetArray(int32_t n) const
    {
        VariableBlock variable{};
        VSelectionToArrayRequest::GetNthArray(fResult, n, variable.type, variable.array);
        return variable;
    }

private:
    VHandle fResult;
};

/// A number that isn't finite has no place in a cell.
bool HoldsOnlyFiniteNumbers(const VariableBlock& values)
{
    for (int32_t index = 1; values.type == TypeKind::kRealArray && index <= VEngine::GetArrayCount(values); ++index) {
        if (!std::isfinite(VEngine::GetArrayReal(values, index)))
            return false;
    }
    return true;
}

/// A paste records no undo, and marks the cells that read the series: what fails part-way, up to the repaint that it
/// asks for, puts the series' cells back as they were.
template <class Paste>
void PasteSeries(const tbAreaCommandContext& view, int32_t column, int32_t row, int32_t count, bool alongRow,
                 Paste&& paste)
{
    const VCellRangeList bands = count > 0 ? view->ArrayBands({{column, row}}, count, alongRow) : VCellRangeList();
    ChangeOrPutBack(*view, bands, [&] {
        paste();
        view->CheckRedraw();
    });
}

} // namespace

void tbPackage::tbArrayToCells(AreaRef area, int16_t down, int32_t column, int32_t row, int16_t convert,
                               VariableBlock& values)
{
    const tbAreaCommandContext view(this, area);
    view.Require(IsPastable(values.type), kBadArrayOrBlob);
    const int32_t count = VEngine::GetArrayCount(values);
    CheckSeries(view, down != 0, column, row, count);
    // What the cells will keep of each text or picture counts too, and the host's array is read as it lies.
    view->CheckRoomForCells(count, HeldBytesOfHostArray(values));
    view.Require(HoldsOnlyFiniteNumbers(values), kValueRefused);
    PasteSeries(view, column, row, count, down == 0, [&] {
        view.Require(PasteHostArray(*view, column, row, values, down == 0, convert == 0, false, true), kBadArrayOrBlob);
    });
}

void tbPackage::tbCellsToArray(AreaRef area, int16_t down, int32_t column, int32_t row, VariableBlock& values,
                               int32_t count)
{
    const tbAreaCommandContext view(this, area);
    view.Require(count >= 1, kEmptyArray);
    CheckSeries(view, down != 0, column, row, count);
    view.Require(IsFillable(values.type), kBadArrayOrBlob);
    // The host is handed the array only once it is whole.
    view.Require(VEngine::SetArrayCount(values, 0) && VEngine::SetArrayCount(values, count), kOutOfMemory);
    const auto put = [&](int32_t cellColumn, int32_t cellRow) {
        const std::unique_ptr<VValue> value = view->GetCellValue(cellColumn, cellRow);
        if (!value)
            return;
        const int32_t index = down != 0 ? cellRow - row + 1 : cellColumn - column + 1;
        switch (values.type) {
        case TypeKind::kRealArray: VEngine::SetArrayReal(values, index, value->GetReal()); break;
        case TypeKind::kIntegerArray: VEngine::SetArrayWord(values, index, value->GetWord()); break;
        case TypeKind::kLongintArray: VEngine::SetArrayLong(values, index, value->GetLong()); break;
        case TypeKind::kDateArray: {
            DateBlock date{};
            value->ToDate(date);
            VEngine::SetArrayDate(values, index, date);
            break;
        }
        case TypeKind::kBooleanArray: VEngine::SetArrayBoolean(values, index, value->GetBoolean()); break;
        default: {
            VText text;
            value->ToString(text);
            VEngine::SetArrayString(values, index, text);
        }
        }
    };
    // Elements without a value keep the default that sizing gave them, so only the cells that hold something are
    // read, and the linked rows that the series crosses: a series to the end of the sheet costs what it holds.
    const VCellRange series =
        down != 0 ? VCellRange(column, row, column, row + count - 1) : VCellRange(column, row, column + count - 1, row);
    for (const auto [cellColumn, cellRow, cell] : view->CellsIn(series)) {
        if (!view->IsLinkedRangeCell(cellColumn, cellRow))
            put(cellColumn, cellRow);
    }
    if (view->GetLinkedRowsCount() > 0) {
        const int32_t top = std::max(series.GetTop(), view->GetFirstLinkedRow());
        const int32_t bottom = std::min(series.GetBottom(), view->GetLastLinkedRow());
        for (int32_t cellColumn = series.GetLeft(); top <= bottom && cellColumn <= series.GetRight(); ++cellColumn) {
            for (int32_t cellRow = top; view->IsLinkedRangeColumn(cellColumn) && cellRow <= bottom; ++cellRow)
                put(cellColumn, cellRow);
        }
    }
}

void tbPackage::tbFieldToCells(AreaRef area, int16_t down, int32_t column, int32_t row, int16_t plain,
                               int16_t masterTable, int16_t table, int16_t field)
{
    const tbAreaCommandContext view(this, area);
    CheckTable(view, masterTable);
    CheckTable(view, table);
    const TypeKind kind = gEngine->GetFieldKind(table, field);
    CheckFieldKind(view, kind, true);
    const int32_t records = gEngine->CountSelectedRecords(masterTable);
    view.Require(records > 0, kEmptySelection);
    CheckSeries(view, down != 0, column, row, records);

    VSelectionToArrayRequest request(masterTable);
    request.AddField(table, field);
    const StSelectionResult result(request.Run(1, records));
    view.Require(!result.IsEmpty(), kFailed);
    const VariableBlock values = result.GetArray(1);
    view.Require(VEngine::IsAnArray(values), kFailed);
    view->CheckRoomForCells(records, HeldBytesOfHostArray(values, records));
    PasteSeries(view, column, row, records, down == 0, [&] {
        view.Require(
            PasteHostArray(*view, column, row, values, down == 0, (plain & 0xFF) != 0, kind == TypeKind::kTime, true),
            kFailed);
    });
}

void tbPackage::tbFieldsToCells(AreaRef area, int16_t down, VariableBlock& columns, VariableBlock& rows,
                                VariableBlock& plain, int16_t masterTable, VariableBlock& tables, VariableBlock& fields)
{
    const tbAreaCommandContext view(this, area);
    CheckTable(view, masterTable);
    const int32_t records = gEngine->CountSelectedRecords(masterTable);
    view.Require(records > 0, kEmptySelection);
    for (const VariableBlock* array : {&tables, &fields, &plain, &columns, &rows})
        view.Require(VEngine::IsNumericArray(*array), kBadArrayType);
    const int32_t count = VEngine::GetArrayCount(columns);
    view.Require(count >= 1, kEmptyArray);
    view.Require(VEngine::GetArrayCount(rows) == count, kArraySizesDiffer);
    view.Require(VEngine::GetArrayCount(plain) >= count, kArraySizesDiffer);
    view.Require(VEngine::GetArrayCount(tables) == count, kArraySizesDiffer);
    view.Require(VEngine::GetArrayCount(fields) >= count, kArraySizesDiffer);

    VSelectionToArrayRequest request(masterTable);
    std::vector<bool> times;
    for (int32_t index = 1; index <= count; ++index) {
        const int32_t table = VEngine::GetArrayLong(tables, index);
        const int32_t field = VEngine::GetArrayLong(fields, index);
        CheckTable(view, table);
        const TypeKind kind = field >= INT16_MIN && field <= INT16_MAX
                                  ? gEngine->GetFieldKind(static_cast<int16_t>(table), static_cast<int16_t>(field))
                                  : TypeKind::kUnknown;
        CheckFieldKind(view, kind, false);
        times.push_back(kind == TypeKind::kTime);
        CheckSeries(view, down != 0, VEngine::GetArrayLong(columns, index), VEngine::GetArrayLong(rows, index),
                    records);
        request.AddField(static_cast<int16_t>(table), static_cast<int16_t>(field));
    }

    const StSelectionResult result(request.Run(1, records));
    view.Require(!result.IsEmpty(), kFailed);
    std::vector<tbTabulon::ArrayStart> starts;
    for (int32_t index = 1; index <= count; ++index)
        starts.push_back({VEngine::GetArrayLong(columns, index), VEngine::GetArrayLong(rows, index)});
    const VCellRangeList bands = view->ArrayBands(starts, records, down == 0);
    double held = 0;
    for (int32_t index = 1; index <= count; ++index)
        held += HeldBytesOfHostArray(result.GetArray(index), records);
    CheckRoomForSeries(*view, bands, held);
    // A field that fails part-way puts back the fields before it too.
    ChangeOrPutBack(*view, bands, [&] {
        for (int32_t index = 1; index <= count; ++index)
            PasteHostArray(*view, starts[index - 1].column, starts[index - 1].row, result.GetArray(index), down == 0,
                           (VEngine::GetArrayLong(plain, index) & 0xFF) != 0, times[static_cast<size_t>(index - 1)],
                           true);
        view->CheckRedraw();
    });
}

namespace {

/// The kinds that a report can break on.
void CheckBreakKind(const tbAreaCommandContext& view, TypeKind kind, bool unknownIsUndefined)
{
    switch (kind) {
    case TypeKind::kUndefined: view.Require(false, kUndefinedField); return;
    case TypeKind::kUnknown: view.Require(false, unknownIsUndefined ? kUndefinedField : kBadFieldType); return;
    case TypeKind::kPictureField:
    case TypeKind::kSubtable:
    case TypeKind::kPicture: view.Require(false, kBadFieldType); return;
    default: view.Require(kind <= TypeKind::kTime, kBadFieldType);
    }
}

/// A value field and its statistic: numbers take every statistic, texts only the minimum, maximum and count.
void CheckValueField(const tbAreaCommandContext& view, int32_t table, int32_t field, int32_t statistic)
{
    CheckTable(view, table);
    view.Require(statistic >= kNoStatistic && statistic <= kLastStatistic, kBadStatistic);
    const TypeKind kind = field >= INT16_MIN && field <= INT16_MAX
                              ? gEngine->GetFieldKind(static_cast<int16_t>(table), static_cast<int16_t>(field))
                              : TypeKind::kUnknown;
    switch (kind) {
    case TypeKind::kUnknown:
    case TypeKind::kUndefined: view.Require(false, kUndefinedField); return;
    case TypeKind::kAlpha:
    case TypeKind::kText:
        view.Require(statistic != kSumStatistic && statistic != kAverageStatistic, kBadStatistic);
        return;
    case TypeKind::kReal:
    case TypeKind::kInteger:
    case TypeKind::kLongint:
    case TypeKind::kTime: return;
    default: view.Require(false, kBadFieldType);
    }
}

/// The first column of the report is the break field; the show mode says what else shows.
void StartReport(VEngineReport& report, int32_t breakTable, int32_t breakField, int32_t show, const VString& title)
{
    report.AddField(static_cast<int16_t>(breakTable), static_cast<int16_t>(breakField), true,
                    show == kTotalsOnly && title.IsEmpty());
    if (show == kTotalsOnly)
        report.SetRowVisible(kDetailRows, false);
    else
        report.SetShowRepeat(1, show != kDetailsOnce);
    report.SetRowVisible(kGrandTotalRow, false);
    report.SetRowVisible(kHeaderRow, false);
    report.SetCellTitle(1, 1, title);
}

/// Runs the report and pastes its text at the cell, below rows made for it when asked.
void PasteReport(const tbAreaCommandContext& view, VEngineReport& report, int32_t column, int32_t row, int32_t insert)
{
    // Rows put in among the linked rows would part the records from the cells beside them.
    view.Require((insert & 0xFF) == 0 || !view->IsLinkedRangeRow(row), kInLinkedRange);
    // The host's text is read where the host put it.
    VHandle sylk = report.RunToHandle();
    view.Require(sylk != nullptr, kFailed);
    struct Disposer {
        VHandle handle;
        ~Disposer() { gMemory->DisposeHandle(handle); }
    } disposer{sylk};
    // The paste selects the report's cells. A report that fails leaves the selection and the current cell as they
    // were, once what it inserted and pasted has been taken back, which makes the cells that it gives back current.
    const StKeptSelection selection(*view);
    const StUndoGroup group(*view);
    if ((insert & 0xFF) != 0) {
        VHandleStream stream(&sylk);
        VCellRange range;
        if (stream.OpenReading() == kNoError) {
            tbTabulon::ReadSylkDocumentDataRange(&stream, range, column - 1, row - 1);
            stream.CloseReading();
            if (range.GetBottom() >= range.GetTop()) {
                // The rows for the report would push the sheet's last ones off it.
                const int32_t count = range.GetBottom() - range.GetTop() + 1;
                view.Require(view->HasRoomForLines(false, count), kBadCount);
                view->InsertRows(row, count, true);
            }
        }
    }
    view.Require(!view->PasteSylkDocument(sylk, column, row, true), kFailed);
}

} // namespace

void tbPackage::tbReportOne(AreaRef area, int32_t column, int32_t row, int32_t masterTable, int32_t breakTable,
                            int32_t breakField, int32_t statistic, int32_t table, int32_t field, int32_t insert,
                            int32_t show, const VString& title)
{
    const tbAreaCommandContext view(this, area);
    CheckSeries(view, true, column, row, 1);
    CheckTable(view, masterTable);
    CheckTable(view, breakTable);
    CheckBreakKind(view, gEngine->GetFieldKind(static_cast<int16_t>(breakTable), static_cast<int16_t>(breakField)),
                   false);
    CheckValueField(view, table, field, statistic);

    VEngineReport report(static_cast<int16_t>(masterTable));
    StartReport(report, breakTable, breakField, show, title);
    report.AddField(static_cast<int16_t>(table), static_cast<int16_t>(field), false, false);
    report.AddStatistics(2, 1, statistic);
    PasteReport(view, report, column, row, insert);
}

void tbPackage::tbReportMany(AreaRef area, int32_t column, int32_t row, int32_t masterTable, int32_t breakTable,
                             int32_t breakField, VariableBlock& statistics, VariableBlock& tables,
                             VariableBlock& fields, int32_t insert, int32_t show, const VString& title)
{
    const tbAreaCommandContext view(this, area);
    CheckSeries(view, true, column, row, 1);
    CheckTable(view, masterTable);
    CheckTable(view, breakTable);
    CheckBreakKind(view, gEngine->GetFieldKind(static_cast<int16_t>(breakTable), static_cast<int16_t>(breakField)),
                   true);
    view.Require(VEngine::IsNumericArray(tables), kNumericArrayExpected);
    const int32_t count = VEngine::GetArrayCount(tables);
    view.Require(count >= 1, kEmptyArray);
    view.Require(VEngine::IsNumericArray(fields) && VEngine::IsNumericArray(statistics), kNumericArrayExpected);
    view.Require(VEngine::GetArrayCount(fields) == count && VEngine::GetArrayCount(statistics) == count,
                 kArraySizesDiffer);
    for (int32_t index = 1; index <= count; ++index)
        CheckValueField(view, VEngine::GetArrayLong(tables, index), VEngine::GetArrayLong(fields, index),
                        VEngine::GetArrayLong(statistics, index));

    VEngineReport report(static_cast<int16_t>(masterTable));
    StartReport(report, breakTable, breakField, show, title);
    for (int32_t index = 1; index <= count; ++index)
        report.AddField(static_cast<int16_t>(VEngine::GetArrayLong(tables, index)),
                        static_cast<int16_t>(VEngine::GetArrayLong(fields, index)), false, false);
    for (int32_t index = 1; index <= count; ++index) {
        if (const int32_t statistic = VEngine::GetArrayLong(statistics, index); statistic != kNoStatistic)
            report.AddStatistics(index + 1, 1, statistic);
    }
    PasteReport(view, report, column, row, insert);
}
