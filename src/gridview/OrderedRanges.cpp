/*
 * Holds a list of cell ranges in fixed places: erasing only clears a live mark, so place numbers
 * stay good until Take or Clear. Searches go through the places one by one or, after MakeIndex,
 * through a binary tree of bounding boxes that skips whole groups lying apart from the range asked
 * about. Erase, Replace and Append keep the tree in step through Refresh, and Append rebuilds it
 * when the places outgrow the leaves. Take closes the gaps, hands the list back in its order and
 * leaves the object empty.
 */
#include "gridview/OrderedRanges.h"

#include <algorithm>

bool OrderedRanges::IsProper(const VCellRange& range)
{
    return range.GetLeft() >= 1 && range.GetTop() >= 1 && range.GetLeft() <= range.GetRight()
           && range.GetTop() <= range.GetBottom();
}

// The marks and the count are taken from fPlaces after the move, so fPlaces has to be declared
// before them in the class.
OrderedRanges::OrderedRanges(VCellRangeList&& ranges)
    : fPlaces(std::move(ranges))
    , fLive(fPlaces.size(), true)
    , fCount(static_cast<int>(fPlaces.size()))
{
}

// Goes over to the tree only if every range here is proper and the caller vouches for the others;
// otherwise the plain search stays in use. A second call changes nothing.
void OrderedRanges::MakeIndex(bool othersProper)
{
    if (fIndexed || !othersProper || !std::ranges::all_of(fPlaces, IsProper))
        return;
    // Set first, because Build does nothing without it.
    fIndexed = true;
    Build();
}

/// In place, without memory of its own: a list that is being worked through is given back also when the work ran
/// out of memory.
VCellRangeList OrderedRanges::Take()
{
    size_t kept = 0;
    for (size_t place = 0; place < fPlaces.size(); ++place) {
        // `kept` never runs ahead of `place`, so no live range is overwritten before it is moved:
        // with places 0 and 2 live, they end up in 0 and 1.
        if (fLive[place])
            fPlaces[kept++] = fPlaces[place];
    }
    fPlaces.resize(kept);
    VCellRangeList ranges = std::move(fPlaces);
    // A moved-from list has no promised content, so everything is emptied explicitly.
    Clear();
    return ranges;
}

void OrderedRanges::Clear()
{
    fPlaces.clear();
    fLive.clear();
    fCount = 0;
    Build();
}

bool OrderedRanges::AllWithin(const VCellRange& range) const
{
    if (!fIndexed) {
        for (size_t place = 0; place < fPlaces.size(); ++place) {
            if (fLive[place] && !range.Contains(fPlaces[place]))
                return false;
        }
        return true;
    }
    // The root box encloses all live ranges, so containing it is the same as containing each of
    // them.
    const Bounds& all = fTree[1];
    return fCount == 0
           || (range.GetLeft() <= all.left && range.GetTop() <= all.top && range.GetRight() >= all.right
               && range.GetBottom() >= all.bottom);
}

// Gives the lowest live place that passes. With the tree, `test` sees only ranges that meet
// `near`, without it every live one, so it must itself refuse ranges apart from `near` for both
// ways to agree.
int OrderedRanges::FindFirst(const VCellRange& near, const std::function<bool(const VCellRange&)>& test) const
{
    if (fIndexed)
        return fCount == 0 ? kNone : FindIn(1, 0, fLeaves, near, test);
    for (size_t place = 0; place < fPlaces.size(); ++place) {
        if (fLive[place] && test(fPlaces[place]))
            return static_cast<int>(place);
    }
    return kNone;
}

void OrderedRanges::EraseWithin(const VCellRange& range)
{
    if (!fIndexed) {
        for (size_t place = 0; place < fPlaces.size(); ++place) {
            if (fLive[place] && range.Contains(fPlaces[place]))
                Erase(static_cast<int>(place));
        }
    } else if (fCount > 0) {
        EraseIn(1, 0, fLeaves, range);
    }
}

// The place must still be live, or the count would drop twice for one range.
void OrderedRanges::Erase(int place)
{
    fLive[static_cast<size_t>(place)] = false;
    --fCount;
    Refresh(place);
}

void OrderedRanges::Replace(int place, const VCellRange& range)
{
    fPlaces[static_cast<size_t>(place)] = range;
    Refresh(place);
}

void OrderedRanges::Append(const VCellRange& range)
{
    fPlaces.push_back(range);
    // Both lists must stay equally long, so the new range is taken out again if its mark can't be
    // added.
    try {
        fLive.push_back(true);
    } catch (...) {
        fPlaces.pop_back();
        throw;
    }
    ++fCount;
    if (std::ssize(fPlaces) > fLeaves)
        Build();
    else
        Refresh(static_cast<int>(fPlaces.size()) - 1);
}

// Borders are inclusive: ranges sharing one cell meet, ranges that merely lie side by side don't.
bool OrderedRanges::Meets(const Bounds& bounds, const VCellRange& range)
{
    return bounds.left <= range.GetRight() && bounds.top <= range.GetBottom() && bounds.right >= range.GetLeft()
           && bounds.bottom >= range.GetTop();
}

OrderedRanges::Bounds OrderedRanges::Joined(const Bounds& first, const Bounds& second)
{
    return {std::min(first.left, second.left), std::min(first.top, second.top), std::max(first.right, second.right),
            std::max(first.bottom, second.bottom)};
}

/// Room for twice the places, so that appending rebuilds only now and then.
void OrderedRanges::Build()
{
    if (!fIndexed)
        return;
    // Three places ask for at least 6 leaves and get 8, so the ninth place is the first to force a
    // rebuild.
    int leaves = 1;
    while (leaves < 2 * std::ssize(fPlaces))
        leaves *= 2;
    // Node 1 is the root, node n has the children 2n and 2n + 1, and place p is leaf fLeaves + p.
    // Entry 0 is unused.
    fTree.assign(2 * static_cast<size_t>(leaves), kNoBounds);
    fLeaves = leaves;
    for (size_t place = 0; place < fPlaces.size(); ++place) {
        if (fLive[place]) {
            const VCellRange& range = fPlaces[place];
            fTree[fLeaves + place] = {range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom()};
        }
    }
    // Runs downwards so that both children are finished before their parent.
    for (int node = fLeaves - 1; node >= 1; --node)
        fTree[node] = Joined(fTree[2 * node], fTree[2 * node + 1]);
}

void OrderedRanges::Refresh(int place)
{
    if (!fIndexed)
        return;
    int node = fLeaves + place;
    const VCellRange& range = fPlaces[static_cast<size_t>(place)];
    fTree[node] = fLive[static_cast<size_t>(place)]
                      ? Bounds{range.GetLeft(), range.GetTop(), range.GetRight(), range.GetBottom()}
                      : kNoBounds;
    // Only the ancestors change: with 8 leaves, place 3 is node 11, followed by 5, 2 and 1.
    for (node /= 2; node >= 1; node /= 2)
        fTree[node] = Joined(fTree[2 * node], fTree[2 * node + 1]);
}

// `node` covers the places from `first` up to but not including `end`. Neither live marks nor the
// list's length are checked at a leaf; erased and spare leaves hold kNoBounds, which must meet
// nothing.
int OrderedRanges::FindIn(int node, int first, int end, const VCellRange& near,
                          const std::function<bool(const VCellRange&)>& test) const
{
    if (!Meets(fTree[node], near))
        return kNone;
    if (end - first == 1)
        return test(fPlaces[static_cast<size_t>(first)]) ? first : kNone;
    const int middle = first + (end - first) / 2;
    // The left half goes first, which makes the result the lowest place. The right half is still
    // needed, as a joined box can meet `near` though no range in it does.
    const int found = FindIn(2 * node, first, middle, near, test);
    return found != kNone ? found : FindIn(2 * node + 1, middle, end, near, test);
}

// A proper range inside `range` also meets it, so skipping boxes that don't meet loses nothing.
// Erasing on the way down shrinks boxes but never moves a place.
void OrderedRanges::EraseIn(int node, int first, int end, const VCellRange& range)
{
    if (!Meets(fTree[node], range))
        return;
    if (end - first == 1) {
        if (range.Contains(fPlaces[static_cast<size_t>(first)]))
            Erase(first);
        return;
    }
    const int middle = first + (end - first) / 2;
    EraseIn(2 * node, first, middle, range);
    EraseIn(2 * node + 1, middle, end, range);
}
