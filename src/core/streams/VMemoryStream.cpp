/*
 * Reads and searches a block that a derived stream supplies through fData, fEnd and fCapacity. The
 * smaller of fEnd and fCapacity is the limit, since a handle cut by SetSize may hold fewer bytes
 * than fEnd says. Reads advance fPosition; searches leave it alone.
 */
#include "core/streams/VMemoryStream.h"

#include "core/memory/VMemoryMgr.h"
#include "platform/base/BigEndian.h"

#include <algorithm>
#include <string_view>

int32_t VMemoryStream::GetPos()
{
    return fIsOpen && IsUsable() ? static_cast<int32_t>(fPosition) : -1;
}

std::string_view VMemoryStream::GetBytesInPlace() const
{
    const uint32_t end = std::min(fEnd, fCapacity);
    if (!fIsOpen || !IsUsable() || !fData || fPosition >= end)
        return {};
    return {fData + fPosition, end - fPosition};
}

VError VMemoryStream::SetPos(uint32_t position)
{
    if (IsUsable()) {
        fError = kNoError;
        fPosition = position;
    }
    return fError;
}

VError VMemoryStream::CopyOut(void* bytes, uint32_t* count)
{
    const uint32_t end = std::min(fEnd, fCapacity);
    // A short read still delivers: at position 6 of 10, a request for 8 copies 4 bytes, moves to
    // 10 and leaves kErrEndOfData.
    if (fPosition > end || *count > end - fPosition) {
        fError = kErrEndOfData;
        *count = end - std::min(fPosition, end);
    }
    if (*count > 0)
        CopyBlock(fData + fPosition, bytes, *count);
    fPosition += *count;
    return fError;
}

template <class T>
int32_t VMemoryStream::Find(T value) const
{
    if (fError != kNoError)
        return 0;
    uint8_t pattern[sizeof value];
    StoreBig<T>(pattern, value);
    const std::string_view data(fData, std::min(fEnd, fCapacity));
    const size_t offset = data.find(reinterpret_cast<const char*>(pattern), fPosition, sizeof pattern);
    // Counted from the start of the block, not from the position: a match at offset 4 answers 5.
    return offset == std::string_view::npos ? 0 : static_cast<int32_t>(offset + 1);
}

int32_t VMemoryStream::FindByte(char value)
{
    return Find(static_cast<uint8_t>(value));
}

int32_t VMemoryStream::FindWord(int16_t value)
{
    return Find(value);
}

int32_t VMemoryStream::FindLong(int32_t value)
{
    return Find(value);
}
