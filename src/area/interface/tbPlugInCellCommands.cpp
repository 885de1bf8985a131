// The area's commands on the cells' contents: links to the host's data, the entry bar, and clearing parts of the
// selected cells.

#include "area/tbPlugIn.h"

#include "area/interface/RunViewDialog.h"
#include "dialogs/linked/tbImportDialogs.h"
#include "dialogs/linked/tbLinkCellsDialog.h"
#include "dialogs/linked/tbLinkColsDialog.h"
#include "dialogs/tbDialogs.h"
#include "dialogs/tbPictureDialogs.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "host/language/VEngineObject.h"
#include "host/requests/VEngineReport.h"
#include "model/cells/tbCellData.h"
#include "model/cells/tbCellValue.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/linked/tbLinkedRange.h"
#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/tbEditBox.h"
#include "system/resources/VResourceFile.h"
#include "ui/docking/VMenuToolBar.h"
#include "ui/events/VFocusMgr.h"
#include "ui/events/VKeySwitch.h"

#include <algorithm>

namespace {

/// Items of kSheetMessages.
constexpr int16_t kFieldsReplaceArrays = 52;
constexpr int16_t kArraysReplaceFields = 53;

/// An item of kSheetMessages.
constexpr int16_t kClearPrompt = 24;

} // namespace

// ---- The host's data

bool tbPlugIn::_DoImportFields(intptr_t)
{
    return RunViewDialog<tbImportDialog>();
}

bool tbPlugIn::_DoGenerateReport(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    if (!view.GetReport())
        view.SetReport(std::make_unique<VEngineReport>());
    VEngineReport& report = *view.GetReport();
    // A master table of 0 means that the report has none yet, and the engine's default table is
    // proposed instead. With master table 3 and default table 1 the dialog gets 3.
    int16_t table = report.GetMasterTable() != 0 ? report.GetMasterTable() : gEngine->GetDefaultTable();
    const bool chosen = view.RunChooseTableDialog(table);
    // Told before the early return, so that a language call hears of a cancel as well as of a
    // choice.
    ReportDialog(chosen);
    if (!chosen)
        return true;
    // The table is set before FromDialog runs, and stays the report's master table even if
    // FromDialog returns false and nothing is inserted.
    report.SetMasterTable(table);
    if (report.FromDialog())
        view.InsertReport();
    return true;
}

bool tbPlugIn::_DoLinkCells(intptr_t)
{
    tbLinkCellsDialog dialog(*GetTabulon());
    dialogs::Run(dialog, GetTabulon());
    // The dialog's answer isn't looked at: the event goes out after a cancel too.
    GetTabulon()->CallEventCallBack(TBEvent::kValueChanged);
    return true;
}

bool tbPlugIn::_DoPastePictField(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    tbPastePictFieldDialog dialog(view, nullptr);
    // The picture's source is taken out of the dialog only after it was accepted. A cancel and an
    // accepted dialog without a source both leave null here, and nothing is pasted.
    std::unique_ptr<VEngineObject> source = dialogs::Run(dialog, &view) ? dialog.TakeEngineObject() : nullptr;
    if (!source)
        return true;
    int32_t column = 0;
    int32_t row = 0;
    view.GetCurrentCell(column, row);
    // Columns and rows count from 1. A current cell at column 0, row 5 pastes into column 1, row
    // 5.
    view.PasteImage(std::max(column, 1), std::max(row, 1), std::move(source));
    view.CheckRedraw();
    return true;
}

bool tbPlugIn::_DoLinkColumns(int32_t kind)
{
    tbTabulon& view = *GetTabulon();
    // A kind of 0 means that no columns are linked yet. The question is put only when links of the
    // other kind are present; more links of the same kind go straight to the dialog.
    const int32_t present = view.GetLinkedRangeKind();
    bool asked = false;
    if (present != 0 && present != kind) {
        asked = true;
        if (!gEngine->Confirm(*gResFile, kSheetMessages,
                              kind == tbTabulon::kLinkedArrays ? kFieldsReplaceArrays : kArraysReplaceFields))
            return true;
    }
    // The page follows the requested kind, and the last argument is false when the person has
    // already confirmed the change of kind above.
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
    // An entry can be open in the entry bar or in the edit box over a cell. Both are ended with
    // true, which drops the text. From the bar the focus must also go back to the view, and the
    // current cell is drawn again.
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
        // From the bar, validating is sent through the view as a press of Enter, so that it
        // follows the same path as the key. An entry in the edit box is simply ended and kept.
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
    // Without a current cell there is nowhere to store the value, and false says that the command
    // wasn't done.
    if (column < 1 || row < 1)
        return false;
    const VCommand* input = FindCommand(kUserInput);
    const VValue* value = input ? input->GetValue() : nullptr;
    // The value belongs to the command, so the cell gets a clone. A command that is missing or
    // holds no value stores null.
    view.SetCellValue(column, row, value ? value->Clone() : nullptr);
    view.CheckRedraw();
    return true;
}

// ---- Clearing

bool tbPlugIn::ClearParts(const tbContentFlags& parts)
{
    // Shared by the clear commands. The event is raised after the clearing, so that a listener
    // finds the cells as they are now; it goes out for formats and borders too.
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
    // Selected pictures take precedence: they are deleted, and the cells and their values stay as
    // they are.
    if (view.CountSelectedPictures() > 0) {
        view.DeleteSelectedPictures();
        return true;
    }
    // The empty braces use the default flags of tbContentFlags, so a change of those defaults
    // changes what this command clears.
    return ClearParts({});
}

bool tbPlugIn::_DoClearDialog(intptr_t)
{
    tbTabulon& view = *GetTabulon();
    tbContentFlags parts;
    const bool accepted = view.AskForContent(kClearPrompt, parts);
    // A cancel clears nothing. The command still returns true, as the outcome reaches a language
    // call through ReportDialog.
    if (accepted)
        ClearParts(parts);
    ReportDialog(accepted);
    return true;
}
