/*
 * Turns colon paths, ordinary paths and FSSpec records into FSRefs and back. Places holds what the
 * whole process shares: the root, the moved standard folders and the folders that records have
 * numbered. References are compared as text, so paths from outside pass through Normal before they
 * are stored or compared with the root. Lookups that need an existing item end in FSPathMakeRef,
 * which asks the disk; GetChildRef, GetParentRef and GetSpecPlace work on the text alone.
 * SetRootFolder changes neither existing references nor numbered folders, so it belongs before
 * their first use.
 */
#include "platform/files/Paths.h"

#include "platform/files/PathText.h"
#include "platform/files/Posix.h"
#include "platform/intl/Encodings.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sys/stat.h>
#include <vector>

// Paths are plain texts here: a standard filesystem path whose change runs out of memory part-way can free a part of
// itself twice, and end the process.

namespace platform {

namespace {

constexpr int16_t kBootVolumeNumber = -1;
constexpr int32_t kFirstFolderId = 2;
constexpr size_t kMaxNameLength = 255;

struct Places {
    std::string root = "/";
    std::map<StandardFolder, std::string> standardFolders;
    /// The folders that records of items have named, by id.
    std::vector<FSRef> numberedFolders;
};

Places& GetPlaces()
{
    static Places places;
    return places;
}

bool Exists(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

/// The path with the links of the part that exists followed, and the rest added as it is: empty when the disk can't
/// tell what the existing part leads to.
std::string FollowExistingPart(const std::string& absolute)
{
    // Grows the path by one step at a time until a step doesn't exist. A ".." is passed to stat as
    // part of the path, so the disk resolves it after any link before it. With /link leading to
    // /x/y, "/link/../new" becomes "/x/new", where cutting the text would give "/new".
    std::string existing = "/";
    size_t rest = 1;
    while (rest < absolute.size()) {
        // The last step has no '/' after it; find then gives npos, which min turns into the end of
        // the text.
        const size_t end = std::min(absolute.find('/', rest), absolute.size());
        std::string longer = JoinPath(existing, std::string_view(absolute).substr(rest, end - rest));
        if (!Exists(longer))
            break;
        existing = std::move(longer);
        rest = end + 1;
    }
    const std::optional<std::string> real = posix::RealPath(existing);
    if (!real)
        return {};
    return rest < absolute.size() ? JoinPath(*real, std::string_view(absolute).substr(rest)) : *real;
}

/// Absolute, without "." or "..", and without a trailing '/'.
std::string Normal(const std::string& path)
{
    // Only a relative path needs the working folder; without one it has no absolute form, and the
    // answer is empty.
    const std::string working = path.starts_with('/') ? std::string() : posix::WorkingFolder();
    if (path.empty() || (working.empty() && !path.starts_with('/')))
        return {};
    std::string absolute = working.empty() ? path : JoinPath(working, path);
    // What comes before ".." may be a link, which only the disk can tell.
    if (HasStepUp(absolute))
        absolute = FollowExistingPart(absolute);
    std::string normal = LexicallyNormal(absolute);
    // The top keeps its '/', while other paths lose theirs, so that a folder has the same text
    // whether or not it was written with one.
    if (normal.size() > 1 && normal.ends_with('/'))
        normal.pop_back();
    return normal;
}

bool IsUnderRoot(const std::string& path)
{
    const std::string& root = GetPlaces().root;
    // The character after the root must end a name: with the root /data, "/data/a" lies under it
    // and "/database" doesn't.
    return root == "/" ? path.starts_with('/')
                       : path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

std::string WorkingFolder()
{
    std::string folder = posix::WorkingFolder();
    // A relative colon path must not start outside the root, so the root stands in for such a
    // working folder, and for one that can't be told.
    return !folder.empty() && IsUnderRoot(folder) ? folder : GetPlaces().root;
}

/// Where a colon path starts: the text before its first ':'.
std::optional<FSRef> StartOfPath(std::u16string_view volume)
{
    if (volume.empty())
        return FSRef(WorkingFolder());
    if (volume == kBootVolumeName)
        return GetRootFolder();
    FSRef ref;
    // Any other volume has to exist as an entry of the root's Volumes folder, unlike the later
    // steps of a colon path, which may name things that don't exist.
    if (FSMakeFSRefUnicode(FSRef(JoinPath(GetPlaces().root, "Volumes")), volume, ref) != noErr)
        return std::nullopt;
    return ref;
}

std::u16string NameFromNative(std::string name)
{
    std::ranges::replace(name, ':', '/');
    return UTF8ToUTF16(name);
}

std::string Environment(const char* name, std::string fallback)
{
    const char* value = std::getenv(name);
    // A value that isn't an absolute path counts as unset.
    return value && value[0] == '/' ? std::string(value) : fallback;
}

std::string DefaultFolder(StandardFolder kind)
{
    const std::string& root = GetPlaces().root;
    // The environment is consulted only while the root is "/"; with a root of its own, the
    // standard folders stay inside it.
    const bool wholeDisk = root == "/";
    const std::string home = wholeDisk ? Environment("HOME", root) : root;
    if (kind == StandardFolder::kDocuments)
        return JoinPath(home, "Documents");
    if (kind == StandardFolder::kPreferences)
        return wholeDisk ? JoinPath(Environment("XDG_CONFIG_HOME", JoinPath(home, ".config")), "zivu")
                         : JoinPath(root, "Preferences");
    if (kind == StandardFolder::kApplicationSupport)
        return wholeDisk ? JoinPath(Environment("XDG_DATA_HOME", JoinPath(home, ".local/share")), "zivu")
                         : JoinPath(root, "Application Support");
    return wholeDisk ? Environment("TMPDIR", "/tmp") : JoinPath(root, "tmp");
}

/// Makes the folder and those that it lies in; what can't be made shows when the folder is looked up.
void MakeFolders(const std::string& folder)
{
    std::string path;
    path.reserve(folder.size());
    // Starts after the leading '/', so "/a/b" makes "/a" and then "/a/b". Prefixes that end in '/'
    // come from doubled or trailing separators and are passed over.
    for (size_t end = folder.find('/', 1);; end = folder.find('/', end + 1)) {
        path.assign(folder, 0, end);
        if (!path.empty() && !path.ends_with('/'))
            mkdir(path.c_str(), 0777);
        if (end == folder.npos)
            return;
    }
}

} // namespace

void SetRootFolder(const std::string& nativePath)
{
    GetPlaces().root = Normal(nativePath);
}

FSRef GetRootFolder()
{
    return FSRef(GetPlaces().root);
}

std::optional<std::string> ColonPathToNative(std::u16string_view path)
{
    if (path.empty())
        return std::nullopt;
    size_t colon = path.find(u':');
    std::optional<FSRef> place = StartOfPath(path.substr(0, colon));
    // Each round drops the text up to the last colon found and takes the next component.
    // "Boot:a::b" goes to a, then back to the root for the empty component, then to b. A single
    // trailing colon ends the loop without a step. A step that can't be taken, such as the parent
    // of the root, empties `place` and the whole answer.
    while (place && colon != path.npos && colon + 1 < path.size()) {
        path.remove_prefix(colon + 1);
        colon = path.find(u':');
        place = colon == 0 ? GetParentRef(*place) : GetChildRef(*place, path.substr(0, colon));
    }
    return place ? std::optional(place->NativePath()) : std::nullopt;
}

std::u16string NativePathToColon(const std::string& nativePath)
{
    const std::string path = Normal(nativePath);
    if (nativePath.empty() || !IsUnderRoot(path))
        return {};
    std::u16string result(kBootVolumeName);
    if (path == GetPlaces().root)
        return result + u':';
    const std::string& root = GetPlaces().root;
    // Drops the root and the '/' after it. The root "/" is that separator itself, so there only
    // one character goes.
    const std::string_view names = std::string_view(path).substr(root == "/" ? 1 : root.size() + 1);
    for (size_t start = 0; start < names.size();) {
        const size_t end = std::min(names.find('/', start), names.size());
        result += u':';
        result += NameFromNative(std::string(names.substr(start, end - start)));
        start = end + 1;
    }
    // Normal has removed a trailing '/', so the caller's own text has to tell whether there was
    // one.
    return nativePath.ends_with('/') ? result + u':' : result;
}

OSErr FSPathMakeRef(const std::string& nativePath, FSRef& ref, bool* isFolder)
{
    // stat reads up to the first null character, and would answer for a shorter path than the one
    // given.
    if (nativePath.find('\0') != nativePath.npos)
        return bdNamErr;
    struct stat status;
    if (stat(nativePath.c_str(), &status) != 0)
        return posix::LastError();
    // Normal follows links only when the path has "..", so the reference to a link names the link,
    // though stat has looked at what it leads to. On failure `ref` is left as it was.
    ref = FSRef(Normal(nativePath));
    if (isFolder)
        *isFolder = S_ISDIR(status.st_mode);
    return noErr;
}

std::optional<std::string> NameToNative(std::u16string_view name)
{
    const bool reserved = name.empty() || name == u"." || name == u"..";
    // "." and ".." would lead elsewhere once joined to a folder. A colon is refused because '/'
    // becomes ':' below: were both let through, "a:b" and "a/b" would be one file. The length
    // counts UTF-16 units, not bytes on disk.
    if (reserved || name.size() > kMaxNameLength || name.find(u':') != name.npos || name.find(u'\0') != name.npos)
        return std::nullopt;
    std::string native = UTF16ToUTF8(name);
    std::ranges::replace(native, '/', ':');
    return native;
}

std::optional<FSRef> GetChildRef(const FSRef& folder, std::u16string_view name)
{
    const auto native = NameToNative(name);
    // Joined to an empty folder path, the name would come out as a relative path, which an FSRef
    // must not hold.
    if (!native || folder.NativePath().empty())
        return std::nullopt;
    return FSRef(JoinPath(folder.NativePath(), *native));
}

OSErr FSMakeFSRefUnicode(const FSRef& folder, std::u16string_view name, FSRef& ref)
{
    const auto child = GetChildRef(folder, name);
    return child ? FSPathMakeRef(child->NativePath(), ref) : bdNamErr;
}

std::optional<FSRef> GetParentRef(const FSRef& ref)
{
    const std::string& path = ref.NativePath();
    // "/" and a reference to nothing both have an empty last name, and neither has a parent.
    if (path == GetPlaces().root || LastName(path).empty())
        return std::nullopt;
    return FSRef(ParentPath(path));
}

std::u16string GetItemName(const FSRef& ref)
{
    if (ref == GetRootFolder())
        return std::u16string(kBootVolumeName);
    return NameFromNative(std::string(LastName(ref.NativePath())));
}

std::string ResourceForkPath(const FSRef& file)
{
    const std::string& path = file.NativePath();
    const size_t name = path.rfind('/') + 1;
    // "/a/b.txt" gives "/a/.b.txt.rsrc".
    return path.substr(0, name) + "." + path.substr(name) + ".rsrc";
}

FSSpec MakeFSSpec(const FSRef& folder, std::u16string_view name)
{
    std::vector<FSRef>& folders = GetPlaces().numberedFolders;
    // A folder's id is its index here plus kFirstFolderId: the first gets 2, the next 3. Entries
    // are only ever appended, since removing or reordering them would make earlier records
    // designate other folders. The ids follow the order of first use, so they mean nothing to
    // another run.
    auto found = std::ranges::find(folders, folder);
    if (found == folders.end())
        found = folders.insert(found, folder);
    return {kBootVolumeNumber, kFirstFolderId + static_cast<int32_t>(found - folders.begin()), std::u16string(name)};
}

FSSpec MakeFSSpec(const FSRef& item)
{
    const auto parent = GetParentRef(item);
    // An item without a parent is numbered itself, with an empty name, which GetSpecPlace reads
    // back as the folder.
    return parent ? MakeFSSpec(*parent, GetItemName(item)) : MakeFSSpec(item, u"");
}

std::optional<FSRef> GetSpecPlace(const FSSpec& spec)
{
    const std::vector<FSRef>& folders = GetPlaces().numberedFolders;
    // Subtracted in 64 bits, since a parID near the lowest 32-bit value would overflow.
    const int64_t index = int64_t{spec.parID} - kFirstFolderId;
    if (spec.vRefNum != kBootVolumeNumber || index < 0 || index >= std::ssize(folders))
        return std::nullopt;
    return spec.name.empty() ? folders[index] : GetChildRef(folders[index], spec.name);
}

OSErr FSpMakeFSRef(const FSSpec& spec, FSRef& ref)
{
    const auto place = GetSpecPlace(spec);
    return place ? FSPathMakeRef(place->NativePath(), ref) : bdNamErr;
}

OSErr FSFindFolder(StandardFolder kind, bool create, FSRef& ref)
{
    const std::string& chosen = GetPlaces().standardFolders[kind];
    // The default is worked out at each call, so it follows later changes of the root or the
    // environment.
    const std::string folder = chosen.empty() ? DefaultFolder(kind) : chosen;
    if (create)
        MakeFolders(folder);
    return FSPathMakeRef(folder, ref);
}

void SetStandardFolder(StandardFolder kind, const std::string& nativePath)
{
    GetPlaces().standardFolders[kind] = nativePath;
}

} // namespace platform
