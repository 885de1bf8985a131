// The interface of every ordered list, with its iterators and item references.
// Positions are 1-based. A read that finds nothing answers the null element, `T{}`; a write there does nothing.
// No list's destructor deletes elements: an owner calls `Destroy(ListDestroy::kDestroy)` first.
#pragma once

#include "core/containers/ListDestroy.h"
#include "core/containers/VItemRef.h"
#include "core/values/VValueMultiple.h"

#include <concepts>
#include <cstring>
#include <memory>
#include <type_traits>

/// -1 when the first is smaller, 0 when both are equal, 1 when the first is greater.
using CompareResult = int32_t;

template <class T>
class VListOf;

/// The default equality of elements: their `==`, else their bytes without the padding. A record that has no `==`
/// and is not plain data equals only itself.
template <class T>
bool AreEqualElements(const T& first, const T& second)
{
    if constexpr (std::equality_comparable<T>) {
        return first == second;
    } else if constexpr (std::has_unique_object_representations_v<T>) {
        return std::memcmp(&first, &second, sizeof(T)) == 0;
#if __has_builtin(__builtin_clear_padding)
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        T copies[2] = {first, second};
        __builtin_clear_padding(&copies);
        return std::memcmp(&copies[0], &copies[1], sizeof(T)) == 0;
#endif
    } else {
        return &first == &second;
    }
}

/// Marks the end of a range-for over a list.
struct VListEnd {};

template <class T>
class VIteratorOf : public VObject {
public:
    static constexpr int32_t kNotStarted = -1;

    /// Walks this list, which is of the iterator's own family, from its start.
    virtual void UseList(const VListOf<T>& list) = 0;
    virtual T Next() = 0;
    /// An iterator that has not started moves to the first element.
    virtual T Current() const = 0;
    virtual T Previous() = 0;
    virtual T First() = 0;
    virtual T Last() = 0;
    virtual void SetCurrent(const T& element) = 0;
    virtual void SetPos(int32_t position) = 0;
    /// `kNotStarted`, the position of the current element, or 0 when there is none.
    virtual int32_t GetPos() const = 0;
};

template <class T>
class VItemRefOf : public VItemRef {
public:
    explicit VItemRefOf(const VListOf<T>* list)
        : fList(list)
    {
    }

    const VListOf<T>* GetList() const override { return fList; }
    int16_t GetObjType() const override { return fSubReference ? fSubReference->GetObjType() : fList->GetObjType(); }
    bool IsLast() const override { return fPosition == fList->GetCount(); }
    bool IsFirst() const override { return fPosition == 1; }

    std::unique_ptr<VItemRef> Clone() const override
    {
        auto copy = fList->GetRoot(1, HLMoveSheme::kToFlatPosition);
        copy->Set(fLevel, fPosition, fNull, fSubReference ? fSubReference->Clone() : nullptr);
        return copy;
    }

private:
    const VListOf<T>* fList;
};

template <class T>
class VListOf : public VValueMultiple {
public:
    using VValueMultiple::VValueMultiple;

    static T GetNullData() { return T{}; }

    std::unique_ptr<VItemRef> NewItemRef() const override { return std::make_unique<VItemRefOf<T>>(this); }
    virtual std::unique_ptr<VIteratorOf<T>> NewIterator(int32_t position = VIteratorOf<T>::kNotStarted) const = 0;
    virtual bool IsEmpty() const { return GetCount() == 0; }

    virtual void Add(const T& element) = 0;
    virtual void AddHead(const T& element) = 0;
    virtual void AddTail(const T& element) = 0;
    virtual void AddNth(const T& element, int32_t position) = 0;
    virtual void AddAfter(const T& element, const T& reference) = 0;
    virtual void AddBefore(const T& element, const T& reference) = 0;
    virtual void SetNth(const T& element, int32_t position) = 0;

    virtual T GetFirst() const { return GetNth(1); }
    virtual T GetLast() const { return GetNth(GetCount()); }
    virtual T GetNth(int32_t position) const = 0;

    /// The position of the first equal element, or 0.
    virtual int32_t FindPos(const T& element) const = 0;
    virtual T Find(const T& element) const { return GetNth(FindPos(element)); }
    virtual T Next(const T& element) const = 0;
    virtual T Previous(const T& element) const { return GetNth(FindPos(element) - 1); }

    /// An element has left the list by the time that it is deleted, so its destructor may use the list.
    virtual void DeleteNth(int32_t position, ListDestroy mode) = 0;
    virtual void Delete(const T& element, ListDestroy mode) { DeleteNth(FindPos(element), mode); }
    virtual void Destroy(ListDestroy mode) = 0;

    /// A unique list refuses an element that it already holds; duplicates that are there stay.
    virtual bool GetUnique() const { return fUnique; }
    virtual void SetUnique(bool unique) { fUnique = unique; }

protected:
    bool Refuses(const T& element) const { return fUnique && FindPos(element) > 0; }

private:
    bool fUnique = false;
};
