// The bytes that a window keeps for others, by creator and tag.
#include "platform/windows/WindowStack.h"
#include "platform/windows/Windows.h"

namespace platform {

void SetWindowProperty(Window* window, OSType creator, OSType tag, std::string_view bytes)
{
    if (IsValidWindow(window))
        window->properties[{creator, tag}] = std::string(bytes);
}

std::optional<std::string> GetWindowProperty(Window* window, OSType creator, OSType tag)
{
    if (!IsValidWindow(window))
        return std::nullopt;
    const auto found = window->properties.find({creator, tag});
    if (found == window->properties.end())
        return std::nullopt;
    return found->second;
}

} // namespace platform
