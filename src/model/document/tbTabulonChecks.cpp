// The checks that language commands run on their arguments, and the extent of what the sheet holds.
#include "core/streams/VStream.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellDataIterator.h"
#include "model/cells/tbCellValue.h"
#include "model/document/ErrorAlerts.h"
#include "model/linked/tbLinkedRange.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"
#include "platform/base/Saturate.h"
#include "platform/memory/Room.h"

#include <algorithm>
#include <optional>

namespace {

// kOpenBound as the last bound passes whatever the count is. With a count of 10, 3 to 10 passes, 3
// to 11 fails and 5 to 4 fails.
bool IsSpan(int32_t first, int32_t last, int32_t count)
{
    return first >= 1 && last >= first && (last == kOpenBound || last <= count);
}

/// What storing one more cell may take: a number cell keeps about 113 bytes of heap, and its undo record and its share
/// of the column's indexes come on top.
constexpr int64_t kBytesPerCell = 192;
/// A column or row with a size of its own keeps about 145 bytes of heap, and the undo of a change to it about 40.
constexpr int64_t kBytesPerLine = 192;

/// Counts what is written to it, and keeps none of it.
class ByteCounter final : public VStream {
public:
    VError OpenReading() override { return fError = kErrCannotRead; }
    VError OpenWriting() override
    {
        // Each opening starts the count again from zero, and closing leaves the count as it is.
        fPosition = fEnd = 0;
        return fError = kNoError;
    }
    VError CloseReading() override { return fError = kErrNotOpen; }
    VError CloseWriting(bool = true) override { return fError = kErrNotOpen; }
    VError PutData(const void*, uint32_t count) override
    {
        fPosition += count;
        // The end is the furthest point written, so bytes written over earlier ones are not
        // counted twice: after 100 bytes, a return to position 0 and 4 more bytes, the end is
        // still 100.
        fEnd = std::max(fEnd, fPosition);
        return kNoError;
    }
    VError GetData(void*, uint32_t* count) override
    {
        *count = 0;
        return kErrCannotRead;
    }
    // The interface reports sizes in 32 bits, so large counts are capped here; Counted() gives the
    // full 64-bit figure.
    int32_t GetSize() override { return Saturate<int32_t>(fEnd); }
    int32_t GetPos() override { return Saturate<int32_t>(fPosition); }
    VError SetSize(uint32_t size) override
    {
        fEnd = size;
        // The position may not stay beyond a shortened end.
        fPosition = std::min(fPosition, fEnd);
        return kNoError;
    }
    VError SetPos(uint32_t position) override
    {
        // Moving past the end does not grow the count; only the next write does.
        fPosition = position;
        return kNoError;
    }
    int32_t FindByte(char) override { return 0; }
    int32_t FindWord(int16_t) override { return 0; }
    int32_t FindLong(int32_t) override { return 0; }

    int64_t Counted() const { return fEnd; }

private:
    int64_t fPosition = 0;
    int64_t fEnd = 0;
};

} // namespace

void tbTabulon::CheckRoomForCells(int64_t cells, double heldBytes)
{
    // The sum is made in double, so a huge number of cells can't overflow the product. A million
    // cells with nothing held need 192,000,000 bytes. A negative heldBytes counts as 0, and
    // without cells nothing is checked, whatever heldBytes says.
    if (cells > 0 && double(cells) * kBytesPerCell + std::max(heldBytes, 0.0) > double(platform::RoomToAllocate()))
        ThrowError(TBLanguageErrorKind::kOutOfMemory);
}

// A text is measured by its length alone. Any other content is streamed into a ByteCounter, so its
// size is that of its stored form, found without keeping a copy in memory.
int64_t tbTabulon::HeldBytes(const tbCellData& data)
{
    // A text keeps a byte a character, two for one beyond U+00FF, where its stored form writes UTF-16.
    if (data.IsAValue()) {
        if (const std::optional<TextChars> text = static_cast<const tbCellValue&>(data).GetText())
            return int64_t{text->GetLength()} * (text->Wide().empty() ? 1 : 2);
    }
    ByteCounter counter;
    counter.OpenWriting();
    data.ToStream(&counter);
    return counter.Counted();
}

void tbTabulon::CheckRoomForLines(int64_t lines)
{
    // Dividing the room instead of multiplying the lines keeps a huge argument from overflowing.
    // With 1920 bytes of room, 10 lines pass and 11 throw.
    if (lines > 0 && lines > platform::RoomToAllocate() / kBytesPerLine)
        ThrowError(TBLanguageErrorKind::kOutOfMemory);
}

bool tbTabulon::HasRoomForLines(bool columns, int64_t count) const
{
    // The count is compared with what is left below the limit, because adding it to the present
    // count could overflow. Filling the sheet exactly to the limit is allowed.
    return count <= int64_t{kMostSheetLines} - (columns ? GetCellColCount() : GetCellRowCount());
}

// Passing kNone only resets the last error and returns. Any other error is stored first, together
// with its area, and then thrown, so both can still be read after the exception is caught.
void tbTabulon::ThrowError(TBLanguageErrorKind error)
{
    fLastError = error;
    if (error == TBLanguageErrorKind::kNone)
        return;
    gSheetPackage->SetLastErrorArea(fArea);
    throw error;
}

// Throws when there is no area or a language command is running. Otherwise it shows an alert and
// returns, so a caller must not take the code after this call to be unreachable.
void tbTabulon::ReportRefusal(TBLanguageErrorKind error, int16_t message)
{
    if (!fArea || fArea->IsLanguageCall())
        ThrowError(error);
    AlertLanguageError(error, message);
}

// Because the test goes through IsSpan, kOpenBound passes as a column here, and as a row in
// CheckRow. CheckCell compares with the counts directly and makes no such exception.
void tbTabulon::CheckColumn(int32_t column)
{
    if (!IsSpan(column, column, GetCellColCount()))
        ThrowError(TBLanguageErrorKind::kBadColumn);
}

void tbTabulon::CheckRow(int32_t row)
{
    if (!IsSpan(row, row, GetCellRowCount()))
        ThrowError(TBLanguageErrorKind::kBadRow);
}

void tbTabulon::CheckCell(int32_t column, int32_t row)
{
    if (column < 1 || column > GetCellColCount())
        ThrowError(TBLanguageErrorKind::kBadColumn);
    if (row < 1 || row > GetCellRowCount())
        ThrowError(TBLanguageErrorKind::kBadRow);
}

// Columns are checked before rows, so a range that is wrong in both reports kBadColumn. Either end
// may be kOpenBound.
void tbTabulon::CheckRange(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (!IsSpan(left, right, GetCellColCount()))
        ThrowError(TBLanguageErrorKind::kBadColumn);
    if (!IsSpan(top, bottom, GetCellRowCount()))
        ThrowError(TBLanguageErrorKind::kBadRow);
}

void tbTabulon::CheckTabulon()
{
    if (!IsTabulon())
        ThrowError(TBLanguageErrorKind::kNotASpreadsheet);
}

tbRange tbTabulon::GetSheetRange() const
{
    return {1, 1, GetCellColCount(), GetCellRowCount()};
}

// The column and the row are found independently and need not belong to one cell: values at column
// 1, row 10 and at column 3, row 2 give column 3, row 10. Both are 0 when nothing is found.
bool tbTabulon::GetLastValuedCell(int32_t& column, int32_t& row, const VCellRange* range) const
{
    column = row = 0;
    const tbRange bounds = range ? tbRange(*range) : tbRange::WholeSheet();
    for (const auto [position, record] : *GetCellColsList()) {
        const VIndexedList* cells = static_cast<const VCellColumn*>(record)->GetCellsList();
        if (!cells || position < bounds.GetLeft() || position > bounds.GetRight())
            continue;
        // Previous() looks before the index it gets and moves it to the entry found, so the search
        // starts one past the bottom: for a bottom of 20 it starts at 21. Capping at kOpenBound -
        // 1 first keeps the addition from going beyond kOpenBound.
        int32_t last = std::min(bounds.GetBottom(), kOpenBound - 1) + 1;
        const VObject* cell = cells->Previous(last);
        // A stored cell can be empty, so the walk goes on upwards until it meets a value or leaves
        // the range at its top.
        while (cell && last >= bounds.GetTop() && static_cast<const tbCellData*>(cell)->IsEmpty())
            cell = cells->Previous(last);
        if (cell && last >= bounds.GetTop()) {
            // The column is simply overwritten, which relies on the list giving its columns in
            // ascending order. The row needs the maximum, since an earlier column may reach
            // further down.
            column = position;
            row = std::max(row, last);
        }
    }
    if (fLinkedRange) {
        column = std::max(column, fLinkedRange->GetLastColumn());
        row = std::max(row, GetLastLinkedRow());
    }
    return row > 0;
}

// The column and row found for values are handed on to the pictures and then to the edges, so the
// order of the calls matters. With a range the answer is true even if the range holds nothing.
bool tbTabulon::GetLastPrintableCell(int32_t& column, int32_t& row, const VCellRange* range) const
{
    const bool valued = GetLastValuedCell(column, row, range);
    fPictures->GetLastPrintableCell(*this, column, row, range);
    fEdgeList->GetLastPrintableCell(*this, column, row, range);
    return valued || range || fPictures->GetCount() > 0 || !fEdgeList->IsEmpty();
}

bool tbTabulon::GetLastUsedCell(int32_t& column, int32_t& row) const
{
    // The result is left aside on purpose: a sheet without values may still have pictures or
    // edges, so only the final column and row decide.
    GetLastValuedCell(column, row);
    fPictures->GetLastPrintableCell(*this, column, row, nullptr);
    fEdgeList->GetLastPrintableCell(*this, column, row, nullptr, false);
    return column > 0 && row > 0;
}

tbRange tbTabulon::GetEffectiveRange(const tbRange& range)
{
    // The bounds start inside out, so that the first value sets all four sides. On a sheet of 10
    // columns and 20 rows, a first value at column 3, row 5 gives 3, 5, 3, 5. If no value is
    // found, these starting bounds are returned.
    tbRange bounds(GetCellColCount(), GetCellRowCount(), 1, 1);
    const auto include = [&](int32_t column, int32_t row) {
        if (!GetCellValue(column, row))
            return false;
        bounds.SetFrom(std::min(bounds.GetLeft(), column), std::min(bounds.GetTop(), row),
                       std::max(bounds.GetRight(), column), std::max(bounds.GetBottom(), row));
        return true;
    };

    for (tbCellDataIterator cells(*this, range); cells.Next();) {
        // A cell already inside the bounds can't widen them, so its value is not fetched.
        if (!bounds.Contains(cells.GetColumn(), cells.GetRow()))
            include(cells.GetColumn(), cells.GetRow());
    }
    if (fLinkedRange) {
        tbRange linked(1, GetFirstLinkedRow(), fLinkedRange->GetLastColumn(), GetLastLinkedRow());
        linked.Intersect(range);
        for (int32_t column = linked.GetLeft(); !linked.IsEmpty() && column <= linked.GetRight(); ++column) {
            if (!IsLinkedRangeColumn(column))
                continue;
            int32_t top = linked.GetTop();
            // Only the outermost values of a column matter, so it is searched from both ends. With
            // rows 2 to 100 and values in 5, 50 and 90, this loop stops at 5 and the next at 90;
            // row 50 is never read.
            while (top <= linked.GetBottom() && !include(column, top))
                ++top;
            // Row top is already included, so the search stops above it. If the column had no
            // value, top has passed the bottom and this loop does not run.
            for (int32_t bottom = linked.GetBottom(); bottom > top && !include(column, bottom);)
                --bottom;
        }
    }
    return bounds;
}
