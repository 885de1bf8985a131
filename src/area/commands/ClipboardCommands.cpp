// The commands that clear, cut and paste the selection, and carry cells through a BLOB in the cell stream.

#include "area/commands/LockedBlob.h"
#include "area/tbAreaCommandContext.h"
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"

namespace {

using enum TBLanguageErrorKind;

tbContentFlags ContentOf(int16_t values, int16_t formulas, int16_t formats, int16_t borders)
{
    return {.fValues = values != 0, .fFormulas = formulas != 0, .fFormats = formats != 0, .fBorders = borders != 0};
}

} // namespace

void tbPackage::tbClear(AreaRef area, int16_t values, int16_t formulas, int16_t formats, int16_t borders)
{
    const tbAreaCommandContext view(this, area);
    view->DoClear(ContentOf(values, formulas, formats, borders));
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
    view->DoClear(ContentOf(values, formulas, formats, borders));
    view.ShowChange();
}

platform::OwnedHandle tbPackage::tbCopyToBlob(AreaRef area)
{
    const tbAreaCommandContext view(this, area);
    VHandleStream stream;
    return view.TakeBlob(stream, view->CopyToStream(&stream));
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
