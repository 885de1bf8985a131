// The storage of `VIndexedList`: a B+ tree in which every position is kept relative to its parent's, so that shifting
// all entries after a position touches one path only.
//
// No node is empty. Below the root a node's first offset is 0: a parent's slot gives the lowest position under it.
// Nodes are freed when they run empty and are never merged.
//
// A lookup remembers the leaf that it ended in, the positions that the leaf covers and the slot that it gave, so that
// the next lookups near it, which are most of them, need not walk down again, and a step to the next entry needs no
// search at all. The leaf before it is kept too, for lookups that go back and forth between two places, as formulas
// that read a fixed cell and the one beside them do. A change forgets both, unless it puts an entry into the last
// leaf without splitting it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

class VObject;

class SparseTree {
public:
    /// All zero stands for "none".
    struct Entry {
        int32_t position = 0;
        VObject* object = nullptr;
    };

    SparseTree() = default;
    SparseTree(const SparseTree& other);
    SparseTree& operator=(const SparseTree&) = delete;
    ~SparseTree();

    int32_t GetCount() const { return fCount; }

    Entry AtOrBefore(int32_t position) const
    {
        // The entry last given, the next one in its leaf, as a walk in order asks for it, or a place between them or
        // after the last of the leaf, which holds every entry up to its end, as a reader that appends asks for it.
        if (fFinger.slot >= 0 && position >= fFinger.given && position < fFinger.end) {
            const Slot* const slot = fFinger.leaf->data() + fFinger.slot;
            if (std::cmp_equal(fFinger.slot + 1, fFinger.leaf->size()) || fFinger.first + slot[1].offset > position)
                return {fFinger.given, slot->object};
            if (fFinger.first + slot[1].offset == position) {
                ++fFinger.slot;
                fFinger.given = position;
                return {position, slot[1].object};
            }
        }
        return FindAtOrBefore(position);
    }

    Entry After(int32_t position) const
    {
        // A step from the entry last given to the next one in its leaf.
        if (fFinger.slot >= 0 && position == fFinger.given && std::cmp_less(fFinger.slot + 1, fFinger.leaf->size())) {
            const Slot& next = (*fFinger.leaf)[++fFinger.slot];
            fFinger.given = fFinger.first + next.offset;
            return {fFinger.given, next.object};
        }
        return FindAfter(position);
    }

    /// Gives `visit(position, object)` the entries after the position up to `last`, in order, for as long as it
    /// answers true, stepping through each leaf without a lookup; `visit` must not change the tree. Answers the
    /// position of the entry that it answered false for, or 0 once the entries up to `last` are all given.
    template <class Visit>
    int32_t VisitAfter(int32_t position, int32_t last, Visit visit) const
    {
        return Walk(position, last, [&](int32_t at, VObject* object) { return visit(at, object); });
    }
    /// The same, but `visit(position, object)` is given the entry's object by reference and may put another one, not
    /// null, in its place. Nothing else changes, so the lookups after it still start from where the walk ended.
    template <class Visit>
    int32_t ReplaceAfter(int32_t position, int32_t last, Visit visit)
    {
        return Walk(position, last, visit);
    }

    /// The position is at least 1 and the object is not null. Without the memory for it, throws std::bad_alloc and the
    /// tree holds what it held.
    void Put(int32_t position, VObject* object);
    /// Takes the entry out; null when there is none.
    VObject* Take(int32_t position);
    /// Moves the entries at and after `first`, none of which may reach another entry or leave the range of positions.
    void Shift(int32_t first, int32_t distance);
    void Swap(SparseTree& other);

private:
    struct Slot;
    using Node = std::vector<Slot>;
    struct Slot {
        int32_t offset;
        union {
            VObject* object; ///< In a leaf.
            Node* child;     ///< Above; owned.
        };
    };

    /// The leaf of the last lookup: entries from `first` on, up to but not including `end`, are all in it. `slot` is
    /// the index in the leaf of the entry that the lookup gave, at position `given`, or -1.
    struct Finger {
        const Node* leaf = nullptr;
        int32_t first = 0;
        int64_t end = 0;
        int slot = -1;
        int32_t given = 0;
    };

    /// VisitAfter, with the slot's object given by reference to a `visit` that may replace it.
    template <class Visit>
    int32_t Walk(int32_t position, int32_t last, Visit visit) const
    {
        for (Entry entry = After(position); entry.object && entry.position <= last; entry = After(fFinger.given)) {
            // The lookup left the finger on the entry that it gave; the rest of its leaf needs none. The finger moves
            // on only where the walk stops, which `visit` can't see.
            Slot* const begin = const_cast<Slot*>(fFinger.leaf->data());
            Slot* const end = begin + fFinger.leaf->size();
            const int32_t first = fFinger.first;
            Slot* slot = begin + fFinger.slot;
            const auto stopAt = [&](int32_t at) {
                fFinger.slot = static_cast<int>(slot - begin);
                fFinger.given = at;
            };
            for (;; ++slot) {
                const int32_t at = first + slot->offset;
                if (at > last) {
                    stopAt(at);
                    return 0;
                }
                if (!visit(at, slot->object)) {
                    stopAt(at);
                    return at;
                }
                if (slot + 1 == end) {
                    stopAt(at);
                    break;
                }
            }
        }
        return 0;
    }

    /// Whether the finger's leaf holds every entry from its first position to the one given.
    static bool Covers(const Finger& finger, int32_t position)
    {
        return finger.leaf && position >= finger.first && position < finger.end;
    }
    /// Makes the spare finger the finger when its leaf covers the position and the finger's doesn't.
    void TakeSpareFor(int32_t position) const
    {
        if (!Covers(fFinger, position) && Covers(fSpare, position))
            std::swap(fFinger, fSpare);
    }
    /// The finger for a leaf that a walk down found, with the one before it kept as the spare.
    void PointAt(const Finger& finger) const
    {
        fSpare = fFinger;
        fFinger = finger;
    }

    Entry FindAtOrBefore(int32_t position) const;
    Entry FindAfter(int32_t position) const;
    /// Makes the finger's slot the one at `index` and gives its entry.
    Entry GiveFromFinger(int index) const;

    void Forget() const
    {
        fFinger = {};
        fSpare = {};
    }
    static int CountUpTo(const Node& node, int32_t offset);
    static void Rebase(Slot& parent);
    static void SplitIfFull(Node& node, int index, bool isAppending);
    void GrowRoot(bool isAppending);
    static void PutIn(Node& node, int height, int32_t offset, VObject* object, bool isAppending, int32_t& count);
    static VObject* TakeFrom(Node& node, int height, int32_t offset);
    static void FreeChildren(Node& node, int height);

    Node fRoot;
    int fHeight = 0; ///< Levels above the leaves.
    int32_t fCount = 0;
    int32_t fLast = 0; ///< The highest position held, or 0.
    mutable Finger fFinger;
    /// The finger as it was before a walk down moved it to another leaf. What it says stays true of its leaf.
    mutable Finger fSpare;
};
