// The order in which a typed array's `Sort` leaves its elements.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

/// Compares the elements at two indexes, counted from 0: a negative number, 0 or a positive number.
using IndexComparison = std::function<int32_t(int32_t, int32_t)>;

/// The indexes of `count` elements in ascending order, after O(n log n) comparisons whatever they answer.
std::vector<int32_t> SortedOrder(int32_t count, const IndexComparison& compare);
