// What the handle stream and the pointer stream share: a position in a block of memory.
#pragma once

#include "core/streams/VStream.h"

#include <string_view>

class VMemoryStream : public VStream {
public:
    int32_t GetSize() override { return static_cast<int32_t>(fEnd); }
    int32_t GetPos() override;
    /// Accepts a position beyond the end.
    VError SetPos(uint32_t position) override;
    int32_t FindByte(char value) override;
    int32_t FindWord(int16_t value) override;
    int32_t FindLong(int32_t value) override;
    /// The bytes from the position to the end, where the block holds them, for a reader that takes them in place
    /// rather than a copy. They stay while the stream is open and not written. Empty for a stream that isn't open.
    std::string_view GetBytesInPlace() const;

protected:
    /// Reads what is there of `*count` bytes; fewer leave kErrEndOfData.
    VError CopyOut(void* bytes, uint32_t* count);

    const char* fData = nullptr;
    uint32_t fPosition = 0;
    uint32_t fEnd = 0;
    uint32_t fCapacity = 0; ///< How many bytes lie at `fData`. SetSize can make it less than `fEnd`.
    bool fIsOpen = false;

private:
    template <class T>
    int32_t Find(T value) const;
};
