#include "platform/base/Location.h"

#include <dlfcn.h>
#include <filesystem>

namespace platform {

namespace {

// Settled when the library is loaded, while a relative path to it still means the same file.
const std::filesystem::path gFolder = [] {
    static const char anchor = 0;
    Dl_info info{};
    dladdr(&anchor, &info);
    return std::filesystem::absolute(info.dli_fname).parent_path();
}();

} // namespace

std::string InstalledPath(std::string_view name)
{
    return gFolder / name;
}

} // namespace platform
