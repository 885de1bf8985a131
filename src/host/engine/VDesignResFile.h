// The resources that the host keeps with its structure, as a resource file. Every operation is a call of the host;
// while the host has no such file, none is made and nothing is found. A missing resource has the id 0.
#pragma once

#include "host/engine/HostTypes.h"
#include "system/resources/VResourceFile.h"

#include <vector>

class VDesignResFile : public VResourceFile {
public:
    /// The file stays the host's.
    VDesignResFile();

    bool IsValid() override { return HasFile() && fRefNum != kNoFile; }
    VError Save() override;

    int16_t CreateResource(OSType kind, int16_t id, const VString* name, const void* data, int32_t size) override;
    bool DeleteResource(OSType kind, const VString& name) override;
    bool DeleteResource(OSType kind, int16_t id) override;
    bool DeleteResource(ResHandle handle) override;
    bool DeleteResources(OSType kind) override;

    /// A resource that was not in memory before a call that asks so is unloaded again at its release.
    ResHandle GetResource(OSType kind, int16_t id, bool* wasLoaded = nullptr) override;
    ResHandle GetResource(OSType kind, const VString& name, bool* wasLoaded = nullptr) override;
    ResHandle GetResource(OSType kind, const char* name, bool* wasLoaded = nullptr) override;
    ResHandle GetResource(OSType kind, const uint8_t* name, bool* wasLoaded = nullptr) override;
    ResHandle GetResourceByIndex(OSType kind, int32_t index, bool* wasLoaded = nullptr) override;
    void ReleaseResource(ResHandle handle) override;
    void ReleaseResource(OSType kind, int16_t id) override;

    int16_t GetResourceID(OSType kind, const VString& name) override;
    int16_t GetResourceID(OSType kind, const char* name) override;
    int16_t GetResourceID(OSType kind, const uint8_t* name) override;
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
    static constexpr int16_t kNoFile = -1;

    bool HasFile() const { return fHostFile != kNoFile; }
    /// The host's reply; after a failure, a block of zeros with the error.
    EngineBlock Ask(wire::Selector selector, EngineBlock request) const;
    ResHandle Load(wire::Selector selector, EngineBlock request, bool* wasLoaded);
    void Unload(ResHandle handle);
    bool Delete(const EngineBlock& which);
    int16_t GetID(const EngineBlock& which) const;

    std::vector<int16_t> fPreviousFiles;
    int16_t fHostFile = kNoFile;
    int16_t fRefNum = kNoFile;
    std::vector<ResHandle> fLoaded;
};
