#include "persistence/native/KeptDocument.h"

#include "core/streams/VHandleStream.h"
#include "model/LanguageError.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"
#include "persistence/native/DocumentReader.h"

KeptDocument::KeptDocument(tbTabulon& view)
    : fView(view)
    , fInfo(view.GetDocInfo())
    , fDirty(view.IsDirtyDocument())
    , fNoExternalCall(view.GetNoExternalCall())
    , fBars(view.GetPlugIn() ? view.GetPlugIn()->GetDocumentBars() : ISheetArea::DocumentBars{})
{
    if (const VSplittedPane* active = view.GetActivePane()) {
        fActivePaneColumn = active->GetPaneColumn();
        fActivePaneRow = active->GetPaneRow();
    }
    // Writing stamps the document's modification time, which the copy must not change.
    VHandleStream stream(&fCopy);
    bool written = stream.OpenWriting() == kNoError;
    if (written) {
        fView.WriteTabulDocument(&stream);
        written = stream.GetLastError() == kNoError;
        written = stream.CloseWriting(true) == kNoError && written;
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

void KeptDocument::Restore() noexcept
{
    try {
        VHandleStream stream(&fCopy);
        if (stream.OpenReading() == kNoError) {
            DocumentReader(fView, stream, DocumentReader::Purpose::kPutBack).Read();
            stream.CloseReading();
            fView.UpdateStyleSheetList();
        }
        if (tbLinkedRange* range = fView.GetLinkedRange())
            range->PutBack(fView, std::move(fLinkedState));
        tbPictureList& pictures = fView.GetPictureList();
        pictures.Destroy();
        for (std::shared_ptr<tbPicture>& picture : fPictures)
            pictures.Add(std::move(picture));
        fView.GetUndoManager().PutBack(std::move(fHistory));
        // What the reading recorded or changed is gone with it: the older actions are not to be forgotten for it.
        fView.GetUndoManager().ForgetGroupedAfter(fGrouped);
        fView.GetUndoManager().UpdateUndoCommands(fView, RedrawMode::kLater);
    } catch (...) {
        // The copy is this document's own writing, and reads back; only memory can fail here.
    }
    fView.GetDocInfo() = fInfo;
    fView.SetNoExternalCall(fNoExternalCall);
    fView.SetDirtyDocument(fDirty);
    if (ISheetArea* area = fView.GetPlugIn())
        area->SetDocumentBars(fBars);
    // Only the keys move back: the selection and the current cell are the copy's already.
    if (const VSplittedPane* active = fView.FindPane(fActivePaneColumn, fActivePaneRow))
        fView.VCellView::SetActivePane(active);
}
