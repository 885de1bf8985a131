/*
 * Ties the life of a custom menu's system menu to the InitCustom and DeInitCustom hooks, and turns
 * a choice into the long value of its command.
 */
#include "ui/menus/VCustomMenu.h"

#include "core/values/VScalars.h"

namespace {

/// White, for a command that has no long yet.
constexpr int32_t kFirstValue = 0x00FFFFFF;

bool HoldsLong(const VCommand& command)
{
    return command.GetValue() && command.GetValue()->GetValueKind() == kValueLong;
}

} // namespace

void VCustomMenu::BuildMenuObject(VPainter*, bool temporary, bool isSubMenu)
{
    if (fMenuObject || !fCommand || !CreateMenuObject(temporary, isSubMenu))
        return;
    InitCustom();
    // Comes after the early return, so a command keeps a value of another kind when no system menu
    // is made.
    if (!HoldsLong(*fCommand))
        fCommand->SetValue(nullptr, std::make_unique<VLong>(kFirstValue), RedrawMode::kInvalidate);
}

void VCustomMenu::DeleteMenuObject(bool remove)
{
    DeInitCustom();
    DisposeMenu(remove);
}

void VCustomMenu::SendChoice(int32_t value, intptr_t parameter)
{
    // A null long is replaced and sent even if its number matches.
    if (!fCommand || (HoldsLong(*fCommand) && !fCommand->IsNull() && fCommand->GetLong() == value))
        return;
    fCommand->SetValue(nullptr, std::make_unique<VLong>(value), RedrawMode::kInvalidate);
    DoCommand(this, fCommand->GetCommand(), parameter);
}
