#include "core/containers/SparseTree.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace {

/// A node is split when it reaches this many slots.
constexpr size_t kFullNode = 64;

} // namespace

SparseTree::SparseTree(const SparseTree& other)
    : SparseTree()
{
    for (Entry entry = other.After(0); entry.object; entry = other.After(entry.position))
        Put(entry.position, entry.object);
}

SparseTree::~SparseTree()
{
    FreeChildren(fRoot, fHeight);
}

void SparseTree::Swap(SparseTree& other)
{
    std::swap(fRoot, other.fRoot);
    std::swap(fHeight, other.fHeight);
    std::swap(fCount, other.fCount);
    std::swap(fLast, other.fLast);
    Forget();
    other.Forget();
}

SparseTree::Entry SparseTree::FindAtOrBefore(int32_t position) const
{
    TakeSpareFor(position);
    if (Covers(fFinger, position)) {
        // The root, when it is the leaf, may begin after the position.
        const int count = CountUpTo(*fFinger.leaf, position - fFinger.first);
        return count == 0 ? Entry{} : GiveFromFinger(count - 1);
    }
    const Node* node = &fRoot;
    int32_t base = 0;
    int64_t end = std::numeric_limits<int64_t>::max();
    for (int height = fHeight;; --height) {
        const int count = CountUpTo(*node, position - base);
        if (count == 0)
            return {};
        if (height == 0) {
            // Below the root a leaf's first offset is 0, so the leaf holds every entry from its base to `end`; the
            // root holds them all.
            PointAt({node, base, end, -1, 0});
            return GiveFromFinger(count - 1);
        }
        if (std::cmp_less(count, node->size()))
            end = int64_t{base} + (*node)[count].offset;
        base += (*node)[count - 1].offset;
        node = (*node)[count - 1].child;
    }
}

SparseTree::Entry SparseTree::FindAfter(int32_t position) const
{
    TakeSpareFor(position);
    if (Covers(fFinger, position)) {
        const int count = CountUpTo(*fFinger.leaf, position - fFinger.first);
        if (std::cmp_less(count, fFinger.leaf->size()))
            return GiveFromFinger(count);
    }
    // The subtree that follows the path taken, at the lowest level where there is one: when nothing after the
    // position lies on the path, the answer is its first entry.
    struct Branch {
        const Node* node = nullptr;
        int height = 0;
        int32_t base = 0;
        int64_t end = 0;
    } next;
    const Node* node = &fRoot;
    int32_t base = 0;
    int64_t end = std::numeric_limits<int64_t>::max();
    for (int height = fHeight;; --height) {
        const int count = CountUpTo(*node, position - base);
        const bool hasNext = std::cmp_less(count, node->size());
        if (hasNext && height == 0) {
            PointAt({node, base, next.node ? next.base : std::numeric_limits<int64_t>::max(), -1, 0});
            return GiveFromFinger(count);
        }
        if (hasNext) {
            const bool isLast = std::cmp_equal(count + 1, node->size());
            next = {(*node)[count].child, height - 1, base + (*node)[count].offset,
                    isLast ? end : int64_t{base} + (*node)[count + 1].offset};
        }
        if (height == 0 || count == 0)
            break;
        if (hasNext)
            end = int64_t{base} + (*node)[count].offset;
        base += (*node)[count - 1].offset;
        node = (*node)[count - 1].child;
    }
    if (!next.node)
        return {};
    // Down its first children: below the root a node's first offset is 0.
    for (; next.height > 0; --next.height) {
        if (next.node->size() > 1)
            next.end = int64_t{next.base} + (*next.node)[1].offset;
        next.node = next.node->front().child;
    }
    PointAt({next.node, next.base, next.end, -1, 0});
    return GiveFromFinger(0);
}

SparseTree::Entry SparseTree::GiveFromFinger(int index) const
{
    const Slot& slot = (*fFinger.leaf)[index];
    fFinger.slot = index;
    fFinger.given = fFinger.first + slot.offset;
    return {fFinger.given, slot.object};
}

void SparseTree::Put(int32_t position, VObject* object)
{
    // An entry that is there already only takes the new object: nothing moves, so the fingers stay, and a walk that
    // replaces entries in order needs no search from one to the next.
    if (const Entry entry = AtOrBefore(position); entry.object && entry.position == position) {
        (*const_cast<Node*>(fFinger.leaf))[static_cast<size_t>(fFinger.slot)].object = object;
        return;
    }
    // An entry that goes into the leaf of the last lookup leaves it where it was, unless the leaf is to be split.
    const bool staysInFinger =
        fFinger.leaf && position >= fFinger.first && position < fFinger.end && fFinger.leaf->size() + 1 < kFullNode;
    if (!staysInFinger)
        Forget();
    else
        fFinger.slot = -1; // the slots after it move up
    // No other leaf changes then, nor where it begins and ends, so the spare stays unless it is the same leaf.
    if (staysInFinger && fSpare.leaf == fFinger.leaf)
        fSpare = {};
    const bool isAppending = position > fLast;
    if (staysInFinger && isAppending && fFinger.end == std::numeric_limits<int64_t>::max()) {
        // After the last entry, in the last leaf: no node above it changes, since each offset there is the lowest
        // position under its slot, and the leaf doesn't fill up.
        Node& leaf = *const_cast<Node*>(fFinger.leaf);
        leaf.push_back(Slot{position - fFinger.first, {object}});
        ++fCount;
        fLast = position;
        fFinger.slot = static_cast<int>(leaf.size()) - 1;
        fFinger.given = position;
        return;
    }
    const int32_t last = fLast;
    fLast = std::max(fLast, position);
    try {
        PutIn(fRoot, fHeight, position, object, isAppending, fCount);
        if (fRoot.size() >= kFullNode)
            GrowRoot(isAppending);
    } catch (...) {
        // A split that failed left its node full and whole; the entry goes out again, which needs no memory.
        Take(position);
        fLast = last;
        throw;
    }
}

void SparseTree::GrowRoot(bool isAppending)
{
    Node top(1);
    top[0].child = new Node(std::move(fRoot));
    fRoot = std::move(top);
    ++fHeight;
    Rebase(fRoot[0]);
    SplitIfFull(fRoot, 0, isAppending);
}

VObject* SparseTree::Take(int32_t position)
{
    Forget();
    VObject* object = TakeFrom(fRoot, fHeight, position);
    if (!object)
        return nullptr;
    --fCount;
    for (; fHeight > 0 && fRoot.size() == 1; --fHeight) {
        const std::unique_ptr<Node> onlyChild(fRoot[0].child);
        for (Slot& slot : *onlyChild)
            slot.offset += fRoot[0].offset;
        fRoot = std::move(*onlyChild);
    }
    if (fRoot.empty())
        fRoot.shrink_to_fit();
    if (position == fLast)
        fLast = AtOrBefore(std::numeric_limits<int32_t>::max()).position;
    return object;
}

void SparseTree::Shift(int32_t first, int32_t distance)
{
    Forget();
    if (fLast >= first)
        fLast += distance;
    Node* node = &fRoot;
    for (int height = fHeight;; --height) {
        const int staying = CountUpTo(*node, first - 1);
        for (size_t index = staying; index < node->size(); ++index)
            (*node)[index].offset += distance;
        if (height == 0 || staying == 0)
            return;
        first -= (*node)[staying - 1].offset;
        node = (*node)[staying - 1].child;
    }
}

/// The number of slots whose offset is at most the one given.
int SparseTree::CountUpTo(const Node& node, int32_t offset)
{
    if (node.empty() || node.back().offset <= offset)
        return static_cast<int>(node.size());
    // In a run without gaps the offset gives the index: a node below the root starts at 0, the root where its first
    // entry lies.
    const int64_t index = int64_t{offset} - node.front().offset;
    if (index < 0)
        return 0;
    if (std::cmp_less(index, node.size()) && node[static_cast<size_t>(index)].offset == offset)
        return static_cast<int>(index) + 1;
    const auto isBefore = [](int32_t wanted, const Slot& slot) { return wanted < slot.offset; };
    return static_cast<int>(std::upper_bound(node.begin(), node.end(), offset, isBefore) - node.begin());
}

/// Brings the child's first offset back to 0 without moving any entry.
void SparseTree::Rebase(Slot& parent)
{
    const int32_t first = parent.child->front().offset;
    if (first == 0)
        return;
    parent.offset += first;
    for (Slot& slot : *parent.child)
        slot.offset -= first;
}

/// A list that is filled in order leaves its nodes full rather than half empty. Without the memory for the split, the
/// node stays as it was, full.
void SparseTree::SplitIfFull(Node& node, int index, bool isAppending)
{
    Node& child = *node[index].child;
    if (child.size() < kFullNode)
        return;
    const auto cut = isAppending ? child.end() - 1 : child.begin() + kFullNode / 2;
    auto tail = std::make_unique<Node>(cut, child.end());
    Slot& sibling = *node.insert(node.begin() + index + 1, Slot{node[index]});
    sibling.child = tail.release();
    child.erase(cut, child.end());
    Rebase(sibling);
}

void SparseTree::PutIn(Node& node, int height, int32_t offset, VObject* object, bool isAppending, int32_t& count)
{
    const int before = CountUpTo(node, offset);
    if (height > 0) {
        const int index = std::max(before - 1, 0);
        try {
            PutIn(*node[index].child, height - 1, offset - node[index].offset, object, isAppending, count);
        } catch (...) {
            // The entry may be in, first in the child, and is to be found when it is taken out again.
            Rebase(node[index]);
            throw;
        }
        Rebase(node[index]);
        SplitIfFull(node, index, isAppending);
    } else if (before > 0 && node[before - 1].offset == offset) {
        node[before - 1].object = object;
    } else {
        node.insert(node.begin() + before, Slot{offset, {object}});
        ++count;
    }
}

VObject* SparseTree::TakeFrom(Node& node, int height, int32_t offset)
{
    const int count = CountUpTo(node, offset);
    if (count == 0)
        return nullptr;
    const auto slot = node.begin() + (count - 1);
    if (height == 0 && slot->offset != offset)
        return nullptr;

    VObject* object = height == 0 ? slot->object : TakeFrom(*slot->child, height - 1, offset - slot->offset);
    if (height > 0 && !slot->child->empty()) {
        Rebase(*slot);
        return object;
    }
    if (height > 0)
        delete slot->child;
    node.erase(slot);
    return object;
}

void SparseTree::FreeChildren(Node& node, int height)
{
    if (height == 0)
        return;
    for (Slot& slot : node) {
        FreeChildren(*slot.child, height - 1);
        delete slot.child;
    }
}
