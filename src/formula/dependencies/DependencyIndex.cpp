#include "formula/dependencies/DependencyIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr size_t kFirstBucketCount = 64;
/// Records over buckets, at most: each bucket heads two chains, and a formula is mostly one record.
constexpr size_t kRecordsPerBucket = 2;
/// The chains of a target are walked only when formulas go or change, so they are longer.
constexpr size_t kTileBucketsPerTargetBucket = 4;
/// A search by tiles may always look at this many, however few records there are.
constexpr uint64_t kFewTiles = 16;
/// Runs of this many rows share a hash, and lie side by side in the table.
constexpr int32_t kRunShift = 6;

} // namespace

bool DependencyIndex::Strip::Overlaps(const CellSpan& span) const
{
    return left < uint32_t(span.right) && left + (1u << shape.columnShift) >= uint32_t(span.left)
           && top < uint32_t(span.bottom) && bottom + 1 >= uint32_t(span.top);
}

void DependencyIndex::Record::Set(tbCell target, const Strip& strip)
{
    static_assert(sizeof(Record) == 32);
    const uint32_t numbers[5] = {uint32_t(target.fColumn), uint32_t(target.fRow), strip.left, strip.top, strip.bottom};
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

size_t DependencyIndex::Bucket(uint32_t x, uint32_t y, size_t count)
{
    uint64_t hash = (uint64_t{x} << 32 | y >> kRunShift) * 0x9E3779B97F4A7C15;
    hash = (hash ^ hash >> 32) * 0xD6E8FEB86659FD93;
    return ((hash >> 32) + y) & (count - 1);
}

size_t DependencyIndex::BucketOf(tbCell target) const
{
    return Bucket(target.fColumn, target.fRow, fByTarget.size());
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
    ForEachStrip(source, [&](const Strip& strip) { Insert(target, strip); });
}

void DependencyIndex::Remove(tbCell target, const CellSpan& source)
{
    if (fCount == 0)
        return;
    ForEachStrip(source, [&](const Strip& strip) {
        for (Link* link = &fByTarget[BucketOf(target)]; *link != kNone; link = &fRecords[*link].nextOfTarget) {
            if (fRecords[*link].Target() == target && fRecords[*link].GetStrip() == strip)
                return Erase(*link);
        }
    });
}

void DependencyIndex::RemoveTarget(tbCell target)
{
    if (fCount == 0)
        return;
    for (Link* link = &fByTarget[BucketOf(target)]; *link != kNone;) {
        if (fRecords[*link].Target() == target)
            Erase(*link);
        else
            link = &fRecords[*link].nextOfTarget;
    }
}

void DependencyIndex::Insert(tbCell target, const Strip& strip)
{
    if (fCount == kRecordsPerBucket * fByTile.size())
        GrowBuckets();
    Link link = fFree;
    if (link == kNone) {
        link = fRecords.Add();
    } else {
        fFree = fRecords[link].nextOfTarget;
    }
    fRecords[link].Set(target, strip);
    Chain(link, target, strip);
    CountShape(strip.shape, 1);
}

void DependencyIndex::Chain(Link link, tbCell target, const Strip& strip)
{
    Record& record = fRecords[link];
    record.nextOfTarget = std::exchange(fByTarget[BucketOf(target)], link);
    record.nextOfTile = std::exchange(fByTile[BucketOf(strip)], link);
    record.previousOfTile = kNone;
    if (record.nextOfTile != kNone)
        fRecords[record.nextOfTile].previousOfTile = link;
}

void DependencyIndex::Erase(Link& linkOfTarget)
{
    const Link link = linkOfTarget;
    Record& record = fRecords[link];
    const Strip strip = record.GetStrip();
    linkOfTarget = record.nextOfTarget;
    if (record.previousOfTile == kNone)
        fByTile[BucketOf(strip)] = record.nextOfTile;
    else
        fRecords[record.previousOfTile].nextOfTile = record.nextOfTile;
    if (record.nextOfTile != kNone)
        fRecords[record.nextOfTile].previousOfTile = record.previousOfTile;

    record.Set({}, {});
    record.nextOfTarget = std::exchange(fFree, link);
    CountShape(strip.shape, -1);
}

/// The records fill their room, so none is free.
void DependencyIndex::GrowBuckets()
{
    const size_t count = std::max(kFirstBucketCount, 2 * fByTile.size());
    fByTarget.assign(count / kTileBucketsPerTargetBucket, kNone);
    fByTile.assign(count, kNone);
    for (Link link = 0; link < fRecords.size(); ++link)
        Chain(link, fRecords[link].Target(), fRecords[link].GetStrip());
}

void DependencyIndex::CountShape(Shape shape, int32_t change)
{
    fCount += change;
    const auto inUse =
        std::find_if(fShapes.begin(), fShapes.end(), [&](const ShapeInUse& s) { return s.shape == shape; });
    if (inUse == fShapes.end())
        fShapes.push_back({shape, 1});
    else if ((inUse->count += change) == 0)
        fShapes.erase(inUse);
}

void DependencyIndex::FindTargets(const CellSpan& span, std::vector<tbCell>& targets) const
{
    ForEachTarget(span, [&](tbCell target) { targets.push_back(target); });
}

void DependencyIndex::VisitTargets(const CellSpan& span, Visitor visit) const
{
    if (FindByTiles(span, visit))
        return;
    for (Link link = 0; link < fRecords.size(); ++link) {
        const Record& record = fRecords[link];
        if (!record.IsFree() && record.GetStrip().Overlaps(span))
            visit(record.Target());
    }
}

/// Gives up when the span covers so many tiles that looking at every record is quicker.
bool DependencyIndex::FindByTiles(const CellSpan& span, Visitor visit) const
{
    uint64_t tileCount = 0;
    for (const auto& [shape, count] : fShapes) {
        const uint32_t firstColumn = uint32_t(span.left - 1) >> shape.columnShift;
        const uint32_t lastColumn = uint32_t(span.right - 1) >> shape.columnShift;
        // A strip can reach down into the next tile.
        const uint32_t reach = (1u << shape.rowShift) - 1;
        const uint32_t firstRow = (std::max(uint32_t(span.top - 1), reach) - reach) >> shape.rowShift;
        const uint32_t lastRow = uint32_t(span.bottom - 1) >> shape.rowShift;
        tileCount += uint64_t{lastColumn - firstColumn + 1} * (lastRow - firstRow + 1);
        if (tileCount > fRecords.size() + kFewTiles)
            return false;

        for (uint32_t column = firstColumn; column <= lastColumn; ++column) {
            for (uint32_t row = firstRow; row <= lastRow; ++row) {
                // Other tiles share the bucket, and may be among those visited: each record is taken from its own.
                for (Link link = fByTile[BucketOf(shape, column, row)]; link != kNone;
                     link = fRecords[link].nextOfTile) {
                    const Strip strip = fRecords[link].GetStrip();
                    if (strip.shape == shape && strip.left >> shape.columnShift == column
                        && strip.top >> shape.rowShift == row && strip.Overlaps(span))
                        visit(fRecords[link].Target());
                }
            }
        }
    }
    return true;
}
