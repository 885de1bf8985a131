// What the document knows of the paint that is under way, and what its painting sources share.
#pragma once

#include "model/tbTabulon.h"
#include "sheetview/painting/RowNeighbours.h"

#include <unordered_map>
#include <vector>

/// Between the passes of the pictures behind and of those in front.
constexpr int16_t kCellPass = 2;

constexpr bool IsEvenRow(int32_t row)
{
    return row % 2 == 0;
}

/// Whether a cell's record holds something to paint: a value or a control.
bool HasContent(const tbTabulon& view, const VObject* cell);

/// The cells under an area of the grid; empty when it starts beyond them.
VCellRange FindCellsUnder(const tbTabulon& view, const VRect& area, bool scaled);

struct tbTabulon::PaintState {
    /// Free cells of one row or column, between two whose text has been painted.
    struct Gap {
        int32_t fBefore = 0;
        int32_t fAfter = 0;

        bool Holds(int32_t line) const { return fBefore < line && line < fAfter; }
    };

    uint32_t fStamp = 0; ///< Of the paint without a pane.
    bool fScaled = false;

    uint32_t fGapStamp = 0; ///< The paint that the gaps belong to.
    std::unordered_map<int32_t, Gap> fRowGaps;
    std::unordered_map<int32_t, Gap> fColumnGaps;
    /// What the rows of the paint's cells have beside them.
    RowNeighbours fNeighbours;

    /// Where the texts painted so far run over their neighbours, in the painter's coordinates. No grid line crosses
    /// them; the lines are drawn after the texts.
    std::vector<VRect> fSpreads;
};
