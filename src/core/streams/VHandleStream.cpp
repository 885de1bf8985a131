// The handle only ever grows by zero bytes, so that no gap in the data shows stale memory.
#include "core/streams/VHandleStream.h"

#include "core/memory/VMemoryMgr.h"

#include <algorithm>
#include <utility>

namespace {

/// Added to each growth, so that small writes rarely resize the handle.
constexpr uint32_t kSpareRoom = 1024;

} // namespace

VHandleStream::VHandleStream(VHandle* handle)
    : fHandle(handle && *handle ? *handle : gMemory->NewHandle())
{
    if (handle)
        *handle = fHandle;
    fEnd = gMemory->GetHandleSize(fHandle);
}

void VHandleStream::Lock()
{
    fData = fContent = gMemory->LockHandle(fHandle);
    fCapacity = gMemory->GetHandleSize(fHandle);
}

void VHandleStream::Unlock()
{
    if (fContent)
        gMemory->UnlockHandle(fHandle);
    fData = fContent = nullptr;
    fCapacity = 0;
}

bool VHandleStream::Resize(uint64_t capacity)
{
    Unlock();
    // Beyond the largest block the stream can't grow; short of it, only memory can be wanting.
    if (capacity > VMemoryMgr::kMaxBlockSize)
        fError = kErrCannotGrow;
    else if (!gMemory->SetHandleSizeClear(fHandle, static_cast<uint32_t>(capacity)))
        fError = kErrMemoryFull;
    Lock();
    return fError == kNoError;
}

void VHandleStream::Start(bool forWriting)
{
    fIsOpen = true;
    fIsWriting = forWriting;
    fPosition = 0;
    fEnd = fCapacity;
    fError = kNoError;
}

VError VHandleStream::Close()
{
    Unlock();
    fIsOpen = fIsWriting = false;
    fPosition = fEnd = 0;
    return std::exchange(fError, kErrNotOpen);
}

VError VHandleStream::OpenReading()
{
    if (fIsOpen)
        return kErrAlreadyOpen;
    if (!fHandle)
        return kErrNotFound;
    Lock();
    if (!fContent)
        return fError = kErrCannotLock;
    Start(false);
    return kNoError;
}

VError VHandleStream::OpenWriting()
{
    if (fIsOpen)
        return kErrAlreadyOpen;
    // The stream makes a handle of its own when it is given none: only memory can have failed it.
    if (!fHandle)
        return kErrMemoryFull;
    if (gMemory->IsLocked(fHandle))
        return kErrLocked;
    Lock();
    if (gMemory->GetLastError() == kErrInvalidHandle)
        return fError = kErrMemoryFull;
    Start(true);
    return kNoError;
}

VError VHandleStream::CloseReading()
{
    if (!fIsOpen)
        return fError;
    return fIsWriting ? kErrCannotRead : Close();
}

VError VHandleStream::CloseWriting(bool truncate)
{
    if (!fIsOpen)
        return fError;
    if (!fIsWriting)
        return kErrCannotWrite;
    if (truncate && IsUsable())
        Resize(fEnd);
    return Close();
}

VError VHandleStream::PutData(const void* bytes, uint32_t count)
{
    if (fError != kNoError)
        return fError;
    if (!fIsWriting)
        return kErrCannotWrite;
    const uint64_t end = uint64_t{fPosition} + count;
    if ((end > fCapacity || !fContent) && !Resize(end + kSpareRoom))
        return fError;
    CopyBlock(bytes, fContent + fPosition, count);
    fPosition += count;
    fEnd = std::max(fEnd, fPosition);
    return kNoError;
}

VError VHandleStream::GetData(void* bytes, uint32_t* count)
{
    if (fError != kNoError)
        return fError;
    return fIsWriting ? kErrCannotRead : CopyOut(bytes, count);
}

VError VHandleStream::SetSize(uint32_t size)
{
    if (fError != kNoError)
        return fError;
    if (!fIsWriting)
        return kErrCannotWrite;
    Resize(size);
    return fError;
}
