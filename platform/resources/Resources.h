// The resource chain. Open files form a chain, newest first, that ends in the system's file.
// The plain look-ups start at the current file and go on to the older ones; those with a 1 see the current file alone.
//
// A resource's handle belongs to its file and stays the same, and valid, until the resource is removed or detached
// or the file is closed. Its data is big-endian.
#pragma once

#include "platform/base/Errors.h"
#include "platform/base/FourCC.h"
#include "platform/memory/Handles.h"

#include <string>
#include <string_view>

namespace platform {

using ResFileRef = int16_t;
constexpr ResFileRef kNoResFile = -1;
constexpr ResFileRef kSystemResFile = 0;

constexpr OSErr resNotFound = -192;
constexpr OSErr resFNotFound = -193;
constexpr OSErr addResFailed = -194;
constexpr OSErr rmvResFailed = -196;
constexpr OSErr resAttrErr = -198;
constexpr OSErr mapReadErr = -199;

/// The result of the last call of this service.
OSErr ResError();

// Files, by the ordinary path of the file that holds the resources

/// Makes a file without resources, unless there is a file already.
OSErr CreateResFile(const std::string& path);

/// Puts the file at the head of the chain and makes it current; kNoResFile on failure.
/// Changes to a file that is not writable last until it is closed.
ResFileRef OpenResFile(const std::string& path, bool writable);

/// Opens the plug-in's own resources, which lie beside the binaries.
ResFileRef OpenPlugInResFile();

/// Writes the file if it has changed. The old file stays until the new one is whole.
OSErr UpdateResFile(ResFileRef);

/// Updates the file and disposes of its handles.
void CloseResFile(ResFileRef);

ResFileRef CurResFile();
void UseResFile(ResFileRef);

/// Changes whenever a look-up may find another resource, or a handle that it gave may no longer be the resource's: a
/// file opens or closes, another file becomes current, or a resource comes, goes, is detached or changes its id or
/// name. Writing into a handle changes nothing, so a handle kept for as long as this stays the same must be read each
/// time.
uint64_t GetChainRevision();

// Look-ups. Positions count from 1; names are Mac Roman and match without regard to case.

Handle GetResource(OSType, int16_t id);
Handle Get1Resource(OSType, int16_t id);
Handle GetNamedResource(OSType, std::string_view name);
Handle Get1NamedResource(OSType, std::string_view name);
int32_t CountResources(OSType);
int32_t Count1Resources(OSType);
Handle GetIndResource(OSType, int32_t position);
Handle Get1IndResource(OSType, int32_t position);
int32_t CountTypes();
int32_t Count1Types();
OSType GetIndType(int32_t position);
OSType Get1IndType(int32_t position);

/// An id of 128 or more that no open file (or not the current one) uses for the kind.
int16_t UniqueID(OSType);
int16_t Unique1ID(OSType);

/// An item of a 'STR#' list, in Mac Roman; empty when there is none.
std::string GetIndString(int16_t listId, int32_t item);

// One resource

struct ResInfo {
    OSType type = 0;
    int16_t id = -1;
    std::string name;
};

/// The defaults, and resNotFound, for a handle that is no resource.
ResInfo GetResInfo(Handle);
void SetResInfo(Handle, int16_t id, std::string_view name);

/// The size of the data as it was last read or marked as changed; -1 for a handle that is no resource.
int32_t GetResourceSizeOnDisk(Handle);

/// Gives the handle to the current file. On an error it stays the caller's.
OSErr AddResource(Handle, OSType, int16_t id, std::string_view name);

/// Takes the resource out of its file and disposes of the handle.
OSErr RemoveResource(Handle);

/// The handle's present content is what the file is to keep.
OSErr ChangedResource(Handle);

/// Updates the resource's file.
OSErr WriteResource(Handle);

/// Says that the caller has done with the handle. Edits not marked as changed are dropped.
void ReleaseResource(Handle);

/// Makes the handle the caller's. The file keeps the resource, and hands out a new handle for it.
OSErr DetachResource(Handle);

} // namespace platform
