/*
 * Answers whether cells and ranges lie in a list of ranges by going through it or, after enough
 * questions, through a tree of boxes over blocks of sorted places. Holds, FirstHolding and
 * CoverAll first call UsesIndex, which counts the question and may run Build; Visit then hands
 * them candidates to test. Const methods fill in the index, the summary and the counters, so
 * concurrent questions to one object need a lock. A reference from Edit must not be used for a
 * change after a later question, as only the call itself forgets what was kept.
 */
#include "gridview/selection/SelectedRanges.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

int64_t AreaOf(const VCellRange& range)
{
    // Widened before multiplying: 100,000 columns by 100,000 rows are 10,000,000,000 cells, too
    // many for 32 bits.
    return int64_t{range.GetWidth()} * range.GetHeight();
}

} // namespace

// Takes the list only, so the copy counts its questions from 0 and builds its own index.
SelectedRanges::SelectedRanges(const SelectedRanges& other)
    : fRanges(other.fRanges)
{
}

SelectedRanges& SelectedRanges::operator=(const SelectedRanges& other)
{
    if (this != &other)
        *this = other.fRanges;
    return *this;
}

SelectedRanges& SelectedRanges::operator=(const VCellRangeList& ranges)
{
    // Copied before Edit, so running out of memory here leaves both the list and its index as they
    // were.
    VCellRangeList copy = ranges;
    Edit().swap(copy);
    return *this;
}

SelectedRanges& SelectedRanges::operator=(VCellRangeList&& ranges)
{
    Edit() = std::move(ranges);
    return *this;
}

void SelectedRanges::Forget()
{
    fHasSummary = false;
    fQuestions = 0;
    fLooks = 0;
    fOrder = {};
    fTree = {};
    fLeaves = 0;
}

const SelectedRanges::Summary& SelectedRanges::GetSummary() const
{
    if (!fHasSummary) {
        Summary summary;
        if (!fRanges.empty()) {
            // Turned inside out, so that the first range replaces all four sides.
            summary.bounds = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                              std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
        }
        VCellRange& bounds = summary.bounds;
        for (const VCellRange& range : fRanges) {
            bounds.SetFrom(std::min(bounds.GetLeft(), range.GetLeft()), std::min(bounds.GetTop(), range.GetTop()),
                           std::max(bounds.GetRight(), range.GetRight()),
                           std::max(bounds.GetBottom(), range.GetBottom()));
            summary.wholeColumns += range.IsWholeColumns() ? 1 : 0;
            summary.wholeRows += range.IsWholeRows() ? 1 : 0;
        }
        fSummary = summary;
        fHasSummary = true;
    }
    return fSummary;
}

VCellRange SelectedRanges::Bounds() const
{
    return GetSummary().bounds;
}

size_t SelectedRanges::WholeColumnsCount() const
{
    return GetSummary().wholeColumns;
}

size_t SelectedRanges::WholeRowsCount() const
{
    return GetSummary().wholeRows;
}

bool SelectedRanges::UsesIndex() const
{
    if (!fTree.empty())
        return true;
    // The count comes last, so lists of an unfit size never raise it; the ninth question about a
    // fit one builds the index.
    if (fRanges.size() < kSmallestIndexed || fRanges.size() > std::numeric_limits<uint32_t>::max()
        || ++fQuestions <= kQuestionsBeforeIndex)
        return false;
    try {
        Build();
    } catch (const std::bad_alloc&) {
        // Without room for the index, the list is gone through as it is.
        fOrder = {};
        fTree = {};
        fLeaves = 0;
    }
    return !fTree.empty();
}

void SelectedRanges::Build() const
{
    std::vector<uint32_t> order(fRanges.size());
    for (size_t place = 0; place < order.size(); ++place)
        order[place] = static_cast<uint32_t>(place);
    const auto before = [this](uint32_t first, uint32_t second) {
        const VCellRange &a = fRanges[first], &b = fRanges[second];
        return a.GetTop() != b.GetTop() ? a.GetTop() < b.GetTop() : a.GetLeft() < b.GetLeft();
    };
    if (!std::ranges::is_sorted(order, before))
        std::ranges::sort(order, before);

    // Rounded up, then up to a power of two: 100 ranges make 13 blocks and 16 leaves, so the
    // blocks are nodes 16 to 28, and 29 to 31 keep kNothing.
    const size_t blocks = (order.size() + kBlock - 1) / kBlock;
    size_t leaves = 1;
    while (leaves < blocks)
        leaves *= 2;
    constexpr Box kNothing = {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                              std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min()};
    const auto joined = [](const Box& a, const Box& b) {
        return Box{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
    };
    std::vector<Box> tree(2 * leaves, kNothing);
    for (size_t place = 0; place < order.size(); ++place) {
        const VCellRange& range = fRanges[order[place]];
        Box& block = tree[leaves + place / kBlock];
        block = joined(block, {range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom()});
    }
    for (size_t node = leaves - 1; node >= 1; --node)
        tree[node] = joined(tree[2 * node], tree[2 * node + 1]);

    // Set only now, when nothing more can throw, so a tree never stands without its order.
    fOrder = std::move(order);
    fTree = std::move(tree);
    fLeaves = leaves;
}

// Goes down only into nodes whose box meets the given one. A block is handed over whole, so the
// visitor also gets ranges that miss the box and has to test each itself. Needs a built tree, as
// it starts by reading the root.
template <class Visitor>
void SelectedRanges::Visit(const Box& near, Visitor visit) const
{
    const auto meets = [&near](const Box& box) {
        return box.left <= near.right && box.top <= near.bottom && box.right >= near.left && box.bottom >= near.top;
    };
    // Deep enough for any tree of 2^32 places.
    size_t pending[64];
    size_t count = 0;
    pending[count++] = 1;
    while (count > 0) {
        const size_t node = pending[--count];
        if (!meets(fTree[node]))
            continue;
        if (node < fLeaves) {
            // The left child goes on top and is walked first, so no more than one sibling per
            // level waits.
            pending[count++] = 2 * node + 1;
            pending[count++] = 2 * node;
            continue;
        }
        const size_t first = (node - fLeaves) * kBlock;
        const size_t end = std::min(first + kBlock, fOrder.size());
        for (size_t at = first; at < end; ++at) {
            ++fLooks;
            if (!visit(fOrder[at]))
                return;
        }
    }
}

bool SelectedRanges::Holds(int32_t column, int32_t row) const
{
    if (!UsesIndex()) {
        const auto found =
            std::ranges::find_if(fRanges, [=](const VCellRange& range) { return range.Contains(column, row); });
        fLooks += found - fRanges.begin() + (found == fRanges.end() ? 0 : 1);
        return found != fRanges.end();
    }
    bool holds = false;
    Visit({column, row, column, row}, [&](uint32_t place) {
        holds = fRanges[place].Contains(column, row);
        return !holds;
    });
    return holds;
}

int64_t SelectedRanges::FirstHolding(int32_t column, int32_t row) const
{
    if (!UsesIndex()) {
        const auto found =
            std::ranges::find_if(fRanges, [=](const VCellRange& range) { return range.Contains(column, row); });
        fLooks += found - fRanges.begin() + (found == fRanges.end() ? 0 : 1);
        return found == fRanges.end() ? -1 : found - fRanges.begin();
    }
    int64_t first = -1;
    Visit({column, row, column, row}, [&](uint32_t place) {
        // The walk follows the sorted order, so a hit at place 70 may come before one at place 5;
        // all candidates are seen and the least place is kept.
        if (fRanges[place].Contains(column, row) && (first < 0 || place < first))
            first = place;
        return true;
    });
    return first;
}

bool SelectedRanges::CoverAll(const VCellRange& range) const
{
    if (range.IsEmpty())
        return false;
    const int64_t area = AreaOf(range);
    int64_t covered = 0;
    // Adds up shared cells until they reach the area: for a range of 4 by 2, shares of 6 and 2
    // cells suffice and later ranges aren't looked at.
    const auto count = [&](const VCellRange& selected) {
        VCellRange share = selected;
        share.Intersect(range);
        covered += share.IsEmpty() ? 0 : AreaOf(share);
        return covered < area;
    };
    if (!UsesIndex()) {
        for (const VCellRange& selected : fRanges) {
            ++fLooks;
            if (!count(selected))
                break;
        }
    } else {
        Visit({range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom()},
              [&](uint32_t place) { return count(fRanges[place]); });
    }
    return covered >= area;
}
