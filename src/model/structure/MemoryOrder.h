// Walks over many cells in the order in which they lie in memory. A sheet's cells lie in the order in which they were
// made, and after a sort that is no longer the order of their rows: a walk down a column then reaches memory at random,
// a cache line for each cell. Listed by address, the same cells are reached about upwards, as the memory brings them.
//
//     std::vector<Placed<tbCellData>> ordered;
//     OrderByAddress(cells, ordered);
//     for (size_t step = 0; step < ordered.size(); ++step) {
//         BringAhead(ordered, step);
//         Use(ordered[step].first, ordered[step].second);
//     }
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

/// An object and its index in the list that it came from.
template <class Object>
using Placed = std::pair<Object*, uint32_t>;

/// The objects with their indexes, but for null ones, in about the order of their addresses: one counting pass over
/// buckets about as many as the objects, each as wide as the space between two of them on average, so that it costs
/// O(n) and what shares a bucket lies within a few cache lines. A walk over the list then reads it in order and reaches
/// the objects about upwards. Throws std::bad_alloc.
template <class Object>
void OrderByAddress(std::span<Object* const> objects, std::vector<Placed<Object>>& ordered)
{
    const auto addressOf = [](const Object* object) { return reinterpret_cast<uintptr_t>(object); };
    ordered.clear();
    uintptr_t first = UINTPTR_MAX;
    uintptr_t last = 0;
    size_t count = 0;
    for (const Object* object : objects) {
        if (object) {
            first = std::min(first, addressOf(object));
            last = std::max(last, addressOf(object));
            ++count;
        }
    }
    if (count == 0)
        return;
    int shift = 0;
    while (((last - first) >> shift) >= count)
        ++shift;
    std::vector<uint32_t> starts(((last - first) >> shift) + 2, 0);
    for (const Object* object : objects) {
        if (object)
            ++starts[((addressOf(object) - first) >> shift) + 1];
    }
    for (size_t bucket = 1; bucket < starts.size(); ++bucket)
        starts[bucket] += starts[bucket - 1];
    ordered.resize(count);
    for (size_t index = 0; index < objects.size(); ++index) {
        if (objects[index])
            ordered[starts[(addressOf(objects[index]) - first) >> shift]++] = {objects[index], uint32_t(index)};
    }
}

template <class Object>
void OrderByAddress(const std::vector<Object*>& objects, std::vector<Placed<Object>>& ordered)
{
    OrderByAddress(std::span<Object* const>(objects), ordered);
}

/// A walk over cells asks for the cell so many steps ahead to be brought to hand.
inline constexpr size_t kStepsAhead = 8;

inline void BringToHand(const void* address)
{
#if __has_builtin(__builtin_prefetch)
    __builtin_prefetch(address);
#else
    static_cast<void>(address);
#endif
}

/// Asks for the object that a walk over the list reaches `kStepsAhead` steps after `step`.
template <class Object>
void BringAhead(const std::vector<Placed<Object>>& ordered, size_t step)
{
    if (step + kStepsAhead < ordered.size())
        BringToHand(ordered[step + kStepsAhead].first);
}
