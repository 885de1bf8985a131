#include "area/tbAreaCommandContext.h"

#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"

#include <exception>
#include <new>

tbAreaCommandContext::tbAreaCommandContext(tbPackage* package, AreaRef area, Undo recording)
    : fView(package->GetTabulon(area))
    , fGrouped(recording == Undo::kGrouped)
{
    if (!fView)
        throw TBLanguageErrorKind::kBadArea;
    fView->ThrowError(TBLanguageErrorKind::kNone);
    // What an earlier failure left noted is that failure's.
    static_cast<void>(fView->GetUndoManager().TakeNoteOfPartialTakeBack());
    fView->CheckTabulon();
    fView->SetLanguageCall(true);
    fArea = GetPlugIn().GetAreaRef();
    // A command may be called while an exception is in flight, by a host method that an undo calls as a failed
    // command is taken back.
    fExceptions = std::uncaught_exceptions();
    if (!fGrouped)
        return;
    tbUndoMgr& undo = fView->GetUndoManager();
    try {
        undo.StartGrouping(TBUndoName::kNone);
    } catch (...) {
        fView->SetLanguageCall(false);
        throw;
    }
    fGroupStart = undo.CountGrouped();
}

tbAreaCommandContext::~tbAreaCommandContext()
{
    // A method of the host may have closed the area meanwhile, or asked for its deletion.
    auto* area = static_cast<tbPlugIn*>(VHostArea::FindArea(fArea));
    if (!area)
        return;
    const bool failing = std::uncaught_exceptions() > fExceptions;
    if (tbTabulon* view = area->GetTabulon(); view && fGrouped) {
        tbUndoMgr& undo = view->GetUndoManager();
        // Only what was recorded is taken back.
        if (undo.CountGrouped() > fGroupStart && failing)
            undo.TakeBackGroupedAfter(*view, fGroupStart);
        // The Undo command names what the command has just recorded, once the host is idle.
        const bool named = undo.StopGrouping();
        // An entry that the command stored and then took back goes back to its editor, as after a key in the window.
        if (!undo.IsGrouping())
            view->EndTypedEntry(fExceptions);
        if (named)
            area->UpdateInterface(false);
    }
    // A failure that didn't name its area, a want of memory among them, is the area's last error too.
    if (tbTabulon* view = area->GetTabulon(); failing && view && view->GetLastError() == TBLanguageErrorKind::kNone)
        tbPackage::Get().SetLastErrorArea(area);
    area->SetLanguageCall(false);
    if (area->IsRetired() && !area->IsLanguageCall())
        DisposeFrame(area);
}

void tbAreaCommandContext::ShowChange() const
{
    fView->SetDirty(true);
    ShowInterface();
}

platform::OwnedHandle tbAreaCommandContext::TakeBlob(VHandleStream& stream, VError failure) const
{
    platform::OwnedHandle blob(static_cast<platform::Handle>(gMemory->ForgetTrueHandle(stream.GetHandle())));
    // A BLOB is one block of memory, which holds at most 2 GB, as a document that is read back does.
    Require(failure != kErrCannotGrow && failure != kErrTooLarge, TBLanguageErrorKind::kFileTooLarge);
    Require(blob && failure != kErrMemoryFull, TBLanguageErrorKind::kOutOfMemory);
    Require(failure == kNoError, TBLanguageErrorKind::kFailed);
    return blob;
}

void tbAreaCommandContext::ShowInterface() const
{
    try {
        GetPlugIn().UpdateInterface(RedrawMode::kLater);
    } catch (const std::bad_alloc&) {
    }
}
