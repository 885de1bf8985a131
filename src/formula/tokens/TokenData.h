// Reading and writing the operand data of a token stream. It is in the machine's order, on two-byte boundaries.
// `data` is the address of the word after the token, or of a later operand field.
#pragma once

#include "formula/tokens/CellRefBlock.h"
#include "formula/tokens/TBToken.h"

#include <cstring>
#include <string_view>

constexpr int32_t kCellRefWords = 5;
constexpr int32_t kCellRefBytes = 2 * kCellRefWords;
/// A reference's words: its column in two, its row in two, then the two kinds.
constexpr int32_t kCellRefRowWord = 2;

/// A double, an int64_t, an int32_t or an int16_t.
template <class T>
T LoadOperand(const uint16_t* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

inline CellRefBlock LoadCellRef(const uint16_t* data)
{
    const auto* kinds = reinterpret_cast<const uint8_t*>(data + kCellRefWords - 1);
    return {LoadOperand<int32_t>(data), LoadOperand<int32_t>(data + kCellRefRowWord), kinds[0], kinds[1]};
}

/// The same for a formula whose anchor row is `anchor`, 0 for none: a row named from the anchor becomes an offset from
/// the formula's cell again.
inline CellRefBlock LoadCellRef(const uint16_t* data, int32_t anchor)
{
    CellRefBlock reference = LoadCellRef(data);
    if (anchor != 0 && (reference.rowKind & kRefAnchoredBit) != 0) [[unlikely]] {
        reference.rowKind &= ~kRefAnchoredBit;
        reference.row -= anchor;
    }
    return reference;
}

inline void StoreCellRef(uint16_t* data, const CellRefBlock& reference)
{
    std::memcpy(data, &reference, kCellRefBytes);
}

/// A string is a length word, the units and a zero word. The view points into the stream.
inline std::u16string_view LoadString(const uint16_t* data)
{
    return {reinterpret_cast<const char16_t*>(data + 1), data[0]};
}

/// What follows the string at `data`.
template <class Word>
Word* SkipString(Word* data)
{
    return data + data[0] + 2;
}

/// What follows a token: so many strings, then references, then numbers of one width.
struct OperandLayout {
    uint8_t strings = 0;
    uint8_t references = 0;
    uint8_t numbers = 0;
    uint8_t numberWords = 0;
};

constexpr OperandLayout LayoutOf(TBToken token)
{
    switch (token) {
    case kTokenNumber:
    case kTokenDate: return {.numbers = 1, .numberWords = 4};
    case kTokenHour: return {.numbers = 1, .numberWords = 2};
    case kTokenTableField: return {.numbers = 2, .numberWords = 1};
    case kTokenCellRef: return {.references = 1};
    case kTokenCellRange: return {.references = 2};
    case kTokenCellNameInView: return {.strings = 2};
    case kTokenCellRefInView: return {.strings = 1, .references = 1};
    case kTokenCellRangeInView: return {.strings = 1, .references = 2};
    default: return {.strings = token == kTokenString || IsOperandToken(token)};
    }
}

/// Whether data follows the token: only constants and operands have any.
constexpr bool HasOperandData(TBToken token)
{
    return (token >= kTokenString && token <= kTokenHour) || IsOperandToken(token);
}

/// The token after the one at `token`, in a stream that is known to be sound.
template <class Word>
[[gnu::always_inline]] inline Word* NextToken(Word* token)
{
    // Most tokens are operators and functions, which the callers' loops step over without a call.
    if (!HasOperandData(TBToken{*token})) [[likely]]
        return token + 1;
    const OperandLayout layout = LayoutOf(TBToken{*token++});
    for (int32_t i = 0; i < layout.strings; ++i)
        token = SkipString(token);
    return token + layout.references * kCellRefWords + layout.numbers * layout.numberWords;
}

/// Calls `visit(token, data)` for each token of a sound stream, without its end.
template <class Word, class Visit>
void ForEachToken(Word* tokens, Visit visit)
{
    for (; *tokens != kTokenEnd; tokens = NextToken(tokens))
        visit(TBToken{*tokens}, tokens + 1);
}

/// Calls `visit(start, end)` with the addresses of each range's two references, in the formula's own area. A single
/// reference is given as both.
template <class Word, class Visit>
void ForEachCellRefOrRange(Word* tokens, Visit visit)
{
    ForEachToken(tokens, [&](TBToken token, Word* data) {
        if (token == kTokenCellRef || token == kTokenCellRange)
            visit(data, token == kTokenCellRange ? data + kCellRefWords : data);
    });
}
