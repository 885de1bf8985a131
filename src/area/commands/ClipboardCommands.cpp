// The commands that clear, cut and paste the selection, and carry cells through a BLOB in the cell stream.

#include "area/commands/LockedBlob.h"
#include "area/tbAreaCommandContext.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "model/undo/BlockSnapshot.h"

namespace {

using enum TBLanguageErrorKind;

tbContentFlags ContentOf(int16_t values, int16_t formulas, int16_t formats, int16_t borders)
{
    return {.fValues = values != 0, .fFormulas = formulas != 0, .fFormats = formats != 0, .fBorders = borders != 0};
}

/// While undo is recorded, the command's group takes back a change of the selection that fails part-way. Without it,
/// the selection is kept aside for that, at the cost of what it holds.
template <class Change>
void ChangeSelection(tbTabulon& view, Change&& change)
{
    if (view.IsIgnoring())
        ChangeOrPutBack(view, view.GetSelection(), change);
    else
        change();
}

} // namespace

void tbPackage::tbClear(AreaRef area, int16_t values, int16_t formulas, int16_t formats, int16_t borders)
{
    const tbAreaCommandContext view(this, area);
    ChangeSelection(*view, [&] { view->DoClear(ContentOf(values, formulas, formats, borders)); });
    view.ShowChange();
}

void tbPackage::tbPaste(AreaRef area, int16_t values, int16_t formulas, int16_t formats, int16_t borders)
{
    const tbAreaCommandContext view(this, area);
    view->DoPaste(ContentOf(values, formulas, formats, borders));
    view.ShowChange();
}

void tbPackage::tbCut(AreaRef area, int16_t values, int16_t formulas, int16_t formats, int16_t borders)
{
    const tbAreaCommandContext view(this, area);
    // A cut whose copy can't be written to the clipboard clears nothing, and fails as the copy to a BLOB does.
    view.Require(view->DoCopy(true, true), kFailed);
    ChangeSelection(*view, [&] { view->DoClear(ContentOf(values, formulas, formats, borders)); });
    view.ShowChange();
}

platform::OwnedHandle tbPackage::tbCopyToBlob(AreaRef area)
{
    const tbAreaCommandContext view(this, area);
    VHandleStream stream;
    const VError error = view->CopyToStream(&stream);
    platform::OwnedHandle blob(static_cast<platform::Handle>(gMemory->ForgetTrueHandle(stream.GetHandle())));
    view.Require(error == kNoError && blob, kFailed);
    return blob;
}

void tbPackage::tbPasteFromBlob(AreaRef area, platform::Handle cells, int16_t values, int16_t formulas, int16_t formats,
                                int16_t borders)
{
    const tbAreaCommandContext view(this, area);
    view.Require(cells != nullptr, kNotADocument);
    LockedBlob blob(cells);
    view.Require(view->PasteFromStream(&blob.GetStream(), ContentOf(values, formulas, formats, borders)) == kNoError,
                 kFailed);
    view.ShowChange();
}
