#include "formula/dependencies/DependencyIndex.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

constexpr size_t kFirstBucketCount = 64;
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

size_t DependencyIndex::Bucket(uint32_t x, uint32_t y) const
{
    uint64_t hash = (uint64_t{x} << 32 | y >> kRunShift) * 0x9E3779B97F4A7C15;
    hash = (hash ^ hash >> 32) * 0xD6E8FEB86659FD93;
    return ((hash >> 32) + y) & (fByTile.size() - 1);
}

size_t DependencyIndex::BucketOf(tbCell target) const
{
    return Bucket(target.fColumn, target.fRow);
}

size_t DependencyIndex::BucketOf(const Strip& strip) const
{
    return BucketOf(strip.shape, strip.left >> strip.shape.columnShift, strip.top >> strip.shape.rowShift);
}

size_t DependencyIndex::BucketOf(Shape shape, uint32_t tileColumn, uint32_t tileRow) const
{
    return Bucket(tileColumn << 10 | shape.columnShift << 5 | shape.rowShift, tileRow);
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
            if (fRecords[*link].target == target && fRecords[*link].strip == strip)
                return Erase(*link);
        }
    });
}

void DependencyIndex::RemoveTarget(tbCell target)
{
    if (fCount == 0)
        return;
    for (Link* link = &fByTarget[BucketOf(target)]; *link != kNone;) {
        if (fRecords[*link].target == target)
            Erase(*link);
        else
            link = &fRecords[*link].nextOfTarget;
    }
}

void DependencyIndex::Insert(tbCell target, const Strip& strip)
{
    if (fCount == fByTile.size())
        GrowBuckets();
    Link link = fFree;
    if (link == kNone) {
        link = static_cast<Link>(fRecords.size());
        fRecords.emplace_back();
    } else {
        fFree = fRecords[link].nextOfTarget;
    }
    fRecords[link].target = target;
    fRecords[link].strip = strip;
    Chain(link);
    CountShape(strip.shape, 1);
}

void DependencyIndex::Chain(Link link)
{
    Record& record = fRecords[link];
    record.nextOfTarget = std::exchange(fByTarget[BucketOf(record.target)], link);
    record.nextOfTile = std::exchange(fByTile[BucketOf(record.strip)], link);
    record.previousOfTile = kNone;
    if (record.nextOfTile != kNone)
        fRecords[record.nextOfTile].previousOfTile = link;
}

void DependencyIndex::Erase(Link& linkOfTarget)
{
    const Link link = linkOfTarget;
    Record& record = fRecords[link];
    linkOfTarget = record.nextOfTarget;
    if (record.previousOfTile == kNone)
        fByTile[BucketOf(record.strip)] = record.nextOfTile;
    else
        fRecords[record.previousOfTile].nextOfTile = record.nextOfTile;
    if (record.nextOfTile != kNone)
        fRecords[record.nextOfTile].previousOfTile = record.previousOfTile;

    record.target = {};
    record.nextOfTarget = std::exchange(fFree, link);
    CountShape(record.strip.shape, -1);
}

/// There are as many records as buckets, so none is free.
void DependencyIndex::GrowBuckets()
{
    const size_t count = std::max(kFirstBucketCount, 2 * fByTile.size());
    fRecords.reserve(count);
    fByTarget.assign(count, kNone);
    fByTile.assign(count, kNone);
    for (Link link = 0; link < fRecords.size(); ++link)
        Chain(link);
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
    if (FindByTiles(span, targets))
        return;
    for (const Record& record : fRecords) {
        if (record.target.fColumn != 0 && record.strip.Overlaps(span))
            targets.push_back(record.target);
    }
}

/// Gives up when the span covers so many tiles that looking at every record is quicker.
bool DependencyIndex::FindByTiles(const CellSpan& span, std::vector<tbCell>& targets) const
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
                for (Link link = fByTile[BucketOf(shape, column, row)]; link != kNone;
                     link = fRecords[link].nextOfTile) {
                    if (fRecords[link].strip.Overlaps(span))
                        targets.push_back(fRecords[link].target);
                }
            }
        }
    }
    return true;
}
