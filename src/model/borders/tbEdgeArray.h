// The rectangles of all segments that run one way, in the order of their addition. Finding a segment, and each split,
// cost about O(log n). Rectangles overlap only where a deletion has brought two lines together.
#pragma once

#include "model/borders/tbRangeEdge.h"
#include "model/ranges/tbRangeIndex.h"

#include <optional>
#include <span>
#include <vector>

using tbRangeEdges = std::vector<tbRangeEdge>;

/// Pointers and spans that it answers are valid until its next change.
class tbEdgeArray {
public:
    tbEdgeArray() = default;
    tbEdgeArray(const tbEdgeArray& other);
    tbEdgeArray& operator=(const tbEdgeArray& other);
    /// Needs no memory.
    void Swap(tbEdgeArray& other) noexcept;

    int32_t GetCount() const { return static_cast<int32_t>(fRecords.size() - fGaps); }
    bool IsEmpty() const { return GetCount() == 0; }
    /// Costs O(n) after a change, and moves the records.
    std::span<const tbRangeEdge> Items() const;

    /// Unset where no rectangle lies; where several do, the earliest counts.
    tbEdge Find(int32_t column, int32_t row) const;
    /// The earliest rectangle that overlaps the range, or null.
    const tbRangeEdge* FindFirst(const tbRange& range) const;
    /// Copies of all of them, uncut and in order.
    tbRangeEdges FindOverlapping(const tbRange& range) const;

    /// Replaces what lies in the range. An edge of style kNone only removes.
    void Store(const tbRange& range, const tbEdge& edge);
    /// Removes the rectangles that overlap the range, whole, and answers them in order.
    tbRangeEdges TakeOverlapping(const tbRange& range);
    /// For changes in place, which must leave no empty range behind.
    tbRangeEdges& Edit();

    /// A count and the records.
    void ToStream(VStream* stream) const;
    /// Stores the records over what is there, up to the stream's first error. Throws kDamagedDocument for a record
    /// that no list holds: a style that names no line, or cells before the first column or row.
    void FromStream(VStream* stream);

private:
    tbRangeIndex& GetIndex() const;
    void Append(const tbRange& range, const tbEdge& edge);
    void CloseGaps() const;

    /// A record that is taken out leaves a gap with an empty range, so that the index keeps its positions.
    mutable tbRangeEdges fRecords;
    mutable size_t fGaps = 0;
    mutable std::optional<tbRangeIndex> fIndex;
};
