// The back-end of a file or a folder, which makes every call to the platform.
// Either it holds the reference of an existing item, or it remembers the folder and the name that the item would
// have, or, for a path that leads nowhere, it holds nothing.
#pragma once

#include "core/streams/VFileErrorStack.h"
#include "core/strings/VString.h"
#include "platform/files/Paths.h"

class VFolder;
class VPath;

/// An operation that needs the item answers kErrNotFound without it.
class VFileObject_Mac : public VObject {
public:
    /// kErrEmpty when neither the item nor its folder exists.
    virtual VError Init(const VString& path);
    /// kErrNotFound for a missing item, whose place is still remembered.
    virtual VError Init(const VFolder& folder, const VString& name);
    virtual VError Init(const platform::FSSpec& spec);
    virtual VError Init(const platform::FSRef& ref);
    void Init(const VFileObject_Mac& other);

    virtual VError SetPermissions(uint16_t mode, bool add);
    virtual VError GetPermissions(uint16_t& mode);
    virtual VError _Create() { return kErrNotImplemented; }
    /// The place stays remembered, so that the item can be created again.
    virtual VError _Delete();
    virtual VError _Rename(const VString& name);
    virtual VPath* _GetOwner() const { return nullptr; }

    VError MakeWritableByAll();
    bool IsWritableByAnyone();

    /// Looks at the disk.
    bool CheckIfExists(bool* isFolder);
    VError GetName(VString& name) const;
    std::unique_ptr<VFolder> GetParent() const;
    bool GetHFSPath(VText& path) const;
    bool GetUnixPath(VText& path) const;
    bool GetFSSpec(platform::FSSpec& spec) const;
    /// False unless the item exists.
    bool GetFSRef(platform::FSRef& ref) const;
    /// Where the item is, or would be.
    std::optional<platform::FSRef> GetPlace() const;

    // Conversions. On failure they answer false and leave the text empty.

    static bool FSRefToHFSPath(const platform::FSRef& ref, VText& path);
    static bool FSRefToUnixPath(const platform::FSRef& ref, VText& path);
    static bool FSSpecToHFSPath(const platform::FSSpec& spec, VText& path);
    static bool FSSpecToUnixPath(const platform::FSSpec& spec, VText& path);
    static bool FSSpecToFSRef(const platform::FSSpec& spec, platform::FSRef& ref);
    static bool HFSPathToFSRef(const VString& path, platform::FSRef& ref);
    static bool CheckIfExists(const platform::FSRef& ref, bool* isFolder);
    static bool CheckIfExists(const VFolder& folder, const VString& name, platform::FSRef* ref, bool* isFolder);
    static VError MapFileError(platform::OSErr error, VFileErrorStack* stack = nullptr);

protected:
    struct Place {
        platform::FSRef folder;
        std::u16string name;
    };

    virtual void Forget();
    void BecomeValid(platform::FSRef ref);
    void BecomeMissing();
    /// The place that `BecomeMissing` remembers, made beforehand so that what follows a move can't fail.
    std::optional<Place> PlaceOfRef() const;
    void BecomeMissing(std::optional<Place> place) noexcept;

    std::optional<Place> fRemembered;
    platform::FSRef fRef;
    bool fValid = false;
};

/// Resolves a length-prefixed Mac Roman colon path by rewriting it as an ordinary one.
bool MAC_GetFSRefFromPath(const uint8_t* path, platform::FSRef* ref, bool* isFolder);

/// The package type and creator of a bundle; false, and zeros, for anything else.
bool GetBundleInfo(const platform::FSRef* ref, OSType* type, OSType* creator);
