// The ranges of a selection, in their order, and what is kept about them to answer questions without going through
// them all: an index by place once the same list has been asked about a few times, and its outer bounds.
//
// The list is read as a list; changing it goes through `Edit` or the few changes below, which forget what was kept.
// The answers are those of going through the list from its start: the index only skips ranges that can't count.
#pragma once

#include "gridview/VCellRange.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SelectedRanges {
public:
    SelectedRanges() = default;
    SelectedRanges(const SelectedRanges& other);
    SelectedRanges& operator=(const SelectedRanges& other);
    SelectedRanges& operator=(const VCellRangeList& ranges);
    SelectedRanges& operator=(VCellRangeList&& ranges);

    operator const VCellRangeList&() const { return fRanges; }
    const VCellRangeList& List() const { return fRanges; }
    /// The list, to be changed.
    VCellRangeList& Edit()
    {
        Forget();
        return fRanges;
    }

    using const_iterator = VCellRangeList::const_iterator;
    const_iterator begin() const { return fRanges.begin(); }
    const_iterator end() const { return fRanges.end(); }
    size_t size() const { return fRanges.size(); }
    bool empty() const { return fRanges.empty(); }
    const VCellRange& front() const { return fRanges.front(); }
    const VCellRange& back() const { return fRanges.back(); }
    const VCellRange& operator[](size_t place) const { return fRanges[place]; }
    bool operator==(const VCellRangeList& ranges) const { return fRanges == ranges; }

    void clear() { Edit().clear(); }
    void swap(VCellRangeList& ranges) { Edit().swap(ranges); }
    template <class Iterator>
    void assign(Iterator first, Iterator last)
    {
        Edit().assign(first, last);
    }

    /// Whether some range holds the cell.
    bool Holds(int32_t column, int32_t row) const;
    /// The place of the first range in list order that holds the cell; -1 for none.
    int64_t FirstHolding(int32_t column, int32_t row) const;
    /// Whether the cells that the ranges share with that one, counted range by range, are as many as it has. For
    /// disjoint ranges: whether they cover it together.
    bool CoverAll(const VCellRange& range) const;

    /// The outer bounds, as the least left and top and the greatest right and bottom; all 0 for no range.
    VCellRange Bounds() const;
    /// How many ranges are of whole columns, and of whole rows.
    size_t WholeColumnsCount() const;
    size_t WholeRowsCount() const;

    /// Whether the index is built, for tests.
    bool IsIndexed() const { return !fTree.empty(); }
    /// How many ranges the questions have looked at since the list last changed, for tests.
    int64_t Looks() const { return fLooks; }

    /// Questions asked about one list before its index is built, and the smallest list that gets one.
    static constexpr int kQuestionsBeforeIndex = 8;
    static constexpr size_t kSmallestIndexed = 64;

private:
    struct Box {
        int32_t left, top, right, bottom;
    };
    struct Summary {
        VCellRange bounds;
        size_t wholeColumns = 0;
        size_t wholeRows = 0;
    };

    void Forget();
    const Summary& GetSummary() const;
    /// Counts a question, and builds the index when it is time.
    bool UsesIndex() const;
    void Build() const;
    /// Calls `visit` with each place, in no set order, of a range whose box meets that one, until it answers false.
    template <class Visit>
    void Visit(const Box& near, Visit visit) const;

    VCellRangeList fRanges;

    mutable bool fHasSummary = false;
    mutable Summary fSummary;
    mutable int fQuestions = 0;
    mutable int64_t fLooks = 0;
    /// The places sorted by top then left, in blocks of `kBlock`.
    mutable std::vector<uint32_t> fOrder;
    /// A complete binary tree over the blocks, the root at 1 and the blocks from `fLeaves` on; each node holds the
    /// box of the ranges beneath it.
    mutable std::vector<Box> fTree;
    mutable size_t fLeaves = 0;
    static constexpr size_t kBlock = 8;
};
