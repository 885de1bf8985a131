#include "platform/files/Posix.h"

#include <cerrno>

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

} // namespace platform::posix
