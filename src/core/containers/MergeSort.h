// A stable sort that stays inside its range whatever the comparison answers. Text comparison is no strict weak
// order, so the standard sorts cannot be trusted with it.
#pragma once

#include <cstddef>
#include <span>
#include <utility>
#include <vector>

/// Sorts ascending in O(n log n). `isGreater(a, b)` is true when a belongs after b.
template <class T, class IsGreater>
void MergeSort(std::span<T> items, const IsGreater& isGreater)
{
    if (items.size() < 2)
        return;
    const size_t middle = items.size() / 2;
    MergeSort(items.first(middle), isGreater);
    MergeSort(items.subspan(middle), isGreater);
    if (!isGreater(items[middle - 1], items[middle]))
        return;

    std::vector<T> front(items.begin(), items.begin() + middle);
    size_t back = middle;
    size_t out = 0;
    for (T& item : front) {
        while (back < items.size() && isGreater(item, items[back]))
            items[out++] = std::move(items[back++]);
        items[out++] = std::move(item);
    }
}
