#include "platform/files/Paths.h"

#include "platform/files/Posix.h"
#include "platform/intl/Encodings.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int16_t kBootVolumeNumber = -1;
constexpr int32_t kFirstFolderId = 2;
constexpr size_t kMaxNameLength = 255;

struct Places {
    fs::path root = "/";
    std::map<StandardFolder, fs::path> standardFolders;
    /// The folders that records of items have named, by id.
    std::vector<FSRef> numberedFolders;
};

Places& GetPlaces()
{
    static Places places;
    return places;
}

/// Absolute, without "." or "..", and without a trailing '/'.
fs::path Normal(const fs::path& path)
{
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    // What comes before ".." may be a link, which only the disk can tell.
    if (std::find(absolute.begin(), absolute.end(), "..") != absolute.end())
        absolute = fs::weakly_canonical(absolute, error);
    const fs::path normal = absolute.lexically_normal();
    return normal.has_filename() ? normal : normal.parent_path();
}

bool IsUnderRoot(const fs::path& path)
{
    const fs::path& root = GetPlaces().root;
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

fs::path WorkingFolder()
{
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    return !error && IsUnderRoot(folder) ? folder : GetPlaces().root;
}

/// Where a colon path starts: the text before its first ':'.
std::optional<FSRef> StartOfPath(std::u16string_view volume)
{
    if (volume.empty())
        return FSRef(WorkingFolder());
    if (volume == kBootVolumeName)
        return GetRootFolder();
    FSRef ref;
    if (FSMakeFSRefUnicode(FSRef(GetPlaces().root / "Volumes"), volume, ref) != noErr)
        return std::nullopt;
    return ref;
}

std::u16string NameFromNative(std::string name)
{
    std::ranges::replace(name, ':', '/');
    return UTF8ToUTF16(name);
}

fs::path Environment(const char* name, const fs::path& fallback)
{
    const char* value = std::getenv(name);
    return value && value[0] == '/' ? fs::path(value) : fallback;
}

fs::path DefaultFolder(StandardFolder kind)
{
    const fs::path& root = GetPlaces().root;
    const bool wholeDisk = root == "/";
    const fs::path home = wholeDisk ? Environment("HOME", root) : root;
    if (kind == StandardFolder::kDocuments)
        return home / "Documents";
    if (kind == StandardFolder::kPreferences)
        return wholeDisk ? Environment("XDG_CONFIG_HOME", home / ".config") / "zivu" : root / "Preferences";
    if (kind == StandardFolder::kApplicationSupport)
        return wholeDisk ? Environment("XDG_DATA_HOME", home / ".local/share") / "zivu" : root / "Application Support";
    return wholeDisk ? Environment("TMPDIR", "/tmp") : root / "tmp";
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
    while (place && colon != path.npos && colon + 1 < path.size()) {
        path.remove_prefix(colon + 1);
        colon = path.find(u':');
        place = colon == 0 ? GetParentRef(*place) : GetChildRef(*place, path.substr(0, colon));
    }
    return place ? std::optional(place->NativePath()) : std::nullopt;
}

std::u16string NativePathToColon(const std::string& nativePath)
{
    const fs::path path = Normal(nativePath);
    if (nativePath.empty() || !IsUnderRoot(path))
        return {};
    std::u16string result(kBootVolumeName);
    if (path == GetPlaces().root)
        return result + u':';
    for (const fs::path& name : path.lexically_relative(GetPlaces().root))
        result += u':' + NameFromNative(name);
    return nativePath.ends_with('/') ? result + u':' : result;
}

OSErr FSPathMakeRef(const std::string& nativePath, FSRef& ref, bool* isFolder)
{
    if (nativePath.find('\0') != nativePath.npos)
        return bdNamErr;
    std::error_code error;
    const fs::file_status status = fs::status(nativePath, error);
    if (error) {
        errno = error.value();
        return posix::LastError();
    }
    ref = FSRef(Normal(nativePath));
    if (isFolder)
        *isFolder = fs::is_directory(status);
    return noErr;
}

std::optional<std::string> NameToNative(std::u16string_view name)
{
    const bool reserved = name.empty() || name == u"." || name == u"..";
    if (reserved || name.size() > kMaxNameLength || name.find(u':') != name.npos || name.find(u'\0') != name.npos)
        return std::nullopt;
    std::string native = UTF16ToUTF8(name);
    std::ranges::replace(native, '/', ':');
    return native;
}

std::optional<FSRef> GetChildRef(const FSRef& folder, std::u16string_view name)
{
    const auto native = NameToNative(name);
    if (!native || folder.NativePath().empty())
        return std::nullopt;
    return FSRef(fs::path(folder.NativePath()) / *native);
}

OSErr FSMakeFSRefUnicode(const FSRef& folder, std::u16string_view name, FSRef& ref)
{
    const auto child = GetChildRef(folder, name);
    return child ? FSPathMakeRef(child->NativePath(), ref) : bdNamErr;
}

std::optional<FSRef> GetParentRef(const FSRef& ref)
{
    const fs::path path = ref.NativePath();
    if (path == GetPlaces().root || !path.has_filename())
        return std::nullopt;
    return FSRef(path.parent_path());
}

std::u16string GetItemName(const FSRef& ref)
{
    if (ref == GetRootFolder())
        return std::u16string(kBootVolumeName);
    return NameFromNative(fs::path(ref.NativePath()).filename());
}

std::string ResourceForkPath(const FSRef& file)
{
    const std::string& path = file.NativePath();
    const size_t name = path.rfind('/') + 1;
    return path.substr(0, name) + "." + path.substr(name) + ".rsrc";
}

FSSpec MakeFSSpec(const FSRef& folder, std::u16string_view name)
{
    std::vector<FSRef>& folders = GetPlaces().numberedFolders;
    auto found = std::ranges::find(folders, folder);
    if (found == folders.end())
        found = folders.insert(found, folder);
    return {kBootVolumeNumber, kFirstFolderId + static_cast<int32_t>(found - folders.begin()), std::u16string(name)};
}

FSSpec MakeFSSpec(const FSRef& item)
{
    const auto parent = GetParentRef(item);
    return parent ? MakeFSSpec(*parent, GetItemName(item)) : MakeFSSpec(item, u"");
}

std::optional<FSRef> GetSpecPlace(const FSSpec& spec)
{
    const std::vector<FSRef>& folders = GetPlaces().numberedFolders;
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
    const fs::path& chosen = GetPlaces().standardFolders[kind];
    const fs::path folder = chosen.empty() ? DefaultFolder(kind) : chosen;
    std::error_code ignored;
    if (create)
        fs::create_directories(folder, ignored);
    return FSPathMakeRef(folder, ref);
}

void SetStandardFolder(StandardFolder kind, const std::string& nativePath)
{
    GetPlaces().standardFolders[kind] = nativePath;
}

} // namespace platform
