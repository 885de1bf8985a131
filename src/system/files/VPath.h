// What files and folders share: a colon path, such as Disk:Folder:File, and what was last seen at it.
#pragma once

#include "core/strings/VString.h"
#include "platform/files/Paths.h"

class VFolder;

/// Asked of the disk once; after that only the object's own operations change it.
enum PathStatus : int32_t {
    kPathUnknown = 0,
    kPathMissing = 1,
    kPathOfOtherNature = 2, ///< A folder where a file is expected, or the reverse.
    kPathClosed = 3,
    kPathOpenRead = 4,
    kPathOpenWrite = 5,
    kPathOpenReadWrite = 6,
    kPathOpenShared = 7,
};

enum PathFormat : int32_t { kBackslashPath = 0, kColonPath = 1, kSlashPath = 2 };

class VPath : public VObject {
public:
    VPath() = default;
    VPath(const char* path, CharSet set);
    explicit VPath(const VString& path);
    VPath(const VFolder& folder, const VString& name);

    virtual bool Exists() const { return false; }
    virtual bool ExistsButIsBad() const;
    virtual VError GetName(VString& name) const;
    virtual void GetFullPath(VText& path) const = 0;
    /// Null for the top of a volume, and for a path whose folder doesn't exist.
    virtual std::unique_ptr<VFolder> GetParent() const;
    virtual bool IsAFolder() const = 0;
    virtual bool KeepExtension() { return false; }
    virtual bool MAC_GetFSSpec(platform::FSSpec* spec) const = 0;
    /// The ordinary path; empty when not even the folder exists.
    virtual void GetUnixPath(VText& path) const = 0;
    virtual VError MakeWritableByAll() { return kNoError; }
    /// True when anybody at all may write.
    virtual bool IsWritableByAll();

    PathStatus GetStatus() const;
    const VText& GetPath() const { return fPath; }
    void BuildPath(VString& path) const { path.FromVString(fPath); }

    /// The text before the last separator, a trailing one aside; the whole path when there is none after the start.
    static void GetParentPath(const VString& path, VText& parent, PathFormat format);
    /// The last component of a colon path.
    static void GetTargetName(const VString& path, VString& name);

protected:
    mutable PathStatus fStatus = kPathUnknown;
    VText fPath;
};
