/*
 * Runs the workbench's event loop on a real desktop: it opens a display of the host screen's size,
 * switches off the virtual clock, and closes the display once the loop returns.
 */
#include "workbench/Desk.h"

#include "platform/desktop/Desktop.h"
#include "platform/time/Clock.h"
#include "platform/windows/Screen.h"
#include "workbench/Workbench.h"
#include "workbench/faces/Faces.h"

namespace workbench {

bool RunOnDesktop(Workbench& workbench, std::string& failure)
{
    const platform::Rect screen = platform::GetScreenBounds();
    if (!platform::OpenDesktop("Di Zivu", screen.Width(), screen.Height(), failure))
        return false;
    platform::UseVirtualClock(false);
    const Faces faces(workbench);
    workbench.loop.Run();
    platform::CloseDesktop();
    return true;
}

} // namespace workbench
