/*
 * Links a menu to its owner, its commands and its system menu, and runs it as a pop-up. Commands
 * and painters are sought through the owner, so a sub-menu's request climbs from menu to menu
 * until a frame, bar or dialog answers. CreateMenuObject registers the system menu for this object
 * and DisposeMenu undoes that. RunAsPopup builds, measures and tracks the menu, drops the system
 * menu and only then runs the choice, checking after each outside call whether the menu itself
 * still exists.
 */
#include "ui/menus/VMenu.h"

#include "core/values/VScalars.h"
#include "graphics/painters/VComputingPainter.h"
#include "system/services/VSystem.h"
#include "ui/frames/VFrame.h"
#include "ui/menus/MenuDefinition.h"
#include "ui/menus/MenuPainting.h"
#include "ui/menus/VMenuBar.h"

namespace {

constexpr int32_t kFirstThemedSystem = 0x1000;

/// A dialog lends none.
template <class T>
concept LendsPainter = requires(T owner)
{
    owner->GetPainter();
};

} // namespace

VMenu::VMenu(Owner owner, int32_t command)
    : fOwner(owner)
{
    fCommand = WatchCommand(command);
}

VMenu::~VMenu()
{
    // Only this menu's own system menu is disposed of here, and it is not taken out of the menu
    // list first.
    DisposeMenu(false);
    for (VCommand* command : fWatched)
        command->DeleteListener(this);
}

bool VMenu::IsThemeLook(StdLook look)
{
    return (look == StdLook::kDefault || look == StdLook::kOldTheme || look == StdLook::kTheme)
           && VSystem::GetVersion() >= kFirstThemedSystem;
}

void VMenu::SetLook(StdLook look)
{
    fLook = look;
    platform::CalcMenuSize(fMenuObject);
    ThrowHeldMenuFailure();
}

void VMenu::UseMenuFont(VPainter& painter) const
{
    painter.SetStdFont(fMini ? StdFont::kSmallMenu : StdFont::kMenu);
}

VMenu* VMenu::GetParentMenu() const
{
    return std::holds_alternative<VMenu*>(fOwner) ? std::get<VMenu*>(fOwner) : nullptr;
}

VCommand* VMenu::FindCommand(int32_t command) const
{
    // A null owner finds nothing, so a menu without an owner simply has no command.
    return std::visit([&](auto* owner) { return owner ? owner->FindCommand(command) : nullptr; }, fOwner);
}

VShortcut* VMenu::FindShortcut(int32_t command) const
{
    return std::visit([&](auto* owner) { return owner ? owner->FindShortcut(command) : nullptr; }, fOwner);
}

bool VMenu::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    return std::visit([&](auto* owner) { return owner && owner->DoCommand(sender, command, parameter); }, fOwner);
}

VPainter* VMenu::GetPainter()
{
    const auto borrow = [](auto* owner) -> VPainter* {
        // Decided at compile time for each owner type, since a call to GetPainter would not
        // compile for one that lacks it.
        if constexpr (LendsPainter<decltype(owner)>)
            return owner ? owner->GetPainter() : nullptr;
        else
            return nullptr;
    };
    return std::visit(borrow, fOwner);
}

void VMenu::ReleasePainter()
{
    const auto release = []([[maybe_unused]] auto* owner) {
        if constexpr (LendsPainter<decltype(owner)>) {
            if (owner)
                owner->ReleasePainter();
        }
    };
    std::visit(release, fOwner);
}

VCommand* VMenu::WatchCommand(int32_t command)
{
    VCommand* found = FindCommand(command);
    // The set lets a command that is watched twice get this listener once, matching the single
    // DeleteListener in the destructor.
    if (found && fWatched.insert(found).second)
        found->AddListener(this);
    return found;
}

void VMenu::ForgetCommand(VCommand* command)
{
    // Keeps the destructor from calling DeleteListener on a command that is gone.
    fWatched.erase(command);
    if (fCommand == command)
        fCommand = nullptr;
}

bool VMenu::CreateMenuObject(bool temporary, bool isSubMenu)
{
    platform::MenuID id = 1;
    // Takes the lowest free id: with 1 and 2 in use the menu gets 3. INT16_MAX itself is never
    // given out.
    while (platform::GetMenuHandle(id)) {
        if (++id == INT16_MAX)
            return false;
    }
    fMenuObject = platform::CreateCustomMenu(MAC_MDEF, id, fTitle.ToUTF8());
    fTemporary = temporary;
    RegisterMenu(fMenuObject, *this);
    platform::InsertMenu(fMenuObject,
                         temporary || isSubMenu ? platform::kInHierarchicalList : platform::kAtEndOfMenuBar);
    return true;
}

void VMenu::DisposeMenu(bool remove)
{
    if (!fMenuObject)
        return;
    // While its bar is not installed, another menu of the list may have the same id.
    if (const platform::MenuID id = platform::GetMenuID(fMenuObject);
        remove && platform::GetMenuHandle(id) == fMenuObject)
        platform::DeleteMenu(id);
    UnregisterMenu(fMenuObject);
    platform::DisposeMenu(fMenuObject);
    // Makes a second call do nothing, which RunAsPopup relies on when it disposes early and then
    // cleans up.
    fMenuObject = nullptr;
}

VMenu* VMenu::FindMenu(int32_t menuID)
{
    return fMenuObject && platform::GetMenuID(fMenuObject) == menuID ? this : nullptr;
}

void VMenu::DoLineCommand(int16_t item)
{
    if (!fCommand)
        return;
    if (VValue* value = fCommand->GetValue()) {
        // An existing value takes the number in its own kind; only a command without a value gets
        // a new long.
        value->FromLong(item);
        fCommand->SetValue(nullptr, value, RedrawMode::kInvalidate);
    } else {
        fCommand->SetValue(nullptr, std::make_unique<VLong>(item), RedrawMode::kInvalidate);
    }
    DoCommand(this, fCommand->GetCommand(), 0);
}

void VMenu::BuildPopup()
{
    SetLook(fLook);
    const platform::PortScope port(platform::GetGWorld());
    VComputingPainter painter;
    painter.SetLook(fLook);
    BuildMenuObject(&painter, true, false);
    platform::CalcMenuSize(fMenuObject);
    ThrowHeldMenuFailure();
}

int32_t VMenu::RunAsPopup(int32_t left, int32_t top, bool alignRight, const std::function<void()>& closed)
{
    // The menu holds the only lasting reference to fLife, so this expires when the menu is
    // deleted. It is a local copy, and can be asked without touching the menu.
    const std::weak_ptr<void> life = fLife;
    // A pop-up that fails anywhere leaves no system menu behind; nothing is chosen from one that could not be
    // measured, drawn or tracked whole.
    const auto dropMenuObject = [&] {
        if (!life.expired())
            DeleteMenuObject(true);
    };
    platform::MenuChoice choice{};
    try {
        BuildPopup();
        if (!fMenuObject)
            return 0;
        // With a left of 300 and a width of 120, right alignment opens the menu at 180. GetWidth
        // is right only after BuildPopup has measured.
        choice = platform::PopUpMenuSelect(fMenuObject, top, alignRight ? left - GetWidth() : left, 1);
        if (!life.expired())
            choice.item = TakeChosenItem(fMenuObject, choice.item);
        ThrowHeldMenuFailure();
    } catch (...) {
        dropMenuObject();
        throw;
    }
    if (life.expired())
        return 0;
    // Has to come before DisposeMenu, because FindMenu compares ids of system menus that exist.
    VMenu* chosen = choice.menuID != 0 && choice.item != 0 ? FindMenu(choice.menuID) : nullptr;
    try {
        if (chosen) {
            DisposeMenu(true);
            if (closed)
                closed();
            // The callback may have deleted the menu, and `chosen` with it.
            if (life.expired())
                return 0;
            chosen->DoLineCommand(choice.item);
        }
    } catch (...) {
        dropMenuObject();
        throw;
    }
    dropMenuObject();
    // Uses locals only, as the command may have deleted the menu. Menu 3 with item 5 gives 3 << 16
    // | 5, or 196613.
    return chosen ? choice.menuID << 16 | choice.item : 0;
}

void VMenu::DrawBackGround(VPainter* painter, int16_t width, int16_t height)
{
    PaintMenuRow(*painter, IsThemed(), {0, 0, width, height}, MenuRowState::kNormal);
    if (IsThemed())
        return;
    // Without a theme, a white line up the left side and along the top and a darker one along the
    // bottom and right make the menu look raised.
    painter->SetLineStdColor(StdColor::kWhite);
    painter->DrawVCorner(0, height - 1, 0, 0, width - 1, 0);
    painter->SetLineStdColor(StdColor::kShade6);
    painter->DrawVCorner(1, height - 1, width - 1, height - 1, width - 1, 1);
}
