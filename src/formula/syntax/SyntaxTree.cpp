/*
 * Parses a token stream into a tree and writes the tree out as a postfix program. _BuildPolish
 * drives both passes, on a stack that RunWithRoomFor has found or made large enough. Operands are
 * read by recursion, while each expression orders its operators with two stacks of its own. All
 * nodes share one TokenCursor: an operand starts on its first token and must leave the cursor on
 * the token behind its last. The program names tokens by their offsets, so it means nothing
 * without the stream.
 */
#include "formula/syntax/SyntaxTree.h"

#include "platform/fibers/Fiber.h"

namespace {

constexpr int32_t kIfArgumentCount = 3;
/// More than a level of the tree takes, sanitizers included.
constexpr size_t kStackPerTokenWord = 1024;

/// Null for a token that starts no operand.
std::unique_ptr<tbSyntaxValuable> _BuildValuable(const TokenCursor& cursor)
{
    const TBToken token = cursor.GetToken();
    if (token == kTokenOpen)
        return std::make_unique<tbSyntaxExpression>(ExpressionPlace::kParentheses);
    if (IsCallToken(token))
        return std::make_unique<tbSyntaxMethod>(token, cursor.GetOffset());
    if (IsConstantToken(token) || IsOperandToken(token))
        return std::make_unique<tbSyntaxValue>(cursor.GetOffset());
    return nullptr;
}

bool IsPrefixOnly(TBToken token)
{
    return token == kTokenNot || token == kTokenPositiveSign || token == kTokenNegativeSign;
}

bool MayBePrefix(TBToken token)
{
    return IsPrefixOnly(token) || token == kTokenPlus || token == kTokenMinus;
}

} // namespace

TBSyntaxErrorKind tbSyntaxOperator::CheckSyntax() const
{
    if (!fLeft && !MayBePrefix(fOperator))
        return kSyntaxLeftOperandMissing;
    if (fLeft && IsPrefixOnly(fOperator))
        return kSyntaxUnexpectedLeftOperand;
    return fRight || fOperator == kTokenPercent ? kSyntaxNoError : kSyntaxRightOperandMissing;
}

// A+B becomes the offset of A, the offset of B, the marker for two operands and the offset of the
// plus. A prefix or a percent has one operand, and so the marker for one.
void tbSyntaxOperator::BuildPolish(PostfixBuffer& postfix) const
{
    if (fLeft)
        fLeft->BuildPolish(postfix);
    if (fRight)
        fRight->BuildPolish(postfix);
    postfix.Append(CountMarkerFor(fLeft && fRight ? 2 : 1));
    postfix.Append(fOffset);
}

void tbSyntaxExpression::BuildSyntaxTree(TokenCursor& cursor)
{
    if (fPlace == ExpressionPlace::kParentheses)
        cursor.Step();

    // After an operand a minus subtracts and another operand is a fault; otherwise a minus is a
    // prefix. Whatever neither closes the expression nor starts an operand goes to ReadOperator,
    // which throws unless it is an operator.
    for (bool afterOperand = false; !IsClosedBy(cursor.GetToken());) {
        if (std::unique_ptr<tbSyntaxValuable> operand = _BuildValuable(cursor)) {
            if (afterOperand)
                throw tbSyntaxError(kSyntaxOperatorExpected);
            operand->BuildSyntaxTree(cursor);
            fOperands.Push(std::move(operand));
            afterOperand = true;
        } else {
            const bool isPercent = cursor.GetToken() == kTokenPercent;
            ReadOperator(cursor, afterOperand);
            afterOperand = isPercent;
        }
    }

    Reduce(PriorityOf(kTokenExpressionEnd));
    // An empty place, as in () or f(A;;B), ends here.
    if (!fOperands.GetTop())
        throw tbSyntaxError(kSyntaxTooFewOperands);
    if (fOperands.GetBelow(*fOperands.GetTop()))
        throw tbSyntaxError(kSyntaxTooManyOperands);
    if (fPlace == ExpressionPlace::kParentheses)
        cursor.Step();
}

bool tbSyntaxExpression::IsClosedBy(TBToken token) const
{
    if (fPlace == ExpressionPlace::kFormula)
        return token == kTokenEnd;
    return token == kTokenClose || (token == kTokenSeparator && fPlace == ExpressionPlace::kArguments);
}

void tbSyntaxExpression::ReadOperator(TokenCursor& cursor, bool afterOperand)
{
    const TBToken token = cursor.GetToken();
    if (!IsOperatorToken(token))
        throw tbSyntaxError(kSyntaxUnexpectedToken);
    auto node = std::make_unique<tbSyntaxOperator>(token, cursor.GetOffset(), afterOperand);
    cursor.Step();

    // A percent never waits on the operator stack: in A+B% it takes B at once, and the plus later
    // finds B% as its right operand.
    if (token == kTokenPercent) {
        node->SetLeftOperand(fOperands.Pop(kSyntaxLeftOperandMissing));
        fOperands.Push(std::move(node));
        return;
    }
    // The operators before a prefix still wait for their right operand.
    if (afterOperand || !MayBePrefix(token))
        Reduce(node->GetPriority());
    fOperators.Push(std::move(node));
}

// Equal priorities are reduced too, which groups from the left: the second minus of A-B-C first
// makes A-B one operand.
void tbSyntaxExpression::Reduce(int16_t lowestPriority)
{
    while (fOperators.GetTop() && fOperators.GetTop()->GetPriority() >= lowestPriority) {
        std::unique_ptr<tbSyntaxOperator> node = fOperators.Pop(kSyntaxStackMismatch);
        node->SetRightOperand(fOperands.Pop(kSyntaxRightOperandMissing));
        // The minus in A*-B had no operand before it, so it takes B alone and leaves A for the
        // multiplication.
        if (node->HadLeftOperand())
            node->SetLeftOperand(fOperands.Pop(kSyntaxStackMismatch));
        if (const TBSyntaxErrorKind error = node->CheckSyntax())
            throw tbSyntaxError(error);
        fOperands.Push(std::move(node));
    }
}

void tbSyntaxMethod::BuildSyntaxTree(TokenCursor& cursor)
{
    cursor.Step();
    if (cursor.GetToken() != kTokenOpen)
        return;
    cursor.Step();
    while (cursor.GetToken() != kTokenClose) {
        // The previous argument stopped on a separator, which is passed here. In f(A;) that leads
        // to the closing parenthesis, and the empty second argument throws.
        if (fArgumentCount++ > 0)
            cursor.Step();
        auto argument = std::make_unique<tbSyntaxExpression>(ExpressionPlace::kArguments);
        argument->BuildSyntaxTree(cursor);
        fArguments.Push(std::move(argument));
    }
    cursor.Step();
}

void tbSyntaxMethod::BuildPolish(PostfixBuffer& postfix) const
{
    if (fToken == kFunctionIf)
        return BuildIf(postfix);

    const int32_t marker = CountMarkerFor(fArgumentCount);
    // The marker of such a count would read as the program's end or as a jump.
    if (marker == kPostfixEnd || marker == kPostfixJump)
        throw tbSyntaxError(kSyntaxTooManyOperands);
    // The last argument lies on top, so f(A;B) writes B before A, unlike an operator's operands.
    for (const auto* argument = fArguments.GetTop(); argument; argument = fArguments.GetBelow(*argument))
        argument->BuildPolish(postfix);
    postfix.Append(marker);
    postfix.Append(fOffset);
}

// The condition comes first, then the else part, then the then part. With parts of one word each,
// the first distance is word 3 and becomes 4, leading to the then part at word 7; the second is
// word 6 and becomes 2, leading to word 8, just past it.
void tbSyntaxMethod::BuildIf(PostfixBuffer& postfix) const
{
    if (fArgumentCount != kIfArgumentCount)
        throw tbSyntaxError(fArgumentCount < kIfArgumentCount ? kSyntaxTooFewOperands : kSyntaxTooManyOperands);
    const tbSyntaxExpression& elsePart = *fArguments.GetTop();
    const tbSyntaxExpression& thenPart = *fArguments.GetBelow(elsePart);
    const tbSyntaxExpression& condition = *fArguments.GetBelow(thenPart);
    const auto leadHere = [&](int16_t* distance) { *distance = static_cast<int16_t>(postfix.Extend(0) - distance); };

    condition.BuildPolish(postfix);
    postfix.Append(CountMarkerFor(1));
    postfix.Append(fOffset);
    // Both distance pointers are held across further appends, so the buffer must not move its
    // words meanwhile.
    int16_t* toThenPart = postfix.Extend(1);
    elsePart.BuildPolish(postfix);
    postfix.Append(kPostfixJump);
    int16_t* pastThenPart = postfix.Extend(1);
    leadHere(toThenPart);
    thenPart.BuildPolish(postfix);
    leadHere(pastThenPart);
}

TBSyntaxErrorKind _BuildPolish(std::span<const uint16_t> tokens, PostfixBuffer& postfix)
{
    // The tree is built, caught in its faults and destroyed inside the body, so that the recursive
    // destructors have the same room as the parsing and no tbSyntaxError has to leave a fiber.
    const auto build = [&] {
        try {
            TokenCursor cursor(tokens.data());
            cursor.Step();
            tbSyntaxExpression root(ExpressionPlace::kFormula);
            root.BuildSyntaxTree(cursor);
            root.BuildPolish(postfix);
            postfix.Append(kPostfixEnd);
            return kSyntaxNoError;
        } catch (const tbSyntaxError& error) {
            return error.GetError();
        }
    };
    TBSyntaxErrorKind error = kSyntaxNoError;
    RunWithRoomFor(tokens.size(), [&] { error = build(); });
    return error;
}

// The body must finish within the one Resume, because _BuildPolish reads its answer as soon as
// this returns.
void RunWithRoomFor(size_t tokenWords, const std::function<void()>& body)
{
    // A host may parse on a short stack.
    if (platform::StackSpace() >= kStackPerTokenWord * tokenWords)
        return body();
    platform::Fiber(body, kStackPerTokenWord * kMaxTokenWords).Resume();
}
