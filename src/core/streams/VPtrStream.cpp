/*
 * Reads a caller's block by setting the range that VMemoryStream works on; the block itself is not
 * copied, so it must outlive the stream's use.
 */
#include "core/streams/VPtrStream.h"

VPtrStream::VPtrStream(const void* block, int32_t size)
{
    fData = static_cast<const char*>(block);
    fEnd = fCapacity = block && size > 0 ? size : 0;
}

VError VPtrStream::OpenReading()
{
    if (fIsOpen)
        return kErrAlreadyOpen;
    fIsOpen = true;
    fPosition = 0;
    return fError = kNoError;
}

VError VPtrStream::CloseReading()
{
    if (!fIsOpen || !fData || !IsUsable())
        return fError;
    fIsOpen = false;
    fError = kErrNotOpen;
    return kNoError;
}

VError VPtrStream::GetData(void* bytes, uint32_t* count)
{
    if (fError == kNoError)
        return CopyOut(bytes, count);
    *count = 0;
    return fError;
}

VError VPtrStream::SetPos(uint32_t position)
{
    VMemoryStream::SetPos(position);
    // On an open stream the position is stored even when it lies beyond the end; one equal to fEnd
    // is no error.
    return position > fEnd ? Fail(kErrEndOfData) : fError;
}
