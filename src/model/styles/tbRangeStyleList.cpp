/*
 * Keeps styled rectangles from overlapping by working off a stack: a change takes out one record
 * that meets the range, treats the overlap, and goes on with the pieces around it until no record
 * meets them. Records sit in a vector whose positions, counted from 1, are what the index answers;
 * 0 means no record. A removal leaves a gap instead of shifting positions, so fCount, not the
 * vector's size, tells how many records there are. Closing the gaps drops the index, and the next
 * look-up builds it anew.
 */
#include "model/styles/tbRangeStyleList.h"

#include "core/streams/VStream.h"
#include "model/ranges/RangePieces.h"
#include "model/tbTabulon.h"

#include <utility>

namespace {

constexpr int16_t kVersion = 1;

/// Gaps are closed once they outnumber the records by this much.
constexpr size_t kToleratedGaps = 64;

} // namespace

bool tbRangeStyle::DelRows(int32_t first, int32_t count)
{
    fRange.DelRows(first, count);
    return fRange.IsEmpty();
}

bool tbRangeStyle::DelCols(int32_t first, int32_t count)
{
    fRange.DelCols(first, count);
    return fRange.IsEmpty();
}

tbRangeStyleList::tbRangeStyleList(const tbRangeStyleList& other)
    : VObject()
    , fRecords(other.fRecords)
    , fCount(other.fCount)
{
}

tbRangeStyleList& tbRangeStyleList::operator=(const tbRangeStyleList& other)
{
    fRecords = other.fRecords;
    fCount = other.fCount;
    // The index holds positions of the former records, so it is dropped rather than copied; the
    // next look-up rebuilds it.
    fIndex.reset();
    return *this;
}

void tbRangeStyleList::Destroy()
{
    *this = tbRangeStyleList();
    fRecords.shrink_to_fit();
}

void tbRangeStyleList::AddRangeStyle(const tbStyle& defaultStyle, const tbRange& range, const tbStyle& style)
{
    AddRangeStyles(defaultStyle, {{range, style}});
}

void tbRangeStyleList::AddRangeStyles(const tbStyle& defaultStyle, std::vector<tbRangeStyle> work)
{
    while (!work.empty()) {
        const tbRange range = work.back().GetRange();
        tbStyle style = work.back().GetStyle();
        work.pop_back();

        // The record met is already out of the list here, and its parts outside the range are back
        // in, so each round leaves less to meet.
        const std::optional<tbRangeStyle> met = _PartitionRangeStyle(range);
        if (!met) {
            if (!style.IsSubOf(defaultStyle))
                Append(range, style);
            continue;
        }

        // A style sheet replaces what was there; other fields are laid over it.
        tbStyle merged = met->GetStyle();
        // Without a view the sheet's id is laid over like another field. An unknown id is unset in
        // the new style, so the old one stays.
        if (fView && style.GetBaseStyle() != kIDUnset) {
            if (fView->FindStyleSheet(style.GetBaseStyle()))
                merged.Clear();
            else
                style.SetBaseStyle(kIDUnset);
        }
        merged.SetValidFieldsFrom(style);

        // The old style adds nothing to the new one, so the range goes on whole and can end as one
        // record instead of several pieces.
        if (merged.IsSubOf(style)) {
            work.emplace_back(range, style);
            continue;
        }
        // If rows 1 to 10 meet a record at rows 4 to 6 of the same columns, rows 1 to 3 and 7 to
        // 10 go back to work with the new style, and rows 4 to 6 get the merged one.
        ForEachPieceAround(range, met->GetRange(), [&](const tbRange& piece) { work.emplace_back(piece, style); });
        if (!merged.IsSubOf(defaultStyle))
            Append(met->GetRange(), merged);
    }
}

void tbRangeStyleList::ClearRangeStyle(const tbStyle& defaultStyle, const tbRange& range, uint16_t mask)
{
    // An overlap goes back into the list after all the pieces around it have been cleared.
    struct Step {
        tbRange range;
        std::optional<tbStyle> toPutBack;
    };

    std::vector<Step> steps = {{range, std::nullopt}};
    while (!steps.empty()) {
        const Step step = steps.back();
        steps.pop_back();

        if (step.toPutBack) {
            if (!step.toPutBack->IsSubOf(defaultStyle))
                Append(step.range, *step.toPutBack);
        } else if (const std::optional<tbRangeStyle> met = _PartitionRangeStyle(step.range)) {
            steps.push_back({met->GetRange(), met->GetStyle()});
            steps.back().toPutBack->Clear(mask);

            // Each piece goes in at the same place, just above the overlap, so the piece found
            // first ends on top and is cleared first.
            const auto firstPiece = std::ssize(steps);
            ForEachPieceAround(step.range, met->GetRange(), [&](const tbRange& piece) {
                steps.insert(steps.begin() + firstPiece, {piece, std::nullopt});
            });
        }
    }
}

/// The order in which styles are folded makes no difference to what they have in common.
bool tbRangeStyleList::GetRangeStyle(const tbTabulon* view, const tbRange& range, tbStyle& common, bool& first,
                                     bool withDefault) const
{
    if (range.IsEmpty())
        return false;

    std::vector<tbRange> work = {range};
    while (!work.empty()) {
        const tbRange rest = work.back();
        work.pop_back();

        const int32_t position = FindFirst(rest);
        const tbRangeStyle* record = position > 0 ? &fRecords[position - 1] : nullptr;
        // When no record meets the rest, all of it is folded at once, with a null style.
        const tbRange part = record ? OverlapOf(rest, record->GetRange()) : rest;
        if (view->GetCellsStyle(part, record ? &record->GetStyle() : nullptr, common, first, withDefault))
            return true;
        ForEachPieceAround(rest, part, [&](const tbRange& piece) { work.push_back(piece); });
    }
    return false;
}

const tbRangeStyle* tbRangeStyleList::FindCellStyle(int32_t column, int32_t row) const
{
    if (fCount == 0)
        return nullptr;
    BuildIndex();
    const int32_t position = fIndex->Find(column, row);
    return position > 0 ? &fRecords[position - 1] : nullptr;
}

std::vector<tbRangeStyle> tbRangeStyleList::FindOverlapping(const tbRange& range) const
{
    BuildIndex();
    std::vector<tbRangeStyle> found;
    for (const int32_t position : fIndex->FindAll(range))
        found.push_back(fRecords[position - 1]);
    return found;
}

int32_t tbRangeStyleList::FindFirst(const tbRange& range) const
{
    BuildIndex();
    return fIndex->FindFirst(range);
}

void tbRangeStyleList::BuildIndex() const
{
    if (fIndex)
        return;
    tbRangeIndex index;
    int32_t position = 0;
    // Gaps are counted too, so that a position stands for fRecords[position - 1].
    for (const tbRangeStyle& record : fRecords)
        index.Add(record.GetRange(), ++position);
    fIndex = std::move(index);
}

std::span<const tbRangeStyle> tbRangeStyleList::Items() const
{
    if (std::ssize(fRecords) > fCount)
        CloseGaps();
    return fRecords;
}

void tbRangeStyleList::CloseGaps() const
{
    std::erase_if(fRecords, [](const tbRangeStyle& record) { return record.GetRange().IsEmpty(); });
    fIndex.reset();
}

void tbRangeStyleList::Append(const tbRange& range, const tbStyle& style)
{
    // An empty range marks a gap, so storing one would make fCount too high after the next
    // CloseGaps.
    if (range.IsEmpty())
        return;
    fRecords.emplace_back(range, style);
    ++fCount;
    if (fIndex)
        fIndex->Add(range, static_cast<int32_t>(fRecords.size()));
}

/// Takes the first record that overlaps the range out, puts back what lies outside the range, and answers the rest.
std::optional<tbRangeStyle> tbRangeStyleList::_PartitionRangeStyle(const tbRange& range)
{
    // This comes before the look-up because it shifts positions. With 100 records it happens above
    // 264 entries, that is, after more than 164 gaps, which spreads the cost of a rebuild over
    // many removals.
    if (fRecords.size() > 2 * static_cast<size_t>(fCount) + kToleratedGaps)
        CloseGaps();

    const int32_t position = FindFirst(range);
    if (position == 0)
        return std::nullopt;
    // Kept as a value, since Append may reallocate the vector. FindFirst has built the index, so
    // it can be used untested.
    const tbRangeStyle stored = std::exchange(fRecords[position - 1], {});
    fIndex->Remove(stored.GetRange(), position);
    --fCount;

    // A record at rows 1 to 10 that meets rows 4 to 20 puts rows 1 to 3 back and answers rows 4 to
    // 10.
    const tbRange overlap = OverlapOf(stored.GetRange(), range);
    ForEachPieceAround(stored.GetRange(), overlap, [&](const tbRange& piece) { Append(piece, stored.GetStyle()); });
    return tbRangeStyle(overlap, stored.GetStyle());
}

template <class Adjust>
void tbRangeStyleList::AdjustRanges(Adjust adjust)
{
    // Gaps go first so that `adjust` sees only real rectangles. The index goes too, before the
    // ranges it was built from change.
    CloseGaps();
    for (tbRangeStyle& record : fRecords)
        adjust(record);
    // Records whose range has become empty are erased like gaps, so fCount is taken anew from what
    // remains.
    CloseGaps();
    fCount = static_cast<int32_t>(fRecords.size());
}

void tbRangeStyleList::InsertRows(int32_t first, int32_t count)
{
    AdjustRanges([=](tbRangeStyle& record) { record.InsertRows(first, count); });
}

void tbRangeStyleList::InsertRowsAbove(int32_t first, int32_t count)
{
    AdjustRanges([=](tbRangeStyle& record) { record.InsertRowsAbove(first, count); });
}

void tbRangeStyleList::InsertCols(int32_t first, int32_t count)
{
    AdjustRanges([=](tbRangeStyle& record) { record.InsertCols(first, count); });
}

void tbRangeStyleList::DelRows(int32_t first, int32_t count)
{
    AdjustRanges([=](tbRangeStyle& record) { record.DelRows(first, count); });
}

void tbRangeStyleList::DelCols(int32_t first, int32_t count)
{
    AdjustRanges([=](tbRangeStyle& record) { record.DelCols(first, count); });
}

void tbRangeStyleList::ToStream(VStream* stream) const
{
    stream->PutWord(kVersion);
    stream->PutLong(fCount);
    // Items drops the gaps, so the number of records written matches the count before them.
    for (const tbRangeStyle& record : Items()) {
        record.GetRange().ToStream(stream);
        record.GetStyle().ToStream(stream, false);
    }
}

void tbRangeStyleList::FromStream(VStream* stream)
{
    CheckStoredVersion(stream->GetWord(), kVersion);
    for (int32_t left = stream->GetLong(); left > 0; --left) {
        tbRange range;
        tbStyle style;
        range.FromStream(stream);
        style.FromStream(stream, false);
        // Tested before the append, so that a record cut short is not kept; those before it stay.
        if (stream->GetLastError() != kNoError)
            break;
        if (range.ReachesBeforeTheSheet())
            throw TBLanguageErrorKind::kDamagedDocument;
        Append(range, style);
    }
}
