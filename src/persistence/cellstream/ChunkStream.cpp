/*
 * Keeps the bytes in a list of blocks, with a cursor that marks the end inside the last one.
 * Writes at the end that fit the last block are copied at once; the others go through a slower
 * path that checks the state, overwrites what lies before the end, and then appends block after
 * block. The position never passes the end, so there are no gaps. The first failure is kept and
 * stops later writes, and closing hands it over.
 */
#include "persistence/cellstream/ChunkStream.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

/// Blocks grow from the first size to the largest, doubling, so that a short stream takes little and a long one
/// needs few.
constexpr uint32_t kFirstBlock = 256;
// Starting from 256, the ninth block is the first of this size.
constexpr uint32_t kLargestBlock = 64 * 1024;

} // namespace

VError ChunkStream::OpenWriting()
{
    if (fIsOpen)
        return kErrAlreadyOpen;
    fBlocks.clear();
    fPosition = fEnd = fRoom = 0;
    fCursor = nullptr;
    fError = kNoError;
    fIsOpen = true;
    return kNoError;
}

VError ChunkStream::CloseWriting(bool)
{
    if (!fIsOpen)
        return fError;
    fIsOpen = false;
    fRoom = 0;
    // The caller gets the pending error, and kErrNotOpen stays behind for later writes and moves.
    // The blocks are kept for VisitBytes.
    return std::exchange(fError, kErrNotOpen);
}

int32_t ChunkStream::GetPos()
{
    return fIsOpen && IsUsable() ? static_cast<int32_t>(fPosition) : -1;
}

VError ChunkStream::SetPos(uint32_t position)
{
    if (!fIsOpen || !IsUsable())
        return fError;
    // The end itself is allowed, since the next write appends there. Beyond it the position stays
    // as it was.
    fError = position > fEnd ? kErrEndOfData : kNoError;
    if (fError == kNoError)
        fPosition = position;
    return fError;
}

VError ChunkStream::PutData(const void* data, uint32_t count)
{
    // Most writes are numbers at the end.
    if (fPosition == fEnd && count <= fRoom && fError == kNoError) {
        const auto* bytes = static_cast<const char*>(data);
        // A constant size lets the compiler make memcpy a plain store, with no demand on
        // alignment.
        switch (count) {
        case 1: *fCursor = *bytes; break;
        case 2: std::memcpy(fCursor, bytes, 2); break;
        case 4: std::memcpy(fCursor, bytes, 4); break;
        case 8: std::memcpy(fCursor, bytes, 8); break;
        default: std::memcpy(fCursor, bytes, count);
        }
        fCursor += count;
        fRoom -= count;
        fPosition = fEnd += count;
        return kNoError;
    }
    return PutDataSlowly(static_cast<const char*>(data), count);
}

VError ChunkStream::PutDataSlowly(const char* bytes, uint32_t count)
{
    if (fError != kNoError)
        return fError;
    if (!fIsOpen)
        return kErrNotOpen;
    // Positions are answered as int32_t, so none may pass INT32_MAX. The sum is taken in 64 bits
    // because it could wrap in 32.
    if (uint64_t{fPosition} + count > INT32_MAX)
        return fError = kErrTooLarge;
    // At position 10 with the end at 14, 6 bytes split into 4 that overwrite and 2 that are
    // appended.
    const uint32_t over = std::min(count, fEnd - fPosition);
    Overwrite(bytes, over);
    for (bytes += over, count -= over; count > 0;) {
        if (fRoom == 0 && !AddBlock())
            return fError = kErrMemoryFull;
        const uint32_t taken = std::min(count, fRoom);
        std::memcpy(fCursor, bytes, taken);
        fCursor += taken;
        fRoom -= taken;
        fPosition = fEnd += taken;
        bytes += taken;
        count -= taken;
    }
    return kNoError;
}

void ChunkStream::Overwrite(const char* bytes, uint32_t count)
{
    while (count > 0) {
        const Block& block = BlockAt(fPosition);
        const uint32_t offset = fPosition - block.start;
        // A write may cross blocks: 10 bytes at position 250 put 6 in the first block and 4 in the
        // second.
        const uint32_t taken = std::min(count, block.size - offset);
        std::memcpy(block.bytes.get() + offset, bytes, taken);
        fPosition += taken;
        bytes += taken;
        count -= taken;
    }
}

const ChunkStream::Block& ChunkStream::BlockAt(uint32_t position) const
{
    // Finds the first block that starts after the position and steps back one. With starts 0, 256
    // and 768, position 256 gives the second block.
    const auto after = std::ranges::upper_bound(fBlocks, position, {}, &Block::start);
    return *(after - 1);
}

bool ChunkStream::AddBlock()
{
    const uint32_t size = fBlocks.empty() ? kFirstBlock : std::min(fBlocks.back().size * 2, kLargestBlock);
    std::unique_ptr<char[]> bytes(new (std::nothrow) char[size]);
    if (!bytes)
        return false;
    try {
        fBlocks.push_back({std::move(bytes), fEnd, size});
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Set only once the block is in the list, so a failure leaves cursor and room as they were.
    fCursor = fBlocks.back().bytes.get();
    fRoom = size;
    return true;
}
