// Which formulas read which rectangles of cells, found as quickly from a changed cell as from a formula.
//
// A rectangle is cut into strips whose width is a power of two and divides their first column; most are one strip.
// Each strip is hashed by the tile that holds its top, on a grid of tiles as wide as the strip and less than twice as
// high. So a cell is looked up in two tiles for each shape of tile in use. A single cell is a tile of its own.
#pragma once

#include "model/SheetTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// Inclusive, ordered, and from column and row 1.
struct CellSpan {
    int32_t left = 1;
    int32_t top = 1;
    int32_t right = kOpenBound;
    int32_t bottom = kOpenBound;

    bool operator==(const CellSpan&) const = default;
};

class DependencyIndex {
public:
    /// Equal records are all kept.
    void Add(tbCell target, const CellSpan& source);
    /// Removes one such record, if there is one.
    void Remove(tbCell target, const CellSpan& source);
    void RemoveTarget(tbCell target);

    /// Appends, in no order and perhaps repeatedly, the targets whose source overlaps the span.
    void FindTargets(const CellSpan& span, std::vector<tbCell>& targets) const;

    /// Strips, not rectangles.
    size_t CountRecords() const { return fCount; }

private:
    using Link = uint32_t;
    static constexpr Link kNone = UINT32_MAX;

    /// The width and the height of a tile, as powers of two.
    struct Shape {
        uint8_t columnShift = 0;
        uint8_t rowShift = 0;

        bool operator==(const Shape&) const = default;
    };

    struct ShapeInUse {
        Shape shape;
        uint32_t count;
    };

    /// Its columns and rows count from 0.
    struct Strip {
        uint32_t left;
        uint32_t top;
        uint32_t bottom;
        Shape shape;

        bool operator==(const Strip&) const = default;
        bool Overlaps(const CellSpan& span) const;
    };

    struct Record {
        tbCell target; ///< Column 0 in a free record.
        Strip strip;
        Link nextOfTarget; ///< Also links the free records.
        Link nextOfTile;
        Link previousOfTile;
    };

    template <class Visit>
    static void ForEachStrip(const CellSpan& source, Visit visit);

    size_t Bucket(uint32_t x, uint32_t y) const;
    size_t BucketOf(tbCell target) const;
    size_t BucketOf(const Strip& strip) const;
    size_t BucketOf(Shape shape, uint32_t tileColumn, uint32_t tileRow) const;

    void Insert(tbCell target, const Strip& strip);
    void Chain(Link link);
    void Erase(Link& linkOfTarget);
    void GrowBuckets();
    void CountShape(Shape shape, int32_t change);
    bool FindByTiles(const CellSpan& span, std::vector<tbCell>& targets) const;

    std::vector<Record> fRecords;
    std::vector<Link> fByTarget;
    std::vector<Link> fByTile;
    std::vector<ShapeInUse> fShapes;
    Link fFree = kNone;
    size_t fCount = 0;
};
