// A stream that keeps only how much was written to it, for exports far larger than a test should hold.
#pragma once

#include "core/streams/VStream.h"

#include <algorithm>
#include <cstdint>

namespace test {

/// Keeps only what was written to it: how much, in how many writes, the largest of them; past its room it fails as a
/// full disk does.
class CountingSink final : public VStream {
public:
    explicit CountingSink(uint32_t room)
        : fRoom(room)
    {
    }

    VError OpenReading() override { return fError = kErrCannotRead; }
    VError OpenWriting() override { return fError = kNoError; }
    VError CloseReading() override { return kNoError; }
    VError CloseWriting(bool) override { return fError; }
    VError PutData(const void*, uint32_t count) override
    {
        ++writes;
        if (fError != kNoError)
            return fError;
        if (count > fRoom - size)
            return Fail(kErrCannotGrow);
        size += count;
        largest = std::max(largest, count);
        return kNoError;
    }
    VError GetData(void*, uint32_t* count) override
    {
        *count = 0;
        return kErrCannotRead;
    }
    int32_t GetSize() override { return static_cast<int32_t>(size); }
    int32_t GetPos() override { return static_cast<int32_t>(size); }
    VError SetSize(uint32_t) override { return kNoError; }
    VError SetPos(uint32_t position) override { return position <= size ? kNoError : Fail(kErrCannotGrow); }
    int32_t FindByte(char) override { return 0; }
    int32_t FindWord(int16_t) override { return 0; }
    int32_t FindLong(int32_t) override { return 0; }

    uint32_t size = 0;
    uint32_t writes = 0;
    uint32_t largest = 0;

private:
    uint32_t fRoom;
};

} // namespace test
