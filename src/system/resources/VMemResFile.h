// A resource file that lives in one handle, as a 'VRES' block: a header of tag, version and count, then records of a
// marker, kind, name, size, id, flags and data padded to four bytes. The little-endian form, 'SERV', is read too.
#pragma once

#include "system/resources/VResourceFile.h"

#include <map>
#include <string>

/// One resource of a VMemResFile.
struct MemResBlock {
    static constexpr int32_t kNotInBlock = -1;
    static constexpr size_t kMaxNameLength = 31;

    OSType kind = 0;
    std::string name; ///< Mac Roman, at most 31 characters.
    int32_t size = 0;
    int16_t id = 0;
    uint16_t flags = 0; ///< Never interpreted.
    int32_t dataOffset = kNotInBlock;
    VHandle data; ///< While it is loaded.
    int32_t useCount = 0;
    bool changed = false; ///< `data` holds what counts, and stays for as long as the resource.
    bool created = false; ///< Made here: its handle stays known to the file whatever the use count.
    uint32_t serial = 0;  ///< The order of arrival, which decides between resources of one name.
};

/// Creating a resource with an id that is taken picks another id. Listings are in ascending order.
class VMemResFile : public VResourceFile {
public:
    /// The handle stays the caller's and must outlive the file. A new file ignores its content.
    VMemResFile(VHandle block, bool isNew);
    /// Saves the file. Handles that were not detached end here.
    ~VMemResFile() override;

    using VResourceFile::DeleteResource;
    using VResourceFile::GetResource;
    using VResourceFile::GetResourceID;

    bool IsValid() override;
    VError Save() override;

    int16_t CreateResource(OSType kind, int16_t id, const VString* name, const void* data, int32_t size) override;
    bool DeleteResource(OSType kind, int16_t id) override;
    bool DeleteResource(ResHandle handle) override;
    bool DeleteResources(OSType kind) override;

    ResHandle GetResource(OSType kind, int16_t id, bool* owned = nullptr) override;
    ResHandle GetResourceByIndex(OSType kind, int32_t index, bool* owned = nullptr) override;
    void ReleaseResource(ResHandle handle) override;
    void ReleaseResource(OSType kind, int16_t id) override;

    int16_t GetResourceID(OSType kind, const VString& name) override;
    int16_t GetResourceID(OSType kind, int32_t index) override;
    int16_t GetResourceID(ResHandle handle) override;
    int16_t GetUniqueID(OSType kind) override;
    void GetResourceName(VString& name, ResHandle handle) override;
    void GetResourceName(VString& name, OSType kind, int16_t id) override;
    void SetResourceName(OSType kind, int16_t id, const VString& name) override;
    bool ResourceExists(OSType kind, int16_t id) override;
    int32_t GetResourceSize(OSType kind, int16_t id) override;
    int32_t CountResources(OSType kind) override;
    std::unique_ptr<VArrayLong> GetKindsList() override;
    std::unique_ptr<VArrayString> GetResourceListNames(OSType kind) override;
    std::unique_ptr<VArrayWord> GetResourceListIDs(OSType kind) override;

    char* LockResHandle(ResHandle handle) override;
    void UnlockResHandle(ResHandle handle) override;
    int32_t GetResHandleSize(ResHandle handle) override;
    bool SetResHandleSize(ResHandle handle, int32_t size) override;
    VHandle DetachResHandle(ResHandle handle) override;
    void SaveResource(ResHandle handle) override;

private:
    using ResourcesByID = std::map<int16_t, MemResBlock>;

    // The stored form (VMemResFileFormat.cpp)
    void _Init(bool isNew);
    void ReadRecords(ByteReader& reader, int32_t count);
    void CopyData(const MemResBlock& resource, char* target);
    void WriteRecords(char* target);

    MemResBlock* _Insert(MemResBlock resource);
    void _Remove(MemResBlock& resource);
    void DemoteLowerBranch(ResourcesByID& resources, ResourcesByID::iterator leaving);
    ResourcesByID* FindKind(OSType kind);
    MemResBlock* Find(OSType kind, int16_t id);
    MemResBlock* FindInUse(ResHandle handle);
    bool Load(MemResBlock& resource);
    void EndUse(MemResBlock& resource);
    void Release(MemResBlock* resource);

    VHandle fBlock;
    std::map<OSType, ResourcesByID> fKinds;
    std::map<ResHandle, MemResBlock*> fInUse;
    OSType fVersion = 0;
    uint32_t fNextSerial = 0;
    bool fValid = false;
    bool fChanged = false;
    bool fSwapped = false;
};
