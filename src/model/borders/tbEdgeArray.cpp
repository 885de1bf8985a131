/*
 * Keeps the rectangles in a vector and finds them through an index, which is built at the first
 * lookup and dropped when positions shift. A store takes out the records it meets, leaving empty
 * gaps so that the other positions hold, then appends the pieces that remain of them and the new
 * record. Handing out or writing the whole list closes the gaps first.
 */
#include "model/borders/tbEdgeArray.h"

#include "core/streams/VStream.h"
#include "model/LanguageError.h"
#include "model/ranges/RangePieces.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace {

/// Gaps are closed once they outnumber the records by this much.
constexpr size_t kToleratedGaps = 64;

} // namespace

// The index isn't copied: the copy builds its own at its first lookup.
tbEdgeArray::tbEdgeArray(const tbEdgeArray& other)
    : fRecords(other.fRecords)
    , fGaps(other.fGaps)
{
}

tbEdgeArray& tbEdgeArray::operator=(const tbEdgeArray& other)
{
    fRecords = other.fRecords;
    fGaps = other.fGaps;
    fIndex.reset();
    return *this;
}

void tbEdgeArray::Swap(tbEdgeArray& other) noexcept
{
    static_assert(std::is_nothrow_swappable_v<std::optional<tbRangeIndex>>);
    fRecords.swap(other.fRecords);
    std::swap(fGaps, other.fGaps);
    std::swap(fIndex, other.fIndex);
}

std::span<const tbRangeEdge> tbEdgeArray::Items() const
{
    CloseGaps();
    return fRecords;
}

tbEdge tbEdgeArray::Find(int32_t column, int32_t row) const
{
    // Positions in the index count from 1, so that 0 can say that nothing was found.
    const int32_t position = GetIndex().Find(column, row);
    return position > 0 ? fRecords[position - 1].GetEdge() : tbEdge();
}

const tbRangeEdge* tbEdgeArray::FindFirst(const tbRange& range) const
{
    const int32_t position = GetIndex().FindFirst(range);
    return position > 0 ? &fRecords[position - 1] : nullptr;
}

tbRangeEdges tbEdgeArray::FindOverlapping(const tbRange& range) const
{
    tbRangeEdges found;
    for (const int32_t position : GetIndex().FindAll(range))
        found.push_back(fRecords[position - 1]);
    return found;
}

void tbEdgeArray::Store(const tbRange& range, const tbEdge& edge)
{
    if (range.IsEmpty())
        return;
    // An edge over columns 1 to 5 of a row, with column 3 stored anew, comes back as 1 to 2 and 4
    // to 5.
    for (const tbRangeEdge& old : TakeOverlapping(range)) {
        ForEachPieceAround(old.GetRange(), OverlapOf(old.GetRange(), range),
                           [&](const tbRange& piece) { Append(piece, old.GetEdge()); });
    }
    if (edge.GetStyle() != TBEdgeStyle::kNone)
        Append(range, edge);
}

tbRangeEdges tbEdgeArray::TakeOverlapping(const tbRange& range)
{
    // With 100 records, 83 gaps are closed (166 > 164) and 82 are not. This has to precede the
    // lookup, whose positions it would make stale.
    if (2 * fGaps > fRecords.size() + kToleratedGaps)
        CloseGaps();

    // The room comes first: a record taken out of its place and then lost for want of it would leave a gap that
    // isn't counted, which is kept and written as a rectangle before the sheet.
    const std::vector<int32_t> positions = GetIndex().FindAll(range);
    tbRangeEdges taken;
    taken.reserve(positions.size());
    for (const int32_t position : positions) {
        taken.push_back(std::exchange(fRecords[position - 1], {}));
        fIndex->Remove(taken.back().GetRange(), position);
        ++fGaps;
    }
    return taken;
}

tbRangeEdges& tbEdgeArray::Edit()
{
    // The caller may change any range through the reference, so the index can't be kept.
    CloseGaps();
    fIndex.reset();
    return fRecords;
}

void tbEdgeArray::ToStream(VStream* stream) const
{
    stream->PutLong(GetCount());
    for (const tbRangeEdge& record : Items())
        record.ToStream(stream);
}

void tbEdgeArray::FromStream(VStream* stream)
{
    for (int32_t left = stream->GetLong(); left > 0; --left) {
        const tbRangeEdge record(stream);
        if (stream->GetLastError() != kNoError)
            return;
        if (!record.GetEdge().IsKnown() || record.GetRange().ReachesBeforeTheSheet())
            throw TBLanguageErrorKind::kDamagedDocument;
        // Storing one by one lets a later record replace what it overlaps, and those before a
        // damaged one stay.
        Store(record.GetRange(), record.GetEdge());
    }
}

tbRangeIndex& tbEdgeArray::GetIndex() const
{
    if (!fIndex) {
        // Filled apart and moved in when complete, so that running out of memory can't leave a
        // partial index behind.
        tbRangeIndex index;
        for (size_t i = 0; i < fRecords.size(); ++i)
            index.Add(fRecords[i].GetRange(), static_cast<int32_t>(i + 1));
        fIndex = std::move(index);
    }
    return *fIndex;
}

void tbEdgeArray::Append(const tbRange& range, const tbEdge& edge)
{
    if (range.IsEmpty())
        return;
    fRecords.emplace_back(range, edge);
    // Without an index there is nothing to update, as the next lookup indexes this record too.
    if (fIndex)
        fIndex->Add(range, static_cast<int32_t>(fRecords.size()));
}

void tbEdgeArray::CloseGaps() const
{
    if (std::exchange(fGaps, 0) == 0)
        return;
    // The order of the remaining records is kept, which decides the earliest among overlapping
    // ones, but their positions change.
    std::erase_if(fRecords, [](const tbRangeEdge& record) { return record.GetRange().IsEmpty(); });
    fIndex.reset();
}
