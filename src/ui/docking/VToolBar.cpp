/*
 * Builds a tool bar from its record, copies it, saves its place and handles its commands. The
 * usual path is BuildItems, which sets the docking and makes the children, then JoinDock, which
 * places them and hands the bar to its dock view. While fFloater is set, showing and hiding go to
 * the floating window, and the place to save comes from fPrevious. fBuilding holds back layout and
 * idle work while children are being added.
 */
#include "ui/docking/VToolBar.h"

#include "system/resources/VResourceFile.h"
#include "ui/IUiHost.h"
#include "ui/controls/VDragArea.h"
#include "ui/controls/VPushButton.h"
#include "ui/docking/BarRecord.h"
#include "ui/docking/VDockView.h"
#include "ui/docking/VToolBarWindow.h"
#include "ui/events/VClic.h"

namespace {

constexpr int16_t kFloatingBarMenu = 9000;
constexpr int16_t kDockedBarMenu = 9001;

/// Links the buttons that directly follow a group item.
class ButtonGroup {
public:
    explicit ButtonGroup(int32_t command)
        : fCommand(command)
    {
    }

    // Chains the buttons in both directions; the first has no previous one.
    void Add(VPushButton* button)
    {
        button->SetGroupCommand(fCommand);
        button->SetGroupPrevious(fLast);
        if (fLast)
            fLast->SetGroupNext(button);
        fLast = button;
    }

private:
    int32_t fCommand;
    VPushButton* fLast = nullptr;
};

} // namespace

VToolBar::VToolBar(VView* parent, int16_t id, int32_t ownerProcess)
    : VView(parent)
    , fOwnerProcess(ownerProcess)
    , fResID(id)
{
    fID = id;
    fWidth = fHeight = 0;
}

VToolBar::VToolBar(VDockView* dock, VPainter* painter, VResourceFile* file, int16_t id)
    : VToolBar(dock, id, gUiHost->CurrentTaskID())
{
    if (const std::optional<BarRecord> record = BarRecord::Read(*file, kToolBarResource, id)) {
        fFullWidth = record->Has(BarRecord::kFullWidth);
        BuildItems(*record, painter, file);
        JoinDock(*record);
    }
}

VToolBar::VToolBar(VView* parent, VPainter* painter, VToolBar* source, int32_t ownerProcess)
    : VToolBar(parent, source->fResID, ownerProcess)
{
    VToolBar::Copy(parent, source, painter);
    VToolBar::PlaceChildren();
}

VToolBar::~VToolBar()
{
    KillFloater();
}

// Null if the parent is no dock view, as for the copy in a floating window.
VDockView* VToolBar::GetDock() const
{
    return dynamic_cast<VDockView*>(fParent);
}

void VToolBar::BuildItems(const BarRecord& record, VPainter* painter, VResourceFile* file)
{
    fDocking = record.fPlace.fDocking;
    VView::SetPos(record.fPlace.fX, record.fPlace.fY, RedrawMode::kInvalidate);
    fDraggable = record.Has(BarRecord::kDraggable);
    fReservedFlag = record.Has(BarRecord::kReserved);
    if (!record.fTitle.IsEmpty())
        SetTitle(record.fTitle);

    fBuilding = true;
    // The handle has to be the first child, since Copy finds it by that. It is made even for a bar
    // that can't be dragged, and just hidden.
    MakeDragger();
    fHandle->SetVisible(fDraggable);
    std::optional<ButtonGroup> group;
    for (const BarItem& item : record.fItems) {
        if (item.fKind == kGroupItem) {
            group.emplace(item.fID);
            continue;
        }
        // A kind that BuildToolBarItem doesn't make is offered to the dock view, except the right
        // group mark, which has no use here. The bar's parent must therefore be a dock view.
        VFrame* control = BuildToolBarItem(this, painter, file, item);
        if (!control && item.fKind != kRightGroupItem)
            GetDock()->BuildCustomControl(this, painter, file, item.fKind, item.fID);
        // Any other item ends the group. After a group item, buttons A and B, a space and button
        // C, only A and B are linked.
        if (item.fKind != kButtonItem)
            group.reset();
        else if (group)
            group->Add(static_cast<VPushButton*>(control));
    }
    fBuilding = false;
}

// Needs the docking that BuildItems has set. The items are placed and the visibility is set before
// the dock view gets the bar, as its layout skips hidden bars.
void VToolBar::JoinDock(const BarRecord& record)
{
    const bool visible = record.Has(BarRecord::kVisible);
    PlaceChildren();
    SetVisible(visible);
    SetVisibleToUser(visible);
    GetDock()->AddFloater(this, fDocking, record.fPlace.fX, record.fPlace.fY, false);
}

VFrame* VToolBar::Clone(VView* parent, VPainter* painter)
{
    return new VToolBar(parent, painter, this, fOwnerProcess);
}

void VToolBar::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    const auto& bar = static_cast<const VToolBar&>(*source);
    fDocking = bar.fDocking;
    SetVisibleToUser(bar.fVisibleToUser);
    fCustomizable = bar.fCustomizable;
    fReservedFlag = bar.fReservedFlag;
    fFullWidth = bar.fFullWidth;
    fPrevious = bar.fPrevious;
    fOwnerProcess = bar.fOwnerProcess;

    fBuilding = true;
    VView::Copy(parent, source, painter);
    fBuilding = false;
    // The source's handle is a child of the source, so the copy takes its own first child.
    fHandle = fChildren.First();
}

void VToolBar::AddChild(VFrame* child)
{
    VView::AddChild(child);
    if (!fBuilding)
        PlaceChildren();
}

void VToolBar::RemoveChild(VFrame* child)
{
    VView::RemoveChild(child);
    if (child == fHandle)
        fHandle = nullptr;
}

void VToolBar::DoDispose()
{
    // The window goes before the children of the bar that it stands for.
    KillFloater();
    VView::DoDispose();
}

void VToolBar::SetDocking(Docking docking)
{
    // Only the side is remembered here; the position in fPrevious is left alone.
    fPrevious.fDocking = std::exchange(fDocking, docking);
}

void VToolBar::SetVisible(bool visible)
{
    if (fFloater)
        fFloater->SetVisible(visible);
    else
        VView::SetVisible(visible);
}

bool VToolBar::IsVisible() const
{
    return fFloater ? fFloater->IsVisible() : VView::IsVisible();
}

void VToolBar::SaveSettings(VResourceFile* file)
{
    SaveSettingsAs(kToolBarResource, file);
}

void VToolBar::SaveSettingsAs(OSType kind, VResourceFile* file) const
{
    // A floating bar's own docking and position aren't those to come back to, so the remembered
    // place is saved instead.
    const BarPlace place = fFloater ? fPrevious : BarPlace{fDocking, fX, fY};
    BarRecord::Patch(*file, kind, static_cast<int16_t>(fID), fVisibleToUser, &place);
}

void VToolBar::DoPaint(VPainter* painter)
{
    StandardPaint(painter, PaintMethod::kPanel, PaintStatus::kNormal);
    StandardPaint(painter, PaintMethod::kRaisedBorder, PaintStatus::kNormal);
}

bool VToolBar::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (command == kMsgDragToolBar) {
        VDockView* dock = fDraggable ? GetDock() : nullptr;
        if (dock)
            dock->DragFloater(this, reinterpret_cast<VClic*>(parameter));
        return dock != nullptr;
    }
    if (command == kMsgBoxDone) {
        // The copy in a floating window has no dock: its window hands the message on to the docked bar.
        VDockView* dock = GetDock();
        if (!dock)
            return VView::DoCommand(sender, command, parameter);
        dock->GiveFocusToUserFrame();
        return true;
    }
    if (command != kHideToolBarCommand || fDocking == Docking::kFloating)
        return VView::DoCommand(sender, command, parameter);

    // The bar must be hidden before the dock view lays out its zones, or it would still get room.
    // The message follows once the new layout stands.
    SetVisible(false);
    SetVisibleToUser(false);
    if (VDockView* dock = GetDock())
        dock->DockToolbars();
    DoCommand(this, kMsgToolBarsChanged, 0);
    return true;
}

void VToolBar::DoIdleChildren(bool flag)
{
    if (fBuilding)
        return;
    // Asks the base class, since this class's IsVisible would answer for the floating window. A
    // floating bar is itself hidden but must still get DoIdle, which runs the carried commands.
    if (VView::IsVisible())
        VView::DoIdleChildren(flag);
    else
        DoIdle(flag);
}

bool VToolBar::DoRightMouse(VClic& clic)
{
    const bool floats = fDocking == Docking::kFloating;
    // A docked bar that can't be dragged gets no menu, but the click counts as handled all the
    // same.
    if (fCustomizable && (floats || fDraggable))
        RunTextPopUp(gResFile, floats ? kFloatingBarMenu : kDockedBarMenu, clic.GetX(), clic.GetY(), true);
    return true;
}
