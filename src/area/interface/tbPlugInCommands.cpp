// The interface commands of a spreadsheet area. Menus, tool bars, keys and the language's execute command all end in
// DoTabulCommand, which lets a method of the host take a command over outside a language call, and otherwise runs one
// handler per id. A handler that opens a dialog tells a language call whether the dialog was accepted.

#include "area/tbPlugIn.h"

#include "core/values/VArrayValue.h"
#include "core/values/VScalars.h"
#include "dialogs/tbCellBorderDialog.h"
#include "dialogs/tbCellsDialogs.h"
#include "dialogs/tbDefaultStyleDialog.h"
#include "dialogs/tbDialogs.h"
#include "dialogs/tbImportDialogs.h"
#include "dialogs/tbLinkCellsDialog.h"
#include "dialogs/tbLinkColsDialog.h"
#include "dialogs/tbNameDialogs.h"
#include "dialogs/tbPictureDialogs.h"
#include "dialogs/tbSearchDialogs.h"
#include "dialogs/tbSmallDialogs.h"
#include "dialogs/tbSortDialog.h"
#include "dialogs/tbStyleDialog.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "host/language/VEngineObject.h"
#include "host/requests/VEngineReport.h"
#include "model/borders/tbBorder.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellValue.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/printing/tbPrintSettings.h"
#include "model/styles/tbStyle.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "model/undo/CellUndo.h"
#include "model/undo/FormatUndo.h"
#include "model/undo/LineUndo.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/tbEditBox.h"
#include "sheetview/printing/tbPrintRequest.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"
#include "ui/commands/CommandIDs.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/events/VFocusMgr.h"
#include "ui/events/VKeySwitch.h"

#include <algorithm>
#include <unordered_map>

namespace {

/// The modifier keys that a command's method receives.
enum CommandModifier : int32_t { kControl = 0x100, kShift = 0x200, kCapsLock = 0x400, kOption = 0x800 };

/// Items of kSheetMessages.
constexpr int16_t kFieldsReplaceArrays = 52;
constexpr int16_t kArraysReplaceFields = 53;
constexpr int16_t kClearPrompt = 24;

constexpr int32_t kLargestFontSize = 127;

int32_t HeldModifiers()
{
    return (VSystem::GetCtrlKey() ? kControl : 0) | (VSystem::GetShiftKey() ? kShift : 0)
           | (VSystem::GetCapsLockKey() ? kCapsLock : 0) | (VSystem::GetAltKey() ? kOption : 0);
}

tbStyle StyleWithAlignment(uint8_t alignment)
{
    tbStyle style;
    style.GetAlignment().SetHAlignment(alignment);
    return style;
}

/// The last row or column of the sheet for a range that runs to its end.
int32_t Limited(int32_t bound, int32_t count)
{
    return std::min(bound, count);
}

} // namespace

// ---- Dispatch

tbPlugIn::Handler tbPlugIn::FindHandler(int32_t command)
{
#define HANDLER(id, member)                                                                                            \
    {                                                                                                                  \
        id, [](tbPlugIn& area, intptr_t parameter) { return area.member(parameter); }                                  \
    }
    static const std::unordered_map<int32_t, Handler> kHandlers = {
        HANDLER(kUserUndo, _DoUndo),
        HANDLER(kUserRedo, _DoRedo),
        HANDLER(kUserCut, _DoCut),
        HANDLER(kUserCopy, _DoCopy),
        HANDLER(kUserPaste, _DoPaste),
        HANDLER(kUserClear, _DoClear),
        HANDLER(kUserSelectAll, _DoSelectAll),
        HANDLER(kUserAbout, _DoAbout),
        HANDLER(kUserHelp, _DoHelp),
        HANDLER(kUserSwapScreenMode, _DoSwapScreenMode),
        HANDLER(kUserAlignment, _DoSetAlignment),
        HANDLER(kUserFormatNumber, _DoFormatNumber),
        HANDLER(kUserFileNew, _DoFileNew),
        HANDLER(kUserFileOpen, _DoFileOpen),
        HANDLER(kUserFileSave, _DoFileSave),
        HANDLER(kUserFileSaveAs, _DoFileSaveAs),
        HANDLER(kUserFileSaveAsModel, _DoFileSaveAsModel),
        HANDLER(kUserFileExport, _DoFileExport),
        HANDLER(kUserSetExportRange, _DoSetExportRange),
        HANDLER(kUserClearExportRange, _DoClearExportRange),
        HANDLER(kUserShowExportRange, _DoShowExportRange),
        HANDLER(kUserFileDocInfo, _DoFileDocInfo),
        HANDLER(kUserPageSetup, _DoPageSetup),
        HANDLER(kUserHeadersAndFooters, _DoHeadersAndFooters),
        HANDLER(kUserPrintPreview, _DoPrintPreview),
        HANDLER(kUserPrintFormulas, _DoPrintFormulas),
        HANDLER(kUserPrintDocument, _DoPrintDocument),
        HANDLER(kUserSetPrintRange, _DoSetPrintRange),
        HANDLER(kUserClearPrintRange, _DoClearPrintRange),
        HANDLER(kUserShowPrintRange, _DoShowPrintRange),
        HANDLER(kUserPrefs, _DoPrefs),
        HANDLER(kUserComputeMode, _DoComputeMode),
        HANDLER(kUserComputeNow, _DoComputeNow),
        HANDLER(kUserFreezeRefs, _DoFreezeRefs),
        HANDLER(kUserRepeat, _DoRepeat),
        HANDLER(kUserPasteSpecial, _DoPasteSpecial),
        HANDLER(kUserMoveCells, _DoMoveCells),
        HANDLER(kUserSearch, _DoSearch),
        HANDLER(kUserSearchNext, _DoSearchNext),
        HANDLER(kUserReplace, _DoReplace),
        HANDLER(kUserReplaceNext, _DoReplaceNext),
        HANDLER(kUserGotoNamedCell, _DoGotoNamedCell),
        HANDLER(kUserGotoEnd, _DoGotoEnd),
        HANDLER(kUserSortDialog, _DoSortDialog),
        HANDLER(kUserSortUp, _DoSortUp),
        HANDLER(kUserSortDown, _DoSortDown),
        HANDLER(kUserCopyBottom, _DoCopyBottom),
        HANDLER(kUserCopyRight, _DoCopyRight),
        HANDLER(kUserDeleteColRows, _DoDeleteColRows),
        HANDLER(kUserZoom, _DoZoom),
        HANDLER(kUserShowHideMenus, _DoShowHideMenus),
        HANDLER(kUserShowHideToolbarFormula, _DoShowHideToolbarFormula),
        HANDLER(kUserShowHideColHeaders, _DoShowHideColHeaders),
        HANDLER(kUserShowHideRowHeaders, _DoShowHideRowHeaders),
        HANDLER(kUserShowHideGrid, _DoShowHideGrid),
        HANDLER(kUserShowHideVScrollBar, _DoShowHideVScrollBar),
        HANDLER(kUserShowHideHScrollBar, _DoShowHideHScrollBar),
        HANDLER(kUserShowHidePageBreaks, _DoShowHidePageBreaks),
        HANDLER(kUserShowHideRefs, _DoShowHideRefs),
        HANDLER(kUserShowHidePictures, _DoShowHidePictures),
        HANDLER(kUserShowHideToolbarStandard, _DoShowHideToolbarStandard),
        HANDLER(kUserShowHideToolbarNumber, _DoShowHideToolbarNumber),
        HANDLER(kUserShowHideToolbarStyle, _DoShowHideToolbarStyle),
        HANDLER(kUserShowHideToolbarBorder, _DoShowHideToolbarBorder),
        HANDLER(kUserInsertCells, _DoInsertCells),
        HANDLER(kUserInsertColumns, _DoInsertColumns),
        HANDLER(kUserInsertRows, _DoInsertRows),
        HANDLER(kUserInsertSum, _DoInsertSum),
        HANDLER(kUserFormatString, _DoFormatString),
        HANDLER(kUserCellNameDialog, _DoCellNameDialog),
        HANDLER(kUserColumnWidth, _DoColumnWidth),
        HANDLER(kUserColumnAutoWidth, _DoColumnAutoWidth),
        HANDLER(kUserColumnStandardWidth, _DoColumnStandardWidth),
        HANDLER(kUserRowHeight, _DoRowHeight),
        HANDLER(kUserRowAutoHeight, _DoRowAutoHeight),
        HANDLER(kUserRowStandardHeight, _DoRowStandardHeight),
        {kUserHideColumns, [](tbPlugIn& area, intptr_t) { return area._DoColumnShowHide(false); }},
        {kUserShowColumns, [](tbPlugIn& area, intptr_t) { return area._DoColumnShowHide(true); }},
        {kUserHideRows, [](tbPlugIn& area, intptr_t) { return area._DoRowShowHide(false); }},
        {kUserShowRows, [](tbPlugIn& area, intptr_t) { return area._DoRowShowHide(true); }},
        {kUserHideCells, [](tbPlugIn& area, intptr_t) { return area._DoCellShowHide(false); }},
        {kUserShowCells, [](tbPlugIn& area, intptr_t) { return area._DoCellShowHide(true); }},
        {kUserLockCells, [](tbPlugIn& area, intptr_t) { return area._DoCellLockUnlock(true); }},
        {kUserUnlockCells, [](tbPlugIn& area, intptr_t) { return area._DoCellLockUnlock(false); }},
        HANDLER(kUserCellsStyle, _DoCellsStyle),
        HANDLER(kUserDefaultStyle, _DoDefaultStyle),
        HANDLER(kUserFontName, _DoFontName),
        HANDLER(kUserFontSize, _DoFontSize),
        HANDLER(kUserStyleSheet, _DoStyleSheet),
        HANDLER(kUserFontBold, _DoFontBold),
        HANDLER(kUserFontItalic, _DoFontItalic),
        HANDLER(kUserFontUnderline, _DoFontUnderline),
        HANDLER(kUserBorderDialog, _DoBorderDialog),
        HANDLER(kUserBorderBottom, _DoBorderBottom),
        HANDLER(kUserBorderFrame, _DoBorderFrame),
        HANDLER(kUserBorderColumns, _DoBorderColumns),
        HANDLER(kUserBorderRows, _DoBorderRows),
        HANDLER(kUserBorderAll, _DoBorderAll),
        HANDLER(kUserBorderNone, _DoBorderNone),
        HANDLER(kUserBorderKind, _DoBorderKind),
        HANDLER(kUserBorderColor, _DoBorderColor),
        HANDLER(kUserPageBreakColumn, _DoPageBreakColumn),
        HANDLER(kUserPageBreakRow, _DoPageBreakRow),
        HANDLER(kUserImportFields, _DoImportFields),
        HANDLER(kUserGenerateReport, _DoGenerateReport),
        HANDLER(kUserLinkCells, _DoLinkCells),
        HANDLER(kUserPastePictField, _DoPastePictField),
        {kUserLinkFieldColumns, [](tbPlugIn& area, intptr_t) { return area._DoLinkColumns(tbTabulon::kLinkedFields); }},
        {kUserLinkArrayColumns, [](tbPlugIn& area, intptr_t) { return area._DoLinkColumns(tbTabulon::kLinkedArrays); }},
        HANDLER(kUserInputHelp, _DoInputHelp),
        HANDLER(kUserInputCancel, _DoInputCancel),
        HANDLER(kUserInputValidate, _DoInputValidate),
        HANDLER(kUserInput, _DoInput),
        HANDLER(kUserClearFormula, _DoClearFormula),
        HANDLER(kUserClearValue, _DoClearValue),
        HANDLER(kUserClearFormat, _DoClearFormat),
        HANDLER(kUserClearBorder, _DoClearBorder),
        HANDLER(kUserClearAll, _DoClearAll),
        HANDLER(kUserClearDialog, _DoClearDialog),
    };
#undef HANDLER
    const auto found = kHandlers.find(command);
    return found == kHandlers.end() ? nullptr : found->second;
}

bool tbPlugIn::DoTabulCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    tbTabulon* view = GetTabulon();
    if (!view)
        return false;
    if (command != kUserRepeat)
        view->SetRepeatCommand(kNoUserCommand, nullptr);
    if (command >= 0 && command < kUserCommandCount && !IsLanguageCall() && RunCommandCallback(command))
        return true;
    if (command == kMsgClose) {
        if (parameter >= kStandardBarID && parameter <= kEntryBarID) {
            _ShowHideToolBar(static_cast<int16_t>(parameter));
            return true;
        }
        return VDockView::DoCommand(sender, command, parameter);
    }
    if (command < 0 || command >= kUserCommandCount)
        return false;
    const Handler handler = FindHandler(command);
    return handler && handler(*this, parameter);
}

bool tbPlugIn::RunCommandCallback(int32_t command)
{
    VEngineCallback* callback = GetTabulon()->GetCommandCallback(command);
    if (!callback)
        return false;
    const VLong area(static_cast<int32_t>(GetAreaRef()));
    const VLong id(command);
    const VLong modifiers(HeldModifiers());
    callback->RunAsProcedure(&area, &id, &modifiers);
    return true;
}

bool tbPlugIn::DoPlugInCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    return IsTabulon() && DoTabulCommand(sender, command, parameter);
}

bool tbPlugIn::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (command == kUserSwapScreenMode) {
        tbTabulon* view = GetTabulon();
        if (view)
            view->EndInput(false);
        if (view && IsTabulon() && !IsLanguageCall() && view->GetCommandCallback(command))
            return DoTabulCommand(sender, command, parameter);
    }
    return VPlugIn::DoCommand(sender, command, parameter);
}

void tbPlugIn::ReportDialog(bool accepted) const
{
    if (IsLanguageCall())
        gEngine->SetVariableOK(accepted);
}

// ---- Edit commands, files, printing and settings

bool tbPlugIn::SendEditCommand(int32_t command)
{
    VFrame* target = nullptr;
    fFocusManager->DoCommand(this, kMsgGetFocusFrame, wire::ToParam(&target));
    if (!target)
        fFocusManager->DoCommand(this, kMsgGetDefaultFocus, wire::ToParam(&target));
    if (target && target != this)
        target->DoCommand(this, command, 0);
    return true;
}

bool tbPlugIn::_DoUndo(intptr_t)
{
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
    GetTabulon()->DoCommand(this, kSelectAllCommand, 0);
    return true;
}

bool tbPlugIn::_DoAbout(intptr_t)
{
    tbAboutDialog dialog;
    dialogs::Run(dialog, GetTabulon());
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
    tbDocInfoDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoPageSetup(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    const bool accepted = view.RunPageSetup();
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
    tbPrefsDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoComputeMode(intptr_t)
{
    GetTabulon()->SetComputeNow(!GetTabulon()->GetComputeNow());
    return true;
}

bool tbPlugIn::_DoComputeNow(intptr_t)
{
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
    const int32_t ranges = GetTabulon()->GetSelRangesCount();
    if (ranges != 1 && ranges != 2)
        return false;
    GetTabulon()->MoveCells();
    return true;
}

// ---- Searching, names, sorting

bool tbPlugIn::_DoSearch(intptr_t)
{
    tbSearchDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoSearchNext(intptr_t)
{
    tbSearchDialog::SearchNext(*GetTabulon());
    return true;
}

bool tbPlugIn::_DoReplace(intptr_t)
{
    tbReplaceDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoReplaceNext(intptr_t)
{
    tbReplaceDialog::ReplaceNext(*GetTabulon());
    return true;
}

bool tbPlugIn::_DoGotoNamedCell(intptr_t)
{
    tbGotoNameDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoGotoEnd(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    int32_t column = 1;
    int32_t row = 1;
    if (!view.GetLastValuedCell(column, row))
        column = row = 1;
    view.SelectCell(column, row, CellSelectionAction::kReplace, column, row, true);
    view.ShowCurrentCell(ShowCellKind::kNearest, false, RedrawMode::kInvalidate);
    return true;
}

bool tbPlugIn::_DoCellNameDialog(intptr_t)
{
    tbCellNameDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoSortDialog(intptr_t)
{
    tbSortDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoSortUp(intptr_t)
{
    GetTabulon()->Sort(true);
    GetTabulon()->SetDirtyDocument(true);
    GetTabulon()->CheckRedraw();
    return true;
}

bool tbPlugIn::_DoSortDown(intptr_t)
{
    GetTabulon()->Sort(false);
    GetTabulon()->SetDirtyDocument(true);
    GetTabulon()->CheckRedraw();
    return true;
}

// ---- Fill down and fill right

bool tbPlugIn::_DoCopyBottom(intptr_t)
{
    return FillFromFirstLine(true);
}
bool tbPlugIn::_DoCopyRight(intptr_t)
{
    return FillFromFirstLine(false);
}

bool tbPlugIn::FillFromFirstLine(bool down)
{
    tbTabulon& view = *GetTabulon();
    if (view.GetSelRangesCount() == 0)
        return false;
    VCellRange range;
    if (!view.GetCurrentCellSelRange(range) || (down ? range.GetHeight() : range.GetWidth()) <= 1) {
        view.CheckRedraw();
        return true;
    }
    const int32_t lastColumn = Limited(range.GetRight(), view.GetCellColCount());
    const int32_t lastRow = Limited(range.GetBottom(), view.GetCellRowCount());
    // Fill right is fill down with the roles of rows and columns exchanged.
    const int32_t firstLane = down ? range.GetLeft() : range.GetTop();
    const int32_t lastLane = down ? lastColumn : lastRow;
    const int32_t source = down ? range.GetTop() : range.GetLeft();
    const int32_t lastTarget = down ? lastRow : lastColumn;
    const auto cell = [down](int32_t lane, int32_t along) { return down ? tbCell{lane, along} : tbCell{along, lane}; };
    {
        const StUndoGroup group(view, TBUndoName::kFill);
        view.RecordUndo<tbUndoStyle>();
        for (int32_t lane = firstLane; lane <= lastLane; ++lane) {
            const tbCell from = cell(lane, source);
            std::unique_ptr<tbCellData> data;
            if (view.IsLinkedRangeCell(from.fColumn, from.fRow)) {
                if (std::unique_ptr<VValue> value = view.GetCellValue(from.fColumn, from.fRow))
                    data = std::make_unique<tbCellValue>(std::move(value));
            } else if (const tbCellData* top = view.GetCellData(from.fColumn, from.fRow); top && !top->IsEmpty()) {
                data = top->Clone();
                data->SetStyle(nullptr);
            }
            tbStyle style;
            if (const tbCellData* top = view.GetCellData(from.fColumn, from.fRow); top && top->GetStyle())
                style = top->GetStyle()->GetStyle();
            tbStyle ranged;
            if (view.GetCellRangeStyle(ranged, from.fColumn, from.fRow, false))
                style.Merge(ranged);

            for (int32_t along = source + 1; along <= lastTarget; ++along) {
                const tbCell to = cell(lane, along);
                if (view.IsLinkedRangeCell(to.fColumn, to.fRow))
                    continue;
                const tbCellData* old = view.GetCellData(to.fColumn, to.fRow);
                if (!data && (!old || old->IsEmpty()))
                    continue;
                view.RecordUndo<tbUndoCellValue>(to.fColumn, to.fRow, true);
                view.SetCellData(to.fColumn, to.fRow, data ? data->Clone() : nullptr);
                view.SetCellValueChanged(to.fColumn, to.fRow, true);
            }
            const tbRange filled =
                down ? tbRange(lane, source + 1, lane, lastTarget) : tbRange(source + 1, lane, lastTarget, lane);
            if (!style.IsSubOf(view.GetDefaultStyle()))
                view.AddRangeStyle(filled, style);
            // What reads the filled cells, and the copied formulas themselves, compute again.
            view.SetRangeDirty(filled);
        }
    }
    view.CallEventCallBack(TBEvent::kValueChanged);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

// ---- Inserting and deleting

bool tbPlugIn::InsertLines(bool columns)
{
    tbTabulon& view = *GetTabulon();
    VCellRange range;
    if (view.GetSelRangesCount() != 1 || !view.GetNthSelRange(range, 1))
        return false;
    if (range.IsAll() || (columns ? range.GetRight() : range.GetBottom()) == VCellRange::kEnd)
        return true;
    {
        const StUndoGroup group(view);
        view.RecordUndo<tbUndoSelection>(TBUndoName::kInsert);
        if (columns) {
            view.RecordUndo<tbUndoInsertCols>(range.GetLeft(), range.GetWidth());
            view.InsertCols(range.GetLeft(), range.GetWidth(), true);
        } else {
            view.RecordUndo<tbUndoInsertRows>(range.GetTop(), range.GetHeight());
            view.InsertRows(range.GetTop(), range.GetHeight(), true);
        }
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoInsertColumns(intptr_t)
{
    return InsertLines(true);
}
bool tbPlugIn::_DoInsertRows(intptr_t)
{
    return InsertLines(false);
}

bool tbPlugIn::_DoInsertCells(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCellRange range;
    if (view.GetSelRangesCount() != 1 || !view.GetNthSelRange(range, 1))
        return false;
    if (range.IsWholeColumns() && !range.IsAll())
        return InsertLines(true);
    if (range.IsWholeRows() && !range.IsAll())
        return InsertLines(false);
    if (range.IsAll())
        return true;

    // A cancelled dialog leaves the document, and its undo and redo lists, as they were.
    tbInsertCellsDialog dialog(view);
    if (!dialogs::Run(dialog, &view))
        return true;
    const int32_t columns = view.GetCellColCount();
    const int32_t rows = view.GetCellRowCount();
    const TBCellMoveMode choice = dialog.GetChoice();
    const bool right = choice == TBCellMoveMode::kShiftRight;
    if (right ? range.GetRight() > columns : range.GetBottom() > rows) {
        VSystem::Beep();
        return true;
    }
    {
        const StUndoGroup group(view, TBUndoName::kInsert);
        view.RecordUndo<tbUndoStyle>();
        view.RecordUndo<tbUndoBorder>();
        view.RecordUndo<tbUndoCellName>();
        view.RecordUndo<tbUndoSelection>(TBUndoName::kSelection);
        if (right) {
            const VCellRange block(range.GetLeft(), range.GetTop(), columns, Limited(range.GetBottom(), rows));
            view.MoveCells(block, range.GetRight() + 1, range.GetTop(), choice);
        } else {
            const VCellRange block(range.GetLeft(), range.GetTop(), Limited(range.GetRight(), columns), rows);
            view.MoveCells(block, range.GetLeft(), range.GetBottom() + 1, choice);
        }
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoDeleteColRows(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCellRange range;
    if (view.GetSelRangesCount() != 1 || !view.GetNthSelRange(range, 1))
        return false;
    const bool wholeColumns = range.IsWholeColumns();
    const bool wholeRows = range.IsWholeRows();
    std::optional<TBCellMoveMode> choice;
    if (!wholeColumns && !wholeRows) {
        // A cancelled dialog leaves the document, and its undo and redo lists, as they were.
        tbDeleteCellsDialog dialog(view);
        if (!dialogs::Run(dialog, &view))
            return true;
        choice = dialog.GetChoice();
    }
    const int32_t columns = view.GetCellColCount();
    const int32_t rows = view.GetCellRowCount();
    {
        const StUndoGroup group(view, TBUndoName::kDelete);
        view.RecordUndo<tbUndoStyle>();
        view.RecordUndo<tbUndoBorder>();
        view.RecordUndo<tbUndoCellName>();
        view.RecordUndo<tbUndoSelection>(TBUndoName::kSelection);
        if (wholeColumns) {
            const int32_t last = Limited(range.GetRight(), columns);
            view.DelCols(range.GetLeft(), last - range.GetLeft() + 1, true, true);
        } else if (wholeRows) {
            const int32_t last = Limited(range.GetBottom(), rows);
            view.DelRows(range.GetTop(), last - range.GetTop() + 1, true, true);
        } else if (choice == TBCellMoveMode::kShiftUp) {
            const int32_t bottom = Limited(range.GetBottom(), rows);
            if (bottom < rows) {
                const VCellRange block(range.GetLeft(), bottom + 1, Limited(range.GetRight(), columns), rows);
                view.MoveCells(block, range.GetLeft(), range.GetTop(), *choice);
            }
        } else {
            const int32_t right = Limited(range.GetRight(), columns);
            if (right < columns) {
                const VCellRange block(right + 1, range.GetTop(), columns, Limited(range.GetBottom(), rows));
                view.MoveCells(block, range.GetLeft(), range.GetTop(), *choice);
            }
        }
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoInsertSum(intptr_t)
{
    return false;
}

// ---- The view's switches and zoom

bool tbPlugIn::_DoZoom(intptr_t percent)
{
    tbTabulon& view = *GetTabulon();
    VCommand* zoom = FindCommand(kUserZoom);
    view.EndInput(false);
    // A menu's item brings its percentage along; the tool bar's box sets the value first.
    if (zoom && percent > 0)
        zoom->SetLong(nullptr, static_cast<int32_t>(percent), RedrawMode::kNone);
    if (!zoom)
        return true;
    view.SetZoom(zoom->GetLong(), RedrawMode::kInvalidate);
    zoom->SetLong(nullptr, view.GetZoom(), RedrawMode::kNow);
    return true;
}

bool tbPlugIn::_DoShowHideMenus(intptr_t)
{
    VMenuToolBar* menus = GetMenuBar();
    if (!menus)
        return false;
    ShowBarAndDock(*menus, !menus->IsVisibleToUser());
    return true;
}

bool tbPlugIn::_DoShowHideToolbarFormula(intptr_t)
{
    _ShowHideToolBar(kEntryBarID);
    return true;
}

bool tbPlugIn::_DoShowHideToolbarStandard(intptr_t)
{
    _ShowHideToolBar(kStandardBarID);
    return true;
}

bool tbPlugIn::_DoShowHideToolbarNumber(intptr_t)
{
    _ShowHideToolBar(kNumberBarID);
    return true;
}

bool tbPlugIn::_DoShowHideToolbarStyle(intptr_t)
{
    _ShowHideToolBar(kStyleBarID);
    return true;
}

bool tbPlugIn::_DoShowHideToolbarBorder(intptr_t)
{
    _ShowHideToolBar(kBorderBarID);
    return true;
}

bool tbPlugIn::_DoShowHideColHeaders(intptr_t)
{
    GetTabulon()->ShowColHeaders(!GetTabulon()->IsColHeadersVisibleToUser(), false);
    return true;
}

bool tbPlugIn::_DoShowHideRowHeaders(intptr_t)
{
    GetTabulon()->ShowRowHeaders(!GetTabulon()->IsRowHeadersVisibleToUser(), false);
    return true;
}

bool tbPlugIn::_DoShowHideGrid(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    view.SetGridVisible(!view.IsGridVisible());
    view.Redraw(RedrawMode::kNow);
    return true;
}

bool tbPlugIn::_DoShowHideVScrollBar(intptr_t)
{
    GetTabulon()->ShowVScrollBars(!GetTabulon()->IsVScrollBarsVisibleToUser(), true);
    return true;
}

bool tbPlugIn::_DoShowHideHScrollBar(intptr_t)
{
    GetTabulon()->ShowHScrollBars(!GetTabulon()->IsHScrollBarsVisibleToUser(), true);
    return true;
}

bool tbPlugIn::_DoShowHidePageBreaks(intptr_t)
{
    GetTabulon()->TogglePageBreaks();
    return true;
}

bool tbPlugIn::_DoShowHideRefs(intptr_t)
{
    GetTabulon()->ToggleRefsVisible();
    return true;
}

bool tbPlugIn::_DoShowHidePictures(intptr_t)
{
    GetTabulon()->ToggleGraphicsVisible();
    return true;
}

// ---- Sizes of columns and rows

bool tbPlugIn::SizeDialog(bool columns)
{
    tbTabulon& view = *GetTabulon();
    const bool scaled = true;
    const int32_t standard = columns ? view.GetColWidth(kDefaultLine, scaled) : view.GetRowHeight(kDefaultLine, scaled);
    std::optional<int32_t> common;
    bool differ = false;
    const auto take = [&](int32_t size) {
        differ = differ || (common && *common != size);
        common = size;
    };
    for (const VCellRange& range : view.GetSelection()) {
        if (range.IsAll()) {
            take(standard);
            continue;
        }
        // A range that runs to the end of the sheet is walked only as far as the sheet goes.
        const int32_t first = columns ? range.GetLeft() : range.GetTop();
        const int32_t last = columns ? Limited(range.GetRight(), view.GetCellColCount())
                                     : Limited(range.GetBottom(), view.GetCellRowCount());
        for (int32_t line = first; line <= last && !differ; ++line)
            take(columns ? view.GetColWidth(line, scaled) : view.GetRowHeight(line, scaled));
    }
    const int32_t proposed = differ || !common ? -1 : *common;

    tbColRowSizeDialog dialog(static_cast<int16_t>(std::clamp(proposed, -1, int32_t{tbColRowSizeDialog::kLargestSize})),
                              static_cast<int16_t>(std::min(standard, int32_t{tbColRowSizeDialog::kLargestSize})),
                              columns);
    if (dialogs::Run(dialog, &view) && dialog.GetNewSize() >= 0) {
        const int32_t size = UnscaledLineSize(dialog.GetNewSize(), view.GetScale());
        if (columns)
            view.SetSelectedColsWidth(size);
        else
            view.SetSelectedRowsHeight(size);
        view.SetDirtyDocument(true);
    }
    return true;
}

bool tbPlugIn::_DoColumnWidth(intptr_t)
{
    return SizeDialog(true);
}
bool tbPlugIn::_DoRowHeight(intptr_t)
{
    return SizeDialog(false);
}

bool tbPlugIn::FitLines(bool columns)
{
    tbTabulon& view = *GetTabulon();
    const int32_t count = view.GetSelRangesCount();
    if (count == 0)
        return true;
    std::optional<tbRange> box;
    for (const VCellRange& selected : view.GetSelection()) {
        tbRange range(selected);
        range.SetRight(Limited(range.GetRight(), view.GetCellColCount()));
        range.SetBottom(Limited(range.GetBottom(), view.GetCellRowCount()));
        if (count > 1)
            range = view.GetEffectiveRange(range);
        if (!box) {
            box = range;
            continue;
        }
        box->SetLeft(std::min(box->GetLeft(), range.GetLeft()));
        box->SetTop(std::min(box->GetTop(), range.GetTop()));
        box->SetRight(std::max(box->GetRight(), range.GetRight()));
        box->SetBottom(std::max(box->GetBottom(), range.GetBottom()));
    }
    {
        const StUndoGroup group(view, columns ? TBUndoName::kColumnWidth : TBUndoName::kRowHeight);
        const int32_t first = columns ? box->GetLeft() : box->GetTop();
        const int32_t last = columns ? box->GetRight() : box->GetBottom();
        for (int32_t line = first; line <= last; ++line) {
            const int32_t needed = columns ? view.GetColMinWidth(line, box->GetTop(), box->GetBottom())
                                           : view.GetRowMinHeight(line, box->GetLeft(), box->GetRight());
            if (needed < 0)
                continue;
            if (columns) {
                view.RecordUndo<tbUndoColumnWidth>(line);
                view.SetColWidth(needed, line, RedrawMode::kNone);
            } else {
                view.RecordUndo<tbUndoRowHeight>(line);
                view.SetRowHeight(needed, line, RedrawMode::kNone);
            }
        }
    }
    if (columns)
        view.DoColsWidthChanged(RedrawMode::kInvalidate);
    else
        view.DoRowsHeightChanged(RedrawMode::kInvalidate);
    view.SetDirtyDocument(true);
    return true;
}

bool tbPlugIn::_DoColumnAutoWidth(intptr_t)
{
    return FitLines(true);
}
bool tbPlugIn::_DoRowAutoHeight(intptr_t)
{
    return FitLines(false);
}

bool tbPlugIn::_DoColumnStandardWidth(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    if (view.GetSelRangesCount() > 0) {
        view.SetSelectedColsWidth(view.GetColWidth(kDefaultLine, false));
        view.SetRepeatCommand(kUserColumnStandardWidth, std::make_unique<VLong>(view.GetColWidth(kDefaultLine, false)));
        view.SetDirtyDocument(true);
    }
    return true;
}

bool tbPlugIn::_DoRowStandardHeight(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    if (view.GetSelRangesCount() > 0) {
        view.SetSelectedRowsHeight(view.GetRowHeight(kDefaultLine, false));
        view.SetRepeatCommand(kUserRowStandardHeight, std::make_unique<VLong>(view.GetRowHeight(kDefaultLine, false)));
        view.SetDirtyDocument(true);
    }
    return true;
}

bool tbPlugIn::_DoColumnShowHide(bool show)
{
    tbTabulon& view = *GetTabulon();
    for (const VCellRange& range : VCellRangeList(view.GetSelection())) {
        const int32_t last = Limited(range.GetRight(), view.GetCellColCount());
        view.RecordUndo<tbUndoShowHideCols>(range.GetLeft(), last, show);
        for (int32_t column = range.GetLeft(); column <= last; ++column)
            view.SetColVisible(column, show, RedrawMode::kNone);
    }
    view.DoColsWidthChanged(RedrawMode::kInvalidate);
    view.UpdateInputEditor(RedrawMode::kNow);
    view.SetDirtyDocument(true);
    return true;
}

bool tbPlugIn::_DoRowShowHide(bool show)
{
    tbTabulon& view = *GetTabulon();
    for (const VCellRange& range : VCellRangeList(view.GetSelection())) {
        const int32_t last = Limited(range.GetBottom(), view.GetCellRowCount());
        view.RecordUndo<tbUndoShowHideRows>(range.GetTop(), last, show);
        for (int32_t row = range.GetTop(); row <= last; ++row)
            view.SetRowVisible(row, show, RedrawMode::kNone);
    }
    view.DoRowsHeightChanged(RedrawMode::kInvalidate);
    view.UpdateInputEditor(RedrawMode::kNow);
    view.SetDirtyDocument(true);
    return true;
}

// ---- Styles

void tbPlugIn::ApplyStyle(const tbStyle& style, int32_t repeatCommand)
{
    tbTabulon& view = *GetTabulon();
    view.RecordUndo<tbUndoStyle>();
    view.AddSelectedCellsStyle(style);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    view.SetRepeatCommand(repeatCommand, std::make_unique<tbStyleObject>(style));
}

void tbPlugIn::ApplyFontToEditBox(const tbStyle& change)
{
    tbTabulon& view = *GetTabulon();
    tbEditBox* editor = view.GetEditBox();
    if (!editor)
        return;
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    tbStyle style = change;
    tbStyle current;
    view.GetCellStyle(current, column, row, true);
    style.Merge(current);
    editor->SetStyle(style);
    editor->AskFocus();
}

bool tbPlugIn::_DoSetAlignment(intptr_t choice)
{
    const auto alignment = static_cast<uint8_t>(choice - kUserAlignStandard);
    ApplyStyle(StyleWithAlignment(alignment), static_cast<int32_t>(choice));
    return true;
}

bool tbPlugIn::_DoFormatNumber(intptr_t choice)
{
    tbStyle style;
    switch (choice) {
    case kUserFormatDecimals: style.GetFormat().SetNumericFormat(tbFormat::kTwoDecimals); break;
    case kUserFormatPercent: style.GetFormat().SetNumericFormat(tbFormat::kPercent); break;
    case kUserFormatThousands: style.GetFormat().SetNumericFormat(tbFormat::kMoney); break;
    default: break;
    }
    ApplyStyle(style, static_cast<int32_t>(choice));
    return true;
}

bool tbPlugIn::_DoFormatString(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCommand* command = FindCommand(kUserFormatString);
    if (!command)
        return true;
    if (tbEditBox* editor = view.GetEditBox())
        editor->AskFocus();
    int32_t format = command->FindValueInChoiceList();
    if (format < 1) {
        VText pattern;
        command->GetString(pattern);
        format = view.AddCustomFormat(pattern);
    }
    tbStyle style;
    style.GetFormat().SetNumericFormat(static_cast<uint16_t>(format));
    ApplyStyle(style, kUserFormatString);
    return true;
}

bool tbPlugIn::_DoCellShowHide(bool show)
{
    tbStyle style;
    style.SetHidden(show ? kFlagOff : kFlagOn);
    // Each records itself, so that Repeat does what the user did last.
    ApplyStyle(style, show ? kUserShowCells : kUserHideCells);
    GetTabulon()->UpdateInputEditor(RedrawMode::kNow);
    return true;
}

bool tbPlugIn::_DoCellLockUnlock(bool lock)
{
    tbStyle style;
    style.SetLocked(lock ? kFlagOn : kFlagOff);
    ApplyStyle(style, lock ? kUserLockCells : kUserUnlockCells);
    GetTabulon()->UpdateInputEditor(RedrawMode::kNow);
    return true;
}

bool tbPlugIn::_DoCellsStyle(intptr_t)
{
    tbStyleDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoDefaultStyle(intptr_t)
{
    tbDefaultStyleDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoFontName(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCommand* command = FindCommand(kUserFontName);
    if (!command)
        return true;
    VText name;
    command->GetString(name);
    tbStyle style;
    {
        const StUndoGroup group(view);
        view.RecordUndo<tbUndoStyle>();
        view.RecordUndo<tbUndoFontName>();
        style.GetFont().SetFontID(view.AddFontName(name));
        ApplyFontToEditBox(style);
        view.AddSelectedCellsStyle(style);
        if (view.IsAutoRowsHeight())
            view.AdjustSelectedRowsHeight();
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    view.SetRepeatCommand(kUserFontName, std::make_unique<tbStyleObject>(style));
    return true;
}

bool tbPlugIn::_DoFontSize(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCommand* command = FindCommand(kUserFontSize);
    const int32_t size = command ? command->GetLong() : 0;
    if (size < 1 || size > kLargestFontSize) {
        VSystem::Beep();
        return true;
    }
    tbStyle style;
    style.GetFont().SetSize(static_cast<uint8_t>(size));
    ApplyFontToEditBox(style);
    {
        const StUndoGroup group(view);
        view.RecordUndo<tbUndoStyle>();
        view.AddSelectedCellsStyle(style);
        if (view.IsAutoRowsHeight())
            view.AdjustSelectedRowsHeight();
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    view.SetRepeatCommand(kUserFontSize, std::make_unique<tbStyleObject>(style));
    return true;
}

bool tbPlugIn::_DoStyleSheet(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    VCommand* command = FindCommand(kUserStyleSheet);
    if (!command)
        return true;
    if (tbEditBox* editor = view.GetEditBox())
        editor->AskFocus();
    VText name;
    command->GetString(name);
    const uint16_t sheet = view.FindStyleSheet(name);
    tbStyle style;
    {
        const StUndoGroup group(view);
        view.RecordUndo<tbUndoStyle>();
        if (sheet != kIDUnset) {
            style.SetBaseStyle(sheet);
            view.AddSelectedCellsStyle(style);
        } else {
            // The entry for no style sheet takes the styles away.
            view.ClearSelectedCellsStyle();
        }
        if (view.IsAutoRowsHeight())
            view.AdjustSelectedRowsHeight();
    }
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    view.SetRepeatCommand(kUserStyleSheet, std::make_unique<tbStyleObject>(style));
    return true;
}

namespace {

/// The face that a switch of the style tool bar sets, from the switch's value.
template <class Set>
tbStyle FaceStyle(const VCommand* command, Set set)
{
    tbStyle style;
    set(style.GetFont().GetFace(), command && command->GetLong() != 0 ? kFlagOn : kFlagOff);
    return style;
}

} // namespace

bool tbPlugIn::_DoFontBold(intptr_t)
{
    const tbStyle style = FaceStyle(FindCommand(kUserFontBold), [](tbFace& face, uint8_t flag) { face.SetBold(flag); });
    ApplyFontToEditBox(style);
    ApplyStyle(style, kUserFontBold);
    return true;
}

bool tbPlugIn::_DoFontItalic(intptr_t)
{
    const tbStyle style =
        FaceStyle(FindCommand(kUserFontItalic), [](tbFace& face, uint8_t flag) { face.SetItalic(flag); });
    ApplyFontToEditBox(style);
    ApplyStyle(style, kUserFontItalic);
    return true;
}

bool tbPlugIn::_DoFontUnderline(intptr_t)
{
    const tbStyle style =
        FaceStyle(FindCommand(kUserFontUnderline), [](tbFace& face, uint8_t flag) { face.SetUnderline(flag); });
    ApplyFontToEditBox(style);
    ApplyStyle(style, kUserFontUnderline);
    return true;
}

// ---- Borders and page breaks

bool tbPlugIn::QuickBorder(int32_t command)
{
    tbTabulon& view = *GetTabulon();
    const tbEdge edge = view.GetLastEdge();
    tbBorder border;
    const bool outline = command != kUserBorderBottom;
    if (command == kUserBorderNone) {
        border = tbBorder(tbEdge(TBEdgeStyle::kNone, 0));
    } else {
        border.SetBottom(edge);
        if (outline) {
            border.SetLeft(edge);
            border.SetRight(edge);
            border.SetTop(edge);
        }
        if (command == kUserBorderColumns || command == kUserBorderAll)
            border.SetVInner(edge);
        if (command == kUserBorderRows || command == kUserBorderAll)
            border.SetHInner(edge);
    }
    view.SetSelectedCellsBorder(border, true);
    return true;
}

bool tbPlugIn::_DoBorderBottom(intptr_t)
{
    return QuickBorder(kUserBorderBottom);
}
bool tbPlugIn::_DoBorderFrame(intptr_t)
{
    return QuickBorder(kUserBorderFrame);
}
bool tbPlugIn::_DoBorderColumns(intptr_t)
{
    return QuickBorder(kUserBorderColumns);
}
bool tbPlugIn::_DoBorderRows(intptr_t)
{
    return QuickBorder(kUserBorderRows);
}
bool tbPlugIn::_DoBorderAll(intptr_t)
{
    return QuickBorder(kUserBorderAll);
}
bool tbPlugIn::_DoBorderNone(intptr_t)
{
    return QuickBorder(kUserBorderNone);
}

bool tbPlugIn::_DoBorderDialog(intptr_t)
{
    tbCellBorderDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoBorderKind(intptr_t style)
{
    if (style < 0 || style > static_cast<intptr_t>(TBEdgeStyle::kLast))
        return true;
    tbEdge edge = GetTabulon()->GetLastEdge();
    edge.SetStyle(static_cast<TBEdgeStyle>(style));
    GetTabulon()->SetLastEdge(edge);
    if (VCommand* kind = FindCommand(kUserBorderKind))
        kind->SetLong(nullptr, static_cast<int32_t>(style), RedrawMode::kInvalidate);
    return true;
}

bool tbPlugIn::_DoBorderColor(intptr_t)
{
    const VCommand* color = FindCommand(kUserBorderColor);
    if (!color)
        return true;
    tbEdge edge = GetTabulon()->GetLastEdge();
    edge.SetColor(static_cast<RGBLong>(color->GetLong()));
    GetTabulon()->SetLastEdge(edge);
    return true;
}

bool tbPlugIn::_DoPageBreakColumn(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    view.ToggleColumnPageBreak(column);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoPageBreakRow(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    view.ToggleRowPageBreak(row);
    view.SetDirtyDocument(true);
    view.CheckRedraw();
    return true;
}

// ---- The host's data

bool tbPlugIn::_DoImportFields(intptr_t)
{
    tbImportDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    return true;
}

bool tbPlugIn::_DoGenerateReport(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    if (!view.GetReport())
        view.SetReport(std::make_unique<VEngineReport>());
    VEngineReport& report = *view.GetReport();
    int16_t table = report.GetMasterTable() != 0 ? report.GetMasterTable() : gEngine->GetDefaultTable();
    const bool chosen = view.RunChooseTableDialog(table);
    ReportDialog(chosen);
    if (!chosen)
        return true;
    report.SetMasterTable(table);
    if (report.FromDialog())
        view.InsertReport();
    return true;
}

bool tbPlugIn::_DoLinkCells(intptr_t)
{
    tbLinkCellsDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    GetTabulon()->CallEventCallBack(TBEvent::kValueChanged);
    return true;
}

bool tbPlugIn::_DoPastePictField(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    tbPastePictFieldDialog dialog(view, nullptr);
    std::unique_ptr<VEngineObject> source = dialogs::Run(dialog, &view) ? dialog.TakeEngineObject() : nullptr;
    if (!source)
        return true;
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    view.PasteImage(std::max(column, 1), std::max(row, 1), std::move(source));
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoLinkColumns(int32_t kind)
{
    tbTabulon& view = *GetTabulon();
    const int32_t present = view.GetLinkedRangeKind();
    bool asked = false;
    if (present != 0 && present != kind) {
        asked = true;
        if (!gEngine->Confirm(*gResFile, kSheetMessages,
                              kind == tbTabulon::kLinkedArrays ? kFieldsReplaceArrays : kArraysReplaceFields))
            return true;
    }
    tbLinkColsDialog dialog(
        view, kind == tbTabulon::kLinkedArrays ? tbLinkColsDialog::kArraysPage : tbLinkColsDialog::kFieldsPage, !asked);
    dialogs::Run(dialog, &view);
    return true;
}

// ---- The entry bar

bool tbPlugIn::_DoInputHelp(intptr_t)
{
    return false;
}

bool tbPlugIn::_DoInputCancel(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    if (view.IsEntryBarFocused()) {
        view.EndInput(true);
        view.AskFocus();
        view.UpdateInputEditor(RedrawMode::kNow);
        view.RedrawCurrentCell(false, RedrawMode::kNow);
    } else if (view.GetEditBox() && view.GetEditBox()->IsFocused()) {
        view.EndInput(true);
        view.UpdateInputEditor(RedrawMode::kNow);
    }
    return true;
}

bool tbPlugIn::_DoInputValidate(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    if (view.IsEntryBarFocused()) {
        VKeySwitch key(0, kKeyEnter, false, false, false);
        view.DoKey(key);
    } else if (view.GetEditBox() && view.GetEditBox()->IsFocused()) {
        view.EndInput(false);
        view.UpdateInputEditor(RedrawMode::kNow);
    }
    return true;
}

bool tbPlugIn::_DoInput(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    if (column < 1 || row < 1)
        return false;
    const VCommand* input = FindCommand(kUserInput);
    const VValue* value = input ? input->GetValue() : nullptr;
    view.SetCellValue(column, row, value ? value->Clone() : nullptr);
    view.CheckRedraw();
    return true;
}

// ---- Clearing

bool tbPlugIn::ClearParts(const tbContentFlags& parts)
{
    tbTabulon& view = *GetTabulon();
    view.DoClear(parts);
    view.CallEventCallBack(TBEvent::kValueChanged);
    return true;
}

bool tbPlugIn::_DoClearFormula(intptr_t)
{
    return ClearParts({.fValues = false, .fFormulas = true, .fFormats = false, .fBorders = false});
}

bool tbPlugIn::_DoClearValue(intptr_t)
{
    return ClearParts({.fValues = true, .fFormulas = false, .fFormats = false, .fBorders = false});
}

bool tbPlugIn::_DoClearFormat(intptr_t)
{
    return ClearParts({.fValues = false, .fFormulas = false, .fFormats = true, .fBorders = false});
}

bool tbPlugIn::_DoClearBorder(intptr_t)
{
    return ClearParts({.fValues = false, .fFormulas = false, .fFormats = false, .fBorders = true});
}

bool tbPlugIn::_DoClearAll(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    if (view.CountSelectedPictures() > 0) {
        view.DeleteSelectedPictures();
        return true;
    }
    return ClearParts({});
}

bool tbPlugIn::_DoClearDialog(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    tbContentFlags parts;
    const bool accepted = view.AskForContent(kClearPrompt, parts);
    if (accepted)
        ClearParts(parts);
    ReportDialog(accepted);
    return true;
}
