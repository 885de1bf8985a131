// What a cell stream holds, read whole before anything is pasted: a damaged stream then changes nothing.
#pragma once

#include "core/VError.h"
#include "model/borders/tbEdgeList.h"
#include "model/cells/tbCellData.h"
#include "model/styles/tbCustomFormatList.h"
#include "model/styles/tbFontNameList.h"
#include "model/styles/tbRangeStyleList.h"
#include "model/styles/tbStyleSheetList.h"

/// Positions are relative, from 0; ids are those of the block's own lists.
class CopiedBlock {
public:
    static constexpr int32_t kUnstyled = -1;

    struct Cell {
        tbCell fPlace;
        int32_t fStyle; ///< An index of `fCellStyles`.
        std::unique_ptr<tbCellData> fData;
    };

    struct Border {
        tbRange fRange;
        tbEdge fEdge;
    };

    /// The stream is open. Answers kErrNotFound for anything but a cell stream of a known version, and another error
    /// for one that is damaged.
    VError Read(VStream& stream);

    std::vector<tbRange> fRanges;
    tbFontNameList fFonts;
    tbCustomFormatList fFormats;
    std::vector<tbStyleSheet> fSheets; ///< A base style of n names the nth.
    std::vector<tbRangeStyle> fRangeStyles;
    std::vector<tbStyle> fCellStyles;
    std::vector<Cell> fCells;
    std::vector<Border> fRowEdges;
    std::vector<Border> fColumnEdges;

private:
    void ReadSection(VStream& stream, OSType tag);
    void ReadStyleSheets(VStream& stream);
    void ReadCell(VStream& stream);
};
