/*
 * Takes a handler's arguments off the evaluator's stack and has the evaluator compute the formulas
 * they refer to. The argument count lies on top, so it must be popped before the arguments.
 * Running another formula can destroy the one being computed, so IsAbandoned is asked after each
 * run, before any cell is touched again.
 */
#include "formula/evaluation/Call.h"

#include "formula/evaluation/FormulaEvaluator.h"
#include "formula/tbCellFormula.h"
#include "model/cells/tbCellValue.h"
#include "model/tbTabulon.h"

#include <algorithm>

int32_t Call::_Compute_PopArgsCount(int32_t minimum, int32_t maximum)
{
    // A negative count is a fault, and then nothing is popped.
    const int32_t count = fEvaluator.CheckArgsCount(minimum, maximum);
    if (count >= 0)
        fEvaluator.fStack.pop_back();
    return count;
}

bool Call::HasArguments(int32_t count) const
{
    const auto& stack = fEvaluator.fStack;
    // The size is tested first, since otherwise `end() - count` could lie before the start of the
    // stack.
    return fEvaluator.GetEntryCount() >= static_cast<size_t>(count)
           && std::none_of(stack.end() - count, stack.end(),
                           [](const Operand& each) { return each.Is(Operand::kMissing); });
}

Operand Call::Pop()
{
    if (fEvaluator.GetEntryCount() == 0)
        return Operand::Fault(kSyntaxStackMismatch);
    Operand argument = std::move(fEvaluator.fStack.back());
    fEvaluator.fStack.pop_back();
    // The formula itself is sound, so this error must not outlive its cause.
    if (argument.Is(Operand::kMissing))
        return Operand::Fault(TBRuntimeErrorKind{kSyntaxStackMismatch});
    return argument;
}

std::optional<int32_t> Call::PopCellTextLength()
{
    // The argument is only looked at until its text is certain, so the caller can still pop it the
    // usual way.
    if (fEvaluator.GetEntryCount() == 0 || !fEvaluator.fStack.back().Is(kValueCellReference))
        return std::nullopt;
    const std::optional<TextChars> text = FormulaEvaluator::CellTextInPlace(fEvaluator.fStack.back());
    if (!text)
        return std::nullopt;
    fEvaluator.fStack.pop_back();
    // A text read from a cell ends at its first zero.
    return text->LengthBeforeZero();
}

void Call::_Compute_Cell(Operand& argument)
{
    if (!argument.Is(kValueCellReference))
        return;
    // No value means that an evaluation was begun, which Run then finishes.
    std::optional<Operand> value = fEvaluator.ReadOrBegin(argument.GetCell());
    argument = value ? std::move(*value) : FormulaEvaluator::ResultOf(fEvaluator.Run());
    if (IsAbandoned())
        argument = Operand::Fault(kRuntimeInvalidReference);
}

bool Call::Prepare(tbCellData& data, const tbCellRef& cell)
{
    if (!data.IsAFormula())
        return true;
    auto& formula = static_cast<tbCellFormula&>(data);
    const FormulaEvaluator::Start start = fEvaluator.Begin(formula, cell);
    if (start == FormulaEvaluator::Start::kCycle) {
        fFault = kRuntimeCircularReference;
        return false;
    }
    const bool exists = start == FormulaEvaluator::Start::kNothing || fEvaluator.Run();
    // This precedes the use of `formula` below, which may be a dangling reference by now.
    if (IsAbandoned()) {
        fFault = kRuntimeInvalidReference;
        return false;
    }
    // False without a fault means that the formula has no result.
    return exists && formula.GetResult();
}

std::unique_ptr<VValue> Call::GetCellValue(const tbCellRef& cell)
{
    // Cells of the linked range are answered by the view, before any cell data is sought.
    const auto [view, column, row] = cell;
    if (view->GetLinkedRange() && view->IsLinkedRangeCell(column, row))
        return view->GetCellValue(column, row);
    tbCellData* data = view->GetCellData(column, row);
    return data && Prepare(*data, cell) ? data->GetValueClone(*view, column, row) : nullptr;
}

bool Call::IsAbandoned() const
{
    return !fEvaluator.fFrames.back().formula;
}
