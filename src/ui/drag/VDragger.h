// Follows the mouse from a press to the release: finds the frame under it, scrolls a view that it leaves, shows
// feedback, and calls the subclass at the start, at each move and at the end. Made on a press, run once, then read.
#pragma once

#include "system/geometry/VShape.h"
#include "ui/drag/DragTypes.h"
#include "ui/events/VClic.h"

#include <memory>

namespace platform {
struct Drag;
class Port;
} // namespace platform

class VDragDropDragger;
class VFrame;
class VPainter;
class VScrolledView;

/// Finds the frame under a point of a window, in that window's coordinates; null in a window that is not the toolbox's.
class VDropFrameLocator : public VObject {
public:
    virtual VFrame* DoLocateTarget(platform::Window* window, const VPoint& point);
    virtual VFrame* DoLocateTargetForDragAndDrop(VDragDropDragger* dragger, platform::Window* window,
                                                 const VPoint& point);
};

class VDragger : public VObject {
public:
    VDragger(VFrame* creator, const VClic& clic);
    /// For a drag that the host runs.
    VDragger();
    ~VDragger() override;

    /// Runs the drag to its end. In the desktop world the system runs it, and none of the hooks is called.
    void Run();

    VFrame* GetCreator() const { return fCreator; }
    const VClic& GetStartClic() const { return fStartClic; }
    void GetStart(VPoint& point, DragWorld world) const;
    /// Without a target, the last mouse point on the desktop, whatever the world.
    void GetEnd(VPoint& point, DragWorld world) const;
    /// The frame under the mouse, and the point in its coordinates.
    VFrame* GetTarget(VPoint& point) const;
    void SetTarget(VFrame* target, const VPoint& point);
    void LocateTarget();

    DragWorld GetDragWorld() const { return fWorld; }
    void SetDragWorld(DragWorld world) { fWorld = world; }
    VScrolledView* GetScrolledView() const { return fScrolledView; }
    /// The view to scroll when the mouse leaves it.
    void SetScrolledView(VScrolledView* view, bool noHorizontal = false, bool noVertical = false);
    /// A scroll tells the host, whose method may take the view away: the drag then scrolls no more, and this is
    /// false.
    bool KeepsScrolledView();
    /// The keys whose change counts as a move while the mouse stands still.
    void SetTriggers(bool ctrl, bool alt, bool shift);
    /// Shown at once while the drag runs.
    void SetCursor(CursorID cursor);
    VShape* GetDraggedShape() const { return fDraggedShape.get(); }
    VDropFrameLocator* GetLocator() const { return fLocator.get(); }

    virtual void DoBeginDrag(DragDropInfo& info) = 0;
    virtual void DoMove(VFrame* oldTarget, VFrame* newTarget, int32_t dx, int32_t dy, DragDropInfo& info) = 0;
    virtual void DoFinishDrag(VFrame* target, DragDropInfo& info) = 0;
    /// Shows or hides the feedback, by inverting through fPainter.
    virtual void DoPaint(bool /*hide*/) {}
    virtual void DoScroll(int32_t dx, int32_t dy);
    virtual VFrame* DoLocateTarget(platform::Window* window, const VPoint& point);

protected:
    static constexpr int32_t kNowhere = -32000;

    void RunTheOldWay();
    /// One move, to a point of the desktop.
    void Drag(const VPoint& point, DragDropInfo& info);

    std::unique_ptr<VDropFrameLocator> fLocator;
    VClic fStartClic;
    VFrame* fCreator = nullptr;
    VFrame* fTarget = nullptr;
    std::unique_ptr<VShape> fDraggedShape;
    VScrolledView* fScrolledView = nullptr;
    std::weak_ptr<void> fScrolledViewLife;
    bool fNoHorizontalScroll = false;
    bool fNoVerticalScroll = false;
    VPoint fStart{kNowhere, kNowhere};       ///< In the creator.
    VPoint fTargetPoint{kNowhere, kNowhere}; ///< In the target; -1, -1 without one.
    VPoint fDesktopStart{kNowhere, kNowhere};
    VPoint fLastMouse{kNowhere, kNowhere}; ///< On the desktop.
    CursorID fCursor;
    CursorID fOriginalCursor;
    DragWorld fWorld = DragWorld::kFrame;
    bool fTracking = false;
    /// Whether the feedback is hidden around a scroll and shown again.
    bool fFeedbackShown = false;
    /// Draws over all windows in the creator's coordinates, while the drag runs.
    std::unique_ptr<VPainter> fPainter;
    platform::Drag* fSystemDrag = nullptr;

private:
    struct Keys {
        bool fCtrl = false;
        bool fAlt = false;
        bool fShift = false;
        bool operator==(const Keys&) const = default;
    };

    void RunSystemDrag();
    void FollowMouse(DragDropInfo& info, platform::Port* feedbackPort);
    void AutoScroll();
    bool SetCursorOfFrameAt(platform::Point where);
    Keys OnlyTriggers(Keys keys) const;

    Keys fTriggers;
};
