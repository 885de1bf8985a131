/*
 * Merges the columns of a range into one walk by means of a heap that holds at most one waiting
 * cell for each column. The constructor opens a buffer for each column found, StartWalk puts in
 * each column's first cell, and the walk then takes the lowest row and puts back that column's
 * next cell. Once the walk is over, the join makes room in the stream and closes each buffer
 * before its bytes are appended.
 */
#include "persistence/cellstream/ColumnBands.h"

#include "gridview/cells/VCellColumn.h"
#include "model/tbTabulon.h"

#include <algorithm>

namespace {

/// Orders the heap of waiting cells so that its front is the lowest row.
constexpr auto kLowerRowFirst = [](const auto& a, const auto& b) {
    // The standard heap keeps its greatest element in front, so the comparison is turned round. In
    // one row the lower part, which is the column further left, comes first.
    return a.row > b.row || (a.row == b.row && a.part > b.part);
};

} // namespace

ColumnBands::ColumnBands(const tbTabulon& view, const tbRange& range, VStream& stream, int32_t bandRows)
    : fRange(range)
    , fStream(stream)
    , fBandRows(std::max(bandRows, 1))
{
    CpuKind source = kCpuNative;
    CpuKind target = kCpuNative;
    stream.GetCpuKind(source, target);
    const VIndexedList& columns = *view.GetCellColsList();
    for (int32_t column = std::max(range.GetLeft(), 1) - 1; const VObject* record = columns.Next(column);) {
        if (column > range.GetRight())
            break;
        fParts.push_back({static_cast<const VCellColumn*>(record), column, std::make_unique<ChunkStream>()});
        fParts.back().stream->OpenWriting();
        // The join copies raw bytes, so the buffer must have the stream's byte order before the
        // first record.
        fParts.back().stream->SetCpuKind(source, target);
    }
}

void ColumnBands::NextCell(const VCellColumn* column, int32_t& row, VCell*& cell)
{
    column->GetLowerCell(row, cell, row);
}

void ColumnBands::StartWalk()
{
    fWaiting.clear();
    fWaiting.reserve(fParts.size());
    for (size_t part = 0; part < fParts.size(); ++part) {
        // The search looks below the row it is given, so it starts one above the top.
        int32_t row = std::max(fRange.GetTop(), 1) - 1;
        VCell* cell = nullptr;
        NextCell(fParts[part].column, row, cell);
        Wait(part, cell, row);
    }
}

void ColumnBands::Wait(size_t part, VCell* cell, int32_t row)
{
    if (!cell || row > fRange.GetBottom())
        return;
    fWaiting.push_back({row, part, cell});
    std::ranges::push_heap(fWaiting, kLowerRowFirst);
}

ColumnBands::Waiting ColumnBands::TakeFirst()
{
    std::ranges::pop_heap(fWaiting, kLowerRowFirst);
    const Waiting first = fWaiting.back();
    fWaiting.pop_back();
    return first;
}

int32_t ColumnBands::BandEnd(int32_t top) const
{
    // The last row counts: from row 5, a band of 320 rows ends at 324. The 64-bit sum cannot
    // overflow near the largest row.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{top} + fBandRows - 1, fRange.GetBottom()));
}

void ColumnBands::MakeRoom()
{
    // Room for the sections that follow the cells, which are short unless the sheet has many borders.
    constexpr uint64_t kAfterCells = 4096;
    const int32_t position = fStream.GetPos();
    if (position < 0)
        return;
    uint64_t size = uint64_t(position) + kAfterCells;
    for (const Part& part : fParts)
        size += uint64_t(part.stream->GetSize());
    // The stream is only ever enlarged here, and left alone when the total passes what an int32_t
    // position can reach.
    if (size > uint64_t(std::max(fStream.GetSize(), 0)) && size <= INT32_MAX)
        fStream.SetSize(static_cast<uint32_t>(size));
}

bool ColumnBands::CloseBuffer(Part& part)
{
    if (const VError error = part.stream->CloseWriting(); error != kNoError) {
        fStream.Fail(error);
        return false;
    }
    return true;
}
