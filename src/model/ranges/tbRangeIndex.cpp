/*
 * Answers which indexed rectangles meet a cell or range, using a short list of recent boxes and a
 * row of trees. Add only appends to the recent boxes; removals and look-ups first call
 * PlantRecent, which turns them into a tree once there are more than kMostRecent. A look-up then
 * asks the trees and scans what is still recent. Since const look-ups can rebuild both members,
 * simultaneous ones on the same index need a lock outside.
 */
#include "model/ranges/tbRangeIndex.h"

#include "model/ranges/tbRange.h"

#include <algorithm>
#include <bit>
#include <span>

namespace {

/// So few rectangles are scanned faster than a tree is built for them.
constexpr size_t kMostRecent = 16;

} // namespace

tbRangeIndex::Box tbRangeIndex::Box::Of(const tbRange& range, int32_t index)
{
    return {range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom(), index};
}

bool tbRangeIndex::Box::Meets(const Box& other) const
{
    // The bounds of a vacant box already fail against ordinary queries; the last test covers a
    // query that spans the whole int32_t range.
    return fTop <= other.fBottom && fBottom >= other.fTop && fLeft <= other.fRight && fRight >= other.fLeft
           && !IsVacant();
}

// A new box has the largest minima and smallest maxima, so including another in it yields that
// other box, and including a vacant one changes nothing.
void tbRangeIndex::Box::Include(const Box& other)
{
    *this = {std::min(fLeft, other.fLeft), std::min(fTop, other.fTop), std::max(fRight, other.fRight),
             std::max(fBottom, other.fBottom), std::min(fIndex, other.fIndex)};
}

// Rounding up to a power of two gives each box a leaf: 20 boxes make 64 nodes, with the leaves at
// 32 to 63. Spare leaves stay vacant, and node 0 is unused.
tbRangeIndex::Tree::Tree(std::vector<Box> boxes)
    : fNodes(2 * std::bit_ceil(boxes.size()))
    , fCount(boxes.size())
{
    Build(1, boxes.data(), boxes.data() + boxes.size());
}

/// Halves the boxes across the direction in which their top left corners lie furthest apart.
void tbRangeIndex::Tree::Build(size_t node, Box* first, Box* last)
{
    if (first == last)
        return;
    if (IsLeaf(node)) {
        fNodes[node] = *first;
        return;
    }

    Box corners;
    for (const Box& box : std::span(first, last))
        corners.Include({box.fLeft, box.fTop, box.fLeft, box.fTop, box.fIndex});
    // The differences are taken in 64 bits because open or negative bounds could overflow 32.
    const bool isWide = int64_t{corners.fRight} - corners.fLeft > int64_t{corners.fBottom} - corners.fTop;
    const auto key = [isWide](const Box& box) {
        return isWide ? std::pair(box.fLeft, box.fTop) : std::pair(box.fTop, box.fLeft);
    };

    Box* middle = first + (last - first) / 2;
    // Only the split at the middle matters, so a partial ordering is enough; the recursion orders
    // each half further.
    std::nth_element(first, middle, last, [&](const Box& one, const Box& other) { return key(one) < key(other); });
    Build(2 * node, first, middle);
    Build(2 * node + 1, middle, last);
    Refit(node);
}

void tbRangeIndex::Tree::Refit(size_t node)
{
    fNodes[node] = fNodes[2 * node];
    fNodes[node].Include(fNodes[2 * node + 1]);
}

void tbRangeIndex::Tree::CopyBoxesTo(std::vector<Box>& boxes) const
{
    for (const Box& leaf : std::span(fNodes).subspan(fNodes.size() / 2)) {
        if (!leaf.IsVacant())
            boxes.push_back(leaf);
    }
}

void tbRangeIndex::Tree::LowerToFirst(const Box& query, int32_t& best, size_t node) const
{
    // A node holds the lowest index below it, so a subtree that can't improve on `best` is
    // skipped. `best` carries over from tree to tree.
    if (fNodes[node].fIndex >= best || !fNodes[node].Meets(query))
        return;
    if (IsLeaf(node)) {
        best = fNodes[node].fIndex;
        return;
    }
    // The comparison adds 0 or 1 to pick the child with the lower index, and ^ 1 gives its
    // sibling. Going there first lowers `best` early and prunes more.
    const size_t earlier = 2 * node + (fNodes[2 * node + 1].fIndex < fNodes[2 * node].fIndex);
    LowerToFirst(query, best, earlier);
    LowerToFirst(query, best, earlier ^ 1);
}

void tbRangeIndex::Tree::Collect(const Box& query, std::vector<int32_t>& indexes, size_t node) const
{
    if (!fNodes[node].Meets(query))
        return;
    if (IsLeaf(node)) {
        indexes.push_back(fNodes[node].fIndex);
        return;
    }
    Collect(query, indexes, 2 * node);
    Collect(query, indexes, 2 * node + 1);
}

bool tbRangeIndex::Tree::Remove(const Box& box, size_t node)
{
    // The descent follows the bounds, so the range must be the one given to Add; with another, the
    // leaf may not be reached.
    if (fNodes[node].fIndex > box.fIndex || !fNodes[node].Meets(box))
        return false;
    if (IsLeaf(node)) {
        if (fNodes[node].fIndex != box.fIndex)
            return false;
        // The leaf becomes vacant but the array keeps its size. The lower count lets PlantRecent
        // merge this tree sooner, which drops the vacant leaves.
        fNodes[node] = {};
        --fCount;
        return true;
    }
    if (!Remove(box, 2 * node) && !Remove(box, 2 * node + 1))
        return false;
    Refit(node);
    return true;
}

void tbRangeIndex::Add(const tbRange& range, int32_t index)
{
    if (!range.IsEmpty())
        fRecent.push_back(Box::Of(range, index));
}

void tbRangeIndex::Remove(const tbRange& range, int32_t index)
{
    PlantRecent();
    if (std::erase_if(fRecent, [index](const Box& box) { return box.fIndex == index; }) > 0)
        return;
    for (Tree& tree : fTrees) {
        if (tree.Remove(Box::Of(range, index)))
            return;
    }
}

int32_t tbRangeIndex::Find(int32_t column, int32_t row) const
{
    return FindFirst(Box{column, row, column, row, 0});
}

int32_t tbRangeIndex::FindFirst(const tbRange& range) const
{
    return range.IsEmpty() ? 0 : FindFirst(Box::Of(range));
}

int32_t tbRangeIndex::FindFirst(const Box& query) const
{
    PlantRecent();
    int32_t best = INT32_MAX;
    for (const Tree& tree : fTrees)
        tree.LowerToFirst(query, best);
    for (const Box& box : fRecent) {
        if (box.fIndex < best && box.Meets(query))
            best = box.fIndex;
    }
    return best == INT32_MAX ? 0 : best;
}

std::vector<int32_t> tbRangeIndex::FindAll(const tbRange& range) const
{
    std::vector<int32_t> indexes;
    if (range.IsEmpty())
        return indexes;

    PlantRecent();
    const Box query = Box::Of(range);
    for (const Tree& tree : fTrees)
        tree.Collect(query, indexes);
    for (const Box& box : fRecent) {
        if (box.Meets(query))
            indexes.push_back(box.fIndex);
    }
    // Trees yield boxes by position in the sheet, not by index, hence the sort.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

void tbRangeIndex::PlantRecent() const
{
    if (fRecent.size() <= kMostRecent)
        return;
    std::vector<Box> boxes = fRecent;
    size_t kept = fTrees.size();
    // `boxes` grows as trees are taken in. With trees of 100 and 30 and 17 recent boxes, 30 is at
    // most 34 and joins, making 47; 100 exceeds 94 and stays.
    for (; kept > 0 && fTrees[kept - 1].GetCount() <= 2 * boxes.size(); --kept)
        fTrees[kept - 1].CopyBoxesTo(boxes);

    // The merged tree is built from copies before either member changes, so a failed allocation
    // leaves the index as it was.
    Tree merged(std::move(boxes));
    fTrees.erase(fTrees.begin() + static_cast<ptrdiff_t>(kept), fTrees.end());
    fTrees.push_back(std::move(merged));
    fRecent = std::vector<Box>();
}
