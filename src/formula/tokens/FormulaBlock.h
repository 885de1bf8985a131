// An encoded formula in one allocation: two counts, the token stream, then the postfix program over those tokens.
// A block is always sound: every operand lies inside the stream, every postfix offset names a token, every jump goes
// forward to the start of a step, and both parts have their end marks.
#pragma once

#include "formula/tokens/TokenData.h"

#include <memory>
#include <span>
#include <utility>
#include <vector>

class FormulaBlock {
public:
    /// No formula.
    FormulaBlock() = default;
    /// Shares the words of a block made a short while ago that holds the same ones: a column of copied formulas,
    /// whose references are kept relative to their cell, then keeps one block.
    FormulaBlock(std::span<const uint16_t> tokens, std::span<const int16_t> postfix);
    /// The same for a formula at `row`, which may also share the words of a recent block whose references name the
    /// same rows as its own from another row: such a block keeps those rows as seen from an anchor row, and
    /// `anchor` is then `row`, else 0.
    static FormulaBlock ShareForRow(std::span<const uint16_t> tokens, std::span<const int16_t> postfix, int32_t row,
                                    int32_t& anchor);
    /// A copy shares the words until one of the two changes them.
    FormulaBlock(const FormulaBlock& other) noexcept
        : fWords(other.fWords)
    {
        if (fWords)
            ++Header();
    }
    FormulaBlock(FormulaBlock&& other) noexcept
        : fWords(std::exchange(other.fWords, nullptr))
    {
    }
    FormulaBlock& operator=(FormulaBlock other) noexcept
    {
        std::swap(fWords, other.fWords);
        return *this;
    }
    ~FormulaBlock() { Release(); }

    /// No formula when the bytes are not a sound block. They are big-endian unless `swapped`.
    static FormulaBlock FromStoredBytes(std::span<const uint8_t> bytes, bool swapped);
    /// `anchor` is that of the formula that holds the block.
    std::vector<uint8_t> ToStoredBytes(bool swapped, int32_t anchor = 0) const;
    /// Whether some references are kept as seen from an anchor row.
    bool IsAnchored() const { return fWords && (Header() & kAnchoredFlag) != 0; }
    /// The block with every reference an offset from the formula's cell: itself when none is anchored.
    FormulaBlock Plain(int32_t anchor) const;

    explicit operator bool() const { return fWords != nullptr; }

    // These need a formula.

    const uint16_t* GetTokens() const { return &fWords[kHeaderWords]; }
    /// The tokens to be changed in place: a block that shares them gets words of its own first.
    uint16_t* GetTokensToChange();
    int32_t GetTokenWordCount() const { return fWords[0]; }
    const int16_t* GetPostfix() const { return reinterpret_cast<const int16_t*>(GetTokens() + GetTokenWordCount()); }
    int32_t GetPostfixWordCount() const { return fWords[1]; }

private:
    static constexpr int32_t kHeaderWords = 2;
    /// The count of blocks that share the words lies just before them, with the flag of anchored references.
    static constexpr size_t kCountBytes = sizeof(uint32_t);
    static constexpr uint32_t kAnchoredFlag = 0x80000000;

    /// Words of that many, not yet filled in, after the count of blocks that share them (and its flag).
    static uint16_t* Allocate(size_t wordCount, uint32_t header = 1);
    uint32_t& Header() const { return *reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(fWords) - kCountBytes); }
    uint32_t References() const { return Header() & ~kAnchoredFlag; }
    void Release() noexcept;

    int32_t GetWordCount() const { return fWords ? kHeaderWords + GetTokenWordCount() + GetPostfixWordCount() : 0; }

    uint16_t* fWords = nullptr;
};
