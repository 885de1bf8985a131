// The selection and the current cell as a command finds them, given back when an exception leaves it.
#pragma once

#include "gridview/VCellView.h"

#include <cstdint>
#include <exception>

/// While one lives, a command that an exception leaves gets back the selection and the current cell that it began
/// with, whatever it selected or made current on its way, and whatever was laid back in the scopes opened after it (an
/// undo that gives a cell back makes it current). Only its start needs memory: the selection is laid back as it was,
/// and shows at the next repaint.
class StKeptSelection {
public:
    explicit StKeptSelection(VCellView& view)
        : fView(view)
        , fRanges(view.GetSelection())
        , fExceptions(std::uncaught_exceptions())
    {
        view.GetCurrentCell(fColumn, fRow);
    }
    StKeptSelection(const StKeptSelection&) = delete;
    StKeptSelection& operator=(const StKeptSelection&) = delete;
    ~StKeptSelection()
    {
        if (std::uncaught_exceptions() > fExceptions)
            fView.ExchangeSelection(fRanges, fColumn, fRow);
    }

private:
    VCellView& fView;
    VCellRangeList fRanges;
    int32_t fColumn = 0;
    int32_t fRow = 0;
    int fExceptions;
};
