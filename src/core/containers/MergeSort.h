// A stable sort that stays inside its range whatever the comparison answers. Text comparison is no strict weak
// order, so the standard sorts cannot be trusted with it. It takes all its memory before it moves an element.
#pragma once

#include <cstddef>
#include <iterator>
#include <span>
#include <utility>
#include <vector>

namespace merge_sort {

/// Merges the sorted halves of each part, with room in `front` for the first half of any of them.
template <class T, class IsGreater>
void SortWith(std::span<T> items, std::vector<T>& front, const IsGreater& isGreater)
{
    if (items.size() < 2)
        return;
    const size_t middle = items.size() / 2;
    SortWith(items.first(middle), front, isGreater);
    SortWith(items.subspan(middle), front, isGreater);
    if (!isGreater(items[middle - 1], items[middle]))
        return;

    front.assign(std::make_move_iterator(items.begin()), std::make_move_iterator(items.begin() + middle));
    size_t back = middle;
    size_t out = 0;
    size_t next = 0;
    try {
        for (; next < front.size(); ++next) {
            while (back < items.size() && isGreater(front[next], items[back]))
                items[out++] = std::move(items[back++]);
            items[out++] = std::move(front[next]);
        }
    } catch (...) {
        // A comparison that throws leaves as many places free as the front has elements left.
        for (; next < front.size(); ++next)
            items[out++] = std::move(front[next]);
        throw;
    }
}

} // namespace merge_sort

/// Sorts ascending in O(n log n). `isGreater(a, b)` is true when a belongs after b. Without the memory for it, throws
/// std::bad_alloc with the range as it was; a comparison that throws leaves the same elements in another order.
template <class T, class IsGreater>
void MergeSort(std::span<T> items, const IsGreater& isGreater)
{
    if (items.size() < 2)
        return;
    std::vector<T> front;
    front.reserve(items.size() / 2);
    merge_sort::SortWith(items, front, isGreater);
}
