#include "platform/base/Location.h"

#include "platform/files/PathText.h"

#include <dlfcn.h>
#include <filesystem>

namespace platform {

namespace {

// Settled when the library is loaded, while a relative path to it still means the same file, and while memory can't
// yet have run out.
const std::string gFolder = [] {
    static const char anchor = 0;
    Dl_info info{};
    dladdr(&anchor, &info);
    return std::filesystem::absolute(info.dli_fname).parent_path().native();
}();

} // namespace

std::string InstalledPath(std::string_view name)
{
    return JoinPath(gFolder, name);
}

} // namespace platform
