// An encoded formula in one allocation: two counts, the token stream, then the postfix program over those tokens.
// A block is always sound: every operand lies inside the stream, every postfix offset names a token, every jump goes
// forward to the start of a step, and both parts have their end marks.
#pragma once

#include "formula/tokens/TokenData.h"

#include <memory>
#include <span>
#include <vector>

class FormulaBlock {
public:
    /// No formula.
    FormulaBlock() = default;
    FormulaBlock(std::span<const uint16_t> tokens, std::span<const int16_t> postfix);
    FormulaBlock(const FormulaBlock& other);
    FormulaBlock(FormulaBlock&&) = default;
    FormulaBlock& operator=(FormulaBlock&&) = default;

    /// No formula when the bytes are not a sound block. They are big-endian unless `swapped`.
    static FormulaBlock FromStoredBytes(std::span<const uint8_t> bytes, bool swapped);
    std::vector<uint8_t> ToStoredBytes(bool swapped) const;

    explicit operator bool() const { return fWords != nullptr; }

    // These need a formula.

    const uint16_t* GetTokens() const { return &fWords[kHeaderWords]; }
    uint16_t* GetTokens() { return &fWords[kHeaderWords]; }
    int32_t GetTokenWordCount() const { return fWords[0]; }
    const int16_t* GetPostfix() const { return reinterpret_cast<const int16_t*>(GetTokens() + GetTokenWordCount()); }
    int32_t GetPostfixWordCount() const { return fWords[1]; }

private:
    static constexpr int32_t kHeaderWords = 2;

    int32_t GetWordCount() const { return fWords ? kHeaderWords + GetTokenWordCount() + GetPostfixWordCount() : 0; }

    std::unique_ptr<uint16_t[]> fWords;
};
