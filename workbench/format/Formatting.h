// The host's formatting as the plug-in calls it. Every number, date and time in a cell is written here.
#pragma once

namespace workbench {

class Host;

void RegisterFormatting(Host&);

} // namespace workbench
