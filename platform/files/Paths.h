// Where files are: references, colon paths and ordinary paths.
// `Boot:a:b` is /a/b, `Other:a` is /Volumes/Other/a, `:a` is relative, and an empty component is the parent.
// Names are UTF-8 on disk, where a name's '/' is a ':'. "." and ".." are not names.
#pragma once

#include "platform/files/FileErrors.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::u16string_view kBootVolumeName = u"Boot";

/// Designates a file or a folder. It follows the place, not the item: it is no proof that the item is still there.
class FSRef {
public:
    FSRef() = default;
    /// The path must be absolute and normal; FSPathMakeRef takes any.
    explicit FSRef(std::string nativePath)
        : fPath(std::move(nativePath))
    {
    }

    /// The ordinary absolute path, for the C library and for people; empty for a reference to nothing.
    const std::string& NativePath() const { return fPath; }
    bool operator==(const FSRef&) const = default;

private:
    std::string fPath;
};

/// Designates an item that need not exist, by its folder and its name. An empty name stands for the folder itself.
struct FSSpec {
    int16_t vRefNum = 0;
    int32_t parID = 0;
    std::u16string name;
};

/// Makes an existing folder the top of the boot volume; "/" until then.
void SetRootFolder(const std::string& nativePath);
FSRef GetRootFolder();

/// The ordinary path of a colon path, existing or not. Nothing for a malformed path, and for a bare name that is
/// not a volume's.
std::optional<std::string> ColonPathToNative(std::u16string_view path);
/// The colon path of an ordinary one, existing or not; a relative path starts at the working folder. A trailing '/'
/// gives a trailing ':'. Empty for a path outside the root.
std::u16string NativePathToColon(const std::string& nativePath);

/// The reference of an existing item by its ordinary path.
OSErr FSPathMakeRef(const std::string& nativePath, FSRef& ref, bool* isFolder = nullptr);
/// The place of a name in a folder, taken or not; nothing for a text that can't be a name.
std::optional<FSRef> GetChildRef(const FSRef& folder, std::u16string_view name);
/// The reference of an existing item of a folder.
OSErr FSMakeFSRefUnicode(const FSRef& folder, std::u16string_view name, FSRef& ref);
/// Nothing for the root.
std::optional<FSRef> GetParentRef(const FSRef& ref);
/// The root has the boot volume's name.
std::u16string GetItemName(const FSRef& ref);
/// A name as the disk and people's paths spell it; nothing for a text that can't be a name.
std::optional<std::string> NameToNative(std::u16string_view name);
/// The ordinary path of the side file that holds, or would hold, a file's resource fork.
std::string ResourceForkPath(const FSRef& file);

/// The record that names an item by its folder and its name.
FSSpec MakeFSSpec(const FSRef& folder, std::u16string_view name);
/// The record that names an item.
FSSpec MakeFSSpec(const FSRef& item);
/// The place that such a record designates, taken or not.
std::optional<FSRef> GetSpecPlace(const FSSpec& spec);
/// The reference of an existing item.
OSErr FSpMakeFSRef(const FSSpec& spec, FSRef& ref);

enum class StandardFolder { kDocuments, kPreferences, kApplicationSupport, kTemporaryItems };

/// The standard folders are those of the user's environment, or lie under the root when one was set.
OSErr FSFindFolder(StandardFolder kind, bool create, FSRef& ref);
/// Moves a standard folder; an empty path brings the default back.
void SetStandardFolder(StandardFolder kind, const std::string& nativePath);

} // namespace platform
