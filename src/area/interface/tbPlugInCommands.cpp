// The interface commands of a spreadsheet area. Menus, tool bars, keys and the language's execute command all end in
// DoTabulCommand, which lets a method of the host take a command over outside a language call, and otherwise runs one
// handler per id from a single table. The handlers live by topic in the other tbPlugIn*Commands.cpp files; a handler
// that opens a dialog tells a language call whether the dialog was accepted.

#include "area/tbPlugIn.h"

#include "core/values/VScalars.h"
#include "host/VEngine.h"
#include "host/language/VEngineCallback.h"
#include "host/language/VEngineStatus.h"
#include "model/linked/tbLinkedColumn.h"
#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "system/services/VSystem.h"
#include "ui/commands/CommandIDs.h"
#include "ui/events/VFocusMgr.h"
#include "ui/events/VKeySwitch.h"

#include <memory>
#include <unordered_map>
#include <utility>

namespace {

/// The modifier keys that a command's method receives.
enum CommandModifier : int32_t { kControl = 0x100, kShift = 0x200, kCapsLock = 0x400, kOption = 0x800 };

// Packs the keys held at the moment of the call into one number, a bit for each key: Ctrl with
// Shift gives 0x100 + 0x200 = 0x300.
int32_t HeldModifiers()
{
    return (VSystem::GetCtrlKey() ? kControl : 0) | (VSystem::GetShiftKey() ? kShift : 0)
           | (VSystem::GetCapsLockKey() ? kCapsLock : 0) | (VSystem::GetAltKey() ? kOption : 0);
}

} // namespace

// ---- Dispatch

tbPlugIn::Handler tbPlugIn::FindHandler(int32_t command)
{
// Wraps a member that takes the command's parameter in a lambda, so that the table's entries share
// one signature. Members that want another argument, such as the show and hide pairs, get their
// lambda written out in the table, where the fixed argument tells the two commands of a pair
// apart.
#define HANDLER(id, member)                                                                                            \
    {                                                                                                                  \
        id, [](tbPlugIn& area, intptr_t parameter) { return area.member(parameter); }                                  \
    }
    // Built on the first call and kept for the life of the program. The lambdas capture nothing
    // and receive the area as an argument, so one table serves all areas. An id may stand here
    // once: of two entries with the same id the map keeps one.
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
    // An id without an entry gives null, which DoTabulCommand turns into false.
    const auto found = kHandlers.find(command);
    return found == kHandlers.end() ? nullptr : found->second;
}

// Settles a command in a fixed order: the repeat command is forgotten, a host method may take
// over, closing messages are handled, and what remains goes to the table. True means that the
// command was dealt with, even if the person cancelled a dialog; false leaves it to the caller.
bool tbPlugIn::DoTabulCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    tbTabulon* view = GetTabulon();
    if (!view)
        return false;
    // Any other command ends the life of the remembered one. kUserRepeat is spared because its
    // handler is about to run what is remembered. The reset comes before the handler, so a handler
    // that sets a new repeat command isn't undone here.
    if (command != kUserRepeat)
        view->SetRepeatCommand(kNoUserCommand, nullptr);
    // The range is checked before the id is used to look up a method. Language calls skip the
    // lookup: a method that handles a command and executes that same command through the language
    // reaches the built-in handler instead of calling itself without end.
    if (command >= 0 && command < kUserCommandCount && !IsLanguageCall() && RunCommandCallback(command))
        return true;
    if (command == kMsgClose) {
        // The close box of a floating bar's window: the bar docks again hidden, and its switch follows. The menu bar
        // floats by its grip as the tool bars do.
        if (parameter >= kStandardBarID && parameter <= kEntryBarID) {
            // Relies on the ids of the tool bars lying together from kStandardBarID to
            // kEntryBarID; a bar with an id outside that range wouldn't be docked here.
            _ShowHideToolBar(static_cast<int16_t>(parameter));
            return true;
        }
        if (parameter == kMenuBarID)
            return _DoShowHideMenus(0);
        // Anything else goes on up once: above the area lies its window, which hands the message back to the area.
        if (std::exchange(fPassingCloseOn, true))
            return false;
        // The unique_ptr owns no memory. Its deleter just clears fPassingCloseOn, on a normal
        // return and on an exception alike. Traced: the first close finds false, sets true and
        // goes up; when the window hands the message back, the inner call finds true and returns
        // false; then the outer call ends and the flag is false again for the next close.
        const auto finish = [](bool* passing) { *passing = false; };
        const std::unique_ptr<bool, decltype(finish)> guard(&fPassingCloseOn);
        return VDockView::DoCommand(sender, command, parameter);
    }
    // Needed although the range was tested above, since that test merely skipped the host's
    // method, and ids outside the range came on to the check for kMsgClose.
    if (command < 0 || command >= kUserCommandCount)
        return false;
    // Looked up before the undo group opens, so an id without a handler leaves no group behind.
    const Handler handler = FindHandler(command);
    if (!handler)
        return false;
    // Holds together the undo steps that the handler records. The group must be a named object: it
    // lasts until the handler has returned or thrown, whereas an unnamed one would end on this
    // line.
    const StUndoGroup group(*view);
    return handler(*this, parameter);
}

// Returns true when the host has a method for the command, which then replaces the built-in
// handler altogether. The caller must have checked the id's range.
bool tbPlugIn::RunCommandCallback(int32_t command)
{
    // A method that the host doesn't have leaves the command to run itself.
    VEngineCallback* callback = GetTabulon()->GetCommandCallback(command);
    if (!callback || !callback->IsKnown())
        return false;
    // The method receives the area's reference, the command's id and the modifier keys, in this
    // order. They are passed by address, so the three values have to live until the call is over.
    const VLong area(static_cast<int32_t>(GetAreaRef()));
    const VLong id(command);
    const VLong modifiers(HeldModifiers());
    // Run as a procedure: no result comes back, so the method has no way to ask for the built-in
    // command by its return value.
    callback->RunAsProcedure(&area, &id, &modifiers);
    return true;
}

bool tbPlugIn::DoPlugInCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    // An area for which IsTabulon is false refuses the command before DoTabulCommand touches the
    // view.
    return IsTabulon() && DoTabulCommand(sender, command, parameter);
}

// Singles out the change of screen mode and leaves other commands to the base class. The change
// goes to DoTabulCommand only outside a language call and when the view has a method for it;
// otherwise the base class handles it too.
bool tbPlugIn::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (command == kUserSwapScreenMode) {
        tbTabulon* view = GetTabulon();
        // The open entry is stored before either path is taken, so that it is in its cell before
        // the screen changes or the host's method runs.
        if (view)
            view->EndInput(false);
        if (view && IsTabulon() && !IsLanguageCall() && view->HasCommandCallback(command))
            return DoTabulCommand(sender, command, parameter);
    }
    return VPlugIn::DoCommand(sender, command, parameter);
}

// Sets the host's OK variable for a language call alone. A command from a menu or a key leaves the
// variable as the host's own code last had it.
void tbPlugIn::ReportDialog(bool accepted) const
{
    // The command has done its work by now, or had none to do.
    if (IsLanguageCall())
        VEngineStatus::Tell(EngineVariable::kOK, accepted);
}
