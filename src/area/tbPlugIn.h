// One spreadsheet area: a tbTabulon with menus and tool bars around it, on a form, in a window or off screen.
//
// This header is a table of contents; each section names its source.
#pragma once

#include "host/areas/VPlugIn.h"
#include "model/ISheetArea.h"
#include "model/SheetTypes.h"
#include "ui/drag/VDragDropProperties.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class VArrayString;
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
    /// Without `now`, a few ticks after the last request.
    void UpdateInterface(bool now) override;
    void UpdateDisplayMenuInterface();
    bool IsStandardToolBarVisible() const override;

    // ---- The entry bar (plugin/tbPlugInEntryBar.cpp)

    /// The entry bar of its tool bar, attached to the view.
    VFrame* BuildCustomControl(VToolBar* bar, VPainter* painter, VResourceFile* file, OSType kind, int16_t id) override;

    // ---- Interface commands (interface/tbPlugInCommands.cpp)

    /// False for a command without a handler.
    bool DoTabulCommand(VObject* sender, int32_t command, intptr_t parameter);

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

    std::unordered_map<intptr_t, tbLinkedData*> fNotifiers; ///< By reference.
    bool fRetired = false;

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

    std::optional<uint32_t> fInterfaceUpdateDue; ///< In ticks; the idle work sees to it.

    // ---- Interface commands

    // ---- Drag and drop

    VPoint ViewOffset() const;

    std::unique_ptr<VDragDropProperties> fDragDropProperties;

    // ---- Advanced properties

    std::vector<char> fStoredProperties; ///< The block that the form keeps for this area; may be empty.
};
