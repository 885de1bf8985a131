#include "formula/dependencies/DependencyIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr size_t kFirstBucketCount = 64;
/// The chains of a target are walked only when formulas come, go or change, so they are longer.
constexpr size_t kTileBucketsPerTargetBucket = 4;
/// A search by tiles may always look at this many, however few records there are.
constexpr uint64_t kFewTiles = 16;
/// Blocks of this many rows (of tiles, or of a column's runs of targets) share a hash, and lie side by side in the
/// table.
constexpr int32_t kHashRunShift = 6;

} // namespace

bool DependencyIndex::Strip::Overlaps(const CellSpan& span) const
{
    return left < uint32_t(span.right) && left + (1u << shape.columnShift) >= uint32_t(span.left)
           && top < uint32_t(span.bottom) && bottom + 1 >= uint32_t(span.top);
}

void DependencyIndex::Record::Set(tbCell first, const Strip& strip, int32_t count, bool topMoves, bool bottomMoves)
{
    static_assert(sizeof(Record) == 32);
    const uint32_t more = uint32_t(count - 1);
    const uint32_t numbers[5] = {(uint32_t(first.fColumn) & kTargetMask) | (more & 7) << 28,
                                 (uint32_t(first.fRow) & kTargetMask) | (more >> 3 & 1) << 28 | uint32_t(topMoves) << 29
                                     | uint32_t(bottomMoves) << 30,
                                 strip.left, strip.top, strip.bottom};
    for (int i = 0; i < 5; ++i)
        words[i] = (numbers[i] & kNumberMask) | uint32_t((strip.shape.columnShift >> i) & 1) << 31;
}

template <class Visit>
void DependencyIndex::ForEachStrip(const CellSpan& source, Visit visit)
{
    const uint32_t top = source.top - 1;
    const uint32_t bottom = source.bottom - 1;
    const uint32_t end = source.right;
    const auto rowShift = static_cast<uint8_t>(std::bit_width(bottom - top));
    for (uint32_t left = source.left - 1; left < end;) {
        const auto columnShift =
            static_cast<uint8_t>(std::min<int32_t>(std::countr_zero(left), std::bit_width(end - left) - 1));
        visit(Strip{left, top, bottom, {columnShift, rowShift}});
        left += 1u << columnShift;
    }
}

size_t DependencyIndex::CountStrips(const CellSpan& source)
{
    size_t strips = 0;
    ForEachStrip(source, [&](const Strip&) { ++strips; });
    return strips;
}

void DependencyIndex::Grow(int64_t records, int64_t shapes)
{
    const auto more = static_cast<size_t>(records);
    while (fCount + more > kRecordsPerBucket * fByTile.size())
        GrowBuckets();
    fRecords.Reserve(more);
    // Shapes are few: room for as many more again, so that a new one seldom moves them. Every change has reserved what
    // it may need before it changes anything, so nothing depends on this room for being made whole.
    fShapes.reserve(std::max(fShapes.size() + static_cast<size_t>(shapes), 2 * fShapes.size() + 16));
    fSpareRecords = static_cast<int64_t>(
        std::min(kRecordsPerBucket * fByTile.size() - fCount, fRecords.Capacity() - fRecords.size()));
    fSpareShapes = static_cast<int64_t>(fShapes.capacity() - fShapes.size());
}

size_t DependencyIndex::Bucket(uint32_t x, uint32_t y, size_t count)
{
    uint64_t hash = (uint64_t{x} << 32 | y >> kHashRunShift) * 0x9E3779B97F4A7C15;
    hash = (hash ^ hash >> 32) * 0xD6E8FEB86659FD93;
    return ((hash >> 32) + y) & (count - 1);
}

/// All the targets of a block of rows share one, so that a target's runs are all found in it.
size_t DependencyIndex::BucketOf(tbCell target) const
{
    return Bucket(target.fColumn, uint32_t(target.fRow) / kRunRows, fByTarget.size());
}

size_t DependencyIndex::BucketOf(const Strip& strip) const
{
    return BucketOf(strip.shape, strip.left >> strip.shape.columnShift, strip.top >> strip.shape.rowShift);
}

size_t DependencyIndex::BucketOf(Shape shape, uint32_t tileColumn, uint32_t tileRow) const
{
    return Bucket(tileColumn << 10 | shape.columnShift << 5 | shape.rowShift, tileRow, fByTile.size());
}

void DependencyIndex::Add(tbCell target, const CellSpan& source)
{
    // All the strips or none.
    const int64_t strips = StripsOf(source);
    ReserveRoom(strips, strips);
    ForEachStrip(source, [&](const Strip& strip) { Insert(target, strip); });
}

void DependencyIndex::Remove(tbCell target, const CellSpan& source)
{
    if (fCount == 0)
        return;
    const int64_t strips = StripsOf(source);
    ReserveRoom(strips, 2 * strips);
    ForEachStrip(source, [&](const Strip& strip) { RemoveStrip(target, strip); });
}

void DependencyIndex::RemoveStrip(tbCell target, const Strip& strip)
{
    if (fCount == 0)
        return;
    for (Link* link = &fByTarget[BucketOf(target)]; *link != kNone; link = &fRecords[*link].nextOfTarget) {
        const Record& record = fRecords[*link];
        if (record.Holds(target) && record.StripAt(target.fRow - record.Target().fRow) == strip)
            return RemoveFromRun(*link, target.fRow);
    }
}

void DependencyIndex::ReserveRemovalOf(std::span<const tbCell> targets)
{
    if (fCount == 0)
        return;
    // Each of their records may split a run, as the removal of a strip does; a removal that erases a record gives
    // room back, which isn't counted on.
    int64_t records = 0;
    for (size_t group = 0; group < targets.size();) {
        // The targets of one block of a column, one after the other as a walk over the cells gives them, share their
        // chain, which is walked once for them all.
        const tbCell head = targets[group];
        size_t end = group + 1;
        while (end < targets.size() && targets[end].fColumn == head.fColumn
               && targets[end].fRow / kRunRows == head.fRow / kRunRows)
            ++end;
        for (Link link = fByTarget[BucketOf(head)]; link != kNone; link = fRecords[link].nextOfTarget) {
            const Record& record = fRecords[link];
            const tbCell first = record.Target();
            if (first.fColumn != head.fColumn)
                continue;
            const int32_t count = record.Count();
            for (size_t index = group; index < end; ++index)
                records += targets[index].fRow >= first.fRow && targets[index].fRow - first.fRow < count;
        }
        group = end;
    }
    ReserveRoom(records, 2 * records);
}

void DependencyIndex::RemoveTarget(tbCell target)
{
    if (fCount == 0)
        return;
    ReserveRemovalOf(target);
    for (Link* link = &fByTarget[BucketOf(target)]; *link != kNone;) {
        const Link before = *link;
        if (fRecords[before].Holds(target))
            RemoveFromRun(*link, target.fRow);
        // A run that was split or shortened stays in its place, and holds the target no more.
        if (*link == before)
            link = &fRecords[*link].nextOfTarget;
    }
}

/// Its room is reserved, so it grows nothing.
void DependencyIndex::Insert(tbCell target, const Strip& strip)
{
    if (Join(target, strip))
        return;
    const Link link = NewRecord();
    fRecords[link].Set(target, strip);
    const size_t bucket = BucketOf(target);
    fRecords[link].nextOfTarget = std::exchange(fByTarget[bucket], link);
    NoteRunRows(bucket, fRecords[link]);
    ChainTile(link);
}

bool DependencyIndex::Join(tbCell target, const Strip& strip)
{
    const int32_t row = target.fRow;
    const size_t bucket = BucketOf(target);
    // Only a run of the same block can take the target, one that ends on the row above it or starts on the row below.
    const int32_t inBlock = row % kRunRows;
    const uint32_t runRows = fRunRows[bucket];
    const bool mayEndAbove = inBlock > 0 && (runRows >> (inBlock - 1) & 1);
    const bool mayStartBelow = inBlock + 1 < kRunRows && (runRows >> (kRunRows + inBlock + 1) & 1);
    if (!mayEndAbove && !mayStartBelow)
        return false;
    for (Link link = fByTarget[bucket]; link != kNone; link = fRecords[link].nextOfTarget) {
        Record& record = fRecords[link];
        const tbCell first = record.Target();
        const int32_t count = record.Count();
        const bool joinsBelow = row == first.fRow + count;
        if (first.fColumn != target.fColumn || count == kRunRows || (!joinsBelow && row + 1 != first.fRow)
            || row / kRunRows != first.fRow / kRunRows || record.Left() != strip.left)
            continue;
        // Mostly a run of copied formulas grows downwards with the moves that it has: the strip is then the one that
        // follows its last, and the run keeps its first strip and what it covers.
        if (joinsBelow && count > 1) {
            const bool topMoves = record.TopMoves();
            const bool bottomMoves = record.BottomMoves();
            if (strip.top != record.Top() + uint32_t(count) * topMoves
                || strip.bottom != record.Bottom() + uint32_t(count) * bottomMoves
                || record.ColumnShift() != strip.shape.columnShift)
                continue;
            record.SetRun(count + 1, topMoves, bottomMoves);
            NoteRunRows(bucket, record);
            return true;
        }
        if (record.ColumnShift() != strip.shape.columnShift)
            continue;
        // The tops and the bottoms of the upper and the lower strip of the two that are to follow each other.
        const bool topMoved = record.TopMoves();
        const bool bottomMoved = record.BottomMoves();
        const uint32_t headTop = record.Top();
        const uint32_t headBottom = record.Bottom();
        const uint32_t last = uint32_t(count - 1);
        const int64_t upperTop = joinsBelow ? headTop + last * topMoved : strip.top;
        const int64_t upperBottom = joinsBelow ? headBottom + last * bottomMoved : strip.bottom;
        const int64_t topStep = (joinsBelow ? int64_t{strip.top} : headTop) - upperTop;
        const int64_t bottomStep = (joinsBelow ? int64_t{strip.bottom} : headBottom) - upperBottom;
        const bool topMoves = topStep == 1;
        const bool bottomMoves = bottomStep == 1;
        if (!(topMoves || topStep == 0) || !(bottomMoves || bottomStep == 0)
            || (count > 1 && (topMoves != topMoved || bottomMoves != bottomMoved)))
            continue;
        const Strip before = record.Covered();
        if (joinsBelow)
            record.SetRun(count + 1, topMoves, bottomMoves);
        else
            record.Set(target, strip, count + 1, topMoves, bottomMoves);
        NoteRunRows(bucket, record);
        Rechain(link, before);
        return true;
    }
    return false;
}

DependencyIndex::Link DependencyIndex::NewRecord()
{
    const Link link = fFree == kNone ? fRecords.Add() : std::exchange(fFree, fRecords[fFree].nextOfTarget);
    ++fCount;
    --fSpareRecords;
    return link;
}

void DependencyIndex::ChainTile(Link link)
{
    Record& record = fRecords[link];
    const Strip covered = record.Covered();
    record.nextOfTile = std::exchange(fByTile[BucketOf(covered)], link);
    record.previousOfTile = kNone;
    if (record.nextOfTile != kNone)
        fRecords[record.nextOfTile].previousOfTile = link;
    CountShape(covered.shape, 1);
}

void DependencyIndex::UnchainTile(Link link, const Strip& covered)
{
    const Record& record = fRecords[link];
    if (record.previousOfTile == kNone)
        fByTile[BucketOf(covered)] = record.nextOfTile;
    else
        fRecords[record.previousOfTile].nextOfTile = record.nextOfTile;
    if (record.nextOfTile != kNone)
        fRecords[record.nextOfTile].previousOfTile = record.previousOfTile;
    CountShape(covered.shape, -1);
}

void DependencyIndex::Reset(Link link, tbCell first, const Strip& strip, int32_t count, bool topMoves, bool bottomMoves)
{
    const Strip before = fRecords[link].Covered();
    fRecords[link].Set(first, strip, count, topMoves && count > 1, bottomMoves && count > 1);
    NoteRunRows(BucketOf(first), fRecords[link]);
    Rechain(link, before);
}

void DependencyIndex::Rechain(Link link, const Strip& coveredBefore)
{
    const Strip after = fRecords[link].Covered();
    // A run that reads one strip, or whose strips cover the same tile, stays where it is.
    if (after.shape == coveredBefore.shape
        && after.top >> after.shape.rowShift == coveredBefore.top >> after.shape.rowShift)
        return;
    UnchainTile(link, coveredBefore);
    ChainTile(link);
}

void DependencyIndex::RemoveFromRun(Link& linkOfTarget, int32_t row)
{
    const Link link = linkOfTarget;
    const Record& record = fRecords[link];
    const tbCell first = record.Target();
    const int32_t count = record.Count();
    const int32_t below = row - first.fRow;
    const bool topMoves = record.TopMoves();
    const bool bottomMoves = record.BottomMoves();
    if (count == 1)
        return Erase(linkOfTarget);
    if (below == 0)
        return Reset(link, {first.fColumn, row + 1}, record.StripAt(1), count - 1, topMoves, bottomMoves);
    const Strip after = record.StripAt(below + 1);
    Reset(link, first, record.StripAt(0), below, topMoves, bottomMoves);
    if (below == count - 1)
        return;
    // The rest of the run becomes a record of its own, just after this one among those of the block, in room that the
    // removal reserved.
    const Link rest = NewRecord();
    const int32_t restCount = count - below - 1;
    fRecords[rest].Set({first.fColumn, row + 1}, after, restCount, topMoves && restCount > 1,
                       bottomMoves && restCount > 1);
    fRecords[rest].nextOfTarget = std::exchange(fRecords[link].nextOfTarget, rest);
    NoteRunRows(BucketOf(first), fRecords[rest]);
    ChainTile(rest);
}

void DependencyIndex::Erase(Link& linkOfTarget)
{
    const Link link = linkOfTarget;
    linkOfTarget = fRecords[link].nextOfTarget;
    UnchainTile(link, fRecords[link].Covered());
    fRecords[link].Set({}, {});
    fRecords[link].nextOfTarget = std::exchange(fFree, link);
    --fCount;
    ++fSpareRecords;
}

void DependencyIndex::GrowBuckets()
{
    const size_t count = std::max(kFirstBucketCount, 2 * fByTile.size());
    // Both tables before either changes. The shapes come back as many as they were, in the room that they had.
    std::vector<Link> byTarget(count / kTileBucketsPerTargetBucket, kNone);
    std::vector<uint32_t> runRows(count / kTileBucketsPerTargetBucket, 0);
    std::vector<Link> byTile(count, kNone);
    fByTarget.swap(byTarget);
    fRunRows.swap(runRows);
    fByTile.swap(byTile);
    fShapes.clear();
    for (Link link = 0; link < fRecords.size(); ++link) {
        if (fRecords[link].IsFree())
            continue;
        const size_t bucket = BucketOf(fRecords[link].Target());
        fRecords[link].nextOfTarget = std::exchange(fByTarget[bucket], link);
        NoteRunRows(bucket, fRecords[link]);
        ChainTile(link);
    }
}

void DependencyIndex::CountShape(Shape shape, int32_t change)
{
    const auto inUse =
        std::find_if(fShapes.begin(), fShapes.end(), [&](const ShapeInUse& s) { return s.shape == shape; });
    if (inUse == fShapes.end()) {
        fShapes.push_back({shape, 1});
        --fSpareShapes;
    } else if ((inUse->count += change) == 0) {
        fShapes.erase(inUse);
        ++fSpareShapes;
    }
}

void DependencyIndex::FindTargets(const CellSpan& span, std::vector<tbCell>& targets) const
{
    ForEachTarget(span, [&](tbCell target) { targets.push_back(target); });
}

void DependencyIndex::VisitRun(const Record& record, const CellSpan& span, Visitor visit)
{
    const tbCell first = record.Target();
    const int32_t count = record.Count();
    const bool moves = record.TopMoves() || record.BottomMoves();
    for (int32_t below = 0; below < count; ++below) {
        if (!moves || record.StripAt(below).Overlaps(span))
            visit({first.fColumn, first.fRow + below});
    }
}

void DependencyIndex::VisitTargets(const CellSpan& span, Visitor visit) const
{
    if (FindByTiles(span, visit))
        return;
    for (Link link = 0; link < fRecords.size(); ++link) {
        const Record& record = fRecords[link];
        if (!record.IsFree() && record.Covered().Overlaps(span))
            VisitRun(record, span, visit);
    }
}

/// Gives up, before it visits any, when the span covers so many tiles that looking at every record is quicker.
bool DependencyIndex::FindByTiles(const CellSpan& span, Visitor visit) const
{
    struct Tiles {
        uint32_t firstColumn, lastColumn, firstRow, lastRow;
    };
    const auto tilesOf = [&](Shape shape) {
        // A strip can reach down into the next tile.
        const uint32_t reach = (1u << shape.rowShift) - 1;
        return Tiles{uint32_t(span.left - 1) >> shape.columnShift, uint32_t(span.right - 1) >> shape.columnShift,
                     (std::max(uint32_t(span.top - 1), reach) - reach) >> shape.rowShift,
                     uint32_t(span.bottom - 1) >> shape.rowShift};
    };
    uint64_t tileCount = 0;
    for (const ShapeInUse& inUse : fShapes) {
        const Tiles tiles = tilesOf(inUse.shape);
        tileCount += uint64_t{tiles.lastColumn - tiles.firstColumn + 1} * (tiles.lastRow - tiles.firstRow + 1);
        if (tileCount > fRecords.size() + kFewTiles)
            return false;
    }

    for (const ShapeInUse& inUse : fShapes) {
        const Shape shape = inUse.shape;
        const Tiles tiles = tilesOf(shape);
        for (uint32_t column = tiles.firstColumn; column <= tiles.lastColumn; ++column) {
            for (uint32_t row = tiles.firstRow; row <= tiles.lastRow; ++row) {
                // Other tiles share the bucket, and may be among those visited: each record is taken from its own.
                for (Link link = fByTile[BucketOf(shape, column, row)]; link != kNone;
                     link = fRecords[link].nextOfTile) {
                    const Strip strip = fRecords[link].Covered();
                    if (strip.shape == shape && strip.left >> shape.columnShift == column
                        && strip.top >> shape.rowShift == row && strip.Overlaps(span))
                        VisitRun(fRecords[link], span, visit);
                }
            }
        }
    }
    return true;
}
