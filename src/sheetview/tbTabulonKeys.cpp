// The keys of the grid. Each key is offered to the host first, then goes to the selected pictures, to the entry under
// way, to scrolling, to the selection, and last to the current cell. Ctrl+"=" recomputes whatever came before it.
#include "gridview/panes/VCellScrolledView.h"
#include "host/VEngine.h"
#include "model/ISheetArea.h"
#include "model/linked/tbLinkedRange.h"
#include "model/pictures/tbPictureList.h"
#include "model/styles/tbStyle.h"
#include "model/tbTabulon.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/InputKeys.h"
#include "sheetview/input/tbEditBox.h"
#include "ui/events/VKeySwitch.h"

namespace {

/// Bits of the selection and input triggers that stand for keys.
constexpr int32_t kArrowsTrigger = 1;
constexpr int32_t kTabTrigger = 2;
constexpr int32_t kReturnTrigger = 4;
// The input mask reuses the values 1, 2 and 4 with other meanings. These three are tested against
// fInputTrigger, the three above against fSelectionTrigger, so a constant must stay with its own
// mask.
constexpr int32_t kCharacterTrigger = 1;
constexpr int32_t kEnterTrigger = 2;
constexpr int32_t kInputOnSelectTrigger = 4;

/// The interface command that recomputes every formula, in a sheet and in another area.
constexpr int32_t kComputeNowCommand = 120;
constexpr int32_t kOtherComputeNowCommand = 414;

constexpr int32_t kPictureStep = 1;
constexpr int32_t kPictureCtrlStep = 10;

bool IsArrow(KeyCode code)
{
    // Holds only while the four arrow codes form one run that starts at kKeyLeft and ends at
    // kKeyDown.
    return code >= kKeyLeft && code <= kKeyDown;
}

bool IsColumnMode(CellSelectionMode mode)
{
    return mode >= CellSelectionMode::kOneColumn && mode <= CellSelectionMode::kColumnRanges;
}

bool IsRowMode(CellSelectionMode mode)
{
    return mode >= CellSelectionMode::kOneRow && mode <= CellSelectionMode::kRowRanges;
}

bool IsCellMode(CellSelectionMode mode)
{
    // There is no upper bound: every mode from kOneCell upwards counts as a cell mode.
    return mode >= CellSelectionMode::kOneCell;
}

KeyResult LeaveResult(const VKeySwitch& key)
{
    return key.GetShiftKey() ? KeyResult::kLeaveBackward : KeyResult::kLeaveForward;
}

} // namespace

bool tbTabulon::_IsSelectionTrigger(const VKeySwitch& key) const
{
    const KeyCode code = key.GetKeyCode();
    return ((fSelectionTrigger & kArrowsTrigger) && IsArrow(code))
           || ((fSelectionTrigger & kTabTrigger) && code == kKeyTab)
           || ((fSelectionTrigger & kReturnTrigger) && code == kKeyReturn);
}

bool tbTabulon::_IsInputTrigger(const VKeySwitch& key) const
{
    // A key held with Ctrl never starts input, Enter included, so that shortcuts do not open an
    // editor.
    if (key.GetCtrlKey())
        return false;
    return ((fInputTrigger & kEnterTrigger) && key.GetKeyCode() == kKeyEnter)
           || ((fInputTrigger & kCharacterTrigger) && key.GetUniChar() != 0);
}

KeyResult tbTabulon::DoKey(VKeySwitch& key)
{
    // A key the host takes returns here, before DoRecomputeKey, so the host can keep Ctrl+"=" from
    // recomputing. BeginInputOnSelect may send the same key through here again, and the host is
    // then offered it again.
    if (IsTabulon() && RaiseKeyEvent(*this, key))
        return KeyResult::kHandled;

    KeyResult result;
    if (CountSelectedPictures() > 0) {
        result = DoPictureKey(key);
    } else {
        // While done stays false the result of DoEditingKey is provisional and the key goes on. It
        // may go on changed, since DoEditingKey can turn Enter into Tab or Return, and the tests
        // below then see the new code.
        bool done = false;
        result = DoEditingKey(key, done);
        if (!done) {
            if (DoScrollingKey(key))
                result = KeyResult::kHandled;
            else if (_IsSelectionTrigger(key))
                result = DoSelectionKey(key);
            else if (fEditBox || !HasCurrentCell())
                result = KeyResult::kNotHandled;
            else
                result = DoCellKey(key);
        }
    }
    return DoRecomputeKey(key, result);
}

KeyResult tbTabulon::DoPictureKey(VKeySwitch& key)
{
    const int32_t step = key.GetCtrlKey() ? kPictureCtrlStep : kPictureStep;
    tbPictureList& pictures = GetPictureList();
    switch (key.GetKeyCode()) {
    case kKeyLeft: pictures.MoveSelected(*this, -step, 0); return KeyResult::kHandled;
    case kKeyRight: pictures.MoveSelected(*this, step, 0); return KeyResult::kHandled;
    case kKeyUp: pictures.MoveSelected(*this, 0, -step); return KeyResult::kHandled;
    case kKeyDown: pictures.MoveSelected(*this, 0, step); return KeyResult::kHandled;
    case kKeyBackspace:
    case kKeyForwardDelete: DeleteSelectedPictures(); return KeyResult::kHandled;
    case kKeyTab:
        // With Ctrl or Alt, Tab asks to leave the grid and the pictures stay selected. Without
        // them it only drops their selection, and the key is still reported as not handled.
        if (key.GetCtrlKey() || key.GetAltKey())
            return LeaveResult(key);
        if (pictures.DeSelectAll())
            Redraw(RedrawMode::kInvalidate);
        return KeyResult::kNotHandled;
    default: return KeyResult::kNotHandled;
    }
}

/// Return and Tab walk through a selection of several cells when no key moves the selection.
bool tbTabulon::WalkSelectionWhileTyping(const VKeySwitch& key)
{
    // The whole mask is tested, and it also holds the click bits read by the mouse overload of
    // _IsSelectionTrigger. A grid that selects by click alone therefore does not walk here either.
    if (!IsTabulon() || fSelectionTrigger != 0)
        return false;
    const CellSelectionState state = GetCellSelectionState();
    if (state == CellSelectionState::kNone || state == CellSelectionState::kOneCell)
        return false;
    const KeyCode code = key.GetKeyCode();
    if (code == kKeyReturn || code == kKeyTab) {
        // The entry ends while its own cell is still the current one; the walk below changes that
        // cell.
        EndInput(false);
        const bool alongRow = code == kKeyTab;
        if (key.GetShiftKey())
            PreviousCell(alongRow, true, true, RedrawMode::kInvalidate);
        else
            NextCell(alongRow, true, true, RedrawMode::kInvalidate);
    }
    return true;
}

KeyResult tbTabulon::DoEditingKey(VKeySwitch& key, bool& done)
{
    // An entry is under way when a cell has its edit box or when the focus is in the entry bar.
    if (!fEditBox && !IsEntryBarFocused())
        return KeyResult::kNotHandled;
    // Enter ends the entry in any case. It is then rewritten in place as Tab or Return and goes on
    // like that key, first to the walk below and then to the rest of DoKey; with any other setting
    // it stops here.
    if (key.GetKeyCode() == kKeyEnter) {
        EndInput(false);
        switch (fInputEK) {
        case TBEnterKey::kAsTab: key.SetKeyCode(kKeyTab); break;
        case TBEnterKey::kAsReturn: key.SetKeyCode(kKeyReturn); break;
        default: done = true; return KeyResult::kHandled;
        }
    }
    if (WalkSelectionWhileTyping(key)) {
        done = true;
        return KeyResult::kHandled;
    }
    return KeyResult::kNotHandled;
}

/// Page up and Page down turn the rows of the active pane's row of panes; Home and End scroll the active pane alone.
bool tbTabulon::DoScrollingKey(const VKeySwitch& key)
{
    // There may be no strip to scroll. Escape is dealt with before that test because it needs
    // none, and active is used only after the strip has been found.
    VSplittedPane* active = GetActivePane();
    VCellScrolledView* strip = GetCellArea(active);
    const KeyCode code = key.GetKeyCode();
    if (code == kKeyEscape) {
        // With no input box open, Escape is not a scrolling key and passes on to the handlers that
        // follow in DoKey.
        if (!fInputBox)
            return false;
        EndInput(true);
        CallEventCallBack(TBEvent::kValueChanged);
        return true;
    }
    if (!strip || (code != kKeyPageDown && code != kKeyPageUp && code != kKeyHome && code != kKeyEnd))
        return false;

    if (code == kKeyHome || code == kKeyEnd) {
        active->SetVirtualPos(strip->GetVirtualX(), code == kKeyHome ? 0 : strip->GetVirtualHeight(), true,
                              RedrawMode::kNow);
        return true;
    }
    // The target is one strip height away from the present top. With the top at 400 and a height
    // of 300, Page down looks for the row at 700 and Page up for the row at 100. From a top of
    // 200, Page up gives -100, which becomes row 0 and then row 1.
    const int64_t y =
        code == kKeyPageDown ? strip->GetVirtualY() + strip->GetHeight() : strip->GetVirtualY() - strip->GetHeight();
    int32_t row = y >= 0 ? FindRowAt(y, true) : 0;
    // Finding no row on Page down leaves the view where it is, but the key still counts as used.
    if (row == 0 && code == kKeyPageDown)
        return true;
    if (row == 0)
        row = 1;
    // The scroll goes to the start of the row found, not to y itself, so that a page begins with a
    // whole row.
    const int64_t top = GetRowStart(row, true);
    // Panes side by side must show the same rows, so each one in this pane row gets the same top
    // and keeps its own horizontal position.
    for (int16_t column = 1; column <= GetPaneColCount(); ++column) {
        if (VSplittedPane* pane = FindPane(column, active->GetPaneRow()))
            pane->SetVirtualPos(pane->GetVirtualX(), top, true, RedrawMode::kNow);
    }
    return true;
}

void tbTabulon::MoveToVisibleColumn(int32_t step)
{
    const CellSelectionMode mode = GetCellSelectionMode();
    if (!IsColumnMode(mode) && !IsCellMode(mode))
        return;
    // Without a current cell the row is 0, and row 1 is used instead.
    const int32_t row = std::max(fCurrentRow, 1);
    // The search starts one step away and goes on in the same direction: from column 3 with a step
    // of 1 it starts at 4. The sum is made in 64 bits so that it can't overflow. A result of 0
    // means that there is nowhere to go.
    const int32_t column = GetColAxis().FindShown(int64_t{fCurrentColumn} + step, step, 1, GetCellColCount());
    if (column == 0)
        return;
    // Ending the entry and moving the selection share one undo group. Both come after the search,
    // so a key with nowhere to go leaves an open entry alone.
    const StUndoGroup group(*this);
    EndInput(false);
    if (IsColumnMode(mode))
        SelectCols(column, 1, CellSelectionAction::kReplace, column, row, true);
    else
        SelectCell(column, row, CellSelectionAction::kReplace, column, row, true);
    ShowCurrentCell(ShowCellKind::kNearest, false, RedrawMode::kNow);
}

void tbTabulon::MoveToVisibleRow(int32_t step)
{
    const CellSelectionMode mode = GetCellSelectionMode();
    if (!IsRowMode(mode) && !IsCellMode(mode))
        return;
    // In the row modes a step past the first or last row stops here, before any search.
    if (IsRowMode(mode) && (step < 0 ? fCurrentRow <= 1 : fCurrentRow >= GetCellRowCount()))
        return;
    const int32_t column = std::max(fCurrentColumn, 1);
    const int32_t row = GetRowAxis().FindShown(int64_t{fCurrentRow} + step, step, 1, GetCellRowCount());
    if (row == 0)
        return;
    const StUndoGroup group(*this);
    EndInput(false);
    if (IsRowMode(mode))
        SelectRows(row, 1, CellSelectionAction::kReplace, column, row, true);
    else
        SelectCell(column, row, CellSelectionAction::kReplace, column, row, true);
    ShowCurrentCell(ShowCellKind::kNearest, false, RedrawMode::kNow);
}

KeyResult tbTabulon::DoSelectionKey(VKeySwitch& key)
{
    // Kept to tell afterwards whether the key moved the current cell; only a move may start input
    // by selection.
    const tbCell before{fCurrentColumn, fCurrentRow};
    const bool selects = GetCellSelectionMode() != CellSelectionMode::kNone;
    switch (key.GetKeyCode()) {
    case kKeyLeft: MoveToVisibleColumn(-1); break;
    case kKeyRight: MoveToVisibleColumn(1); break;
    case kKeyUp: MoveToVisibleRow(-1); break;
    case kKeyDown: MoveToVisibleRow(1); break;
    case kKeyReturn:
        if (selects) {
            const StUndoGroup group(*this);
            EndInput(false);
            fSkipCell = false;
            CallInputExitCallback();
            if (key.GetShiftKey())
                PreviousCell(false, true, true, RedrawMode::kInvalidate);
            else
                NextCell(false, true, true, RedrawMode::kInvalidate);
            // When typed characters start input, the exit callback before the move is matched by
            // an enter callback after it.
            if (fInputTrigger & kCharacterTrigger)
                CallInputEnterCallback();
        }
        break;
    case kKeyTab:
        if (selects) {
            const StUndoGroup group(*this);
            EndInput(false);
            CallInputExitCallback();
            // Leaving with Ctrl or Alt comes after the entry has ended and its exit callback has
            // run, but before any move, so the current cell stays.
            if (key.GetCtrlKey() || key.GetAltKey())
                return LeaveResult(key);
            if (key.GetShiftKey())
                PreviousCell(true, true, true, RedrawMode::kInvalidate);
            else
                NextCell(true, true, true, RedrawMode::kInvalidate);
            if (fInputTrigger & kCharacterTrigger)
                CallInputEnterCallback();
        }
        break;
    default: break;
    }
    // The key is used up even when nothing moved, as with an arrow at the edge of the sheet.
    if (before == tbCell{fCurrentColumn, fCurrentRow})
        return KeyResult::kHandled;
    fArea->UpdateInterface(true);
    // The key is handed on so that it can be repeated if the host asks to pass over the cell just
    // reached.
    BeginInputOnSelect(&key);
    return KeyResult::kHandled;
}

KeyResult tbTabulon::DoCellKey(VKeySwitch& key)
{
    const KeyCode code = key.GetKeyCode();
    if (code == kKeyBackspace && IsTabulon()) {
        if (fArea->IsLanguageCall())
            return KeyResult::kHandled;
        tbStyle style;
        // A locked cell is reported and left alone before any editor opens.
        GetCellStyle(style, fCurrentColumn, fCurrentRow, true);
        if (style.GetLocked() == kFlagOn) {
            ReportLockedCells();
            return KeyResult::kHandled;
        }
        // BeginInput needs a key, so an Enter without a character is made up; the key really
        // pressed puts nothing into the editor.
        VKeySwitch enter(0, kKeyEnter, false, false, false);
        BeginInput(fCurrentColumn, fCurrentRow, enter);
        // Only an editor that has opened is emptied; the old value goes when the entry is committed.
        if (fEditBox) {
            // The edit box and the shown input editor present the same entry, so both are emptied.
            fEditBox->SetNullText(true);
            if (fInputEditor && IsInputEditorShown()) {
                fInputEditor->SetNullText(true);
                fInputEditor->Redraw(RedrawMode::kNow);
            }
        }
        return KeyResult::kHandled;
    }
    // Outside the sheet the value is cleared at once, before the editor opens. In the sheet,
    // above, it stays until the entry is committed.
    if (code == kKeyBackspace) {
        SetCellValue(fCurrentColumn, fCurrentRow, nullptr);
        RedrawCell(fCurrentColumn, fCurrentRow, false, RedrawMode::kNow);
        UpdateInputEditor(RedrawMode::kNow);
        VKeySwitch enter(0, kKeyEnter, false, false, false);
        BeginInput(fCurrentColumn, fCurrentRow, enter);
        return KeyResult::kHandled;
    }
    if (code == kKeyForwardDelete && IsTabulon()) {
        // Only the contents go: values and formulas are cleared, formats and borders stay.
        DoClear({.fValues = true, .fFormulas = true, .fFormats = false, .fBorders = false, .fChanged = true});
        CallEventCallBack(TBEvent::kValueChanged);
        return KeyResult::kHandled;
    }
    if (_IsInputTrigger(key)) {
        BeginInput(fCurrentColumn, fCurrentRow, key);
        return KeyResult::kHandled;
    }
    if (WalkSelectionWhileTyping(key))
        return KeyResult::kHandled;
    return KeyResult::kNotHandled;
}

KeyResult tbTabulon::DoRecomputeKey(const VKeySwitch& key, KeyResult result)
{
    // Any other key gets back the result it came with, so DoKey can pass every key through here.
    if (key.GetUniChar() != u'=' || !key.GetCtrlKey() || key.GetShiftKey() || key.GetAltKey())
        return result;
    // The entry is ended first so that the computation takes in what was just typed.
    EndInput(false);
    if (fArea->IsSheetCommandEnabled(IsTabulon() ? kComputeNowCommand : kOtherComputeNowCommand)) {
        ComputeNow(true);
        return KeyResult::kHandled;
    }
    // With custom menus, a command whose status is off is reported as not handled. In the
    // remaining cases the key is used up although nothing was computed.
    if (gEngine->IsInCustomMenuMode() && !fCommandStatus[kComputeNowCommand])
        return KeyResult::kNotHandled;
    return KeyResult::kHandled;
}

void tbTabulon::BeginInputOnSelect(VKeySwitch* key)
{
    // A host method that runs while the record is selected may ask to pass this cell over; the key then moves on.
    do {
        if (HasCurrentCell()) {
            // Cleared before the record is selected, so that only a request made during this
            // selection counts.
            fSkipCell = false;
            if (fLinkedRange && fLinkedRange->GetMasterTable() != 0 && fLinkedRange->CanBeUpdated())
                SelectLinkedRecord();
        }
        // A click passes no key, so there is nothing to repeat and the loop ends after one round.
        if (!fSkipCell || !key)
            break;
        // The repeated key normally returns here through DoSelectionKey, and that inner call
        // leaves fSkipCell false, which ends this loop too. If the key moves nothing, as at the
        // last row, the loop stops instead of asking for ever.
        const tbCell before{fCurrentColumn, fCurrentRow};
        DoKey(*key);
        if (before == tbCell{fCurrentColumn, fCurrentRow})
            break;
    } while (fSkipCell);
    fSkipCell = false;

    // The repeated key may already have opened an input box, so that is tested before another is
    // started.
    if ((fInputTrigger & kInputOnSelectTrigger) && HasCurrentCell() && !fInputBox && IsCurrentCellEnterable())
        InitInput(true);
}
