// One area: on a host form or in a host window, in a host dialog, or off screen. It is the root of its frames, and
// owns their focus manager, commands, shortcuts and painter. Its position is in the window's coordinates.
#pragma once

#include "core/containers/VChainListOf.h"
#include "core/strings/VString.h"
#include "host/areas/VHostArea.h"
#include "host/engine/HostTypes.h"
#include "system/geometry/VRegion.h"
#include "ui/commands/VCommandMgr.h"
#include "ui/docking/VDockView.h"
#include "ui/events/VKeySwitch.h"

class VDialQx;
class VPlugInDocMgr;
class VUserCommand;

enum class FullScreenState : int16_t {
    kMinimized = 0, ///< On its form, below its minimum size.
    kNormal = 1,
    kRequested = 2, ///< Full screen begins when the present event ends.
    kLeaving = 3,
    kFullScreen = 4,
};

class VPlugIn : public VDockView, public VHostArea {
public:
    static constexpr OSType kKind = FourCC("PLUG");
    static constexpr int16_t kNoPage = -1;

    // Life and facts: VPlugIn.cpp

    /// For a form object or a host window, whose port is the current one.
    VPlugIn(int32_t selector, AreaParams* params);
    /// Off screen.
    explicit VPlugIn(int32_t selector);
    /// In a host dialog, which may be null and otherwise comes to own the area.
    VPlugIn(VDialQx* dialog, const VString& name, AreaParams* params);
    ~VPlugIn() override;

    /// The screen, off-screen or dialog area of a reference, or null.
    static VPlugIn* FromAreaRef(AreaRef reference);

    int32_t GetSelector() const { return fSelector; }
    void GetPlugInName(VString& name) const { name = fName; }
    void GetVariableName(VString& name) const { name = fVariableName; }
    const VString& GetVariableName() const { return fVariableName; }
    /// 0 or less unless the area is on a table's form.
    int16_t GetLayoutTable() const { return fLayoutTable; }
    int16_t GetPage() const { return fPage; }
    bool IsOffscreen() const { return fOffscreen; }
    bool IsInExternalWindow() const { return fLayoutTable <= 0 && !fOffscreen; }
    bool IsInDialog() const { return fDialog || fDialogHosted; }
    /// It has agreed to close, and its creator is about to delete it.
    bool IsDead() const { return fDead; }
    /// Both make the document manager on first need. It stays null when DoCreateDocMgr gives none.
    void CheckDocMgr() const;
    VPlugInDocMgr* GetDocMgr();

    OSType GetKind() const override { return kKind; }
    VWindow* GetParentWindow() const override { return fWindow; }
    void SetTitle(const VString& title) override;

    // What a kind of area overrides

    virtual std::unique_ptr<VPlugInDocMgr> DoCreateDocMgr() const;
    /// Builds the contents. `data` is the properties block that the form keeps, or null; it stays the host's.
    virtual void DoInit(char* /*data*/, int32_t /*size*/) {}
    /// For whoever makes an off-screen area to call.
    virtual void DoInitOffscreen() {}
    virtual void DoDeInit() {}
    /// Without `mayAsk` the area closes whatever the answer.
    virtual bool CanDie(bool /*mayAsk*/) { return true; }
    /// A deactivation after which the area still holds the focus of its window.
    virtual void DoReleaseFocus() {}
    virtual void DoPaintMinimized(VPainter*) {}
    /// Comes just before DoDrop.
    virtual void DoDropInfo(const DropInfoBlock&) {}
    /// The commands that the framework doesn't handle itself.
    virtual bool DoPlugInCommand(VObject* /*sender*/, int32_t /*command*/, intptr_t /*parameter*/) { return true; }
    virtual bool DoSynchronize(intptr_t /*when*/, intptr_t /*message*/) { return false; }
    virtual bool IsCommandDisabledByLanguage(int32_t /*command*/) const { return false; }
    virtual void DoInitFullScreenMode() {}
    virtual void DoDeInitFullScreenMode() {}

    // Place and painting: VPlugInPainting.cpp

    /// The ticks that RedrawLater waits. Answers the previous delay.
    uint32_t SetWhenToPaintDelay(uint32_t ticks);

    void SetPos(int32_t x, int32_t y, RedrawMode mode) override;
    void DoPaint(VPainter* painter) override;
    void DoPaintChildren(VPainter* painter) override;
    void RedrawLater(const VFrame& frame) override;
    void RedrawLater(const VRect& rect) override;
    /// The bounds of the host's clip at the last event.
    void GetVisibleRegion(VRegion& region) const override;
    VPainter* GetPainter() override;
    void ReleasePainter() override;
    bool LooksActive() const override;

    // Focus, mouse and commands: VPlugInCommands.cpp

    bool IsCommandEnabled(int32_t command) const { return fCommands.IsCommandEnabled(command); }
    VShortcut* FindShortcut(const VKeySwitch& key) const;
    bool DoUserCommand(VUserCommand*, intptr_t) { return false; }
    /// Brings the edit commands, and the host's edit menu, in step with the frame that has the focus.
    virtual void HandleEditCommands(RedrawMode mode);
    /// The edit commands that the host has left on, one bit each as in EditStatus.
    virtual int32_t GetAllowedEditCommands() const { return ~0; }

    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    VCommand* FindCommand(int32_t command) const override { return fCommands.FindCommand(command); }
    VShortcut* FindShortcut(int32_t command) const override;
    void SetFocusable(bool focusable) override { fFocusable = focusable; }
    bool CanLoseFocus() const override;
    void DoTakeFocus() override;
    void DoLoseFocus(VFrame* next) override;
    /// Unlike other frames, an area takes this point in its window's coordinates.
    VFrame* GetTargetFrame(const VPoint& point, bool clickableOnly) const override;
    bool DoMouseChildren(VClic& clic) override;
    bool DoMouseWheelChildren(VClic& clic) override;

    // The host's events: VPlugInEvents.cpp, VPlugInInput.cpp, VPlugInDrops.cpp

    /// Handles one event, and writes the reply into its record. May be entered again while it runs.
    virtual void DoEngineMessage(AreaParams* params);

    // The stored interface: VPlugInInterface.cpp

    /// Builds the commands, shortcuts and bars, as they were last saved under that name.
    void BuildInterface(const VString& interfaceName);
    void SaveInterface(const VString& interfaceName);
    /// A stored interface made from a file's resources; the handle is the caller's, and may be null.
    static VHandle MakeDefaultSettings(VResourceFile* source, const VString& name, int16_t resID);

    // Full screen: VPlugInFullScreen.cpp

    FullScreenState GetFullScreenMode() const { return fFullScreenState; }
    /// Asks for full screen, unless another area has it.
    void GotoFullScreen();
    void GotoLayout();
    void SetMinimumSize(int16_t width, int16_t height);
    /// Chooses between kMinimized and kNormal by the area's size.
    void UpdateFullScreenMode();
    /// Returns when the area is back on its form.
    void RunFullScreenMode();

protected:
    bool IsCustomizable(const VToolBar& bar) const override;

    /// Set while an area is in full screen, or has asked for it.
    static inline bool sFullScreenLock = false;

    VStr<40> fName;
    int32_t fSelector = 0;
    VMacStr<40> fVariableName;
    VWindow* fWindow = nullptr;
    VFocusMgr* fFocusManager = nullptr;
    VCommandMgr fCommands;
    VDialQx* fDialog = nullptr;
    VChainListPtrOf<VObject*> fShortcuts; ///< VShortcuts, owned.
    VFrame* fCursorFrame = nullptr;
    VPoint fLastCursorPoint{0, 0}; ///< -1, -1 once the mouse has left.
    VHandle fInterfaceData{};      ///< Owned.
    int16_t fPage = kNoPage;
    int16_t fLayoutTable = 0;
    bool fInterprocess = false;
    bool fOffscreen = false;
    bool fDead = false;
    bool fDialogHosted = false;
    /// A Tab that nobody takes moves the focus inside the area, and not out of it.
    bool fTabWithin = false;
    VResourceFile* fPrefsFile = nullptr; ///< Shared by the areas of one kind; null off screen and in dialogs.
    mutable std::unique_ptr<VPlugInDocMgr> fDocMgr;
    FullScreenState fFullScreenState = FullScreenState::kNormal;
    int16_t fMinimumWidth = 0;
    int16_t fMinimumHeight = 0;

private:
    class FullScreenSession;

    void Init(AreaParams* params);
    void Abandon() noexcept;
    void JoinCurrentWindow();
    void ReadPlacement(const AreaParams& params);
    void LeaveWindow();
    void DropFullScreenRequest();

    OSType GetInterfaceKind();
    VHandle LoadInterface(const VString& interfaceName);

    void SetDeadline();
    /// A user's action can run a method of the host, and that can close the area.
    template <class Action>
    void RunThenSetDeadline(Action action)
    {
        const AreaRef reference = GetAreaRef();
        action();
        if (FindArea(reference))
            SetDeadline();
    }
    void RunDeferredUpdate();
    bool IsFullScreen() const { return fFullScreenState == FullScreenState::kFullScreen; }
    bool IsMinimized() const { return fFullScreenState == FullScreenState::kMinimized; }
    bool OwnsWindow() const { return fLayoutTable <= 0 && !IsInDialog(); }
    VRect GetHostRect(const AreaParams& params, bool fullScreen) const;
    void MoveToHostRect(const VRect& rect);
    void HandleMove(const AreaParams& params);
    void HandleUpdate(AreaParams& params);
    void PaintUpdate(const AreaParams& params);
    /// After an update that failed part-way: the whole area is painted again at the next idle time.
    void WantRepaint();
    void PaintThrough(VPainter& painter, bool buffered);

    bool AskHostForFocus();
    bool HandleFrameMessage(VObject* sender, int32_t message, intptr_t parameter);
    bool HandleUserCommand(VObject* sender, int32_t command, intptr_t parameter);
    VFrame* GetUndoTarget(VFrame* focus);
    void ShowFloatingBars(bool show);

    static bool HostIsAtLeast(uint16_t version);
    void Dispatch(AreaParams& params);
    void PrepareForUser();
    VPlugInDocMgr* GetLinkedDocMgr();
    void LoadLinkedRecord();
    void HandleInit(AreaParams& params);
    void HandleDescribedInit(AreaParams& params);
    void HandleDeinit(AreaEvent& event);
    void HandleActivation(AreaEvent& event);
    void HandleFocusChange(AreaEvent& event);
    void HandleRecordEvent(AreaEvent& event);
    void HandleEditEvent(int32_t command);
    void HandleDragEvent(AreaEvent& event);
    void RunRequestedFullScreen();

    VClic MakeClic(AreaEvent& event) const;
    void HandleIdle();
    bool IsMouseInside();
    void LeaveCursorFrame();
    void HandleMouse(AreaEvent& event);
    void HandleCursor(AreaEvent& event);
    void DragFromCursorFrame(VClic clic);
    void HandleKey(AreaEvent& event);
    void HandleKeyUp();
    KeyResult RouteKey(VKeySwitch& key);
    KeyResult RunShortcut(const VShortcut& shortcut);

    std::unique_ptr<VPainter> fPainter;
    bool fPainterInUse = false;
    uint32_t fDeadline = 0; ///< In ticks; 0 for none.
    uint32_t fPaintDelay = 2;
    VRect fVisibleRect;
    VRegion fPendingRedraw;
    bool fRepaintWanted = false; ///< An update failed part-way: the whole area is painted again at the next idle time.
    VKeySwitch fKey;
    int32_t fCommandAtFocus = 0; ///< The edit command that the focus frame is handling.
    bool fKeyDown = false;
};
