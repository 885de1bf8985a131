// Every open file is held whole in memory. A resource gets its handle when it is first asked for.

#include "platform/resources/Resources.h"

#include "platform/base/BigEndian.h"
#include "platform/base/Location.h"
#include "platform/resources/ResourceFileFormat.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <list>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace platform {

namespace {

struct ResourceFile;

// The inherited data holds the stored bytes, and the handle is the caller's working copy, null
// until asked for. Edits in the handle reach the data through ChangedResource, and the file
// through UpdateResFile.
struct Resource : StoredResource {
    ResourceFile* file = nullptr;
    OwnedHandle handle;
};

struct ResourceFile {
    ResFileRef ref = kNoResFile;
    std::string path;
    bool writable = false;
    bool changed = false;
    // A list keeps its resources in place while others come and go, which the pointers in
    // Chain::byHandle depend on. A removal can leave a list empty.
    std::map<OSType, std::list<Resource>> byType;

    Resource& Add(StoredResource stored)
    {
        auto& list = byType[stored.type];
        return list.emplace_back(Resource{std::move(stored), this, nullptr});
    }
};

bool Load(ResourceFile& file, OSErr& error)
{
    std::ifstream in(file.path, std::ios::binary | std::ios::ate);
    std::string bytes;
    // The size is taken from stat, for a regular file; for anything else, such as a folder, the
    // failbit makes the read below fail.
    if (struct stat status; in && stat(file.path.c_str(), &status) == 0 && S_ISREG(status.st_mode))
        bytes.resize(status.st_size);
    else
        in.setstate(std::ios::failbit);
    if (!in.seekg(0).read(bytes.data(), std::ssize(bytes))) {
        error = fnfErr;
        return false;
    }
    auto resources = DecodeResourceFile(bytes);
    error = resources ? noErr : mapReadErr;
    if (resources) {
        for (StoredResource& resource : *resources)
            file.Add(std::move(resource));
    }
    return resources.has_value();
}

// A temporary file beside the old one takes the bytes and is then renamed over it. Being in the
// same folder keeps both on one file system, as rename needs.
OSErr WriteWhole(const std::string& path, const std::string& bytes)
{
    std::string temporary = path + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());
    if (descriptor < 0)
        return ioErr;
    struct stat old;
    // mkstemp lets just the owner in, so the old file's permissions are carried over, or 0644
    // given to a new file.
    fchmod(descriptor, stat(path.c_str(), &old) == 0 ? old.st_mode & 0777 : 0644);
    const bool written = write(descriptor, bytes.data(), bytes.size()) == std::ssize(bytes) && fsync(descriptor) == 0;
    // close comes first in the test, so that the descriptor is closed even when the write failed.
    // A short write counts as a failure too.
    if (close(descriptor) == 0 && written && std::rename(temporary.c_str(), path.c_str()) == 0)
        return noErr;
    unlink(temporary.c_str());
    return ioErr;
}

struct Chain {
    std::list<ResourceFile> files; // newest first
    std::unordered_map<Handle, Resource*> byHandle;
    ResFileRef current = kSystemResFile;
    OSErr error = noErr;
    // Goes up when a lookup may come to give another answer: a file opened, closed or made
    // current, a resource added, removed, detached or renamed. A change of data leaves it alone.
    uint64_t revision = 1;

    Chain()
    {
        // The system file stays in the list even if it can't be loaded, just without resources, so
        // the chain is never empty.
        ResourceFile& system = files.emplace_front();
        system.ref = kSystemResFile;
        system.path = InstalledPath("system.rsrc");
        Load(system, error);
    }

    auto Find(ResFileRef ref) { return std::ranges::find(files, ref, &ResourceFile::ref); }
};

Chain& TheChain()
{
    // Never destroyed: the plug-in may close its files while the process exits.
    static Chain* chain = new Chain;
    return *chain;
}

OSErr Report(OSErr error)
{
    return TheChain().error = error;
}

enum class Scope { OneFile, FromCurrent, AllFiles };

/// Calls `visit` for each file in scope until it answers true.
template <class Visit>
void VisitFiles(Scope scope, Visit visit)
{
    Chain& chain = TheChain();
    // From the current file the walk goes on to older ones: with files 1, 2 and 3 opened in turn
    // and 2 current, it visits 2, 1 and the system file, but not 3.
    auto file = scope == Scope::AllFiles ? chain.files.begin() : chain.Find(chain.current);
    while (file != chain.files.end() && !visit(*file) && scope != Scope::OneFile)
        ++file;
}

template <class Matches>
Resource* FindResource(Scope scope, OSType type, Matches matches)
{
    Resource* found = nullptr;
    VisitFiles(scope, [&](ResourceFile& file) {
        if (auto list = file.byType.find(type); list != file.byType.end()) {
            if (auto resource = std::ranges::find_if(list->second, std::ref(matches)); resource != list->second.end())
                found = &*resource;
        }
        return found != nullptr;
    });
    return found;
}

Resource* WithId(Scope scope, OSType type, int16_t id)
{
    return FindResource(scope, type, [id](const Resource& resource) { return resource.id == id; });
}

Resource* WithName(Scope scope, OSType type, std::string_view name)
{
    const auto upper = [](unsigned char character) { return std::toupper(character); };
    return FindResource(scope, type, [&](const Resource& resource) {
        // An empty name finds nothing, rather than the first resource without a name.
        return !name.empty() && std::ranges::equal(resource.name, name, {}, upper, upper);
    });
}

Resource* AtPosition(Scope scope, OSType type, int32_t position)
{
    // The countdown runs on across files: with two resources of the type in the first file and
    // three in the next, position 4 is the second of the next.
    return position < 1 ? nullptr : FindResource(scope, type, [&](const Resource&) { return --position == 0; });
}

int32_t Count(Scope scope, OSType type)
{
    int32_t count = 0;
    // Answering false makes the search run to its end. A type and id found in two files count
    // twice, as they do in AtPosition.
    FindResource(scope, type, [&](const Resource&) {
        ++count;
        return false;
    });
    Report(noErr);
    return count;
}

std::vector<OSType> Types(Scope scope)
{
    std::vector<OSType> types;
    VisitFiles(scope, [&](const ResourceFile& file) {
        for (const auto& [type, list] : file.byType) {
            // A type is listed once, where it is first met, and one whose last resource was
            // removed is passed over.
            if (!list.empty() && std::ranges::find(types, type) == types.end())
                types.push_back(type);
        }
        return false;
    });
    Report(noErr);
    return types;
}

OSType TypeAt(Scope scope, int32_t position)
{
    const auto types = Types(scope);
    return position >= 1 && position <= std::ssize(types) ? types[position - 1] : 0;
}

int16_t FreeId(Scope scope, OSType type)
{
    int16_t id = 128;
    // With 128 and 129 taken the answer is 130. The bound keeps the id from overflowing.
    while (id < INT16_MAX && WithId(scope, type, id))
        ++id;
    Report(noErr);
    return id;
}

/// Null with memFullErr when the resource is there but its handle can't be had.
Handle HandOut(Resource* resource)
{
    if (resource && !resource->handle) {
        // The handle is made once and handed out again on later requests; after a failure it is
        // still null, so the next request tries again.
        resource->handle.reset(NewHandleFrom(resource->data));
        if (!resource->handle) {
            Report(memFullErr);
            return nullptr;
        }
        TheChain().byHandle[resource->handle.get()] = resource;
    }
    Report(resource ? noErr : resNotFound);
    return resource ? resource->handle.get() : nullptr;
}

Resource* OfHandle(Handle handle)
{
    const auto& byHandle = TheChain().byHandle;
    const auto entry = byHandle.find(handle);
    Report(entry != byHandle.end() ? noErr : resNotFound);
    return entry != byHandle.end() ? entry->second : nullptr;
}

} // namespace

OSErr ResError()
{
    return TheChain().error;
}

OSErr WriteResourceFile(const std::string& path, const std::vector<StoredResource>& resources)
{
    return WriteWhole(path, EncodeResourceFile(resources));
}

OSErr CreateResFile(const std::string& path)
{
    return Report(access(path.c_str(), F_OK) == 0 ? noErr : WriteResourceFile(path, {}));
}

ResFileRef OpenResFile(const std::string& path, bool writable)
{
    Chain& chain = TheChain();
    ResFileRef ref = 1;
    while (chain.Find(ref) != chain.files.end())
        ++ref;

    // Loaded in its place in the list, because its resources keep a pointer to it. If loading
    // fails it is taken out again, and the current file stays the same.
    ResourceFile& file = chain.files.emplace_front();
    file.ref = ref;
    file.path = path;
    file.writable = writable;
    if (!Load(file, chain.error)) {
        chain.files.pop_front();
        return kNoResFile;
    }
    ++chain.revision;
    return chain.current = ref;
}

ResFileRef OpenPlugInResFile()
{
    return OpenResFile(InstalledPath("zivu.rsrc"), false);
}

OSErr UpdateResFile(ResFileRef ref)
{
    const auto file = TheChain().Find(ref);
    if (file == TheChain().files.end())
        return Report(resFNotFound);
    if (!file->changed)
        return Report(noErr);
    if (!file->writable)
        return Report(resAttrErr);

    std::vector<StoredResource> resources;
    // Copies just the stored part of a resource: bytes edited in a handle but not passed to
    // ChangedResource are not written.
    for (const auto& [type, list] : file->byType)
        resources.insert(resources.end(), list.begin(), list.end());
    const OSErr error = WriteResourceFile(file->path, resources);
    // Stays set after a failed write, so that the next update tries again.
    file->changed = error != noErr;
    return Report(error);
}

void CloseResFile(ResFileRef ref)
{
    Chain& chain = TheChain();
    // A file that can't be saved is closed all the same, and ResError keeps the reason.
    if (ref == kSystemResFile || UpdateResFile(ref) == resFNotFound)
        return;
    const auto file = chain.Find(ref);
    // These entries point into the file's resources, so they go before it does.
    std::erase_if(chain.byHandle, [&](const auto& entry) { return entry.second->file == &*file; });
    const auto older = chain.files.erase(file);
    // The next in the list is the file opened before this one; there is one, as the system file
    // comes last and isn't closed.
    if (chain.current == ref)
        chain.current = older->ref;
    ++chain.revision;
}

ResFileRef CurResFile()
{
    return TheChain().current;
}

void UseResFile(ResFileRef ref)
{
    Chain& chain = TheChain();
    if (Report(chain.Find(ref) != chain.files.end() ? noErr : resFNotFound) == noErr && chain.current != ref) {
        chain.current = ref;
        ++chain.revision;
    }
}

uint64_t GetChainRevision()
{
    return TheChain().revision;
}

// A resource in the current file hides one of the same type and id in an older file.
Handle GetResource(OSType type, int16_t id)
{
    return HandOut(WithId(Scope::FromCurrent, type, id));
}

Handle Get1Resource(OSType type, int16_t id)
{
    return HandOut(WithId(Scope::OneFile, type, id));
}

Handle GetNamedResource(OSType type, std::string_view name)
{
    return HandOut(WithName(Scope::FromCurrent, type, name));
}

Handle Get1NamedResource(OSType type, std::string_view name)
{
    return HandOut(WithName(Scope::OneFile, type, name));
}

int32_t CountResources(OSType type)
{
    return Count(Scope::FromCurrent, type);
}

int32_t Count1Resources(OSType type)
{
    return Count(Scope::OneFile, type);
}

Handle GetIndResource(OSType type, int32_t position)
{
    return HandOut(AtPosition(Scope::FromCurrent, type, position));
}

Handle Get1IndResource(OSType type, int32_t position)
{
    return HandOut(AtPosition(Scope::OneFile, type, position));
}

int32_t CountTypes()
{
    return int32_t(Types(Scope::FromCurrent).size());
}

int32_t Count1Types()
{
    return int32_t(Types(Scope::OneFile).size());
}

OSType GetIndType(int32_t position)
{
    return TypeAt(Scope::FromCurrent, position);
}

OSType Get1IndType(int32_t position)
{
    return TypeAt(Scope::OneFile, position);
}

int16_t UniqueID(OSType type)
{
    return FreeId(Scope::AllFiles, type);
}

int16_t Unique1ID(OSType type)
{
    return FreeId(Scope::OneFile, type);
}

std::string GetIndString(int16_t listId, int32_t item)
{
    ByteReader list(HandleBytes(GetResource(FourCC("STR#"), listId)));
    if (item < 1 || item > list.I16())
        return {};
    // The strings have no fixed size, so the earlier ones are read to get past them: two of them
    // for item 3.
    while (--item > 0)
        list.PString();
    return std::string(list.PString());
}

ResInfo GetResInfo(Handle handle)
{
    const Resource* resource = OfHandle(handle);
    return resource ? ResInfo{resource->type, resource->id, resource->name} : ResInfo{};
}

void SetResInfo(Handle handle, int16_t id, std::string_view name)
{
    if (Resource* resource = OfHandle(handle)) {
        resource->id = id;
        resource->name = name;
        resource->file->changed = true;
        ++TheChain().revision;
    }
}

int32_t GetResourceSizeOnDisk(Handle handle)
{
    const Resource* resource = OfHandle(handle);
    return resource ? int32_t(resource->data.size()) : -1;
}

OSErr AddResource(Handle handle, OSType type, int16_t id, std::string_view name)
{
    Chain& chain = TheChain();
    // A handle belongs to one resource at most; a second owner would free it again.
    if (!handle || chain.byHandle.contains(handle))
        return Report(addResFailed);
    ResourceFile& file = *chain.Find(chain.current);
    Resource& resource = file.Add({type, id, std::string(name), std::string(HandleText(handle))});
    // From here on the resource owns the handle, and the caller must not dispose of it.
    resource.handle.reset(handle);
    chain.byHandle[handle] = &resource;
    file.changed = true;
    ++chain.revision;
    return Report(noErr);
}

OSErr RemoveResource(Handle handle)
{
    const Resource* resource = OfHandle(handle);
    if (!resource)
        return Report(rmvResFailed);
    TheChain().byHandle.erase(handle);
    ++TheChain().revision;
    resource->file->changed = true;
    // Compared by address, since ids may repeat. This destroys the resource and its handle, so
    // whatever needs them comes before.
    resource->file->byType[resource->type].remove_if([resource](const Resource& each) { return &each == resource; });
    return noErr;
}

OSErr ChangedResource(Handle handle)
{
    if (Resource* resource = OfHandle(handle)) {
        resource->data = HandleText(handle);
        resource->file->changed = true;
    }
    return ResError();
}

OSErr WriteResource(Handle handle)
{
    const Resource* resource = OfHandle(handle);
    return resource ? UpdateResFile(resource->file->ref) : ResError();
}

void ReleaseResource(Handle handle)
{
    const Resource* resource = OfHandle(handle);
    // The handle isn't freed: edits that were not passed to ChangedResource are undone, and it
    // stays with the resource for the next request.
    if (!resource || HandleText(handle) == resource->data)
        return;
    HUnlock(handle);
    // The block's address is read after the resize, which may move it.
    if (SetHandleSize(handle, std::ssize(resource->data)))
        std::memcpy(*handle, resource->data.data(), resource->data.size());
}

OSErr DetachResource(Handle handle)
{
    if (Resource* resource = OfHandle(handle)) {
        TheChain().byHandle.erase(handle);
        ++TheChain().revision;
        // The caller owns the handle now. The resource stays in its file, and the next request
        // makes a new handle from the stored bytes.
        HUnlock(resource->handle.release());
    }
    return ResError();
}

} // namespace platform
