#include "core/VObject.h"

#include "core/streams/VHandleStream.h"
#include "core/streams/VPtrStream.h"

namespace {

VError ReadWhole(VObject& object, VStream& stream, OSType tag)
{
    if (const VError error = stream.OpenReading())
        return error;
    const VError result = object.ReadFromStream(&stream, tag);
    const VError pending = stream.GetLastError();
    stream.CloseReading();
    return result ? result : pending;
}

} // namespace

VError VObject::ReadFromStream(VStream*, OSType)
{
    return kErrNotImplemented;
}

VError VObject::WriteToStream(VStream*, OSType) const
{
    return kErrNotImplemented;
}

VError VObject::ReadFromHandle(VHandle handle, OSType tag)
{
    // A stream would make a handle in place of a null one, and nobody would dispose of it.
    if (!handle)
        return kErrCannotLock;
    VHandleStream stream(&handle);
    return ReadWhole(*this, stream, tag);
}

VError VObject::WriteToHandle(VHandle* handle, OSType tag) const
{
    VHandleStream stream(handle);
    if (const VError error = stream.OpenWriting())
        return error;
    const VError result = WriteToStream(&stream, tag);
    const VError pending = stream.CloseWriting(true);
    return result ? result : pending;
}

VError VObject::ReadFromPtr(const void* block, int32_t size, OSType tag)
{
    VPtrStream stream(block, size);
    return ReadWhole(*this, stream, tag);
}

VError VObject::_DebugDump(char*, int32_t& length)
{
    length = 0;
    return kNoError;
}

void IRefCountable::Release() const
{
    if (--fRefCount > 0)
        return;
    // The destructor may retain and release the object without deleting it again.
    fRefCount = 1;
    delete this;
}
