/*
 * Builds a bar of menu buttons, opens a button's menu on a left press, and can lend all the menus
 * to a VMenuBar. A press comes in through DoMouseChildren and reaches RunMenu by way of
 * DoMouseMenus. RunMainMenuBar hides either the whole bar or just its menu buttons and notes which
 * in fHiddenForMainMenuBar and fHiddenItems; KillMainMenuBar reads both to undo it. The
 * full-screen button is an ordinary child that is also kept in a pointer, because it is placed,
 * shown and hidden apart from the other items.
 */
#include "ui/docking/VMenuToolBar.h"

#include "graphics/painters/VComputingPainter.h"
#include "system/resources/VResourceFile.h"
#include "system/services/VSystem.h"
#include "ui/IUiHost.h"
#include "ui/controls/VMenuButton.h"
#include "ui/controls/VPushButton.h"
#include "ui/docking/BarRecord.h"
#include "ui/docking/VDockView.h"
#include "ui/events/VClic.h"
#include "ui/menus/VMenu.h"
#include "ui/menus/VMenuBar.h"
#include "ui/windows/VTip.h"

#include <algorithm>

namespace {

constexpr int16_t kFullScreenButtonID = 9054;
constexpr int32_t kFullScreenButtonTop = 3;
constexpr int32_t kFullScreenButtonMargin = 4;

/// From this version of the system on, a pop-up menu has a margin above its first item.
constexpr int32_t kSystemWithMenuMargin = 0x1000;
constexpr int32_t kMenuMargin = 5;

bool IsMenuButton(const VFrame& frame)
{
    return frame.GetKind() == VMenuButton::kKind;
}

// The look is kept in the button's command, so a button without one stays as it is. Redrawing at
// once makes the change visible before a menu opens.
void ShowStatus(VMenuButton& button, PaintStatus status)
{
    VCommand* command = button.GetVCommand();
    if (!command)
        return;
    command->SetLong(nullptr, static_cast<int32_t>(status), RedrawMode::kInvalidate);
    button.Redraw(RedrawMode::kNow);
}

} // namespace

VMenuToolBar::VMenuToolBar(VDockView* dock, VPainter* painter, VResourceFile* file, int16_t id)
    : VToolBar(dock, id, gUiHost->CurrentTaskID())
{
    fFullWidth = true;
    const std::optional<BarRecord> record = BarRecord::Read(*file, kMenuToolBarResource, id);
    if (!record)
        return;
    fAboutName = record->fAboutName;
    fHelpName = record->fHelpName;
    BuildItems(*record, painter, file);
    // Made after the other items, so that it is the last child; Copy finds it by that.
    if (record->Has(BarRecord::kFullScreenButton))
        MakeFullScreenButton(painter);
    JoinDock(*record);
}

VMenuToolBar::VMenuToolBar(VView* parent, VPainter* painter, VMenuToolBar* source, int32_t ownerProcess)
    : VToolBar(parent, source->GetResID(), ownerProcess)
{
    // The base constructor used here leaves the bar empty, so the copying happens just once, in
    // this class's own Copy.
    VMenuToolBar::Copy(parent, source, painter);
    VMenuToolBar::PlaceChildren();
}

VMenuToolBar::~VMenuToolBar()
{
    KillMainMenuBar();
}

// Gives the menus back while the buttons still exist. The destructor's call then finds no menu bar
// and returns.
void VMenuToolBar::DoDispose()
{
    KillMainMenuBar();
    VToolBar::DoDispose();
}

VFrame* VMenuToolBar::Clone(VView* parent, VPainter* painter)
{
    return new VMenuToolBar(parent, painter, this, GetOwnerProcess());
}

void VMenuToolBar::Copy(VView* parent, VFrame* source, VPainter* painter)
{
    VToolBar::Copy(parent, source, painter);
    const auto& bar = static_cast<const VMenuToolBar&>(*source);
    fAboutName = bar.fAboutName;
    fHelpName = bar.fHelpName;
    // The source's pointer names the source's own child, so the copy looks up its counterpart,
    // which relies on the button being the last child.
    fFullScreenButton = bar.fFullScreenButton ? fChildren.Last() : nullptr;
}

void VMenuToolBar::RemoveChild(VFrame* child)
{
    VToolBar::RemoveChild(child);
    // KillMainMenuBar shows everything in this list again, so a removed child must not stay in it.
    fHiddenItems.Remove(child);
    if (child == fFullScreenButton)
        fFullScreenButton = nullptr;
}

void VMenuToolBar::MakeFullScreenButton(VPainter* painter)
{
    // Keeps AddChild from placing all the items again; only the new button needs a place.
    fBuilding = true;
    fFullScreenButton = new VPushButton(this, painter, gResFile, kFullScreenButtonID, kFullScreenCommand);
    fBuilding = false;
    PlaceFullScreenButton();
}

void VMenuToolBar::EnableFullScreen(bool enabled)
{
    if (!enabled) {
        DisposeFrame(fFullScreenButton);
    } else if (!fFullScreenButton) {
        VComputingPainter painter;
        MakeFullScreenButton(&painter);
    }
}

void VMenuToolBar::ShowFullScreenButton(bool shown)
{
    if (fFullScreenButton)
        fFullScreenButton->SetVisible(shown);
}

// Keeps the button at the right end: in a bar 400 wide, a button of 16 goes to 380.
void VMenuToolBar::PlaceFullScreenButton()
{
    if (fFullScreenButton)
        fFullScreenButton->SetPos(fWidth - fFullScreenButton->GetWidth() - kFullScreenButtonMargin,
                                  kFullScreenButtonTop, RedrawMode::kInvalidate);
}

std::vector<VMenuButton*> VMenuToolBar::GetMenuButtons() const
{
    std::vector<VMenuButton*> buttons;
    for (VFrame* child : fChildren) {
        if (IsMenuButton(*child))
            buttons.push_back(static_cast<VMenuButton*>(child));
    }
    return buttons;
}

void VMenuToolBar::SetDocking(Docking docking)
{
    VToolBar::SetDocking(docking);
    // The buttons take their widths from the one that the bar is about to have.
    const int32_t width = fWidth;
    // Relies on the order of the Docking values. For those after kBottom, neither the width nor
    // the full-screen button changes here.
    if (docking <= Docking::kBottom) {
        ShowFullScreenButton(IsHorizontal(docking));
        fWidth = IsHorizontal(docking) && fParent ? fParent->GetWidth() : GetMinWidth();
    }
    for (VMenuButton* button : GetMenuButtons())
        button->SetDocking(docking);
    // The new width was only lent to the buttons; the bar itself isn't resized here.
    fWidth = width;
}

void VMenuToolBar::PlaceChildren()
{
    VToolBar::PlaceChildren();
    // Has to follow the general placing, so that the button's place at the right end is the one
    // that stays.
    PlaceFullScreenButton();
}

void VMenuToolBar::DoPaint(VPainter* painter)
{
    if (fDocking == Docking::kFloating)
        VToolBar::DoPaint(painter);
    else
        StandardPaint(painter, PaintMethod::kMenuBar, PaintStatus::kNormal);
}

bool VMenuToolBar::DoMouseChildren(VClic& clic)
{
    // Only a left press is for the menus. It counts as handled whatever DoMouseMenus answers.
    if (!clic.IsLeft() || clic.IsUp())
        return VToolBar::DoMouseChildren(clic);
    DoMouseMenus(clic);
    return true;
}

bool VMenuToolBar::DoMouseMenus(VClic& clic)
{
    VMenuButton* button = nullptr;
    for (VFrame* child : fChildren.Backward()) {
        if (!child->IsClickable() || !child->IsVisible() || !child->HitTest(clic))
            continue;
        if (!IsMenuButton(*child)) {
            // The child expects positions relative to itself: a press at 60 on a child at 50
            // becomes 10.
            clic.SetPosByOffset(-child->GetX(), -child->GetY());
            return child->DoMouseChildren(clic);
        }
        button = static_cast<VMenuButton*>(child);
    }
    if (!button)
        return VFrame::DoMouseChildren(clic);
    RunMenu(*button);
    return true;
}

void VMenuToolBar::RunMenu(VMenuButton& button)
{
    ShowStatus(button, PaintStatus::kPressed);
    VPoint where;
    button.GetPosInDesktop(where);
    // The menu opens below the button in a row and to its right otherwise. With the margin, a
    // button 20 high puts the menu 25 below the button's top.
    if (IsHorizontal(fDocking))
        where.SetPosByOffset(0,
                             button.GetHeight() + (VSystem::GetVersion() >= kSystemWithMenuMargin ? kMenuMargin : 0));
    else
        where.SetPosByOffset(button.GetWidth(), 0);

    // The chosen command may close the area.
    const std::weak_ptr<void> life = button.WatchLife();
    // The button looks pressed while its menu is open, not while the chosen command runs.
    if (VMenu* menu = button.GetMenu())
        menu->RunAsPopup(where.GetX(), where.GetY(), false, [&] { ShowStatus(button, PaintStatus::kNormal); });
    // Once the button is gone, neither it nor this bar may be touched.
    if (life.expired())
        return;

    // Needed for a button without a menu too, which was also set to pressed above.
    ShowStatus(button, PaintStatus::kNormal);
    gTip->Close(true);
    // The answer comes back through the pointer, and it stays null if nobody fills it in.
    VFrame* cursorFrame = nullptr;
    VView::DoCommand(this, kMsgGetCursorFrame, reinterpret_cast<intptr_t>(&cursorFrame));
    if (cursorFrame)
        cursorFrame->DoCursorOut();
}

// Decides whether the bar can vanish as a whole: the handle, the menu buttons and the full-screen
// button are no reason to keep it on screen.
bool VMenuToolBar::HasOtherItems() const
{
    for (const VFrame* child : fChildren) {
        if (child->IsVisible() && child->IsAControl() && !IsMenuButton(*child) && child != fFullScreenButton
            && child != fHandle)
            return true;
    }
    return false;
}

VMenuBar* VMenuToolBar::RunMainMenuBar()
{
    // A second call changes nothing and returns the same menu bar.
    if (fMainMenuBar)
        return fMainMenuBar.get();
    fMainMenuBar = std::make_unique<VMenuBar>(this);
    fMainMenuBar->SetAboutItem(fAboutName);
    fMainMenuBar->SetHelpItem(fHelpName);

    // The order of the children needn't be the order on screen, and the menus should appear as the
    // buttons do. Buttons that compare equal keep their order as children.
    std::vector<VMenuButton*> buttons = GetMenuButtons();
    std::stable_sort(buttons.begin(), buttons.end(),
                     [](const VFrame* first, const VFrame* second) { return CompareFramePos(first, second) < 0; });
    fHiddenForMainMenuBar = !HasOtherItems();
    if (fHiddenForMainMenuBar)
        SetVisible(false);
    else
        ShowFullScreenButton(false);

    for (VMenuButton* button : buttons) {
        if (!fHiddenForMainMenuBar) {
            fHiddenItems.Add(button);
            button->SetVisible(false);
        }
        if (VMenu* menu = button->GetMenu()) {
            menu->SetMini(false);
            fMainMenuBar->AppendMenu(menu);
        }
    }
    fMainMenuBar->SaveAndSetCurrent();
    return fMainMenuBar.get();
}

// Undoes RunMainMenuBar, and does nothing if that hasn't run. The previous menu bar is restored
// before this one is destroyed, and the menus become pop-ups again only after that.
void VMenuToolBar::KillMainMenuBar()
{
    if (!fMainMenuBar)
        return;
    fMainMenuBar->Restore();
    fMainMenuBar.reset();
    if (fHiddenForMainMenuBar)
        SetVisible(true);
    else
        ShowFullScreenButton(IsHorizontal(fDocking));
    for (VFrame* item : fHiddenItems)
        item->SetVisible(true);
    fHiddenItems.Clear();

    for (VMenuButton* button : GetMenuButtons()) {
        if (VMenu* menu = button->GetMenu()) {
            menu->SetMini(true);
            menu->DeleteMenuObject(false);
        }
    }
}
