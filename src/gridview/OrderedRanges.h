// A list of cell ranges being worked on, which finds the first range in list order that meets a given one without
// looking at the others. Ranges keep their places; new ones go to the end.
//
// A tree over the places holds the bounds of the ranges beneath each node, so that a search skips every part of the
// list whose bounds miss the range sought. That holds for proper ranges (from column and row 1 on, no side reversed)
// alone; for others, which a list of disjoint ranges doesn't hold, the list is searched from its start.
#pragma once

#include "gridview/VCellRange.h"

#include <functional>

class OrderedRanges {
public:
    static constexpr int kNone = -1;

    static bool IsProper(const VCellRange& range);

    /// Takes the ranges of the list. Until `MakeIndex`, searches go through the list from its start, which costs less
    /// for a few.
    explicit OrderedRanges(VCellRangeList&& ranges);
    /// Builds the index, if each range listed is proper and `othersProper` says that each that will come is.
    void MakeIndex(bool othersProper);

    /// The ranges left, in their order.
    VCellRangeList Take();

    bool IsEmpty() const { return fCount == 0; }
    /// Whether every range left lies in that one.
    bool AllWithin(const VCellRange& range) const;
    const VCellRange& At(int place) const { return fPlaces[static_cast<size_t>(place)]; }

    /// The first place, in list order, whose range meets `near` and passes the test; kNone when there is none. The
    /// test must pass only ranges that meet `near`, which may be as much as one line larger than the range sought.
    int FindFirst(const VCellRange& near, const std::function<bool(const VCellRange&)>& test) const;
    /// Takes out every range that lies within that one.
    void EraseWithin(const VCellRange& range);

    void Clear();
    void Erase(int place);
    void Replace(int place, const VCellRange& range);
    void Append(const VCellRange& range);

private:
    /// What the ranges beneath a node cover, as four bounds; `kNoBounds` for none.
    struct Bounds {
        int32_t left, top, right, bottom;
    };
    static constexpr Bounds kNoBounds = {VCellRange::kEnd, VCellRange::kEnd, -1, -1};

    static bool Meets(const Bounds& bounds, const VCellRange& range);
    static Bounds Joined(const Bounds& first, const Bounds& second);
    void Build();
    void Refresh(int place);
    int FindIn(int node, int first, int end, const VCellRange& near,
               const std::function<bool(const VCellRange&)>& test) const;
    void EraseIn(int node, int first, int end, const VCellRange& range);

    bool fIndexed = false;
    VCellRangeList fPlaces;
    std::vector<bool> fLive;
    int fCount = 0;
    /// A complete binary tree over `fLeaves` places, the root at 1 and the leaves from `fLeaves` on.
    std::vector<Bounds> fTree;
    int fLeaves = 1;
};
