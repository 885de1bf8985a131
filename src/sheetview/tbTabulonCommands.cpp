// The view's commands: the edit commands that reach it, Repeat, the methods that replace commands and the states that
// the language gives them, the options stored for new areas, and the search for a free cell.

#include "core/strings/VString.h"
#include "core/values/VArrays.h"
#include "host/language/VEngineCallback.h"
#include "model/ISheetArea.h"
#include "model/ISheetPackage.h"
#include "model/UserCommands.h"
#include "model/cells/tbCellData.h"
#include "model/styles/tbStyleObject.h"
#include "model/tbTabulon.h"
#include "model/undo/FormatUndo.h"
#include "sheetview/entrybar/tbInputEditor.h"
#include "sheetview/input/tbInputBox.h"
#include "system/resources/VResourceFile.h"
#include "ui/commands/CommandIDs.h"
#include "ui/commands/VCommand.h"

namespace {

constexpr int32_t kRepeatCommand = kUserRepeat;
/// Items of kSheetMessages: "Repeat " before the command's name, and the name of Repeat when there is nothing to
/// repeat.
constexpr int16_t kRepeatPrefix = 36;
constexpr int16_t kNothingToRepeat = 37;

/// A walk over every cell of the sheet, row by row or column by column, that wraps at the edges and at the end.
class WrappingWalk {
public:
    WrappingWalk(TBDirection direction, int32_t columns, int32_t rows)
        : fDirection(direction)
        , fColumns(columns)
        , fRows(rows)
    {
    }

    // Right and left pass the column as the running index, down and up pass the row, so one pair
    // of helpers serves both axes. Columns and rows count from 1.
    void Step(int32_t& column, int32_t& row) const
    {
        switch (fDirection) {
        case TBDirection::kRight: return Forward(column, row, fColumns, fRows);
        case TBDirection::kDown: return Forward(row, column, fRows, fColumns);
        case TBDirection::kLeft: return Backward(column, row, fColumns, fRows);
        case TBDirection::kUp: return Backward(row, column, fRows, fColumns);
        }
    }

private:
    static void Forward(int32_t& along, int32_t& across, int32_t alongCount, int32_t acrossCount)
    {
        // In a grid of 3 columns and 2 rows, a step right from column 3, row 1 gives 4, which is
        // past the end, so it goes on at column 1, row 2. From column 3, row 2 the row wraps too,
        // to column 1, row 1.
        if (++along <= alongCount)
            return;
        along = 1;
        if (++across > acrossCount)
            across = 1;
    }

    static void Backward(int32_t& along, int32_t& across, int32_t alongCount, int32_t acrossCount)
    {
        // The mirror of Forward: in the same 3 by 2 grid, a step left from column 1, row 1 lands
        // on column 3, row 2.
        if (--along >= 1)
            return;
        along = alongCount;
        if (--across < 1)
            across = acrossCount;
    }

    TBDirection fDirection;
    int32_t fColumns;
    int32_t fRows;
};

} // namespace

// Walks from the current cell in the given direction and returns the first free cell found. A
// column and row of 0 mean that there is none. The current cell itself is not tested unless it had
// to be replaced by the first cell.
void tbTabulon::GetNextFreeCell(TBDirection direction, int32_t& column, int32_t& row)
{
    const int32_t columns = GetCellColCount();
    const int32_t rows = GetCellRowCount();
    // A cell of a linked range is never free, even when it holds no data. Elsewhere a cell without
    // data is free, and so is one whose data is empty and is not a control.
    const auto isFree = [this](int32_t c, int32_t r) {
        if (IsLinkedRangeCell(c, r))
            return false;
        const tbCellData* data = GetCellData(c, r);
        return !data || (data->IsEmpty() && !data->IsAControl(*this));
    };
    // Set before any return, so that an empty grid or a walk without a hit reports 0, 0.
    column = row = 0;
    if (columns < 1 || rows < 1)
        return;

    int32_t startColumn = 0;
    int32_t startRow = 0;
    GetCurrentCell(startColumn, startRow);
    // The walk ends when it comes back to its start, so the start must lie inside the grid; from
    // outside it the loop could run forever. The first cell replaces an unusable one and is tested
    // here, because the walk tests only the cells it steps to and would end at this one untested.
    if (startColumn < 1 || startRow < 1 || startColumn > columns || startRow > rows) {
        startColumn = startRow = 1;
        if (isFree(1, 1)) {
            column = row = 1;
            return;
        }
    }

    const WrappingWalk walk(direction, columns, rows);
    int32_t c = startColumn;
    int32_t r = startRow;
    // Each other cell is visited once. In a grid of one cell the first step already returns to the
    // start, and the body does not run.
    for (walk.Step(c, r); c != startColumn || r != startRow; walk.Step(c, r)) {
        if (isFree(c, r)) {
            column = c;
            row = r;
            return;
        }
    }
}

// Remembers what DoRepeatCommand will do and renames the Repeat command to match. The view takes
// ownership of the argument, and the former one is destroyed. Command 0 means that there is
// nothing to repeat, which also disables Repeat.
void tbTabulon::SetRepeatCommand(int32_t command, std::unique_ptr<VObject> argument)
{
    if (!IsTabulon())
        return;
    fRepeatCommand = command;
    fRepeatArgument = std::move(argument);

    VText name;
    gResFile->GetString(name, kSheetMessages, command != 0 ? kRepeatPrefix : kNothingToRepeat);
    if (command != 0) {
        VText commandName;
        GetCommandName(commandName, command);
        name += commandName;
    }
    SetCommandName(kRepeatCommand, name, RedrawMode::kLater);
    SetCommandEnabled(kRepeatCommand, command != 0, RedrawMode::kLater);
}

// Edit commands are offered in a fixed order: to an open input box, then to the host method that
// replaces the command, then to the view's own action. Commands outside the range from Undo to
// Select All go to the base class.
bool tbTabulon::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (command < kUndoCommand || command > kSelectAllCommand)
        return VCellView::DoCommand(sender, command, parameter);
    if (fInputBox)
        return fInputBox->GetFrame().DoCommand(sender, command, parameter);
    // During a language call the replacing method is passed over and the view's own action runs.
    if (IsTabulon() && !fArea->IsLanguageCall() && HasCommandCallback(command))
        return fArea->DoTabulCommand(sender, command, parameter);

    // The group lives until the function returns, so the changes of one command fall into one undo
    // group.
    const StUndoGroup group(*this);
    switch (command) {
    case kUndoCommand: DoUndo(); break;
    case kRedoCommand: DoRedo(); break;
    case kCutCommand: DoCut(); break;
    case kCopyCommand: DoCopy(true, true); break;
    case kPasteCommand: DoPaste(); break;
    case kClearCommand: DoClear(); break;
    default: DoSelectAll(); break;
    }
    CheckRedraw();
    // Undo, a paste or a clear can change the look of the current cell; the bars show it as they do after a click,
    // and a language call updates them when it ends.
    if (IsTabulon() && !fArea->IsLanguageCall())
        fArea->UpdateInterface(true);
    return true;
}

// Runs the remembered command again on the present selection, with the argument that
// SetRepeatCommand stored. A command that has been disabled since then is not repeated.
void tbTabulon::DoRepeatCommand()
{
    if (!fArea->IsSheetCommandEnabled(fRepeatCommand))
        return;
    const int32_t command = fRepeatCommand;
    // Each cast gives null when the argument is missing or of another type, and the branches test
    // the one they need. Both pointers borrow from fRepeatArgument, so it must not be replaced
    // before their last use.
    const auto* size = dynamic_cast<const VValue*>(fRepeatArgument.get());
    const auto* style = dynamic_cast<const tbStyleObject*>(fRepeatArgument.get());
    // Uses the style without a test, so callers must check it first. The undo record is made
    // before the style is added, while the cells still have their former look.
    const auto applyStyle = [&] {
        RecordUndo<tbUndoStyle>();
        AddSelectedCellsStyle(style->GetStyle());
        SetDirtyDocument(true);
    };
    switch (command) {
    case kUserMoveCells: MoveCells(); break;
    case kUserColumnWidth:
    case kUserColumnStandardWidth:
        if (size)
            SetSelectedColsWidth(size->GetLong());
        break;
    case kUserRowHeight:
    case kUserRowStandardHeight:
        if (size)
            SetSelectedRowsHeight(size->GetLong());
        break;
    case kUserCellsStyle:
    case kUserFontName:
    case kUserFontSize:
    case kUserStyleSheet:
        if (style) {
            const StUndoGroup group(*this, TBUndoName::kStyle);
            applyStyle();
        }
        break;
    default:
        if (style && IsRepeatedWithoutGroup(command))
            applyStyle();
        break;
    }
    CheckRedraw();
}

// The range tests rely on the order of the command numbers: an identifier added between two bounds
// is repeated as a style too.
bool tbTabulon::IsRepeatedWithoutGroup(int32_t command)
{
    return (command >= kUserHideCells && command <= kUserUnlockCells)
           || (command >= kUserAlignStandard && command <= kUserAlignRight)
           || (command >= kUserFontBold && command <= kUserFormatThousands) || command == kUserAlignment
           || command == kUserFormatNumber || command == kUserFormatString;
}

void tbTabulon::SetCommandCallback(int32_t command, const VString& method)
{
    if (command < 0 || command >= kUserCommandCount)
        return;
    // An empty name removes the entry instead of storing an empty callback, since an entry here
    // would hide the method that the package has for the same command.
    if (method.IsEmpty())
        fCommandCallbacks.erase(command);
    else
        fCommandCallbacks[command] = std::make_unique<VEngineCallback>(method);
}

VEngineCallback* tbTabulon::GetCommandCallback(int32_t command) const
{
    if (command < 0 || command >= kUserCommandCount)
        return nullptr;
    // An own entry wins even when its method is not known; HasCommandCallback is then false and
    // the package's method is not tried. The pointer stays owned by the map and ends when the
    // command's method is replaced or removed.
    if (const auto own = fCommandCallbacks.find(command); own != fCommandCallbacks.end())
        return own->second.get();
    return gSheetPackage ? gSheetPackage->GetCommandCallback(command) : nullptr;
}

bool tbTabulon::HasCommandCallback(int32_t command) const
{
    VEngineCallback* callback = GetCommandCallback(command);
    return callback && callback->IsKnown();
}

// Reports only the method set on this view; one that comes from the package gives an empty name.
void tbTabulon::GetCommandCallback(int32_t command, VString& method) const
{
    const auto own = fCommandCallbacks.find(command);
    if (own != fCommandCallbacks.end())
        method = own->second->GetMethod();
    else
        method.Clear();
}

void tbTabulon::SetCommandStatus(int32_t command, bool enabled)
{
    VCommand* found = FindCommand(command);
    // The bounds also protect the index into fCommandStatus below.
    if (!found || command < 0 || command >= kUserCommandCount)
        return;
    found->SetEnabled(enabled, RedrawMode::kInvalidate);
    fCommandStatus[static_cast<size_t>(command)] = enabled;
}

// Answers from the states noted by SetCommandStatus, while the overload below asks the command
// object itself.
bool tbTabulon::GetCommandStatus(int32_t command) const
{
    return command >= 0 && command < kUserCommandCount && fCommandStatus[static_cast<size_t>(command)];
}

void tbTabulon::GetCommandStatus(int32_t command, VString& name, bool& enabled, int32_t& value) const
{
    name.Clear();
    enabled = false;
    value = 0;
    if (const VCommand* found = FindCommand(command)) {
        found->GetName(name);
        enabled = found->IsEnabled();
        value = found->GetLong();
    }
}

void tbTabulon::InitStoredPluginProperty()
{
    if (!gSheetPackage)
        return;
    // Applying options to a new area can mark the document as changed, so the former state is put
    // back at the end.
    const bool wasDirty = IsDirtyDocument();
    for (int32_t property = 0; property < kStoredAreaPropertyCount; ++property) {
        int32_t value = 0;
        if (gSheetPackage->GetStoredAreaProperty(property, value))
            ApplyStoredProperty(property, value);
    }
    SetDirtyDocument(wasDirty);
}

// The numbers are those under which the package stores the options, so they must not be
// reassigned. Numbers without a case, such as 10, 11 and 38, are ignored.
void tbTabulon::ApplyStoredProperty(int32_t property, int32_t value)
{
    const bool flag = value != 0;
    tbCopyOptions copy = GetCopyOptions();
    switch (property) {
    case 0:
        SetCellSelectionMode(static_cast<CellSelectionMode>(value));
        if (value == 0) {
            DeSelectAll(-1, -1, true);
            if (fInputEditor) {
                fInputEditor->SetNullText(true);
                fInputEditor->SetLocked(true);
            }
        }
        break;
    case 1: SetSelectionHilite(flag); break;
    case 2: SetAllowEmptySelection(flag); break;
    case 3: SetCurrentCellHilite(flag); break;
    case 4: SetColsSizeable(flag); break;
    case 5: SetRowsSizeable(flag); break;
    case 6: SetInputTrigger(value); break;
    case 7: SetSelectionTrigger(value); break;
    case 8: SetInputCR(static_cast<TBCarriageReturn>(value)); break;
    case 9: SetInputAK(static_cast<TBArrowKeys>(value)); break;
    case 12: SetDragTrigger(value); break;
    case 13: SetAllowedDrags(value); break;
    case 14: SetDropBehaviour(static_cast<TBDropBehaviour>(value)); break;
    case 15: SetInputEK(static_cast<TBEnterKey>(value)); break;
    case 16: copy.fRowSeparator = static_cast<char16_t>(value); break;
    case 17: copy.fColumnSeparator = static_cast<char16_t>(value); break;
    case 18: copy.fDelimiter = static_cast<char16_t>(value); break;
    case 19: copy.fCopyHidden = flag; break;
    case 20: SetHeaderSort(static_cast<TBHeaderSort>(value)); break;
    case 21: SetColHeaderHeight(static_cast<int16_t>(value)); break;
    case 22: SetRowHeaderWidth(static_cast<int16_t>(value)); break;
    case 23: ShowColHeaders(flag, false); break;
    case 24: ShowRowHeaders(flag, false); break;
    case 25: fArea->ShowBarForUser(kMenuBarID, flag); break;
    case 26:
    case 27:
    case 28:
    // The bar identifiers must be consecutive: 26 gives kStandardBarID and 29 gives kStandardBarID
    // + 3.
    case 29: fArea->ShowBarForUser(static_cast<int16_t>(property + kStandardBarID - 26), flag); break;
    case 30:
        fArea->ShowBarForUser(kEntryBarID, flag);
        if (flag)
            UpdateInputEditor(RedrawMode::kNow);
        break;
    case 31: SetHGridVisible(flag); break;
    case 32: SetVGridVisible(flag); break;
    case 33: SetAllowedDrops(static_cast<uint32_t>(value)); break;
    case 34: ShowHScrollBars(flag, true); break;
    case 35: ShowVScrollBars(flag, true); break;
    case 36: SetZoom(value, RedrawMode::kInvalidate); break;
    // Only the low byte counts: 0x100 turns the option off although the value is not 0.
    case 37: SetConfirmModifs((value & 0xFF) != 0); break;
    case 39:
        // The counter of a new area is 0; a stored "undo on" must not take it below.
        if (!flag)
            StartIgnoring();
        else if (IsIgnoring())
            StopIgnoring();
        break;
    case 40: SetHiliteSelectionWithoutFocus(flag); break;
    default: break;
    }
    // Each of these cases changed one field of the copy; writing the whole copy back keeps the
    // other fields as they were.
    if (property >= 16 && property <= 19)
        SetCopyOptions(copy);
}
