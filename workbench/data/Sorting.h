// The one stable sort behind arrays, selections and reports.
#pragma once

#include "workbench/data/Value.h"

#include <vector>

namespace workbench {

struct SortColumn {
    std::vector<Value> values;
    bool descending = false;
};

/// For each place after the sort, the row (from 0) that goes there. Every column has at least `count` values.
std::vector<int32_t> SortedOrder(const std::vector<SortColumn>& keys, size_t count);

} // namespace workbench
