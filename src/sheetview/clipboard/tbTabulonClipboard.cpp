// Copy, cut and paste. A copy offers text, a picture and the cells themselves; a paste takes the richest on offer.
#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"
#include "graphics/images/VPictData.h"
#include "host/VEngine.h"
#include "host/areas/VPlugIn.h"
#include "model/ISheetArea.h"
#include "model/linked/tbLinkedRange.h"
#include "model/pictures/tbPictureList.h"
#include "model/tbTabulon.h"
#include "sheetview/clipboard/ClipboardText.h"
#include "system/clipboard/VClipScrap.h"
#include "system/services/VSystem.h"
#include "ui/commands/CommandIDs.h"

#include <algorithm>
#include <new>

namespace {

constexpr OSType kTextKind = FourCC("TEXT");
constexpr OSType kPictureKind = FourCC("PICT");

constexpr int16_t kCutPrompt = 22;
constexpr int16_t kPastePrompt = 23;
constexpr int32_t kClearDialogCommand = 235;

/// A stream that owns its handle.
class ScrapStream : public VHandleStream {
public:
    using VHandleStream::VHandleStream;
    // The handle goes with the stream, so a pointer taken from it must not outlive the stream.
    ~ScrapStream() override { gMemory->DisposeHandle(GetHandle()); }
};

/// In its scope the linked range reads the host's values for those rows once.
class StLinkedRowsCache {
public:
    StLinkedRowsCache(tbTabulon& view, const tbRange& range)
        : fView(view)
    {
        // A range that lies wholly above the first linked row needs no cache. One that begins
        // above it and reaches into it is clamped, so that the cached rows start at linked row 1
        // at the lowest.
        if (view.GetLinkedRange() && !range.IsEmpty() && range.GetBottom() >= view.GetFirstLinkedRow())
            view.GetLinkedRange()->SetGlobalCache(view, std::max(view.GetLinkedRow(range.GetTop()), 1),
                                                  view.GetLinkedRow(range.GetBottom()));
    }
    // A copy would reset the cache a second time, while the first object still counts on it.
    StLinkedRowsCache(const StLinkedRowsCache&) = delete;
    ~StLinkedRowsCache()
    {
        if (fView.GetLinkedRange())
            fView.GetLinkedRange()->ResetGlobalCache();
    }

private:
    tbTabulon& fView;
};

/// The selection up to its last value; empty unless it is one range.
tbRange GetValuedSelection(const tbTabulon& view)
{
    // With several ranges, or none, the result is empty. DoCopy then leaves out the text and the
    // picture but still tries to put the cells.
    if (view.GetSelRangesCount() != 1)
        return {};
    tbCell last;
    view.GetLastValuedCell(last.fColumn, last.fRow, &view.GetSelection().front());
    tbRange range = view.GetSelection().front();
    range.Intersect(view.GetSheetRange());
    // Cuts off the part past the last value. If that is at column 3, row 10, a selection of
    // columns 2 to 5 and rows 1 to 1000 becomes columns 2 to 3 and rows 1 to 10.
    range.Intersect({1, 1, last.fColumn, last.fRow});
    return range;
}

bool PutCells(tbTabulon& view)
{
    ScrapStream stream;
    // Memory that lacks is a failure that the person is told of, as any command's.
    if (const VError error = view.CopyToStream(&stream); error == kErrMemoryFull)
        throw std::bad_alloc();
    else if (error != kNoError)
        return false;
    // The lock keeps the data in place while the clipboard reads it. It is declared after the
    // stream, so it is released before the stream disposes of the handle.
    const VHandleLock lock(stream.GetHandle());
    return gScrap->PutData(tbTabulon::kKind, lock.GetData(), gMemory->GetHandleSize(stream.GetHandle()));
}

void PasteCells(tbTabulon& view, tbContentFlags content)
{
    // The cells are read where the clipboard holds them: the stream is read whole before anything is pasted, and
    // nothing in between changes the clipboard.
    const std::string_view bytes = gScrap->ViewData(tbTabulon::kKind).value_or(std::string_view());
    // If the clipboard has no cells, the view is empty and the stream has length 0.
    VPtrStream stream(bytes.data(), static_cast<int32_t>(bytes.size()));
    view.PasteFromStream(&stream, content);
    view.ComputeNow(true);
}

void PastePicture(tbTabulon& view, tbCell anchor)
{
    std::unique_ptr<VPictData> image = gScrap->GetImage();
    if (!image)
        return;
    view.DeSelectAll(kAutoCell, kAutoCell, true);
    // The list position that the paste returns is what finds the new picture again, to select it.
    const int32_t position = view.PasteImage(anchor.fColumn, anchor.fRow, std::move(image));
    view.GetPictureList().GetNth(position)->SetSelected(true);
}

} // namespace

// Selected pictures win over cells: only the first one is copied, and the two flags play no part.
// For cells, text and picture are extras whose failure is passed over, while a failure to put the
// cells makes the whole copy fail.
bool tbTabulon::DoCopy(bool withText, bool withPicture)
{
    // The clipboard takes the copy whole, or keeps what it held.
    VClipScrap::Replacement copy(*gScrap);
    gScrap->EmptyData();
    if (const tbPicture* picture = GetPictureList().GetFirstSelected()) {
        if (!picture->GetImage() || !gScrap->PutImage(*picture->GetImage()))
            return false;
        copy.Commit();
        return true;
    }

    const tbRange range = GetValuedSelection(*this);
    // Lives to the end of the function, so that text, picture and cells are all made from the same
    // cached rows.
    const StLinkedRowsCache cache(*this, range);
    if (withText && !range.IsEmpty()) {
        if (const VText text = CopyAsText(*this, range); !text.IsEmpty())
            gScrap->PutText(text);
    }
    if (withPicture && !range.IsEmpty()) {
        if (const auto image = GetRangeImage(range.ToVCellRange()))
            gScrap->PutImage(*image);
    }
    if (!PutCells(*this))
        return false;
    copy.Commit();
    return true;
}

void tbTabulon::DoCut()
{
    if (CountSelectedPictures() > 0) {
        DoCopy(true, true);
        DeleteSelectedPictures();
        return;
    }
    tbContentFlags content{.fChanged = IsTabulon()};
    // The dialog comes only with Shift. Cancelling it leaves both the cells and the clipboard as
    // they were.
    if (VSystem::GetShiftKey() && !AskForContent(kCutPrompt, content))
        return;
    DoCut(content);
    CallEventCallBack(TBEvent::kValueChanged);
}

void tbTabulon::DoCut(tbContentFlags content)
{
    // The cells are cleared only after the copy succeeded, so a failed copy loses no content.
    if (DoCopy(true, true))
        DoClear(content);
}

void tbTabulon::DoPaste()
{
    // The dialog is offered only for the view's own kind of data. DoPasteDialog sends its own
    // event, hence the return before the one below.
    if (VSystem::GetShiftKey() && gScrap->IsKindAvailable(kKind)) {
        DoPasteDialog();
        return;
    }
    DoPaste({.fChanged = IsTabulon()});
    CallEventCallBack(TBEvent::kValueChanged);
}

void tbTabulon::DoPasteDialog()
{
    if (tbContentFlags content{.fChanged = IsTabulon()}; AskForContent(kPastePrompt, content)) {
        DoPaste(content);
        CallEventCallBack(TBEvent::kValueChanged);
    }
}

void tbTabulon::DoPaste(tbContentFlags content)
{
    // Without a current cell the paste starts at the first one: column 0, row 5 gives column 1,
    // row 5.
    const tbCell target{std::max(fCurrentColumn, 1), std::max(fCurrentRow, 1)};
    if (gScrap->IsKindAvailable(kKind)) {
        PasteCells(*this, content);
    } else if (VText text; gScrap->IsKindAvailable(kTextKind) && gScrap->GetText(text)) {
        if (!PasteText(*this, text, target))
            ReportLockedCells();
        ComputeNow(true);
    } else if (gScrap->IsKindAvailable(kPictureKind)) {
        PastePicture(*this, target);
    }
    CheckRedraw();
    // The paste may have changed the current cell, so an open entry bar has to show its text anew.
    if (fInputEditor)
        UpdateInputEditor(RedrawMode::kNow);
}

bool tbTabulon::AskForContent(int16_t prompt, tbContentFlags& content)
{
    const bool accepted = RunClipBoardDialog(prompt, content);
    // A call from the host's language learns the answer through the OK variable as well.
    if (fArea->IsLanguageCall())
        gEngine->SetVariableOK(accepted);
    return accepted;
}

void tbTabulon::DoClear()
{
    if (CountSelectedPictures() > 0)
        DeleteSelectedPictures();
    else if (auto* area = dynamic_cast<VPlugIn*>(fArea))
        area->DoPlugInCommand(this, kClearDialogCommand, 0);
}

int32_t tbTabulon::CountSelectedPictures() const
{
    return GetPictureList().CountSelected();
}

void tbTabulon::DeleteSelectedPictures()
{
    GetPictureList().DeleteSelected(*this);
}

int32_t tbTabulon::GetEditCommandsStatus() const
{
    int32_t status = kCanPaste | (fUndo.CanUndo() ? kCanUndo : 0) | (fUndo.CanRedo() ? kCanRedo : 0);
    const bool hasPictures = CountSelectedPictures() > 0;
    if (hasPictures || !fSelection.empty()) {
        status |= kCanCopy | kCanSelectAll;
        // In a view with a linked range, a selection that spans more than a single linked cell can
        // be copied but not cut or cleared. Selected pictures lift that limit.
        if (hasPictures || !fLinkedRange || !IsSelectionMoreThanSingleLinkedCell())
            status |= kCanCut | kCanClear;
    }
    return status;
}

bool tbTabulon::CanPaste(OSType kind) const
{
    // These are the kinds that DoPaste has a branch for, so a new kind has to be added in both
    // places.
    return kind == kKind || kind == kTextKind || kind == kPictureKind;
}
