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

/// How the references of a formula at some row compare with those of a recent block, seen from its last formula's row.
enum class Likeness {
    kOther,
    kSame,      ///< The block serves the formula as it is, anchored at the formula's row if it has anchored rows.
    kDerivable, ///< A block with more anchored rows would serve both.
};

/// The most references of a formula, counting both ends of a range, of which some may be anchored.
constexpr int32_t kMostAnchoredReferences = 64;

/// Compares a sound block's words with a formula's tokens and program. `anchors` gets a bit for each own reference of
/// the formula, the ends of a range one after the other, that is to be anchored.
Likeness Compare(std::span<const uint16_t> recent, bool recentIsAnchored, int32_t recentRow,
                 std::span<const uint16_t> tokens, std::span<const int16_t> postfix, int32_t formulaRow,
                 uint64_t& anchors)
{
    if (recent.size() != 2 + tokens.size() + postfix.size() || recent[0] != tokens.size()
        || recent[1] != postfix.size())
        return Likeness::kOther;
    anchors = 0;
    const auto samePostfix = [&] {
        return std::equal(postfix.begin(), postfix.end(), recent.begin() + 2 + ptrdiff_t(tokens.size()),
                          [](int16_t a, uint16_t b) { return uint16_t(a) == b; });
    };
    if (!recentIsAnchored && std::equal(tokens.begin(), tokens.end(), recent.begin() + 2))
        return samePostfix() ? Likeness::kSame : Likeness::kOther;
    if (!recentIsAnchored && recentRow == 0)
        return Likeness::kOther;
    int32_t index = 0;
    Likeness likeness = Likeness::kSame;
    const auto compareReference = [&](const uint16_t* ours, const uint16_t* theirs) {
        const CellRefBlock mine = LoadCellRef(ours);
        const CellRefBlock kept = LoadCellRef(theirs);
        const bool isRelativeRow = IsRelativeKind(mine.rowKind);
        const int64_t named = int64_t{mine.row} + formulaRow;
        bool anchored = false;
        if (recentIsAnchored && (kept.rowKind & kRefAnchoredBit) != 0) {
            if (!isRelativeRow || uint8_t(kept.rowKind & ~kRefAnchoredBit) != mine.rowKind || kept.row != named)
                return false;
            anchored = true;
        } else if (mine != kept) {
            // Only a row that is relative in both and names the same row, by another offset, can be anchored.
            if (!isRelativeRow || kept.rowKind != mine.rowKind || recentRow == 0
                || named != int64_t{kept.row} + recentRow || named > INT32_MAX)
                return false;
            anchored = true;
            likeness = Likeness::kDerivable;
        }
        if (mine.column != kept.column || mine.columnKind != kept.columnKind
            || (anchored && index >= kMostAnchoredReferences))
            return false;
        anchors |= uint64_t{anchored} << (index++ & (kMostAnchoredReferences - 1));
        return true;
    };

    const uint16_t* ours = tokens.data();
    const uint16_t* theirs = recent.data() + 2;
    const uint16_t* const tokensEnd = ours + tokens.size();
    while (ours < tokensEnd && *ours == *theirs) {
        const auto token = TBToken{*ours};
        const uint16_t* oursNext = token == kTokenEnd ? ours + 1 : NextToken(ours);
        const uint16_t* theirsNext = token == kTokenEnd ? theirs + 1 : NextToken(theirs);
        if (oursNext - ours != theirsNext - theirs)
            return Likeness::kOther;
        if (token == kTokenCellRef || token == kTokenCellRange) {
            for (int32_t i = 0; i < LayoutOf(token).references; ++i) {
                if (!compareReference(ours + 1 + i * kCellRefWords, theirs + 1 + i * kCellRefWords))
                    return Likeness::kOther;
            }
        } else if (!std::equal(ours + 1, oursNext, theirs + 1)) {
            return Likeness::kOther;
        }
        ours = oursNext;
        theirs = theirsNext;
        if (token == kTokenEnd)
            break;
    }
    if (ours != tokensEnd || !samePostfix())
        return Likeness::kOther;
    return likeness;
}

/// The blocks made last. Each holds a share of its words, so that a block made again with the same words can share
/// them.
class RecentBlocks {
public:
    struct Recent {
        FormulaBlock block;
        std::span<const uint16_t> words; ///< The block's own.
        int32_t row = 0;                 ///< Of the last formula that took it; 0 when that is not known.
    };

    /// Makes the block share the words of a recent one that holds the same, or else become one of them.
    void Share(FormulaBlock& block, std::span<const uint16_t> words)
    {
        for (Recent& recent : fBlocks) {
            if (!recent.block.IsAnchored() && std::ranges::equal(recent.words, words)) {
                block = recent.block;
                return;
            }
        }
        Remember(block, words, 0);
    }

    std::span<Recent> All() { return fBlocks; }
    /// The one that served last, to be tried first.
    size_t& LastServed() { return fLastServed; }

    void Remember(const FormulaBlock& block, std::span<const uint16_t> words, int32_t row)
    {
        Recent& oldest = fBlocks[fNext++ % fBlocks.size()];
        oldest.block = block;
        oldest.words = words;
        oldest.row = row;
    }

private:
    std::array<Recent, 4> fBlocks;
    size_t fNext = 0;
    size_t fLastServed = 0;
};

RecentBlocks& TheRecentBlocks()
{
    static RecentBlocks* const recent = new RecentBlocks; // for as long as the process runs
    return *recent;
}

} // namespace

uint16_t* FormulaBlock::Allocate(size_t wordCount, uint32_t header)
{
    char* memory = static_cast<char*>(::operator new(kCountBytes + wordCount * sizeof(uint16_t)));
    new (memory) uint32_t(header);
    return reinterpret_cast<uint16_t*>(memory + kCountBytes);
}

void FormulaBlock::Release() noexcept
{
    if (fWords && (--Header() & ~kAnchoredFlag) == 0)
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

FormulaBlock FormulaBlock::ShareForRow(std::span<const uint16_t> tokens, std::span<const int16_t> postfix, int32_t row,
                                       int32_t& anchor)
{
    anchor = 0;
    // The anchor lies in a formula's spare bits.
    constexpr int32_t kMostAnchor = (1 << 24) - 1;
    if (row <= 0 || row > kMostAnchor)
        return FormulaBlock(tokens, postfix);

    RecentBlocks& recentBlocks = TheRecentBlocks();
    const std::span<RecentBlocks::Recent> recents = recentBlocks.All();
    uint64_t anchors = 0;
    uint64_t derived = 0;
    for (size_t tried = 0; tried < recents.size(); ++tried) {
        const size_t index = (recentBlocks.LastServed() + tried) % recents.size();
        RecentBlocks::Recent& recent = recents[index];
        if (!recent.block)
            continue;
        const Likeness likeness =
            Compare(recent.words, recent.block.IsAnchored(), recent.row, tokens, postfix, row, anchors);
        if (likeness == Likeness::kSame) {
            anchor = recent.block.IsAnchored() ? row : 0;
            recent.row = row;
            recentBlocks.LastServed() = index;
            return recent.block;
        }
        if (likeness == Likeness::kDerivable && derived == 0)
            derived = anchors;
    }

    FormulaBlock block;
    block.fWords = Allocate(kHeaderWords + tokens.size() + postfix.size());
    block.fWords[0] = static_cast<uint16_t>(tokens.size());
    block.fWords[1] = static_cast<uint16_t>(postfix.size());
    std::memcpy(&block.fWords[kHeaderWords], tokens.data(), tokens.size_bytes());
    std::memcpy(&block.fWords[kHeaderWords] + tokens.size(), postfix.data(), postfix.size_bytes());
    const std::span<const uint16_t> words{block.fWords, size_t(block.GetWordCount())};
    if (derived != 0) {
        int32_t index = 0;
        ForEachCellRefOrRange(&block.fWords[kHeaderWords], [&](uint16_t* start, uint16_t* end) {
            for (uint16_t* data : {start, end}) {
                if (index < kMostAnchoredReferences && (derived >> index) & 1) {
                    CellRefBlock reference = LoadCellRef(data);
                    reference.row += row;
                    reference.rowKind |= kRefAnchoredBit;
                    StoreCellRef(data, reference);
                }
                ++index;
                if (start == end)
                    break;
            }
        });
        block.Header() |= kAnchoredFlag;
        anchor = row;
    }
    recentBlocks.Remember(block, words, row);
    return block;
}

FormulaBlock FormulaBlock::Plain(int32_t anchor) const
{
    if (!IsAnchored() || anchor == 0)
        return *this;
    FormulaBlock plain;
    plain.fWords = Allocate(GetWordCount());
    std::copy_n(fWords, GetWordCount(), plain.fWords);
    ForEachCellRefOrRange(&plain.fWords[kHeaderWords], [&](uint16_t* start, uint16_t* end) {
        StoreCellRef(start, LoadCellRef(start, anchor));
        if (end != start)
            StoreCellRef(end, LoadCellRef(end, anchor));
    });
    return plain;
}

uint16_t* FormulaBlock::GetTokensToChange()
{
    if (References() > 1) {
        // The copy is held by this block alone, and keeps the flag of anchored references.
        uint16_t* const own = Allocate(GetWordCount(), 1 | (Header() & kAnchoredFlag));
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

std::vector<uint8_t> FormulaBlock::ToStoredBytes(bool swapped, int32_t anchor) const
{
    if (IsAnchored() && anchor != 0)
        return Plain(anchor).ToStoredBytes(swapped);
    std::vector<uint16_t> words(fWords, fWords + GetWordCount());
    if (!words.empty() && DiffersFromMachine(swapped))
        FieldWalker(words, FieldWalker::Swap::kFromMachine)._SwapTokens();
    const auto* bytes = reinterpret_cast<const uint8_t*>(words.data());
    return {bytes, bytes + words.size() * sizeof(uint16_t)};
}
