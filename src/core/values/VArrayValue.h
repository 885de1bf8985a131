// The base of the typed arrays. "core/values/VArrays.h" has all their kinds.
//
// Positions are 1-based and the index `kCurrentElement` means the current one. Outside 1..count a getter answers zero
// or empty and a setter does nothing. The storage beyond the count is always zero.
//
// An array that needs room it can't have throws std::bad_alloc and stays as it was, its sync group with it: a short
// array would pass for the whole one. Only a locked array refuses to grow without a word, as its lock promises.
#pragma once

#include "core/values/VValueMultiple.h"

#include <compare>
#include <cstddef>
#include <vector>

/// What `Find` asks of an element. The names say it for numbers and dates; FOR STRINGS EACH MEANS THE OPPOSITE, so
/// that `kLess` finds a string that is greater than the value. Any other number matches at once.
enum class CompareMethod : int32_t {
    kGreaterOrEqual = -2,
    kGreater = -1,
    kEqual = 0,
    kLess = 1,
    kLessOrEqual = 2,
};

class VArrayValue : public VValueMultiple {
public:
    static constexpr int32_t kNotFound = -1;

    ~VArrayValue() override;

    bool IsAnArray() const override { return true; }
    bool CanBeEvaluated() const override { return true; }
    ValueKind GetValueKind() const override { return ElemKindToArrayKind(GetElemValueKind()); }
    virtual ValueKind GetElemValueKind() const = 0;

    int32_t GetCount() const override { return fCount; }
    /// New elements are zero. `exact` gives up spare capacity. Changes nothing when the array is locked.
    virtual void SetCount(int32_t count, bool exact = false);
    void Clear() override { SetCount(0, true); }

    /// 0 when there is no current element.
    int32_t GetCurrent() const { return fCurrent; }
    void SetCurrent(int32_t position);

    // These three ignore the sync group.

    /// Inserts zero elements before the position; at the end when the position is outside the array.
    void Insert(int32_t position, int32_t count, bool noSort = false);
    /// Stops at the end of the array.
    void Delete(int32_t position, int32_t count);
    /// Moves a block over what was at its destination, and clears everything between its old place and its new.
    virtual void MoveElements(int32_t from, int32_t to, int32_t count);

    // Appending converts the value to the array's kind and answers the position that it has after any auto-sort.
    // With `synchronize` the other arrays of the sync group get a zero element at the same position.

    int32_t AppendBoolean(bool value, bool synchronize = false);
    int32_t AppendWord(int16_t value, bool synchronize = false);
    int32_t AppendLong(int32_t value, bool synchronize = false);
    int32_t AppendReal(double value, bool synchronize = false);
    int32_t AppendString(const VString& value, bool synchronize = false);

    /// Turning it on sorts at once; insertions and most setters then keep the array ascending.
    void SetAutoSort(bool autoSort);
    /// The sync group and the current element follow. Not stable. Does nothing when the group's counts differ.
    virtual void Sort(bool descending = false);
    /// Disturbs the order in a fixed way.
    virtual void Unsort();
    /// Element i, from 0, becomes the former element `permutation[i]`; each index occurs once.
    virtual void ReOrder(const int32_t* permutation);
    /// Leaves the present sync group and joins the other array's, if one is given.
    void SynchronizeWith(VArrayValue* other);

    /// The position of the first match from `start` on, or `kNotFound`.
    virtual int32_t Find(const VValue& value, int32_t start = 1, bool forward = true,
                         CompareMethod method = CompareMethod::kEqual) const = 0;
    /// Takes the elements and the current position of an array of the same kind; any other is ignored.
    virtual void Copy(const VArrayValue* source);

    /// The elements in place (a boolean is one byte). The array cannot grow until the matching `UnlockData`.
    void* GetLockedData() const;
    void UnlockData() const { fLockCount -= fLockCount > 0; }

    /// Damaged data leaves an error in the stream.
    VError ReadFromStream(VStream* stream, OSType tag = 0) override;
    VError WriteToStream(VStream* stream, OSType tag = 0) const override;

protected:
    VArrayValue(int32_t elementSize, int32_t count);
    /// Both share the objects that elements point at, until the subclass calls `CopyElements`. The last element
    /// becomes the current one, and the array is in no sync group.
    VArrayValue(const VArrayValue& other);
    VArrayValue& operator=(const VArrayValue& other);

    /// Replaces the objects that elements point at by copies.
    virtual void CopyElements() {}
    /// Deletes the objects that these elements point at.
    virtual void DeleteElements(int32_t /*position*/, int32_t /*count*/) {}
    virtual int32_t CompareElements(const void* first, const void* second) const = 0;

    /// The fewest bytes in which that many elements can be stored.
    virtual int64_t GetLeastStreamSize(int32_t count) const { return int64_t{count} * fElementSize; }
    virtual void ReadElements(VStream&) {}
    virtual void WriteElements(VStream&) const {}

    template <class T>
    std::span<T> ElementsAs() const
    {
        return {reinterpret_cast<T*>(fStorage.data()), static_cast<size_t>(fCount)};
    }

    /// Null for an invalid index.
    template <class T>
    T* ElementAs(int32_t index) const
    {
        const int32_t position = index == kCurrentElement ? fCurrent : index;
        return Holds(position) ? &ElementsAs<T>()[position - 1] : nullptr;
    }

    bool Holds(int32_t position) const { return position >= 1 && position <= fCount; }
    bool IsAutoSorted() const { return fAutoSort; }
    void SortIfAutomatic();

    /// Makes a new last element the current one for as long as `store()` runs. When `store()` throws, the element
    /// and those that it opened in the sync group are taken back.
    template <class Store>
    int32_t Append(bool synchronize, const Store& store)
    {
        const int32_t savedCurrent = fCurrent;
        const int32_t opened = fCount + 1;
        const std::vector<int32_t> counts = OpenLastElement(synchronize);
        try {
            store();
        } catch (...) {
            CloseLastElement(opened, counts);
            fCurrent = savedCurrent;
            throw;
        }
        const int32_t position = fCurrent;
        fCurrent = savedCurrent;
        return position;
    }

    /// `order(position)` compares that element with the value looked for.
    template <class Order>
    int32_t Search(int32_t start, bool forward, CompareMethod method, const Order& order) const
    {
        if (fAutoSort && start == 1 && forward && method == CompareMethod::kEqual)
            return _QuickFind(order);
        return Scan(start, forward, method, order);
    }

    template <class Order>
    int32_t Scan(int32_t start, bool forward, CompareMethod method, const Order& order) const
    {
        for (int32_t position = start; Holds(position); position += forward ? 1 : -1) {
            if (Satisfies(order(position), method))
                return position;
        }
        return kNotFound;
    }

    template <class Order>
    int32_t _QuickFind(const Order& order) const
    {
        for (int32_t low = 1, high = fCount; low <= high;) {
            const int32_t middle = low + (high - low) / 2;
            const std::partial_ordering found = order(middle);
            if (found == 0)
                return middle;
            if (found > 0)
                high = middle - 1;
            else
                low = middle + 1;
        }
        return kNotFound;
    }

private:
    using SyncGroup = std::vector<VArrayValue*>;

    static bool Satisfies(std::partial_ordering order, CompareMethod method);
    std::byte* AddressOf(int32_t position) const;
    int32_t GetCapacity() const { return static_cast<int32_t>(fStorage.size() / fElementSize); }
    /// False, changing nothing, for a locked array. Throws std::bad_alloc, changing nothing, without the memory or
    /// beyond the largest storage.
    bool SetCapacity(int32_t capacity);
    void ClearElements(int32_t position, int32_t count);
    /// The counts that the sync group's members had before, in the group's order; empty without `synchronize`.
    std::vector<int32_t> OpenLastElement(bool synchronize);
    /// Takes back what `OpenLastElement` opened at the position.
    void CloseLastElement(int32_t position, const std::vector<int32_t>& counts);
    /// The order as `ReOrder` makes it, through `scratch`, which allocates nothing when it has the room.
    void ReOrderThrough(const int32_t* permutation, std::vector<std::byte>& scratch);
    std::span<VArrayValue* const> GetSyncGroup() const;

    int32_t fElementSize;
    int32_t fCount = 0;
    int32_t fCurrent = 0;
    mutable int32_t fLockCount = 0;
    bool fAutoSort = false;
    mutable std::vector<std::byte> fStorage;
    std::shared_ptr<SyncGroup> fSyncGroup;
};
