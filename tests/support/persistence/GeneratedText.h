// A stream that reads as runs of repeated pieces, made as they are read, for texts far larger than a test should hold.
#pragma once

#include "core/streams/VStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace test {

/// Reads as its runs, one after the other; it can't be written. Its size stays within what a stream's positions count.
class GeneratedText final : public VStream {
public:
    /// Each run is a piece and how many times it comes.
    explicit GeneratedText(std::vector<std::pair<std::string, int64_t>> runs)
        : fRuns(std::move(runs))
    {
        for (const auto& [piece, times] : fRuns)
            fSize += static_cast<int64_t>(piece.size()) * times;
    }

    VError OpenReading() override
    {
        fPosition = 0;
        return fError = kNoError;
    }
    VError OpenWriting() override { return fError = kErrReadOnly; }
    VError CloseReading() override
    {
        fError = kErrNotOpen;
        return kNoError;
    }
    VError CloseWriting(bool) override { return kErrReadOnly; }
    VError PutData(const void*, uint32_t) override { return kErrReadOnly; }
    VError GetData(void* bytes, uint32_t* count) override
    {
        if (fError != kNoError) {
            *count = 0;
            return fError;
        }
        const auto wanted = static_cast<int64_t>(*count);
        const int64_t given = std::clamp<int64_t>(fSize - fPosition, 0, wanted);
        auto* into = static_cast<char*>(bytes);
        for (int64_t done = 0; done < given;) {
            const auto [piece, offset, left] = Locate(fPosition + done);
            const int64_t take = std::min(left, given - done);
            const auto size = static_cast<int64_t>(piece->size());
            if (size == 1) {
                std::memset(into + done, piece->front(), static_cast<size_t>(take));
            } else {
                for (int64_t at = 0; at < take;) {
                    const int64_t within = (offset + at) % size;
                    const int64_t part = std::min(size - within, take - at);
                    std::memcpy(into + done + at, piece->data() + within, static_cast<size_t>(part));
                    at += part;
                }
            }
            done += take;
        }
        fPosition += given;
        *count = static_cast<uint32_t>(given);
        if (given < wanted)
            fError = kErrEndOfData;
        return fError;
    }
    int32_t GetSize() override { return static_cast<int32_t>(fSize); }
    int32_t GetPos() override { return fError == kErrNotOpen ? -1 : static_cast<int32_t>(fPosition); }
    VError SetSize(uint32_t) override { return kErrReadOnly; }
    VError SetPos(uint32_t position) override
    {
        if (fError == kErrNotOpen)
            return fError;
        fPosition = position;
        return fError = position > fSize ? kErrEndOfData : kNoError;
    }
    int32_t FindByte(char value) override
    {
        // The first run at or after the position whose piece holds the byte.
        int64_t start = 0;
        for (const auto& [piece, times] : fRuns) {
            const int64_t length = static_cast<int64_t>(piece.size()) * times;
            if (start + length > fPosition && piece.find(value) != std::string::npos) {
                for (int64_t at = std::max(start, fPosition); at < start + length; ++at) {
                    if (piece[static_cast<size_t>((at - start) % static_cast<int64_t>(piece.size()))] == value)
                        return static_cast<int32_t>(at + 1);
                }
            }
            start += length;
        }
        return 0;
    }
    int32_t FindWord(int16_t) override { return 0; }
    int32_t FindLong(int32_t) override { return 0; }

private:
    struct Place {
        const std::string* piece;
        int64_t offset; ///< Into the run, from its start.
        int64_t left;   ///< Bytes of the run from there on.
    };

    Place Locate(int64_t position) const
    {
        int64_t start = 0;
        for (const auto& [piece, times] : fRuns) {
            const int64_t length = static_cast<int64_t>(piece.size()) * times;
            if (position < start + length)
                return {&piece, position - start, start + length - position};
            start += length;
        }
        return {nullptr, 0, 0};
    }

    std::vector<std::pair<std::string, int64_t>> fRuns;
    int64_t fSize = 0;
    int64_t fPosition = 0;
};

} // namespace test
