/*
 * Runs a command at once when the caller is already in the bar's process, and otherwise sends it
 * through the bar's mailbox and waits there for the answer.
 */
#include "ui/docking/VToolBarWindow.h"

#include "ui/IUiHost.h"
#include "ui/docking/VToolBar.h"

namespace {

/// The one user command that runs in whichever process sends it.
constexpr int32_t kAnyProcessCommand = 209;

} // namespace

VToolBarWindow::VToolBarWindow(VToolBar* bar)
    : VWindow(bar, WindowStyle::kFloating, true, false, true)
    , fBar(bar)
{
}

bool VToolBarWindow::IsTaskCommand(int32_t command)
{
    // Of the commands that aren't positive, only the four below cross over; the others run where
    // they are sent, without a wait.
    if (command > 0)
        return command != kAnyProcessCommand;
    return command == kMsgAskFocus || command == kMsgFocusTaken || command == kMsgFocusLost || command == kMsgClose;
}

bool VToolBarWindow::DoCommand(VObject* sender, int32_t command, intptr_t parameter)
{
    if (IsTaskCommand(command) && gUiHost->CurrentTaskID() != fBar->GetOwnerProcess())
        return fBar->CarryCommand(sender, command, command == kMsgClose ? fBar->GetResID() : parameter);
    return fBar->DoCommand(sender, command, parameter);
}

bool VToolBarWindow::DoMouseChildren(VClic& clic)
{
    DoCommand(this, kMsgFocusWillMove, 0);
    return VWindow::DoMouseChildren(clic);
}
