// Lays a block of cells at the selection, once or in tiles, as one undo action.
#pragma once

#include "model/LanguageError.h"
#include "model/styles/tbStyleObject.h"
#include "persistence/cellstream/CellStreamFormat.h"
#include "persistence/cellstream/CopiedBlock.h"

class CopiedBlockPaster {
public:
    /// Pasting uses the block up.
    CopiedBlockPaster(tbTabulon& view, CopiedBlock& block, tbContentFlags content)
        : fView(view)
        , fBlock(block)
        , fContent(content)
    {
    }

    /// Does nothing when the shapes don't fit, when cells are locked, when the block would land on linked cells (which
    /// is refused as an entry into them is) or put a cell that it keeps past the sheet's last column or row (refused
    /// with the error of that column or row), or when the user declines.
    void Paste();

private:
    bool ChooseLayout();
    bool ChooseTiles(const VCellRange& selected);
    void Replace();
    /// kBadColumn or kBadRow when a cell that the paste would keep lands past the sheet's end, else kNone.
    TBLanguageErrorKind RefusalOfCellsOffTheSheet() const;

    void AdoptStyleSheets();
    void MapFontAndFormats(tbStyle& style) const;
    tbStyle Adopt(tbStyle style) const;
    std::unique_ptr<tbCellData> KeepWanted(std::unique_ptr<tbCellData> data) const;

    void PasteTile(tbCell corner, bool isLast);
    void PasteCell(CopiedBlock::Cell& cell, tbCell corner, bool isLast);

    tbTabulon& fView;
    CopiedBlock& fBlock;
    tbContentFlags fContent;

    tbCell fOrigin;
    VCellRangeList fTargets;
    tbCell fTileSize;
    tbCell fTileCount{1, 1};

    std::vector<uint16_t> fSheetIDs; ///< The document's, for each style sheet of the block.
    std::vector<tbStyleRef> fRangeStyles;
    std::vector<tbStyleRef> fCellStyles;
};
