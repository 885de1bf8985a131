#include "platform/files/Posix.h"

#include <cerrno>
#include <dirent.h>
#include <memory>
#include <string_view>

namespace platform::posix {

OSErr LastError()
{
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP: return fnfErr;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return dskFulErr;
    case EACCES:
    case EPERM: return accessDeniedErr;
    case EROFS: return vLckdErr;
    case EWOULDBLOCK:
    case ETXTBSY: return permErr;
    case ENOMEM: return memFullErr;
    case EEXIST: return dupFNErr;
    case ENOTEMPTY:
    case EBUSY: return fBsyErr;
    case ENAMETOOLONG: return bdNamErr;
    default: return ioErr;
    }
}

OSErr Check(int64_t result)
{
    return result >= 0 ? noErr : LastError();
}

std::vector<std::string> EntryNames(const std::string& folder)
{
    std::vector<std::string> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), closedir);
    if (!entries)
        return names;
    while (const dirent* entry = readdir(entries.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

} // namespace platform::posix
