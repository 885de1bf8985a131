// Files and folders as items of the disk: what is known of them, and how they are made, renamed and deleted.
// A resource fork is a hidden side file that follows its file; type and creator are an extended attribute.
#pragma once

#include "platform/base/FourCC.h"
#include "platform/files/Paths.h"

#include <vector>

namespace platform {

struct FinderInfo {
    OSType type = 0;
    OSType creator = 0;
    bool isStationery = false;

    bool operator==(const FinderInfo&) const = default;
};

struct CatalogInfo {
    bool isFolder = false;
    uint16_t mode = 0; ///< The POSIX permission bits.
    int64_t dataSize = 0;
    int64_t resourceSize = 0;
    FinderInfo finder; ///< All zeros for a foreign file, and on a disk that has no extended attributes.
};

OSErr FSGetCatalogInfo(const FSRef& ref, CatalogInfo& info);
OSErr FSSetPermissions(const FSRef& ref, uint16_t mode);
/// On a disk that can't keep the information, it is dropped without a failure.
OSErr FSSetFinderInfo(const FSRef& ref, const FinderInfo& info);

/// Neither takes the place of an existing item.
OSErr FSCreateFileUnicode(const FSRef& folder, std::u16string_view name, const FinderInfo& info, FSRef& ref);
OSErr FSCreateDirectoryUnicode(const FSRef& folder, std::u16string_view name, FSRef& ref);

/// Refuses a folder that holds anything, and a file that is locked or open for writing.
OSErr FSDeleteObject(const FSRef& ref);
/// Refuses a name that is taken. `ref` follows the item.
OSErr FSRenameUnicode(FSRef& ref, std::u16string_view name);

/// Puts the closed file `source` in the place of `target`, in one step and safely on disk: whatever happens, the
/// place holds the whole old file or the whole new one. The permissions of an old file stay, and so does a link to
/// it. Refuses a target that is locked or open for writing. Both must be on one disk.
OSErr FSReplaceObject(const FSRef& source, const FSRef& target);
/// An unused hidden place beside what `target` leads to, for the file that will replace it.
FSRef GetScratchPlace(const FSRef& target);
/// Removes the scratch files of `target` that a process of this machine left when it ended during a save, and
/// answers how many there were. Those of a process that still runs stay.
int RemoveStaleScratch(const FSRef& target);

/// The visible items of a folder: folders first, then by name.
std::vector<FSRef> ListFolder(const FSRef& folder);

/// The package type and creator of a bundle. This platform has no bundles: always nothing.
std::optional<FinderInfo> GetBundlePackageInfo(const FSRef& ref);

} // namespace platform
