/*
 * Keeps a BLOB's bytes in one memory manager handle, which the constructor fills and the
 * destructor disposes of.
 */
#include "core/values/VBlob.h"

#include "core/memory/VMemoryMgr.h"

#include <new>

VBlob::VBlob(const void* bytes, int32_t length)
    : fData(length > 0 ? gMemory->NewHandle(bytes, length) : VHandle())
    , fLength(length > 0 ? length : 0)
{
    if (fLength > 0 && !fData)
        throw std::bad_alloc();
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
    if (fLength == 0)
        return std::make_unique<VBlob>();
    // The temporary lock lives until the statement ends, after the new BLOB has copied the bytes.
    return std::make_unique<VBlob>(VHandleLock(fData).GetData(), fLength);
}
