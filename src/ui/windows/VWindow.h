// The root view of a system window, its own or somebody else's. It owns the painter and the focus manager, and tracks
// the frame under the cursor. Its position and size are those of the content area, in global coordinates.
#pragma once

#include "core/tasks/VTask_Root.h"
#include "ui/frames/VView.h"

enum class WindowStyle : int16_t {
    kOther = 0, ///< Only a wrapped window has it.
    kDialog = 1,
    kMovableDialog = 2,
    kAlert = 3,
    kPlainDialog = 4,
    kDocument = 5,
    kFloating = 6,
    kDropDown = 7,
    kHelp = 8,
};

class VWindow : public VView, public ITaskWindow {
public:
    /// Makes a hidden system window. The frame owner, which may be null, gets the commands.
    VWindow(VFrame* frameOwner, WindowStyle style, bool growBox, bool zoomBox, bool closeBox);
    /// Wraps a foreign window, and never moves, sizes or disposes of it.
    VWindow(VFrame* frameOwner, platform::Window* window);
    ~VWindow() override;

    /// The newest wrapper of a system window, or null.
    static VWindow* FindWindow(const platform::Window* window);
    /// Null stands for the whole window.
    static void SetValidRect(platform::Window* window, const VRect* rect, bool valid);
    static void SetValidRegion(platform::Window* window, const VRegion* region, bool valid);
    static void DragMacWindow(VWindow* window);

    WindowStyle GetStyle() const { return fStyle; }
    bool HasGrowIcon() const { return fGrowBox; }
    bool HasCloseBox() const { return fCloseBox; }
    bool HasZoomBox() const { return fZoomBox; }
    void GetBorders(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom) const;

    /// Zooms to the screen, or back.
    virtual void MinMax();
    virtual bool CanBeClosed() { return true; }
    /// Tells the frames that the mouse enters, crosses and leaves. The click is in window coordinates.
    virtual void DoCursor(VClic& clic);
    /// Shares another manager, which takes over this window's frames.
    virtual void SetFocusManager(VFocusMgr* manager);

    /// While it is on, a click outside a focus frame that refuses to lose the focus is swallowed.
    void SetClickGuard(bool guard) { fClickGuard = guard; }
    VTask_Root* GetTask() const { return fTask; }
    void SetTask(VTask_Root* task);
    VFrame* GetFrameOwner() const { return fFrameOwner; }
    void DetachFrameOwner(const VFrame* owner);

    bool IsAWindow() const override { return true; }
    void DoDispose() override;
    VWindow* GetParentWindow() const override { return const_cast<VWindow*>(this); }
    platform::Window* GetParentMacHwnd() const override { return fWindow; }
    void SetPos(int32_t x, int32_t y, RedrawMode mode) override;
    /// A single child is made to fill the window.
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void UpdateCoords(bool parentIsScrolled) override;
    bool IsVisible() const override { return VView::IsVisible(); }
    void SetVisible(bool visible) override;
    void SetTitle(const VString& title) override;
    /// The system window's title as it is now.
    const VString* GetTitle() const override;

    void DoPaint(VPainter*) override {}
    void RedrawRect(int32_t, int32_t, int32_t, int32_t, RedrawMode) override {}
    VPainter* GetPainter() override;
    void ReleasePainter() override;
    bool LooksActive() const override;

    bool DoMouseChildren(VClic& clic) override;
    bool DoMouseWheelChildren(VClic& clic) override;
    KeyResult DoKey(VKeySwitch& key) override;
    void DoIdleChildren(bool flag) override;
    void SetFocusable(bool focusable) override;
    void DoTakeFocus() override;
    void DoLoseFocus(VFrame* next) override;
    VFocusMgr* GetFocusManager() const override { return fFocusManager; }
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    VCommand* FindCommand(int32_t command) const override;

protected:
    VTask_Root* fTask = nullptr;
    VFrame* fFrameOwner;

private:
    VWindow(VFrame* frameOwner, bool foreign);
    void _BuildWindow();
    void DescribeForeignWindow();
    void DragFromCursorFrame(VClic& clic);
    /// The frame under the cursor while it is there. A frame can go by a road that doesn't tell this window: the
    /// frames of a floating bar's window tell the docked bar, in another process.
    VFrame* GetCursorFrame() const { return fCursorFrameLife.expired() ? nullptr : fCursorFrame; }
    /// Without the room to watch the frame, the window has none, and the next move enters it again.
    void SetCursorFrame(VFrame* frame);
    void PaintGrowIcon(VPainter* painter);

    std::unique_ptr<VPainter> fPainter;
    bool fPainterIsLent = false;
    bool fCloseBox = false;
    bool fGrowBox = false;
    bool fZoomBox = false;
    bool fTitleBar = false;
    bool fZoomed = false;
    bool fClickGuard = true;
    bool fForeign;
    platform::Window* fWindow = nullptr;
    WindowStyle fStyle = WindowStyle::kOther;
    VRect fUnzoomedBounds;
    platform::Rect fBorders{};
    VFrame* fCursorFrame = nullptr;
    std::weak_ptr<void> fCursorFrameLife;
    VPoint fCursorPosition;
    VFocusMgr* fFocusManager;
};
