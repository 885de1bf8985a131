#include "host/areas/VPlugInProperties.h"

#include "core/memory/VMemoryMgr.h"
#include "host/VEngine.h"
#include "host/areas/VPlugInDocMgr.h"
#include "system/resources/VResourceFile.h"

#include <cstring>

VPlugInProperties::VPlugInProperties(VFrame* owner, VPlugInDocMgr* manager, PlugInPropertiesBlock* block)
    : fOwner(owner)
    , fBlock(block)
    , fSignature(manager->GetSignature())
    , fCurrentVersion(manager->GetCurrentVersion())
{
}

VPlugInProperties::~VPlugInProperties()
{
    fBlock->properties = nullptr;
    fBlock->propertiesSize = 0;
    if (!fStoredData)
        return;
    if (const VHandleLock data(fStoredData); data.GetData()) {
        fBlock->properties = platform::NewPtr(data.GetSize());
        if (fBlock->properties) {
            std::memcpy(fBlock->properties, data.GetData(), data.GetSize());
            fBlock->propertiesSize = static_cast<int32_t>(data.GetSize());
        }
    }
    gMemory->DisposeHandle(fStoredData);
}

void VPlugInProperties::Run()
{
    const ResourceData resource(*gResFile, gResFile->GetResource(kStringResource, "NoProperties"));
    VText text;
    text.FromMacBytes(resource.Reader().PString());
    gEngine->Alert(text);
}

VHandle VPlugInProperties::GetStoredData()
{
    if (!fStoredData
        && IsPropertiesHeaderKnown(fBlock->properties, fBlock->propertiesSize, fSignature, fCurrentVersion))
        fStoredData = gMemory->NewHandle(fBlock->properties, fBlock->propertiesSize);
    return fStoredData;
}

void VPlugInProperties::SetStoredData(VHandle data)
{
    if (fStoredData && fStoredData != data)
        gMemory->DisposeHandle(fStoredData);
    fStoredData = data;
}

void VPlugInProperties::GetSignatureAndVersion(OSType& signature, int32_t& version) const
{
    signature = fSignature;
    version = fCurrentVersion;
}
