// One spreadsheet area: a tbTabulon with menus and tool bars around it, on a form, in a window or off screen.
//
// This header is a table of contents; each section names its source.
#pragma once

#include "host/areas/VPlugIn.h"
#include "model/ISheetArea.h"
#include "model/SheetTypes.h"
#include "model/UserCommands.h"
#include "ui/drag/VDragDropProperties.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class VArrayString;
class tbStyle;
class tbTabulon;

class tbPlugIn final : public VPlugIn, public ISheetArea {
public:
    // ---- Life and services (plugin/tbPlugIn.cpp)

    tbPlugIn(int32_t selector, AreaParams* params);
    /// Off screen; its maker calls DoInitOffscreen.
    explicit tbPlugIn(int32_t selector);
    ~tbPlugIn() override;

    void DoInit(char* data, int32_t size) override;
    void DoInitOffscreen() override;
    void DoDeInit() override;
    /// Discards what is being typed.
    bool CanDie(bool mayAsk) override;
    std::unique_ptr<VPlugInDocMgr> DoCreateDocMgr() const override;
    /// Takes an off-screen area out of the language's reach. The last command that runs on it deletes it.
    void Retire();
    bool IsRetired() const { return fRetired; }

    AreaRef GetAreaRef() const override { return VPlugIn::GetAreaRef(); }
    int32_t GetSelector() const override { return fSelector; }
    bool IsOffscreen() const override { return fOffscreen; }
    bool IsTabulon() const { return fSelector == kSpreadsheetSelector; }
    /// Null before the area's start and after its end.
    tbTabulon* GetTabulon() const;
    void GetTemplateFileName(VString& name) const override;
    bool IsCommandDisabledByLanguage(int32_t command) const override;
    bool IsSheetCommandEnabled(int32_t command) const override { return IsCommandEnabled(command); }
    void GetDocumentTitle(VString& title) const override;
    void SetDocumentTitle(const VString& title) override { SetTitle(title); }
    void SetNewDocumentTitle() override;

    void AppendNotifier(tbLinkedData* listener) override;
    void RemoveNotifier(tbLinkedData* listener) override;
    bool IsNotifierValid(tbLinkedData* listener) const override;
    tbLinkedData* FindNotifier(intptr_t reference) const override;

    // ---- Events, idle work and callbacks (plugin/tbPlugInEvents.cpp). All the pairs nest.

    void SetLanguageCall(bool entering) override { fLanguageCalls += entering ? 1 : -1; }
    bool IsLanguageCall() const override { return fLanguageCalls != 0; }
    /// In between, only idle and update events are handled.
    void StopReentrance() override { ++fReentranceStops; }
    void AllowReentrance() override { --fReentranceStops; }
    /// In between, idle and update events are dropped.
    void StopUpdate() override { ++fUpdateStops; }
    void AllowUpdate() override { --fUpdateStops; }
    void StopAsynchronousCallback() { ++fCallbackStops; }
    void AllowAsynchronousCallback() { --fCallbackStops; }
    void AddAsynchronousCallback(std::unique_ptr<tbCallback> callback) override;
    void RunAsynchronousCallbacks();

    void UpdateLinkedRangeOnIdle() override { fLinkedUpdatePending = true; }
    /// The event is raised at the first idle after the button's release. A header has 0 for the other coordinate.
    void WaitForContextualClic(int32_t column, int32_t row) override { fContextualClick = {column, row}; }

    void DoEngineMessage(AreaParams* params) override;
    void DoIdleChildren(bool flag) override;
    bool DoSynchronize(intptr_t when, intptr_t message) override;
    void SetWindowValidRect(platform::Window* window, const VRect* rect, bool valid) override;
    bool DoMouseChildren(VClic& clic) override;
    void DoLoseFocus(VFrame* next) override;
    void DoReleaseFocus() override;

    // ---- Command states, tool bars and full screen (interface/tbPlugInInterface.cpp)

    void InitInterface();
    /// Refreshes every command state now.
    void UpdateInterface(RedrawMode mode);
    int32_t GetAllowedEditCommands() const override;
    /// Without `now`, a few ticks after the last request.
    void UpdateInterface(bool now) override;
    /// The switches of the menu bar and the tool bars follow what the user sees.
    void UpdateDisplayMenuInterface();
    bool IsStandardToolBarVisible() const override;
    void ShowBarForUser(int16_t bar, bool shown) override;
    /// The menu bar, with the tool bar that goes with it.
    void ShowNumaMenuBar(bool shown) override;
    void HideMenuBar() override;
    void ShowStatusBar(bool shown) override;
    DocumentBars GetDocumentBars() const override;
    void SetDocumentBars(const DocumentBars& bars) override;
    void DoPaintMinimized(VPainter* painter) override;
    void DoInitFullScreenMode() override;
    void DoDeInitFullScreenMode() override;

    // ---- The entry bar (plugin/tbPlugInEntryBar.cpp)

    /// The entry bar of its tool bar, attached to the view.
    VFrame* BuildCustomControl(VToolBar* bar, VPainter* painter, VResourceFile* file, OSType kind, int16_t id) override;

    // ---- Interface commands (interface/tbPlugInCommands.cpp dispatches; the handlers are in interface/, by topic)

    /// Outside a language call a method of the host may take the command over. False for a command without a
    /// handler.
    bool DoTabulCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    bool DoPlugInCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;

    // ---- Drag and drop (plugin/tbPlugInDrag.cpp). What the area offers and accepts, which the host is told too.

    /// Replaces the properties; null leaves the area without.
    void SetDragDropProperties(std::unique_ptr<VDragDropProperties> properties);
    VDragDropProperties* GetDragDropProperties() const override { return fDragDropProperties.get(); }
    /// Drops the properties, and tells the host.
    void ClearDragDropProperties();
    /// Replaces those of one or both directions. An area left without any signature has no properties at all.
    void SetDragDropSignatures(bool drag, bool drop, const VArrayString& signatures);
    void GetDragDropSignatures(bool drag, bool drop, VArrayString& signatures) const;
    /// These pass the host's drag on to the view, in its coordinates.
    void DoDropInfo(const DropInfoBlock& block) override;
    bool CanAcceptDrop(VDragDropDragger* dragger, const VPoint& point) const override;
    void DoHiliteDrop(VDragDropDragger* dragger, const VPoint& point, DropHiliteAction action,
                      DragDropInfo& info) override;
    void DoDrop(VDragDropDragger* dragger, const VPoint& point, DragDropInfo& info) override;

    // ---- Advanced properties (design/tbPlugInAdvancedProperties.cpp)

    void LoadAdvancedProperties() override;

private:
    // ---- Life and services

    void MakeView();
    void TakeTitle();
    /// The clipboard lists copied cells among what an area can paste while one is there, with or without a window.
    void RegisterCellsKind();
    void UnregisterCellsKind();

    std::unordered_map<intptr_t, tbLinkedData*> fNotifiers; ///< By reference.
    bool fRetired = false;
    bool fCellsKindRegistered = false;

    // ---- Events, idle work and callbacks

    void RaiseContextualClick();
    void UpdatePendingLinkedRange();
    bool NeedsRepaint() const;
    bool IsOnHiddenPage() const;
    void Repaint();

    std::vector<std::unique_ptr<tbCallback>> fCallbacks;
    std::optional<tbCell> fContextualClick;
    int32_t fLanguageCalls = 0;
    int32_t fReentranceStops = 0;
    int32_t fUpdateStops = 0;
    int32_t fCallbackStops = 0;
    bool fLinkedUpdatePending = false;

    // ---- Command states, tool bars and full screen

    void _UpdateTabulInterface(RedrawMode mode);
    void _ShowHideToolBar(int16_t bar);
    void ShowBarAndDock(VToolBar& bar, bool shown);
    /// Names the swap command for the mode just entered and moves the editor in the cell to the area's new window.
    /// The view, or null when the area shows no sheet.
    tbTabulon* FollowScreenMode(int16_t swapName);

    std::optional<uint32_t> fInterfaceUpdateDue; ///< In ticks; the idle work sees to it.
    std::map<int16_t, bool> fPendingBars;        ///< Shown or hidden before the bars were built.
    bool fInterfaceBuilt = false;
    /// While a close that names no bar of the area goes on up, which brings it back here.
    bool fPassingCloseOn = false;

    // ---- Interface commands

    using Handler = bool (*)(tbPlugIn& area, intptr_t parameter);

    // The dispatch (interface/tbPlugInCommands.cpp).
    static Handler FindHandler(int32_t command);
    bool RunCommandCallback(int32_t command);
    /// Sets the host's OK variable during a language call.
    void ReportDialog(bool accepted) const;
    /// Defined in interface/RunViewDialog.h, for the handlers.
    template <class Dialog>
    bool RunViewDialog();

    // Editing, files, printing, settings, searching, names and sorting (interface/tbPlugInDocumentCommands.cpp).
    bool SendEditCommand(int32_t command);
    bool _DoUndo(intptr_t);
    bool _DoRedo(intptr_t);
    bool _DoCut(intptr_t);
    bool _DoCopy(intptr_t);
    bool _DoPaste(intptr_t);
    bool _DoClear(intptr_t);
    bool _DoSelectAll(intptr_t);
    bool _DoAbout(intptr_t);
    bool _DoHelp(intptr_t);
    bool _DoSwapScreenMode(intptr_t);
    bool _DoFileNew(intptr_t);
    bool _DoFileOpen(intptr_t);
    bool _DoFileSave(intptr_t);
    bool _DoFileSaveAs(intptr_t);
    bool _DoFileSaveAsModel(intptr_t);
    bool _DoFileExport(intptr_t);
    bool _DoSetExportRange(intptr_t);
    bool _DoClearExportRange(intptr_t);
    bool _DoShowExportRange(intptr_t);
    bool _DoFileDocInfo(intptr_t);
    bool _DoPageSetup(intptr_t);
    bool _DoHeadersAndFooters(intptr_t);
    bool _DoPrintPreview(intptr_t);
    bool _DoPrintFormulas(intptr_t);
    bool _DoPrintDocument(intptr_t);
    bool _DoSetPrintRange(intptr_t);
    bool _DoClearPrintRange(intptr_t);
    bool _DoShowPrintRange(intptr_t);
    bool _DoPrefs(intptr_t);
    bool _DoComputeMode(intptr_t);
    bool _DoComputeNow(intptr_t);
    bool _DoFreezeRefs(intptr_t);
    bool _DoRepeat(intptr_t);
    bool _DoPasteSpecial(intptr_t);
    bool _DoMoveCells(intptr_t);
    bool _DoSearch(intptr_t);
    bool _DoSearchNext(intptr_t);
    bool _DoReplace(intptr_t);
    bool _DoReplaceNext(intptr_t);
    bool _DoGotoNamedCell(intptr_t);
    bool _DoGotoEnd(intptr_t);
    bool _DoCellNameDialog(intptr_t);
    bool _DoSortDialog(intptr_t);
    bool _DoSortUp(intptr_t);
    bool _DoSortDown(intptr_t);

    // Fill, insert and delete, and the sizes and visibility of rows and columns (interface/tbPlugInLineCommands.cpp).
    bool _DoCopyBottom(intptr_t);
    bool _DoCopyRight(intptr_t);
    bool FillFromFirstLine(bool down);
    bool InsertLines(bool columns);
    bool _DoInsertColumns(intptr_t);
    bool _DoInsertRows(intptr_t);
    bool _DoInsertCells(intptr_t);
    bool _DoDeleteColRows(intptr_t);
    bool _DoInsertSum(intptr_t);
    bool SizeDialog(bool columns);
    bool _DoColumnWidth(intptr_t);
    bool _DoRowHeight(intptr_t);
    bool FitLines(bool columns);
    bool _DoColumnAutoWidth(intptr_t);
    bool _DoRowAutoHeight(intptr_t);
    bool _DoColumnStandardWidth(intptr_t);
    bool _DoRowStandardHeight(intptr_t);
    bool _DoColumnShowHide(bool show);
    bool _DoRowShowHide(bool show);

    // The view's switches and zoom (interface/tbPlugInViewCommands.cpp).
    bool _DoZoom(intptr_t percent);
    bool _DoShowHideMenus(intptr_t);
    bool _DoShowHideToolbarFormula(intptr_t);
    bool _DoShowHideToolbarStandard(intptr_t);
    bool _DoShowHideToolbarNumber(intptr_t);
    bool _DoShowHideToolbarStyle(intptr_t);
    bool _DoShowHideToolbarBorder(intptr_t);
    bool _DoShowHideColHeaders(intptr_t);
    bool _DoShowHideRowHeaders(intptr_t);
    bool _DoShowHideGrid(intptr_t);
    bool _DoShowHideVScrollBar(intptr_t);
    bool _DoShowHideHScrollBar(intptr_t);
    bool _DoShowHidePageBreaks(intptr_t);
    bool _DoShowHideRefs(intptr_t);
    bool _DoShowHidePictures(intptr_t);

    // Formats, styles, borders and page breaks (interface/tbPlugInFormatCommands.cpp).
    /// Applies a style in which only the changed fields are set, with undo, and makes it the one that Repeat applies.
    void ApplyStyle(const tbStyle& style, int32_t repeatCommand);
    /// The editor in the cell, when one is open, shows the font change too.
    void ApplyFontToEditBox(const tbStyle& change);
    bool _DoSetAlignment(intptr_t choice);
    bool _DoFormatNumber(intptr_t choice);
    bool _DoFormatString(intptr_t);
    bool _DoCellShowHide(bool show);
    bool _DoCellLockUnlock(bool lock);
    bool _DoCellsStyle(intptr_t);
    bool _DoDefaultStyle(intptr_t);
    bool _DoFontName(intptr_t);
    bool _DoFontSize(intptr_t);
    bool _DoStyleSheet(intptr_t);
    bool _DoFontBold(intptr_t);
    bool _DoFontItalic(intptr_t);
    bool _DoFontUnderline(intptr_t);
    bool QuickBorder(int32_t command);
    bool _DoBorderBottom(intptr_t);
    bool _DoBorderFrame(intptr_t);
    bool _DoBorderColumns(intptr_t);
    bool _DoBorderRows(intptr_t);
    bool _DoBorderAll(intptr_t);
    bool _DoBorderNone(intptr_t);
    bool _DoBorderDialog(intptr_t);
    bool _DoBorderKind(intptr_t style);
    bool _DoBorderColor(intptr_t);
    bool _DoPageBreakColumn(intptr_t);
    bool _DoPageBreakRow(intptr_t);

    // The host's data, the entry bar and clearing (interface/tbPlugInCellCommands.cpp).
    bool _DoImportFields(intptr_t);
    bool _DoGenerateReport(intptr_t);
    bool _DoLinkCells(intptr_t);
    bool _DoPastePictField(intptr_t);
    bool _DoLinkColumns(int32_t kind);
    bool _DoInputHelp(intptr_t);
    bool _DoInputCancel(intptr_t);
    bool _DoInputValidate(intptr_t);
    bool _DoInput(intptr_t);
    bool ClearParts(const tbContentFlags& parts);
    bool _DoClearFormula(intptr_t);
    bool _DoClearValue(intptr_t);
    bool _DoClearFormat(intptr_t);
    bool _DoClearBorder(intptr_t);
    bool _DoClearAll(intptr_t);
    bool _DoClearDialog(intptr_t);

    // ---- Drag and drop

    VPoint ViewOffset() const;

    std::unique_ptr<VDragDropProperties> fDragDropProperties;

    // ---- Advanced properties

    std::vector<char> fStoredProperties; ///< The block that the form keeps for this area; may be empty.
};
