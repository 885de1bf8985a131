#include "persistence/native/KeptDocument.h"

#include "core/streams/VHandleStream.h"
#include "model/LanguageError.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"
#include "persistence/native/DocumentReader.h"
#include "persistence/native/DocumentWriter.h"

#include <new>

KeptDocument::KeptDocument(tbTabulon& view)
    : fView(view)
    , fInfo(view.GetDocInfo())
    , fDirty(view.IsDirtyDocument())
    , fNoExternalCall(view.GetNoExternalCall())
    , fBars(view.GetPlugIn() ? view.GetPlugIn()->GetDocumentBars() : ISheetArea::DocumentBars{})
    , fColumns(view.GetCellColCount())
    , fRows(view.GetCellRowCount())
{
    // A host method that an undo calls while it lays its cells would have the rest of them laid over another document,
    // and the history that the undo walks given up under its feet.
    if (view.GetUndoManager().IsReplaying())
        throw TBLanguageErrorKind::kFailed;
    if (const VSplittedPane* active = view.GetActivePane()) {
        fActivePaneColumn = active->GetPaneColumn();
        fActivePaneRow = active->GetPaneRow();
    }
    // Writing stamps the document's modification time, which the copy must not change.
    bool written = false;
    try {
        fLines.fColumns = view.GetColAxis().Keep(1, fColumns);
        fLines.fRows = view.GetRowAxis().Keep(1, fRows);
        fLines.fShownColumns = view.GetVisibleColsCount();
        fLines.fShownRows = view.GetVisibleRowsCount();
        VHandleStream stream(&fCopy);
        if (stream.OpenWriting() == kNoError) {
            DocumentWriter(fView, stream, DocumentWriter::Lines::kLeftOut).Write();
            written = stream.GetLastError() == kNoError;
            written = stream.CloseWriting(true) == kNoError && written;
        }
    } catch (const std::bad_alloc&) {
        written = false;
    }
    fView.GetDocInfo() = fInfo;
    if (!written) {
        if (fCopy)
            gMemory->DisposeHandle(std::exchange(fCopy, nullptr));
        throw TBLanguageErrorKind::kOutOfMemory;
    }
    fPictures.assign(fView.GetPictureList().begin(), fView.GetPictureList().end());
    fHistory = fView.GetUndoManager().TakeHistory();
    fGrouped = fView.GetUndoManager().CountGrouped();
    if (tbLinkedRange* range = fView.GetLinkedRange())
        fLinkedState = range->TakeState();
}

KeptDocument::~KeptDocument()
{
    if (fCopy)
        gMemory->DisposeHandle(fCopy);
}

namespace {

/// Reading the copy back takes about the memory that the document held before the reading in its place began, and
/// that reading's own is given up first; a read that meets a failure all the same is tried again, the last time
/// without the undo history, which is what else can be given up.
constexpr int kReadAttempts = 3;

/// Runs a step of the putting back that only memory can make fail, and answers whether it ran whole.
template <class Step>
bool Try(Step&& step) noexcept
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

bool KeptDocument::ReadCopy() noexcept
{
    return Try([&] {
        VHandleStream stream(&fCopy);
        if (stream.OpenReading() != kNoError)
            throw TBLanguageErrorKind::kOutOfMemory;
        DocumentReader(fView, stream, DocumentReader::Purpose::kPutBack, &fLines).Read();
        stream.CloseReading();
        fView.UpdateStyleSheetList();
    });
}

bool KeptDocument::Restore() noexcept
{
    // The copy is this document's own writing, and reads back; only memory can fail here.
    bool whole = false;
    for (int attempt = 1; !whole && attempt <= kReadAttempts; ++attempt) {
        if (attempt == kReadAttempts)
            fHistory = {};
        whole = ReadCopy();
    }
    // What could be read stays, in a sheet of the document's size, so that the commands after it work.
    if (!whole)
        KeepSheetSize();
    if (tbLinkedRange* range = fView.GetLinkedRange())
        whole = Try([&] { range->PutBack(fView, fLinkedState); }) && whole;
    // The copy's pictures are as many as those kept, so that the list has room for them.
    tbPictureList& pictures = fView.GetPictureList();
    pictures.Destroy();
    for (std::shared_ptr<tbPicture>& picture : fPictures)
        whole = Try([&] { pictures.Add(std::move(picture)); }) && whole;
    tbUndoMgr& undo = fView.GetUndoManager();
    undo.PutBack(std::move(fHistory));
    // What the reading recorded or changed is gone with it: the older actions are not to be forgotten for it.
    undo.ForgetGroupedAfter(fGrouped);
    Try([&] { undo.UpdateUndoCommands(fView, RedrawMode::kLater); });
    Try([&] { fView.GetDocInfo() = fInfo; });
    fView.SetNoExternalCall(fNoExternalCall);
    fView.SetDirtyDocument(fDirty);
    if (ISheetArea* area = fView.GetPlugIn())
        Try([&] { area->SetDocumentBars(fBars); });
    // Only the keys move back: the selection and the current cell are the copy's already.
    if (const VSplittedPane* active = fView.FindPane(fActivePaneColumn, fActivePaneRow))
        Try([&] { fView.VCellView::SetActivePane(active); });
    return whole;
}

void KeptDocument::KeepSheetSize() noexcept
{
    Try([&] {
        if (fView.GetCellColCount() != fColumns)
            fView.SetCellColCount(fColumns, true);
        if (fView.GetCellRowCount() != fRows)
            fView.SetCellRowCount(fRows, true);
    });
}
