/*
 * Lays a copied block into the sheet, once at a corner or as tiles that fill the selection. Paste
 * settles the layout and refuses what cannot be laid before any cell changes; Replace then clears
 * the targets, translates the block's styles into the document's, and lays tile after tile. The
 * translated styles keep the order of the block's lists, because the tiles look them up by index.
 * The last tile takes the cell data out of the block, so a block can be pasted only once.
 */
#include "persistence/cellstream/CopiedBlockPaster.h"

#include "formula/tbCellFormula.h"
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/cells/tbCellValue.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"
#include "model/undo/BlockSnapshot.h"
#include "model/undo/CellUndo.h"
#include "platform/base/Saturate.h"
#include "system/resources/VResourceFile.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int16_t kShapesDifferMessage = 46;
constexpr int16_t kLargePasteQuestion = 49;

/// From this many cells on a paste has no undo.
constexpr int64_t kLargePaste = 300;

tbRange PlacedAt(tbRange range, tbCell corner)
{
    // Block positions count from 0, so the corner is simply added: columns 0 to 1 at corner column
    // 3 become 3 to 4.
    range.SetPosByOffset(corner.fColumn, corner.fRow);
    return range;
}

void AddPartInSheet(const tbTabulon& view, tbRange range, VCellRangeList& list)
{
    range.Intersect(view.GetSheetRange());
    if (!range.IsEmpty())
        list.push_back(range.ToVCellRange());
}

// Takes its own copy of the ranges and cuts away what the cover holds; they are covered when
// nothing is left.
bool Covers(const VCellRangeList& cover, VCellRangeList ranges)
{
    for (const VCellRange& range : cover)
        range.RemoveFrom(ranges);
    return ranges.empty();
}

} // namespace

void CopiedBlockPaster::Paste()
{
    fView.GetPictureList().DeSelectAll();
    // ChooseLayout falls back on the current cell when nothing is selected, so there must be one.
    if (!fView.HasCurrentCell())
        fView.SetCurrentCell(1, 1, false, RedrawMode::kNone);

    // In a language call neither the alert nor the question appears: differing shapes end the
    // paste silently, and a large paste goes ahead without undo.
    const bool mayAsk = !fView.GetPlugIn()->IsLanguageCall();
    if (!ChooseLayout()) {
        if (mayAsk)
            gEngine->Alert(*gResFile, kSheetMessages, kShapesDifferMessage);
        return;
    }
    if (fTargets.empty())
        return;
    // Cells stored under the linked rows would lie hidden there, and the clearing before them would empty the records.
    if (std::ranges::any_of(fTargets, [&](const VCellRange& target) { return fView.HoldsLinkedCells(target); })) {
        fView.RefuseEntry(TBLanguageErrorKind::kLinkedCell);
        return;
    }
    // Cells that would land past the sheet's end would be lost: the paste is refused before anything changes.
    if (const TBLanguageErrorKind refusal = RefusalOfCellsOffTheSheet(); refusal != TBLanguageErrorKind::kNone) {
        fView.RefuseEntry(refusal);
        return;
    }
    // Every tile stores its own copy of each cell, with what it holds, range style and border.
    const int64_t records = int64_t(fBlock.fCells.size() + fBlock.fRangeStyles.size() + fBlock.fRowEdges.size()
                                    + fBlock.fColumnEdges.size());
    double held = 0;
    for (const CopiedBlock::Cell& cell : fBlock.fCells) {
        if (cell.fData)
            held += double(tbTabulon::HeldBytes(*cell.fData));
    }
    // Counted in floating point because the product can pass 32 bits: 20,000 by 200,000 tiles are
    // 4,000,000,000.
    const double tiles = double(fTileCount.fColumn) * fTileCount.fRow;
    fView.CheckRoomForCells(Saturate<int64_t>(double(records) * tiles), held * tiles);
    // Taken before the targets are selected, so that the selection can be brought back if the
    // paste throws.
    const VCellRangeList selected = fView.GetSelection();
    const StUndoGroup group(fView);
    try {
        ChangeOrPutBack(fView, fTargets, [&] {
            fView.SelectCellRanges(fTargets, CellSelectionAction::kReplace, kAutoCell, kAutoCell, true);
            // Being optional, it starts only for a large paste, yet lasts until the lambda ends
            // and so spans Replace.
            std::optional<StIgnoreUndo> withoutUndo;
            if (int64_t{fTargets.back().GetWidth()} * fTargets.back().GetHeight() >= kLargePaste) {
                if (mayAsk && !gEngine->Confirm(*gResFile, kSheetMessages, kLargePasteQuestion))
                    return;
                withoutUndo.emplace(fView);
            }
            Replace();
            // The older actions would be replayed over cells that have changed since without a record.
            if (withoutUndo)
                fView.GetUndoManager().Reset();
        });
    } catch (...) {
        fView.SelectCellRanges(selected, CellSelectionAction::kReplace, kAutoCell, kAutoCell, true);
        throw;
    }
}

TBLanguageErrorKind CopiedBlockPaster::RefusalOfCellsOffTheSheet() const
{
    // Tiles lie in the selection, within the sheet; only a block laid once at a cell reaches past it. Range styles and
    // borders are a look, and keep what the sheet holds of them.
    const int64_t left = fOrigin.fColumn + int64_t{fTileCount.fColumn - 1} * fTileSize.fColumn;
    // The corner of the last tile, which reaches furthest, so checking it covers the others. From
    // row 5, 3 tiles of 4 rows give 13.
    const int64_t top = fOrigin.fRow + int64_t{fTileCount.fRow - 1} * fTileSize.fRow;
    for (const CopiedBlock::Cell& cell : fBlock.fCells) {
        if (!cell.fData)
            continue;
        const tbCellData& data = *cell.fData;
        // Has to agree with KeepWanted, which runs only after the clearing. A formula counts when
        // either values or formulas are wanted, as its result is not looked at here.
        const bool kept = data.IsAFormula()
                              ? fContent.fValues || fContent.fFormulas
                              : fContent.fValues && !data.IsEmpty()
                                    && !(data.IsAValue() && !static_cast<const tbCellValue&>(data).HasValue());
        if (!kept)
            continue;
        // Places count from 0 and columns from 1: left 9 with place 1 is column 10, which still
        // fits a sheet of 10 columns.
        if (left + cell.fPlace.fColumn > fView.GetCellColCount())
            return TBLanguageErrorKind::kBadColumn;
        if (top + cell.fPlace.fRow > fView.GetCellRowCount())
            return TBLanguageErrorKind::kBadRow;
    }
    return TBLanguageErrorKind::kNone;
}

// Sets the origin and the targets, and answers false when the block does not fit the shape of the
// selection.
bool CopiedBlockPaster::ChooseLayout()
{
    VCellRangeList selected;
    for (const VCellRange& range : fView.GetSelection())
        AddPartInSheet(fView, range, selected);
    if (selected.empty())
        fView.GetCurrentCell(fOrigin.fColumn, fOrigin.fRow);
    else
        fOrigin = cellstream::FindOrigin(fView, selected);
    for (const tbRange& range : fBlock.fRanges)
        AddPartInSheet(fView, PlacedAt(range, fOrigin), fTargets);

    // With no selection, or just the origin cell, the block is laid once in its own size and may
    // reach past what was selected.
    if (selected.empty() || selected == VCellRangeList{VCellRange::Cell(fOrigin.fColumn, fOrigin.fRow)})
        return true;
    if (selected.size() == 1 && fTargets.size() == 1)
        return ChooseTiles(selected.front());
    // Several ranges must hold exactly the same cells, but may be cut up differently, hence the
    // test in both directions.
    return Covers(selected, fTargets) && Covers(fTargets, selected);
}

bool CopiedBlockPaster::ChooseTiles(const VCellRange& selected)
{
    fTileSize = {fTargets.front().GetWidth(), fTargets.front().GetHeight()};
    // A block of 2 columns by 3 rows in a selection of 4 by 9 gives 2 by 3 tiles. A width of 5 or
    // 1 leaves a remainder and is refused. The divisors are at least 1, since empty ranges never
    // become targets.
    fTileCount = {selected.GetWidth() / fTileSize.fColumn, selected.GetHeight() / fTileSize.fRow};
    fTargets = {selected};
    return selected.GetWidth() % fTileSize.fColumn == 0 && selected.GetHeight() % fTileSize.fRow == 0;
}

void CopiedBlockPaster::Replace()
{
    // Works on the selection, which Paste has set to the targets. If it answers false, nothing is
    // laid.
    if (!fView.ClearSelectionKeptAside(fContent))
        return;

    // Must come before Adopt, which looks up the new sheet ids.
    AdoptStyleSheets();
    if (fContent.fFormats) {
        for (const tbRangeStyle& record : fBlock.fRangeStyles)
            fRangeStyles.emplace_back(Adopt(record.GetStyle()));
        for (const tbStyle& style : fBlock.fCellStyles)
            fCellStyles.emplace_back(Adopt(style));
    }
    // Only the cells that lay something are visited in each tile; a block that lays nothing leaves the clearing as
    // the whole of the paste, however many tiles the selection holds.
    for (CopiedBlock::Cell& cell : fBlock.fCells)
        cell.fData = KeepWanted(std::move(cell.fData));
    // A cell that lost its data stays if it still has a style to lay.
    std::erase_if(fBlock.fCells, [&](const CopiedBlock::Cell& cell) {
        return !cell.fData && !(fContent.fFormats && cell.fStyle != CopiedBlock::kUnstyled);
    });
    const bool laysBorders = fContent.fBorders && !(fBlock.fRowEdges.empty() && fBlock.fColumnEdges.empty());
    if (!fBlock.fCells.empty() || laysBorders || !fRangeStyles.empty()) {
        // The corner moves by whole tiles: from column 2, row 5 with tiles of 3 by 4, across 1 and
        // down 2 give column 5, row 13. The tile that equals the count is also the last one
        // visited, which the moving of data in PasteCell relies on.
        for (int32_t across = 0; across < fTileCount.fColumn; ++across) {
            for (int32_t down = 0; down < fTileCount.fRow; ++down)
                PasteTile({fOrigin.fColumn + across * fTileSize.fColumn, fOrigin.fRow + down * fTileSize.fRow},
                          tbCell{across + 1, down + 1} == fTileCount);
        }
    }

    // Needed even when no tile was laid, because the clearing alone has changed the cells.
    for (const VCellRange& range : fTargets)
        fView.SetTargetsOfRangeDirty(range);
    fView.SetRefreshsDirty();
    if (fContent.fFormats && fView.IsAutoRowsHeight())
        fView.AdjustSelectedRowsHeight();
}

/// A sheet whose name the document knows keeps the document's style.
void CopiedBlockPaster::AdoptStyleSheets()
{
    std::vector<size_t> added;
    fSheetIDs.resize(fBlock.fSheets.size());
    // Counts down from the last index to 0, which is the order in which the stream held the
    // sheets. The decrement inside the test keeps the unsigned index from wrapping in the body.
    for (size_t index = fSheetIDs.size(); index-- > 0;) {
        VText name;
        fBlock.fSheets[index].GetName(name);
        // Asked before the name is added; afterwards it would be known, and no sheet would count
        // as new.
        if (fView.FindStyleSheet(name) == kIDUnset)
            added.push_back(index);
        fSheetIDs[index] = fView.AddStyleSheet(name);
    }

    // A second pass, since a base may be any sheet of the block and needs its new id first.
    for (const size_t index : added) {
        // A sheet names its own base by the source document's id, which means nothing here.
        tbStyle style = fBlock.fSheets[index].GetStyle();
        const auto base = std::ranges::find(fBlock.fSheets, style.GetBaseStyle(), &tbStyleSheet::GetID);
        style.SetBaseStyle(base == fBlock.fSheets.end() ? kIDUnset : fSheetIDs[base - fBlock.fSheets.begin()]);
        MapFontAndFormats(style);
        if (fView.FindStyleSheet(fSheetIDs[index]))
            fView.SetStyleSheetStyle(fSheetIDs[index], style);
    }
}

void CopiedBlockPaster::MapFontAndFormats(tbStyle& style) const
{
    VText name;
    tbFont& font = style.GetFont();
    // A font id means something only in the block's own list, so it is carried over by name. An id
    // without a name there becomes unset.
    font.SetFontID(fBlock.fFonts.GetFontName(font.GetFontID(), name) ? fView.AddFontName(name) : kIDUnset);
    fView._PasteAndResolveCustomFormat(fBlock.fFormats, style.GetFormat());
}

tbStyle CopiedBlockPaster::Adopt(tbStyle style) const
{
    MapFontAndFormats(style);
    const size_t base = style.GetBaseStyle();
    // Range and cell styles name their sheet by its place, counted from 1: base 2 takes
    // fSheetIDs[1]. Zero or a number past the list means no sheet. The sheets themselves use
    // source ids instead, which AdoptStyleSheets translates.
    style.SetBaseStyle(base >= 1 && base <= fSheetIDs.size() ? fSheetIDs[base - 1] : kIDUnset);
    return style;
}

std::unique_ptr<tbCellData> CopiedBlockPaster::KeepWanted(std::unique_ptr<tbCellData> data) const
{
    if (data->IsAFormula()) {
        // The result is taken out in either case: a formula is laid without it, and when only
        // values are wanted it becomes a plain value cell.
        std::unique_ptr<VValue> result = static_cast<tbCellFormula&>(*data).ForgetValue();
        if (fContent.fFormulas)
            return data;
        data = std::make_unique<tbCellValue>(std::move(result));
    }
    // A blank cell needs no laying, since the target has been cleared already.
    const bool isBlank = data->IsEmpty() || (data->IsAValue() && !static_cast<tbCellValue&>(*data).HasValue());
    return fContent.fValues && !isBlank ? std::move(data) : nullptr;
}

void CopiedBlockPaster::PasteTile(tbCell corner, bool isLast)
{
    // The list is empty when formats are not wanted, so this loop then does nothing.
    for (size_t index = 0; index < fRangeStyles.size(); ++index)
        fView.AddRangeStyle(PlacedAt(fBlock.fRangeStyles[index].GetRange(), corner), fRangeStyles[index], false);
    for (CopiedBlock::Cell& cell : fBlock.fCells)
        PasteCell(cell, corner, isLast);
    // Leaves the method, so anything that does not depend on borders has to come before it.
    if (!fContent.fBorders)
        return;
    for (const CopiedBlock::Border& border : fBlock.fRowEdges)
        fView.GetEdgeList().AddRangeRowEdge(PlacedAt(border.fRange, corner), border.fEdge);
    for (const CopiedBlock::Border& border : fBlock.fColumnEdges)
        fView.GetEdgeList().AddRangeColumnEdge(PlacedAt(border.fRange, corner), border.fEdge);
}

void CopiedBlockPaster::PasteCell(CopiedBlock::Cell& cell, tbCell corner, bool isLast)
{
    // Added in 64 bits and then limited, so that a sum too large cannot wrap round to a cell
    // inside the sheet.
    const auto column = Saturate<int32_t>(int64_t{corner.fColumn} + cell.fPlace.fColumn);
    const auto row = Saturate<int32_t>(int64_t{corner.fRow} + cell.fPlace.fRow);
    // Data past the right or bottom edge was refused before the paste began, so what is passed
    // over there is only a style.
    if (!fView.GetSheetRange().Contains(column, row))
        return;
    if (cell.fData) {
        fView.RecordUndo<tbUndoCellValue>(column, row, true);
        // Earlier tiles get copies and the last one the original, which spares one copy of each
        // cell and leaves fData null.
        fView.SetCellData(column, row, isLast ? std::move(cell.fData) : cell.fData->Clone());
        if (fContent.fChanged)
            fView.SetCellValueChanged(column, row, true);
    }
    if (fContent.fFormats && cell.fStyle != CopiedBlock::kUnstyled)
        fView.AddRangeStyle(VCellRange::Cell(column, row), fCellStyles[cell.fStyle], false);
}
