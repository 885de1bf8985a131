// A resource file of the platform. Every operation leaves the platform's current resource file as it found it.
#pragma once

#include "core/containers/VStack.h"
#include "platform/resources/Resources.h"
#include "system/resources/VResourceFile.h"

/// Its handles are the platform's. Creating a resource with an id that is taken replaces the old one.
class VMacResFile : public VResourceFile {
public:
    /// Wraps a file that is open, and never closes it.
    explicit VMacResFile(platform::ResFileRef refNum);
    /// Opens the file at a colon path for reading and writing. Test IsValid().
    VMacResFile(const VString& path, bool create);
    /// Saves the file.
    ~VMacResFile() override;

    /// With the chain, look-ups also see the files that were opened before this one. Pictures by id always do.
    void SetUseChain(bool useChain) { fUseChain = useChain; }
    platform::ResFileRef GetRefNum() const { return fRefNum; }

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

    void SaveAndSetDefault() override;
    void RestoreDefault() override;

private:
    void Open(const VString& path, bool create);
    platform::Handle Find(OSType kind, int16_t id);
    platform::Handle FindByIndex(OSType kind, int32_t index);

    bool fUseChain = false;
    platform::ResFileRef fRefNum = platform::kNoResFile;
    VWordStack fSavedFiles;
    bool fOwnsFile = false;
};
