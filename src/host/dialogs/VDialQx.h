// A form of the host, run as a modal dialog. The host owns the form and its objects, which are addressed by name
// without regard to case. A dialog derives from this class and overrides the hooks that it needs.
#pragma once

#include "core/VObject.h"
#include "core/containers/VChainListOf.h"
#include "core/intl/DialectCode.h"
#include "core/strings/VString.h"
#include "host/engine/HostTypes.h"
#include "platform/memory/Handles.h"
#include "ui/commands/VCommandMgr.h"
#include "ui/menus/IMenuDialog.h"
#include "wire/Dialogs.h"

#include <exception>
#include <memory>
#include <vector>

namespace platform {
struct Window;
}

class VArrayValue;
class VFrame;
class VKeySwitch;
class VPictureRecorder;
class VPlugIn;
class VRect;
class VShortcut;
class VValue;
enum class WindowStyle : int16_t;

class VDialQx : public VObject, public IMenuDialog {
public:
    static constexpr int32_t kMixed = 2; ///< The third value of a three-state check box.

    /// The owner, which may be null, is told when the run starts and ends.
    VDialQx(VFrame* owner, const char* formName, bool flag = true);
    ~VDialQx() override;

    // Running: VDialQx.cpp

    /// True when the form was accepted.
    bool RunModal(uint32_t tag = 0, int16_t mode = wire::kDialogCentered);
    /// From within a hook, both end the run after the current cycle, without asking CanCancel or CanValidate.
    void Cancel();
    void Validate();
    /// Ends a batch of changes, so that the host shows them.
    void RefreshVariables();

    int16_t GetPage();
    void GotoPage(int16_t page);

    /// Only before the run.
    void SetWindowKind(WindowStyle style, bool optionA, bool optionB, bool windowOption);
    /// Of the window's content, on the desktop.
    void SetWindowCoords(int32_t left, int32_t top, int32_t width, int32_t height);
    void GetWindowCoords(int32_t& left, int32_t& top, int32_t& width, int32_t& height);
    virtual void ShowHide(bool show);
    virtual bool IsToolBar() { return false; }
    virtual OSType GetQxWindowKind() const { return kWindowKindTag; }

    void SetUserData(intptr_t value);
    /// Null unless the host's dialog is one of ours.
    static VDialQx* VDialFromDial(void* hostDialog);

    VCommand* FindCommand(int32_t id) const override { return fCommands.FindCommand(id); }
    VShortcut* FindShortcut(int32_t id) const override;

    // Areas in the form: VDialQxEvents.cpp

    /// In DoCreateVariables: the object holds an area, which DoCreatePlugIn makes while the form opens.
    void NewPlugIn(const char* name, wire::DialogAreaHandler handler = nullptr, void* refcon = nullptr);
    /// The dialog owns the area.
    void AddPlugIn(VPlugIn* area);

    // Hooks

    /// Before the form opens; false leaves it unopened.
    virtual bool DoCreateVariables() { return true; }
    /// Before the form is shown; false closes it at once.
    virtual bool DoSetVariables() { return true; }
    virtual void DoDeleteVariables() {}
    /// Once, after the form was accepted and while its objects can still be read.
    virtual bool DoDialogOK() { return true; }
    /// False keeps the form open. The name is that of the object last used.
    virtual bool CanCancel(const VString& /*name*/, int16_t /*page*/) { return true; }
    virtual bool CanValidate(const VString& /*name*/, int16_t /*page*/) { return true; }
    virtual void DoNonModalKilled() {}
    virtual VPlugIn* DoCreatePlugIn(const VString& /*name*/, AreaParams*) { return nullptr; }
    bool DoCommand(VObject* /*sender*/, int32_t /*command*/, intptr_t /*parameter*/) override { return false; }
    /// The commands that an area of the form doesn't handle itself.
    virtual bool DoPlugInCommand(VObject* /*sender*/, int32_t /*command*/, intptr_t /*parameter*/) { return false; }

    /// A button, a box, a pop-up, a list or a tab was used, or an entry was changed and left.
    virtual void DoSimpleEvent(const VString& /*name*/, int16_t /*page*/) {}
    virtual void DoDataChanged(const VString& name, int16_t page) { DoSimpleEvent(name, page); }
    virtual void DoChangeSelection(const VString& /*name*/, int16_t /*page*/) {}
    virtual void DoLoseFocus(const VString& /*name*/, int16_t /*page*/) {}
    virtual void DoTakeFocus(const VString& /*name*/, int16_t /*page*/) {}
    virtual void DoKeyboard(const VString& /*name*/, int16_t /*page*/, VKeySwitch&) {}
    virtual void DoKeyboardAfter(const VString& /*name*/, int16_t /*page*/, VKeySwitch&) {}
    /// The point of these two is in the window.
    virtual void DoSimpleClic(const VString& /*name*/, int16_t /*page*/, int16_t /*x*/, int16_t /*y*/, bool /*control*/,
                              bool /*command*/, bool /*option*/)
    {
    }
    virtual void DoBeforeClic(const VString& /*name*/, int16_t /*page*/, int16_t /*x*/, int16_t /*y*/, bool /*control*/,
                              bool /*command*/, bool /*option*/)
    {
    }
    /// The point is in the object.
    virtual void DoDoubleClic(const VString& /*name*/, int16_t /*page*/, int16_t /*x*/, int16_t /*y*/) {}

    /// Where a drag comes from.
    struct DragSource {
        intptr_t dragInfo;
        void* dialog; ///< The host's.
        int16_t page;
        const VString& name;
        intptr_t value;
    };
    virtual void DoDragOver(const VString& /*name*/, int16_t /*page*/, int16_t /*x*/, int16_t /*y*/, const DragSource&)
    {
    }
    virtual void DoDrop(const VString& /*name*/, int16_t /*page*/, int16_t /*x*/, int16_t /*y*/, const DragSource&) {}

    virtual void DoTimer(int16_t /*page*/) {}
    virtual void DoResize(int16_t /*page*/) {}
    virtual void DoCallFromTask() {}
    virtual void DoActivate() {}
    virtual void DoDeActivate() {}
    virtual void DoMenuUndo() {}
    virtual void DoMenuCut() {}
    virtual void DoMenuCopy() {}
    virtual void DoMenuPaste() {}
    virtual void DoMenuClear() {}
    virtual void DoMenuSelectAll() {}

    // Objects: VDialQxObjects.cpp. A name that the form lacks is a variable all the same, which nothing shows.

    void SetLong(const char* name, int32_t value);
    int32_t GetLong(const char* name);
    int32_t GetCheckBox(const char* name) { return GetLong(name); }
    void SetCheckBox3State(const char* name, bool threeState);
    void SetReal(const char* name, double value);
    double GetReal(const char* name);
    void SetRealMin(const char* name, double minimum);
    void SetRealMax(const char* name, double maximum);
    void SetDisplayFormat(const char* name, const VString& format);

    /// A string is cut to 255 characters, a text is not.
    void SetString(const char* name, const VString& text);
    void SetString(const char* name);
    void GetString(const char* name, VString& text);
    void SetText(const char* name, const VString& text, DialectCode dialect = {});
    void SetText(const char* name);
    void GetText(const char* name, VString& text);
    /// What stands in the entry that has the focus; false, and empty, when none has.
    bool GetEditedText(VString& text);
    std::unique_ptr<VValue> GetVariable(const char* name);

    /// In these four a name that ends in "@" stands for all that begin like it.
    void SetEnable(const char* name, bool enabled);
    void SetEnterable(const char* name, bool enterable);
    void SetObjectVisible(const char* name, bool visible);
    void SetVisible(const char* name, bool visible);
    void RedrawObject(const char* name);
    void UpdateObjectTitle(const char* name);
    /// In the window; empty before the form is open.
    void GetVarCoords(const char* name, VRect& rect);

    // The arrays of pop-ups, lists and tabs count from 1. A new one has no current element, which is 0.

    void NewArrayString(const char* name);
    void NewArrayString(const char* name, const VArrayValue& elements);
    void NewArrayText(const char* name);
    /// From a string list of the plug-in.
    void NewArrayText(const char* name, OSType kind, int16_t id);
    /// An index beyond the end makes the array grow.
    void SetArrayString(const char* name, int32_t index, const VString& text);
    void GetArrayString(const char* name, int32_t index, VString& text);
    void GetArrayText(const char* name, int32_t index, VString& text);
    int32_t GetArrayCount(const char* name);
    void SetArrayCurrent(const char* name, int32_t index) { SetLong(name, index); }
    int32_t GetArrayCurrent(const char* name) { return GetLong(name); }
    /// The first element from `start` on that has this text, whatever its case; 0 for none.
    int32_t FindArrayString(const char* name, const VString& text, int32_t start = 1);
    void DeleteArrayElems(const char* name, int16_t first, int16_t count);

    void SetPicture(const char* name);
    void SetPicture(const char* name, VPictureRecorder& recorder);
    /// The handle passes to the host.
    void SetPict(const char* name, platform::Handle picture, int32_t size);

    /// Lists one table, or all for table 0, with the fields of each. `types` and the options are the host's affair.
    void NewTableFieldHList(const char* name, int16_t table, const char* types, bool a, bool b, bool c, bool d,
                            bool virtualNumbers);
    void SetTableFieldHListCurrent(const char* name, int16_t table, int16_t field, int32_t item, bool virtualNumbers);
    /// Field 0 on a table's own line; all 0 without a current line.
    void GetTableFieldHListCurrent(const char* name, int16_t& table, int16_t& field, int32_t& item,
                                   bool virtualNumbers);
    int32_t GetHListCount(const char* name);

protected:
    VStr<255> fWindowTitle; ///< Empty for the form's own.
    VCommandMgr fCommands;
    VChainListPtrOf<VObject*> fShortcuts; ///< VShortcuts, owned.

private:
    enum class VariableState : uint8_t { kIdle, kCreating, kOpen, kChanged };

    static constexpr OSType kWindowKindTag = FourCC("DLQx");
    static constexpr int16_t kNoWindowKind = -1;

    static void DialQxCycleHandler(void* hostDialog, AreaEvent* event, const wire::String255* objectName, uint8_t code,
                                   uint8_t);
    static void PlugInEventHandler(AreaRef* areaSlot, const wire::String255* objectName, wire::AreaRect* areaRect,
                                   AreaEvent* event);
    void DispatchFormEvent(uint8_t code, const VString& name, const AreaEvent& event);
    void DispatchClic(uint8_t code, const VString& name, int16_t page, const AreaEvent& event);
    void DispatchDrag(uint8_t code, int16_t page);
    void DispatchMenu(intptr_t message);

    bool OpenForm(int16_t mode);
    void RunForm();
    void EndRun(uint32_t tag, bool tagged, bool opened) noexcept;
    /// A hook that the host called failed: the run ends, and the failure goes on from the host's call.
    void Fail() noexcept;
    void RunCycle(VString& objectName);
    void End(bool validated);
    void ReleaseFieldList(const VString& name);

    void BeginChanges();
    EngineBlock ObjectBlock(const char* name) const;
    /// The same within a batch of changes.
    EngineBlock ChangeBlock(const char* name);
    EngineBlock AskObject(wire::Selector selector, const char* name) const;
    void ChangeObject(wire::Selector selector, const char* name, intptr_t param2 = 0, intptr_t param3 = 0);
    void SetLimit(wire::Selector selector, const char* name, double limit);

    VFrame* fOwner;
    VStr<255> fFormName;
    intptr_t fDialog;
    VChainListPtrOf<VPlugIn*> fAreas;
    std::vector<VText> fListNames;
    int16_t fWindowKind = kNoWindowKind;
    platform::Window* fWindow = nullptr;
    int32_t fLeft = 0, fTop = 0, fWidth = 0, fHeight = 0;
    bool fWindowOption = true;
    VariableState fState = VariableState::kIdle;
    bool fRunning = false;
    bool fValidated = false;
    std::exception_ptr fFailure; ///< Of a hook that the host called, while the host's call runs.
};
