// Array lists kept ascending by a comparison that a subclass supplies, and searched by bisection.
#pragma once

#include "core/containers/VArrayListOf.h"

template <class T>
class VSortedListOf : public VArrayListOf<T> {
public:
    using VArrayListOf<T>::VArrayListOf;

    /// Adds at the element's place, before the equal element that the bisection meets first.
    void Add(const T& element) override
    {
        if (!this->Refuses(element))
            this->InsertAt(Locate(element).position, element);
    }

    /// Every other way of storing adds too, `SetNth` included.
    void AddHead(const T& element) override { Add(element); }
    void AddTail(const T& element) override { Add(element); }
    void AddNth(const T& element, int32_t) override { Add(element); }
    void SetNth(const T& element, int32_t) override { Add(element); }
    void AddAfter(const T& element, const T&) override { Add(element); }
    void AddBefore(const T& element, const T&) override { Add(element); }

    /// The position of an element that compares equal, or 0.
    int32_t FindPos(const T& element) const override { return Locate(element).PositionIfFound(); }

    /// The position of an element that `CompareWithData` finds equal to the key, or 0.
    int32_t FindWithData(const void* key) const
    {
        return Bisect([&](const T& probed) { return CompareWithData(&probed, key); }).PositionIfFound();
    }

    /// Exactly -1 when the first is smaller and 0 when they are equal; anything else means greater.
    virtual CompareResult CompareData(const T* first, const T* second) const = 0;
    virtual CompareResult CompareWithData(const T* /*element*/, const void* /*key*/) const { return kNotComparable; }

private:
    struct Place {
        int32_t position;
        bool found;

        int32_t PositionIfFound() const { return found ? position : 0; }
    };

    Place Locate(const T& element) const
    {
        return Bisect([&](const T& probed) { return CompareData(&probed, &element); });
    }

    template <class Compare>
    Place Bisect(const Compare& compare) const
    {
        const std::span<const T> items = this->Items();
        int32_t low = 1;
        auto high = static_cast<int32_t>(items.size());
        while (low <= high) {
            const int32_t middle = low + (high - low) / 2;
            const CompareResult order = compare(items[middle - 1]);
            if (order == 0)
                return {middle, true};
            if (order == -1)
                low = middle + 1;
            else
                high = middle - 1;
        }
        return {low, false};
    }
};

/// A sorted list of pointers whose removals with `kDestroy` delete the objects.
template <class T>
class VSortedListPtrOf : public VSortedListOf<T> {
public:
    using VSortedListOf<T>::VSortedListOf;

    void DeleteData(T* element) const override { delete *element; }
};
