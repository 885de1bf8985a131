// Which formulas read which rectangles of cells, found as quickly from a changed cell as from a formula.
//
// A rectangle is cut into strips whose width is a power of two and divides their first column; most are one strip.
// Each strip is hashed by the tile that holds its top, on a grid of tiles as wide as the strip and less than twice as
// high. So a cell is looked up in two tiles for each shape of tile in use. A single cell is a tile of its own.
//
// A column of copied formulas reads the same strip, or one that moves down a row with each formula, so one record
// holds a run of targets, one below the other in a block of kRunRows rows, whose strips follow each other so; it is
// hashed by the strip that they cover together.
#pragma once

#include "model/SheetTypes.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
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

// Each change asks for the memory that it may need before it changes anything, so that it is made whole or not at all:
// a record left out of its tile, or a run cut short, would keep formulas from being told of a change.
class DependencyIndex {
public:
    /// Equal records are all kept.
    void Add(tbCell target, const CellSpan& source);
    /// The same for a source of one cell.
    void AddCell(tbCell target, tbCell source)
    {
        ReserveRoom(1, 1);
        const auto row = uint32_t(source.fRow - 1);
        Insert(target, {uint32_t(source.fColumn - 1), row, row, {}});
    }
    /// Removes one such record, if there is one.
    void Remove(tbCell target, const CellSpan& source);
    /// Room for removing a source and adding one as large or smaller, which then can't fail for want of memory: the
    /// removal may split a run and the addition make a record, for each strip.
    void Reserve(const CellSpan& source)
    {
        const int64_t strips = StripsOf(source);
        ReserveRoom(2 * strips, 3 * strips);
    }
    void RemoveTarget(tbCell target);
    /// Room for removing the records of all those targets, one after the other, which then can't fail for want of
    /// memory.
    void ReserveRemovalOf(std::span<const tbCell> targets);
    void ReserveRemovalOf(tbCell target) { ReserveRemovalOf({&target, 1}); }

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

    /// Runs of strips, not rectangles.
    size_t CountRecords() const { return fCount; }

    /// The most targets of a record, one below the other, from a row that is a multiple of this.
    static constexpr int32_t kRunRows = 16;

private:
    /// Records over buckets, at most: each bucket heads two chains.
    static constexpr size_t kRecordsPerBucket = 2;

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

    /// A run of targets keeps its first target and strip in 20 bytes. All five numbers lie below 2^31 and the
    /// target's below 2^28, so the highest bit of each holds a bit of the strip's column shift, and the next three of
    /// the target's hold the run's count and whether its strips' tops and bottoms move down with the targets. The row
    /// shift of a strip follows from its rows.
    struct Record {
        tbCell Target() const { return {int32_t(words[0] & kTargetMask), int32_t(words[1] & kTargetMask)}; }
        bool IsFree() const { return (words[0] & kTargetMask) == 0; }
        int32_t Count() const { return int32_t((words[0] >> 28 & 7) | (words[1] >> 28 & 1) << 3) + 1; }
        bool TopMoves() const { return words[1] >> 29 & 1; }
        bool BottomMoves() const { return words[1] >> 30 & 1; }
        bool Holds(tbCell target) const
        {
            const tbCell first = Target();
            return first.fColumn == target.fColumn && target.fRow >= first.fRow && target.fRow - first.fRow < Count();
        }
        /// The strip of the target that many rows below the first.
        Strip StripAt(int32_t below) const
        {
            const uint32_t top = Top() + uint32_t(below) * TopMoves();
            const uint32_t bottom = Bottom() + uint32_t(below) * BottomMoves();
            return {Left(), top, bottom, {ColumnShift(), uint8_t(std::bit_width(bottom - top))}};
        }
        // Those of the first target's strip.
        uint32_t Left() const { return words[2] & kNumberMask; }
        uint32_t Top() const { return words[3] & kNumberMask; }
        uint32_t Bottom() const { return words[4] & kNumberMask; }
        /// What the strips of its targets cover, and those of the targets that may join it below, to the end of its
        /// block: so a run that grows keeps its tile.
        Strip Covered() const
        {
            const uint32_t top = words[3] & kNumberMask;
            uint32_t bottom = words[4] & kNumberMask;
            if (BottomMoves()) {
                const uint32_t rowsBelow = kRunRows - 1 - (words[1] & kTargetMask) % kRunRows;
                bottom = uint32_t(std::min<uint64_t>(uint64_t{bottom} + rowsBelow, kLastStripLine));
            }
            return {words[2] & kNumberMask, top, bottom, {ColumnShift(), uint8_t(std::bit_width(bottom - top))}};
        }
        void Set(tbCell first, const Strip& strip, int32_t count = 1, bool topMoves = false, bool bottomMoves = false);
        /// Changes the count and the moves alone.
        void SetRun(int32_t count, bool topMoves, bool bottomMoves)
        {
            const uint32_t more = uint32_t(count - 1);
            words[0] = (words[0] & ~(7u << 28)) | (more & 7) << 28;
            words[1] = (words[1] & ~(7u << 28)) | (more >> 3 & 1) << 28 | uint32_t(topMoves) << 29
                       | uint32_t(bottomMoves) << 30;
        }

        static constexpr uint32_t kNumberMask = 0x7FFFFFFF;
        static constexpr uint32_t kTargetMask = 0x0FFFFFFF;
        /// Strips count their lines from 0, and a span's reach kOpenBound.
        static constexpr uint32_t kLastStripLine = kNumberMask - 1;

        uint32_t words[5]; ///< The first target's column and row (column 0 in a free record), and its strip's left,
                           ///< top, bottom.
        Link nextOfTarget; ///< Also links the free records.
        Link nextOfTile;
        Link previousOfTile;

        uint8_t ColumnShift() const
        {
            return uint8_t(words[0] >> 31 | (words[1] >> 31) << 1 | (words[2] >> 31) << 2 | (words[3] >> 31) << 3
                           | (words[4] >> 31) << 4);
        }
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
            if (!HasRoom(1))
                fPages.push_back(std::make_unique_for_overwrite<Record[]>(kPageMask + 1));
            return static_cast<Link>(fSize++);
        }
        size_t Capacity() const { return fPages.size() << kPageShift; }
        bool HasRoom(size_t more) const { return fSize + more <= Capacity(); }
        void Reserve(size_t more)
        {
            fPages.reserve((fSize + more + kPageMask) >> kPageShift);
            while (!HasRoom(more))
                fPages.push_back(std::make_unique_for_overwrite<Record[]>(kPageMask + 1));
        }

    private:
        static constexpr unsigned kPageShift = 8;
        static constexpr Link kPageMask = (Link{1} << kPageShift) - 1;

        std::vector<std::unique_ptr<Record[]>> fPages;
        size_t fSize = 0;
    };

    template <class Visit>
    static void ForEachStrip(const CellSpan& source, Visit visit);
    static size_t CountStrips(const CellSpan& source);
    static int64_t StripsOf(const CellSpan& source)
    {
        // Most sources are one column wide, and one strip.
        return static_cast<int64_t>(source.left == source.right ? 1 : CountStrips(source));
    }
    /// An addition may make a record and find a new shape for each strip; a removal may split a run, whose two parts
    /// may each find one.
    void ReserveRoom(int64_t records, int64_t shapes)
    {
        if (fSpareRecords < records || fSpareShapes < shapes)
            Grow(records, shapes);
    }
    void Grow(int64_t records, int64_t shapes);

    static size_t Bucket(uint32_t x, uint32_t y, size_t count);
    size_t BucketOf(tbCell target) const;
    size_t BucketOf(const Strip& strip) const;
    size_t BucketOf(Shape shape, uint32_t tileColumn, uint32_t tileRow) const;

    void Insert(tbCell target, const Strip& strip);
    void RemoveStrip(tbCell target, const Strip& strip);
    /// Adds the target to a run that ends just above it or starts just below it, when its strip follows theirs.
    bool Join(tbCell target, const Strip& strip);
    /// Notes where in its block the run of the record, which is in that chain of targets, ends and starts.
    void NoteRunRows(size_t bucket, const Record& record)
    {
        const int32_t first = record.Target().fRow;
        fRunRows[bucket] |= 1u << ((first + record.Count() - 1) % kRunRows) | 1u << (kRunRows + first % kRunRows);
    }
    /// A record of its own, not yet linked.
    Link NewRecord();
    void ChainTile(Link link);
    /// `covered` is what the record covered when it was chained.
    void UnchainTile(Link link, const Strip& covered);
    /// Changes a record in place; its target's bucket stays the same.
    void Reset(Link link, tbCell first, const Strip& strip, int32_t count, bool topMoves, bool bottomMoves);
    /// Moves the record to the chain of the tile that it covers now, if that has changed.
    void Rechain(Link link, const Strip& coveredBefore);
    /// Takes one target out of the run, splitting it when the target lies inside.
    void RemoveFromRun(Link& linkOfTarget, int32_t row);
    void Erase(Link& linkOfTarget);
    void GrowBuckets();
    void CountShape(Shape shape, int32_t change);
    static void VisitRun(const Record& record, const CellSpan& span, Visitor visit);
    bool FindByTiles(const CellSpan& span, Visitor visit) const;

    Records fRecords;
    std::vector<Link> fByTarget;
    /// For each chain of targets, the rows of their blocks where a run of its records may end (the low bits) or start
    /// (the high bits): a target that no run can end just above or start just below needs no walk of the chain to be
    /// joined. A bit stays once it is set, until the chains are made again.
    std::vector<uint32_t> fRunRows;
    static_assert(2 * kRunRows <= 32);
    std::vector<Link> fByTile;
    std::vector<ShapeInUse> fShapes;
    Link fFree = kNone;
    size_t fCount = 0;
    /// How many more records, and shapes, can be added at least without asking for memory: each that is added counts
    /// down, and Grow counts again.
    int64_t fSpareRecords = 0;
    int64_t fSpareShapes = 0;
};
