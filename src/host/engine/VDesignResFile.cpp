/*
 * Works on the host's design resources by turning each operation into one or more host calls. A
 * request names its resource by kind and number, by kind and name, or by handle. Ask adds the
 * file's number, sends the request and returns the reply, or a zeroed block with an error, so that
 * callers can read a field without testing first. Two records last between calls: the handles to
 * be unloaded again at release, and a stack of earlier default files.
 */
#include "host/engine/VDesignResFile.h"

#include "core/memory/VMemoryMgr.h"
#include "core/strings/ByteTexts.h"
#include "core/values/VArrays.h"
#include "host/engine/HostCalls.h"

#include <algorithm>
#include <new>

namespace {

using ListedName = wire::CountedString<31>;

// The three ways of saying which resource is meant.

EngineBlock Numbered(OSType kind, intptr_t number = 0)
{
    // The number is an id or an index, depending on the selector it is sent with.
    EngineBlock block{};
    block.param1 = kind;
    block.param2 = number;
    return block;
}

EngineBlock Named(OSType kind, std::string_view name)
{
    EngineBlock block = Numbered(kind);
    block.name.Assign(name);
    return block;
}

EngineBlock Held(ResHandle handle, bool flag = false)
{
    EngineBlock block{};
    block.handle = handle;
    block.flag1 = flag;
    return block;
}

std::string ShortName(const VString& name)
{
    // Cut after the conversion, so the limit counts bytes and not characters.
    return name.ToBytes().substr(0, wire::kShortStringLength);
}

/// Makes an array of the list in a reply, whose handle it disposes of.
template <class Array, class Item, class Store>
std::unique_ptr<Array> TakeList(const EngineBlock& reply, Store store)
{
    // Owned from here on, so the list is freed on every way out, also when making the array
    // throws.
    const platform::OwnedHandle list(AsHandle(reply.handle));
    if (!list)
        return nullptr;
    // The handle's size gives the count: 10 bytes of 16-bit ids are 5 items. They are read at 0 to
    // 4 and stored at 1 to 5, as the arrays count from 1.
    const int32_t count = platform::GetHandleSize(list.get()) / static_cast<int32_t>(sizeof(Item));
    auto array = std::make_unique<Array>(count);
    for (int32_t index = 0; index < count; ++index)
        store(*array, reinterpret_cast<const Item*>(*list)[index], index + 1);
    return array;
}

} // namespace

VDesignResFile::VDesignResFile()
{
    const EngineBlock reply = AskHost(wire::kGetDesignFile);
    // Both numbers then keep kNoFile, which makes HasFile false and stops Ask from calling the
    // host.
    if (reply.error != 0)
        return;
    fHostFile = reply.table;
    fRefNum = reply.field;
}

EngineBlock VDesignResFile::Ask(wire::Selector selector, EngineBlock request) const
{
    // The request came by value, so the file's number and the host's reply go into this copy and
    // the caller's block stays as it was.
    request.table = fHostFile;
    if (HasFile() && CallHost(selector, request))
        return request;
    // A fresh block, so that nothing of the request, such as its id or handle, can be taken for an
    // answer.
    EngineBlock failure{};
    failure.error = HasFile() ? request.error : kErrResourceFileNotOpen;
    return failure;
}

// The file

VError VDesignResFile::Save()
{
    // Whatever error the host reports, the caller gets this one code.
    return Ask(wire::kSaveDesignFile, {}).error == 0 ? kNoError : kErrResourceFileNotOpen;
}

void VDesignResFile::SaveAndSetDefault()
{
    // The reply's `table` is kept as the file to go back to. Since it goes on a stack, nested
    // calls are undone in reverse order by RestoreDefault.
    if (HasFile())
        fPreviousFiles.push_back(Ask(wire::kUseDesignFile, {}).table);
}

void VDesignResFile::RestoreDefault()
{
    if (fPreviousFiles.empty())
        return;
    // Sent without Ask, which would overwrite `table` with this object's own file.
    EngineBlock block{};
    block.table = fPreviousFiles.back();
    fPreviousFiles.pop_back();
    CallHost(wire::kUseDesignFile, block);
}

// Making and deleting

int16_t VDesignResFile::CreateResource(OSType kind, int16_t id, const VString* name, const void* data, int32_t size)
{
    platform::OwnedHandle copy(platform::NewHandleFrom(data, size));
    EngineBlock request = Named(kind, name ? ShortName(*name) : "");
    request.param2 = id;
    // Tells the host that no id was given. The id of the new resource is read from the reply in
    // either case.
    request.flag1 = id == kNoResourceID;
    request.handle = copy.get();
    if (!copy)
        return kNoResourceID;
    const EngineBlock reply = Ask(wire::kAddDesignResource, request);
    if (reply.error != 0)
        return kNoResourceID;
    // The host has the handle from here on. On the earlier returns it is still owned here and is
    // freed.
    copy.release();
    ForgetCachedLists();
    return static_cast<int16_t>(reply.param2);
}

bool VDesignResFile::Delete(const EngineBlock& which)
{
    ForgetCachedLists();
    return Ask(wire::kDeleteDesignResource, which).error == 0;
}

bool VDesignResFile::DeleteResource(OSType kind, const VString& name)
{
    return Delete(Named(kind, name.ToBytes()));
}

bool VDesignResFile::DeleteResource(OSType kind, int16_t id)
{
    return Delete(Numbered(kind, id));
}

bool VDesignResFile::DeleteResource(ResHandle handle)
{
    // Dropped from the record first, so that no later release asks the host to unload this handle.
    std::erase(fLoaded, handle);
    return Delete(Held(handle));
}

bool VDesignResFile::DeleteResources(OSType kind)
{
    // The ids are all fetched before the first deletion. No list means nothing to delete, which
    // counts as success as long as there is a file.
    const std::unique_ptr<VArrayWord> ids = GetResourceListIDs(kind);
    if (!ids)
        return HasFile();
    // Stops at the first resource that can't be deleted; those after it stay.
    return std::ranges::all_of(ids->Items(), [&](int16_t id) { return DeleteResource(kind, id); });
}

// Getting and releasing

ResHandle VDesignResFile::Load(wire::Selector selector, EngineBlock request, bool* wasLoaded)
{
    // Asks the host to report whether the resource was in memory already. Only such a request can
    // put a handle on record for unloading.
    request.flag1 = wasLoaded != nullptr;
    const EngineBlock reply = Ask(selector, request);
    if (!wasLoaded)
        return reply.handle;
    *wasLoaded = reply.flag1;
    // Recorded once, however often it is asked for. After a failure the handle is null and nothing
    // is recorded.
    if (!reply.flag1 && reply.handle && std::ranges::find(fLoaded, reply.handle) == fLoaded.end())
        fLoaded.push_back(reply.handle);
    return reply.handle;
}

ResHandle VDesignResFile::GetResource(OSType kind, int16_t id, bool* wasLoaded)
{
    return Load(wire::kGetDesignResource, Numbered(kind, id), wasLoaded);
}

ResHandle VDesignResFile::GetResource(OSType kind, const VString& name, bool* wasLoaded)
{
    return Load(wire::kGetDesignResource, Named(kind, name.ToBytes()), wasLoaded);
}

ResHandle VDesignResFile::GetResource(OSType kind, const char* name, bool* wasLoaded)
{
    return Load(wire::kGetDesignResource, Named(kind, name), wasLoaded);
}

ResHandle VDesignResFile::GetResource(OSType kind, const uint8_t* name, bool* wasLoaded)
{
    return Load(wire::kGetDesignResource, Named(kind, PStringView(name)), wasLoaded);
}

ResHandle VDesignResFile::GetResourceByIndex(OSType kind, int32_t index, bool* wasLoaded)
{
    return Load(wire::kGetNthDesignResource, Numbered(kind, index), wasLoaded);
}

void VDesignResFile::Unload(ResHandle handle)
{
    // The erase also tells whether the handle was on record, so a resource that was in memory
    // before, or has been unloaded already, isn't unloaded here.
    if (std::erase(fLoaded, handle) != 0)
        Ask(wire::kUnloadDesignResource, Held(handle));
}

void VDesignResFile::ReleaseResource(ResHandle handle)
{
    ForgetCachedList(handle);
    Unload(handle);
    Ask(wire::kReleaseDesignResource, Held(handle));
}

void VDesignResFile::ReleaseResource(OSType kind, int16_t id)
{
    ForgetCachedLists();
    // fLoaded holds handles, but only a kind and an id are given. Loading is switched off while
    // the handle is looked up, so that the search itself doesn't bring the resource into memory,
    // and then set back to its former state. With nothing on record the detour is spared.
    if (!fLoaded.empty()) {
        const bool wasLoading = Ask(wire::kSetDesignLoading, Held(nullptr, false)).flag1;
        const ResHandle handle = GetResource(kind, id);
        Ask(wire::kSetDesignLoading, Held(nullptr, wasLoading));
        Unload(handle);
    }
    Ask(wire::kReleaseDesignResource, Numbered(kind, id));
}

// Ids, names and counts

int16_t VDesignResFile::GetID(const EngineBlock& which) const
{
    return static_cast<int16_t>(Ask(wire::kGetDesignResourceInfo, which).param2);
}

int16_t VDesignResFile::GetResourceID(OSType kind, const VString& name)
{
    return GetID(Named(kind, ShortName(name)));
}

int16_t VDesignResFile::GetResourceID(OSType kind, const char* name)
{
    return GetID(Named(kind, name));
}

int16_t VDesignResFile::GetResourceID(OSType kind, const uint8_t* name)
{
    return GetID(Named(kind, PStringView(name)));
}

int16_t VDesignResFile::GetResourceID(OSType kind, int32_t index)
{
    const EngineBlock found = Ask(wire::kGetNthDesignResource, Numbered(kind, index));
    // The whole reply, with the handle found, serves as the next request. The test keeps a failed
    // search from asking about a null handle.
    return found.handle ? GetID(found) : int16_t{0};
}

int16_t VDesignResFile::GetResourceID(ResHandle handle)
{
    return GetID(Held(handle));
}

int16_t VDesignResFile::GetUniqueID(OSType kind)
{
    return static_cast<int16_t>(Ask(wire::kGetUniqueDesignID, Numbered(kind)).param2);
}

void VDesignResFile::GetResourceName(VString& name, ResHandle handle)
{
    GetText(name, Ask(wire::kGetDesignResourceInfo, Held(handle)).name);
}

void VDesignResFile::GetResourceName(VString& name, OSType kind, int16_t id)
{
    GetText(name, Ask(wire::kGetDesignResourceInfo, Numbered(kind, id)).name);
}

void VDesignResFile::SetResourceName(OSType kind, int16_t id, const VString& name)
{
    EngineBlock request = Named(kind, ShortName(name));
    request.param2 = id;
    Ask(wire::kRenameDesignResource, request);
}

bool VDesignResFile::ResourceExists(OSType kind, int16_t id)
{
    // Tests by getting the resource, so one that is found has to be released again, with the
    // effects that ReleaseResource has on the cached lists.
    const ResHandle handle = GetResource(kind, id);
    if (handle)
        ReleaseResource(handle);
    return handle != nullptr;
}

int32_t VDesignResFile::GetResourceSize(OSType kind, int16_t id)
{
    return static_cast<int32_t>(Ask(wire::kGetDesignResourceInfo, Numbered(kind, id)).param3);
}

int32_t VDesignResFile::CountResources(OSType kind)
{
    return static_cast<int32_t>(Ask(wire::kCountDesignResources, Numbered(kind)).param3);
}

std::unique_ptr<VArrayLong> VDesignResFile::GetKindsList()
{
    return TakeList<VArrayLong, int32_t>(Ask(wire::kListDesignKinds, {}),
                                         [](auto& kinds, int32_t kind, int32_t index) { kinds.FromLong(kind, index); });
}

std::unique_ptr<VArrayString> VDesignResFile::GetResourceListNames(OSType kind)
{
    return TakeList<VArrayString, ListedName>(Ask(wire::kListDesignNames, Numbered(kind)),
                                              [](auto& names, const ListedName& listed, int32_t index) {
                                                  VText name;
                                                  GetText(name, listed);
                                                  names.FromString(name, index);
                                              });
}

std::unique_ptr<VArrayWord> VDesignResFile::GetResourceListIDs(OSType kind)
{
    return TakeList<VArrayWord, int16_t>(Ask(wire::kListDesignIDs, Numbered(kind)),
                                         [](auto& ids, int16_t id, int32_t index) { ids.FromWord(id, index); });
}

// Handles

char* VDesignResFile::LockResHandle(ResHandle handle)
{
    if (!HasFile() || !handle)
        return nullptr;
    // Locked before the dereference, since an unlocked block may move and leave the pointer stale.
    // The pointer holds until UnlockResHandle.
    Ask(wire::kLockDesignResource, Held(handle, true));
    return *AsHandle(handle);
}

void VDesignResFile::UnlockResHandle(ResHandle handle)
{
    Ask(wire::kLockDesignResource, Held(handle, false));
}

int32_t VDesignResFile::GetResHandleSize(ResHandle handle)
{
    return HasFile() ? platform::GetHandleSize(AsHandle(handle)) : 0;
}

bool VDesignResFile::SetResHandleSize(ResHandle handle, int32_t size)
{
    if (!HasFile() || !handle)
        return false;
    // The locker is here for its destructor, which gives back the former state. Its constructor
    // locks the handle, hence the HUnlock that follows: a locked block can't move to grow.
    const StHandleLocker keptState(AsHandle(handle));
    platform::HUnlock(AsHandle(handle));
    return platform::SetHandleSize(AsHandle(handle), size);
}

VHandle VDesignResFile::DetachResHandle(ResHandle handle)
{
    if (Ask(wire::kDetachDesignResource, Held(handle)).error != 0)
        return nullptr;
    // Once detached, the block is no longer the host's resource, so a later release must not find
    // it on record.
    std::erase(fLoaded, handle);
    ForgetCachedLists();
    // Without a handle for it, the detached block goes back; the file still holds the resource.
    if (const VHandle detached = gMemory->InsertTrueHandle(AsHandle(handle)))
        return detached;
    platform::DisposeHandle(AsHandle(handle));
    throw std::bad_alloc();
}

void VDesignResFile::SaveResource(ResHandle handle)
{
    Ask(wire::kWriteDesignResource, Held(handle));
}
