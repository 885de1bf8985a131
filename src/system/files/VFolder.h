// A folder, existing or not. Its path always ends with ':'.
#pragma once

#include "system/files/VFolder_Mac.h"
#include "system/files/VPath.h"

class VFolder : public VPath {
public:
    /// A folder that doesn't exist.
    VFolder();
    VFolder(const char* path, CharSet set);
    explicit VFolder(const VString& path);
    explicit VFolder(const platform::FSRef& ref);
    /// With both numbers 0, the length-prefixed name is a path.
    VFolder(int16_t volume, int32_t folderID, const uint8_t* name);
    VFolder(const VFolder& other);
    VFolder& operator=(const VFolder&) = delete;

    bool Exists() const override;
    VError GetName(VString& name) const override { return fBackEnd.GetName(name); }
    /// As the system spells it, which is without the last ':'.
    void GetFullPath(VText& path) const override { fBackEnd.GetHFSPath(path); }
    std::unique_ptr<VFolder> GetParent() const override { return fBackEnd.GetParent(); }
    bool IsAFolder() const override { return true; }
    bool MAC_GetFSSpec(platform::FSSpec* spec) const override { return fBackEnd.GetFSSpec(*spec); }
    void GetUnixPath(VText& path) const override { fBackEnd.GetUnixPath(path); }
    VError MakeWritableByAll() override { return fBackEnd.MakeWritableByAll(); }
    bool IsWritableByAll() override { return Exists() && fBackEnd.IsWritableByAnyone(); }

    /// kErrAlreadyExists when something is in the way. Only an empty folder can be replaced.
    VError Create(bool replace = false);
    void SetPath(const VString& path);

    const VFolder_Mac& GetBackEnd() const { return fBackEnd; }

private:
    void EndPathWithColon();

    mutable VFolder_Mac fBackEnd{this};
};
