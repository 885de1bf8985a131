// Working storage for the two parts of a formula while it is parsed.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>

/// Lives on the stack and costs nothing to make. Its user keeps within the capacity.
template <class Word, size_t kCapacity>
class WordBuffer {
public:
    size_t GetCount() const { return fCount; }
    std::span<const Word> GetWords() const { return {fWords, fCount}; }

    /// Room for that many more words, which the caller fills.
    Word* Extend(size_t count)
    {
        assert(fCount + count <= kCapacity);
        fCount += count;
        return fWords + fCount - count;
    }
    Word* Append(int32_t word) { return &(*Extend(1) = static_cast<Word>(word)); }

private:
    size_t fCount = 0;
    Word fWords[kCapacity];
};

/// A longer formula is refused. The end token comes on top.
constexpr size_t kMaxTokenWords = 4096;

using TokenBuffer = WordBuffer<uint16_t, kMaxTokenWords + 1>;
/// No token gives more than two postfix words, taken over a whole call.
using PostfixBuffer = WordBuffer<int16_t, 2 * kMaxTokenWords + 1>;
