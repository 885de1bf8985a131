#include "workbench/environment/DesignResources.h"

#include "platform/resources/ResourceFileFormat.h"
#include "workbench/data/Names.h"
#include "workbench/data/Value.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

namespace workbench {

using namespace platform;
using wire::EngineBlock;

namespace {

constexpr int16_t kDesignFile = 1;
constexpr int16_t kFirstFreeID = 128;

template <class T>
Handle ToHandle(const std::vector<T>& items)
{
    return workbench::HaveRoom(NewHandleFrom(items.data(), static_cast<int64_t>(items.size() * sizeof(T))));
}

} // namespace

DesignResources::DesignResources(Host& host)
    : fHost(host)
{
    host.Register(wire::kGetDesignFile, [&host](EngineBlock& block) {
        block.table = kDesignFile;
        block.field = host.GetSettings().resourceFile;
    });
    host.Register(wire::kUseDesignFile, [this](EngineBlock& block) { std::swap(fCurrentFile, block.table); });
    host.Register(wire::kSetDesignLoading, [this](EngineBlock& block) { std::swap(fLoads, block.flag1); });
    host.Register(wire::kSaveDesignFile, [this](EngineBlock& block) { block.error = Write() ? 0 : kFailed; });
    host.Register(wire::kGetUniqueDesignID, [this](EngineBlock& block) { block.param2 = UnusedID(block.param1); });
    host.Register(wire::kCountDesignResources,
                  [this](EngineBlock& block) { block.param3 = std::ssize(OfKind(block.param1)); });

    Serve(wire::kAddDesignResource, &DesignResources::Add);
    Serve(wire::kDeleteDesignResource, &DesignResources::Delete);
    Serve(wire::kGetDesignResource, &DesignResources::Get);
    Serve(wire::kGetNthDesignResource, &DesignResources::GetNth);
    Serve(wire::kReleaseDesignResource, &DesignResources::Release);
    Serve(wire::kUnloadDesignResource, &DesignResources::Unload);
    Serve(wire::kDetachDesignResource, &DesignResources::Detach);
    Serve(wire::kWriteDesignResource, &DesignResources::Change);
    Serve(wire::kGetDesignResourceInfo, &DesignResources::Describe);
    Serve(wire::kRenameDesignResource, &DesignResources::Rename);
    Serve(wire::kLockDesignResource, &DesignResources::Lock);
    Serve(wire::kListDesignIDs, &DesignResources::ListIDs);
    Serve(wire::kListDesignNames, &DesignResources::ListNames);
    Serve(wire::kListDesignKinds, &DesignResources::ListKinds);
}

DesignResources::~DesignResources()
{
    Write();
}

void DesignResources::Serve(wire::Selector selector, Service serve)
{
    fHost.Register(selector, [this, serve](EngineBlock& block) {
        if (block.table != kDesignFile || !(this->*serve)(block))
            block.error = kNotFound;
    });
}

// The file

void DesignResources::SetFile(std::string path)
{
    std::ifstream file(path, std::ios::binary);
    const auto stored = DecodeResourceFile(std::string(std::istreambuf_iterator<char>(file), {}));
    // A file that isn't ours is never written over.
    if (!stored)
        return;
    fPath = std::move(path);
    for (const auto& [type, id, name, data] : *stored)
        fResources.push_back({{type, id, name}, data, nullptr});
}

bool DesignResources::Write()
{
    if (!fChanged || fPath.empty())
        return true;
    std::vector<StoredResource> stored;
    for (const Resource& resource : fResources)
        stored.push_back({resource.info.type, resource.info.id, resource.info.name, resource.stored});
    fChanged = WriteResourceFile(fPath, stored) != noErr;
    return !fChanged;
}

// Finding

DesignResources::Resource* DesignResources::Find(const EngineBlock& block)
{
    const std::string name = FoldName(block.name.As<std::string_view>());
    const auto found = std::ranges::find_if(fResources, [&](const Resource& resource) {
        if (block.handle)
            return resource.handle.get() == block.handle;
        return resource.info.type == OSType(block.param1)
               && (name.empty() ? resource.info.id == block.param2 : FoldName(resource.info.name) == name);
    });
    return found == fResources.end() ? nullptr : &*found;
}

std::vector<DesignResources::Resource*> DesignResources::OfKind(intptr_t kind)
{
    std::vector<Resource*> resources;
    for (Resource& resource : fResources) {
        if (resource.info.type == OSType(kind))
            resources.push_back(&resource);
    }
    return resources;
}

DesignResources::Resource* DesignResources::WithID(intptr_t kind, intptr_t id)
{
    for (Resource* resource : OfKind(kind)) {
        if (resource->info.id == id)
            return resource;
    }
    return nullptr;
}

int16_t DesignResources::UnusedID(intptr_t kind)
{
    int16_t id = kFirstFreeID;
    while (id < INT16_MAX && WithID(kind, id))
        ++id;
    return id;
}

/// A handle stays the same for as long as its resource is there, since several users may hold it.
bool DesignResources::Hand(Resource* resource, EngineBlock& block)
{
    if (!resource)
        return false;
    if (!resource->handle && fLoads)
        resource->handle.reset(HaveRoom(NewHandleFrom(resource->stored)));
    block.flag1 = resource->inUse;
    resource->inUse |= fLoads;
    block.handle = resource->handle.get();
    return true;
}

// The services

bool DesignResources::Add(EngineBlock& block)
{
    const auto id = block.flag1 ? UnusedID(block.param1) : static_cast<int16_t>(block.param2);
    if (!block.handle || WithID(block.param1, id))
        return false;
    OwnedHandle data(static_cast<Handle>(block.handle));
    fResources.push_back(
        {{OSType(block.param1), id, block.name.As<std::string>()}, std::string(HandleText(data.get())), nullptr});
    block.param2 = id;
    fChanged = true;
    return true;
}

bool DesignResources::Delete(EngineBlock& block)
{
    const Resource* resource = Find(block);
    if (!resource)
        return false;
    fResources.erase(fResources.begin() + (resource - fResources.data()));
    fChanged = true;
    return true;
}

bool DesignResources::Get(EngineBlock& block)
{
    return Hand(Find(block), block);
}

bool DesignResources::GetNth(EngineBlock& block)
{
    const std::vector<Resource*> resources = OfKind(block.param1);
    return block.param2 >= 1 && block.param2 <= std::ssize(resources)
           && Hand(resources[static_cast<size_t>(block.param2 - 1)], block);
}

bool DesignResources::Release(EngineBlock& block)
{
    Resource* resource = Find(block);
    if (resource)
        resource->inUse = false;
    return resource;
}

/// Whoever brought the resource into memory has done with it: edits that were not written are dropped.
bool DesignResources::Unload(EngineBlock& block)
{
    Resource* resource = block.handle ? Find(block) : nullptr;
    if (!resource)
        return false;
    const Handle handle = resource->handle.get();
    HUnlock(handle);
    return SetHandleSize(handle, 0) && AppendToHandle(handle, resource->stored.data(), std::ssize(resource->stored));
}

bool DesignResources::Detach(EngineBlock& block)
{
    Resource* resource = block.handle ? Find(block) : nullptr;
    if (!resource)
        return false;
    resource->inUse = false;
    return resource->handle.release();
}

bool DesignResources::Change(EngineBlock& block)
{
    Resource* resource = block.handle ? Find(block) : nullptr;
    if (!resource)
        return false;
    resource->stored = HandleText(resource->handle.get());
    fChanged = true;
    return true;
}

bool DesignResources::Describe(EngineBlock& block)
{
    const Resource* resource = Find(block);
    if (!resource)
        return false;
    block.param2 = resource->info.id;
    block.param3 = std::ssize(resource->stored);
    block.name.Assign(resource->info.name);
    return true;
}

bool DesignResources::Rename(EngineBlock& block)
{
    Resource* resource = WithID(block.param1, block.param2);
    if (!resource)
        return false;
    resource->info.name = block.name.As<std::string>();
    fChanged = true;
    return true;
}

bool DesignResources::Lock(EngineBlock& block)
{
    const Resource* resource = block.handle ? Find(block) : nullptr;
    if (resource)
        (block.flag1 ? HLock : HUnlock)(resource->handle.get());
    return resource;
}

bool DesignResources::ListIDs(EngineBlock& block)
{
    std::vector<int16_t> ids;
    for (const Resource* resource : OfKind(block.param1))
        ids.push_back(resource->info.id);
    block.handle = ToHandle(ids);
    return block.handle != nullptr;
}

bool DesignResources::ListNames(EngineBlock& block)
{
    std::vector<wire::CountedString<31>> names;
    for (const Resource* resource : OfKind(block.param1))
        names.emplace_back().Assign(resource->info.name);
    block.handle = ToHandle(names);
    return block.handle != nullptr;
}

bool DesignResources::ListKinds(EngineBlock& block)
{
    std::vector<OSType> kinds;
    for (const Resource& resource : fResources) {
        if (std::ranges::find(kinds, resource.info.type) == kinds.end())
            kinds.push_back(resource.info.type);
    }
    block.handle = ToHandle(kinds);
    return block.handle != nullptr;
}

} // namespace workbench
