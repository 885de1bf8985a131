/*
 * Wraps the system's file calls so that failures come out as the platform's codes, as empty
 * answers, or as std::bad_alloc when memory runs out. The codes are read from errno, so LastError
 * and Check must come straight after the call they judge, before another one can change it.
 */
#include "platform/files/Posix.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <new>
#include <string_view>
#include <unistd.h>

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
    // The pointer closes the folder on each way out, also when adding a name throws.
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opendir(folder.c_str()), closedir);
    if (!entries && errno == ENOMEM)
        throw std::bad_alloc();
    if (!entries)
        return names;
    while (const dirent* entry = readdir(entries.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    return names;
}

std::string WorkingFolder()
{
    // The C library is given room of its own, since the room that it would find itself can't say why it failed.
    std::string folder(PATH_MAX, '\0');
    // Only ERANGE means that the buffer was too small; it doubles until the path fits, from 4096
    // bytes to 8192 where PATH_MAX is 4096.
    while (!getcwd(folder.data(), folder.size())) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        if (errno != ERANGE)
            return {};
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

std::optional<std::string> RealPath(const std::string& path)
{
    // realpath can't be told the buffer's size and may write up to PATH_MAX bytes, so no smaller
    // one will do.
    std::string real(PATH_MAX, '\0');
    if (!realpath(path.c_str(), real.data())) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        return std::nullopt;
    }
    // Cuts the padding off at the terminating null.
    real.resize(std::strlen(real.c_str()));
    return real;
}

} // namespace platform::posix
