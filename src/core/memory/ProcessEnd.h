// The end of the process, as the host announces it. From then on, a structure that would only give its memory back
// may leave it to the system instead of walking itself to free it piece by piece: every hook and callback still
// runs, and only the freeing is skipped. What is left stays reachable, so that a leak checker counts it as memory in
// use at the end rather than lost.
#pragma once

#include <memory>

class VObject;

/// Set when the host's main process ends, and cleared when a main process starts.
void SetProcessEnding(bool ending);
bool IsProcessEnding();

/// Keeps the object to the end of the process, without deleting it.
void LeaveToProcessEnd(std::unique_ptr<VObject> object);
