// What some ranges hold, kept aside while a command changes them, so that the command can put it back when it fails
// part-way: for want of memory, or because a callback failed. It costs what the ranges hold, not how large they are,
// and works where the command records no undo.
#pragma once

#include "gridview/VCellRange.h"

#include <memory>
#include <vector>

class tbTabulon;
class tbUndo;

class BlockSnapshot {
public:
    BlockSnapshot(tbTabulon& view, const VCellRangeList& ranges);
    BlockSnapshot(const BlockSnapshot&) = delete;
    BlockSnapshot& operator=(const BlockSnapshot&) = delete;
    ~BlockSnapshot();

    /// Frees what the ranges hold now before it lays back what they held, with their range styles, the borders and
    /// the style sheets, fonts and formats; the undo that was recorded in the open group since is forgotten.
    void PutBack();

private:
    tbTabulon& fView;
    VCellRangeList fRanges;
    int32_t fGrouped;
    std::vector<std::unique_ptr<tbUndo>> fParts;
};

/// Runs the change; when it throws, puts the ranges back as they were and throws on.
template <class Change>
void ChangeOrPutBack(tbTabulon& view, const VCellRangeList& ranges, Change&& change)
{
    BlockSnapshot before(view, ranges);
    try {
        change();
    } catch (...) {
        before.PutBack();
        throw;
    }
}
