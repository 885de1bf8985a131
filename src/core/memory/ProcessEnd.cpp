#include "core/memory/ProcessEnd.h"

#include "core/VObject.h"

#include <vector>

namespace {

bool gProcessEnding = false;

/// Never freed: the system takes it back with everything that it holds.
std::vector<std::unique_ptr<VObject>>& Left()
{
    static auto* left = new std::vector<std::unique_ptr<VObject>>;
    return *left;
}

} // namespace

void SetProcessEnding(bool ending)
{
    gProcessEnding = ending;
}

bool IsProcessEnding()
{
    return gProcessEnding;
}

void LeaveToProcessEnd(std::unique_ptr<VObject> object)
{
    Left().push_back(std::move(object));
}
