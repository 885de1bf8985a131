#include "formula/tokens/FormulaBlock.h"

#include <algorithm>
#include <array>
#include <bit>
#include <new>

namespace {

bool DiffersFromMachine(bool swapped)
{
    return swapped != (std::endian::native == std::endian::little);
}

/// Walks a block field by field without trusting it, and reverses each field's bytes when asked to.
class FieldWalker {
public:
    enum class Swap { kNone, kToMachine, kFromMachine };

    FieldWalker(std::span<uint16_t> words, Swap swap)
        : fWords(words)
        , fSwap(swap)
    {
    }

    /// False unless the counts fit the block and the tokens fill their part, the end token last.
    bool _SwapTokens()
    {
        const size_t tokenWords = TakeWord();
        const size_t postfixWords = TakeWord();
        const size_t first = fPosition;
        fTokenStarts.assign(tokenWords, false);
        TBToken token = kTokenStart;
        while (token != kTokenEnd && fPosition - first < tokenWords) {
            fTokenStarts[fPosition - first] = true;
            token = TBToken{TakeWord()};
            TakeOperands(LayoutOf(token));
        }
        const bool tokensFit = token == kTokenEnd && fPosition - first == tokenWords;
        TakeFields(postfixWords, 1);
        return tokensFit && fPosition == fWords.size();
    }

    bool IsTokenStart(size_t offset) const { return offset < fTokenStarts.size() && fTokenStarts[offset]; }

private:
    void TakeFields(size_t count, size_t width)
    {
        for (; count > 0; --count, fPosition += width) {
            if (fSwap != Swap::kNone && fPosition + width <= fWords.size()) {
                auto* bytes = reinterpret_cast<uint8_t*>(&fWords[fPosition]);
                std::reverse(bytes, bytes + 2 * width);
            }
        }
    }

    /// The word in the machine's order; 0 past the end.
    uint16_t TakeWord()
    {
        const size_t position = fPosition;
        const uint16_t before = position < fWords.size() ? fWords[position] : 0;
        TakeFields(1, 1);
        return fSwap == Swap::kToMachine && position < fWords.size() ? fWords[position] : before;
    }

    void TakeOperands(OperandLayout layout)
    {
        for (int32_t i = 0; i < layout.strings; ++i)
            TakeFields(TakeWord() + 1, 1);
        for (int32_t i = 0; i < layout.references; ++i) {
            TakeFields(2, 2);
            ++fPosition; // the two kind bytes
        }
        TakeFields(layout.numbers, layout.numberWords);
    }

    std::span<uint16_t> fWords;
    Swap fSwap;
    size_t fPosition = 0;
    std::vector<bool> fTokenStarts;
};

bool IsSoundProgram(std::span<const int16_t> postfix, const uint16_t* tokens, const FieldWalker& walker)
{
    std::vector<bool> isJumpedTo(postfix.size());
    for (size_t i = 0; i < postfix.size(); ++i) {
        const int16_t word = postfix[i];
        if (word >= 0 && !walker.IsTokenStart(word))
            return false;
        if (word == kPostfixJump || (word >= 0 && tokens[word] == kFunctionIf)) {
            if (++i == postfix.size() || isJumpedTo[i] || postfix[i] < 1 || i + postfix[i] >= postfix.size())
                return false;
            isJumpedTo[i + postfix[i]] = true;
        }
    }
    return !postfix.empty() && postfix.back() == kPostfixEnd;
}

/// The blocks made last. Each holds a share of its words, so that a block made again with the same words can share
/// them.
class RecentBlocks {
public:
    /// Makes the block share the words of a recent one that holds the same, or else become one of them.
    void Share(FormulaBlock& block, std::span<const uint16_t> words)
    {
        for (Recent& recent : fBlocks) {
            if (std::ranges::equal(recent.words, words)) {
                block = recent.block;
                return;
            }
        }
        Recent& oldest = fBlocks[fNext++ % fBlocks.size()];
        oldest.block = block;
        oldest.words = words;
    }

private:
    struct Recent {
        FormulaBlock block;
        std::span<const uint16_t> words; ///< The block's own.
    };
    std::array<Recent, 4> fBlocks;
    size_t fNext = 0;
};

RecentBlocks& TheRecentBlocks()
{
    static RecentBlocks* const recent = new RecentBlocks; // for as long as the process runs
    return *recent;
}

} // namespace

uint16_t* FormulaBlock::Allocate(size_t wordCount)
{
    char* memory = static_cast<char*>(::operator new(kCountBytes + wordCount * sizeof(uint16_t)));
    new (memory) uint32_t(1);
    return reinterpret_cast<uint16_t*>(memory + kCountBytes);
}

void FormulaBlock::Release() noexcept
{
    if (fWords && --References() == 0)
        ::operator delete(reinterpret_cast<char*>(fWords) - kCountBytes);
    fWords = nullptr;
}

FormulaBlock::FormulaBlock(std::span<const uint16_t> tokens, std::span<const int16_t> postfix)
    : fWords(Allocate(kHeaderWords + tokens.size() + postfix.size()))
{
    fWords[0] = static_cast<uint16_t>(tokens.size());
    fWords[1] = static_cast<uint16_t>(postfix.size());
    std::memcpy(&fWords[kHeaderWords], tokens.data(), tokens.size_bytes());
    std::memcpy(&fWords[kHeaderWords] + tokens.size(), postfix.data(), postfix.size_bytes());
    TheRecentBlocks().Share(*this, {fWords, size_t(GetWordCount())});
}

uint16_t* FormulaBlock::GetTokensToChange()
{
    if (References() > 1) {
        uint16_t* const own = Allocate(GetWordCount());
        std::copy_n(fWords, GetWordCount(), own);
        Release();
        fWords = own;
    }
    return &fWords[kHeaderWords];
}

FormulaBlock FormulaBlock::FromStoredBytes(std::span<const uint8_t> bytes, bool swapped)
{
    const size_t wordCount = bytes.size() / 2;
    if (wordCount <= kHeaderWords || bytes.size() % 2 != 0)
        return {};
    FormulaBlock block;
    block.fWords = Allocate(wordCount);
    std::memcpy(block.fWords, bytes.data(), bytes.size());

    FieldWalker walker({block.fWords, wordCount},
                       DiffersFromMachine(swapped) ? FieldWalker::Swap::kToMachine : FieldWalker::Swap::kNone);
    if (!walker._SwapTokens()
        || !IsSoundProgram({block.GetPostfix(), size_t(block.GetPostfixWordCount())}, block.GetTokens(), walker))
        return {};
    TheRecentBlocks().Share(block, {block.fWords, wordCount});
    return block;
}

std::vector<uint8_t> FormulaBlock::ToStoredBytes(bool swapped) const
{
    std::vector<uint16_t> words(fWords, fWords + GetWordCount());
    if (!words.empty() && DiffersFromMachine(swapped))
        FieldWalker(words, FieldWalker::Swap::kFromMachine)._SwapTokens();
    const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
    return {bytes, bytes + words.size() * sizeof(uint16_t)};
}
