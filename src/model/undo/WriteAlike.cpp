/*
 * Compares what two writers put out, first in fixed buffers on the stack and, when the first
 * writer's output can't be had there, again through handle streams that allocate. SameContent and
 * SameStyle only choose what is written and hand it to WriteAlike as callbacks. A failure to write
 * ends as false, while an exception passes through to the caller.
 */
#include "model/undo/WriteAlike.h"

#include "core/memory/VMemoryMgr.h"
#include "core/streams/VHandleStream.h"
#include "core/streams/VMemoryStream.h"
#include "model/cells/tbCellData.h"
#include "model/styles/tbStyleObject.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

/// Writes into room of its caller's, and fails once that is full: most of what is compared fits, and is compared
/// without any memory, as when it has all run out.
class RoomStream final : public VMemoryStream {
public:
    RoomStream(char* room, uint32_t size)
        : fRoom(room)
    {
        fData = room;
        fCapacity = size;
    }

    VError OpenReading() override { return kErrCannotRead; }
    VError OpenWriting() override
    {
        fIsOpen = true;
        fPosition = 0;
        fEnd = 0;
        return fError = kNoError;
    }
    VError CloseReading() override { return kErrCannotRead; }
    VError CloseWriting(bool = true) override
    {
        fIsOpen = false;
        return fError;
    }
    VError PutData(const void* bytes, uint32_t count) override
    {
        if (fError != kNoError)
            return fError;
        // The sum is taken in 64 bits, as one of 32 could wrap and pass the test. At position
        // 1000, 24 bytes still fit a room of 1024 and 25 don't; a refused write copies nothing.
        if (uint64_t{fPosition} + count > fCapacity)
            return kErrCannotGrow;
        std::memcpy(fRoom + fPosition, bytes, count);
        fPosition += count;
        // Bytes rewritten before the end don't shorten what was written.
        fEnd = std::max(fEnd, fPosition);
        return kNoError;
    }
    VError GetData(void*, uint32_t*) override { return kErrCannotRead; }
    VError SetSize(uint32_t size) override
    {
        if (size > fCapacity)
            return kErrCannotGrow;
        fEnd = size;
        return kNoError;
    }

    std::string_view Written() const { return {fRoom, fEnd}; }

private:
    char* fRoom;
};

constexpr uint32_t kRoom = 1024;

/// None when it doesn't fit.
std::optional<std::string_view> WrittenInRoom(const std::function<void(VStream*)>& write, std::array<char, kRoom>& room)
{
    // SetSize can move the end over bytes that were never written; zeroed, they compare equal in
    // both rooms.
    room.fill(0);
    RoomStream stream(room.data(), kRoom);
    stream.OpenWriting();
    write(&stream);
    if (stream.CloseWriting() != kNoError)
        return std::nullopt;
    return stream.Written();
}

/// None when the stream failed.
std::optional<std::string> Written(const std::function<void(VStream*)>& write)
{
    VHandleStream stream;
    std::optional<std::string> bytes;
    try {
        if (stream.OpenWriting() == kNoError) {
            write(&stream);
            if (stream.CloseWriting() == kNoError) {
                const VHandleLock locked(stream.GetHandle());
                // No data with a size of 0 is an empty output, which counts as written; no data
                // with any other size gives none.
                if (locked.GetData() || locked.GetSize() == 0)
                    bytes.emplace(locked.GetData() ? locked.GetData() : "", locked.GetSize());
            }
        }
    } catch (...) {
        gMemory->DisposeHandle(stream.GetHandle());
        throw;
    }
    gMemory->DisposeHandle(stream.GetHandle());
    return bytes;
}

} // namespace

// The first callback may run twice, once for each kind of stream, so it must write the same bytes
// each time.
bool WriteAlike(const std::function<void(VStream*)>& first, const std::function<void(VStream*)>& second)
{
    std::array<char, kRoom> firstRoom;
    std::array<char, kRoom> secondRoom;
    const std::optional<std::string_view> one = WrittenInRoom(first, firstRoom);
    const std::optional<std::string_view> other = one ? WrittenInRoom(second, secondRoom) : std::nullopt;
    // Once the first fits, the room decides: 1000 bytes against 1100 are unlike without the second
    // being written whole.
    if (one)
        return other && *one == *other;
    // What is larger than the room may still fit in memory.
    const std::optional<std::string> whole = Written(first);
    if (!whole)
        return false;
    const std::optional<std::string> otherWhole = Written(second);
    return otherWhole && *whole == *otherWhole;
}

bool SameContent(const tbCellData& first, const tbCellData& second)
{
    const auto writes = [](const tbCellData& cell) { return [&](VStream* stream) { cell.ToStream(stream); }; };
    if (!first.IsAFormula() && !second.IsAFormula())
        return WriteAlike(writes(first), writes(second));
    // One formula is enough to have both cells copied, so that copy is compared with copy. The
    // callbacks hold references, and the copies must live until WriteAlike returns.
    const std::unique_ptr<tbCellData> firstCopy = first.Clone();
    const std::unique_ptr<tbCellData> secondCopy = second.Clone();
    return WriteAlike(writes(*firstCopy), writes(*secondCopy));
}

bool SameStyle(const tbStyleObject* first, const tbStyleObject* second)
{
    if (first == second)
        return true;
    return first && second
           && WriteAlike([&](VStream* stream) { first->GetStyle().ToStream(stream, false); },
                         [&](VStream* stream) { second->GetStyle().ToStream(stream, false); });
}
