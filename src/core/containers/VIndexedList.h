// A sparse list of objects at positions from 1 to 0x7FFFFFFF, and its iterator. Reading, storing, shifting and finding
// a neighbour cost O(log n), and memory goes by the number of entries alone (16 bytes each).
// The list does not own its objects: only a removal with `kDestroy` deletes them, after taking them out.
#pragma once

#include "core/containers/ListDestroy.h"
#include "core/containers/SparseTree.h"
#include "core/values/VValueMultiple.h"

class VIndexedList : public VValueMultiple {
public:
    static constexpr int32_t kLastPosition = 0x7FFFFFFF;

    /// A copy shares the objects.
    explicit VIndexedList(int32_t maxIndex = kLastPosition) { SetMaxIndex(maxIndex); }

    int32_t GetCount() const override { return fTree.GetCount(); }
    bool IsEmpty() const { return fTree.GetCount() == 0; }

    /// 256, 65,536, 16,777,216 or `kLastPosition`. It grows by itself to cover every entry.
    int32_t GetMaxIndex() const { return fMaxIndex; }
    void SetMaxIndex(int32_t maxIndex);

    /// Null for an empty position and for one out of range.
    VObject* GetNth(int32_t position) const
    {
        const SparseTree::Entry entry = fTree.AtOrBefore(position);
        return entry.position == position ? entry.object : nullptr;
    }
    /// Null clears the position. An object that was there is not deleted. Positions below 1 are ignored.
    void SetNth(const VObject* object, int32_t position);
    /// Clears the position; nothing shifts.
    void DeleteNth(int32_t position, ListDestroy mode);
    void Destroy(ListDestroy mode);

    /// Shifts the entries at and after the position up. False, and nothing moves, if one would pass `kLastPosition`.
    bool Insert(int32_t position, int32_t count);
    /// Drops `count` positions and shifts the entries after them down.
    void Remove(int32_t position, int32_t count, ListDestroy mode);

    /// The position of the object, or 0. Scans the list.
    int32_t FindPos(const VObject* object) const;
    VObject* GetLast() const { return fTree.AtOrBefore(kLastPosition).object; }
    /// The nearest object after (before) the position, which moves to it; null, and no move, when there is none.
    VObject* Next(int32_t& position) const
    {
        const SparseTree::Entry entry = fTree.After(position);
        if (entry.object)
            position = entry.position;
        return entry.object;
    }
    VObject* Previous(int32_t& position) const;
    /// Gives `visit(position, object)` the objects after the position up to `last` while it answers true; `visit` must
    /// not change the list. The position of the object that it answered false for, or 0 when all were given.
    template <class Visit>
    int32_t VisitAfter(int32_t position, int32_t last, Visit visit) const
    {
        return fTree.VisitAfter(position, last, visit);
    }
    /// The same, but `visit(position, object)` is given the object by reference and may put another one, not null, in
    /// its place; nothing else of the list may change meanwhile.
    template <class Visit>
    int32_t ReplaceAfter(int32_t position, int32_t last, Visit visit)
    {
        return fTree.ReplaceAfter(position, last, visit);
    }

    /// `for (auto [position, object] : list)` walks upwards and survives any change to the list.
    struct Cursor {
        const SparseTree* tree;
        SparseTree::Entry entry;

        SparseTree::Entry operator*() const { return entry; }
        void operator++() { entry = tree->After(entry.position); }
        bool operator==(const Cursor& other) const { return entry.position == other.entry.position; }
    };
    Cursor begin() const { return {&fTree, fTree.After(0)}; }
    Cursor end() const { return {&fTree, {}}; }

private:
    void Cover(int32_t position);

    SparseTree fTree;
    int32_t fMaxIndex = 0;
};

/// Holds only a position, so it survives any change to the list. Stays ended once it has passed either end.
class VIndexedIterator : public VObject {
public:
    static constexpr int32_t kNotStarted = -1;

    VIndexedIterator() = default;
    explicit VIndexedIterator(const VIndexedList& list) { UseList(list); }

    void UseList(const VIndexedList& list);
    VObject* First();
    VObject* Last();
    VObject* Next();
    VObject* Previous();
    VObject* Current() const { return fList ? fList->GetNth(fPosition) : nullptr; }

    /// 0 before the start and after the end.
    int32_t GetPos() const { return fPosition == kNotStarted ? 0 : fPosition; }
    /// `Next` then gives the first entry after the position. `kNotStarted` starts again; 0 ENDS the iterator.
    void SetPos(int32_t position) { fPosition = position; }

private:
    bool CanMove() const { return fList && !fList->IsEmpty() && fPosition != 0; }

    const VIndexedList* fList = nullptr;
    int32_t fPosition = 0;
};
