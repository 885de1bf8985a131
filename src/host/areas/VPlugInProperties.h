// The editor of an area's properties in the host's form editor. It lives for one Run, and its destruction hands the
// result to the host.
#pragma once

#include "core/VObject.h"
#include "wire/AreaEvents.h"

class VFrame;
class VPlugInDocMgr;

using PlugInPropertiesBlock = wire::AreaDescription;

class VPlugInProperties : public VObject {
public:
    VPlugInProperties(VFrame* owner, VPlugInDocMgr* manager, PlugInPropertiesBlock* block);
    VPlugInProperties(const VPlugInProperties&) = delete;
    VPlugInProperties& operator=(const VPlugInProperties&) = delete;
    /// Leaves in the block a copy of the stored data, which the host owns, or nothing when there is none.
    ~VPlugInProperties() override;

    /// Edits the properties. This base only says that there are none.
    virtual void Run();

    /// What was set, or else a copy of the host's data, header included and never swapped. Null when the host has
    /// none of this signature and version. The handle stays this object's.
    VHandle GetStoredData();
    /// Takes the handle over.
    void SetStoredData(VHandle data);
    void GetSignatureAndVersion(OSType& signature, int32_t& version) const;

protected:
    VFrame* fOwner;

private:
    PlugInPropertiesBlock* fBlock;
    OSType fSignature;
    int32_t fCurrentVersion;
    VHandle fStoredData;
};
