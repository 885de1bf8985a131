// The ways into and out of SYLK.
#include "core/streams/VHandleStream.h"
#include "model/ISheetArea.h"
#include "model/tbTabulon.h"
#include "model/undo/BlockSnapshot.h"
#include "persistence/sylk/SylkReader.h"
#include "persistence/sylk/SylkWriter.h"

void tbTabulon::ReadSylkDocument(VStream* stream, int32_t columnOffset, int32_t rowOffset, bool applySettings,
                                 bool reinit)
{
    if (reinit)
        InitView(fArea->GetSelector());
    // A reading that fails is undone by its caller, which puts back the document or the range that it read over: the
    // cells read so far are gone with it, and nothing is taken here before that putting back.
    SylkReader reader(*this, *stream, columnOffset, rowOffset, applySettings);
    reader.Read();
    // Names, compute mode and settings may have changed what the menus and tool bars offer.
    fArea->UpdateInterface(false);
    // The cells have been stored without an entry's recomputation: what read them before is to be marked. The whole
    // view is redrawn below.
    if (!reader.GetFilled().IsEmpty() && !reader.HoldsOnlyUncomputedFormulas())
        SetTargetsOfRangeDirty(reader.GetFilled());
    SetRefreshsDirty();
    CheckRedraw();
}

void tbTabulon::ReadSylkDocumentDataRange(VStream* stream, VCellRange& range, int32_t columnOffset, int32_t rowOffset)
{
    range = SylkReader::FindDataRange(*stream, columnOffset, rowOffset);
}

bool tbTabulon::PasteSylkDocument(VHandle text, int32_t column, int32_t row, bool applySettings)
{
    VHandleStream stream(&text);
    if (stream.OpenReading() != kNoError)
        return true;
    struct Closer {
        VStream& stream;
        ~Closer() { stream.CloseReading(); }
    } closer{stream};
    VCellRange range;
    ReadSylkDocumentDataRange(&stream, range, column - 1, row - 1);
    stream.SetPos(0);
    // What would reach past the largest sheet is refused before the target is cleared.
    if (const TBLanguageErrorKind refusal = SylkReader::RefusalOfPlace(range.GetRight(), range.GetBottom());
        refusal != TBLanguageErrorKind::kNone)
        return !RefuseEntry(refusal);
    const tbRange sheet = GetSheetRange();
    tbRange target = range;
    target.Intersect(sheet);
    // Cells stored under the linked rows would lie hidden there, and the clearing before them would empty the records.
    if (!target.IsEmpty() && HoldsLinkedCells(target.ToVCellRange()))
        return !RefuseEntry(TBLanguageErrorKind::kLinkedCell);
    if (target.IsEmpty())
        return false;
    SelectCellRange(target.ToVCellRange(), CellSelectionAction::kReplace, target.GetLeft(), target.GetTop(), true);
    // The reader stores what it reads without an undo: a text that can't be pasted whole leaves the range, its
    // styles and the borders as they were.
    ChangeOrPutBack(*this, {target.ToVCellRange()}, [&] {
        if (!ClearSelectionKeptAside({true, true, true, true, false}))
            return;
        ReadSylkDocument(&stream, column - 1, row - 1, applySettings, false);
        // Each row of the target at least as tall as its cells need, at the cost of the rows that hold them.
        if (IsAutoRowsHeight())
            GrowRowsToFit(target);
    });
    return false;
}

void tbTabulon::WriteSylkDocument(VStream* stream, bool exportRanges)
{
    SylkWriter(*this, *stream).Write(exportRanges);
}
