// The area's commands on the document as a whole: editing through the focused frame, files, printing, settings,
// searching, names and sorting. Most open a dialog, and tell a language call whether it was accepted.

#include "area/tbPlugIn.h"

#include "area/interface/RunViewDialog.h"
#include "core/values/VArrayValue.h"
#include "dialogs/tbDialogs.h"
#include "dialogs/tbNameDialogs.h"
#include "dialogs/tbSearchDialogs.h"
#include "dialogs/tbSmallDialogs.h"
#include "dialogs/tbSortDialog.h"
#include "host/language/VEngineCallback.h"
#include "host/requests/VEngineReport.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "sheetview/WithoutUndo.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/printing/tbPrintRequest.h"
#include "ui/commands/CommandIDs.h"
#include "ui/events/VFocusMgr.h"

namespace {

bool SortSelection(tbTabulon& view, bool ascending)
{
    // Without undo, a sort that fails part-way puts the selection back from a copy.
    ChangeRangesWhole(view, view.GetSelection(), [&] { view.Sort(ascending); });
    // Marked and redrawn after the sort has gone through, for both directions alike.
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

} // namespace

// ---- Edit commands, files, printing and settings

bool tbPlugIn::SendEditCommand(int32_t command)
{
    // The focus manager answers by writing through the address of this pointer, so it has to start
    // as null: a null afterwards means that no frame was named. The frame with the focus comes
    // first, and the default focus is asked for only when there is none.
    VFrame* target = nullptr;
    fFocusManager->DoCommand(this, kMsgGetFocusFrame, wire::ToParam(&target));
    if (!target)
        fFocusManager->DoCommand(this, kMsgGetDefaultFocus, wire::ToParam(&target));
    // The area doesn't send the command to itself. With no other frame to take it nothing happens,
    // and the command still counts as done.
    if (target && target != this)
        target->DoCommand(this, command, 0);
    return true;
}

bool tbPlugIn::_DoUndo(intptr_t)
{
    // Trades the interface id for the general edit command, which the frame with the focus carries
    // out in its own way. The five handlers below work alike.
    return SendEditCommand(kUndoCommand);
}
bool tbPlugIn::_DoRedo(intptr_t)
{
    return SendEditCommand(kRedoCommand);
}
bool tbPlugIn::_DoCut(intptr_t)
{
    return SendEditCommand(kCutCommand);
}
bool tbPlugIn::_DoCopy(intptr_t)
{
    return SendEditCommand(kCopyCommand);
}
bool tbPlugIn::_DoPaste(intptr_t)
{
    return SendEditCommand(kPasteCommand);
}
bool tbPlugIn::_DoClear(intptr_t)
{
    return SendEditCommand(kClearCommand);
}

bool tbPlugIn::_DoSelectAll(intptr_t)
{
    // Goes straight to the view, unlike the commands above, wherever the focus may be.
    GetTabulon()->DoCommand(this, kSelectAllCommand, 0);
    return true;
}

bool tbPlugIn::_DoAbout(intptr_t)
{
    tbAboutDialog dialog;
    dialogs::Run(dialog, GetTabulon());
    // There is nothing to accept in this dialog, so a language call is told true however it was
    // closed.
    ReportDialog(true);
    return true;
}

bool tbPlugIn::_DoHelp(intptr_t)
{
    return false;
}

bool tbPlugIn::_DoSwapScreenMode(intptr_t)
{
    if (!IsLanguageCall())
        return true;
    GetTabulon()->EndInput(false);
    // Relies on the order of FullScreenState. States below kRequested start the change, and
    // kFullScreen goes back to the layout. Any other state is left alone, so a second command
    // during a change doesn't start another.
    if (GetFullScreenMode() < FullScreenState::kRequested)
        GotoFullScreen();
    else if (GetFullScreenMode() == FullScreenState::kFullScreen)
        GotoLayout();
    return true;
}

bool tbPlugIn::_DoFileNew(intptr_t)
{
    return GetTabulon()->DoFileNew(GetSelector());
}
bool tbPlugIn::_DoFileOpen(intptr_t)
{
    return GetTabulon()->DoFileOpen();
}
bool tbPlugIn::_DoFileSave(intptr_t)
{
    return GetTabulon()->DoFileSave();
}
bool tbPlugIn::_DoFileSaveAs(intptr_t)
{
    return GetTabulon()->DoFileSaveAs(false, false);
}

bool tbPlugIn::_DoFileSaveAsModel(intptr_t)
{
    GetTabulon()->SaveAsTemplate();
    return true;
}

bool tbPlugIn::_DoFileExport(intptr_t)
{
    // The same call as Save As, with the first argument true to make it an export.
    return GetTabulon()->DoFileSaveAs(true, false);
}

bool tbPlugIn::_DoSetExportRange(intptr_t)
{
    GetTabulon()->SetExportRanges();
    GetTabulon()->SetDirtyDocument(true);
    return true;
}

bool tbPlugIn::_DoClearExportRange(intptr_t)
{
    GetTabulon()->ClearExportRanges();
    GetTabulon()->SetDirtyDocument(true);
    return true;
}

bool tbPlugIn::_DoShowExportRange(intptr_t)
{
    GetTabulon()->ShowExportRanges();
    return true;
}

bool tbPlugIn::_DoFileDocInfo(intptr_t)
{
    return RunViewDialog<tbDocInfoDialog>();
}

bool tbPlugIn::_DoPageSetup(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    const bool accepted = view.RunPageSetup();
    // A cancelled setup neither marks the document as changed nor redraws it, but is still
    // reported below.
    if (accepted) {
        view.SetDirtyDocument(true);
        view.CheckRedraw();
    }
    ReportDialog(accepted);
    return true;
}

bool tbPlugIn::_DoHeadersAndFooters(intptr_t)
{
    ReportDialog(GetTabulon()->RunPrintSettingsDialog());
    return true;
}

bool tbPlugIn::_DoPrintPreview(intptr_t)
{
    ReportDialog(GetTabulon()->RunPrintPreviewDialog());
    return true;
}

bool tbPlugIn::_DoPrintFormulas(intptr_t)
{
    GetTabulon()->PrintFormulas();
    return true;
}

bool tbPlugIn::_DoPrintDocument(intptr_t)
{
    GetTabulon()->PrintDocument({.fPageSetup = false, .fJobDialog = true});
    return true;
}

bool tbPlugIn::_DoSetPrintRange(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    // Recorded before the ranges change, since the undo step has to hold the ranges as they were.
    // Clearing them below keeps the same order.
    view.RecordUndo<tbUndoPrintArea>();
    view.SetPrintRanges();
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoClearPrintRange(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    view.RecordUndo<tbUndoPrintArea>();
    view.ClearPrintRanges();
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoShowPrintRange(intptr_t)
{
    GetTabulon()->ShowPrintRanges();
    return true;
}

bool tbPlugIn::_DoPrefs(intptr_t)
{
    return RunViewDialog<tbPrefsDialog>();
}

bool tbPlugIn::_DoComputeMode(intptr_t)
{
    // A switch: each call turns the present mode into its opposite.
    GetTabulon()->SetComputeNow(!GetTabulon()->GetComputeNow());
    return true;
}

bool tbPlugIn::_DoComputeNow(intptr_t)
{
    // Stores the open entry first, so that the calculation works with what was just typed.
    GetTabulon()->EndInput(false);
    GetTabulon()->ComputeNow(true);
    return true;
}

bool tbPlugIn::_DoFreezeRefs(intptr_t)
{
    GetTabulon()->FreezeRefs();
    GetTabulon()->CheckRedraw();
    return true;
}

bool tbPlugIn::_DoRepeat(intptr_t)
{
    GetTabulon()->DoRepeatCommand();
    return true;
}

bool tbPlugIn::_DoPasteSpecial(intptr_t)
{
    GetTabulon()->DoPasteDialog();
    return true;
}

bool tbPlugIn::_DoMoveCells(intptr_t)
{
    // Moving works with one or two selected ranges. With none, or with three, nothing moves and
    // false is returned.
    const int32_t ranges = GetTabulon()->GetSelRangesCount();
    if (ranges != 1 && ranges != 2)
        return false;
    GetTabulon()->MoveCells();
    return true;
}

// ---- Searching, names, sorting

namespace {

/// What a person is typing goes into its own cell before a search or a jump makes another cell current, as a click
/// elsewhere would take it there. An entry left open would be stored later in the cell that is current by then.
tbTabulon& KeepEntry(tbTabulon& view)
{
    view.EndInput(false);
    return view;
}

} // namespace

bool tbPlugIn::_DoSearch(intptr_t)
{
    KeepEntry(*GetTabulon());
    return RunViewDialog<tbSearchDialog>();
}

bool tbPlugIn::_DoSearchNext(intptr_t)
{
    // KeepEntry returns the view it was given, so that the entry is stored before the search gets
    // the view as its argument.
    tbSearchDialog::SearchNext(KeepEntry(*GetTabulon()));
    return true;
}

bool tbPlugIn::_DoReplace(intptr_t)
{
    KeepEntry(*GetTabulon());
    return RunViewDialog<tbReplaceDialog>();
}

bool tbPlugIn::_DoReplaceNext(intptr_t)
{
    tbReplaceDialog::ReplaceNext(KeepEntry(*GetTabulon()));
    return true;
}

bool tbPlugIn::_DoGotoNamedCell(intptr_t)
{
    KeepEntry(*GetTabulon());
    return RunViewDialog<tbGotoNameDialog>();
}

bool tbPlugIn::_DoGotoEnd(intptr_t)
{
    tbTabulon& view = KeepEntry(*GetTabulon());
    int32_t column = 1;
    int32_t row = 1;
    // On a sheet without values both are set to 1 again, whatever the failed call left in them,
    // and the jump ends at the first cell.
    if (!view.GetLastValuedCell(column, row))
        column = row = 1;
    // The cell is passed twice, so the selection shrinks to it alone: a last value in column 4,
    // row 20 selects just that cell. Selecting comes before ShowCurrentCell, which scrolls to
    // whichever cell is current by then.
    view.SelectCell(column, row, CellSelectionAction::kReplace, column, row, true);
    view.ShowCurrentCell(ShowCellKind::kNearest, false, RedrawMode::kInvalidate);
    return true;
}

bool tbPlugIn::_DoCellNameDialog(intptr_t)
{
    return RunViewDialog<tbCellNameDialog>();
}

bool tbPlugIn::_DoSortDialog(intptr_t)
{
    return RunViewDialog<tbSortDialog>();
}

bool tbPlugIn::_DoSortUp(intptr_t)
{
    return SortSelection(*GetTabulon(), true);
}

bool tbPlugIn::_DoSortDown(intptr_t)
{
    return SortSelection(*GetTabulon(), false);
}
