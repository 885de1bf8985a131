// The rows that a range has in common with its area's linked range. Their values are in the host, not in the grid.
#pragma once

#include "formula/evaluation/Operand.h"
#include "model/tbTabulon.h"

#include <algorithm>

struct LinkedBand {
    explicit LinkedBand(const tbCellRange& range)
    {
        if (!range.view->GetLinkedRange())
            return;
        top = std::max(range.view->GetFirstLinkedRow(), range.cells.GetTop());
        bottom = std::min(range.view->GetLastLinkedRow(), range.cells.GetBottom());
    }

    bool IsEmpty() const { return bottom < top; }

    int32_t top = 1;
    int32_t bottom = 0;
};
