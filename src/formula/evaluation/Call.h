// What the handler of a function or an operand sees: its place, its operand data and its arguments.
// A handler answers its result, or throws tbRuntimeError or tbSyntaxError.
#pragma once

#include "formula/FormulaErrors.h"
#include "formula/evaluation/Operand.h"
#include "formula/tokens/TBToken.h"

class FormulaEvaluator;
class tbCellData;

class Call {
public:
    static constexpr int32_t kMostArguments = 1000;

    Call(FormulaEvaluator& evaluator, const tbCellRef& cell, TBToken token, const uint16_t* data)
        : fEvaluator(evaluator)
        , fCell(cell)
        , fToken(token)
        , fData(data)
    {
    }

    // The formula's own cell.

    tbTabulon& GetView() const { return *fCell.view; }
    int32_t GetColumn() const { return fCell.column; }
    int32_t GetRow() const { return fCell.row; }

    TBToken GetToken() const { return fToken; }
    /// The words after the token. A host method may destroy them.
    const uint16_t* GetData() const { return fData; }

    // ---- Arguments. The count comes first, then the arguments from the first to the last.

    int32_t _Compute_PopArgsCount(int32_t minimum, int32_t maximum);
    /// Whether the next `count` arguments are there.
    bool HasArguments(int32_t count) const;
    /// The argument as it stands: a reference is not read.
    Operand Pop();
    /// Reads a reference in place. Answers the error of a formula that failed, which reads as empty.
    int16_t _Compute_Cell(Operand& argument);

    /// Reads a reference; a formula that failed passes its error on. With kinds, no other is accepted.
    template <class... Kinds>
    Operand PopValue(Kinds... kinds)
    {
        Operand value = Pop();
        if (const int16_t error = _Compute_Cell(value))
            throw tbRuntimeError(TBRuntimeErrorKind{error});
        return Accept(std::move(value), kinds...);
    }
    /// The same, but a formula that failed counts as an empty cell.
    template <class... Kinds>
    Operand PopValueOrEmpty(Kinds... kinds)
    {
        Operand value = Pop();
        _Compute_Cell(value);
        return Accept(std::move(value), kinds...);
    }
    /// The count and the value, for a function of one argument.
    template <class... Kinds>
    Operand PopOnlyValue(Kinds... kinds)
    {
        _Compute_PopArgsCount(1, 1);
        return PopValue(kinds...);
    }

    template <class... Kinds>
    static Operand Accept(Operand value, Kinds... kinds)
    {
        if (sizeof...(kinds) > 0 && !value.Is(kinds...))
            throw tbRuntimeError(kRuntimeWrongKind);
        return value;
    }

    // ---- The cells of ranges

    /// Computes the cell if it is a formula. False when that leaves it without a value.
    bool Prepare(tbCellData& data, const tbCellRef& cell);
    /// Null without a value.
    std::unique_ptr<VValue> GetCellValue(const tbCellRef& cell);

private:
    void StopIfAbandoned() const;

    FormulaEvaluator& fEvaluator;
    tbCellRef fCell;
    TBToken fToken;
    const uint16_t* fData;
};
