// The base of everything that occupies a rectangle on the screen. What needs the window, a painter, a command or the
// focus climbs the parent chain to the root, which is a window or an area. Points are in the frame's own coordinates
// unless it is said otherwise.
//
// A frame made with `new` belongs to its parent. Whoever deletes one calls DoDispose first.
#pragma once

#include "core/VObject.h"
#include "graphics/look/LookTypes.h"
#include "system/geometry/IPlacedFrame.h"
#include "system/geometry/VRect.h"
#include "ui/commands/CommandIDs.h"
#include "ui/frames/FrameTypes.h"

#include <memory>
#include <utility>
#include <vector>

namespace platform {
struct Window;
}

class DragDropInfo;
class VClic;
class VCommand;
class VDragDropDragger;
class VDragDropProperties;
class VFocusMgr;
class VKeySwitch;
class VLookHandler;
class VPainter;
class VRegion;
class VResourceFile;
class VShortcut;
class VString;
class VView;
class VWindow;

class VFrame : public VObject, public IPlacedFrame {
public:
    /// Without a rectangle the frame covers its parent.
    explicit VFrame(VView* parent, const VRect* rect = nullptr);
    VFrame(const VFrame&) = delete;
    VFrame& operator=(const VFrame&) = delete;
    ~VFrame() override;

    // Kind, life and family

    virtual OSType GetKind() const { return 0; }
    virtual bool IsAView() const { return false; }
    virtual bool IsAScrolledView() const { return false; }
    virtual bool IsAControl() const { return false; }
    virtual bool IsAWindow() const { return false; }

    virtual void DoDispose() { fDisposed = true; }
    virtual bool IsDisposed() const { return fDisposed; }
    /// A token that expires with the frame, made when first asked for. A callback can take away the frame that a
    /// click, a key or a scroll is being handled for; whoever goes on after one has run looks at the token first.
    std::weak_ptr<void> WatchLife() const;

    /// The clone belongs to `parent`.
    virtual VFrame* Clone(VView* parent, VPainter* painter);
    virtual void Copy(VView* parent, VFrame* source, VPainter* painter);

    VView* GetParent() const { return fParent; }
    virtual void SetParent(VView* parent);
    /// Tells nobody and redraws nothing.
    virtual void SetParentDirect(VView* parent);
    virtual VWindow* GetParentWindow() const;
    virtual platform::Window* GetParentMacHwnd() const;

    // Place and size

    int32_t GetX() const { return fX; }
    int32_t GetY() const { return fY; }
    int32_t GetWidth() const { return fWidth; }
    int32_t GetHeight() const { return fHeight; }
    FramePlacement GetPlacement() const override;

    virtual void SetPos(int32_t x, int32_t y, RedrawMode mode);
    virtual void SetSize(int32_t width, int32_t height, RedrawMode mode);
    void SetWidth(int32_t width, RedrawMode mode) { SetSize(width, fHeight, mode); }
    void SetHeight(int32_t height, RedrawMode mode) { SetSize(fWidth, height, mode); }
    void SetPosByOffset(int32_t dx, int32_t dy, RedrawMode mode);
    void SetCoords(int32_t x, int32_t y, int32_t width, int32_t height, RedrawMode mode);

    /// Works out the position in the window again.
    virtual void UpdateCoords(bool parentIsScrolled);
    void GetPosInWindow(int32_t& x, int32_t& y) const;
    void GetPosInDesktop(int32_t& x, int32_t& y) const;
    void GetPosInDesktop(VPoint& point) const;
    void GetPosInAppli(int32_t& x, int32_t& y) const { GetPosInDesktop(x, y); }
    VRect GetRectInWindow() const { return {fWindowX, fWindowY, fWidth, fHeight}; }
    virtual void GetMousePosition(int32_t& x, int32_t& y);

    /// The point is in the parent's coordinates.
    virtual bool HitTest(const VPoint& point) const;
    virtual bool HitTestNoOffset(const VPoint& point) const;
    /// Touching edges count.
    bool Overlaps(const VFrame& other) const;
    /// Whether the bottom right corner lies on the window's grow box.
    bool HasGrowIcon() const;

    // State

    virtual void SetVisible(bool visible);
    virtual bool IsVisible() const { return fVisible && !fHidden; }
    /// Set while the frame or an ancestor is invisible.
    virtual void SetHidden(bool hidden) { fHidden = hidden; }
    virtual void SetVisibleToUser(bool visible) { fVisibleToUser = visible; }
    bool IsVisibleToUser() const { return fVisibleToUser; }
    virtual void SetTransparent(bool transparent) { fTransparent = transparent; }
    virtual void SetClickable(bool clickable) { fClickable = clickable; }
    virtual bool IsClickable() const { return fClickable; }
    void SetDirty(bool dirty) { fDirty = dirty; }
    bool IsDirty() const { return fDirty; }
    void SetID(int32_t id) { fID = id; }
    int32_t GetID() const { return fID; }

    virtual void SetTitle(const VString& title);
    /// Null until one is set.
    virtual const VString* GetTitle() const { return fTitle.get(); }

    // Painting: VFramePainting.cpp

    virtual void DoPaint(VPainter* painter);
    virtual void DoPaintChildren(VPainter* painter);
    virtual void Redraw(RedrawMode mode);
    virtual void RedrawRect(int32_t x, int32_t y, int32_t width, int32_t height, RedrawMode mode);
    virtual void RedrawLater(const VFrame& frame);
    /// The rectangle is in window coordinates.
    virtual void RedrawLater(const VRect& rect);
    virtual void SetWindowValidRect(platform::Window* window, const VRect* rect, bool valid);
    /// What is not covered, in window coordinates.
    virtual void GetVisibleRegion(VRegion& region) const;
    /// Leaves in `update` what the caller must repaint.
    virtual void ScrollPixels(int32_t dx, int32_t dy, VRegion& update);

    /// Borrows the root's painter, set to this frame's coordinates; null while it is lent out. See StPainter.
    virtual VPainter* GetPainter();
    virtual void ReleasePainter();

    virtual void SetLook(StdLook look) { fLook = look; }
    StdLook GetLook() const { return fLook; }
    VLookHandler* GetLookHandler() const;
    virtual bool LooksActive() const;
    /// A null rectangle is the whole frame.
    void StandardPaint(VPainter* painter, PaintMethod method, PaintStatus status, const VRect* rect = nullptr,
                       void* data = nullptr);
    void StandardText(VPainter* painter, PaintMethod method, PaintStatus status, const VString* text,
                      const VRect* rect = nullptr, void* data = nullptr);

    // Mouse and cursor. A hook answers whether it handled the click.

    virtual bool DoMouseChildren(VClic& clic);
    virtual bool DoLeftMouse(VClic&) { return false; }
    virtual bool DoRightMouse(VClic&) { return false; }
    virtual bool DoLeftMouseUp(VClic&) { return false; }
    virtual bool DoRightMouseUp(VClic&) { return false; }
    virtual bool DoMouseWheelChildren(VClic& clic) { return DoMouseWheel(clic); }
    virtual bool DoMouseWheel(VClic& clic);
    /// The caller has tested the point.
    virtual VFrame* GetTargetFrame(const VPoint& point, bool clickableOnly) const;

    virtual void DoCursorChildren(VClic& clic, bool entering);
    virtual void DoCursorIn(VPoint& point);
    virtual void DoCursorMove(VPoint& point) { DoCursorIn(point); }
    virtual void DoCursorOut() {}
    virtual CursorID FindCursor(const VPoint&) const { return fCursor; }
    virtual CursorID GetCursor() const { return fCursor; }
    virtual void SetCursor(CursorID cursor) { fCursor = cursor; }

    /// Runs the text menu of that resource at a point, and answers the pop-up's result. Defined with the menus.
    virtual int32_t RunTextPopUp(VResourceFile* file, int16_t menuID, int32_t x, int32_t y, bool mini);

    // Keys and focus

    virtual KeyResult DoKey(VKeySwitch&) { return KeyResult::kNotHandled; }
    virtual void DoKeyUp() {}
    virtual void DoCompositionDone() {}
    /// DoKey, and then that of each key grabber in turn until one takes the key.
    KeyResult TryKey(VKeySwitch& key);
    void SetKeyGrabber(VFrame* grabber) { fKeyGrabber = grabber; }
    virtual void SetTextCursorInfo(VString& /*font*/, int32_t /*size*/, bool /*bold*/, bool /*italic*/, int32_t /*x*/,
                                   int32_t /*y*/)
    {
    }

    virtual void SetFocusable(bool focusable);
    bool IsFocusable() const { return fFocusable; }
    bool IsFocused() const { return fFocused; }
    virtual bool CanTakeFocus() const { return fVisible && fFocusable && !fHidden; }
    virtual bool CanLoseFocus() const { return true; }
    /// Answers whether the frame has the focus afterwards.
    virtual bool AskFocus();
    virtual void DoTakeFocus();
    virtual void DoLoseFocus(VFrame* next);
    virtual void SetFocusNotify(bool listen);
    virtual void DoFocusNotify(VFrame* /*old*/, VFrame* /*next*/) {}
    virtual void SetDefaultFocus();
    virtual VFrame* GetDefaultFocus();
    virtual VFrame* GetFocusFrame();
    virtual VFocusMgr* GetFocusManager() const;

    // Time and activation

    virtual void DoIdleChildren(bool flag) { DoIdle(flag); }
    virtual void DoIdle(bool) {}
    virtual void DoForeGroundChildren(bool inFront) { DoForeGround(inFront); }
    virtual void DoForeGround(bool) {}

    // Commands. An id that no table up the chain knows reads as 0 or empty, and setting it does nothing.

    /// Passes the command to the parent; false when nobody handles it.
    virtual bool DoCommand(VObject* sender, int32_t command, intptr_t parameter);
    virtual VCommand* FindCommand(int32_t command) const;
    virtual VShortcut* FindShortcut(int32_t command) const;
    void SetCommandEnabled(int32_t command, bool enabled, RedrawMode mode);
    void SetCommandName(int32_t command, const VString& name, RedrawMode mode);
    void GetCommandName(VString& name, int32_t command) const;
    void SetCommandLong(int32_t command, int32_t value, RedrawMode mode);
    int32_t GetCommandLong(int32_t command) const;
    void SetCommandString(int32_t command, const VString& text, RedrawMode mode);
    void GetCommandString(VString& text, int32_t command) const;

    /// EditStatus bits.
    virtual int32_t GetEditCommandsStatus() const { return 0; }
    virtual bool CanPaste(OSType /*kind*/) const { return false; }
    virtual bool CanHandleUndoRedo() const { return false; }
    virtual void GetUndoString(VString& text) const;
    virtual void GetRedoString(VString& text) const;

    // Dragging and dropping

    virtual bool CanDrag() const { return false; }
    virtual void DoDragChildren(VClic& clic) { DoDrag(clic); }
    virtual void DoDrag(VClic&) {}
    virtual VFrame* GetDropFrame(const VPoint& point) const;
    virtual VDragDropProperties* GetDragDropProperties() const { return nullptr; }
    /// These two are defined with the drag-and-drop properties.
    virtual VFrame* GetDragDropFrame(VDragDropDragger* dragger, const VPoint& point) const;
    virtual bool CanAcceptDrop(VDragDropDragger* dragger, const VPoint& point) const;
    void HiliteDrop(VDragDropDragger* dragger, const VPoint& point, DropHiliteAction action, DragDropInfo& info)
    {
        DoHiliteDrop(dragger, point, action, info);
    }
    virtual void DoHiliteDrop(VDragDropDragger*, const VPoint&, DropHiliteAction, DragDropInfo&) {}
    virtual void DoDrop(VDragDropDragger*, const VPoint&, DragDropInfo&) {}

protected:
    /// The searches are const, and answer a frame that the caller will work on.
    VFrame* Self() const { return const_cast<VFrame*>(this); }

    VView* fParent;
    int32_t fX = 0;
    int32_t fY = 0;
    int32_t fWidth = 0;
    int32_t fHeight = 0;
    int32_t fWindowX = 0;
    int32_t fWindowY = 0;
    bool fVisible = true;
    bool fVisibleToUser = true;
    bool fHidden = false;
    bool fDirty = false;
    bool fTransparent = false;
    bool fFocusable = false;
    bool fFocused = false;
    bool fClickable = true;
    bool fDisposed = false;
    StdLook fLook = StdLook::kParent;
    int32_t fID = 0;
    CursorID fCursor = kCursorArrow;
    std::unique_ptr<VString> fTitle;
    VFrame* fKeyGrabber = nullptr;

private:
    mutable std::shared_ptr<void> fLife;

    template <class Result>
    Result* Ask(int32_t message) const;
    void PaintNow(VPainter& painter, const VRegion& visible);
};

/// Borrows a frame's painter for a scope, and releases it only if there was one to be had.
/// A scroll that a frame asks its parents for, between a beginning and an end that hold the painter. The scroll tells
/// the host, whose method may take the frame away, or its parents: then the nearest of them that is still there ends
/// it, so that the painter is let go.
class FrameScroll {
public:
    explicit FrameScroll(VFrame& frame);
    FrameScroll(const FrameScroll&) = delete;
    FrameScroll& operator=(const FrameScroll&) = delete;

    /// Whether the frame is still there.
    bool FrameLives() const { return !fLives.front().second.expired(); }
    void End();

private:
    std::vector<std::pair<VFrame*, std::weak_ptr<void>>> fLives;
};

class StPainter {
public:
    explicit StPainter(VFrame& frame)
        : fFrame(frame)
        , fPainter(frame.GetPainter())
    {
    }
    StPainter(const StPainter&) = delete;
    StPainter& operator=(const StPainter&) = delete;
    ~StPainter()
    {
        if (fPainter)
            fFrame.ReleasePainter();
    }

    operator VPainter*() const { return fPainter; }
    VPainter* operator->() const { return fPainter; }

private:
    VFrame& fFrame;
    VPainter* fPainter;
};

/// Disposes of a frame, which may be null, and deletes it.
void DisposeFrame(VFrame* frame);

/// Holds a frame until it is handed over; one that is never handed over is disposed of.
struct FrameDisposer {
    void operator()(VFrame* frame) const { DisposeFrame(frame); }
};
template <class Frame>
using OwnedFrame = std::unique_ptr<Frame, FrameDisposer>;

/// Copies the source into a frame just made for it, and hands the frame over. A copy that fails part-way is disposed
/// of, so that no half-made frame stays among its parent's children.
template <class Frame>
Frame* CopiedFrame(Frame* made, VView* parent, VFrame* source, VPainter* painter)
{
    OwnedFrame<Frame> clone(made);
    clone->Copy(parent, source, painter);
    return clone.release();
}
