// The shape of a token stream as it is written: which operator takes which operands, what each call's arguments are
// and where parentheses stand. It follows the grammar of the syntax tree, and also sees a name followed by "(" as a
// call, the way other programs write their functions.
#pragma once

#include "formula/tokens/TBToken.h"

#include <span>
#include <vector>

struct ShapeNode {
    enum class Kind : uint8_t { kValue, kCall, kGroup, kOperator };

    Kind kind = Kind::kValue;
    TBToken token = kTokenEnd; ///< The value, the callee, "(" or the operator.
    size_t at = 0;             ///< That token's index.
    size_t first = 0;          ///< The indexes of the node's first token and of the token after its last.
    size_t end = 0;
    int32_t left = -1; ///< An operator's operands, -1 where it has none; a group's content is its right.
    int32_t right = -1;
    std::vector<int32_t> arguments;
    bool hasArgumentList = false; ///< A call written with parentheses.
};

class FormulaShape {
public:
    /// The stream runs from its start token to its end token. One that doesn't follow the grammar has no shape.
    explicit FormulaShape(std::span<const uint16_t> tokens);

    bool IsValid() const { return fRoot >= 0; }
    int32_t GetRoot() const { return fRoot; }
    size_t GetNodeCount() const { return fNodes.size(); }
    const ShapeNode& operator[](int32_t node) const { return fNodes[static_cast<size_t>(node)]; }
    /// The words of the token at that index, its operand data included.
    std::span<const uint16_t> GetTokenWords(size_t index) const;
    /// The text of a name token, empty for any other token.
    std::u16string_view GetName(int32_t node) const;

    /// Whether two nodes are written with the same tokens.
    bool AreAlike(int32_t a, int32_t b) const;
    /// An operator before its only operand: a sign or "~".
    bool IsPrefix(int32_t node) const;
    /// A sign before its only operand, which negates or keeps that operand whole.
    bool IsSign(int32_t node) const;
    /// Whether the node is one operand however it is surrounded: a value, a call, a group, a percentage, or a prefix
    /// before one of these.
    bool IsTight(int32_t node) const;
    /// How tightly the node holds together, as the priority of the operators: tight nodes hold above all of them.
    int16_t GetPriority(int32_t node) const;

private:
    class Parser;

    std::vector<const uint16_t*> fTokens; ///< With the end token, whose address is the end of the stream.
    std::vector<ShapeNode> fNodes;
    int32_t fRoot = -1;
};

/// Whether a sign after this token is a sign of its own, which binds tighter than any operator, rather than a minus
/// or plus without its left operand, which binds as loosely as they do.
constexpr bool MakesSignUnary(TBToken previous)
{
    return previous == kTokenPlus || previous == kTokenMinus || (previous >= kTokenPower && previous <= kTokenRemainder)
           || previous == kTokenPositiveSign || previous == kTokenNegativeSign;
}
