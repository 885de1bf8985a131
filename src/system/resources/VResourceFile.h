// A file of resources, addressed by kind and id, by name or by position, and the string lists kept in it.
#pragma once

#include "core/VObject.h"
#include "core/strings/CharSet.h"
#include "platform/base/BigEndian.h"

#include <memory>

class VArrayLong;
class VArrayString;
class VArrayWord;
class VString;

/// A resource's data. Its nature belongs to the file that gave it: apply only that file's operations to it.
using ResHandle = void*;

/// Converts a resource's data in place; `toNative` says that it is in the foreign order. False leaves the work to
/// SwapRsrcProc.
using SwapResourceProc = bool (*)(bool toNative, OSType kind, int32_t size, void* data);

/// No such resource; as an argument, any id that is free.
constexpr int16_t kNoResourceID = -1;

constexpr OSType kStringListResource = FourCC("STR#");
constexpr OSType kStringResource = FourCC("STR ");

constexpr VError kErrInvalidResourceBlock = 400;
constexpr VError kErrResourceFileNotOpen = 401;

/// Data is big-endian, positions start at 1, and `char` and `uint8_t` names are terminated and length-prefixed Mac
/// Roman. `owned` receives whether the caller owns the handle that it is given. A derived class repeats the
/// overloads that it doesn't override with `using`.
class VResourceFile : public VObject {
public:
    VResourceFile() = default;
    VResourceFile(const VResourceFile&) = delete;
    VResourceFile& operator=(const VResourceFile&) = delete;
    /// What was read of it is read again from whichever file comes next, even at the same address.
    ~VResourceFile() override { ForgetCachedLists(); }

    virtual bool IsValid() = 0;
    /// Writes what changed.
    virtual VError Save() = 0;

    // Making and deleting

    /// Copies the data; answers the id used, or kNoResourceID.
    virtual int16_t CreateResource(OSType kind, int16_t id, const VString* name, const void* data, int32_t size) = 0;
    /// CreateResource from a handle of `gMemory`, which is disposed of and set to null.
    virtual int16_t AddResource(VHandle& data, OSType kind, int16_t id, const VString* name);
    virtual bool DeleteResource(OSType kind, const VString& name);
    virtual bool DeleteResource(OSType kind, int16_t id) = 0;
    virtual bool DeleteResource(ResHandle handle) = 0;
    virtual bool DeleteResources(OSType kind) = 0;

    // Getting data: null when there is no such resource. ResourceData below does the locking and releasing.

    virtual ResHandle GetResource(OSType kind, int16_t id, bool* owned = nullptr) = 0;
    /// A name that spells a number stands for that id.
    virtual ResHandle GetResource(OSType kind, const VString& name, bool* owned = nullptr);
    virtual ResHandle GetResource(OSType kind, const char* name, bool* owned = nullptr);
    virtual ResHandle GetResource(OSType kind, const uint8_t* name, bool* owned = nullptr);
    virtual ResHandle GetResourceByIndex(OSType kind, int32_t index, bool* owned = nullptr) = 0;
    virtual void ReleaseResource(ResHandle handle) = 0;
    virtual void ReleaseResource(OSType kind, int16_t id) = 0;

    // Ids, names and counts

    virtual int16_t GetResourceID(OSType kind, const VString& name) = 0;
    virtual int16_t GetResourceID(OSType kind, const char* name);
    virtual int16_t GetResourceID(OSType kind, const uint8_t* name);
    virtual int16_t GetResourceID(OSType kind, int32_t index) = 0;
    virtual int16_t GetResourceID(ResHandle handle) = 0;
    virtual int16_t GetUniqueID(OSType kind) = 0;
    virtual void GetResourceName(VString& name, ResHandle handle) = 0;
    virtual void GetResourceName(VString& name, OSType kind, int16_t id) = 0;
    virtual void SetResourceName(OSType kind, int16_t id, const VString& name) = 0;
    virtual bool ResourceExists(OSType kind, int16_t id) = 0;
    virtual int32_t GetResourceSize(OSType kind, int16_t id) = 0;
    virtual int32_t CountResources(OSType kind) = 0;
    /// With nothing to list, these answer null or an empty array.
    virtual std::unique_ptr<VArrayLong> GetKindsList() = 0;
    virtual std::unique_ptr<VArrayString> GetResourceListNames(OSType kind) = 0;
    virtual std::unique_ptr<VArrayWord> GetResourceListIDs(OSType kind) = 0;

    // Handles

    virtual char* LockResHandle(ResHandle handle) = 0;
    virtual void UnlockResHandle(ResHandle handle) = 0;
    virtual int32_t GetResHandleSize(ResHandle handle) = 0;
    virtual bool SetResHandleSize(ResHandle handle, int32_t size) = 0;
    /// Hands the data over as a handle of `gMemory`, in place of a release.
    virtual VHandle DetachResHandle(ResHandle handle) = 0;
    /// The data in the handle was changed and is to be kept.
    virtual void SaveResource(ResHandle handle) = 0;

    // The file itself

    /// Makes this the platform's current resource file until the matching RestoreDefault, if it is one of them.
    virtual void SaveAndSetDefault() {}
    virtual void RestoreDefault() {}
    virtual CharSet GetCharSet() { return CharSet::kMac; }
    /// Answers the previous procedure.
    virtual SwapResourceProc SetSwapResourceProc(SwapResourceProc proc);

    // String lists. What is missing gives an empty text, and a damaged list the items before the damage.

    /// Item `index` of the 'STR#' list; for an index below 1, the 'STR ' resource.
    void GetString(VString& text, int16_t id, int16_t index);
    void GetString(VString& text, const VString& name, int16_t index);
    /// ":12,3" is item 3 of list 12 and ":12" the 'STR ' resource 12; any other source is the text itself.
    void MakeString(VString& text, std::string_view source);
    void MakeString(VString& text, const uint8_t* source);
    void AppendStringList(int16_t id, VArrayString& array);
    void FillStringList(int16_t id, VArrayString& array);
    /// Null for a list that is missing or empty.
    std::unique_ptr<VArrayString> GetStringList(int16_t id);
    std::unique_ptr<VArrayString> GetStringList(const VString& name);

    /// Changes whenever a file makes, deletes or detaches a resource, or goes: what was read before may read otherwise.
    static uint64_t GetGeneration() { return sGeneration; }

protected:
    /// GetString keeps the list that it read last. A file calls this when it makes, deletes or detaches a resource;
    /// it counts for every file, since two objects may see the same resources.
    static void ForgetCachedLists() { ++sGeneration; }
    /// A file calls this when a handle is released.
    void ForgetCachedList(ResHandle handle);

    SwapResourceProc fSwapProc = nullptr;

private:
    ResHandle GetCachedList(int16_t id);

    static inline uint64_t sGeneration = 0;

    uint64_t fCachedGeneration = 0;
    ResHandle fCachedList = nullptr;
    int16_t fCachedListID = kNoResourceID;
};

/// The plug-in's own resources, for as long as the host bridge lives.
extern VResourceFile* gResFile;

/// One resource, kept locked for a scope and then released.
class ResourceData {
public:
    ResourceData(VResourceFile& file, OSType kind, int16_t id);
    /// Takes a handle that the file has just given; it may be null.
    ResourceData(VResourceFile& file, ResHandle handle);
    ResourceData(const ResourceData&) = delete;
    ResourceData& operator=(const ResourceData&) = delete;
    ~ResourceData();

    /// Whether there is such a resource.
    explicit operator bool() const { return fHandle != nullptr; }
    std::span<const uint8_t> Bytes() const { return fBytes; }
    ByteReader Reader() const { return ByteReader(fBytes); }

private:
    VResourceFile& fFile;
    ResHandle fHandle;
    std::span<const uint8_t> fBytes;
};
