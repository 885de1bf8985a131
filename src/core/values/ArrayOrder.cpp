// A quicksort decides the order among equal elements, which shows in the arrays of a sync group. It is quadratic on
// long runs of equal keys, so it works on a budget, and a merge sort finishes what is left when that is spent.
#include "core/values/ArrayOrder.h"

#include "core/containers/MergeSort.h"

#include <bit>
#include <numeric>

namespace {

constexpr int32_t kLeastRangeWithMiddlePivot = 6;
/// Enough for the worst case of a thousand elements.
constexpr int64_t kBaseBudget = 500'000;
constexpr int64_t kBudgetFactor = 4;

/// Both ends included.
struct Range {
    int32_t low;
    int32_t high;

    int32_t Size() const { return high - low + 1; }
};

/// Partitions around the range's last element, and answers where that ends up.
int32_t Partition(std::span<int32_t> order, Range range, const IndexComparison& compare)
{
    const int32_t pivot = order[range.high];
    int32_t left = range.low;
    int32_t right = range.high - 1;
    for (;;) {
        while (left <= right && compare(order[left], pivot) <= 0)
            ++left;
        while (right >= left && compare(order[right], pivot) >= 0)
            --right;
        if (left >= right)
            break;
        std::swap(order[left], order[right]);
    }
    std::swap(order[left], order[range.high]);
    return left;
}

} // namespace

std::vector<int32_t> SortedOrder(int32_t count, const IndexComparison& compare)
{
    std::vector<int32_t> order(count);
    std::iota(order.begin(), order.end(), 0);

    int64_t budget = kBaseBudget + kBudgetFactor * count * static_cast<int64_t>(std::bit_width(order.size()));
    std::vector<Range> pending{{0, count - 1}};
    while (!pending.empty()) {
        Range range = pending.back();
        pending.pop_back();
        if (budget < 0) {
            MergeSort(std::span(order).subspan(range.low, range.Size()),
                      [&](int32_t first, int32_t second) { return compare(first, second) > 0; });
            continue;
        }
        if (range.Size() >= kLeastRangeWithMiddlePivot)
            std::swap(order[std::midpoint(range.low, range.high)], order[range.high]);
        while (range.Size() > 1) {
            budget -= range.Size();
            const int32_t pivot = Partition(order, range, compare);
            const Range below{range.low, pivot - 1};
            const Range above{pivot + 1, range.high};
            const bool isBelowLarger = below.Size() > above.Size();
            pending.push_back(isBelowLarger ? below : above);
            range = isBelowLarger ? above : below;
        }
    }
    return order;
}
