// The record of a row: its header cell.
#pragma once

#include "gridview/cells/GridLine.h"

class VCellRow final : public GridLine {
public:
    void DoDispose(VCellView& view, int32_t row) override { DisposeCell(fHeader, view, kRowHeaderColumn, row); }
};
