// What the handler of a function or an operand sees: its place, its operand data and its arguments.
// A handler answers its result, or a fault (Operand::Fault) when the formula fails. Only what comes back from the host
// through a thrown tbRuntimeError or tbSyntaxError fails it that way.
#pragma once

#include "formula/FormulaErrors.h"
#include "formula/evaluation/Operand.h"
#include "formula/tokens/TBToken.h"

#include <optional>

class FormulaEvaluator;
class tbCellData;

class Call {
public:
    static constexpr int32_t kMostArguments = 1000;

    Call(FormulaEvaluator& evaluator, const tbCellRef& cell, TBToken token, const uint16_t* data, int32_t anchorRow = 0)
        : fEvaluator(evaluator)
        , fCell(cell)
        , fToken(token)
        , fData(data)
        , fAnchorRow(anchorRow)
    {
    }

    // The formula's own cell.

    tbTabulon& GetView() const { return *fCell.view; }
    int32_t GetColumn() const { return fCell.column; }
    int32_t GetRow() const { return fCell.row; }

    TBToken GetToken() const { return fToken; }
    /// The words after the token. A host method may destroy them.
    const uint16_t* GetData() const { return fData; }
    /// The row from which the formula's anchored references are seen, 0 for none.
    int32_t GetAnchorRow() const { return fAnchorRow; }

    // ---- Arguments. The count comes first, then the arguments from the first to the last. Each of these answers a
    // fault in place of the argument when the formula has to stop, and the handler answers it in turn.

    /// The count, or a negative number for a fault that CountFault gives.
    int32_t _Compute_PopArgsCount(int32_t minimum, int32_t maximum);
    static Operand CountFault(int32_t count) { return Operand::Fault(TBSyntaxErrorKind{-count}); }
    /// Whether the next `count` arguments are there.
    bool HasArguments(int32_t count) const;
    /// The argument as it stands: a reference is not read.
    Operand Pop();
    /// Reads a reference in place. A formula that failed reads as empty and carries its error.
    void _Compute_Cell(Operand& argument);

    /// Reads a reference; a formula that failed passes its error on. With kinds, no other is accepted.
    template <class... Kinds>
    Operand PopValue(Kinds... kinds)
    {
        Operand value = PopValueOrEmpty();
        if (const int16_t error = value.GetError(); error != 0 && !value.IsFault())
            return Operand::Fault(TBRuntimeErrorKind{error});
        return Accept(std::move(value), kinds...);
    }
    /// Pops a reference to a cell that holds a text constant, and answers the length of the text that reading it
    /// would give, without reading it; nothing, with nothing popped, for any other argument.
    std::optional<int32_t> PopCellTextLength();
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
        if (const int32_t count = _Compute_PopArgsCount(1, 1); count < 0)
            return CountFault(count);
        return PopValue(kinds...);
    }

    /// A fault passes.
    template <class... Kinds>
    static Operand Accept(Operand value, Kinds... kinds)
    {
        if (sizeof...(kinds) > 0 && !value.Is(kinds..., Operand::kFault))
            return Operand::Fault(kRuntimeWrongKind);
        return value;
    }

    // ---- The cells of ranges. After a false or a null, a fault may stop the handler.

    /// Computes the cell if it is a formula. False when that leaves it without a value.
    bool Prepare(tbCellData& data, const tbCellRef& cell);
    /// Null without a value.
    std::unique_ptr<VValue> GetCellValue(const tbCellRef& cell);
    /// Whether computing a cell met a cycle, or the formula was destroyed meanwhile.
    bool HasFault() const { return fFault != 0; }
    Operand TakeFault() const { return Operand::Fault(TBRuntimeErrorKind{fFault}); }

private:
    /// Whether the formula has been destroyed, perhaps with its whole area; its fault is then seen by nobody.
    bool IsAbandoned() const;

    FormulaEvaluator& fEvaluator;
    tbCellRef fCell;
    TBToken fToken;
    const uint16_t* fData;
    int32_t fAnchorRow;
    int16_t fFault = 0;
};
