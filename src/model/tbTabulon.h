// The spreadsheet: at once the document and its grid view.
//
// This header is a table of contents. Each section is one topic, and names the source that defines it. Columns and
// rows count from 1. Operations trust their arguments: what comes from outside goes through the checks first.
#pragma once

#include "core/utilities/KeyCode.h"
#include "core/utilities/StdColor.h"
#include "core/values/VValue.h"
#include "graphics/painters/PaintTypes.h"
#include "gridview/VCellView.h"
#include "model/LanguageError.h"
#include "model/OnDemand.h"
#include "model/ranges/tbRange.h"
#include "model/tbDragDropInfo.h"
#include "model/undo/tbUndoMgr.h"
#include "ui/drag/DragTypes.h"
#include "wire/Arguments.h"
#include "wire/DropInfoBlock.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <vector>

class ISheetArea;
class VArrayLong;
class VDragDropProperties;
class VScrolledView;
class VArrayString;
class VArrayValue;
class VArrayWord;
class VEngineCallback;
class VEngineReport;
class VEngineObject;
class VFile;
class VImageData;
class VPictData;
class VPrintSession;
class VMultiArraySort;
class VStream;
namespace wire {
enum class EngineVarRange : int32_t;
}
using wire::EngineVarRange;

class tbCellData;
class tbCellLinked;
class tbCellNameList;
class tbColHeader;
class tbDocInfo;
class tbHeader;
class tbRangeList;
struct tbCellPaint;

class tbCustomFormatList;
class tbFontNameList;
class tbFormat;
class tbInputFilterList;
class tbRangeStyleList;
class tbStyle;
class tbStyleSheetList;
struct tbStyleCell;
template <class T>
class VArrayListOf;

class tbBorder;
class tbEdge;
class tbEdgeList;
class tbPicture;
class tbPictureList;

class tbLinkedColumn;
class tbLinkedRange;
struct tbLinkedRangeState;

class tbDependencyManager;

class VTextEditor;
class tbEditBox;
class tbInputBox;
class tbInputEditor;
class tbPrintSettings;
struct tbPrintRequest;
class PrintPages;
class tbReplaceStyle;
class tbReplaceText;
class tbSearchStyle;
class tbSearchText;

class tbTabulon : public VCellView {
public:
    static constexpr OSType kKind = FourCC("TABR");

    // ---- Life (model/document/tbTabulon.cpp)

    /// `area` is the parent in its role as area object.
    tbTabulon(VView* parent, ISheetArea* area);
    ~tbTabulon() override;

    /// Sets an empty sheet up, when the selector is a spreadsheet's.
    void InitView(int32_t selector);
    /// Leaves a document without cells, rows or columns. The default styles and the settings stay.
    void ClearView();

    OSType GetKind() const override { return kKind; }
    ISheetArea* GetPlugIn() const { return fArea; }
    bool IsTabulon() const;
    /// No area emulates the earlier product.
    bool IsQxNuma() const { return false; }
    void SetLanguageCall(bool entering);

    bool IsDirtyDocument() const { return fDirtyDocument; }
    void SetDirtyDocument(bool dirty) { fDirtyDocument = dirty; }
    /// The area repaints at its next idle.
    void CheckRedraw() { SetDirty(true); }

    tbDocInfo& GetDocInfo() const { return *fDocInfo; }
    void SetDocInfo(const tbDocInfo& info);
    tbRangeList& GetExportRanges() const { return *fExportRanges; }
    VFile* GetCurrentFile() const { return fCurrentFile.get(); }
    void SetCurrentFile(std::unique_ptr<VFile> file);
    VEngineReport* GetReport() const { return fReport.get(); }
    void SetReport(std::unique_ptr<VEngineReport> report);

    // ---- Checks and extents (model/document/tbTabulonChecks.cpp)

    /// Keeps the code as the last error, and throws it unless it is kNone.
    void ThrowError(TBLanguageErrorKind error);
    /// Refuses a command of the menus, the tool bars or the keys that would change nothing: a language call that runs
    /// it fails with the code, and a person is told why, in the code's text or in that item of kSheetMessages. Returns
    /// only to a person.
    void ReportRefusal(TBLanguageErrorKind error, int16_t message = 0);
    TBLanguageErrorKind GetLastError() const { return fLastError; }
    /// Keeps a failure that reached the package without passing through ThrowError, a want of memory among them.
    void KeepError(TBLanguageErrorKind error) { fLastError = error; }
    /// All but CheckCell accept kOpenBound as a far bound.
    void CheckColumn(int32_t column);
    void CheckRow(int32_t row);
    void CheckCell(int32_t column, int32_t row);
    void CheckRange(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void CheckTabulon();
    /// Refuses, with the out-of-memory error, a change that would store this many more cells than the process has
    /// room for, when the data that they hold takes `heldBytes` more in all.
    void CheckRoomForCells(int64_t cells, double heldBytes = 0);
    /// What a copy of this cell data holds beyond the cell itself: a text's characters as they are kept in memory, and
    /// for other content the bytes of its stored form.
    static int64_t HeldBytes(const tbCellData& data);
    /// The same for a change that gives this many columns or rows a size or a visibility of their own, or an undo
    /// record each.
    void CheckRoomForLines(int64_t lines);
    /// Whether this many more columns or rows keep the sheet within the largest that it can be.
    bool HasRoomForLines(bool columns, int64_t count) const;

    tbRange GetSheetRange() const;
    /// The largest column and the largest row with content, the linked range included; false when there is none.
    bool GetLastValuedCell(int32_t& column, int32_t& row, const VCellRange* range = nullptr) const;
    /// Pictures and borders count too.
    bool GetLastPrintableCell(int32_t& column, int32_t& row, const VCellRange* range = nullptr) const;
    /// The same, but the borders over whole columns, whole rows or the whole sheet, which reach its last column or
    /// row, only give the look of the cells and don't count; false when nothing else does.
    bool GetLastUsedCell(int32_t& column, int32_t& row) const;
    /// The bounds of the range's values; (column count, row count, 1, 1) when it has none.
    tbRange GetEffectiveRange(const tbRange& range);

    // ---- Settings (model/document/tbTabulonSettings.cpp)

    bool IsGridVisible() const { return fGridVisible; }
    void SetGridVisible(bool visible) { fGridVisible = visible; }
    bool IsHGridVisible() const { return fHGridVisible; }
    void SetHGridVisible(bool visible) { fHGridVisible = visible; }
    bool IsVGridVisible() const { return fVGridVisible; }
    void SetVGridVisible(bool visible) { fVGridVisible = visible; }
    RGBLong GetHGridColor() const { return fHGridColor; }
    void SetHGridColor(RGBLong color, RedrawMode mode);
    RGBLong GetVGridColor() const { return fVGridColor; }
    void SetVGridColor(RGBLong color, RedrawMode mode);
    PatternStyle GetHGridPattern() const { return fHGridPattern; }
    void SetHGridPattern(PatternStyle pattern) { fHGridPattern = pattern; }
    PatternStyle GetVGridPattern() const { return fVGridPattern; }
    void SetVGridPattern(PatternStyle pattern) { fVGridPattern = pattern; }

    /// These ask for a repaint.
    bool IsGraphicsVisible() const { return fGraphicsVisible; }
    void SetGraphicsVisible(bool visible);
    void ToggleGraphicsVisible() { SetGraphicsVisible(!fGraphicsVisible); }
    bool IsRefsVisible() const { return fRefsVisible; }
    void SetRefsVisible(bool visible);
    void ToggleRefsVisible() { SetRefsVisible(!fRefsVisible); }
    bool IsPageBreaksVisible() const { return fPageBreaksVisible; }
    void TogglePageBreaks();

    /// A change of these modifies the document.
    TBCarriageReturn GetInputCR() const { return fInputCR; }
    void SetInputCR(TBCarriageReturn mode);
    TBArrowKeys GetInputAK() const { return fInputAK; }
    void SetInputAK(TBArrowKeys mode);
    TBEnterKey GetInputEK() const { return fInputEK; }
    void SetInputEK(TBEnterKey mode);
    int32_t GetInputTrigger() const { return fInputTrigger; }
    void SetInputTrigger(int32_t triggers);
    int32_t GetDragTrigger() const { return fDragTrigger; }
    void SetDragTrigger(int32_t triggers);
    int32_t GetSelectionTrigger() const { return fSelectionTrigger; }
    void SetSelectionTrigger(int32_t triggers);

    TBDropBehaviour GetDropBehaviour() const { return fDropBehaviour; }
    void SetDropBehaviour(TBDropBehaviour behaviour) { fDropBehaviour = behaviour; }
    int32_t GetAllowedDrags() const { return fAllowedDrags; }
    void SetAllowedDrags(int32_t drags) { fAllowedDrags = drags; }
    TBHeaderSort GetHeaderSort() const { return fHeaderSort; }
    void SetHeaderSort(TBHeaderSort sort) { fHeaderSort = sort; }
    const tbCopyOptions& GetCopyOptions() const { return fCopyOptions; }
    void SetCopyOptions(const tbCopyOptions& options) { fCopyOptions = options; }
    bool GetConfirmModifs() const { return fConfirmModifs; }
    void SetConfirmModifs(bool confirm) { fConfirmModifs = confirm; }
    bool GetCellStyleMoveWithData() const { return fCellStyleMoveWithData; }
    void SetCellStyleMoveWithData(bool moves) { fCellStyleMoveWithData = moves; }
    bool GetRowStyleMoveWithData() const { return fRowStyleMoveWithData; }
    void SetRowStyleMoveWithData(bool moves) { fRowStyleMoveWithData = moves; }
    bool GetNoRedraw() const { return fNoRedraw; }
    void SetNoRedraw(bool noRedraw) { fNoRedraw = noRedraw; }
    bool IsDisplayHeaderSize() const { return fDisplayHeaderSize; }
    bool IsSelectionHilitedWithoutFocus() const { return fHiliteWithoutFocus; }
    void SetHiliteSelectionWithoutFocus(bool hilite) { fHiliteWithoutFocus = hilite; }

    /// While external calls are off, only what these lists hold is allowed; a missing list allows nothing.
    bool GetNoExternalCall() const { return fNoExternalCall; }
    /// The lists below, and this, mark the formulas that read the host, which they may refuse or allow.
    void SetNoExternalCall(bool restricted);
    bool IsAllowedCommands(int16_t command) const;
    bool IsAllowedMethods(int16_t method) const;
    bool IsAllowedVariables(const VString& name) const;
    VArrayWord* GetAllowedCommands() const { return fAllowedCommands.get(); }
    VArrayWord* GetAllowedMethods() const { return fAllowedMethods.get(); }
    VArrayString* GetAllowedVariables() const { return fAllowedVariables.get(); }
    void SetAllowedCommands(std::unique_ptr<VArrayWord> commands);
    void SetAllowedMethods(std::unique_ptr<VArrayWord> methods);
    void SetAllowedVariables(std::unique_ptr<VArrayString> names);

    // ---- What the document may reach in the host (model/document/tbTabulonHostAccess.cpp). Every road by which
    // the document's content reaches the host asks here, before the host is called: formulas, variable cells,
    // pictures, controls and linked columns. Only a native area with external calls off restricts.
    bool IsRestrictingHost() const;
    bool MayCallMethod(const VString& method) const;
    /// The name without its scope mark.
    bool MayUseVariable(const VString& name, EngineVarRange range) const;
    bool MayRunCommand(int16_t command) const;
    /// A whole line of the host's language, which the area can't take apart: only the bare name of an allowed
    /// command, method or variable passes.
    bool MayEvaluate(const VString& line) const;
    /// A stored reference: a field passes, an expression as a line.
    bool MayEvaluate(const VEngineObject& source) const;
    /// Another area, by the name of the host variable that holds it.
    bool MayReadArea(const VString& publicName) const;
    /// What a cell shows in place of what it may not reach, as a refused formula does.
    static void GetRefusalText(VString& text);

    // ---- Cell values (model/cells/tbTabulonValues.cpp)

    tbCellData* GetCellData(int32_t column, int32_t row) const;
    /// Null without a value. Both read the linked range too, and compute a formula that needs it.
    std::unique_ptr<VValue> GetCellValue(int32_t column, int32_t row);
    bool GetCellReal(double& real, int32_t column, int32_t row);

    /// Enters a value as the user would, with undo, events and recomputation; null empties the cell. A linked cell
    /// passes it on to the host. False when a variable is not allowed, and when the host would not take the value:
    /// then nothing changes and the user is told, or a language call fails with the reason.
    bool SetCellValue(int32_t column, int32_t row, std::unique_ptr<VValue> value, bool forceText = false);
    /// Why the host would not take the value into the linked cell; kNone for a cell that is not linked.
    TBLanguageErrorKind CheckHostEntry(int32_t column, int32_t row, const VValue* value);
    /// Tells the user why an entry was refused and answers false; in a language call, fails with the error instead.
    bool RefuseEntry(TBLanguageErrorKind error);
    /// Whether the cell's format keeps every entry as a text.
    bool IsTextForced(int32_t column, int32_t row) const;
    bool SetCurrentCellFromInput(std::unique_ptr<VValue> value);
    /// Both answer false for a cell of the linked range.
    bool SetCellVariable(int32_t column, int32_t row, const VString& name);
    bool SetCellField(int32_t column, int32_t row, int16_t table, int16_t field);

    /// What entering the value gives: a formula, a constant, or null for nothing.
    std::unique_ptr<tbCellData> ConvertValueToCellData(int32_t column, int32_t row, std::unique_ptr<VValue> value,
                                                       bool forceText);
    /// Only stores: no undo, event or recomputation. Data without a style takes that of the data it replaces; null
    /// removes the cell with its style.
    void SetCellData(int32_t column, int32_t row, std::unique_ptr<tbCellData> data);
    /// The same for a place that the caller knows to hold no cell, as a reader may: the place is not looked up.
    void SetCellDataInEmptyPlace(int32_t column, int32_t row, std::unique_ptr<tbCellData> data);
    /// The same without passing the style on. Hands the old data over. Without the memory to place the data, it
    /// throws and the data is still the caller's; a failure after that leaves the data in place.
    std::unique_ptr<tbCellData> ExchangeCellData(int32_t column, int32_t row, std::unique_ptr<tbCellData>&& data);
    /// Exchanges the data of two cells, with their own styles, as taking one out and putting both back would.
    void SwapCellData(tbCell first, tbCell second);
    /// Stores the data under the cell's present style, with the event and recomputation of an entry, but no undo.
    void ReplaceCellContent(int32_t column, int32_t row, std::unique_ptr<tbCellData> data);

    /// The field and variable cells of the grid, in the order of their arrival.
    const std::vector<tbCellLinked*>& GetLinkedCells() const { return fLinkedCells; }
    void AddLinkedCell(tbCellLinked* cell);
    void RemoveLinkedCell(tbCellLinked* cell);

    // ---- Headers (model/cells/tbTabulonHeaders.cpp)

    /// Null while the row or column has no header cell.
    tbHeader* FindRowHeader(int32_t row) const;
    tbColHeader* FindColHeader(int32_t column) const;
    tbHeader& AddRowHeader(int32_t row);
    tbColHeader& AddColHeader(int32_t column);
    /// The title, or else the number or the letters.
    void GetRowHeaderTitle(int32_t row, VString& title) const;
    void GetColHeaderTitle(int32_t column, VString& title, bool& autoSort) const;
    /// Both keep a copy; null takes the title away.
    void SetRowHeaderTitle(int32_t row, const VString* title);
    void SetColHeaderTitle(int32_t column, const VString* title, bool autoSort);
    /// What the row headers are fitted to: eight nines, or as many as the sheet's row count has digits.
    void GetWidestRowNumber(VString& number) const;
    /// Widens the row headers when the numbers of the rows need more room than they have; nothing narrows them.
    void FitRowHeadersToCount();
    std::unique_ptr<VCell> DoCreateColFooterVCell() override { return DoCreateVCell(); }
    std::unique_ptr<VCell> DoCreateRowHeaderVCell() override;
    std::unique_ptr<VCell> DoCreateColHeaderVCell() override;
    /// The cell that a control is attached to.
    std::unique_ptr<VCell> DoCreateVCell() override;

    // ---- Cell names (model/names/tbTabulonNames.cpp)

    tbCellNameList& GetCellNamesList() const { return *fCellNames; }
    void SetCellNamesList(const tbCellNameList& names);
    /// Adds a name, with undo. One that is taken stays with its cell.
    void SetCellName(int32_t column, int32_t row, const VString& name);
    void DeleteNthCellName(int32_t position);
    bool GetCellName(int32_t column, int32_t row, VString& name) const;
    void GetCellNames(VArrayString& names, VArrayLong& columns, VArrayLong& rows) const;
    bool FindNamedCell(const VString& name, int32_t& column, int32_t& row) const;

    // ---- Event callbacks (model/document/tbTabulonEvents.cpp)

    /// An empty name stands for no method.
    void SetEventCallback(TBEvent event, const VString& method);
    void GetEventCallback(TBEvent event, VString& method) const;
    /// Runs the area's method, or else the package's. True when it says that it has handled the event.
    bool CallEventCallBack(TBEvent event, int32_t column, int32_t row, char16_t character = 0, KeyCode key = kKeyNone);
    /// Queues a cell, except during a language call. With `unique`, only if it isn't queued yet.
    void SetCellValueChanged(int32_t column, int32_t row, bool unique);
    /// For kValueChanged: raises it for each queued cell, by column and row.
    void CallEventCallBack(TBEvent event);
    /// A switch for the key handling; running a method doesn't look at it.
    bool IsEventCallBackAllowed(TBEvent event) const { return !fEventsRefused.at(static_cast<size_t>(event)); }
    void AllowEventCallBack(TBEvent event, bool allowed) { fEventsRefused.at(static_cast<size_t>(event)) = !allowed; }

    // ---- Undo (model/undo/tbTabulonUndo.cpp)

    /// Makes the action from this view and the arguments, unless nothing is being recorded.
    template <class Action, class... Arguments>
    void RecordUndo(Arguments&&... arguments)
    {
        if (!IsIgnoring())
            AddUndo(std::make_unique<Action>(*this, std::forward<Arguments>(arguments)...));
    }
    void AddUndo(std::unique_ptr<tbUndo> action) { fUndo.AddUndo(std::move(action)); }
    tbUndoMgr& GetUndoManager() { return fUndo; }
    /// For a scope, prefer StUndoGroup and StIgnoreUndo.
    void StartGroupingUndo(TBUndoName name) { fUndo.StartGrouping(name); }
    void StopGroupingUndo() { fUndo.StopGrouping(); }
    void StartIgnoring() { fUndo.StartIgnoring(); }
    void StopIgnoring() { fUndo.StopIgnoring(); }
    bool IsIgnoring() const { return fUndo.IsIgnoring(); }
    void DoUndo();
    void DoRedo();
    void UpdateUndoCommands(RedrawMode mode) { fUndo.UpdateUndoCommands(*this, mode); }
    bool CanHandleUndoRedo() const override { return true; }
    void GetUndoString(VString& text) const override { fUndo.GetUndoString(text); }
    void GetRedoString(VString& text) const override { fUndo.GetRedoString(text); }

    // ---- Styles and their resolution (model/styles/tbTabulonStyles.cpp)

    const tbStyle& GetDefaultStyle() const { return *fDefaultStyle; }
    const tbStyle& GetHeaderStyle() const { return *fHeaderStyle; }
    const tbStyle& GetPrinterStyle() const;
    void SetDefaultStyle(const tbStyle& style);
    void SetHeaderStyle(const tbStyle& style);
    void SetPrinterStyle(const tbStyle& style);
    /// Empty and 0 without the resource.
    static void GetDefaultStyleFontFromRessource(VString& name, uint8_t& size);

    /// The first of these to set a field gives it: the cell's own style, its range style, their style sheet, and
    /// `withDefaults` the default style, or the header style for column or row -1.
    void GetCellStyle(tbStyle& style, int32_t column, int32_t row, bool withDefaults) const;
    /// The same for a cell inside the grid that the caller has looked up: `data` is what GetCellData gives for it.
    void GetCellStyle(tbStyle& style, const tbCellData* data, int32_t column, int32_t row, bool withDefaults) const;
    /// Completes a cell's or a range's style as GetCellStyle does: with its style sheet, then the default style.
    void CompleteCellStyle(tbStyle& style) const;
    /// What the cell shows; the second for a caller that has resolved the style.
    void GetCellString(VString& text, int32_t column, int32_t row);
    void _GetCellString(VString& text, const tbStyle& style, int32_t column, int32_t row);

    // ---- Styles of ranges (model/styles/tbTabulonRangeStyles.cpp). Undo and the modified mark are the caller's.

    tbRangeStyleList& GetRangeStyleList() const { return *fRangeStyles; }
    void SetRangeStyleList(const tbRangeStyleList& list);
    /// Lays the fields that are set over the range: a few cells get own styles, more a range style. `loading` is for
    /// the earlier product's documents, and leaves the own styles under a large range alone.
    void AddRangeStyle(const tbRange& range, const tbStyle& style);
    void AddRangeStyle(const tbRange& range, tbStyleObject* style, bool loading);
    /// Unsets the fields of a tbStyle::Mask in the range styles; the cells' own styles stay.
    void ClearRangeStyle(const tbRange& range, uint16_t mask);
    /// False, and the style stays, when no range style holds the cell and the default isn't asked for.
    bool GetCellRangeStyle(tbStyle& style, int32_t column, int32_t row, bool withDefault) const;

    /// Folds the styles of the range's cells into `common`, unsetting what differs; `first` is true until one has
    /// been folded. True when nothing is left in common.
    bool GetRangeStyle(const tbRange& range, tbStyle& common, bool& first, bool withDefault) const;
    /// The same for a range that lies under one range style, `base`, or under none.
    bool GetCellsStyle(const tbRange& range, const tbStyle* base, tbStyle& common, bool& first, bool withDefault) const;

    /// Appends every own style, column by column.
    void GetAllCellStyles(VArrayListOf<tbStyleCell>& cells) const;
    /// These become the only own styles.
    void ApplyAllCellStyles(const VArrayListOf<tbStyleCell>& cells);
    /// Makes a cell for the style where there is none, and drops a cell that null leaves with nothing.
    void SetOwnStyle(int32_t column, int32_t row, tbStyleObject* style);

    // ---- Style sheets, formats, fonts and filters (model/styles/tbTabulonStyleLists.cpp)
    //
    // Adding a text that is there answers its id. An unknown id changes nothing, and answers false. A deleted id stays
    // in the styles that use it. Replacing a list, and deleting a format or a font, modify the document.

    tbStyleSheetList& GetStyleSheetList() const { return *fStyleSheets; }
    void SetStyleSheetList(const tbStyleSheetList& list);
    uint16_t AddStyleSheet(const VString& name);
    /// kIDUnset for none.
    uint16_t FindStyleSheet(const VString& name) const;
    bool FindStyleSheet(uint16_t id) const;
    void DeleteStyleSheet(uint16_t id);
    bool GetStyleSheetName(uint16_t id, VString& name) const;
    void SetStyleSheetName(uint16_t id, const VString& name);
    /// These two also know kDefaultStyleID, kHeaderStyleID and kPrinterStyleID.
    bool GetStyleSheetStyle(uint16_t id, tbStyle& style) const;
    void SetStyleSheetStyle(uint16_t id, const tbStyle& style);
    void GetStyleSheets(VArrayString& names, VArrayValue* ids = nullptr) const;
    /// 0 for a position outside the list.
    uint16_t GetStyleSheetID(int32_t position) const;
    /// Refreshes the choices of the area's style sheet command.
    void UpdateStyleSheetList();

    tbCustomFormatList& GetCustomFormatList() const { return *fCustomFormats; }
    void SetCustomFormatList(const tbCustomFormatList& list);
    uint16_t AddCustomFormat(const VString& pattern);
    /// 0 for none, as for fonts and filters.
    uint16_t FindCustomFormat(const VString& pattern) const;
    bool FindCustomFormat(uint16_t id) const;
    /// Empties the pattern for an unknown id, where GetCustomFormatString leaves it.
    bool FindCustomFormat(uint16_t id, VString& pattern) const;
    bool GetCustomFormatString(uint16_t id, VString& pattern) const;
    void SetCustomFormatString(uint16_t id, const VString& pattern);
    void DeleteCustomFormat(uint16_t id);
    void GetCustomFormats(VArrayString& patterns, VArrayValue* ids = nullptr) const;
    /// Turns another document's custom format ids into this one's, adding the patterns that are new.
    void _PasteAndResolveCustomFormat(const tbCustomFormatList& source, tbFormat& format);

    tbFontNameList& GetFontNameList() const { return *fFontNames; }
    void SetFontNameList(const tbFontNameList& list);
    uint16_t AddFontName(const VString& name);
    uint16_t AddMacFont(uint16_t number);
    uint16_t FindFontName(const VString& name) const;
    bool FindFontName(uint16_t id) const;
    /// Empties the name for an unknown id, where GetFontName leaves it.
    bool FindFontName(uint16_t id, VString& name) const;
    bool GetFontName(uint16_t id, VString& name) const;
    void GetFontNames(VArrayString& names, VArrayValue* ids = nullptr) const;
    void DeleteFontName(uint16_t id);

    tbInputFilterList& GetInputFilterList() const { return *fInputFilters; }
    void SetInputFilterList(const tbInputFilterList& list);
    uint16_t AddInputFilter(const VString& filter);
    uint16_t FindInputFilter(const VString& filter) const;
    bool FindInputFilter(uint16_t id) const;
    bool GetInputFilterString(uint16_t id, VString& filter) const;
    void SetInputFilterString(uint16_t id, const VString& filter);
    void GetInputFilters(VArrayString& filters, VArrayValue* ids = nullptr) const;
    void DeleteInputFilter(uint16_t id);

    // ---- The formatting held aside, to be laid back whole (model/undo/BlockSnapshot.cpp)

    /// Copies of the default, header and print styles and of the lists of formats, fonts, filters, style sheets and
    /// range styles.
    struct Formatting {
        std::unique_ptr<tbStyle> defaultStyle;
        std::unique_ptr<tbStyle> headerStyle;
        std::unique_ptr<tbStyle> printerStyle;
        std::unique_ptr<tbCustomFormatList> formats;
        std::unique_ptr<tbFontNameList> fonts;
        std::unique_ptr<tbInputFilterList> filters;
        std::unique_ptr<tbStyleSheetList> sheets;
        std::unique_ptr<tbRangeStyleList> rangeStyles;
    };
    /// Without the range styles when not asked for: those are left alone when exchanged.
    Formatting CopyFormatting(bool rangeStyles) const;
    /// The document takes the formatting and hands over its own, which needs no memory; what is null stays as it is.
    /// The caller then announces the change, with UpdateStyleSheetList among others.
    void ExchangeFormatting(Formatting& formatting) noexcept;

    // ---- Borders (model/borders/tbTabulonBorders.cpp)

    tbEdgeList& GetEdgeList() const;
    /// This and the two that apply a border modify the document and ask for a repaint.
    void SetEdgeList(const tbEdgeList& edges);
    /// The range is cut to the sheet. No undo.
    void AddRangeBorder(const VCellRange& range, const tbBorder& border);
    /// The border becomes the last border.
    void SetSelectedCellsBorder(const tbBorder& border, bool withUndo);
    void GetBorder(int32_t column, int32_t row, tbEdge& top, tbEdge& left) const;
    /// Edges in which the selected cells differ are unset.
    void GetSelectedCellsBorder(tbBorder& common) const;
    /// What was last chosen, by the user or by a command.
    const tbBorder& GetLastBorder() const;
    void SetLastBorder(const tbBorder& border);
    const tbEdge& GetLastEdge() const;
    void SetLastEdge(const tbEdge& edge);

    // ---- Floating pictures (model/pictures/tbTabulonPictures.cpp)

    tbPictureList& GetPictureList() const;
    /// Both put a new picture on top of the others, and answer its position.
    int32_t PasteImage(int32_t column, int32_t row, std::unique_ptr<VImageData> image);
    int32_t PasteImage(int32_t column, int32_t row, std::unique_ptr<VEngineObject> source);
    /// False when there is no such position.
    bool DeleteNthPicture(int32_t position);
    /// Modifies the document and asks for a repaint.
    void NotePicturesChanged();
    /// Lets the user edit the picture. Defined in dialogs/ with tbPictureDialog.
    void RunPictureDialog(tbPicture& picture);

    // ---- Inserting and deleting rows and columns (model/structure/tbTabulonLines.cpp)

    /// The new lines take the look of the line that they push away. Undo is the caller's.
    void InsertRows(int32_t first, int32_t count, bool moveSelection) override;
    void InsertCols(int32_t first, int32_t count, bool moveSelection) override;
    /// They take the look of the row above, and the print ranges stay. Does nothing before row 1.
    void InsertRowsWithPreviousStyle(int32_t first, int32_t count, bool moveSelection);
    /// Rows of no look: neither the cells below nor the range styles that start there lend them theirs. The first rows
    /// of a linked range are the host's records, not a part of what they push down.
    void InsertBareRows(int32_t first, int32_t count, bool moveSelection);
    /// Each is one undo action.
    void DelRows(int32_t first, int32_t count, bool disposeFrames, bool moveSelection) override;
    void DelCols(int32_t first, int32_t count, bool disposeFrames, bool moveSelection) override;

    // ---- Moving blocks (model/structure/tbTabulonMove.cpp)

    /// Moves the selected block to the current cell, with undo.
    void MoveCells();
    /// Carries cells, range styles, borders and names. Only the cells' undo is recorded; the rest is the caller's.
    void MoveCells(const VCellRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode);
    /// Carries the cells alone, and rewrites the formulas. A shift goes only as far as the sheet is used.
    void MoveCellsData(const tbRange& source, int32_t toColumn, int32_t toRow, TBCellMoveMode mode);
    /// The same for exactly this area, and a destination of its size.
    void MoveArea(const tbRange& area, const tbRange& destination, TBCellMoveMode mode);

    // ---- Sorting (model/structure/tbTabulonSort.cpp)

    /// Sorts the range's rows by key columns, with undo. The first key decides first; ties keep their order. Both sorts
    /// leave a range that holds linked cells as it is (HoldsLinkedCells).
    void SortCols(const VCellRange& range, std::span<const tbSortKey> keyColumns);
    /// Sorts its columns by key rows.
    void SortRows(const VCellRange& range, std::span<const tbSortKey> keyRows);
    /// Sorts the one selected range by the current cell's column.
    void Sort(bool ascending);
    /// Sorts the linked rows by that column, or else the column's own cells, and moves the sort mark there. False when
    /// the linked range can't be sorted by it, with header sorting as it is.
    bool SetSortColumn(int32_t column, bool ascending);
    /// The block's cells have changed places: brings its controls, its formulas and their readers up to date.
    void FinishRearranging(const tbRange& block);

    // ---- Arrays, imported fields and settings made from the selection (model/document/tbTabulonBulk.cpp)

    /// Element i goes to (column, row + i - 1), or along the row. Without `asValues` an element is entered as typed;
    /// with `takeValues` texts and pictures leave the array. Records no undo.
    void PasteArray(int32_t column, int32_t row, VArrayValue& values, bool horizontal, bool asValues, bool takeValues,
                    bool longsAsTimes);
    /// The fields of the master table's selection, one column each from the current cell, one record to a row.
    /// A text stays a text, whatever it starts with.
    void ImportFields(int16_t masterTable, const VArrayWord& tables, const VArrayWord& fields);
    /// Every formula and every cell that shows host data becomes its value; the linked range goes.
    void FreezeRefs();
    void AutoSizeRows(int32_t first, int32_t count, int16_t extra);
    void AutoSizeCols(int32_t first, int32_t count, int16_t extra);
    void SetSelectedColsWidth(int32_t width);
    void SetPrintRanges();
    void ClearPrintRanges();
    bool IsPrintRangesEmpty() const;
    void SetExportRanges();
    void ShowExportRanges();
    /// PasteArray, where `formulasAllowed` false keeps a text that reads as a formula a text. Refused, with nothing
    /// changed, when the cells would not fit in memory; a failure part-way puts back what the cells held.
    void PasteArrayElements(int32_t column, int32_t row, VArrayValue& values, bool horizontal, bool asValues,
                            bool takeValues, bool longsAsTimes, bool formulasAllowed);
    struct ArrayStart {
        int32_t column;
        int32_t row;
    };
    /// The cells that series of `count` elements from these starts take, cut at the sheet's end; none for a start
    /// outside the sheet.
    VCellRangeList ArrayBands(const std::vector<ArrayStart>& starts, int32_t count, bool horizontal) const;

    // ---- The linked range (model/linked/tbTabulonLinkedRows.cpp)

    tbLinkedRange* GetLinkedRange() const { return fLinkedRange.get(); }
    void SetLinkedRange(std::unique_ptr<tbLinkedRange> range);
    /// All are 0 without a linked range.
    int32_t GetFirstLinkedRow() const;
    int32_t GetLastLinkedRow() const;
    int32_t GetLinkedRowsCount() const;
    int16_t GetLinkedSelectionMasterTable() const;
    tbLinkedColumn* GetLinkedColumn(int32_t column) const;
    /// The number of a grid row within the linked range.
    int32_t GetLinkedRow(int32_t row) const { return row + 1 - GetFirstLinkedRow(); }
    bool IsLinkedRangeRow(int32_t row) const;
    bool IsLinkedRangeColumn(int32_t column) const;
    bool IsLinkedRangeCell(int32_t column, int32_t row) const;
    /// Whether any of those rows is a linked row.
    bool HoldsLinkedRows(int32_t first, int32_t last) const;
    /// Whether the range holds a cell of a linked column in a linked row.
    bool HoldsLinkedCells(const VCellRange& range) const;
    // ---- Linking columns and following the host (model/linked/tbTabulonLinked.cpp)

    /// What a linked column shows in a row of the sheet; false where no linked column fills the cell.
    bool GetLinkedCellString(VString& text, const tbStyle& style, int32_t column, int32_t row);
    /// 0 none, 1 fields of a selection (or host methods), 2 arrays.
    int32_t GetLinkedRangeKind() const;
    /// Brings the range up to date, and makes the rows below it follow.
    void UpdateLinkedRange();
    /// The callback of every change notifier. The references name tbLinkedData in the area's list.
    static void DoEngineNotify(wire::AreaRef area, const intptr_t* references, int32_t count);
    void TakeEngineNotification(const intptr_t* references, int32_t count);

    /// Binds the column to its grid column, in place of the one there. The view must have a linked range.
    void AddLinkedColumn(std::unique_ptr<tbLinkedColumn> column);
    /// Columns from `firstColumn` on: a field for a table that is not 0, else a host method of `names` whose
    /// result type is the field's number. These trust their arguments: the checks come first.
    void SetLinkedFieldColumns(int32_t firstRow, int32_t firstColumn, int16_t masterTable, const VArrayValue& tables,
                               const VArrayValue& fields, const VArrayValue* names);
    void CheckLinkedFieldColumns(const VArrayValue& tables, const VArrayValue& fields, const VArrayValue* names);
    void SetLinkedArrayColumns(int32_t firstRow, int32_t firstColumn, const VArrayString& names);
    /// With `rangeGoes` the present range is about to be cleared, and its rows don't count.
    void CheckLinkedArrayColumns(const VArrayString& names, bool rangeGoes = false);
    /// Unbinds those columns without moving the others.
    void ClearLinkedColumns(int32_t first, int32_t count);
    /// Takes the range out of the sheet, with the columns that its headers hold, in the range's order; they stop
    /// listening to the host. Null without a range.
    std::shared_ptr<tbLinkedRange> UnbindLinkedRange(std::vector<std::unique_ptr<tbLinkedColumn>>& columns);
    /// Binds a range that has no columns in the sheet, with its columns, which listen to the host again; they and the
    /// state are taken over. A failure leaves the sheet without a range, and the columns and the state with the caller.
    void BindLinkedRange(std::shared_ptr<tbLinkedRange> range, std::vector<std::unique_ptr<tbLinkedColumn>>& columns,
                         tbLinkedRangeState& state);
    /// While a change of the linked range is under way (StLinkedChange), what its rows do is recorded.
    void StartLinkedChange() { ++fLinkedChanges; }
    void StopLinkedChange() { --fLinkedChanges; }

    /// The 'DYNR' tag and record, or a long 0 without a range.
    void WriteLinkedRange(VStream* stream) const;
    void ReadLinkedRange(VStream* stream);
    /// The same after the tag. The range keeps the stored row count until FollowHostAfterReading.
    void ReadLinkedRangeRecord(VStream* stream);
    /// Once the whole document is in: the linked rows become the host's, the cells below them move as they do when
    /// the host's rows change while the document is open, and the formulas that read the linked columns compute again.
    void FollowHostAfterReading();
    /// Sorts the arrays, and moves the styles of the linked rows along when the options say so.
    void RunSortLinkedColumns(const VMultiArraySort& sort);

    // ---- Dependencies of formulas (formula/tbTabulonDependencies.cpp)

    tbDependencyManager& GetDependencyManager() const;
    /// While recomputation is not automatic, the cell only joins the deferred ones.
    void SetTargetsOfCellDirty(int32_t column, int32_t row, RecomputeStamp stamp);
    void SetTargetsOfRangeDirty(const tbRange& range, RecomputeStamp stamp);
    /// Each of these takes a fresh stamp.
    void SetTargetsOfRangeDirty(const tbRange& range);
    void SetTargetsOfRowsDirty(int32_t first, int32_t last);
    void SetTargetsOfColumnsDirty(int32_t first, int32_t last);
    void SetTargetsOfLinkedColumnsDirty(int32_t firstColumn, int32_t lastColumn);
    /// Ends an insertion, a deletion or a move, once every cell has been told of it: marks what reads the formulas
    /// whose value it changed.
    void SetTargetsOfRewrittenDirty();
    /// Room for the range's formulas to leave the index of what formulas read, one after the other, which then asks for
    /// no memory: a deletion of lines disposes of them part-way through the grid's change.
    void ReserveRemovalOfFormulas(const tbRange& range);
    /// While recording is ignored, as when an action is replayed, the references that formulas lose to a change of
    /// lines are kept from the start, which answers a mark, to its stop: a change that fails lends them back first.
    /// Starts nest.
    size_t StartKeepingLostReferences();
    /// False when a formula could not take them.
    bool LendLostReferences(size_t mark) noexcept;
    void StopKeepingLostReferences() noexcept;
    /// Marks the range's own formulas, its readers and the formulas that follow every change.
    void SetRangeDirty(const tbRange& range);
    /// Every formula tells the view as it joins the grid; a view that has never held one has none to mark.
    void NoteFormulaHeld() { fHasHeldFormulas = true; }
    /// Tells every formula that a block has been moved, and ends the move. A failure part-way tells the formulas told
    /// so far the opposite move, forgets what they recorded, and is thrown on.
    void MoveFormulaReferences(const tbRange& source, const tbRange& destination, const tbRange& deletedBand);

    // ---- Recomputation (formula/tbTabulonCompute.cpp)

    bool GetComputeNow() const { return fComputeNow; }
    /// Switching automatic recomputation on catches up at once.
    void SetComputeNow(bool automatic);
    /// The same, catching up on nothing: for a document that is being read.
    void SetComputeMode(bool automatic) { fComputeNow = automatic; }
    /// Recomputes what has been deferred, or with `all` every formula.
    void ComputeNow(bool all);
    /// Marks the formulas that read the cell, and those that follow every change.
    void SetReadersDirty(int32_t column, int32_t row);
    /// The same for every cell of the ranges at once, with one stamp: no formula may compute meanwhile.
    void SetReadersDirty(const VCellRangeList& ranges);
    void SetRefreshsDirty();
    /// Marks only the former.
    void SetTargetsOfCellDirty(int32_t column, int32_t row);

    // ---- Files (persistence/tbTabulonFiles.cpp). The kinds are those of persistence/DocumentKinds.h.

    /// Replaces the document with the file's, gives the area the file's name, and keeps a native one attached unless
    /// `asTemplate`. A file that can't be opened or read whole, or is of an unknown kind or version, throws and leaves
    /// the document and the title as they were. False when the user cancelled a question of the reader: nothing has
    /// changed then.
    bool DoFileRead(std::unique_ptr<VFile> file, OSType kind, bool asTemplate);
    /// Does nothing for a kind that it doesn't know, nor when the user cancels a question of the reader.
    void DoStreamRead(VStream* stream, OSType kind);
    /// Kind 0 is the file's own. The old content stays until the new one is complete; false when it has stayed.
    bool DoFileWrite(VFile& file, OSType kind, bool exportRanges = false);
    /// These four talk to the user, and answer false when nothing came of it.
    bool DoFileNew(int32_t selector);
    bool DoFileOpen();
    bool DoFileSave();
    bool DoFileSaveAs(bool isExport, bool asTemplate);
    DirtyDocumentAction GetDirtyDocumentAction(bool canCancel);
    /// Asks about unsaved changes, and saves them if so told. False when the document must stay.
    bool MayDiscardDocument();
    /// Commits what is being typed, in the cell or in the entry bar.
    void CommitPendingInput();

    // ---- Templates (persistence/tbTabulonTemplates.cpp)

    void SaveAsTemplate();
    /// Does nothing when the area has no template.
    void OpenTemplate();

    // ---- The formats (persistence/, one folder each). All work at the position of an open stream. A reader that
    // throws leaves what it has read so far; a writer leaves its failure in the stream.

    void ReadTabulDocument(VStream* stream);
    void WriteTabulDocument(VStream* stream);
    void ReadNumaDocument(VStream* stream);
    /// Lays the data over the cells that are there. Formats, borders and settings need `applySettings`.
    void ReadSylkDocument(VStream* stream, int32_t columnOffset, int32_t rowOffset, bool applySettings, bool reinit);
    /// The cells that the data would fill. The caller restores the stream's position.
    static void ReadSylkDocumentDataRange(VStream* stream, VCellRange& range, int32_t columnOffset, int32_t rowOffset);
    /// Clears the cells that the text will fill, then reads it. True when the handle could not be read, or when the
    /// cells hold linked ones, which refuse it as they refuse an entry.
    bool PasteSylkDocument(VHandle text, int32_t column, int32_t row, bool applySettings);
    void ReadTextDocument(VStream* stream, OSType kind);
    /// With `exportRanges` only the export ranges are written, if the document has any.
    void WriteSylkDocument(VStream* stream, bool exportRanges);
    void WriteHtmlDocument(VStream* stream, bool exportRanges);
    void WriteTextDocument(VStream* stream, bool exportRanges);

    // ---- The host's quick reports (persistence/sylk/tbTabulonReports.cpp)

    /// Asks for the master table, preset to the host's default table, before anything changes. False when cancelled.
    bool ChooseReportTable(int16_t& table);
    /// Runs the definition that the stream holds over that master table, and pastes the output in a reset area.
    void ReadReportDocument(VStream* stream, int16_t table);
    /// Runs the report of SetReport, and reads its output at the current cell.
    void InsertReport();
    /// Asks for the master table of a report, preset to `table`. False when cancelled.
    /// Defined in dialogs/ with tbChooseTableDialog.
    bool RunChooseTableDialog(int16_t& table);

    // ---- The cell stream (persistence/cellstream/tbTabulonCellStream.cpp). Both open and close the stream.

    /// Null stands for the selection.
    VError CopyToStream(VStream* stream, const VCellRangeList* ranges = nullptr);
    /// Pastes at the selection, in tiles if that is a multiple of the block. A stream that is foreign, newer
    /// (kErrNotFound) or damaged changes nothing. A paste that is refused is no error.
    VError PasteFromStream(VStream* stream, tbContentFlags content);

    // ---- Painting cells (sheetview/painting/tbTabulonPaint.cpp)

    void DoPaintCellPrepare(VPainter* painter, const VRegion* region, VSplittedPane* pane, const VRect& rect,
                            int16_t pass, bool scaled) override;
    void DoPaintCellRestore(VPainter* painter, const VRegion* region, VSplittedPane* pane, const VRect& rect,
                            int16_t pass, bool scaled) override;
    /// The cell's content, or what its neighbours spread over it. Colours and grid lines are there already.
    void DoPaintCell(VPainter* painter, const VRegion* region, VSplittedPane* pane, int32_t column, int32_t row,
                     const VRect& rect, bool isActivePane, int16_t pass, bool scaled) override;
    /// Draws a value in its cell. With `rawText` it is a reference, which no format applies to.
    void PaintCell(const VValue& value, const tbCellPaint& paint, bool rawText = false);
    /// Adds free neighbours, at the scale of the paint under way, until each side asked for has gained `needed`.
    void GrowCellRect(int32_t column, int32_t row, VRect& rect, int32_t needed, bool left, bool right, bool up,
                      bool down);
    /// Starts a paint without a pane of these cells, in which each cell will be drawn once.
    void RenewPaintStamp(const VCellRange& cells);

    // ---- Back colours and grid lines (sheetview/painting/tbTabulonPaintGrid.cpp). Areas are in grid coordinates.

    void PaintColouredCells(VPainter* painter, const VRect& area, bool scaled) const;
    /// For pages and pictures, where white is left out.
    void DoPaintCellBackground(VPainter* painter, int32_t column, int32_t row, const VRect& rect) const;
    /// The bottom and right lines of the cells, where they aren't hidden, less where a text of this paint runs over
    /// them.
    void PaintGridLines(VPainter& painter, const VCellRange& cells, bool scaled) const;
    /// The top and left lines that close the grid of a block; they are the frame's first row and column of pixels.
    void PaintGridEdge(VPainter& painter, const VRect& frame) const;

    // ---- Pictures of ranges (sheetview/painting/tbTabulonRangeImage.cpp)

    /// Without zoom, in a margin of 3 pixels. It ends with the column and the row that pass 12,000 pixels.
    std::unique_ptr<VPictData> GetRangeImage(const VCellRange& range);

    // ---- Painting headers (sheetview/painting/tbTabulonPaintHeaders.cpp)

    void DoPaintColHeaderPrepare(VPainter* painter, const VRegion* region, VSplittedPane* pane, const VRect& rect,
                                 int16_t pass, bool scaled) override;
    void DoPaintRowHeaderPrepare(VPainter* painter, const VRegion* region, VSplittedPane* pane, const VRect& rect,
                                 int16_t pass, bool scaled) override;
    void DoPaintColFooterPrepare(VPainter* painter, const VRegion* region, VSplittedPane* pane, const VRect& rect,
                                 int16_t pass, bool scaled) override;
    void DoPaintColHeader(VPainter* painter, const VRegion* region, VSplittedPane* pane, int32_t column,
                          const VRect& rect, int16_t pass, bool scaled) override;
    void DoPaintRowHeader(VPainter* painter, const VRegion* region, VSplittedPane* pane, int32_t row, const VRect& rect,
                          int16_t pass, bool scaled) override;
    /// The header that shows the triangle of a sort; column 0 for none. Nothing is repainted.
    void SetSortMark(int32_t column, bool ascending);

    // ---- Highlighting (sheetview/painting/tbTabulonHilite.cpp)

    void DoHiliteSelection(VCellScrolledView* strip, const VCellRangeList& ranges, VPainter* painter,
                           const VRegion& region) override;
    void DoHiliteCurrentCell(VPainter* painter, int32_t column, int32_t row, const VRect& rect) override;
    /// Inverts the range in every pane, at once; a second call takes the mark away.
    void HiliteFormula(const VCellRange& range);

    // ---- Sizes and zoom (sheetview/tbTabulonSizes.cpp)

    /// -1 when there is nothing to measure.
    int32_t GetColMinWidth(int32_t column, int32_t firstRow, int32_t lastRow) override;
    int32_t GetRowMinHeight(int32_t row, int32_t firstColumn, int32_t lastColumn) override;
    void GetRowHeaderMinSize(int32_t row, int16_t& width, int16_t& height);
    void GetColHeaderMinSize(int32_t column, int16_t& width, int16_t& height);
    /// Makes each row of the range as tall as its cells over the range's columns need, without undo; none shrinks.
    /// Each row that holds cells, or linked values, is measured alone, and each run of alike rows between them once,
    /// for all of its rows.
    void GrowRowsToFit(const tbRange& range);
    /// Both with undo. The first only makes rows taller.
    void AdjustSelectedRowsHeight();
    void SetSelectedRowsHeight(int32_t height);
    /// Gives the lines from `first` to `last` one size without undo, and lays them out once, at the cost of the runs
    /// of alike lines that they meet; the default size changes only the lines with something of their own. Whoever
    /// puts the sizes back after a failure keeps them first (`StKeptLineSizes`).
    void SetLinesSize(bool columns, int32_t first, int32_t last, int32_t size);
    /// Keeps the sizes of the lines that the selection spans, so that a change of them that fails part-way puts them
    /// back even where no undo takes it back.
    StKeptLineSizes KeepSelectedLines(bool columns);
    /// Older actions would be replayed over lines that didn't get their sizes back: they are forgotten, and the failure
    /// says that the area is not as it was.
    void NoteLinesNotPutBack() noexcept override;
    /// After a deletion: shows the hidden lines from the first one given to the last one displayed.
    void UpdateColsAndRowsVisibility(int32_t firstColumn, bool columns, int32_t firstRow, bool rows);
    /// Sets how many columns and rows are displayed.
    void UpdateColsAndRowsVisibility(int32_t columnCount, int32_t rowCount);
    /// In percent, from 25 to 1000.
    int32_t GetZoom() const;
    void SetZoom(int32_t percent, RedrawMode mode);

    // ---- Print settings and manual page breaks (model/printing/tbTabulonPrintSettings.cpp)

    tbPrintSettings& GetPrinterSettings() const;
    /// Asks for a repaint. The modified mark is the caller's.
    void SetPrinterSettings(const tbPrintSettings& settings);
    /// A break comes before its row or column; 0 or less is the current one. With undo.
    void ToggleRowPageBreak(int32_t row);
    void ToggleColumnPageBreak(int32_t column);
    bool IsRowPageBreak(int32_t row) const;
    bool IsColumnPageBreak(int32_t column) const;
    /// Makes the print ranges the selection.
    void ShowPrintRanges();
    void ClearExportRanges();
    bool IsExportRangesEmpty() const;

    // ---- Printing (sheetview/printing/tbTabulonPrint.cpp)

    /// Made on first use. It goes with the document's content.
    VPrintSession& GetPrintSession();
    /// Null while the document has none.
    VPrintSession* FindPrintSession() const;
    void SetPrintSession(std::unique_ptr<VPrintSession> session);
    /// The paper dialog, which also edits the margins. False when it is cancelled.
    bool RunPageSetup();
    /// With nothing to print a language call fails with kNothingToPrint; otherwise the user is told.
    void PrintDocument(const tbPrintRequest& request);
    /// The pages that would be printed, after the same first steps; null when those end the run.
    std::unique_ptr<PrintPages> PaginateForPreview();
    /// -1 when the last run did not count its pages.
    int32_t GetPrintPageCount() const { return fPrintPageCount; }
    /// Fails a language call; otherwise tells the user.
    void ReportPrintError(TBLanguageErrorKind error);
    /// The paper, in pixels.
    void GetPageSize(int32_t& width, int32_t& height);
    /// Prints the rows at the painter's origin, as one band of a host's form.
    void PrintRows(VPainter* painter, int32_t firstRow, int32_t lastRow);
    /// Lists the formulas and the named cells, in a job of its own.
    void PrintFormulas();
    /// While page breaks are shown, draws those that cross the area.
    void PaintPageBreaks(VPainter* painter, const VRect& area, bool scaled);

    // ---- Keys (sheetview/tbTabulonKeys.cpp)

    /// Every key of the grid, whether the view has the focus or one of its editors passes the key on.
    KeyResult DoKey(VKeySwitch& key) override;
    /// Asks that the cell that has just become current be passed over.
    void SkipCell() { fSkipCell = true; }
    /// After a key or a click has made a new current cell. Null for a click.
    void BeginInputOnSelect(VKeySwitch* key);
    /// Hooks around a move by Return or Tab; here they do nothing.
    bool CallInputExitCallback() { return false; }
    void CallInputEnterCallback() {}

    // ---- Cell input (sheetview/input/tbTabulonInput.cpp)

    /// Whether an entry is open in the current cell.
    bool IsInputOpen() const { return fInputOpen; }
    bool IsCurrentCellEnterable() const { return HasCurrentCell() && IsCellEnterable(fCurrentColumn, fCurrentRow); }
    /// Whether the style that the selected cells share leaves them open.
    bool IsSelectionEnterable() const;
    /// What an editor starts with, or null.
    std::unique_ptr<VValue> GetCellEditValue(int32_t column, int32_t row);
    /// 0 for an empty cell.
    ValueKind GetCellValueKind(int32_t column, int32_t row);

    /// Opens an editor on the current cell, filled with its value or empty. True when the cell had a value.
    bool InitInput(bool fill);
    bool BuildInputBox(bool fill);
    /// Each ends the entry under way first. The key's character is the first one typed; the click places the caret.
    void BeginInput(int32_t column, int32_t row, VKeySwitch& key);
    void BeginInput(int32_t column, int32_t row, VCellScrolledView* strip, VClic& clic);
    /// Commits what was typed, or drops it.
    void EndInput(bool cancel);
    /// When the outermost undo group ends, with as many exceptions in flight as when it began when it ends whole: an
    /// entry that a failure took back opens its editor again with what was typed.
    void EndTypedEntry(int exceptions) noexcept;
    /// An editor in a cell calls it as it goes: when its cell goes with it, the entry is over and what it held is lost.
    void ForgetInputBox(const tbInputBox* box);
    /// Both editors call it after each key that changed their text.
    void UpdateCurrentCellInput(const VString& text);
    void DoChangeCurrentCell(int32_t column, int32_t row) override;

    /// The entry bar, or null.
    tbInputEditor* GetInputEditor() const { return fInputEditor; }
    void SetInputEditor(tbInputEditor* editor) { fInputEditor = editor; }
    /// The editor in the cell while it is a text editor; it registers itself.
    tbEditBox* GetEditBox() const { return fEditBox; }
    void SetEditBox(tbEditBox* editor) { fEditBox = editor; }
    /// Shows the current cell in the entry bar.
    void UpdateInputEditor(RedrawMode mode);
    /// Whether the entry bar is shown to the user, in its tool bar.
    bool IsInputEditorShown() const;
    /// For painting, which asks the first only when there is an entry bar, and the second only while an entry is open.
    bool IsEntryBarFocused() const;
    bool HasInputBox() const { return fInputBox != nullptr; }
    /// That of the entry bar while it has the focus, else that of the editor in the cell.
    void GetTextBeingEdited(VString& text) const;
    bool IsEditingFormula() const { return fEditingFormula; }
    void SetFormulaMode(bool editing) { fEditingFormula = editing; }
    bool IsSpellChecking() const { return fSpellChecks > 0; }
    /// The cell that was current before this one.
    void GetLastCell(int32_t& column, int32_t& row) const
    {
        column = fLastCell.fColumn;
        row = fLastCell.fRow;
    }

    void DoTakeFocus() override;
    void DoLoseFocus(VFrame* next) override;
    void DoFocusNotify(VFrame* old, VFrame* next) override;
    void DoForeGround(bool inFront) override;
    void DoDispose() override;

    // ---- Mouse (sheetview/tbTabulonMouse.cpp)

    void DoClicInCell(VCellScrolledView* strip, int32_t column, int32_t row, VClic& clic) override;
    void DoClicInColHeader(VCellScrolledView* strip, int32_t column, int32_t row, VClic& clic) override;
    void DoClicInRowHeader(VCellScrolledView* strip, int32_t column, int32_t row, VClic& clic) override;
    /// Finishes a sort by a header click once the button is up.
    void DoIdle(bool flag) override;
    CursorID DoFindCursorInCell(const VView* strip, const VPoint& point) const override;
    /// These raise the event of a changed selection, and let the pictures go first.
    void SelectCellRange(const VCellRange& range, CellSelectionAction action, int32_t column, int32_t row,
                         bool redraw) override;
    void SelectCellRanges(const VCellRangeList& ranges, CellSelectionAction action, int32_t column, int32_t row,
                          bool redraw) override;
    /// Leaves no cell selected or current; the pictures stay selected.
    void DeselectAllWithoutPictures();
    /// The pictures when there are any, else every cell.
    void DoSelectAll();
    void Scroll(int64_t dx, int64_t dy, int16_t column, int16_t row, RedrawMode mode, bool adjustVertical) override;
    void SetActivePane(const VSplittedPane* pane) override;
    bool DoSplit(bool horizontal, int16_t index, int32_t position, bool adjust, bool locked) override;
    void DoUnSplit(bool horizontal, int16_t index) override;

    // ---- Picking references for a formula (sheetview/picking/tbTabulonPicking.cpp)

    /// Follows a drag over cells or headers, and writes the reference at the caret of the editor in use.
    void SelectFormulaCells(VCellScrolledView* strip, int32_t column, int32_t row, VClic& clic);

    // ---- Clipboard (sheetview/clipboard/tbTabulonClipboard.cpp)

    /// False when the cells, or the selected picture, did not reach the clipboard.
    bool DoCopy(bool withText, bool withPicture);
    /// As the user's commands: with Shift they ask what to take, and they raise the queued events.
    void DoCut();
    void DoPaste();
    void DoPasteDialog();
    void DoClear();
    void DoCut(tbContentFlags content);
    void DoPaste(tbContentFlags content);
    int32_t GetEditCommandsStatus() const override;
    bool CanPaste(OSType kind) const override;
    int32_t CountSelectedPictures() const;
    void DeleteSelectedPictures();
    /// Asks which parts of the cells to take, under that item of kSheetMessages. False when cancelled.
    bool AskForContent(int16_t prompt, tbContentFlags& content);
    /// Defined in dialogs/ with tbClipBoardDialog, whose four choices it stores.
    bool RunClipBoardDialog(int16_t prompt, tbContentFlags& content);
    /// Whether the selection takes in more of the linked rows than one cell. Defined in
    /// sheetview/tbTabulonSelection.cpp.
    bool IsSelectionMoreThanSingleLinkedCell() const;

    // ---- Locks and clearing (sheetview/clipboard/tbTabulonClear.cpp)

    /// False for a cell that is locked, hidden or a control, and for host data that the user may not change.
    bool IsCellEnterable(int32_t column, int32_t row) const;
    /// One undo action. False, and nothing changes, when the user would empty a locked cell. With undo off, what the
    /// selection holds is kept aside meanwhile, so that a clearing that fails part-way leaves it as it was.
    bool DoClear(tbContentFlags content);
    /// As DoClear, for a caller that keeps what the selection holds aside itself.
    bool ClearSelectionKeptAside(tbContentFlags content);
    /// Own styles and range styles alike. Undo is the caller's.
    void ClearSelectedCellsStyle();
    /// Alerts the user, except during a language call.
    void ReportLockedCells() const;

    // ---- Drag and drop (sheetview/tbTabulonDrag.cpp). Points are in the view's coordinates unless said otherwise.

    /// Whether the click would start a drag of the selection in that state.
    bool _IsDragTrigger(const VClic& clic, CellSelectionState state) const;
    /// Lets the host run a drag of the selection. The click's point is in the strip's coordinates.
    void DragAndDrop(const VScrolledView& strip, const VClic& clic, int32_t column, int32_t row,
                     CellSelectionState state);
    /// A drop that the host reports. A drag from another spreadsheet area of the package shares its records.
    void DoDropInfo(const wire::DropInfoBlock& block);
    void DoDropEvent(const VDragDropProperties* source, DragContentKind content, const VDragDropProperties* drop,
                     const VPoint& point);
    bool CanAcceptDropWithMargins(const VDragDropProperties* source, DragContentKind content,
                                  const VDragDropProperties* drop, const VPoint& point, bool withMargins) const;
    /// The trigger rectangle is in the view's coordinates.
    void DoHiliteDropWithMargins(const VDragDropProperties* source, DragContentKind content,
                                 const VDragDropProperties* drop, VRect& trigger, const VPoint& point,
                                 DropHiliteAction action, bool withMargins);
    void PaintHilite(TBDropHiliteKind kind, DropHiliteAction action, const VRect& rect, int32_t column, int32_t row);
    const tbDragDropInfo& GetLastDrag() const;
    const tbDragDropInfo& GetLastDrop() const;
    /// Gives the area drag and drop properties when it has none. Defined with the area's drag and drop.
    void SetAllowedDrops(uint32_t kinds);
    /// 0 while the area has no properties.
    uint32_t GetAllowedDrops() const;

    // ---- Search and replace (sheetview/search/tbTabulonSearch.cpp). Either request may be null.

    /// Searches from that cell on, column by column, and answers the match in its place.
    bool FindOne(tbSearchText* text, const tbSearchStyle* style, int32_t& column, int32_t& row, bool wrap);
    /// Appends cells for a text, and ranges for a style alone.
    void FindAll(tbSearchText* text, const tbSearchStyle* style, std::vector<tbCell>& cells, VCellRangeList& ranges);
    /// Replaces in the next stored cell that matches, as one undoable step, without the cell-value event. A number,
    /// date or time stays one when its new text reads as one.
    bool ReplaceOne(tbReplaceText* text, const tbReplaceStyle* style, int32_t& column, int32_t& row);
    /// Answers the cells that it changed; undone as one step.
    std::vector<tbCell> ReplaceAll(tbReplaceText& text, const tbReplaceStyle* style);
    /// Adds them to the selection in one step, however many they are.
    void SelectFoundCells(std::vector<tbCell> cells);
    /// Adds them to the selection as many additions of one would, in one step, and shows it.
    void SelectFoundRanges(const VCellRangeList& ranges);

    // ---- The print dialogs that the interface commands open (dialogs/printing/tbPrintDialogs.cpp). Each answers
    // whether it was accepted; with nothing to print, the preview doesn't open.

    bool RunPrintSettingsDialog();
    bool RunPrintPreviewDialog();

    // ---- What the selected cells have in common (sheetview/tbTabulonSelection.cpp)

    /// Fields in which the selected cells differ are unset. `withDefault` completes each cell's style with the default.
    void GetSelectedCellsStyle(tbStyle& style, bool withDefault) const;
    /// Lays the fields that are set over every selected range. Undo and the modified mark are the caller's.
    void AddSelectedCellsStyle(const tbStyle& style);
    /// Whether some selected range is wider than one column, and whether some is taller than one row.
    void GetSelectedCellsMultiple(bool& columns, bool& rows) const;
    /// The size, scaled or not, of every selected column (row); -1 when they differ, and the default size for the whole
    /// sheet. Only the runs of lines with a size or visibility of their own are read, however far the selection
    /// reaches: `read`, when given, counts the sizes looked at.
    int32_t GetSelectedLinesSize(bool columns, bool scaled, int64_t* read = nullptr) const;
    /// The field and variable cells, the newest first: what each shows of itself, its column and its row.
    void GetCellLinks(VArrayString& names, VArrayLong& columns, VArrayLong& rows) const;
    /// What the Repeat command does next; the argument is taken over. Names and enables that command.
    void SetRepeatCommand(int32_t command, std::unique_ptr<VObject> argument);

    // ---- Commands and stored options (sheetview/tbTabulonCommands.cpp)

    static constexpr int32_t kStoredAreaPropertyCount = 40;
    /// What GetLinkedRangeKind answers.
    static constexpr int32_t kLinkedFields = 1;
    static constexpr int32_t kLinkedArrays = 2;

    /// The edit commands: to the editor in the cell while there is one, else to the method that replaces the command
    /// outside a language call, else to the view.
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    /// Applies the properties stored for new areas; the document stays as unmodified as it was.
    void InitStoredPluginProperty();
    /// One numbered area property as a stored default takes effect: unchecked, nothing marked dirty. Numbers
    /// without an effect are passed over.
    void ApplyStoredProperty(int32_t property, int32_t value);
    /// The first cell without data after the current one, around the whole sheet; (0, 0) when there is none.
    void GetNextFreeCell(TBDirection direction, int32_t& column, int32_t& row);
    int32_t GetRepeatCommand() const { return fRepeatCommand; }
    void DoRepeatCommand();
    /// An empty name removes the method. Ids outside the interface commands have none.
    void SetCommandCallback(int32_t command, const VString& method);
    /// The area's own, else the package's; null for none.
    VEngineCallback* GetCommandCallback(int32_t command) const;
    /// A callback whose method the host has, which takes the command over.
    bool HasCommandCallback(int32_t command) const;
    /// The area's own only; empty for none.
    void GetCommandCallback(int32_t command, VString& method) const;
    /// Enables or disables the command and remembers what the language asked, when the area has the command.
    void SetCommandStatus(int32_t command, bool enabled);
    bool GetCommandStatus(int32_t command) const;
    /// An empty name, false and 0 for a command that the area doesn't have.
    void GetCommandStatus(int32_t command, VString& name, bool& enabled, int32_t& value) const;
    std::array<bool, kUserCommandCount>& GetCommandStatusArray() { return fCommandStatus; }

private:
    // ---- The document

    void InitAsTabulon();
    /// The corner of the headers. Defined with it, in sheetview/tbTopLeft.cpp.
    void MakeTopLeftFrame();
    void FitHeadersToFont(VPainter& painter);
    void InitHeadersAndSizes(VPainter& painter);
    void RemoveSplits();
    void EmptyLists();
    /// Fills the unset fields of a style from the style sheet that it names (model/styles/tbTabulonStyles.cpp).
    void MergeStyleSheet(tbStyle& style) const;
    template <class Setting>
    void ChangeStoredSetting(Setting& setting, Setting value);

    // ---- Zoom (sheetview/tbTabulonSizes.cpp)

    /// The cell at a pane's top left corner, and how far into it the pane is scrolled, in scaled pixels.
    struct PaneCorner {
        int16_t paneColumn;
        int16_t paneRow;
        int32_t column;
        int32_t row;
        int32_t dx;
        int32_t dy;
    };
    std::vector<PaneCorner> FindPaneCorners() const;
    /// Scrolls each pane back to its corner cell once the sizes have changed by `factor`.
    void ShowPaneCorners(std::span<const PaneCorner> corners, double factor, RedrawMode mode);

    ISheetArea* fArea;
    TBLanguageErrorKind fLastError = TBLanguageErrorKind::kNone;
    bool fDirtyDocument = false;
    std::unique_ptr<tbRangeList> fExportRanges;
    std::unique_ptr<tbCellNameList> fCellNames;
    std::unique_ptr<tbDocInfo> fDocInfo;
    std::unique_ptr<VFile> fCurrentFile;
    std::unique_ptr<VEngineReport> fReport;
    tbUndoMgr fUndo;

    // ---- Settings

    bool fGridVisible = true;
    bool fHGridVisible = true;
    bool fVGridVisible = true;
    RGBLong fHGridColor;
    RGBLong fVGridColor;
    PatternStyle fHGridPattern = PatternStyle::kBlack;
    PatternStyle fVGridPattern = PatternStyle::kBlack;
    bool fGraphicsVisible = true;
    bool fRefsVisible = false;
    bool fPageBreaksVisible = false;
    bool fConfirmModifs = true;
    bool fCellStyleMoveWithData = true;
    bool fRowStyleMoveWithData = true;
    bool fNoRedraw = false;
    bool fDisplayHeaderSize = false;
    bool fHiliteWithoutFocus = true;
    TBCarriageReturn fInputCR = TBCarriageReturn::kWithControl;
    TBArrowKeys fInputAK = TBArrowKeys::kAll;
    TBEnterKey fInputEK = TBEnterKey::kStay;
    int32_t fInputTrigger = 0;
    int32_t fDragTrigger;
    int32_t fSelectionTrigger;
    TBDropBehaviour fDropBehaviour = TBDropBehaviour::kInsertOrReplace;
    int32_t fAllowedDrags = 0;
    TBHeaderSort fHeaderSort = TBHeaderSort::kOff;
    tbCopyOptions fCopyOptions;
    bool fNoExternalCall = false;
    std::unique_ptr<VArrayWord> fAllowedCommands;
    std::unique_ptr<VArrayWord> fAllowedMethods;
    std::unique_ptr<VArrayString> fAllowedVariables;

    // ---- Cell values and events

    std::unique_ptr<tbCellData> StoreCell(int32_t column, int32_t row, std::unique_ptr<tbCellData>&& data, bool replace,
                                          bool placeIsEmpty = false);
    bool LinkCell(int32_t column, int32_t row, std::unique_ptr<tbCellData> data);
    void FinishEntry(int32_t column, int32_t row);
    void GrowRowToFit(int32_t column, int32_t row);
    VEngineCallback* FindEventCallback(TBEvent event) const;

    std::vector<tbCellLinked*> fLinkedCells;
    std::array<std::unique_ptr<VEngineCallback>, kEventCount> fEventCallbacks;
    std::array<bool, kEventCount> fEventsRefused{};
    std::map<std::pair<int32_t, int32_t>, int32_t> fChangedCells; ///< How often each column and row is queued.

    // ---- Styles

    void StyleEachCell(const tbRange& range, tbStyleObject* style, bool loading);
    void StripOwnStyles(const tbRange& range, const tbStyle& style);

    std::unique_ptr<tbStyle> fDefaultStyle;
    std::unique_ptr<tbStyle> fHeaderStyle;
    std::unique_ptr<tbCustomFormatList> fCustomFormats;
    std::unique_ptr<tbFontNameList> fFontNames;
    std::unique_ptr<tbInputFilterList> fInputFilters;
    std::unique_ptr<tbStyleSheetList> fStyleSheets;
    std::unique_ptr<tbRangeStyleList> fRangeStyles;

    // ---- Borders and pictures

    int32_t AddPicture(std::unique_ptr<tbPicture> picture);

    struct BorderChoice; ///< The last border and the last edge.
    OnDemand<BorderChoice> fBorderChoice;
    OnDemand<tbEdgeList> fEdgeList;
    OnDemand<tbPictureList> fPictures;

    // ---- The linked range

    std::shared_ptr<tbLinkedRange> fLinkedRange;
    int32_t fLinkedChanges = 0;

    // ---- Formulas

    void ForgetDependencies();
    std::unique_ptr<tbCellData> MakeFormula(const VString& text, int32_t column, int32_t row);

    mutable std::shared_ptr<tbDependencyManager> fDependencies;
    std::vector<tbDirtyCell> fDirtyCells; ///< Changed while recomputation was not automatic.
    bool fComputeNow = true;
    bool fHasHeldFormulas = false;

    // ---- Painting and printing

    bool PrepareToPrint(bool pageSetup);
    void ChangeRowHeight(int32_t row, int32_t height);
    void FinishRowHeights();

    void PaintContent(const tbCellPaint& paint);
    void PaintOverflowInto(const tbCellPaint& paint);
    void PaintNeighbour(const tbCellPaint& from, int32_t column, int32_t row);
    uint32_t GetPaintStamp(const VSplittedPane* pane) const;
    bool IsEditedIn(const VSplittedPane* pane, int32_t column, int32_t row) const;
    RGBLong GetShownBackColor(int32_t column, int32_t row) const;
    bool IsSelectionShown() const;
    bool HasSelectedPictures() const;
    void _DoHiliteSelectedCells(VPainter* painter, VSplittedPane* pane, const VRect& area, bool scaled);

    struct PaintState;
    struct PageLayouts;      ///< Dropped with the document's content.
    struct MeasuringPainter; ///< Lent to one measurement of a row at a time.
    OnDemand<PaintState> fPaint;
    OnDemand<MeasuringPainter> fMeasuringPainter;
    OnDemand<PageLayouts> fPageLayouts;
    OnDemand<tbPrintSettings> fPrintSettings;
    int32_t fPrintPageCount = 0;
    int32_t fSortColumn = 0;
    bool fSortAscending = false;
    int32_t fPressedColHeader = 0;    ///< The column whose header waits for the button to go up.
    bool fFocusInOtherWindow = false; ///< The selection still shows as it does with the focus.
    bool fHasSymbolFont = false;

    // ---- Input

    bool _IsSelectionTrigger(const VKeySwitch& key) const;
    bool _IsInputTrigger(const VKeySwitch& key) const;
    KeyResult DoPictureKey(VKeySwitch& key);
    KeyResult DoEditingKey(VKeySwitch& key, bool& done);
    bool DoScrollingKey(const VKeySwitch& key);
    KeyResult DoSelectionKey(VKeySwitch& key);
    KeyResult DoCellKey(VKeySwitch& key);
    bool WalkSelectionWhileTyping(const VKeySwitch& key);
    KeyResult DoRecomputeKey(const VKeySwitch& key, KeyResult result);
    void MoveToVisibleColumn(int32_t step);
    void MoveToVisibleRow(int32_t step);
    std::unique_ptr<tbInputBox> NewInputBox(int32_t column, int32_t row, std::unique_ptr<VValue> value,
                                            const VValue* measured);
    tbInputBox* _BuildInputBox(int32_t column, int32_t row, std::unique_ptr<VValue> value, const VValue* measured);
    void SpellCheck(VTextEditor& editor);
    void SelectLinkedRecord();
    void CommitBoxInput(bool cancel);
    /// What an entry stores, until the outermost undo group ends: after a failure anywhere in it, which takes the entry
    /// back whole while undo is recorded, what was typed comes back to its editor, so that the next end stores it.
    void KeepTypedEntry(const VValue* typed, bool inBar);
    void ReopenInputBox(int32_t column, int32_t row, const VValue& typed) noexcept;
    void CommitEntryBarInput(bool cancel);

    bool _IsSelectionTrigger(const VClic& clic) const;
    bool _IsInputTrigger(const VClic& clic) const;
    bool _IsPictClic(VCellScrolledView* strip, VClic& clic);
    bool RaiseClickEvent(const VClic& clic, int32_t column, int32_t row);
    bool ResizeByHeaderClick(VCellScrolledView* strip, VClic& clic, bool columns);
    bool MayClickSelectHeaders(const VClic& clic, bool sortClick) const;
    void WaitForHeaderSort(VCellScrolledView* strip, const VClic& clic);
    void FinishHeaderSort();

    struct PendingHeaderSort; ///< Dropped with the document's content.
    OnDemand<PendingHeaderSort> fPendingHeaderSort;
    tbInputEditor* fInputEditor = nullptr;
    tbInputBox* fInputBox = nullptr; ///< Owned by the cell that shows it.
    /// What the last entry stored, and where, while the undo group around it is open.
    std::unique_ptr<VValue> fTypedEntry;
    int32_t fTypedColumn = 0;
    int32_t fTypedRow = 0;
    bool fTypedInBar = false;
    tbEditBox* fEditBox = nullptr;
    tbCell fLastCell;
    tbCell fClickedCell;
    bool fInputOpen = false;
    bool fEditingFormula = false;
    bool fSkipCell = false;
    bool fLentFocus = false; ///< The focus went to one of the view's editors, and the entry stays open.
    int32_t fSpellChecks = 0;

    // ---- Drag and drop

    struct DragState; ///< The last drag, the last drop and the highlight.
    OnDemand<DragState> fDrag;

    // ---- Commands

    static bool IsRepeatedWithoutGroup(int32_t command);

    int32_t fRepeatCommand = 0;
    std::unique_ptr<VObject> fRepeatArgument;
    std::map<int32_t, std::unique_ptr<VEngineCallback>> fCommandCallbacks;
    std::array<bool, kUserCommandCount> fCommandStatus;
};
