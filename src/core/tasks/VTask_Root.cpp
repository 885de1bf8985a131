/*
 * Supplies a task's default handling of messages and idle time, and hands out its queued messages
 * oldest first.
 */
#include "core/tasks/VTask_Root.h"

#include "platform/events/Events.h"

VTask_Root::VTask_Root(VObject* owner, uint32_t stackSize, bool hasWindows)
    : fOwner(owner)
    , fHasWindows(hasWindows)
    , fStackSize(stackSize)
    , fCaretTicks(platform::GetCaretTime())
{
}

bool VTask_Root::DoMessage(VTask*, VObject* sender, int32_t command, intptr_t data)
{
    // The task argument is ignored; unless DoCommand is overridden, the answer is false.
    return DoCommand(sender, command, data);
}

VMessage* VTask_Root::GetMessage()
{
    VMessage* oldest = fMessages.GetFirst();
    // Unlinks only, since the caller still needs the message.
    fMessages.DeleteNth(1, ListDestroy::kUnlink);
    return oldest;
}

void VTask_Root::xIdleWindows()
{
    for (ITaskWindow* window : fWindows) {
        if (window->IsVisible())
            window->DoIdleChildren(false);
    }
}
