// The language commands: their numbers, names and signatures. The plug-in's dispatcher, the names in its resources,
// the workbench's Lua functions and the command reference all follow this table.
//
// A command is called with its number as the selector, an array of one pointer to each parameter, and the address of
// a pointer-sized result slot.
//
//   type                   a parameter's pointer leads to     the result slot holds
//   long                   int32_t                            the int32_t itself
//   integer                int16_t
//   real                   double                             the address of the host's double
//   string                 String255                          the address of the host's String255
//   text                   TextBlock                          the address of the host's TextBlock
//   date                   DateBlock                          the address of the host's DateBlock
//   picture, blob          the host's handle                  a new handle, which becomes the host's
//   numbers, texts, array  VariableBlock
//   pointer                PointerBlock (a VariableBlock while the host runs compiled)
//
// An "out" parameter only carries a value back, and an "inout" one goes both ways.
#pragma once

#include <stdint.h>

namespace wire {

// Describes the language commands as data and finds a command's number by its name. Each row of
// the table pairs a number with a name and two short texts, one for the parameters and one for the
// result, so code that reads a row can tell how to read the pointers of a call and how to fill its
// result slot. The lookup walks the same table, so a number found by name agrees with its row.
// Everything here is constant, so there is no state to set up and no order of calls to keep.
struct CommandSignature {
    // The selector that reaches the command, not its position in the table: the first row has
    // number 2, and the numbers jump over gaps, as from 9 to 11 and from 269 to 2000. Indexing the
    // table with a number would therefore give the wrong row or run past the end; a search by
    // number has to compare this field. Each number must stay unique, since a call carries nothing
    // else to say which command it means. It must also not be 0, which the lookup by name returns
    // for a name that it doesn't find.
    int32_t number;
    // Compared byte for byte in the lookup, so the spelling here is binding, capitals included.
    // The capitals are not uniform across the table: "GetCommandCallBack" is number 22, but asking
    // for "GetCommandCallback" gives 0, while "SetCommandCallback" is number 21 with the small
    // letter. Evening out such a name would make every lookup that uses the present spelling give
    // 0. The pointer leads to a string literal, which lives as long as the program, so a row owns
    // nothing and can be copied freely.
    const char* name;
    // Entries are separated by a comma and a space, and stand in the order of the call's pointers.
    // For GetLastError, "long area, out long code, out string message" means three pointers: the
    // first leads to an int32_t to read, the second to an int32_t to write, the third to a
    // String255 to write. An entry without a qualifier is only read. An empty text means no
    // parameters, as for NewOffscreenArea. Changing the order, or a type between integer and long,
    // changes how the caller's memory is read, as an integer has two bytes and a long four.
    const char* parameters; ///< Each is "[out|inout] type name".
    // Uses the same type words as the parameters, without a qualifier or a name. It decides what
    // the result slot means: for "long" the slot is the value, for "string" it is an address to
    // write through, so a wrong word here would make a number pass for an address or the reverse.
    // Empty doesn't mean that nothing comes back: GetColumnTitle has no result and returns the
    // title through an out parameter, whereas GetRowTitle returns it as the result.
    // GetPrintProperty does both, with a long result and an inout name.
    const char* result;     ///< A type, or empty.
};

// Rows are filled by position, and the last three fields have the same type, so swapped texts
// would still compile. Long parameter lists are split into adjacent literals, which the compiler
// joins without adding anything; the space before a closing quote is needed, as in
// GetDocumentInfo, where "out date " and "created" would otherwise become "datecreated". Cells are
// given column first, then row, and ranges as left, top, right, bottom. These are mostly all long,
// so a mistaken order would not show in the types. Rows stand in rising order of number, which the
// lookup by name doesn't depend on.
inline constexpr CommandSignature kCommands[] = {
    // Areas
    {2, "NewOffscreenArea", "", "long"},
    {3, "DeleteOffscreenArea", "long area", ""},
    {4, "Redraw", "long area", ""},
    {5, "SetAreaProperty", "long area, long property, long value", ""},
    {6, "GetAreaProperty", "long area, long property", "long"},
    {7, "SetTitle", "long area, string title", ""},
    {8, "GetTitle", "long area", "string"},
    {9, "ScrollDocument", "long area, long horizontal, long vertical, integer mode", ""},

    // Documents in fields and BLOBs
    {11, "FieldToArea", "long area, integer table, integer field", ""},
    {12, "AreaToField", "long area, integer table, integer field", ""},
    {13, "BlobToArea", "long area, blob document", ""},
    {14, "AreaToBlob", "long area", "blob"},

    // Callbacks, errors and options
    {19, "SetEventCallBack", "long area, long event, string method", ""},
    {20, "GetEventCallBack", "long area, long event", "string"},
    {21, "SetCommandCallback", "long area, long command, string method", ""},
    {22, "GetCommandCallBack", "long area, long command", "string"},
    {23, "SetErrorCallback", "string method", ""},
    {24, "GetErrorCallback", "", "string"},
    {25, "GetLastError", "long area, out long code, out string message", ""},
    {26, "SetOption", "long option, long value", ""},
    {27, "GetOption", "long option", "long"},

    // Interface commands
    {30, "ExecuteCommand", "long area, long command", ""},
    {31, "SetCommandStatus", "long area, long command, integer enabled", ""},
    {32, "GetCommandStatus", "long area, long command, out integer enabled, out integer value, out string name", ""},

    // Documents
    {37, "OpenDocument", "long area, text path, integer asTemplate", ""},
    {38, "SaveDocument", "long area, text path, integer asTemplate, integer replace, long kind", ""},
    {39, "SetDocumentProperty", "long area, long property, long value", ""},
    {40, "GetDocumentProperty", "long area, long property", "long"},
    {41, "SetDocumentInfo", "long area, string title, string subject, string author, string company, text note", ""},
    {42, "GetDocumentInfo",
     "long area, out string title, out string subject, out string author, out string company, out text note, out date "
     "created, out long createdAt, out date modified, out long modifiedAt",
     ""},
    {43, "ExportDocument", "long area, text path, integer replace, long kind", ""},

    // Panes
    {47, "AddPaneColumn", "long area, integer paneColumn, integer position, integer locked", ""},
    {48, "RemovePaneColumn", "long area, integer paneColumn", ""},
    {49, "SetPaneColumnProperty", "long area, integer paneColumn, long property, long value", ""},
    {50, "GetPaneColumnProperty", "long area, integer paneColumn, long property", "long"},
    {55, "AddPaneRow", "long area, integer paneRow, integer position, integer locked", ""},
    {56, "RemovePaneRow", "long area, integer paneRow", ""},
    {57, "SetPaneRowProperty", "long area, integer paneRow, long property, long value", ""},
    {58, "GetPaneRowProperty", "long area, integer paneRow, long property", "long"},

    // Columns and rows
    {63, "InsertColumns", "long area, long column, long count", ""},
    {64, "DeleteColumns", "long area, long column, long count", ""},
    {65, "SetColumnsWidth", "long area, long first, long last, integer width", ""},
    {66, "GetColumnWidth", "long area, long column", "long"},
    {67, "SetColumnTitle", "long area, long column, string title", ""},
    {68, "GetColumnTitle", "long area, long column, out string title", ""},
    {73, "InsertRows", "long area, long row, long count", ""},
    {74, "DeleteRows", "long area, long row, long count", ""},
    {75, "SetRowsHeight", "long area, long first, long last, integer height", ""},
    {76, "GetRowHeight", "long area, long row", "long"},
    {77, "SetRowTitle", "long area, long row, string title", ""},
    {78, "GetRowTitle", "long area, long row", "string"},

    // Cells, ranges and names
    {80, "InsertCells", "long area, long column, long row, long count, long mode", ""},
    {81, "DeleteCells", "long area, long column, long row, long count, long mode", ""},
    {83, "SetCellProperty", "long area, long column, long row, long property, long value", ""},
    {84, "GetCellProperty", "long area, long column, long row, long property", "long"},
    {85, "SetRangeProperty", "long area, long left, long top, long right, long bottom, long property, long value", ""},
    {86, "GetRangeProperty", "long area, long left, long top, long right, long bottom, long property", "long"},
    {87, "SetCellName", "long area, long column, long row, string name, long mode", ""},
    {88, "GetCellName", "long area, long column, long row", "string"},
    {89, "GetCellNames", "long area, out numbers columns, out numbers rows, out texts names", ""},

    // Cell values
    {94, "GetCellValueKind", "long area, long column, long row", "long"},
    {95, "SetCellString", "long area, long column, long row, string value", ""},
    {96, "GetCellString", "long area, long column, long row", "string"},
    {97, "SetCellText", "long area, long column, long row, text value", ""},
    {98, "GetCellText", "long area, long column, long row", "text"},
    {99, "SetCellReal", "long area, long column, long row, real value", ""},
    {100, "GetCellReal", "long area, long column, long row", "real"},
    {101, "SetCellDate", "long area, long column, long row, date value", ""},
    {102, "GetCellDate", "long area, long column, long row", "date"},
    {103, "SetCellTime", "long area, long column, long row, long seconds", ""},
    {104, "GetCellTime", "long area, long column, long row", "long"},
    {105, "SetCellDateTime", "long area, long column, long row, date day, long seconds", ""},
    {106, "GetCellDateTime", "long area, long column, long row, out date day, out long seconds", ""},
    {107, "SetCellBoolean", "long area, long column, long row, integer value", ""},
    {108, "GetCellBoolean", "long area, long column, long row", "long"},
    {109, "SetCellPicture", "long area, long column, long row, picture value", ""},
    {110, "GetCellPicture", "long area, long column, long row", "picture"},
    {119, "SetCellVariable", "long area, long column, long row, string name", ""},
    {120, "GetCellVariable", "long area, long column, long row", "string"},
    {121, "SetCellField", "long area, long column, long row, integer table, integer field", ""},
    {122, "GetCellField", "long area, long column, long row, out integer table, out integer field", ""},
    {123, "SetCellFormula", "long area, long column, long row, string formula", ""},
    {124, "GetCellFormula", "long area, long column, long row", "string"},
    {125, "SetCellControl",
     "long area, long column, long row, integer kind, string variable, string method, string title", ""},
    {126, "GetCellControl",
     "long area, long column, long row, out integer kind, out string variable, out string method, out string title",
     ""},

    // Arrays, fields and reports
    {127, "ArrayToCells", "long area, integer down, long column, long row, integer convert, array values", ""},
    {128, "CellsToArray", "long area, integer down, long column, long row, inout array values, long count", ""},
    {129, "FieldToCells",
     "long area, integer down, long column, long row, integer plain, integer masterTable, integer table, integer field",
     ""},
    {130, "FieldsToCells",
     "long area, integer down, numbers columns, numbers rows, numbers plain, integer masterTable, numbers tables, "
     "numbers fields",
     ""},
    {131, "ReportOne",
     "long area, long column, long row, long masterTable, long breakTable, long breakField, long statistic, long "
     "table, long field, long insert, long show, string title",
     ""},
    {132, "ReportMany",
     "long area, long column, long row, long masterTable, long breakTable, long breakField, numbers statistics, "
     "numbers tables, numbers fields, long insert, long show, string title",
     ""},

    // Linked columns
    {137, "AddLinkedArrayColumns", "long area, texts arrays", ""},
    {138, "InsertLinkedArrayColumns", "long area, long column, long row, texts arrays", ""},
    {139, "AddLinkedFieldColumns", "long area, integer masterTable, numbers tables, numbers fields, array methods", ""},
    {140, "InsertLinkedFieldColumns",
     "long area, long column, long row, integer masterTable, numbers tables, numbers fields, array methods", ""},
    {141, "ClearLinkedColumns", "long area, long first, long count", ""},
    {142, "SynchronizeLinkedColumns", "long area", ""},

    // The current cell
    {146, "GetActiveCell", "long area, out long column, out long row", ""},
    {147, "ExitActiveCell", "long area", ""},
    {148, "GetNextFreeCell", "long area, integer direction, out long column, out long row", ""},
    {149, "GoToCell", "long area, long column, long row", ""},
    {150, "GoToNextCell", "long area, integer direction", ""},
    {151, "GetLastActiveCell", "long area, out long column, out long row", ""},
    {152, "SkipCell", "long area", ""},

    // Finding, replacing and sorting
    {157, "FindOne", "long area, string find, integer inValues, integer whole, inout long column, inout long row", ""},
    {158, "FindAll", "long area, string find, integer inValues, integer whole", ""},
    {159, "ReplaceOne",
     "long area, string find, string replacement, integer inValues, integer whole, long column, long row", ""},
    {160, "ReplaceAll", "long area, string find, string replacement, integer inValues, integer whole", ""},
    {161, "SortOne",
     "long area, long left, long top, long right, long bottom, integer byColumn, long key, integer descending", ""},
    {162, "SortMany",
     "long area, long left, long top, long right, long bottom, integer byColumn, numbers keys, numbers descending", ""},
    {163, "SortColumn", "long area, long column, long order", ""},

    // The clipboard
    {167, "Clear", "long area, integer values, integer formulas, integer formats, integer borders", ""},
    {168, "Paste", "long area, integer values, integer formulas, integer formats, integer borders", ""},
    {169, "Cut", "long area, integer values, integer formulas, integer formats, integer borders", ""},
    {170, "CopyToBlob", "long area", "blob"},
    {171, "PasteFromBlob", "long area, blob cells, integer values, integer formulas, integer formats, integer borders",
     ""},

    // The selection
    {174, "SelectCell", "long area, long column, long row, integer action", ""},
    {175, "IsCellSelected", "long area, long column, long row", "long"},
    {176, "SelectRange", "long area, long left, long top, long right, long bottom, integer action", ""},
    {177, "IsRangeSelected", "long area, long left, long top, long right, long bottom", "long"},
    {178, "SelectRanges", "long area, numbers lefts, numbers tops, numbers rights, numbers bottoms, integer action",
     ""},
    {179, "GetSelectedRanges",
     "long area, out numbers lefts, out numbers tops, out numbers rights, out numbers bottoms", ""},
    {180, "SelectColumns", "long area, long first, long last, integer action", ""},
    {181, "IsColumnSelected", "long area, long column", "long"},
    {182, "SelectRows", "long area, long first, long last, integer action", ""},
    {183, "IsRowSelected", "long area, long row", "long"},
    {184, "SelectAll", "long area, integer deselect", ""},
    {185, "IsAllSelected", "long area", "long"},

    // Style sheets
    {189, "AddStyleSheet", "long area, string name", "long"},
    {190, "RemoveStyleSheet", "long area, long id", ""},
    {191, "FindStyleSheet", "long area, string name", "long"},
    {192, "GetStyleID", "long area, integer position", "long"},
    {193, "SetStyleSheetName", "long area, long id, string name", ""},
    {194, "GetStyleSheetName", "long area, long id", "string"},
    {195, "GetStyleSheetList", "long area, out numbers ids, out texts names", ""},
    {196, "SetStyleSheetProperty", "long area, long id, long property, long value", ""},
    {197, "GetStyleSheetProperty", "long area, long id, long property", "long"},

    // Fonts, formats and input filters
    {198, "AddFontName", "long area, string name", "long"},
    {199, "RemoveFontName", "long area, long id", ""},
    {200, "FindFontName", "long area, string name", "long"},
    {201, "GetFontID", "long area, integer position", "long"},
    {202, "GetFontName", "long area, long id", "string"},
    {203, "GetFontNameList", "long area, out numbers ids, out texts names", ""},
    {204, "AddCustomFormat", "long area, string pattern", "long"},
    {205, "RemoveCustomFormat", "long area, long id", ""},
    {206, "FindCustomFormat", "long area, string pattern", "long"},
    {207, "GetFormatID", "long area, integer position", "long"},
    {208, "SetCustomFormatString", "long area, long id, string pattern", ""},
    {209, "GetCustomFormatString", "long area, long id", "string"},
    {210, "GetCustomFormatList", "long area, out numbers ids, out texts patterns", ""},
    {211, "AddInputFilter", "long area, string filter", "long"},
    {212, "RemoveInputFilter", "long area, long id", ""},
    {213, "FindInputFilter", "long area, string filter", "long"},
    {214, "GetFilterID", "long area, integer position", "long"},
    {215, "SetInputFilterString", "long area, long id, string filter", ""},
    {216, "GetInputFilterString", "long area, long id", "string"},
    {217, "GetInputFilterList", "long area, out numbers ids, out texts filters", ""},

    // Borders
    {222, "SetRangeBorder", "long area, long left, long top, long right, long bottom", ""},
    {223, "SetBordersStyle", "long area, long edges, long style, long colour", ""},
    {224, "GetBorderStyle", "long area, long edge, out long style, out long colour", ""},

    // Printing
    {229, "Print", "long area", ""},
    {230, "PrintFormulas", "long area", ""},
    {231, "SetPrintHeader", "long area, long position, string header", ""},
    {232, "GetPrintHeader", "long area, long position", "string"},
    {233, "SetPrintProperty", "long area, long property, long value, string name", ""},
    {234, "GetPrintProperty", "long area, long property, inout string name", "long"},
    {235, "PrintSettingsToBlob", "long area", "blob"},
    {236, "BlobToPrintSettings", "long area, blob settings", ""},

    // Pictures
    {237, "AddPicture", "long area, picture image, string expression, integer table, integer field", "long"},
    {238, "RemovePicture", "long area, long number", ""},
    {239, "GetPicture", "long area, long number", "picture"},
    {240, "SetPictureProperty", "long area, long number, long property, long value", ""},
    {241, "GetPictureProperty", "long area, long number, long property", "long"},
    {242, "CreatePicture", "long area, long left, long top, long right, long bottom, integer toLastCell", "picture"},

    // Colours
    {246, "RGBToColor", "integer red, integer green, integer blue", "long"},
    {247, "ColorToRGB", "long colour, out integer red, out integer green, out integer blue", ""},
    {248, "ColorToIndex", "long colour", "long"},
    {249, "IndexToColor", "integer index", "long"},

    // Drag and drop
    {254, "SetDragSignatures", "long area, texts signatures", ""},
    {255, "GetDragSignatures", "long area, out texts signatures", ""},
    {256, "SetDropSignatures", "long area, texts signatures", ""},
    {257, "GetDropSignatures", "long area, out texts signatures", ""},
    {258, "GetDropInfo", "long area, long selector", "long"},
    {259, "GetDragSource", "long area, out pointer source, out texts signatures", ""},
    {260, "GetDropTarget", "long area, out pointer target", ""},

    // What formulas may reach
    {264, "SetAllowedVariables", "long area, texts names", ""},
    {265, "GetAllowedVariables", "long area, out texts names", ""},
    {266, "SetAllowedMethods", "long area, texts names", ""},
    {267, "GetAllowedMethods", "long area, inout texts names", ""},
    {268, "SetAllowedCommands", "long area, array commands", ""},
    {269, "GetAllowedCommands", "long area, inout array commands", ""},

    // SYLK data
    {2000, "InsertSylkData", "long area, blob sylk", ""},
};

/// The number of the command of that name; 0 for none.
constexpr int32_t CommandNumber(const char* name)
{
    // Goes through the rows from the first and stops at the first match, so if two rows had the
    // same name, the later one could not be found by name. The array's size comes from its
    // initialiser, so a new row is covered without a count to update. The cost grows with the
    // table: "NewOffscreenArea" is found at the first row, while "InsertSylkData" or an unknown
    // name takes a comparison with every row. With a constant name the search can be done at
    // compile time, where it costs nothing when the program runs.
    for (const CommandSignature& command : kCommands) {
        // The builtin is used because the compiler can evaluate it in a constant expression, which
        // the standard library's strcmp doesn't promise; with that function, a use such as a case
        // label or a static_assert could be rejected. It compares whole strings, so "Clear"
        // doesn't match "ClearLinkedColumns", and "Redraw" gives 4 only when it is complete. The
        // name must be a zero-terminated string and not null, since there is no check before the
        // comparison.
        if (__builtin_strcmp(command.name, name) == 0)
            return command.number;
    }
    // No row uses 0, so it can't be confused with a real command. A misspelt name is not an error
    // in itself, even at compile time: CommandNumber("redraw") is simply 0, where "Redraw" is 4. A
    // caller that passes the answer on as a selector has to test it first, and one with a constant
    // name can do so in a static_assert. An empty name also ends here, because every row has a
    // name of at least one character.
    return 0;
}

} // namespace wire
