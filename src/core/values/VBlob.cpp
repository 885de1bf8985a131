#include "core/values/VBlob.h"

#include "core/memory/VMemoryMgr.h"

VBlob::VBlob(const void* bytes, int32_t length)
    : fData(gMemory->NewHandle(bytes, length))
    , fLength(length)
{
}

VBlob::~VBlob()
{
    if (fData)
        gMemory->DisposeHandle(fData);
}

char* VBlob::LockAndGetData() const
{
    return fData ? gMemory->LockHandle(fData) : nullptr;
}

std::unique_ptr<VValue> VBlob::Clone() const
{
    if (!fData)
        return std::make_unique<VBlob>();
    return std::make_unique<VBlob>(VHandleLock(fData).GetData(), fLength);
}
