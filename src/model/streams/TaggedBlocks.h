// Nested blocks on a stream: a tag, the position of the block's end, and a body. A reader skips what it doesn't know,
// so a record can grow without breaking the releases before it.
#pragma once

#include "core/VError.h"
#include "platform/base/FourCC.h"

#include <array>

class VStream;

/// The first error sticks: every later operation does nothing and answers it.
class tbStreamBlocks {
public:
    /// Nested too deep, or closed without being open.
    static constexpr VError kErrBadNesting = -1;
    static constexpr int32_t kMaxDepth = 31;

protected:
    static constexpr int32_t kNoPosition = -1;

    explicit tbStreamBlocks(VStream* stream)
        : fStream(stream)
    {
    }
    bool IsStopped() const { return !fStream || fError != kNoError; }

    VStream* fStream;
    VError fError = kNoError;
    int32_t fDepth = 0;
    std::array<int32_t, kMaxDepth + 1> fPositions{kNoPosition};
};

class tbStreamWriter : public tbStreamBlocks {
public:
    explicit tbStreamWriter(VStream* stream)
        : tbStreamBlocks(stream)
    {
    }

    VError OpenBlock(OSType tag);
    VError CloseBlock();
};

class tbStreamReader : public tbStreamBlocks {
public:
    explicit tbStreamReader(VStream* stream)
        : tbStreamBlocks(stream)
    {
    }

    VError OpenBlock(OSType& tag);
    /// Skips the rest of the block; never moves back.
    VError CloseBlock();
    /// Whether the block that was closed last ends beyond the stream's position.
    bool BlockContainsMoreBytes() const;
};
