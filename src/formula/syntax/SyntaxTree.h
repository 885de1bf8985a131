// The tree that checks the grammar of a token stream and writes its postfix program. Precedence is decided here.
// Every fault is thrown as a tbSyntaxError.
#pragma once

#include "formula/FormulaErrors.h"
#include "formula/tokens/TokenData.h"
#include "formula/tokens/WordBuffer.h"

#include <functional>
#include <memory>

/// A place in a token stream.
class TokenCursor {
public:
    explicit TokenCursor(const uint16_t* tokens)
        : fTokens(tokens)
        , fToken(tokens)
    {
    }

    TBToken GetToken() const { return TBToken{*fToken}; }
    int16_t GetOffset() const { return static_cast<int16_t>(fToken - fTokens); }
    void Step() { fToken = NextToken(fToken); }

private:
    const uint16_t* fTokens;
    const uint16_t* fToken;
};

/// What closes an expression: the end of the formula, ")", or either of ")" and a separator.
enum class ExpressionPlace { kFormula, kParentheses, kArguments };

class tbSyntaxElement {
public:
    virtual ~tbSyntaxElement() = default;
    virtual void BuildPolish(PostfixBuffer& postfix) const = 0;

private:
    template <class>
    friend class SyntaxStack;

    std::unique_ptr<tbSyntaxElement> fBelow;
};

/// Owns its nodes, and links them through themselves.
template <class Node>
class SyntaxStack {
public:
    const Node* GetTop() const { return static_cast<const Node*>(fTop.get()); }
    static const Node* GetBelow(const Node& node) { return static_cast<const Node*>(node.fBelow.get()); }

    void Push(std::unique_ptr<Node> node)
    {
        node->fBelow = std::move(fTop);
        fTop = std::move(node);
    }

    std::unique_ptr<Node> Pop(TBSyntaxErrorKind errorWhenEmpty)
    {
        if (!fTop)
            throw tbSyntaxError(errorWhenEmpty);
        std::unique_ptr<Node> node(static_cast<Node*>(fTop.release()));
        fTop = std::move(node->fBelow);
        return node;
    }

private:
    std::unique_ptr<tbSyntaxElement> fTop;
};

/// What can stand as an operand.
class tbSyntaxValuable : public tbSyntaxElement {
public:
    /// Reads the node's tokens, from its first.
    virtual void BuildSyntaxTree(TokenCursor& cursor) { cursor.Step(); }
};

/// A constant, a reference or a name.
class tbSyntaxValue : public tbSyntaxValuable {
public:
    explicit tbSyntaxValue(int16_t offset)
        : fOffset(offset)
    {
    }
    void BuildPolish(PostfixBuffer& postfix) const override { postfix.Append(fOffset); }

private:
    int16_t fOffset;
};

class tbSyntaxOperator : public tbSyntaxElement {
public:
    tbSyntaxOperator(TBToken token, int16_t offset, bool hadLeft)
        : fOperator(token)
        , fOffset(offset)
        , fHadLeft(hadLeft)
    {
    }

    void SetLeftOperand(std::unique_ptr<tbSyntaxElement> operand) { fLeft = std::move(operand); }
    void SetRightOperand(std::unique_ptr<tbSyntaxElement> operand) { fRight = std::move(operand); }
    /// Whether an operand stood before the operator when it was read.
    bool HadLeftOperand() const { return fHadLeft; }
    int16_t GetPriority() const { return PriorityOf(fOperator); }
    TBSyntaxErrorKind CheckSyntax() const;

    void BuildPolish(PostfixBuffer& postfix) const override;

private:
    std::unique_ptr<tbSyntaxElement> fLeft;
    std::unique_ptr<tbSyntaxElement> fRight;
    TBToken fOperator;
    int16_t fOffset;
    bool fHadLeft;
};

class tbSyntaxExpression : public tbSyntaxValuable {
public:
    explicit tbSyntaxExpression(ExpressionPlace place)
        : fPlace(place)
    {
    }

    /// An expression in parentheses reads them too; any other stops at what closes it.
    void BuildSyntaxTree(TokenCursor& cursor) override;
    void BuildPolish(PostfixBuffer& postfix) const override { fOperands.GetTop()->BuildPolish(postfix); }

private:
    bool IsClosedBy(TBToken token) const;
    void ReadOperator(TokenCursor& cursor, bool afterOperand);
    void Reduce(int16_t lowestPriority);

    SyntaxStack<tbSyntaxElement> fOperands;
    SyntaxStack<tbSyntaxOperator> fOperators;
    ExpressionPlace fPlace;
};

/// A call of a function, a host method or a host command.
class tbSyntaxMethod : public tbSyntaxValuable {
public:
    tbSyntaxMethod(TBToken token, int16_t offset)
        : fToken(token)
        , fOffset(offset)
    {
    }

    void BuildSyntaxTree(TokenCursor& cursor) override;
    void BuildPolish(PostfixBuffer& postfix) const override;

private:
    void BuildIf(PostfixBuffer& postfix) const;

    SyntaxStack<tbSyntaxExpression> fArguments;
    int32_t fArgumentCount = 0;
    TBToken fToken;
    int16_t fOffset;
};

/// Writes the whole program for a token stream. Answers the kind of the first fault, or kSyntaxNoError.
TBSyntaxErrorKind _BuildPolish(std::span<const uint16_t> tokens, PostfixBuffer& postfix);

/// Runs `body` where the stack has room for a tree that nests as deep as a formula of so many token words.
void RunWithRoomFor(size_t tokenWords, const std::function<void()>& body);
