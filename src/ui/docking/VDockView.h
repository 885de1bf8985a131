// A view whose middle is one user frame, and whose edges carry tool bars and a status bar. Bars can also float in
// windows of their own, which a host process serves. Every bar is a child of the dock view, floating or not.
#pragma once

#include "ui/docking/DockTypes.h"
#include "ui/frames/VView.h"

#include <array>
#include <vector>

class VMenuToolBar;
class VStatusBar;
class VTask_Root;
class VToolBar;
class VToolbarDragger;

class VDockView : public VView {
public:
    /// As both coordinates of AddFloater: the bar has no place yet.
    static constexpr int32_t kNoPosition = -10000;

    explicit VDockView(VView* parent);
    ~VDockView() override;

    // Bars and the user frame: VDockView.cpp

    /// Builds the bars that an 'XDOK' resource lists, and lays them out.
    void MakeFloaters(VPainter* painter, VResourceFile* file, int16_t id);
    /// Without `now`, the layout waits for the next idle pass.
    void AddFloater(VToolBar* bar, Docking docking, int32_t x, int32_t y, bool now);
    /// Takes the bar out of its zone, or closes its window. It stays a child.
    void RemoveFloater(VToolBar* bar, bool now);

    /// The bars of a zone, from the edge towards the middle.
    const std::vector<VToolBar*>& GetZone(Docking docking) const { return fZones[static_cast<size_t>(docking)]; }
    /// Every bar, the menu tool bar included: top, bottom, left, right, floating.
    std::vector<VToolBar*> GetToolBars() const;
    VToolBar* GetToolBar(int16_t id) const;
    bool IsToolBarVisibleToUser(int16_t id) const;
    /// The status bar counts too.
    int32_t CountFloaters() const;
    VMenuToolBar* GetMenuBar() const { return fMenuBar; }
    VStatusBar* GetStatusBar() const { return fStatusBar; }
    VFrame* GetUserFrame() const { return fUserFrame; }
    /// After a box of a bar is done with, what the user works on takes the focus again.
    void GiveFocusToUserFrame();
    /// Runs what the floating windows have sent, until their process waits for nothing more, so that a key or a
    /// click of the user comes after what they did before it.
    void FinishFloatingCommands();
    /// Both take a child of this view, and delete the one that it replaces.
    void SetStatusBar(VStatusBar* bar);
    void SetUserFrame(VFrame* frame);

    /// Makes the control for an item of a kind that the bar doesn't know, as a child of the bar; or answers null.
    virtual VFrame* BuildCustomControl(VToolBar* bar, VPainter* painter, VResourceFile* file, OSType kind, int16_t id);

    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;
    void SetVisible(bool visible) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    void DoIdle(bool flag) override;
    void DoIdleChildren(bool flag) override;
    void RemoveChild(VFrame* child) override;

    // The floaters task: VDockView.cpp

    /// Null while no bar floats.
    virtual VTask_Root* GetFloatersTask() { return fFloatersTask.get(); }
    /// Starts the task unless it runs; null when the host makes no process.
    VTask_Root* StartFloatersTask();

    // Layout: VDockViewLayout.cpp

    /// Places the bars, and the user frame in what they leave. Waits while the view is invisible.
    void DockToolbars();
    void DoPaint(VPainter* painter) override;

    // Dragging: VDockViewDragging.cpp

    /// Moves a bar to where the user drags it. The click is in the coordinates of the bar's handle.
    void DragFloater(VToolBar* bar, VClic* clic);

protected:
    virtual bool IsCustomizable(const VToolBar& bar) const;

    bool fNoOwnPainting = false;

private:
    /// How far the bars reach in from each edge. The bottom includes the status bar.
    struct Extents {
        int32_t fStatusBar = 0;
        int32_t fTop = 0;
        int32_t fBottom = 0;
        int32_t fLeft = 0;
        int32_t fRight = 0;
    };

    std::vector<VToolBar*> GetBarsOf(std::initializer_list<Docking> zones) const;
    void InsertInZone(VToolBar* bar, bool byPosition);
    void RemoveFromZones(const VFrame* frame);
    void LayOut(bool now);
    void KillFloaterTask();
    void CustomizeToolBars();

    void PrepareDrag(VToolbarDragger& dragger, VToolBar& bar) const;
    VPoint KeepOnScreen(const VPoint& position, int32_t width, int32_t height) const;

    VRect GetUserRect() const;
    void ResizeUserFrame();
    void DockTopZone();
    void DockBottomZone(int32_t growBox);
    void DockLeftZone();
    void DockRightZone(int32_t growBox);
    int32_t KeepBetweenRows(int32_t top) const;
    void RaiseBars();

    std::unique_ptr<VTask_Root> fFloatersTask;
    std::array<std::vector<VToolBar*>, 5> fZones;
    Extents fExtents;
    VMenuToolBar* fMenuBar = nullptr;
    VStatusBar* fStatusBar = nullptr;
    VFrame* fUserFrame = nullptr;
    bool fLayoutPending = false;
    bool fLayoutDeferred = false;
};
