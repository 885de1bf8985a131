// A stream that is only written, into blocks that never move: it grows without copying what it holds or clearing
// what comes next, and its bytes are read back a block at a time. A write may go back over bytes written before, as
// a length that is filled in afterwards does, but not past the end.
#pragma once

#include "core/streams/VStream.h"

#include <algorithm>
#include <memory>
#include <vector>

class ChunkStream final : public VStream {
public:
    /// Starts empty. Without the memory for a block, writing stops with kErrMemoryFull, and past the positions that
    /// a stream reaches with kErrTooLarge.
    VError OpenWriting() override;
    /// Keeps the bytes, and answers the failure that was pending.
    VError CloseWriting(bool truncate = true) override;
    VError PutData(const void* bytes, uint32_t count) override;
    int32_t GetSize() override { return static_cast<int32_t>(fEnd); }
    int32_t GetPos() override;
    /// kErrEndOfData beyond the end.
    VError SetPos(uint32_t position) override;

    /// Gives `visit(data, size)` the bytes from `from` to `to`, in order, a block at a time.
    template <class Visit>
    void VisitBytes(uint32_t from, uint32_t to, Visit visit) const;

    VError OpenReading() override { return kErrCannotRead; }
    VError CloseReading() override { return kErrCannotRead; }
    VError GetData(void*, uint32_t*) override { return kErrCannotRead; }
    VError SetSize(uint32_t) override { return kErrNotImplemented; }
    int32_t FindByte(char) override { return 0; }
    int32_t FindWord(int16_t) override { return 0; }
    int32_t FindLong(int32_t) override { return 0; }

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        uint32_t start;
        uint32_t size;
    };

    /// The block that holds the position, which lies before the end.
    const Block& BlockAt(uint32_t position) const;
    bool AddBlock();
    /// Copies over bytes that are there already.
    void Overwrite(const char* bytes, uint32_t count);
    /// A write that goes back over bytes, or that needs a new block.
    VError PutDataSlowly(const char* bytes, uint32_t count);

    std::vector<Block> fBlocks;
    uint32_t fPosition = 0;
    uint32_t fEnd = 0;
    char* fCursor = nullptr; ///< Where the end lies in the last block.
    uint32_t fRoom = 0;      ///< What the last block has left after the end; 0 while closed.
    bool fIsOpen = false;
};

template <class Visit>
void ChunkStream::VisitBytes(uint32_t from, uint32_t to, Visit visit) const
{
    while (from < to) {
        const Block& block = BlockAt(from);
        const uint32_t offset = from - block.start;
        const uint32_t count = std::min(block.size - offset, to - from);
        visit(block.bytes.get() + offset, count);
        from += count;
    }
}
