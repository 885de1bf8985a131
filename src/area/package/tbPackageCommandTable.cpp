// Which handler answers which language command. A command joins with its handler: one line here, in its group.
// Every number that isn't here answers error 1, as an unknown one does. The build refuses a plug-in that calls a
// member defined nowhere, so a line here can't outrun its handler.

#include "area/package/LanguageCommand.h"
#include "area/tbPackage.h"

#include <unordered_map>

// One name yields both halves of an entry: COMMAND(Redraw) becomes Bind<&tbPackage::tbRedraw,
// wire::CommandNumber("Redraw")>(). The spelling, capitals included, therefore has to fit the
// handler and the command name alike, which is why both CallBack and Callback occur below. A
// handler whose name doesn't follow the pattern is bound by writing Bind out, as
// SetOrStoreAreaProperty is. The number is a template argument, so it has to be known when
// compiling.
#define COMMAND(name) Bind<&tbPackage::tb##name, wire::CommandNumber(#name)>()

namespace {

// Compares the numbers alone, so one handler bound under two numbers would pass. The table comes
// in by reference to an array, which lets the compiler deduce kCount, and a new line in the table
// needs no count to be changed. The work grows with the square of the table, but the static_assert
// below does it while compiling, and nothing of it is left for a running command.
template <size_t kCount>
constexpr bool EachNumberOnce(const std::pair<int32_t, LanguageCommand> (&table)[kCount])
{
    for (size_t i = 0; i < kCount; ++i) {
        // Starting behind i keeps an entry from being compared with itself and meets each pair
        // once. With the numbers 5, 8, 5 the first round compares 5 with 8, then 5 with 5, and the
        // answer is false.
        for (size_t j = i + 1; j < kCount; ++j) {
            if (table[i].first == table[j].first)
                return false;
        }
    }
    return true;
}

} // namespace

// DoLanguageCommand asks here for each command, before it runs anything. It needs the entry's
// fResult to set up the result slot and then calls fRun. For a null answer it sets up a slot of
// kind kNone and throws kFailed, which takes the same way to the host as a handler's own failure.
const LanguageCommand* tbPackage::FindLanguageCommand(int32_t number)
{
    // The table is constexpr because the static_assert below has to read it. The order of the
    // lines and their groups serve the reader only, as the lookup goes by number.
    static constexpr std::pair<int32_t, LanguageCommand> kTable[] = {
        // Areas
        COMMAND(NewOffscreenArea),
        COMMAND(DeleteOffscreenArea),
        COMMAND(SetTitle),
        COMMAND(GetTitle),
        COMMAND(ScrollDocument),
        COMMAND(Redraw),
        // With area 0, command 5 stores a property for the areas to come.
        Bind<&tbPackage::SetOrStoreAreaProperty, wire::CommandNumber("SetAreaProperty")>(),
        COMMAND(GetAreaProperty),

        // Callbacks, errors and options
        COMMAND(SetEventCallBack),
        COMMAND(GetEventCallBack),
        COMMAND(SetCommandCallback),
        COMMAND(GetCommandCallBack),
        COMMAND(SetErrorCallback),
        COMMAND(GetErrorCallback),
        COMMAND(GetLastError),
        COMMAND(SetOption),
        COMMAND(GetOption),

        // Interface commands
        COMMAND(ExecuteCommand),
        COMMAND(SetCommandStatus),
        COMMAND(GetCommandStatus),

        // What formulas may reach
        COMMAND(SetAllowedVariables),
        COMMAND(GetAllowedVariables),
        COMMAND(SetAllowedMethods),
        COMMAND(GetAllowedMethods),
        COMMAND(SetAllowedCommands),
        COMMAND(GetAllowedCommands),

        // The document
        COMMAND(SetDocumentProperty),
        COMMAND(GetDocumentProperty),
        COMMAND(SetDocumentInfo),
        COMMAND(GetDocumentInfo),

        // Columns and rows
        COMMAND(InsertColumns),
        COMMAND(DeleteColumns),
        COMMAND(SetColumnsWidth),
        COMMAND(GetColumnWidth),
        COMMAND(SetColumnTitle),
        COMMAND(GetColumnTitle),
        COMMAND(InsertRows),
        COMMAND(DeleteRows),
        COMMAND(SetRowsHeight),
        COMMAND(GetRowHeight),
        COMMAND(SetRowTitle),
        COMMAND(GetRowTitle),

        // Cells, ranges and names
        COMMAND(InsertCells),
        COMMAND(DeleteCells),
        COMMAND(SetCellProperty),
        COMMAND(GetCellProperty),
        COMMAND(SetCellName),
        COMMAND(GetCellName),
        COMMAND(GetCellNames),

        // Cell values
        COMMAND(GetCellValueKind),
        COMMAND(SetCellString),
        COMMAND(GetCellString),
        COMMAND(SetCellText),
        COMMAND(GetCellText),
        COMMAND(SetCellReal),
        COMMAND(GetCellReal),
        COMMAND(SetCellDate),
        COMMAND(GetCellDate),
        COMMAND(SetCellTime),
        COMMAND(GetCellTime),
        COMMAND(SetCellDateTime),
        COMMAND(GetCellDateTime),
        COMMAND(SetCellBoolean),
        COMMAND(GetCellBoolean),
        COMMAND(SetCellPicture),
        COMMAND(GetCellPicture),
        COMMAND(SetCellVariable),
        COMMAND(GetCellVariable),
        COMMAND(SetCellField),
        COMMAND(GetCellField),
        COMMAND(SetCellFormula),
        COMMAND(GetCellFormula),

        // Controls in cells
        COMMAND(SetCellControl),
        COMMAND(GetCellControl),

        // Arrays and fields
        COMMAND(ArrayToCells),
        COMMAND(CellsToArray),
        COMMAND(FieldToCells),
        COMMAND(FieldsToCells),
        COMMAND(ReportOne),
        COMMAND(ReportMany),

        // Linked columns
        COMMAND(AddLinkedArrayColumns),
        COMMAND(InsertLinkedArrayColumns),
        COMMAND(AddLinkedFieldColumns),
        COMMAND(InsertLinkedFieldColumns),
        COMMAND(ClearLinkedColumns),
        COMMAND(SynchronizeLinkedColumns),

        // The current cell
        COMMAND(GetActiveCell),
        COMMAND(ExitActiveCell),
        COMMAND(GetNextFreeCell),
        COMMAND(GoToCell),
        COMMAND(GoToNextCell),
        COMMAND(GetLastActiveCell),
        COMMAND(SkipCell),

        // Panes
        COMMAND(AddPaneColumn),
        COMMAND(RemovePaneColumn),
        COMMAND(SetPaneColumnProperty),
        COMMAND(GetPaneColumnProperty),
        COMMAND(AddPaneRow),
        COMMAND(RemovePaneRow),
        COMMAND(SetPaneRowProperty),
        COMMAND(GetPaneRowProperty),

        // Finding, replacing and sorting
        COMMAND(FindOne),
        COMMAND(FindAll),
        COMMAND(ReplaceOne),
        COMMAND(ReplaceAll),
        COMMAND(SortOne),
        COMMAND(SortMany),
        COMMAND(SortColumn),

        // The selection
        COMMAND(SelectCell),
        COMMAND(IsCellSelected),
        COMMAND(SelectRange),
        COMMAND(IsRangeSelected),
        COMMAND(SelectRanges),
        COMMAND(GetSelectedRanges),
        COMMAND(SelectColumns),
        COMMAND(IsColumnSelected),
        COMMAND(SelectRows),
        COMMAND(IsRowSelected),
        COMMAND(SelectAll),
        COMMAND(IsAllSelected),

        // Styles, and the lists that they refer to
        COMMAND(SetRangeProperty),
        COMMAND(GetRangeProperty),
        COMMAND(SetStyleSheetProperty),
        COMMAND(GetStyleSheetProperty),
        COMMAND(GetStyleID),
        COMMAND(GetFontID),
        COMMAND(GetFormatID),
        COMMAND(GetFilterID),
        COMMAND(AddStyleSheet),
        COMMAND(RemoveStyleSheet),
        COMMAND(FindStyleSheet),
        COMMAND(SetStyleSheetName),
        COMMAND(GetStyleSheetName),
        COMMAND(GetStyleSheetList),
        COMMAND(AddFontName),
        COMMAND(RemoveFontName),
        COMMAND(FindFontName),
        COMMAND(GetFontName),
        COMMAND(GetFontNameList),
        COMMAND(AddCustomFormat),
        COMMAND(RemoveCustomFormat),
        COMMAND(FindCustomFormat),
        COMMAND(SetCustomFormatString),
        COMMAND(GetCustomFormatString),
        COMMAND(GetCustomFormatList),
        COMMAND(AddInputFilter),
        COMMAND(RemoveInputFilter),
        COMMAND(FindInputFilter),
        COMMAND(SetInputFilterString),
        COMMAND(GetInputFilterString),
        COMMAND(GetInputFilterList),

        // Colours
        COMMAND(RGBToColor),
        COMMAND(ColorToRGB),
        COMMAND(ColorToIndex),
        COMMAND(IndexToColor),

        // Borders
        COMMAND(SetRangeBorder),
        COMMAND(SetBordersStyle),
        COMMAND(GetBorderStyle),

        // Printing
        COMMAND(Print),
        COMMAND(PrintFormulas),
        COMMAND(SetPrintHeader),
        COMMAND(GetPrintHeader),
        COMMAND(SetPrintProperty),
        COMMAND(GetPrintProperty),
        COMMAND(PrintSettingsToBlob),
        COMMAND(BlobToPrintSettings),

        // Documents and the clipboard
        COMMAND(FieldToArea),
        COMMAND(AreaToField),
        COMMAND(BlobToArea),
        COMMAND(AreaToBlob),
        COMMAND(OpenDocument),
        COMMAND(SaveDocument),
        COMMAND(ExportDocument),
        COMMAND(InsertSylkData),
        COMMAND(Clear),
        COMMAND(Paste),
        COMMAND(Cut),
        COMMAND(CopyToBlob),
        COMMAND(PasteFromBlob),

        // Pictures
        COMMAND(AddPicture),
        COMMAND(RemovePicture),
        COMMAND(GetPicture),
        COMMAND(SetPictureProperty),
        COMMAND(GetPictureProperty),
        COMMAND(CreatePicture),

        // Drag and drop
        COMMAND(SetDragSignatures),
        COMMAND(GetDragSignatures),
        COMMAND(SetDropSignatures),
        COMMAND(GetDropSignatures),
        COMMAND(GetDropInfo),
        COMMAND(GetDragSource),
        COMMAND(GetDropTarget),
    };
    // The map below keeps one entry for each key and drops any further one without a word, so a
    // number bound twice would leave one of its handlers unreachable. This stops the build
    // instead.
    static_assert(EachNumberOnce(kTable), "a command is bound twice");

    // Built from the table on the first call and kept until the program ends, so later commands
    // cost one hash lookup instead of a walk through the table. Being const it never rehashes or
    // loses an entry, which keeps the addresses handed out below valid.
    static const std::unordered_map<int32_t, LanguageCommand> byNumber(std::begin(kTable), std::end(kTable));
    const auto found = byNumber.find(number);
    // The caller gets the address of the entry inside the map, not a copy, and must not delete it.
    return found == byNumber.end() ? nullptr : &found->second;
}
