// A row, column or block of controls, built from an 'XBAR' resource. While it floats it stays a hidden child of its
// dock view, and serves a copy of itself that a VToolBarWindow shows.
#pragma once

#include "ui/docking/DockTypes.h"
#include "ui/frames/VView.h"

class VDockView;
class VToolBarWindow;
struct BarRecord;

class VToolBar : public VView {
public:
    /// Between the bar's edge and its handle and items.
    static constexpr int32_t kMargin = 2;

    // Building, commands and saving: VToolBar.cpp

    /// Joins the dock view where its resource says. Without the resource the bar is empty, and in no zone.
    VToolBar(VDockView* dock, VPainter* painter, VResourceFile* file, int16_t id);
    /// A copy, which can't be dragged.
    VToolBar(VView* parent, VPainter* painter, VToolBar* source, int32_t ownerProcess);
    ~VToolBar() override;

    virtual bool IsMenuBar() const { return false; }
    virtual int16_t GetResID() const { return fResID; }
    bool IsCustomizable() const { return fCustomizable; }
    Docking GetDocking() const { return fDocking; }
    virtual void SetDocking(Docking docking);
    /// Writes the bar's place and visibility into its resource. A floating bar is saved where it was last docked.
    virtual void SaveSettings(VResourceFile* file);

    VFrame* Clone(VView* parent, VPainter* painter) override;
    void Copy(VView* parent, VFrame* source, VPainter* painter) override;
    void AddChild(VFrame* child) override;
    void RemoveChild(VFrame* child) override;
    void DoDispose() override;
    /// Both are about the window while the bar floats.
    void SetVisible(bool visible) override;
    bool IsVisible() const override;
    void DoPaint(VPainter* painter) override;
    bool DoCommand(VObject* sender, int32_t command, intptr_t parameter) override;
    void DoIdleChildren(bool flag) override;
    bool DoRightMouse(VClic& clic) override;
    bool DoMouseWheelChildren(VClic&) override { return false; }
    bool CanDrag() const override { return fDraggable; }

    // Measuring and placing: VToolBarLayout.cpp

    /// As one row.
    int32_t GetMaxWidth() const;
    int32_t GetMinHeight() const;
    /// As one column.
    int32_t GetMinWidth() const;
    int32_t GetMaxHeight() const;
    /// In rows of at most that width.
    int32_t GetMinHeight(int32_t width);
    void GetClosestWidthHeight(int32_t limit, int32_t* width, int32_t* height);
    /// The size of the floating window: the block that comes closest to four by three.
    void GetIdealSize(int32_t* width, int32_t* height);
    virtual void PlaceChildren();

    void SetPos(int32_t x, int32_t y, RedrawMode mode) override;
    /// A docked bar takes the size that its zone gives it; a floating one its ideal size for 0 by 0.
    void SetSize(int32_t width, int32_t height, RedrawMode mode) override;

    // Floating: VToolBarFloating.cpp

    /// The point is on the desktop. Does nothing when no process can be had for the window.
    void MakeFloater(int32_t x, int32_t y);
    void KillFloater();
    VToolBarWindow* GetFloater() const { return fFloater; }
    int32_t GetOwnerProcess() const { return fOwnerProcess; }
    /// From another process: waits until the owner's has run the command, and answers its result.
    bool CarryCommand(VObject* sender, int32_t command, intptr_t parameter);
    /// Runs the command that is being carried.
    void DoIdle(bool flag) override;
    /// Whether the floating window's process waits for this one to run a command.
    bool IsCarrying() const;

protected:
    /// An empty bar, which a derived class goes on to build or to copy.
    VToolBar(VView* parent, int16_t id, int32_t ownerProcess);

    void BuildItems(const BarRecord& record, VPainter* painter, VResourceFile* file);
    void JoinDock(const BarRecord& record);
    void SaveSettingsAs(OSType kind, VResourceFile* file) const;
    /// An item that adds nothing to the bar's height.
    virtual const VFrame* GetFullScreenButton() const { return nullptr; }

    Docking fDocking = Docking::kFloating;
    bool fFullWidth = false;
    /// While it is set, a new child doesn't have the others placed again.
    bool fBuilding = false;
    VFrame* fHandle = nullptr;

private:
    struct Mailbox;

    VDockView* GetDock() const;
    void MakeDragger();
    void FillFloater();
    void DockAgain(bool visible);

    /// The children but the handle, and of those the ones from the first that is no space.
    std::vector<VFrame*> GetItems() const;
    std::vector<VFrame*> GetCountedItems() const;
    int32_t GetTopMargin() const;
    std::vector<VFrame*> PrepareLine();
    void PlaceInRow();
    void PlaceInColumn();
    void PlaceInBlock();

    VToolBarWindow* fFloater = nullptr;
    std::shared_ptr<Mailbox> fMailbox;
    int32_t fOwnerProcess;
    bool fDraggable = false;
    bool fReservedFlag = false;
    bool fCustomizable = true;
    BarPlace fPrevious;
    int16_t fResID;
};
