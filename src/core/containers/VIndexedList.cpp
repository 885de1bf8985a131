/*
 * Keeps a sparse list's operations in step with the tree that holds its entries. Storing and
 * shifting up pass through `Cover`, which raises the maximum index to the next capacity when an
 * entry lies beyond it; removals leave it alone. The iterator holds a position and asks the list
 * for the nearest neighbour at each step.
 */
#include "core/containers/VIndexedList.h"

#include <algorithm>

namespace {

/// The smallest of the four capacities that holds the position.
int32_t CapacityFor(int64_t position)
{
    for (const int32_t capacity : {1 << 8, 1 << 16, 1 << 24}) {
        if (position <= capacity)
            return capacity;
    }
    return VIndexedList::kLastPosition;
}

VObject* MoveTo(SparseTree::Entry entry, int32_t& position)
{
    if (entry.object)
        position = entry.position;
    return entry.object;
}

} // namespace

void VIndexedList::SetMaxIndex(int32_t maxIndex)
{
    // 255 gives 256, and 256 gives 65,536. The sum is 64-bit because `kLastPosition` plus one
    // would overflow.
    fMaxIndex = maxIndex < 0 ? kLastPosition : CapacityFor(int64_t{maxIndex} + 1);
    if (fMaxIndex < kLastPosition)
        Cover(fTree.AtOrBefore(kLastPosition).position);
}

void VIndexedList::Cover(int32_t position)
{
    if (position > fMaxIndex)
        fMaxIndex = CapacityFor(position);
}

void VIndexedList::SetNth(const VObject* object, int32_t position)
{
    if (!object) {
        fTree.Take(position);
    } else if (position >= 1) {
        fTree.Put(position, const_cast<VObject*>(object));
        Cover(position);
    }
}

void VIndexedList::DeleteNth(int32_t position, ListDestroy mode)
{
    const VObject* object = fTree.Take(position);
    if (mode == ListDestroy::kDestroy)
        delete object;
}

void VIndexedList::Destroy(ListDestroy mode)
{
    VIndexedList doomed;
    // The entries move to a local list first, so this one is already empty when the objects'
    // destructors run.
    doomed.fTree.Swap(fTree);
    if (mode == ListDestroy::kDestroy) {
        for (const auto [position, object] : doomed)
            delete object;
    }
}

bool VIndexedList::Insert(int32_t position, int32_t count)
{
    const int32_t last = fTree.AtOrBefore(kLastPosition).position;
    if (count < 1 || IsEmpty() || last < position)
        return true;
    // Subtracts rather than adds, to avoid overflow. With the last entry at 0x7FFFFFFE, a count of
    // 1 passes and 2 is refused.
    if (count > kLastPosition - last)
        return false;
    fTree.Shift(std::max(position, 1), count);
    Cover(last + count);
    return true;
}

void VIndexedList::Remove(int32_t position, int32_t count, ListDestroy mode)
{
    const int32_t first = std::max(position, 1);
    // Positions below 1 use up part of the count: position -1 with count 4 drops 1 and 2, then
    // shifts the entries from 3 down by 2.
    const int64_t end = int64_t{position} + count;
    if (end <= first)
        return;
    // Looks up the next entry by number, which still works after the entry at that number has
    // gone.
    for (auto entry = fTree.After(first - 1); entry.object && entry.position < end; entry = fTree.After(entry.position))
        DeleteNth(entry.position, mode);
    if (end <= kLastPosition)
        fTree.Shift(static_cast<int32_t>(end), static_cast<int32_t>(first - end));
}

int32_t VIndexedList::FindPos(const VObject* object) const
{
    for (const SparseTree::Entry entry : *this) {
        if (entry.object == object)
            return entry.position;
    }
    return 0;
}

VObject* VIndexedList::Previous(int32_t& position) const
{
    return position > 1 ? MoveTo(fTree.AtOrBefore(position - 1), position) : nullptr;
}

void VIndexedIterator::UseList(const VIndexedList& list)
{
    fList = &list;
    fPosition = kNotStarted;
}

VObject* VIndexedIterator::First()
{
    fPosition = kNotStarted;
    return Next();
}

VObject* VIndexedIterator::Last()
{
    fPosition = kNotStarted;
    return Previous();
}

VObject* VIndexedIterator::Next()
{
    if (!CanMove())
        return nullptr;
    VObject* object = fList->Next(fPosition);
    if (!object)
        fPosition = 0;
    return object;
}

VObject* VIndexedIterator::Previous()
{
    if (!CanMove())
        return nullptr;
    if (fPosition == kNotStarted) {
        // `Previous` looks strictly below a position, so an entry at the very last one has to be
        // tried first.
        fPosition = VIndexedList::kLastPosition;
        if (VObject* atVeryEnd = Current())
            return atVeryEnd;
    }
    VObject* object = fList->Previous(fPosition);
    if (!object)
        fPosition = 0;
    return object;
}
