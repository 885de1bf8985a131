/*
 * Applies insertions and deletions of rows and columns to each range of the list, and streams the
 * list as a version, a count and the ranges. Deletions can leave ranges empty, so they end with
 * DropEmptyRanges.
 */
#include "model/ranges/tbRangeList.h"

#include "core/streams/VStream.h"
#include "model/LanguageError.h"

namespace {

constexpr int16_t kVersion = 1;

} // namespace

void tbRangeList::InsertRows(int32_t first, int32_t count)
{
    for (tbRange& range : Items())
        range.InsertRows(first, count);
}

void tbRangeList::InsertCols(int32_t first, int32_t count)
{
    for (tbRange& range : Items())
        range.InsertCols(first, count);
}

void tbRangeList::DelRows(int32_t first, int32_t count)
{
    for (tbRange& range : Items())
        range.DelRows(first, count);
    DropEmptyRanges();
}

void tbRangeList::DelCols(int32_t first, int32_t count)
{
    for (tbRange& range : Items())
        range.DelCols(first, count);
    DropEmptyRanges();
}

void tbRangeList::DropEmptyRanges()
{
    // remove_if moves the kept ranges forward in their order and returns the leftover tail, whose
    // length is then cut from the count.
    const auto dropped = std::ranges::remove_if(Items(), &tbRange::IsEmpty);
    SetCount(GetCount() - static_cast<int32_t>(dropped.size()), ListDestroy::kUnlink);
}

void tbRangeList::ToStream(VStream* stream) const
{
    stream->PutWord(kVersion);
    stream->PutLong(GetCount());
    for (const tbRange& range : Items())
        range.ToStream(stream);
}

void tbRangeList::FromStream(VStream* stream)
{
    CheckStoredVersion(stream->GetWord(), kVersion);
    for (int32_t count = stream->GetLong(); count > 0; --count) {
        const tbRange range(stream);
        // After a stream error the range just read is meaningless and isn't added; those added
        // before it remain.
        if (stream->GetLastError() != kNoError)
            return;
        if (range.ReachesBeforeTheSheet())
            throw TBLanguageErrorKind::kDamagedDocument;
        Add(range);
    }
}
