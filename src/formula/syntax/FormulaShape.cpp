/*
 * Parses a token stream into a flat vector of nodes that refer to one another by index, then
 * answers questions about those nodes. The constructor walks the words once to note where each
 * token starts, and hands the object to Parser, which recurses through expressions, groups and
 * calls. A fault returns -1 up through the whole recursion, so fRoot stays negative and no shape
 * counts as found. The token pointers lead into the caller's span, whose words must therefore
 * outlive the shape.
 */
#include "formula/syntax/FormulaShape.h"

#include "formula/tokens/TokenData.h"

#include <algorithm>
#include <cstring>

namespace {

// Decides which tokens end the expression being read. A separator ends one only among the
// arguments of a call.
enum class Place { kFormula, kParentheses, kArguments };

// These tokens can't take a left operand, so reduce refuses them where one stood before them.
bool IsPrefixOnly(TBToken token)
{
    return token == kTokenNot || token == kTokenPositiveSign || token == kTokenNegativeSign;
}

bool MayBePrefix(TBToken token)
{
    return IsPrefixOnly(token) || token == kTokenPlus || token == kTokenMinus;
}

bool IsNameToken(TBToken token)
{
    return token == kTokenCellName || token == kTokenUnresolvedName;
}

/// Above every operator.
constexpr int16_t kTightPriority = 7;

} // namespace

/// Reads as the syntax tree does, with a fault as a null node instead of an error.
class FormulaShape::Parser {
public:
    explicit Parser(FormulaShape& shape)
        : fShape(shape)
    {
    }

    int32_t ReadFormula()
    {
        // Index 0 holds the start token.
        size_t index = 1;
        const int32_t root = ReadExpression(index, Place::kFormula);
        // The root counts only if the read stopped on the last entry, which is the end token.
        return index + 1 == fShape.fTokens.size() ? root : -1;
    }

private:
    TBToken TokenAt(size_t index) const
    {
        // The last entry and everything past it read as the end token, so looking one token ahead
        // needs no bounds check.
        return index + 1 < fShape.fTokens.size() ? TBToken{*fShape.fTokens[index]} : kTokenEnd;
    }

    static ShapeNode Make(ShapeNode::Kind kind, TBToken token, size_t at, size_t end = 0)
    {
        ShapeNode node;
        node.kind = kind;
        node.token = token;
        node.at = node.first = at;
        node.end = end;
        return node;
    }

    int32_t Add(ShapeNode node)
    {
        // Growing the vector can move the nodes. A reference from Node doesn't survive this call,
        // while an index does.
        fShape.fNodes.push_back(std::move(node));
        return static_cast<int32_t>(fShape.fNodes.size() - 1);
    }

    ShapeNode& Node(int32_t node) { return fShape.fNodes[static_cast<size_t>(node)]; }

    static bool Closes(TBToken token, Place place)
    {
        if (place == Place::kFormula)
            return token == kTokenEnd;
        return token == kTokenClose || (token == kTokenSeparator && place == Place::kArguments);
    }

    // Operator precedence parsing with a stack of operands and a stack of operators. It stops in
    // front of the closing token and leaves index there, so that the caller can check which token
    // it was.
    int32_t ReadExpression(size_t& index, Place place)
    {
        std::vector<int32_t> operands;
        std::vector<std::pair<int32_t, bool>> operators; // with whether an operand stood before
        bool afterOperand = false;
        const auto reduce = [&](int16_t lowest) {
            // Operators of equal priority are reduced too, which groups them from the left: at the
            // second minus of a-b-c the first one is reduced, giving (a-b)-c.
            while (!operators.empty() && PriorityOf(Node(operators.back().first).token) >= lowest) {
                const auto [op, hadLeft] = operators.back();
                operators.pop_back();
                if (operands.empty() || (hadLeft && operands.size() < 2))
                    return false;
                ShapeNode& node = Node(op);
                // Refuses "~" with an operand before it, and an operator such as "*" with none.
                // "*3" gets this far and fails here.
                if (hadLeft ? IsPrefixOnly(node.token) : !MayBePrefix(node.token))
                    return false;
                node.right = operands.back();
                operands.pop_back();
                if (hadLeft) {
                    node.left = operands.back();
                    operands.pop_back();
                }
                // The span grows to cover the operands, so that AreAlike can compare a whole
                // subexpression by its tokens.
                node.first = hadLeft ? Node(node.left).first : node.at;
                node.end = Node(node.right).end;
                operands.push_back(op);
            }
            return true;
        };

        while (!Closes(TokenAt(index), place)) {
            const TBToken token = TokenAt(index);
            int32_t operand = -1;
            // Closes has already accepted the end token for a whole formula, so here a parenthesis
            // was left open.
            if (token == kTokenEnd) {
                return -1;
            } else if (token == kTokenOpen) {
                operand = ReadGroup(index);
            } else if (IsCallToken(token) || (IsNameToken(token) && TokenAt(index + 1) == kTokenOpen)) {
                operand = ReadCall(index);
            } else if (IsConstantToken(token) || IsOperandToken(token)) {
                operand = Add(Make(ShapeNode::Kind::kValue, token, index, index + 1));
                ++index;
            } else if (IsOperatorToken(token)) {
                const int32_t op = Add(Make(ShapeNode::Kind::kOperator, token, index));
                ++index;
                // A percent sign follows its operand, so it wraps the top operand at once and
                // never waits on the operator stack: in -5% it takes the 5 before the sign does.
                // In 5+% it also takes the 5, which leaves the plus one operand short and makes
                // the last reduce fail.
                if (token == kTokenPercent) {
                    if (operands.empty())
                        return -1;
                    Node(op).left = operands.back();
                    Node(op).first = Node(operands.back()).first;
                    Node(op).end = index;
                    operands.back() = op;
                    afterOperand = true;
                    continue;
                }
                // A prefix must not reduce what is pending, because the operand they wait for is
                // still to come. In 2*-3 the "*" stays on the stack until the sign has taken the
                // 3.
                if ((afterOperand || !MayBePrefix(token)) && !reduce(PriorityOf(token)))
                    return -1;
                operators.emplace_back(op, afterOperand);
                afterOperand = false;
                continue;
            } else {
                return -1;
            }
            // Two operands in a row have no operator to join them.
            if (operand < 0 || afterOperand)
                return -1;
            operands.push_back(operand);
            afterOperand = true;
        }
        // An empty expression fails here for want of an operand, so "()" has no shape, nor has a
        // call with an empty argument between separators.
        if (!reduce(PriorityOf(kTokenExpressionEnd)) || operands.size() != 1 || !operators.empty())
            return -1;
        return operands.back();
    }

    int32_t ReadGroup(size_t& index)
    {
        const size_t open = index++;
        const int32_t inner = ReadExpression(index, Place::kParentheses);
        if (inner < 0 || TokenAt(index) != kTokenClose)
            return -1;
        // Stepping past the parenthesis first makes the group's end include it.
        ++index;
        ShapeNode group = Make(ShapeNode::Kind::kGroup, kTokenOpen, open, index);
        group.right = inner;
        return Add(std::move(group));
    }

    int32_t ReadCall(size_t& index)
    {
        // The node stays local until its arguments are read, since reading them adds nodes and may
        // move the vector. A call without parentheses spans its one token and keeps
        // hasArgumentList false.
        ShapeNode call = Make(ShapeNode::Kind::kCall, TokenAt(index), index);
        ++index;
        if (TokenAt(index) == kTokenOpen) {
            call.hasArgumentList = true;
            ++index;
            // An empty list is handled apart because ReadExpression refuses an empty expression.
            if (TokenAt(index) == kTokenClose) {
                ++index;
            } else {
                for (;;) {
                    const int32_t argument = ReadExpression(index, Place::kArguments);
                    if (argument < 0)
                        return -1;
                    call.arguments.push_back(argument);
                    const TBToken next = TokenAt(index++);
                    if (next == kTokenClose)
                        break;
                    if (next != kTokenSeparator)
                        return -1;
                }
            }
        }
        call.end = index;
        return Add(std::move(call));
    }

    FormulaShape& fShape;
};

FormulaShape::FormulaShape(std::span<const uint16_t> tokens)
{
    if (tokens.empty())
        return;
    const uint16_t* token = tokens.data();
    const uint16_t* const end = tokens.data() + tokens.size();
    // NextToken steps over a token's operand data, so data that happens to equal the end token
    // isn't mistaken for it.
    for (; token < end && *token != kTokenEnd; token = NextToken(token))
        fTokens.push_back(token);
    // Without an end token nothing is parsed and fRoot keeps its -1.
    if (token >= end)
        return;
    fTokens.push_back(token);
    fRoot = Parser(*this).ReadFormula();
}

// A token runs up to the start of the next, so the index must be below that of the end token.
std::span<const uint16_t> FormulaShape::GetTokenWords(size_t index) const
{
    return {fTokens[index], fTokens[index + 1]};
}

std::u16string_view FormulaShape::GetName(int32_t node) const
{
    const ShapeNode& shape = (*this)[node];
    return IsNameToken(shape.token) ? LoadString(fTokens[shape.at] + 1) : std::u16string_view();
}

// Operand data is compared along with the tokens, and so are parentheses: A1 and (A1) are not
// alike.
bool FormulaShape::AreAlike(int32_t a, int32_t b) const
{
    const auto words = [&](int32_t node) {
        return std::span<const uint16_t>(fTokens[(*this)[node].first], fTokens[(*this)[node].end]);
    };
    return std::ranges::equal(words(a), words(b));
}

bool FormulaShape::IsPrefix(int32_t node) const
{
    const ShapeNode& shape = (*this)[node];
    return shape.kind == ShapeNode::Kind::kOperator && shape.left < 0 && shape.token != kTokenPercent;
}

bool FormulaShape::IsSign(int32_t node) const
{
    return IsPrefix(node) && (*this)[node].token != kTokenNot;
}

// A prefix is as tight as what it stands before, through any number of prefixes: --5 is tight,
// while a sign that took a whole product is not.
bool FormulaShape::IsTight(int32_t node) const
{
    const ShapeNode& shape = (*this)[node];
    if (shape.kind != ShapeNode::Kind::kOperator || shape.token == kTokenPercent)
        return true;
    return IsPrefix(node) && IsTight(shape.right);
}

int16_t FormulaShape::GetPriority(int32_t node) const
{
    const ShapeNode& shape = (*this)[node];
    if (shape.kind != ShapeNode::Kind::kOperator || shape.token == kTokenPercent)
        return kTightPriority;
    // Before a tight operand each prefix counts as a sign of its own, whatever its token. Before a
    // looser one it holds only as well as its token's priority.
    if (IsPrefix(node))
        return IsTight(shape.right) ? PriorityOf(kTokenNegativeSign) : PriorityOf(shape.token);
    return PriorityOf(shape.token);
}
