/*
 * Keeps the resources in a map of kinds, each a map of ids, and gives out handles of gMemory in
 * the shape of ResHandles. Data stays in the block until GetResource has Load copy it out, and is
 * dropped again on the last release unless it was changed. Operations on a handle go through
 * FindInUse, which knows only what is registered in fInUse, so an entry there has to go before its
 * data is disposed of or handed over. Nothing reaches the block before Save, which writes only if
 * fChanged is set.
 */
#include "system/resources/VMemResFile.h"

#include "core/memory/VMemoryMgr.h"
#include "core/values/VArrayNumbers.h"
#include "core/values/VArrayString.h"
#include "system/services/VSystem.h"

namespace {

constexpr int16_t kFirstDrawnID = 1;
constexpr int16_t kEndOfDrawnIDs = 32000;

/// The handle's number in the shape of an address; it is only ever looked up.
ResHandle AsResHandle(VHandle handle)
{
    return reinterpret_cast<ResHandle>(uintptr_t{handle.GetId()});
}

std::string StoredName(const VString& name)
{
    return name.ToBytes().substr(0, MemResBlock::kMaxNameLength);
}

VText NameOf(const MemResBlock* resource)
{
    VText name;
    if (resource)
        name.FromMacBytes(resource->name);
    return name;
}

void DisposeData(MemResBlock& resource)
{
    if (resource.data)
        gMemory->DisposeHandle(std::exchange(resource.data, nullptr));
}

} // namespace

VMemResFile::VMemResFile(VHandle block, bool isNew)
    : fBlock(block)
{
    _Init(isNew);
}

VMemResFile::~VMemResFile()
{
    // Saving comes first: the data of new and changed resources may exist only in the handles that
    // the loop disposes of.
    VMemResFile::Save();
    for (auto& [kind, resources] : fKinds) {
        for (auto& [id, resource] : resources)
            DisposeData(resource);
    }
}

bool VMemResFile::IsValid()
{
    return fValid;
}

/// The first resource of a kind and id wins.
MemResBlock* VMemResFile::_Insert(MemResBlock resource)
{
    fChanged = true;
    resource.serial = fNextSerial++;
    // The address stays good until _Remove erases the entry, since a std::map doesn't move its
    // nodes; fInUse relies on that.
    return &fKinds[resource.kind].try_emplace(resource.id, resource).first->second;
}

void VMemResFile::_Remove(MemResBlock& resource)
{
    fChanged = true;
    ForgetCachedLists();
    // The key is made from the data handle, so the entry has to go while resource.data is still
    // set.
    fInUse.erase(AsResHandle(resource.data));
    DisposeData(resource);

    const auto kind = fKinds.find(resource.kind);
    const auto leaving = kind->second.find(resource.id);
    DemoteLowerBranch(kind->second, leaving);
    kind->second.erase(leaving);
    // A kind without resources is dropped, so whatever FindKind finds has at least one;
    // DeleteResources and GetKindsList count on it.
    if (kind->second.empty())
        fKinds.erase(kind);
}

/// In the tree that the serials describe, the lower branch of a node that leaves goes below its higher branch.
void VMemResFile::DemoteLowerBranch(ResourcesByID& resources, ResourcesByID::iterator leaving)
{
    const uint32_t serial = leaving->second.serial;
    // Without a younger neighbour above it, the node has no higher branch, and the lower one takes
    // its place with its serials as they are.
    if (const auto higher = std::next(leaving); higher == resources.end() || higher->second.serial < serial)
        return;
    std::vector<MemResBlock*> branch;
    // The lower branch is the unbroken run of lower ids that are younger than the leaving one; the
    // first older id ends it.
    for (auto lower = leaving; lower != resources.begin() && (--lower)->second.serial > serial;)
        branch.push_back(&lower->second);
    std::ranges::sort(branch, {}, &MemResBlock::serial);
    // New serials in the old relative order keep the branch's shape but make it younger than
    // everything else. With ids 5, 3 and 8 at serials 0, 1 and 2, deleting 5 gives 3 the serial 3,
    // so 8 is now above it and wins if both share a name.
    for (MemResBlock* resource : branch)
        resource->serial = fNextSerial++;
}

VMemResFile::ResourcesByID* VMemResFile::FindKind(OSType kind)
{
    const auto found = fKinds.find(kind);
    return found == fKinds.end() ? nullptr : &found->second;
}

MemResBlock* VMemResFile::Find(OSType kind, int16_t id)
{
    ResourcesByID* resources = FindKind(kind);
    return resources && resources->contains(id) ? &resources->at(id) : nullptr;
}

MemResBlock* VMemResFile::FindInUse(ResHandle handle)
{
    const auto found = fInUse.find(handle);
    return found == fInUse.end() ? nullptr : found->second;
}

int16_t VMemResFile::CreateResource(OSType kind, int16_t id, const VString* name, const void* data, int32_t size)
{
    if (!fValid || size < 0)
        return kNoResourceID;
    MemResBlock resource;
    resource.id = id == kNoResourceID || Find(kind, id) ? GetUniqueID(kind) : id;
    if (resource.id == kNoResourceID)
        return kNoResourceID;
    resource.data = data ? gMemory->NewHandle(data, size) : gMemory->NewHandleClear(size);
    if (!resource.data)
        return kNoResourceID;
    resource.kind = kind;
    resource.name = name ? StoredName(*name) : "";
    resource.size = size;
    resource.changed = resource.created = true;
    fInUse[AsResHandle(resource.data)] = _Insert(resource);
    return resource.id;
}

bool VMemResFile::DeleteResource(OSType kind, int16_t id)
{
    MemResBlock* resource = Find(kind, id);
    if (resource)
        _Remove(*resource);
    return resource != nullptr;
}

bool VMemResFile::DeleteResource(ResHandle handle)
{
    const MemResBlock* resource = FindInUse(handle);
    return resource && DeleteResource(resource->kind, resource->id);
}

bool VMemResFile::DeleteResources(OSType kind)
{
    while (ResourcesByID* resources = FindKind(kind))
        _Remove(resources->rbegin()->second);
    return fValid;
}

bool VMemResFile::Load(MemResBlock& resource)
{
    const VHandle data = gMemory->NewHandleClear(resource.size);
    if (data)
        CopyData(resource, VHandleLock(data).GetData());
    // Set only after the copy, because CopyData takes a null `data` as the sign to read from the
    // block.
    resource.data = data;
    return data != nullptr;
}

ResHandle VMemResFile::GetResource(OSType kind, int16_t id, bool* owned)
{
    if (owned)
        *owned = false;
    MemResBlock* resource = Find(kind, id);
    if (!resource || (!resource->data && !Load(*resource)))
        return nullptr;
    ++resource->useCount;
    const ResHandle handle = AsResHandle(resource->data);
    fInUse[handle] = resource;
    return handle;
}

ResHandle VMemResFile::GetResourceByIndex(OSType kind, int32_t index, bool* owned)
{
    if (owned)
        *owned = false;
    // The range is tested here rather than by the id, since -1 can be the id of a stored resource
    // and not just kNoResourceID.
    return index >= 1 && index <= CountResources(kind) ? GetResource(kind, GetResourceID(kind, index)) : nullptr;
}

// Gives back one use. At the last one the handle is no longer known, except for a created
// resource, whose handle keeps working with a count of 0.
void VMemResFile::EndUse(MemResBlock& resource)
{
    const ResHandle handle = AsResHandle(resource.data);
    ForgetCachedList(handle);
    if (resource.useCount > 0 && --resource.useCount == 0 && !resource.created)
        fInUse.erase(handle);
}

void VMemResFile::Release(MemResBlock* resource)
{
    if (!resource || resource->useCount == 0)
        return;
    EndUse(*resource);
    // Unchanged data can be loaded from the block again; changed data stays, as it is what Save
    // writes.
    if (resource->useCount == 0 && !resource->changed)
        DisposeData(*resource);
}

void VMemResFile::ReleaseResource(ResHandle handle)
{
    Release(FindInUse(handle));
}

void VMemResFile::ReleaseResource(OSType kind, int16_t id)
{
    Release(Find(kind, id));
}

/// Of several matches, answers the first in a top-down, lower-first walk of the search tree that the ids would make
/// if inserted by serial. A higher id comes first there only as an ancestor: older than every id in between.
int16_t VMemResFile::GetResourceID(OSType kind, const VString& name)
{
    const ResourcesByID* resources = FindKind(kind);
    if (!resources)
        return kNoResourceID;
    const MemResBlock* best = nullptr;
    uint32_t oldestSinceBest = UINT32_MAX;
    for (const auto& [id, resource] : *resources) {
        // Something from the best match up to here is older, so this one is no ancestor of the
        // match and the walk reaches it later.
        if (resource.serial >= oldestSinceBest)
            continue;
        if (name == NameOf(&resource))
            best = &resource;
        // Entries that don't match lower the bound too. With ids 2, 4 and 6 at serials 5, 3 and 4
        // and the name on 2 and 6, id 4 sets the bound to 3, 6 is passed over and 2 is the answer.
        if (best)
            oldestSinceBest = resource.serial;
    }
    return best ? best->id : kNoResourceID;
}

int16_t VMemResFile::GetResourceID(OSType kind, int32_t index)
{
    if (index < 1 || index > CountResources(kind))
        return kNoResourceID;
    return std::next(FindKind(kind)->begin(), index - 1)->first;
}

int16_t VMemResFile::GetResourceID(ResHandle handle)
{
    if (!fValid)
        return 0;
    const MemResBlock* resource = FindInUse(handle);
    return resource ? resource->id : kNoResourceID;
}

int16_t VMemResFile::GetUniqueID(OSType kind)
{
    // An invalid file holds no resources, so it ends here with 0; an empty valid one answers id 1
    // without a draw.
    if (fKinds.empty())
        return fValid ? kFirstDrawnID : 0;
    // Going on from the drawn number ends even when the kind is nearly full.
    auto id = static_cast<int16_t>(VSystem::Random(kFirstDrawnID, kEndOfDrawnIDs));
    for (int32_t tried = kFirstDrawnID; tried < kEndOfDrawnIDs; ++tried) {
        if (!Find(kind, id))
            return id;
        if (++id == kEndOfDrawnIDs)
            id = kFirstDrawnID;
    }
    return kNoResourceID;
}

void VMemResFile::GetResourceName(VString& name, ResHandle handle)
{
    name = NameOf(FindInUse(handle));
}

void VMemResFile::GetResourceName(VString& name, OSType kind, int16_t id)
{
    name = NameOf(Find(kind, id));
}

void VMemResFile::SetResourceName(OSType kind, int16_t id, const VString& name)
{
    if (MemResBlock* resource = Find(kind, id)) {
        // The name lives in the entry and not in the data, so the data needn't be marked as
        // changed.
        resource->name = StoredName(name);
        fChanged = true;
    }
}

bool VMemResFile::ResourceExists(OSType kind, int16_t id)
{
    return Find(kind, id) != nullptr;
}

int32_t VMemResFile::GetResourceSize(OSType kind, int16_t id)
{
    const MemResBlock* resource = Find(kind, id);
    return resource ? resource->size : 0;
}

int32_t VMemResFile::CountResources(OSType kind)
{
    const ResourcesByID* resources = FindKind(kind);
    return resources ? static_cast<int32_t>(resources->size()) : 0;
}

std::unique_ptr<VArrayLong> VMemResFile::GetKindsList()
{
    if (fKinds.empty())
        return nullptr;
    auto kinds = std::make_unique<VArrayLong>();
    for (const auto& [kind, resources] : fKinds)
        kinds->AppendLong(static_cast<int32_t>(kind));
    return kinds;
}

std::unique_ptr<VArrayString> VMemResFile::GetResourceListNames(OSType kind)
{
    const ResourcesByID* resources = FindKind(kind);
    if (!resources)
        return nullptr;
    auto names = std::make_unique<VArrayString>();
    for (const auto& [id, resource] : *resources)
        names->AppendString(NameOf(&resource));
    return names;
}

std::unique_ptr<VArrayWord> VMemResFile::GetResourceListIDs(OSType kind)
{
    const ResourcesByID* resources = FindKind(kind);
    if (!resources)
        return nullptr;
    auto ids = std::make_unique<VArrayWord>();
    for (const auto& [id, resource] : *resources)
        ids->AppendWord(id);
    return ids;
}

char* VMemResFile::LockResHandle(ResHandle handle)
{
    const MemResBlock* resource = FindInUse(handle);
    return resource ? gMemory->LockHandle(resource->data) : nullptr;
}

void VMemResFile::UnlockResHandle(ResHandle handle)
{
    if (const MemResBlock* resource = FindInUse(handle))
        gMemory->UnlockHandle(resource->data);
}

int32_t VMemResFile::GetResHandleSize(ResHandle handle)
{
    const MemResBlock* resource = FindInUse(handle);
    return resource ? static_cast<int32_t>(gMemory->GetHandleSize(resource->data)) : 0;
}

bool VMemResFile::SetResHandleSize(ResHandle handle, int32_t size)
{
    MemResBlock* resource = FindInUse(handle);
    if (!resource)
        return false;
    resource->changed = true;
    if (size < 0 || !gMemory->SetHandleSizeClear(resource->data, size))
        return false;
    resource->size = size;
    return true;
}

VHandle VMemResFile::DetachResHandle(ResHandle handle)
{
    MemResBlock* resource = FindInUse(handle);
    if (!resource)
        return nullptr;
    EndUse(*resource);
    // The file still needs changed data for Save, so the caller gets a handle made from it instead
    // of the file's own.
    if (resource->changed)
        return gMemory->NewHandle(resource->data);
    // The resource goes back to being unloaded, whatever uses are left, and the next GetResource
    // loads it from the block again.
    fInUse.erase(handle);
    return std::exchange(resource->data, nullptr);
}

void VMemResFile::SaveResource(ResHandle handle)
{
    // The resource's mark keeps the data loaded after its release; the file's mark makes Save
    // write at all.
    if (MemResBlock* resource = FindInUse(handle))
        resource->changed = fChanged = true;
}
