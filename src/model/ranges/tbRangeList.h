// Ranges in the order of their addition, which follow the insertion and deletion of rows and columns.
#pragma once

#include "core/containers/VArrayListOf.h"
#include "model/ranges/tbRange.h"

class tbRangeList : public VArrayListOf<tbRange> {
public:
    void InsertRows(int32_t first, int32_t count);
    void InsertCols(int32_t first, int32_t count);
    /// Both drop the ranges that become empty.
    void DelRows(int32_t first, int32_t count);
    void DelCols(int32_t first, int32_t count);

    void ToStream(VStream* stream) const;
    /// Appends to the list. Throws kNewerVersion, and kDamagedDocument for a range that reaches before the first
    /// column or row.
    void FromStream(VStream* stream);

private:
    void DropEmptyRanges();
};
