/*
 * Finds, adds, changes and removes the resources of one Mac resource file through the platform's
 * resource calls. Those calls act on a process-wide current file, so lookups and additions select
 * this file for a scope and then put the previous one back. fUseChain decides whether lookups,
 * counts and indexes stop at this file or go on through the chain. An fRefNum of kNoResFile means
 * that no file is open, which the methods check before using it. Whatever adds, removes or
 * detaches a resource also drops the cached lists.
 */
#include "system/resources/VMacResFile.h"

#include "core/memory/VMemoryMgr.h"
#include "core/strings/ByteTexts.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "platform/files/Files.h"
#include "system/files/FileKinds.h"

#include <new>

using platform::Handle;
using platform::noErr;

namespace {

constexpr OSType kPictureResource = FourCC("PICT");

/// Makes a file the platform's current one for a scope.
class CurrentFileScope {
public:
    // Selects nothing and only restores at the end, for calls such as opening a file that change
    // the current one themselves.
    CurrentFileScope() = default;
    explicit CurrentFileScope(platform::ResFileRef file) { platform::UseResFile(file); }
    CurrentFileScope(const CurrentFileScope&) = delete;
    CurrentFileScope& operator=(const CurrentFileScope&) = delete;
    ~CurrentFileScope() { platform::UseResFile(fPrevious); }

private:
    // This initializer runs before the constructor body, so it records the current file before
    // UseResFile replaces it.
    platform::ResFileRef fPrevious = platform::CurResFile();
};

Handle AsHandle(ResHandle handle)
{
    return static_cast<Handle>(handle);
}

std::string StoredName(const VString& name)
{
    // Names are cut the same way when stored and when looked up, so an overlong name still finds
    // its resource.
    return name.ToBytes().substr(0, kMaxPStringLength);
}

void CreateIfMissing(const platform::FSRef& file)
{
    platform::FSRef created;
    // The result is ignored: if the file already exists, the creation fails and leaves it as it
    // is.
    if (const auto folder = platform::GetParentRef(file))
        platform::FSCreateFileUnicode(*folder, platform::GetItemName(file), {kAnyFileKind, kAnyFileKind}, created);
}

} // namespace

VMacResFile::VMacResFile(platform::ResFileRef refNum)
    : fRefNum(refNum)
{
}

VMacResFile::VMacResFile(const VString& path, bool create)
    : fOwnsFile(true)
{
    Open(path, create);
}

VMacResFile::~VMacResFile()
{
    if (fRefNum == platform::kNoResFile)
        return;
    // Pending changes are written even for a file that is only borrowed; closing it is left to its
    // owner.
    platform::UpdateResFile(fRefNum);
    if (fOwnsFile) {
        ForgetCachedLists();
        platform::CloseResFile(fRefNum);
    }
}

void VMacResFile::Open(const VString& path, bool create)
{
    const auto nativePath = platform::ColonPathToNative(path.ToUTF16());
    // A path that can't be converted or is too long leaves the object without a newly opened file;
    // callers learn this from IsValid.
    if (!nativePath || path.GetLength() > kMaxPStringLength)
        return;
    const platform::FSRef file(*nativePath);
    if (create)
        CreateIfMissing(file);

    // Opening a resource file makes it the current one, so the scope is needed to bring the
    // earlier one back.
    const CurrentFileScope scope;
    fRefNum = platform::OpenResFile(*nativePath, true);
    // Only mapReadErr, a file without a readable resource map, leads on to the resource fork;
    // after any other error the file stays unopened.
    if (fRefNum != platform::kNoResFile || platform::ResError() != platform::mapReadErr)
        return;
    // The file holds data of its own, so its resources go in its resource fork.
    const std::string fork = platform::ResourceForkPath(file);
    if (create)
        platform::CreateResFile(fork);
    fRefNum = platform::OpenResFile(fork, true);
}

bool VMacResFile::IsValid()
{
    return fRefNum != platform::kNoResFile;
}

VError VMacResFile::Save()
{
    return IsValid() ? platform::UpdateResFile(fRefNum) : kErrResourceFileNotOpen;
}

Handle VMacResFile::Find(OSType kind, int16_t id)
{
    if (!IsValid())
        return nullptr;
    const CurrentFileScope scope(fRefNum);
    // Get1Resource looks in the current file alone, GetResource also in the files behind it in the
    // chain. Both start at the current file, hence the scope.
    return fUseChain ? platform::GetResource(kind, id) : platform::Get1Resource(kind, id);
}

Handle VMacResFile::FindByIndex(OSType kind, int32_t index)
{
    if (!IsValid())
        return nullptr;
    const CurrentFileScope scope(fRefNum);
    return fUseChain ? platform::GetIndResource(kind, index) : platform::Get1IndResource(kind, index);
}

int16_t VMacResFile::CreateResource(OSType kind, int16_t id, const VString* name, const void* data, int32_t size)
{
    // The copy comes first: the data may be that of the resource which is being replaced.
    platform::OwnedHandle handle(data ? platform::NewHandleFrom(data, size) : platform::NewHandleClear(size));
    // From here on, each early return frees the copy through its OwnedHandle.
    if (!IsValid() || !handle)
        return kNoResourceID;

    const CurrentFileScope scope(fRefNum);
    // kNoResourceID asks for a free number. A given number that is taken has its old resource
    // deleted first, and a failed deletion ends the call.
    if (id == kNoResourceID)
        id = fUseChain ? platform::UniqueID(kind) : platform::Unique1ID(kind);
    else if (ResourceExists(kind, id) && !DeleteResource(kind, id))
        return kNoResourceID;
    // AddResource puts the resource in the current file, so the scope must still be in force.
    if (platform::AddResource(handle.get(), kind, id, name ? StoredName(*name) : "") != noErr)
        return kNoResourceID;
    // The resource file now owns the block; without the release it would be disposed of here as
    // well.
    std::ignore = handle.release();
    ForgetCachedLists();
    return id;
}

bool VMacResFile::DeleteResource(OSType kind, int16_t id)
{
    return DeleteResource(Find(kind, id));
}

bool VMacResFile::DeleteResource(ResHandle handle)
{
    if (!IsValid() || !handle)
        return false;
    // The lists are dropped before the removal, even if that then fails.
    ForgetCachedLists();
    return platform::RemoveResource(AsHandle(handle)) == noErr;
}

bool VMacResFile::DeleteResources(OSType kind)
{
    // Removing a resource moves the later ones down, so index 1 is taken until none is left. A
    // failure must end the loop, or the same resource would come up forever.
    while (const Handle first = FindByIndex(kind, 1)) {
        if (!DeleteResource(first))
            return false;
    }
    // Having nothing to delete counts as success, but an unopened file doesn't.
    return IsValid();
}

ResHandle VMacResFile::GetResource(OSType kind, int16_t id, bool* owned)
{
    if (owned)
        *owned = false;
    // Pictures are looked up through the whole chain even when fUseChain is off; other kinds
    // follow the flag in Find.
    if (kind != kPictureResource || !IsValid())
        return Find(kind, id);
    const CurrentFileScope scope(fRefNum);
    return platform::GetResource(kind, id);
}

ResHandle VMacResFile::GetResourceByIndex(OSType kind, int32_t index, bool* owned)
{
    if (owned)
        *owned = false;
    return FindByIndex(kind, index);
}

void VMacResFile::ReleaseResource(ResHandle handle)
{
    // The cached entry goes first, while the handle still refers to a live resource.
    ForgetCachedList(handle);
    if (handle)
        platform::ReleaseResource(AsHandle(handle));
}

void VMacResFile::ReleaseResource(OSType kind, int16_t id)
{
    ReleaseResource(Find(kind, id));
}

int16_t VMacResFile::GetResourceID(OSType kind, const VString& name)
{
    if (!IsValid())
        return 0;
    const CurrentFileScope scope(fRefNum);
    // The same choice as in Find, made once as a function pointer so that both lookups share one
    // call.
    const auto lookUp = fUseChain ? platform::GetNamedResource : platform::Get1NamedResource;
    return GetResourceID(lookUp(kind, StoredName(name)));
}

int16_t VMacResFile::GetResourceID(OSType kind, int32_t index)
{
    return GetResourceID(FindByIndex(kind, index));
}

int16_t VMacResFile::GetResourceID(ResHandle handle)
{
    return IsValid() ? platform::GetResInfo(AsHandle(handle)).id : 0;
}

int16_t VMacResFile::GetUniqueID(OSType kind)
{
    return IsValid() ? platform::UniqueID(kind) : 0;
}

void VMacResFile::GetResourceName(VString& name, ResHandle handle)
{
    name.FromMacBytes(IsValid() ? platform::GetResInfo(AsHandle(handle)).name : "");
}

void VMacResFile::GetResourceName(VString& name, OSType kind, int16_t id)
{
    GetResourceName(name, Find(kind, id));
}

void VMacResFile::SetResourceName(OSType kind, int16_t id, const VString& name)
{
    if (const Handle handle = Find(kind, id))
        platform::SetResInfo(handle, id, StoredName(name));
}

bool VMacResFile::ResourceExists(OSType kind, int16_t id)
{
    return Find(kind, id) != nullptr;
}

int32_t VMacResFile::GetResourceSize(OSType kind, int16_t id)
{
    const Handle handle = Find(kind, id);
    // This is the size in the file; GetResHandleSize gives that of the block in memory, which may
    // have been resized since.
    return handle ? platform::GetResourceSizeOnDisk(handle) : 0;
}

int32_t VMacResFile::CountResources(OSType kind)
{
    if (!IsValid())
        return 0;
    const CurrentFileScope scope(fRefNum);
    return fUseChain ? platform::CountResources(kind) : platform::Count1Resources(kind);
}

std::unique_ptr<VArrayLong> VMacResFile::GetKindsList()
{
    if (!IsValid())
        return nullptr;
    const CurrentFileScope scope(fRefNum);
    auto kinds = std::make_unique<VArrayLong>(fUseChain ? platform::CountTypes() : platform::Count1Types());
    // Platform indexes and array positions both start at 1, so a kind keeps its index as its
    // position.
    for (int32_t index = kinds->GetCount(); index > 0; --index) {
        const OSType kind = fUseChain ? platform::GetIndType(index) : platform::Get1IndType(index);
        // The cast keeps the four bytes of the code; only their reading as a number becomes
        // signed.
        kinds->FromLong(static_cast<int32_t>(kind), index);
    }
    return kinds;
}

std::unique_ptr<VArrayString> VMacResFile::GetResourceListNames(OSType kind)
{
    if (!IsValid())
        return nullptr;
    // The count and FindByIndex both follow fUseChain, so each index up to the count belongs to
    // the same set of resources.
    auto names = std::make_unique<VArrayString>(CountResources(kind));
    VText name;
    for (int32_t index = 1; index <= names->GetCount(); ++index) {
        GetResourceName(name, FindByIndex(kind, index));
        names->FromString(name, index);
    }
    return names;
}

std::unique_ptr<VArrayWord> VMacResFile::GetResourceListIDs(OSType kind)
{
    if (!IsValid())
        return nullptr;
    auto ids = std::make_unique<VArrayWord>(CountResources(kind));
    for (int32_t index = 1; index <= ids->GetCount(); ++index)
        ids->FromWord(GetResourceID(kind, index), index);
    return ids;
}

char* VMacResFile::LockResHandle(ResHandle handle)
{
    if (!handle)
        return nullptr;
    // An unlocked block may be moved by the memory manager, so the pointer returned below is good
    // only until UnlockResHandle.
    platform::HLock(AsHandle(handle));
    return *AsHandle(handle);
}

void VMacResFile::UnlockResHandle(ResHandle handle)
{
    if (handle)
        platform::HUnlock(AsHandle(handle));
}

int32_t VMacResFile::GetResHandleSize(ResHandle handle)
{
    return platform::GetHandleSize(AsHandle(handle));
}

bool VMacResFile::SetResHandleSize(ResHandle handle, int32_t size)
{
    // The old size has to be read before the resize, as it marks where the new bytes begin.
    const int32_t oldSize = GetResHandleSize(handle);
    if (!IsValid() || !handle || !platform::SetHandleSize(AsHandle(handle), size))
        return false;
    // Growing from 10 to 16 bytes clears 6 bytes from offset 10. The handle is dereferenced only
    // now because resizing may have moved the block.
    VMemoryMgr::Clear(*AsHandle(handle) + std::min(oldSize, size), size - oldSize);
    // Without this mark the next update wouldn't write the changed block.
    platform::ChangedResource(AsHandle(handle));
    return true;
}

VHandle VMacResFile::DetachResHandle(ResHandle handle)
{
    if (!IsValid() || !handle || platform::DetachResource(AsHandle(handle)) != noErr)
        return nullptr;
    // The block has left the file's control, so from here it either passes to gMemory or is
    // disposed of.
    ForgetCachedLists();
    // Without a handle for it, the detached block goes back; the file still holds the resource.
    if (const VHandle detached = gMemory->InsertTrueHandle(AsHandle(handle)))
        return detached;
    platform::DisposeHandle(AsHandle(handle));
    throw std::bad_alloc();
}

void VMacResFile::SaveResource(ResHandle handle)
{
    // WriteResource writes only a resource marked as changed, so the marking comes first and must
    // succeed.
    if (IsValid() && platform::ChangedResource(AsHandle(handle)) == noErr)
        platform::WriteResource(AsHandle(handle));
}

void VMacResFile::SaveAndSetDefault()
{
    // The stack lets calls nest: each RestoreDefault goes back to the file that was current before
    // the latest SaveAndSetDefault.
    fSavedFiles.Push(platform::CurResFile());
    platform::UseResFile(fRefNum);
}

void VMacResFile::RestoreDefault()
{
    // A call without a matching SaveAndSetDefault does nothing.
    if (fSavedFiles.IsEmpty())
        return;
    // An entry of kNoResFile is taken off the stack, but the current file stays selected.
    if (const platform::ResFileRef saved = fSavedFiles.Pop(); saved != platform::kNoResFile)
        platform::UseResFile(saved);
}
