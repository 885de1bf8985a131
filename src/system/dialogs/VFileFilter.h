// One entry of a file dialog's format popup, and the files that it accepts.
#pragma once

#include "core/strings/VString.h"
#include "platform/files/Paths.h"

#include <vector>

class VFileDialogFilter;

/// An entry without kinds accepts everything.
class VFileFilter : public VObject {
public:
    explicit VFileFilter(const VString& name)
        : fName(name)
    {
    }

    /// By the file's name and Mac type.
    virtual bool MAC_FilterFile(const VString& name, OSType type, const VFileDialogFilter* dialog) const;
    virtual bool MAC_FilterFile(const platform::FSRef& file, const VFileDialogFilter* dialog) const;

    /// Ignores a kind that the map doesn't know, except that the first kind given becomes the default.
    void AddFileKind(OSType kind, OSType creator);
    /// Adds a type identifier. The platform gives files none, so it matches nothing.
    virtual void AddFileKind(const VString& identifier) { fIdentifiers.emplace_back(identifier); }
    /// From 1; null outside the list.
    virtual const VString* GetNthUTIKind(int32_t position) const;
    virtual int32_t GetUTIKindsCount() const { return static_cast<int32_t>(fIdentifiers.size()); }

    const VString& GetName() const { return fName; }
    /// The kind that is reported when the entry is chosen.
    OSType GetDefaultKind() const { return fDefaultKind; }
    void SetDefaultKind(OSType kind) { fDefaultKind = kind; }
    /// What a file saved under this entry gets; 0 without kinds.
    OSType GetSavedKind() const { return fKinds.empty() ? 0 : fKinds.front().kind; }
    OSType GetSavedCreator() const { return fKinds.empty() ? 0 : fKinds.front().creator; }

private:
    struct Kind {
        OSType kind;
        OSType creator;
    };

    VStr<63> fName;
    OSType fDefaultKind = 0;
    std::vector<Kind> fKinds;
    std::vector<VText> fIdentifiers;
};
