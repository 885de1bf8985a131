// The spreadsheet's package: what exists once for all areas, and the handlers of the language commands.
//
// This header is a table of contents; each section names its source. A handler has the parameters that
// wire/Commands.h lists for its command, and fails by throwing a TBLanguageErrorKind.
#pragma once

#include "host/package/VPackage.h"
#include "model/ISheetPackage.h"
#include "model/LanguageError.h"
#include "platform/memory/Handles.h"

#include <array>
#include <map>

// Names are enough for these three, since the header uses them through pointers and references
// alone. A source that casts to tbPlugIn or calls it needs area/tbPlugIn.h as well.
class tbPlugIn;
class tbStyle;
class VFrame;

// One object serves two sides: the host calls it as its VPackage, and the model asks it for areas,
// callbacks and stored properties as an ISheetPackage. Get() casts gPackage without a check, so it
// holds only while the running package is a tbPackage. Handlers that work on an area take its
// reference, not a pointer, because a host method may close the area; the fields at the end belong
// to the package and so are shared by the areas.
class tbPackage final : public VPackage, public ISheetPackage {
public:
    // The length of both fStoredUsed and fStoredValues, which a property number indexes directly:
    // 0 to 39 have a slot, and 40 is already past the end. A number from a command must be checked
    // against it before it is used as an index.
    static constexpr int32_t kStoredPropertyCount = 40;
    // Stands for a default count that was never set. It is negative so that it can't be taken for
    // a real count, 0 included.
    static constexpr int32_t kUnsetCount = -1;

    // ---- Life, areas and options (package/tbPackage.cpp)

    explicit tbPackage(wire::StartupBlock* startupBlock);
    // The callbacks in the unique_ptr members go with the package, so a bare pointer to one must
    // not be kept longer than the package lives.
    ~tbPackage() override;
    /// The one that runs.
    static tbPackage& Get() { return *static_cast<tbPackage*>(gPackage); }

    VPlugIn* DoCreatePlugIn(int32_t selector, AreaParams* params) override;
    VDesignPlugIn* DoCreateDesignPlugIn(int32_t selector, AreaParams* params) override;
    VOutputPlugIn* DoCreateOutputPlugIn(int32_t selector, AreaParams* params) override;
    // Null for a selector other than the spreadsheet's. Otherwise the result is a new object that
    // the caller takes over.
    VPrintingPlugIn* DoCreatePrintingPlugIn(int32_t selector, AreaParams* params) override;
    int16_t GetPlugInToolIconID(int32_t selector) override;

    /// The screen or off-screen area of a reference, or the one that a printing band prints; else null.
    tbPlugIn* GetPlugIn(AreaRef area) const;
    // Null is an answer to reckon with: tbAreaCommandContext turns it into kBadArea before it
    // touches the view, and other callers have to test for it themselves.
    tbTabulon* GetTabulon(AreaRef area) const;
    // The model's way to the same lookup, through ISheetPackage, so that it needs to know neither
    // this class nor tbPlugIn.
    tbTabulon* FindTabulon(AreaRef area) override { return GetTabulon(area); }
    tbTabulon* FindPublicView(const VString& variableName) override;
    // An exception that left this method would end the process, since it is noexcept; whatever can
    // throw has to be caught inside.
    void DoPublicAreaChange(const VString& variableName) noexcept override;

    bool GetDefaultColRowCount(int32_t& columns, int32_t& rows) const override;
    void GetAreaMinimumSize(int16_t& width, int16_t& height) const;
    /// Each call gives the next number.
    void GetNewDocumentName(VString& name);
    /// Both answer null when no method is set for all areas.
    VEngineCallback* GetEventCallback(TBEvent event) const override;
    // The pointer is lent: fCommandCallbacks owns the callbacks, and replacing a command's entry
    // there destroys the one that was handed out before.
    VEngineCallback* GetCommandCallback(int32_t command) const override;
    // The answer and the value are separate because 0 is a value like any other: a property stored
    // as 0 must not look like one that was never stored.
    bool GetStoredAreaProperty(int32_t property, int32_t& value) const override;
    bool IsSaveTemplatesOnServer() const override { return fSaveTemplatesOnServer; }
    bool IsLoadTemplatesFromServer() const override { return fLoadTemplatesFromServer; }
    /// Whether the document last read from a field was of an earlier format.
    bool NeedToConvertDoc() const { return fNeedsConversion; }
    // The setting is the package's and starts on. Once StopAskingAboutConversion has run for one
    // document, it is off for documents in other areas too.
    bool AsksAboutConversion() const { return fAskAboutConversion; }
    void StopAskingAboutConversion() { fAskAboutConversion = false; }
    /// The stored area properties, by property number.
    const std::array<int32_t, kStoredPropertyCount>& GetOptionValue() const { return fStoredValues; }
    // To be looked at before the value of the same number: an unused slot in GetOptionValue reads
    // 0, just as a slot does in which 0 was stored.
    const std::array<bool, kStoredPropertyCount>& GetOptionUsed() const { return fStoredUsed; }
    /// A path whose folder doesn't exist is taken to start at the folder of the host's structure.
    static void _CheckPath(VString& path);

    // ---- Dispatch and errors (package/tbPackageDispatch.cpp)

    void DoLanguageCommand(int32_t selector, void* params, void* data) override;
    // Also called by ~tbAreaCommandContext when a command fails and its view has noted no error of
    // its own, as with a std::bad_alloc. Without that call the failure would not be tied to the
    // area it happened in.
    void SetLastErrorArea(ISheetArea* area) override;
    /// For a catch block: keeps the exception as the last error, and tells the error method or else the user.
    /// Anything but a language error counts as kFailed.
    TBLanguageErrorKind ReportCaughtError();
    /// The same, for a failure of no command's, which keeps no last error.
    void ReportCaughtFailure() noexcept override;
    /// No error's text is longer.
    static constexpr int32_t kLongestErrorText = 80;
    /// Into a text of fixed room, the memory error's text needs no memory: it was read at start-up.
    static void GetErrorText(TBLanguageErrorKind error, VString& text);
    // Returns a text of its own, which may need memory. Where memory may have run out, the
    // overload above with a text of fixed room is the one to use.
    static VText GetErrorText(TBLanguageErrorKind error);
    // Has to run while memory is still to be had, before the first failure that could ask for the
    // text; GetErrorText relies on it for the memory error.
    static void KeepMemoryErrorText();

    // ---- Off-screen areas (commands/OffscreenCommands.cpp)

    int32_t tbNewOffscreenArea();
    // An area can be asked to go while a command is still running in it. ~tbAreaCommandContext
    // therefore disposes of a retired area only when its last language call ends, and looks the
    // area up again by reference before it touches it.
    void tbDeleteOffscreenArea(AreaRef area);

    // ---- Callbacks, errors, options and interface commands (commands/CallbackCommands.cpp)

    void tbRedraw(AreaRef area);
    void tbSetEventCallBack(AreaRef area, int32_t event, const VString& method);
    VText tbGetEventCallBack(AreaRef area, int32_t event);
    void tbSetCommandCallback(AreaRef area, int32_t command, const VString& method);
    VText tbGetCommandCallBack(AreaRef area, int32_t command);
    void tbSetErrorCallback(const VString& method);
    VText tbGetErrorCallback();
    // Opening a tbAreaCommandContext clears the area's last error. The error has to be read before
    // a context is opened on the same area, or the answer would be kNone each time.
    void tbGetLastError(AreaRef area, int32_t& code, VString& message);
    // Takes no area: an option holds for the package as a whole, unlike an area property, which is
    // set for one area or stored for those to come.
    void tbSetOption(int32_t option, int32_t value);
    int32_t tbGetOption(int32_t option);
    void tbExecuteCommand(AreaRef area, int32_t command);
    void tbSetCommandStatus(AreaRef area, int32_t command, int16_t enabled);
    void tbGetCommandStatus(AreaRef area, int32_t command, int16_t& enabled, int16_t& value, VString& name);

    // ---- What formulas may reach (commands/AllowedListCommands.cpp)

    void tbSetAllowedVariables(AreaRef area, VariableBlock& names);
    // The setter and the getter take the same non-const block, so the signature doesn't show the
    // direction: the setter reads the names from it, and the getter fills it. The same goes for
    // the pairs for methods and commands below.
    void tbGetAllowedVariables(AreaRef area, VariableBlock& names);
    void tbSetAllowedMethods(AreaRef area, VariableBlock& names);
    void tbGetAllowedMethods(AreaRef area, VariableBlock& names);
    void tbSetAllowedCommands(AreaRef area, VariableBlock& commands);
    void tbGetAllowedCommands(AreaRef area, VariableBlock& commands);

    // ---- Cell values (commands/CellValueCommands.cpp)

    void tbSetCellProperty(AreaRef area, int32_t column, int32_t row, int32_t property, int32_t value);
    int32_t tbGetCellProperty(AreaRef area, int32_t column, int32_t row, int32_t property);
    int32_t tbGetCellValueKind(AreaRef area, int32_t column, int32_t row);
    void tbSetCellString(AreaRef area, int32_t column, int32_t row, const VString& value);
    VText tbGetCellString(AreaRef area, int32_t column, int32_t row);
    void tbSetCellText(AreaRef area, int32_t column, int32_t row, const VString& value);
    VText tbGetCellText(AreaRef area, int32_t column, int32_t row);
    void tbSetCellReal(AreaRef area, int32_t column, int32_t row, double value);
    double tbGetCellReal(AreaRef area, int32_t column, int32_t row);
    void tbSetCellDate(AreaRef area, int32_t column, int32_t row, const DateBlock& value);
    DateBlock tbGetCellDate(AreaRef area, int32_t column, int32_t row);
    void tbSetCellTime(AreaRef area, int32_t column, int32_t row, int32_t seconds);
    int32_t tbGetCellTime(AreaRef area, int32_t column, int32_t row);
    // A moment travels in two parts, the day in a DateBlock and the time as a number of seconds,
    // and tbGetCellDateTime gives it back in the same two parts.
    void tbSetCellDateTime(AreaRef area, int32_t column, int32_t row, const DateBlock& day, int32_t seconds);
    void tbGetCellDateTime(AreaRef area, int32_t column, int32_t row, DateBlock& day, int32_t& seconds);
    // The value comes in as a 16-bit integer, as the other flags of commands do, though
    // tbGetCellBoolean answers with a bool.
    void tbSetCellBoolean(AreaRef area, int32_t column, int32_t row, int16_t value);
    bool tbGetCellBoolean(AreaRef area, int32_t column, int32_t row);
    void tbSetCellPicture(AreaRef area, int32_t column, int32_t row, platform::Handle value);
    // The OwnedHandle passes the picture's block to the caller. The setter above takes a bare
    // Handle, whose type says nothing about who frees it, so the two must not be treated alike.
    platform::OwnedHandle tbGetCellPicture(AreaRef area, int32_t column, int32_t row);
    void tbSetCellVariable(AreaRef area, int32_t column, int32_t row, const VString& name);
    VText tbGetCellVariable(AreaRef area, int32_t column, int32_t row);
    void tbSetCellField(AreaRef area, int32_t column, int32_t row, int16_t table, int16_t field);
    void tbGetCellField(AreaRef area, int32_t column, int32_t row, int16_t& table, int16_t& field);
    void tbSetCellFormula(AreaRef area, int32_t column, int32_t row, const VString& formula);
    VText tbGetCellFormula(AreaRef area, int32_t column, int32_t row);
    void tbGetNextFreeCell(AreaRef area, int16_t direction, int32_t& column, int32_t& row);

    // ---- The selection and the current cell (commands/SelectionCommands.cpp)

    void tbScrollDocument(AreaRef area, int32_t horizontal, int32_t vertical, int16_t mode);
    void tbGetActiveCell(AreaRef area, int32_t& column, int32_t& row);
    void tbExitActiveCell(AreaRef area);
    // A handler that moves the current cell must call the context's KeepEntry first. If a person
    // is typing in column 2, row 3 and the command goes to column 5, row 1, an entry left open
    // would end up in column 5, row 1.
    void tbGoToCell(AreaRef area, int32_t column, int32_t row);
    void tbGoToNextCell(AreaRef area, int16_t direction);
    void tbGetLastActiveCell(AreaRef area, int32_t& column, int32_t& row);
    void tbSkipCell(AreaRef area);
    void tbSelectCell(AreaRef area, int32_t column, int32_t row, int16_t action);
    bool tbIsCellSelected(AreaRef area, int32_t column, int32_t row);
    void tbSelectRange(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t action);
    bool tbIsRangeSelected(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom);
    // The four blocks are read in step, one element of each for a range: 2, 3, 4 and 5 at the same
    // place stand for columns 2 to 4 and rows 3 to 5. Blocks of different lengths don't describe
    // whole ranges.
    void tbSelectRanges(AreaRef area, VariableBlock& lefts, VariableBlock& tops, VariableBlock& rights,
                        VariableBlock& bottoms, int16_t action);
    // Fills the four blocks in the same parallel form that tbSelectRanges takes, so a selection
    // can be kept and set again.
    void tbGetSelectedRanges(AreaRef area, VariableBlock& lefts, VariableBlock& tops, VariableBlock& rights,
                             VariableBlock& bottoms);
    void tbSelectColumns(AreaRef area, int32_t first, int32_t last, int16_t action);
    bool tbIsColumnSelected(AreaRef area, int32_t column);
    void tbSelectRows(AreaRef area, int32_t first, int32_t last, int16_t action);
    bool tbIsRowSelected(AreaRef area, int32_t row);
    void tbSelectAll(AreaRef area, int16_t deselect);
    bool tbIsAllSelected(AreaRef area);

    // ---- Rows, columns and blocks of cells (commands/StructureCommands.cpp)

    void tbSetTitle(AreaRef area, const VString& title);
    VText tbGetTitle(AreaRef area);
    // A change of structure ends with the context's ShowChange, which marks the view dirty. The
    // next idle event finds that mark in tbPlugIn::NeedsRepaint and repaints, so several commands
    // in a row cost one repaint.
    void tbInsertColumns(AreaRef area, int32_t column, int32_t count);
    void tbDeleteColumns(AreaRef area, int32_t column, int32_t count);
    // Takes the first and the last column, not a count. The width has 16 bits here, so 32767 is
    // the largest that can be passed, while tbGetColumnWidth answers in 32 bits.
    void tbSetColumnsWidth(AreaRef area, int32_t first, int32_t last, int16_t width);
    int32_t tbGetColumnWidth(AreaRef area, int32_t column);
    void tbSetColumnTitle(AreaRef area, int32_t column, const VString& title);
    // Writes into the caller's text, where tbGetRowTitle returns one: each handler keeps the form
    // that its command has in wire/Commands.h.
    void tbGetColumnTitle(AreaRef area, int32_t column, VString& title);
    void tbInsertRows(AreaRef area, int32_t row, int32_t count);
    void tbDeleteRows(AreaRef area, int32_t row, int32_t count);
    void tbSetRowsHeight(AreaRef area, int32_t first, int32_t last, int16_t height);
    int32_t tbGetRowHeight(AreaRef area, int32_t row);
    void tbSetRowTitle(AreaRef area, int32_t row, const VString& title);
    VText tbGetRowTitle(AreaRef area, int32_t row);
    void tbInsertCells(AreaRef area, int32_t column, int32_t row, int32_t count, int32_t mode);
    void tbDeleteCells(AreaRef area, int32_t column, int32_t row, int32_t count, int32_t mode);

    // ---- Area properties (commands/AreaPropertyCommands.cpp)

    void tbSetAreaProperty(AreaRef area, int32_t property, int32_t value);
    /// The same command with area 0: a property for the areas to come.
    void tbStoreAreaProperty(int32_t property, int32_t value);
    int32_t tbGetAreaProperty(AreaRef area, int32_t property);

    // ---- Document properties (commands/DocumentPropertyCommands.cpp)

    void tbSetDocumentProperty(AreaRef area, int32_t property, int32_t value);
    int32_t tbGetDocumentProperty(AreaRef area, int32_t property);
    void tbSetDocumentInfo(AreaRef area, const VString& title, const VString& subject, const VString& author,
                           const VString& company, const VString& note);
    // Gives back more than tbSetDocumentInfo takes: the five texts, and the moments of creation
    // and last change, each as a day and a time. The setter has no parameters for those moments.
    void tbGetDocumentInfo(AreaRef area, VString& title, VString& subject, VString& author, VString& company,
                           VString& note, DateBlock& created, int32_t& createdAt, DateBlock& modified,
                           int32_t& modifiedAt);

    // ---- Documents (commands/DocumentCommands.cpp)

    void tbFieldToArea(AreaRef area, int16_t table, int16_t field);
    void tbAreaToField(AreaRef area, int16_t table, int16_t field);
    void tbBlobToArea(AreaRef area, platform::Handle document);
    // The result owns its block. TakeBlob of the command context makes such a result from a stream
    // in memory: it takes the handle from the stream before it looks at the failure, so that the
    // block is freed when the error is thrown.
    platform::OwnedHandle tbAreaToBlob(AreaRef area);
    void tbOpenDocument(AreaRef area, const VString& path, int16_t asTemplate);
    // The two flags and the kind are plain integers that convert into each other without a word
    // from the language, so a call with asTemplate and replace exchanged still compiles.
    void tbSaveDocument(AreaRef area, const VString& path, int16_t asTemplate, int16_t replace, int32_t kind);
    void tbExportDocument(AreaRef area, const VString& path, int16_t replace, int32_t kind);
    void tbInsertSylkData(AreaRef area, platform::Handle sylk);

    // ---- The clipboard (commands/ClipboardCommands.cpp)

    void tbClear(AreaRef area, int16_t values, int16_t formulas, int16_t formats, int16_t borders);
    // The four flags choose the parts that are pasted, and keep the order values, formulas,
    // formats, borders in the clearing, cutting and pasting commands. They share one type, so a
    // changed order would go unnoticed.
    void tbPaste(AreaRef area, int16_t values, int16_t formulas, int16_t formats, int16_t borders);
    void tbCut(AreaRef area, int16_t values, int16_t formulas, int16_t formats, int16_t borders);
    // Has no flags for the parts, unlike tbCut: the choice is made when the BLOB is pasted, by the
    // flags of tbPasteFromBlob.
    platform::OwnedHandle tbCopyToBlob(AreaRef area);
    void tbPasteFromBlob(AreaRef area, platform::Handle cells, int16_t values, int16_t formulas, int16_t formats,
                         int16_t borders);

    // ---- Controls in cells (commands/ControlCommands.cpp)

    void tbSetCellControl(AreaRef area, int32_t column, int32_t row, int16_t kind, const VString& variable,
                          const VString& method, const VString& title);
    void tbGetCellControl(AreaRef area, int32_t column, int32_t row, int16_t& kind, VString& variable, VString& method,
                          VString& title);

    // ---- Linked columns (commands/LinkedColumnCommands.cpp)

    void tbAddLinkedArrayColumns(AreaRef area, VariableBlock& arrays);
    void tbInsertLinkedArrayColumns(AreaRef area, int32_t column, int32_t row, VariableBlock& arrays);
    // The tables, fields and methods are parallel blocks, an element of each for one column; the
    // master table is given once for all the columns.
    void tbAddLinkedFieldColumns(AreaRef area, int16_t masterTable, VariableBlock& tables, VariableBlock& fields,
                                 VariableBlock& methods);
    void tbInsertLinkedFieldColumns(AreaRef area, int32_t column, int32_t row, int16_t masterTable,
                                    VariableBlock& tables, VariableBlock& fields, VariableBlock& methods);
    // Takes a count where tbSelectColumns takes a last column: for columns 3 to 5, first is 3 and
    // count is 3, while a last column would be 5.
    void tbClearLinkedColumns(AreaRef area, int32_t first, int32_t count);
    void tbSynchronizeLinkedColumns(AreaRef area);

    // ---- Panes (commands/PaneCommands.cpp)

    void tbAddPaneColumn(AreaRef area, int16_t paneColumn, int16_t position, int16_t locked);
    void tbRemovePaneColumn(AreaRef area, int16_t paneColumn);
    void tbSetPaneColumnProperty(AreaRef area, int16_t paneColumn, int32_t property, int32_t value);
    int32_t tbGetPaneColumnProperty(AreaRef area, int16_t paneColumn, int32_t property);
    void tbAddPaneRow(AreaRef area, int16_t paneRow, int16_t position, int16_t locked);
    void tbRemovePaneRow(AreaRef area, int16_t paneRow);
    void tbSetPaneRowProperty(AreaRef area, int16_t paneRow, int32_t property, int32_t value);
    int32_t tbGetPaneRowProperty(AreaRef area, int16_t paneRow, int32_t property);

    // ---- Finding and replacing (commands/FindCommands.cpp)

    void tbFindOne(AreaRef area, const VString& find, int16_t inValues, int16_t whole, int32_t& column, int32_t& row);
    void tbFindAll(AreaRef area, const VString& find, int16_t inValues, int16_t whole);
    // The cell comes in by value here. In tbFindOne the same two parameters are references,
    // through which the cell found goes back to the caller, and which can then be passed on to
    // this command.
    void tbReplaceOne(AreaRef area, const VString& find, const VString& replacement, int16_t inValues, int16_t whole,
                      int32_t column, int32_t row);
    void tbReplaceAll(AreaRef area, const VString& find, const VString& replacement, int16_t inValues, int16_t whole);

    // ---- Sorting (commands/SortCommands.cpp)

    void tbSortOne(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t byColumn,
                   int32_t key, int16_t descending);
    // Several keys in place of one: the element of descending at a key's place gives the direction
    // of that key, so the two blocks belong together and must be of one length.
    void tbSortMany(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom, int16_t byColumn,
                    VariableBlock& keys, VariableBlock& descending);
    void tbSortColumn(AreaRef area, int32_t column, int32_t order);

    // ---- Style properties (commands/StyleCommands.cpp)

    void tbSetRangeProperty(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t property,
                            int32_t value);
    int32_t tbGetRangeProperty(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom,
                               int32_t property);
    // Takes a position in the list and answers with an id. The other style sheet commands want the
    // id, so a position must go through here first. The same holds for the fonts, formats and
    // filters below.
    int32_t tbGetStyleID(AreaRef area, int16_t position);
    // The style is named by its id, and the property goes through _SetStyleProperty, so a number
    // means the same here as it does for a range of cells.
    void tbSetStyleSheetProperty(AreaRef area, int32_t id, int32_t property, int32_t value);
    int32_t tbGetStyleSheetProperty(AreaRef area, int32_t id, int32_t property);
    int32_t tbGetFontID(AreaRef area, int16_t position);
    int32_t tbGetFormatID(AreaRef area, int16_t position);
    int32_t tbGetFilterID(AreaRef area, int16_t position);
    /// One numbered property of a style, for every command that takes one: raises the row's error for a bad value
    /// or number, and then leaves the style as it was.
    static void _SetStyleProperty(tbTabulon& view, tbStyle& style, int32_t property, int32_t value);
    /// The raw field, unset included.
    static int32_t _GetStyleProperty(tbTabulon& view, const tbStyle& style, int32_t property);

    // ---- Style sheets, fonts, formats and filters (commands/NamedListCommands.cpp)

    int32_t tbAddStyleSheet(AreaRef area, const VString& name);
    void tbRemoveStyleSheet(AreaRef area, int32_t id);
    int32_t tbFindStyleSheet(AreaRef area, const VString& name);
    void tbSetStyleSheetName(AreaRef area, int32_t id, const VString& name);
    VText tbGetStyleSheetName(AreaRef area, int32_t id);
    // The ids and names are parallel: the name at a place belongs to the id at the same place. The
    // lists of fonts, formats and filters below have the same form.
    void tbGetStyleSheetList(AreaRef area, VariableBlock& ids, VariableBlock& names);
    int32_t tbAddFontName(AreaRef area, const VString& name);
    void tbRemoveFontName(AreaRef area, int32_t id);
    int32_t tbFindFontName(AreaRef area, const VString& name);
    VText tbGetFontName(AreaRef area, int32_t id);
    void tbGetFontNameList(AreaRef area, VariableBlock& ids, VariableBlock& names);
    int32_t tbAddCustomFormat(AreaRef area, const VString& pattern);
    void tbRemoveCustomFormat(AreaRef area, int32_t id);
    int32_t tbFindCustomFormat(AreaRef area, const VString& pattern);
    void tbSetCustomFormatString(AreaRef area, int32_t id, const VString& pattern);
    VText tbGetCustomFormatString(AreaRef area, int32_t id);
    void tbGetCustomFormatList(AreaRef area, VariableBlock& ids, VariableBlock& patterns);
    int32_t tbAddInputFilter(AreaRef area, const VString& filter);
    void tbRemoveInputFilter(AreaRef area, int32_t id);
    int32_t tbFindInputFilter(AreaRef area, const VString& filter);
    void tbSetInputFilterString(AreaRef area, int32_t id, const VString& filter);
    VText tbGetInputFilterString(AreaRef area, int32_t id);
    void tbGetInputFilterList(AreaRef area, VariableBlock& ids, VariableBlock& filters);

    // ---- Colours (commands/ColorCommands.cpp)

    int32_t tbRGBToColor(int16_t red, int16_t green, int16_t blue);
    void tbColorToRGB(int32_t colour, int16_t& red, int16_t& green, int16_t& blue);
    int32_t tbColorToIndex(int32_t colour);
    // The command's index is signed and that of _IndexToColor is unsigned. A -1 passed on there
    // arrives as 65535, so a negative index shows as one that is too large, not as one below 0.
    int32_t tbIndexToColor(int16_t index);
    /// The colour of an entry of the index palette; kFailed when the palette has no such entry.
    static int32_t _IndexToColor(uint16_t index);
    /// The nearest entry, the lowest among equals; 0 without a palette.
    static uint16_t _ColorToIndex(int32_t colour);

    // ---- Printing (commands/PrintCommands.cpp)

    void tbPrint(AreaRef area);
    void tbPrintFormulas(AreaRef area);
    void tbSetPrintHeader(AreaRef area, int32_t position, const VString& header);
    VText tbGetPrintHeader(AreaRef area, int32_t position);
    // The number is a reference although this is a setter, so an assignment to it in the handler
    // reaches the caller's parameter. The name is const and can't be changed that way.
    void tbSetPrintProperty(AreaRef area, int32_t property, int32_t& value, const VString& name);
    // Answers in two ways: a number as the result, and a text through name.
    int32_t tbGetPrintProperty(AreaRef area, int32_t property, VString& name);
    platform::OwnedHandle tbPrintSettingsToBlob(AreaRef area);
    void tbBlobToPrintSettings(AreaRef area, platform::Handle settings);

    // ---- Arrays, fields and reports (commands/ArrayCommands.cpp)

    void tbArrayToCells(AreaRef area, int16_t down, int32_t column, int32_t row, int16_t convert,
                        VariableBlock& values);
    void tbCellsToArray(AreaRef area, int16_t down, int32_t column, int32_t row, VariableBlock& values, int32_t count);
    void tbFieldToCells(AreaRef area, int16_t down, int32_t column, int32_t row, int16_t plain, int16_t masterTable,
                        int16_t table, int16_t field);
    // The blocks hold one element for each field, with its column, row, table and so on at the
    // same place. The direction and the master table are given once and hold for all the fields.
    void tbFieldsToCells(AreaRef area, int16_t down, VariableBlock& columns, VariableBlock& rows, VariableBlock& plain,
                         int16_t masterTable, VariableBlock& tables, VariableBlock& fields);
    void tbReportOne(AreaRef area, int32_t column, int32_t row, int32_t masterTable, int32_t breakTable,
                     int32_t breakField, int32_t statistic, int32_t table, int32_t field, int32_t insert, int32_t show,
                     const VString& title);
    // Like tbReportOne, but with the statistic, table and field as parallel blocks, so that one
    // report can hold several figures. The break and the title are still given once.
    void tbReportMany(AreaRef area, int32_t column, int32_t row, int32_t masterTable, int32_t breakTable,
                      int32_t breakField, VariableBlock& statistics, VariableBlock& tables, VariableBlock& fields,
                      int32_t insert, int32_t show, const VString& title);

    // ---- Borders (commands/BorderCommands.cpp)

    void tbSetRangeBorder(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void tbSetBordersStyle(AreaRef area, int32_t edges, int32_t style, int32_t colour);
    void tbGetBorderStyle(AreaRef area, int32_t edge, int32_t& style, int32_t& colour);

    // ---- Pictures (commands/PictureCommands.cpp)

    int32_t tbAddPicture(AreaRef area, platform::Handle image, const VString& expression, int16_t table, int16_t field);
    void tbRemovePicture(AreaRef area, int32_t number);
    platform::OwnedHandle tbGetPicture(AreaRef area, int32_t number);
    void tbSetPictureProperty(AreaRef area, int32_t number, int32_t property, int32_t value);
    int32_t tbGetPictureProperty(AreaRef area, int32_t number, int32_t property);
    // The caller owns the picture that comes back. It is made from a range of cells, and is not
    // one of the numbered pictures that tbGetPicture reads.
    platform::OwnedHandle tbCreatePicture(AreaRef area, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                          int16_t toLastCell);

    // ---- Drag and drop (commands/DragCommands.cpp)

    void tbSetDragSignatures(AreaRef area, VariableBlock& signatures);
    void tbGetDragSignatures(AreaRef area, VariableBlock& signatures);
    void tbSetDropSignatures(AreaRef area, VariableBlock& signatures);
    void tbGetDropSignatures(AreaRef area, VariableBlock& signatures);
    int32_t tbGetDropInfo(AreaRef area, int32_t selector);
    void tbGetDragSource(AreaRef area, PointerBlock& source, VariableBlock& signatures);
    void tbGetDropTarget(AreaRef area, PointerBlock& target);

    // ---- Cell names (commands/CellNameCommands.cpp)

    void tbSetCellName(AreaRef area, int32_t column, int32_t row, const VString& name, int32_t mode);
    VText tbGetCellName(AreaRef area, int32_t column, int32_t row);
    // The three blocks go together: the column and row at a place are the cell that bears the name
    // at the same place.
    void tbGetCellNames(AreaRef area, VariableBlock& columns, VariableBlock& rows, VariableBlock& names);

    /// The handler of a language command; null for a number that no handler answers.
    static const struct LanguageCommand* FindLanguageCommand(int32_t number);

private:
    /// Through the error method when there is one, or else in an alert; with whatever memory is left.
    void TellError(TBLanguageErrorKind error, AreaRef area) noexcept;
    /// Null when the band prints none.
    static tbPlugIn* GetPrintedArea(VFrame& band);
    /// Command 5 with area 0 stores a property for the areas to come. Inline, so that it exists only once bound.
    void SetOrStoreAreaProperty(AreaRef area, int32_t property, int32_t value)
    {
        // Area 0 is no area, so it is told apart before any lookup, which would fail for it. With
        // area 0, property 5 and value 1 the value is stored for areas to come; with area 7 it is
        // set in that area alone.
        if (area == 0)
            tbStoreAreaProperty(property, value);
        else
            tbSetAreaProperty(area, property, value);
    }

    // One slot for an event, owned here. An empty slot means that no method is set for all areas,
    // and gives a null answer.
    std::array<std::unique_ptr<VEngineCallback>, kEventCount> fEventCallbacks;
    // Keyed by the command's number. A lookup has to use find: operator[] would add an empty entry
    // for a number that is merely asked about, and can't be called from the const
    // GetCommandCallback.
    std::map<int32_t, std::unique_ptr<VEngineCallback>> fCommandCallbacks;
    // Empty means that TellError shows an alert instead of calling a method.
    std::unique_ptr<VEngineCallback> fErrorCallback;
    TBLanguageErrorKind fLastError = TBLanguageErrorKind::kNone;
    // Kept as a reference and not as a pointer: the area may be closed before anyone asks for the
    // error, and a lookup by reference then finds nothing, where a pointer would dangle.
    AreaRef fLastErrorArea = 0;
    /// The screen or off-screen area that the last lookup found, and its frame.
    mutable AreaRef fLastArea = 0;
    // Mutable, so that the const GetPlugIn can renew what it remembers. The pointers own nothing,
    // and an area may be closed between two lookups, so they hold only while the reference still
    // leads to this same frame.
    mutable const VFrame* fLastFrame = nullptr;
    // Belongs to fLastArea and fLastFrame: the three must be changed together, or a lookup could
    // answer with the plug-in of another area.
    mutable tbPlugIn* fLastPlugIn = nullptr;

    bool fSaveTemplatesOnServer = true;
    bool fLoadTemplatesFromServer = true;
    bool fAskAboutConversion = true;
    // One flag for the package, not one for each document: the next read from a field may change
    // it, so NeedToConvertDoc has to be asked right after the read it is about.
    bool fNeedsConversion = false;
    // The two counts start unset, so the package has no defaults of its own to offer until both
    // have been given.
    int32_t fDefaultColumnCount = kUnsetCount;
    int32_t fDefaultRowCount = kUnsetCount;
    int16_t fMinimumAreaWidth = 150;
    int16_t fMinimumAreaHeight = 100;
    // Shared by the areas, so that new documents in two areas get different numbers.
    int32_t fNewDocumentCount = 0;
    // The braces matter: without them the elements would start with indeterminate values, and
    // properties that nobody stored could pass for stored ones. Storing 0 for property 7 sets
    // element 7 here to true, though its value in fStoredValues looks unchanged.
    std::array<bool, kStoredPropertyCount> fStoredUsed{};
    // An element has a meaning only while the one of the same number in fStoredUsed is true, so
    // the two arrays must be written together.
    std::array<int32_t, kStoredPropertyCount> fStoredValues{};
};
