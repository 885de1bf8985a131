#include "platform/files/Posix.h"

#include <cerrno>

namespace platform::posix {

OSErr LastError()
{
    switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case ELOOP:
        return kFileNotFoundErr;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return kDiskFullErr;
    case EACCES:
    case EPERM:
        return kAccessDeniedErr;
    case EROFS:
        return kVolumeLockedErr;
    case EWOULDBLOCK:
    case ETXTBSY:
        return kPermissionErr;
    case ENOMEM:
        return kMemFullErr;
    case EEXIST:
        return kDuplicateNameErr;
    case ENOTEMPTY:
    case EBUSY:
        return kFileBusyErr;
    case ENAMETOOLONG:
        return kBadNameErr;
    default:
        return kIOErr;
    }
}

OSErr Check(int64_t result)
{
    return result >= 0 ? kNoErr : LastError();
}

std::string ResourceForkPath(const FSRef& file)
{
    const std::string& path = file.NativePath();
    const size_t name = path.rfind('/') + 1;
    return path.substr(0, name) + "." + path.substr(name) + ".rsrc";
}

} // namespace platform::posix
