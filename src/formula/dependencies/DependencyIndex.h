// Which formulas read which rectangles of cells, found as quickly from a changed cell as from a formula.
//
// A rectangle is cut into strips whose width is a power of two and divides their first column; most are one strip.
// Each strip is hashed by the tile that holds its top, on a grid of tiles as wide as the strip and less than twice as
// high. So a cell is looked up in two tiles for each shape of tile in use. A single cell is a tile of its own.
#pragma once

#include "model/SheetTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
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
    /// Calls `visit(target)` for each of those targets, in the same order, without a list of them; `visit` must not
    /// change the index.
    template <class Visit>
    void ForEachTarget(const CellSpan& span, Visit&& visit) const
    {
        using Callable = std::remove_reference_t<Visit>;
        void* callable = const_cast<void*>(static_cast<const void*>(&visit));
        VisitTargets(span, {callable, [](void* self, tbCell target) { (*static_cast<Callable*>(self))(target); }});
    }

    /// Strips, not rectangles.
    size_t CountRecords() const { return fCount; }

private:
    struct Visitor {
        void* callable;
        void (*call)(void* callable, tbCell target);

        void operator()(tbCell target) const { call(callable, target); }
    };

    void VisitTargets(const CellSpan& span, Visitor visit) const;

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

    /// A formula is mostly one record, so a record keeps its target and strip in 20 bytes: all five numbers lie below
    /// 2^31, so the highest bit of each holds a bit of the strip's column shift, and its row shift follows from its
    /// rows.
    struct Record {
        tbCell Target() const { return {int32_t(words[0] & kNumberMask), int32_t(words[1] & kNumberMask)}; }
        bool IsFree() const { return (words[0] & kNumberMask) == 0; }
        Strip GetStrip() const
        {
            const auto shiftBits = [&](int i) { return uint8_t((words[i] >> 31) << i); };
            const uint32_t top = words[3] & kNumberMask;
            const uint32_t bottom = words[4] & kNumberMask;
            return {words[2] & kNumberMask,
                    top,
                    bottom,
                    {uint8_t(shiftBits(0) | shiftBits(1) | shiftBits(2) | shiftBits(3) | shiftBits(4)),
                     uint8_t(std::bit_width(bottom - top))}};
        }
        void Set(tbCell target, const Strip& strip);

        static constexpr uint32_t kNumberMask = 0x7FFFFFFF;

        uint32_t
            words[5]; ///< The target's column and row (column 0 in a free record), and the strip's left, top, bottom.
        Link nextOfTarget; ///< Also links the free records.
        Link nextOfTile;
        Link previousOfTile;
    };

    /// The records in pages of a fixed size, so that growing never copies them, nor holds them twice meanwhile, nor
    /// keeps much more room than they fill.
    class Records {
    public:
        Record& operator[](Link link) { return fPages[link >> kPageShift][link & kPageMask]; }
        const Record& operator[](Link link) const { return fPages[link >> kPageShift][link & kPageMask]; }
        size_t size() const { return fSize; }
        /// Its fields are to be filled in.
        Link Add()
        {
            if ((fSize & kPageMask) == 0)
                fPages.push_back(std::make_unique_for_overwrite<Record[]>(kPageMask + 1));
            return static_cast<Link>(fSize++);
        }

    private:
        static constexpr unsigned kPageShift = 8;
        static constexpr Link kPageMask = (Link{1} << kPageShift) - 1;

        std::vector<std::unique_ptr<Record[]>> fPages;
        size_t fSize = 0;
    };

    template <class Visit>
    static void ForEachStrip(const CellSpan& source, Visit visit);

    static size_t Bucket(uint32_t x, uint32_t y, size_t count);
    size_t BucketOf(tbCell target) const;
    size_t BucketOf(const Strip& strip) const;
    size_t BucketOf(Shape shape, uint32_t tileColumn, uint32_t tileRow) const;

    void Insert(tbCell target, const Strip& strip);
    void Chain(Link link, tbCell target, const Strip& strip);
    void Erase(Link& linkOfTarget);
    void GrowBuckets();
    void CountShape(Shape shape, int32_t change);
    bool FindByTiles(const CellSpan& span, Visitor visit) const;

    Records fRecords;
    std::vector<Link> fByTarget;
    std::vector<Link> fByTile;
    std::vector<ShapeInUse> fShapes;
    Link fFree = kNone;
    size_t fCount = 0;
};
