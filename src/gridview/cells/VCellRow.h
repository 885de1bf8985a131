// The record of a row: its own height, limits, visibility and header cell.
#pragma once

#include "gridview/cells/GridLine.h"

class VCellRow final : public GridLine {
public:
    explicit VCellRow(int16_t height = kNoSize)
        : GridLine(height)
    {
    }

    /// 0 while hidden, else as GetTrueHeight.
    int16_t GetHeight() const { return GetSize(); }
    /// `kNoSize` when the default applies.
    int16_t GetTrueHeight() const { return GetTrueSize(); }

    void DoDispose(VCellView& view, int32_t row) override { DisposeCell(fHeader, view, kRowHeaderColumn, row); }
};
