// Writes records that are stored column after column, each column from the top, while it reads the cells in bands of
// rows. A sheet's cells lie in memory about in the order in which they came, which is mostly row by row, so a walk down
// one whole column after the other meets a new line of memory at nearly every cell once the sheet outgrows the cache,
// and the larger the sheet, the more often; a band of rows stays at hand while all its columns are read. Each column
// keeps its records in a buffer of its own until the walk is over, and the join appends the buffers to the stream in
// the order of their columns, so that the stream holds the bytes of a walk down each column.
//
//     ColumnBands bands(view, range, stream);
//     bands.Walk([&](size_t part, int32_t row, const tbCellData& data) { Write(bands.GetStream(part), ...); });
//     bands.Join([&](size_t part, auto copy) { copy(0, bands.GetSize(part)); });
//
// The buffers hold what the stream will, so the walk costs about as much memory again for a while. The join sizes the
// stream for all of them before it appends the first: a stream that is closed with truncation keeps only its data.
#pragma once

#include "core/VError.h"
#include "model/cells/tbCellData.h"
#include "model/ranges/tbRange.h"
#include "persistence/cellstream/ChunkStream.h"

#include <cstdint>
#include <memory>
#include <vector>

class VCellColumn;
class tbTabulon;

class ColumnBands {
public:
    /// Rows of 20 columns of numbers take about 1,600 bytes, so a band of them is about half a megabyte.
    static constexpr int32_t kBandRows = 320;

    /// One part for each column of the range that holds a cell, whose records join `stream` and take its byte order.
    ColumnBands(const tbTabulon& view, const tbRange& range, VStream& stream, int32_t bandRows = kBandRows);

    size_t GetPartCount() const { return fParts.size(); }
    int32_t GetColumn(size_t part) const { return fParts[part].columnNumber; }
    /// Where the part's records go: a stream open for writing, which keeps its failure.
    VStream& GetStream(size_t part) { return *fParts[part].stream; }

    /// Gives `visit(part, row, data)` each stored cell of the range, a band of rows at a time, and in a band each
    /// column from the top; a column's cells come in their order. `visit` must not change the sheet. The walk ends
    /// early, and answers false, when `visit` answers false.
    template <class Visit>
    bool Walk(Visit visit);

    /// Appends the parts to the stream in the order of their columns: for each, `join(part, copy)`, where `copy(from,
    /// to)` appends those bytes of the part's records, and `GetSize(part)` is their length. A buffer that failed
    /// fails the stream, and nothing more is joined then. Each buffer goes once it is joined.
    template <class JoinPart>
    void Join(JoinPart join);
    uint32_t GetSize(size_t part) const { return static_cast<uint32_t>(fParts[part].stream->GetSize()); }

private:
    struct Part {
        const VCellColumn* column;
        int32_t columnNumber;
        std::unique_ptr<ChunkStream> stream;
    };
    /// The next cell of a part that the walk has yet to give.
    struct Waiting {
        int32_t row;
        size_t part;
        VCell* cell;
    };

    /// The first cell of each part at or below the top of the range.
    void StartWalk();
    /// Puts the part's cell among the waiting ones, unless it lies below the range.
    void Wait(size_t part, VCell* cell, int32_t row);
    Waiting TakeFirst();
    int32_t BandEnd(int32_t top) const;
    /// Gives the stream the size that it reaches once the parts are joined, and a little more for what follows, so that
    /// a large copy takes its memory at once instead of moving all that it holds each time it grows.
    void MakeRoom();
    /// Closes the part's buffer; false, with the stream failed, when it failed.
    bool CloseBuffer(Part& part);
    static void NextCell(const VCellColumn* column, int32_t& row, VCell*& cell);

    tbRange fRange;
    VStream& fStream;
    int32_t fBandRows;
    std::vector<Part> fParts;
    /// A heap whose front is the lowest row.
    std::vector<Waiting> fWaiting;
};

template <class Visit>
bool ColumnBands::Walk(Visit visit)
{
    StartWalk();
    while (!fWaiting.empty()) {
        const int32_t last = BandEnd(fWaiting.front().row);
        while (!fWaiting.empty() && fWaiting.front().row <= last) {
            auto [row, part, cell] = TakeFirst();
            const VCellColumn* column = fParts[part].column;
            do {
                if (!visit(part, row, *static_cast<const tbCellData*>(cell)))
                    return false;
                NextCell(column, row, cell);
            } while (cell && row <= last);
            Wait(part, cell, row);
        }
    }
    return true;
}

template <class JoinPart>
void ColumnBands::Join(JoinPart join)
{
    MakeRoom();
    for (size_t part = 0; part < fParts.size(); ++part) {
        if (!CloseBuffer(fParts[part]))
            return;
        const ChunkStream& buffer = *fParts[part].stream;
        join(part, [&](uint32_t from, uint32_t to) {
            buffer.VisitBytes(from, to, [&](const char* bytes, uint32_t count) {
                fStream.PutBytes(bytes, static_cast<int32_t>(count));
            });
        });
        fParts[part].stream.reset();
    }
}
