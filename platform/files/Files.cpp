#include "platform/files/Files.h"

#include "platform/base/BigEndian.h"
#include "platform/files/Fork.h"
#include "platform/files/PathText.h"
#include "platform/files/Posix.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <signal.h>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <tuple>
#include <unistd.h>

namespace platform {

namespace {

using posix::Check;

/// Type and creator, big-endian, then one byte for the stationery flag.
constexpr char kKindAttribute[] = "user.zivu.kind";
constexpr size_t kKindAttributeSize = 9;
constexpr mode_t kPermissionBits = 07777;

const char* PathOf(const FSRef& ref)
{
    return ref.NativePath().c_str();
}

FinderInfo ReadFinderInfo(const FSRef& ref)
{
    uint8_t bytes[kKindAttributeSize];
    if (getxattr(PathOf(ref), kKindAttribute, bytes, sizeof bytes) != sizeof bytes)
        return {};
    return {LoadBig<uint32_t>(bytes), LoadBig<uint32_t>(bytes + 4), bytes[8] != 0};
}

/// A file may go only if it could be opened for writing: it is not locked, and nobody is writing it.
OSErr CheckDisposable(const FSRef& file)
{
    Fork fork;
    return fork.Open(file, false, ForkPermission::kReadWrite);
}

/// Can't fail: the paths are made beforehand.
void MoveResourceFork(const std::string& from, const std::string& to) noexcept
{
    if (std::rename(from.c_str(), to.c_str()) != 0)
        unlink(to.c_str());
}

void MoveResourceFork(const FSRef& from, const FSRef& to)
{
    MoveResourceFork(ResourceForkPath(from), ResourceForkPath(to));
}

OSErr Synchronize(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return posix::LastError();
    const OSErr error = Check(fsync(descriptor));
    close(descriptor);
    return error;
}

/// The item that a link leads to; the place itself when it is no link or leads nowhere. Throws std::bad_alloc when
/// memory runs out, since the link itself would then take the new file, and the item that it leads to would keep the
/// old one.
std::string FollowLinks(const FSRef& ref)
{
    return posix::RealPath(ref.NativePath()).value_or(ref.NativePath());
}

OSErr RenameToFreePlace(const FSRef& from, const FSRef& to)
{
    if (renameat2(AT_FDCWD, PathOf(from), AT_FDCWD, PathOf(to), RENAME_NOREPLACE) == 0)
        return noErr;
    if (errno != EINVAL)
        return posix::LastError();
    // This disk can't test and rename in one step.
    return access(PathOf(to), F_OK) == 0 ? dupFNErr : Check(std::rename(PathOf(from), PathOf(to)));
}

} // namespace

OSErr FSGetCatalogInfo(const FSRef& ref, CatalogInfo& info)
{
    info = {};
    struct stat status;
    if (stat(PathOf(ref), &status) != 0)
        return posix::LastError();
    info.isFolder = S_ISDIR(status.st_mode);
    info.mode = status.st_mode & kPermissionBits;
    if (info.isFolder)
        return noErr;
    info.dataSize = status.st_size;
    info.finder = ReadFinderInfo(ref);
    if (stat(ResourceForkPath(ref).c_str(), &status) == 0)
        info.resourceSize = status.st_size;
    return noErr;
}

OSErr FSSetPermissions(const FSRef& ref, uint16_t mode)
{
    return Check(chmod(PathOf(ref), mode & kPermissionBits));
}

OSErr FSSetFinderInfo(const FSRef& ref, const FinderInfo& info)
{
    uint8_t bytes[kKindAttributeSize];
    StoreBig<uint32_t>(bytes, info.type);
    StoreBig<uint32_t>(bytes + 4, info.creator);
    bytes[8] = info.isStationery;
    const int result = setxattr(PathOf(ref), kKindAttribute, bytes, sizeof bytes, 0);
    return result != 0 && errno == ENOTSUP ? noErr : Check(result);
}

OSErr FSCreateFileUnicode(const FSRef& folder, std::u16string_view name, const FinderInfo& info, FSRef& ref)
{
    const auto place = GetChildRef(folder, name);
    if (!place)
        return bdNamErr;
    // Made before the file is: once it exists, nothing may throw and leave it behind.
    const std::string fork = ResourceForkPath(*place);
    const int descriptor = open(PathOf(*place), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0)
        return posix::LastError();
    close(descriptor);
    if (const OSErr error = info == FinderInfo{} ? noErr : FSSetFinderInfo(*place, info)) {
        unlink(PathOf(*place));
        return error;
    }
    // Another program may have deleted an earlier file of this name and left its fork behind.
    unlink(fork.c_str());
    ref = std::move(*place);
    return noErr;
}

OSErr FSCreateDirectoryUnicode(const FSRef& folder, std::u16string_view name, FSRef& ref)
{
    const auto place = GetChildRef(folder, name);
    if (!place)
        return bdNamErr;
    if (mkdir(PathOf(*place), 0777) != 0)
        return posix::LastError();
    ref = *place;
    return noErr;
}

OSErr FSDeleteObject(const FSRef& ref)
{
    CatalogInfo info;
    if (const OSErr error = FSGetCatalogInfo(ref, info))
        return error;
    if (info.isFolder)
        return Check(rmdir(PathOf(ref)));
    if (const OSErr error = CheckDisposable(ref))
        return error;
    if (unlink(PathOf(ref)) != 0)
        return posix::LastError();
    unlink(ResourceForkPath(ref).c_str());
    return noErr;
}

OSErr FSRenameUnicode(FSRef& ref, std::u16string_view name)
{
    const auto place = GetChildRef(GetParentRef(ref).value_or(FSRef()), name);
    if (!place)
        return bdNamErr;
    if (*place == ref)
        return noErr;
    if (const OSErr error = RenameToFreePlace(ref, *place))
        return error;
    MoveResourceFork(ref, *place);
    ref = *place;
    return noErr;
}

OSErr FSReplaceObject(const FSRef& source, const FSRef& target)
{
    const std::string path = FollowLinks(target);
    const FSRef place(path);
    struct stat old;
    if (stat(path.c_str(), &old) == 0) {
        if (const OSErr error = CheckDisposable(place))
            return error;
        // Only a privileged user can keep somebody else's ownership, and not every disk has permissions.
        if (chown(PathOf(source), old.st_uid, old.st_gid) != 0)
            std::ignore = chown(PathOf(source), static_cast<uid_t>(-1), old.st_gid);
        chmod(PathOf(source), old.st_mode & kPermissionBits);
    }
    if (const OSErr error = Synchronize(source.NativePath()))
        return error;
    // What follows the rename is made before it, so that a replacement that has happened is never reported failed.
    const std::string sourceFork = ResourceForkPath(source);
    const std::string targetFork = ResourceForkPath(place);
    const std::string folder = ParentPath(path);
    if (std::rename(PathOf(source), path.c_str()) != 0)
        return posix::LastError();
    MoveResourceFork(sourceFork, targetFork);
    Synchronize(folder);
    return noErr;
}

namespace {

/// The scratch files of a target are named after it and after the process that writes them, on this machine:
/// ".budget.qtb.zivu-HOST-PID-N". A long name is cut so that the whole stays a name that the disk takes.
std::string ScratchPrefix(const std::string& target)
{
    constexpr size_t kLongestKeptName = 96;
    std::string name(LastName(target));
    if (name.size() > kLongestKeptName) {
        size_t cut = kLongestKeptName;
        // Never inside a character.
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    char host[65] = {};
    gethostname(host, sizeof host - 1);
    for (char& character : host) {
        if (character == '/' || character == '-')
            character = '_';
    }
    return "." + name + ".zivu-" + host + "-";
}

/// The process that wrote a scratch file, from what follows its prefix: "PID-N".
std::optional<pid_t> WriterOf(std::string_view rest)
{
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == rest.npos || dash + 1 == rest.size())
        return std::nullopt;
    const auto isDigits = [](std::string_view digits) {
        return std::ranges::all_of(digits, [](char digit) { return digit >= '0' && digit <= '9'; });
    };
    if (dash > 9 || !isDigits(rest.substr(0, dash)) || !isDigits(rest.substr(dash + 1)))
        return std::nullopt;
    return static_cast<pid_t>(std::stol(std::string(rest.substr(0, dash))));
}

} // namespace

FSRef GetScratchPlace(const FSRef& target)
{
    const std::string followed = FollowLinks(target);
    const std::string folder = ParentPath(followed);
    const std::string prefix = ScratchPrefix(followed) + std::to_string(getpid()) + "-";
    for (int attempt = 1;; ++attempt) {
        const std::string path = JoinPath(folder, prefix + std::to_string(attempt));
        struct stat status;
        if (lstat(path.c_str(), &status) != 0)
            return FSRef(path);
    }
}

int RemoveStaleScratch(const FSRef& target)
{
    const std::string followed = FollowLinks(target);
    const std::string prefix = ScratchPrefix(followed);
    int removed = 0;
    const std::string folder = ParentPath(followed);
    for (const std::string& name : posix::EntryNames(folder.empty() ? "." : folder)) {
        if (!name.starts_with(prefix))
            continue;
        const std::optional<pid_t> writer = WriterOf(std::string_view(name).substr(prefix.size()));
        // A process that still runs may be writing it; this one writes one save at a time, and never leaves one.
        if (!writer || *writer == getpid() || kill(*writer, 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = JoinPath(folder, name);
        struct stat status;
        if (lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && std::remove(path.c_str()) == 0)
            ++removed;
    }
    return removed;
}

std::vector<FSRef> ListFolder(const FSRef& folder)
{
    std::vector<FSRef> folders, files;
    const std::string& path = folder.NativePath();
    for (const std::string& name : posix::EntryNames(path)) {
        if (name.starts_with('.'))
            continue;
        const std::string item = JoinPath(path, name);
        struct stat status;
        const bool isFolder = stat(item.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
        (isFolder ? folders : files).emplace_back(item);
    }
    const auto byName = [](const FSRef& a, const FSRef& b) { return strcasecmp(PathOf(a), PathOf(b)) < 0; };
    std::ranges::sort(folders, byName);
    std::ranges::sort(files, byName);
    folders.insert(folders.end(), files.begin(), files.end());
    return folders;
}

std::optional<FinderInfo> GetBundlePackageInfo(const FSRef&)
{
    return std::nullopt;
}

} // namespace platform
