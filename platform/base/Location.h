// Where the binaries and their compiled resources lie.
#pragma once

#include <string>
#include <string_view>

namespace platform {

/// The ordinary path of a file that lies beside the platform library.
std::string InstalledPath(std::string_view name);

} // namespace platform
