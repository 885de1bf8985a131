/*
 * Keeps a field's bytes in one handle that serves both directions. Opening for reading has the
 * engine fetch the field and attach a copy; opening for writing attaches an empty handle, which
 * PutData and SetSize resize and CloseWriting detaches and sends to the field. A non-null fHandle
 * means that the stream is open, and fIsWriting tells which way. An error stays in fError and
 * stops later reads and writes until Attach or Detach replaces it. Resizing can move the block, so
 * fData has to be refreshed each time.
 */
#include "host/records/VRecordStream.h"

#include "core/memory/VMemoryMgr.h"
#include "host/VEngine.h"
#include "host/records/FieldBytes.h"

#include <cstring>
#include <utility>

namespace {

constexpr uint64_t kSpareRoom = 1024;

} // namespace

VRecordStream::VRecordStream(int16_t table, int16_t field, bool virtualNumbers)
    : fTable(table)
    , fField(field)
    , fVirtualNumbers(virtualNumbers)
{
}

bool VRecordStream::Attach(platform::OwnedHandle bytes)
{
    if (!bytes)
        return false;
    fHandle = std::move(bytes);
    fData = *fHandle;
    fPosition = 0;
    fEnd = fCapacity = static_cast<uint32_t>(platform::GetHandleSize(fHandle.get()));
    fIsOpen = true;
    fError = kNoError;
    return true;
}

platform::OwnedHandle VRecordStream::Detach()
{
    fData = nullptr;
    fPosition = fEnd = fCapacity = 0;
    fIsOpen = fIsWriting = false;
    // From here reads and writes fail with this code until the stream is opened again.
    fError = kErrNotOpen;
    return std::move(fHandle);
}

VError VRecordStream::OpenReading()
{
    if (fHandle)
        return fError = kErrAlreadyOpen;
    if (!gEngine->GetField(this, fTable, fField, fVirtualNumbers))
        fError = kErrNotFound;
    return fError;
}

VError VRecordStream::OpenWriting()
{
    if (fHandle)
        return fError = kErrAlreadyOpen;
    if (!Attach(platform::OwnedHandle(platform::NewHandle(0))))
        return fError = kErrMemoryFull;
    fIsWriting = true;
    return fError;
}

VError VRecordStream::CloseReading()
{
    if (fIsWriting)
        return kErrCannotRead;
    // Saved first, because Detach overwrites fError. The handle that Detach returns is dropped,
    // which frees the copy.
    const VError pending = fError;
    if (fHandle && IsUsable())
        Detach();
    return pending;
}

VError VRecordStream::CloseWriting(bool truncate)
{
    if (fHandle && !fIsWriting)
        return kErrReadOnly;
    if (!fHandle || !IsUsable())
        return fError;
    if (truncate)
        Resize(fEnd);
    return SendToField() ? kNoError : kErrCannotClose;
}

bool VRecordStream::SendToField()
{
    // Has to be read before Detach, which sets fEnd to 0.
    const uint32_t size = fEnd;
    platform::OwnedHandle bytes = Detach();

    const TypeKind type = gEngine->GetFieldKind(fTable, fField, fVirtualNumbers);
    // A text's length is 16 bits, and half a document is worse than none.
    if (!HoldsBytes(type) || (type == TypeKind::kText && size > INT16_MAX))
        return false;
    EngineBlock request = FieldBlock(fTable, fField, fVirtualNumbers);
    PutFieldBytes(request, bytes.release());
    if (type == TypeKind::kText)
        request.textLength = static_cast<int16_t>(size);
    return SendField(request, type);
}

/// Beyond the largest block the stream can't grow; short of it, only memory can be wanting.
VError VRecordStream::GrowthFailure(uint64_t capacity)
{
    return capacity > VMemoryMgr::kMaxBlockSize ? kErrCannotGrow : kErrMemoryFull;
}

/// The bytes from the end of the data to the capacity are always zero.
bool VRecordStream::Resize(uint64_t capacity)
{
    if (!platform::SetHandleSize(fHandle.get(), static_cast<int64_t>(capacity)))
        return false;
    fData = *fHandle;
    // Only growth needs clearing, and only from the old capacity on.
    if (capacity > fCapacity)
        std::memset(*fHandle + fCapacity, 0, capacity - fCapacity);
    fCapacity = static_cast<uint32_t>(capacity);
    // Shrinking cuts the data: with 80 bytes written, a capacity of 50 leaves fEnd at 50. Growing
    // makes room but adds no data, so fEnd stays.
    fEnd = std::min(fEnd, fCapacity);
    return true;
}

VError VRecordStream::PutData(const void* bytes, uint32_t count)
{
    if (fError != kNoError)
        return fError;
    if (!fIsWriting)
        return fError = kErrReadOnly;
    // The sum is made in 64 bits so that it can't wrap. Ten bytes put into a new stream need 10,
    // more than the capacity of 0, so it grows to 1034; later writes up to there need no resizing.
    const uint64_t end = uint64_t{fPosition} + count;
    if (end > fCapacity && !Resize(end + kSpareRoom))
        return fError = GrowthFailure(end + kSpareRoom);
    if (count > 0)
        std::memcpy(*fHandle + fPosition, bytes, count);
    fPosition += count;
    fEnd = std::max(fEnd, fPosition);
    return kNoError;
}

VError VRecordStream::GetData(void* bytes, uint32_t* count)
{
    if (fError == kNoError && fIsWriting)
        fError = kErrCannotRead;
    if (fError == kNoError)
        return CopyOut(bytes, count);
    *count = 0;
    return fError;
}

VError VRecordStream::SetSize(uint32_t size)
{
    if (fError != kNoError)
        return fError;
    if (!fIsWriting)
        return fError = kErrCannotWrite;
    return fError = Resize(size) ? kNoError : GrowthFailure(size);
}
