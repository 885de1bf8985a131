// The ways into and out of a cell stream.
#include "core/streams/VStream.h"
#include "model/tbTabulon.h"
#include "persistence/cellstream/CellStreamWriter.h"
#include "persistence/cellstream/CopiedBlockPaster.h"

#include <algorithm>

// The smallest left and the smallest top are found separately, so the origin may lie in none of
// the ranges: corners at column 5, row 2 and column 3, row 7 give column 3, row 2.
tbCell cellstream::FindOrigin(const tbTabulon& view, const VCellRangeList& ranges)
{
    tbCell origin{view.GetCellColCount(), view.GetCellRowCount()};
    for (const VCellRange& range : ranges)
        origin = {std::min(origin.fColumn, range.GetLeft()), std::min(origin.fRow, range.GetTop())};
    return origin;
}

VError tbTabulon::CopyToStream(VStream* stream, const VCellRangeList* ranges)
{
    if (const VError error = stream->OpenWriting(); error != kNoError)
        return error;
    CellStreamWriter(*this, *stream, ranges ? *ranges : fSelection).Write();
    // Taken before closing, so that the write's own error is the one returned when both fail.
    const VError error = stream->GetLastError();
    const VError closing = stream->CloseWriting(true);
    return error != kNoError ? error : closing;
}

VError tbTabulon::PasteFromStream(VStream* stream, tbContentFlags content)
{
    if (const VError error = stream->OpenReading(); error != kNoError)
        return error;
    CopiedBlock block;
    const VError error = block.Read(*stream);
    const VError closing = stream->CloseReading();
    // The stream is already closed here, and a failed read returns before anything is pasted.
    if (error != kNoError)
        return error;
    CopiedBlockPaster(*this, block, content).Paste();
    CheckRedraw();
    // An error in closing doesn't stop the paste: the caller gets it after Paste has run.
    return closing;
}
