#include "workbench/data/Sorting.h"

#include <algorithm>
#include <numeric>

namespace workbench {

std::vector<int32_t> SortedOrder(const std::vector<SortColumn>& keys, size_t count)
{
    std::vector<int32_t> order(count);
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](int32_t first, int32_t second) {
        for (const auto& [values, descending] : keys) {
            if (const int32_t comparison = Compare(values[first], values[second]))
                return (comparison < 0) != descending;
        }
        return false;
    });
    return order;
}

} // namespace workbench
