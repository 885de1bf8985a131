// Lists whose elements lie side by side, and their iterator.
#pragma once

#include "core/containers/MergeSort.h"
#include "core/containers/VListOf.h"

#include <algorithm>
#include <limits>
#include <new>
#include <span>
#include <vector>

template <class T>
class VArrayIteratorOf;

template <class T>
class VArrayListOf : public VListOf<T> {
public:
    explicit VArrayListOf(int16_t /*objectType*/ = VValueMultiple::kNoObjectType) {}
    /// Copies the elements and the unique flag. What pointers point at is shared.
    VArrayListOf(const VArrayListOf& other)
        : VListOf<T>()
    {
        *this = other;
    }
    /// Without the memory for the copy, throws std::bad_alloc and the list is as it was.
    VArrayListOf& operator=(const VArrayListOf& other);

    int32_t GetCount() const override { return static_cast<int32_t>(fItems.size()); }
    std::unique_ptr<VIteratorOf<T>> NewIterator(int32_t position = VIteratorOf<T>::kNotStarted) const override;

    void Add(const T& element) override { AddNth(element, GetCount() + 1); }
    void AddHead(const T& element) override { AddNth(element, 1); }
    void AddTail(const T& element) override { AddNth(element, GetCount() + 1); }
    /// The position is clamped to 1..count + 1. Without the memory for the element, throws std::bad_alloc and the list
    /// is as it was.
    void AddNth(const T& element, int32_t position) override;
    /// With an absent reference both add at position 1.
    void AddAfter(const T& element, const T& reference) override { AddNth(element, FindPos(reference) + 1); }
    void AddBefore(const T& element, const T& reference) override { AddNth(element, FindPos(reference)); }
    void SetNth(const T& element, int32_t position) override;

    T GetNth(int32_t position) const override { return Holds(position) ? fItems[position - 1] : T{}; }
    int32_t FindPos(const T& element) const override;
    /// The first element follows an absent one.
    T Next(const T& element) const override { return GetNth(FindPos(element) + 1); }

    void DeleteNth(int32_t position, ListDestroy mode) override { DeleteRange(position, 1, mode); }
    /// Does nothing unless the whole range lies in the list.
    void DeleteRange(int32_t first, int32_t count, ListDestroy mode);
    void Destroy(ListDestroy mode) override { SetCount(0, mode); }
    /// Cuts the list, or extends it with null elements. False when it cannot grow.
    bool SetCount(int32_t count, ListDestroy mode);

    /// A stable sort; `compare(const T*, const T*)` answers a negative number, 0 or a positive number. Without the
    /// memory for it, throws std::bad_alloc and the list is as it was.
    template <class Compare>
    void Sort(const Compare& compare)
    {
        MergeSort(Items(), [&](const T& first, const T& second) { return compare(&first, &second) > 0; });
    }

    virtual bool EqualData(const T* first, const T* second) const { return AreEqualElements(*first, *second); }
    virtual void DeleteData(T* /*element*/) const {}

    /// The elements in place, valid until the list next changes its count.
    std::span<T> Items() { return fItems; }
    std::span<const T> Items() const { return fItems; }

    /// Pins the elements until the matching `Unlock`. Meanwhile an addition that finds no spare slot is DROPPED, so
    /// prefer a range-for or `Items`.
    T* LockAndGetFirst() const;
    /// Null, and nothing locked, for a position outside the list.
    T* LockAndGetNth(int32_t position) const { return Holds(position) ? LockAndGetFirst() + (position - 1) : nullptr; }
    void Unlock() const { fLockCount -= fLockCount > 0; }

    /// Makes room for that many elements.
    bool xIncreaseSize(int64_t needed) { return needed <= fCapacity || Reserve(needed + kSpareSlots); }
    int32_t GetCapacity() const { return fCapacity; }

    /// A range-for goes by position, so it survives changes to the list; a reference to an element does not.
    template <class List>
    struct Cursor {
        List* list;
        size_t index;

        auto& operator*() const { return list->fItems[index]; }
        void operator++() { ++index; }
        bool operator==(VListEnd) const { return index >= list->fItems.size(); }
    };
    Cursor<VArrayListOf> begin() { return {this, 0}; }
    Cursor<const VArrayListOf> begin() const { return {this, 0}; }
    VListEnd end() const { return {}; }

protected:
    /// Takes the element by value because it may be one of the list's own.
    void InsertAt(int32_t position, T element);

private:
    static constexpr int32_t kSpareSlots = 10;

    bool Holds(int32_t position) const { return position >= 1 && position <= GetCount(); }
    bool Reserve(int64_t capacity);

    mutable std::vector<T> fItems;
    int32_t fCapacity = 0;
    mutable int32_t fLockCount = 0;
};

/// An array list of pointers whose removals with `kDestroy` delete the objects. The class pointed at must be complete
/// where the list is constructed.
template <class T>
class VArrayListPtrOf : public VArrayListOf<T> {
public:
    void DeleteData(T* element) const override { delete *element; }
};

/// Holds only a position, so it survives any change to the list. After the end, `Next` starts again.
template <class T>
class VArrayIteratorOf : public VIteratorOf<T> {
public:
    using VIteratorOf<T>::kNotStarted;

    VArrayIteratorOf() = default;
    explicit VArrayIteratorOf(const VArrayListOf<T>& list)
        : fList(&list)
    {
    }

    void UseList(const VListOf<T>& list) override
    {
        fList = &list;
        fPosition = kNotStarted;
    }

    T Next() override { return MoveTo(fPosition == kNotStarted ? 1 : fPosition + 1); }
    T Current() const override { return fPosition == kNotStarted ? MoveTo(1) : Read(); }
    T First() override { return MoveTo(1); }
    T Last() override { return MoveTo(Count()); }

    T Previous() override
    {
        fPosition = fPosition == kNotStarted ? Count() : std::max(fPosition - 1, 0);
        return Read();
    }

    void SetCurrent(const T& element) override { fPosition = fList ? fList->FindPos(element) : 0; }
    void SetPos(int32_t position) override
    {
        fPosition = fList && position == kNotStarted ? position : Valid(position);
    }
    int32_t GetPos() const override { return fPosition; }

private:
    int32_t Count() const { return fList ? fList->GetCount() : 0; }
    int32_t Valid(int32_t position) const { return position >= 1 && position <= Count() ? position : 0; }
    T Read() const { return fList ? fList->GetNth(fPosition) : T{}; }

    T MoveTo(int32_t position) const
    {
        fPosition = Valid(position);
        return Read();
    }

    const VListOf<T>* fList = nullptr;
    mutable int32_t fPosition = kNotStarted;
};

template <class T>
VArrayListOf<T>& VArrayListOf<T>::operator=(const VArrayListOf& other)
{
    if (&other == this)
        return *this;
    std::vector<T> items;
    items.reserve(std::max(static_cast<size_t>(other.fCapacity), other.fItems.size()));
    items.assign(other.fItems.begin(), other.fItems.end());
    fItems.swap(items);
    fCapacity = other.fCapacity;
    VListOf<T>::SetUnique(other.GetUnique());
    return *this;
}

template <class T>
std::unique_ptr<VIteratorOf<T>> VArrayListOf<T>::NewIterator(int32_t position) const
{
    auto iterator = std::make_unique<VArrayIteratorOf<T>>(*this);
    iterator->SetPos(position);
    return iterator;
}

template <class T>
void VArrayListOf<T>::AddNth(const T& element, int32_t position)
{
    if (!this->Refuses(element))
        InsertAt(std::clamp(position, 1, GetCount() + 1), element);
}

template <class T>
void VArrayListOf<T>::SetNth(const T& element, int32_t position)
{
    if (Holds(position))
        fItems[position - 1] = element;
}

template <class T>
int32_t VArrayListOf<T>::FindPos(const T& element) const
{
    for (size_t index = 0; index < fItems.size(); ++index) {
        if (EqualData(&fItems[index], &element))
            return static_cast<int32_t>(index + 1);
    }
    return 0;
}

template <class T>
void VArrayListOf<T>::DeleteRange(int32_t first, int32_t count, ListDestroy mode)
{
    if (first < 1 || count < 1 || count > GetCount() - (first - 1))
        return;
    const auto start = fItems.begin() + (first - 1);
    std::vector<T> doomed;
    if (mode == ListDestroy::kDestroy)
        doomed.assign(start, start + count);
    fItems.erase(start, start + count);
    for (; !doomed.empty(); doomed.pop_back())
        DeleteData(&doomed.back());
}

template <class T>
bool VArrayListOf<T>::SetCount(int32_t count, ListDestroy mode)
{
    if (count < 0)
        return false;
    if (count > GetCount()) {
        if (!Reserve(count))
            return false;
        fItems.resize(count);
        return true;
    }
    DeleteRange(count + 1, GetCount() - count, mode);
    fCapacity = GetCount();
    if (fItems.empty() && fLockCount == 0)
        fItems.shrink_to_fit();
    return true;
}

template <class T>
T* VArrayListOf<T>::LockAndGetFirst() const
{
    if (fCapacity == 0)
        return nullptr;
    ++fLockCount;
    return fItems.data();
}

template <class T>
void VArrayListOf<T>::InsertAt(int32_t position, T element)
{
    const int64_t needed = int64_t{GetCount()} + 1;
    if (!xIncreaseSize(needed)) {
        // A locked or full list drops the element, as it always has; one that lacks memory doesn't hide the loss.
        if (fLockCount == 0 && needed + kSpareSlots <= std::numeric_limits<int32_t>::max() / int64_t{sizeof(T)} - 1)
            throw std::bad_alloc();
        return;
    }
    fItems.insert(fItems.begin() + (position - 1), std::move(element));
}

template <class T>
bool VArrayListOf<T>::Reserve(int64_t capacity)
{
    constexpr int64_t kMaxCapacity = std::numeric_limits<int32_t>::max() / int64_t{sizeof(T)} - 1;
    if (fLockCount > 0 || capacity > kMaxCapacity)
        return false;
    try {
        if (static_cast<size_t>(capacity) > fItems.capacity())
            fItems.reserve(std::max(static_cast<size_t>(capacity), 2 * fItems.size()));
    } catch (const std::bad_alloc&) {
        return false;
    }
    fCapacity = static_cast<int32_t>(capacity);
    return true;
}
