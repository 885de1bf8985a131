// The short road of a plain arithmetic formula. It gives the result that the evaluator would give, or it changes
// nothing and leaves the formula to the evaluator: whenever a cell that it reads is empty, is no number, is a formula
// without a result or one being computed, lies outside the sheet or in the linked range, and whenever it would divide
// by zero. A comparison at the end takes two numbers, or the texts of two cells that hold text constants.
#include "formula/evaluation/ArithmeticFormulas.h"

#include "formula/evaluation/FormulaEvaluator.h"
#include "formula/evaluation/Handlers.h"
#include "formula/tbCellFormula.h"
#include "formula/tokens/FormulaBlock.h"
#include "model/cells/tbCellValue.h"
#include "model/tbTabulon.h"

namespace {

/// Operands that wait for their operator, at most. A deeper formula takes the evaluator.
constexpr int32_t kMostWaiting = 8;
/// Cells that one computation remembers, so that a formula that names a cell twice reads it once.
constexpr int32_t kRememberedCells = 4;

bool IsArithmeticOperator(TBToken token)
{
    return token == kTokenPlus || token == kTokenMinus || token == kTokenMultiply || token == kTokenDivide;
}

/// The order of two numbers, as a comparison of two reals gives it.
int32_t OrderOfReals(double left, double right)
{
    return left == right ? 0 : left > right ? 1 : -1;
}

/// Whether the program is a comparison of two cells and nothing else.
bool ComparesTwoCells(const FormulaBlock& block)
{
    const uint16_t* tokens = block.GetTokens();
    const int16_t* postfix = block.GetPostfix();
    return block.GetPostfixWordCount() == 5 && postfix[0] >= 0 && postfix[1] >= 0
           && TBToken{tokens[postfix[0]]} == kTokenCellRef && TBToken{tokens[postfix[1]]} == kTokenCellRef
           && postfix[3] >= 0 && IsComparison(TBToken{tokens[postfix[3]]});
}

/// The line, or 0 outside the sheet.
int32_t Within(int64_t line, int32_t count)
{
    return line < 1 || line > count ? 0 : static_cast<int32_t>(line);
}

} // namespace

bool IsPlainArithmetic(const FormulaBlock& block)
{
    if (!block)
        return false;
    const uint16_t* tokens = block.GetTokens();
    const int16_t* postfix = block.GetPostfix();
    const int32_t length = block.GetPostfixWordCount();
    int32_t waiting = 0;
    for (int32_t at = 0; at < length; ++at) {
        const int16_t word = postfix[at];
        if (word == kPostfixEnd)
            return waiting == 1;
        if (word == CountMarkerFor(2)) {
            // Only an operator takes the marker, at once; a comparison ends the program.
            if (at + 1 >= length || postfix[at + 1] < 0 || waiting < 2)
                return false;
            const auto token = TBToken{tokens[postfix[at + 1]]};
            if (!IsArithmeticOperator(token)
                && !(IsComparison(token) && at + 2 < length && postfix[at + 2] == kPostfixEnd))
                return false;
            --waiting;
            ++at;
            continue;
        }
        if (word < 0)
            return false;
        const auto token = TBToken{tokens[word]};
        if ((token != kTokenNumber && token != kTokenCellRef) || ++waiting > kMostWaiting)
            return false;
    }
    return false;
}

bool FormulaEvaluator::ComputeArithmetic(tbCellFormula& formula, const tbCellRef& cell)
{
    Awaited unused;
    return ComputeArithmetic(formula, cell, unused);
}

bool FormulaEvaluator::ComputeArithmetic(tbCellFormula& formula, const tbCellRef& cell, Awaited& awaited)
{
    if (formula.fComputeGuard > 0 || formula.HasValue() || (formula.fKeepsFailure && !formula.IsMarked())
        || formula.UnresolvedCount() != 0)
        return false;
    tbTabulon& view = *cell.view;
    if (view.GetLinkedRange())
        return false;

    struct Remembered {
        int32_t column;
        int32_t row;
        double real;
    };
    Remembered remembered[kRememberedCells];
    int32_t rememberedCount = 0;
    // The number in a cell, as the evaluator would read it; false for anything that it would read otherwise.
    // The cell that is no number is left in `found`.
    const tbCellData* found = nullptr;
    const auto read = [&](int32_t column, int32_t row, double& real) {
        for (int32_t i = 0; i < rememberedCount; ++i) {
            if (remembered[i].column == column && remembered[i].row == row) {
                real = remembered[i].real;
                return true;
            }
        }
        tbCellData* data = view.GetCellData(column, row);
        found = data;
        if (!data)
            return false;
        if (data->IsAFormula()) {
            auto& other = static_cast<tbCellFormula&>(*data);
            if (other.fComputeGuard > 0)
                return false;
            // A result that is a real mostly lies in the formula itself.
            if (other.fPlaced == tbCellFormula::Placed::kReal && !other.fValueIsSpare && other.ParseError() == 0) {
                real = other.fHeld.real.GetOwnValue();
            } else {
                const VValue* result = other.GetResult();
                if (!result && other.fIsPlainArithmetic && !other.HasValue()
                    && !(other.fKeepsFailure && !other.IsMarked()))
                    awaited = {&other, {&view, column, row}};
                if (!result || result->GetValueKind() != kValueReal)
                    return false;
                real = result->GetReal();
            }
        } else if (!data->IsAValue() || !static_cast<const tbCellValue&>(*data).GetPlacedReal(real)) {
            return false;
        }
        if (rememberedCount < kRememberedCells)
            remembered[rememberedCount++] = {column, row, real};
        return true;
    };

    const uint16_t* tokens = formula.fBlock.GetTokens();
    const int32_t anchorRow = formula.GetAnchorRow();
    double waiting[kMostWaiting];
    int32_t count = 0;
    for (const int16_t* cursor = formula.fBlock.GetPostfix(); *cursor != kPostfixEnd; ++cursor) {
        // The program's shape was checked when the block was set: a negative word is the marker of an operator.
        if (*cursor < 0)
            continue;
        const uint16_t* words = tokens + *cursor;
        double& left = waiting[count >= 2 ? count - 2 : 0];
        const double right = waiting[count >= 1 ? count - 1 : 0];
        switch (TBToken{words[0]}) {
        case kTokenNumber: waiting[count++] = LoadOperand<double>(words + 1); continue;
        case kTokenCellRef: {
            const CellRefBlock reference = LoadCellRef(words + 1, anchorRow);
            if (!IsPlacedKind(reference.columnKind) || !IsPlacedKind(reference.rowKind))
                return false;
            const int32_t column = Within(reference.ColumnFrom(cell.column), view.GetCellColCount());
            const int32_t row = Within(reference.RowFrom(cell.row), view.GetCellRowCount());
            if (column == 0 || row == 0)
                return false;
            // A text goes only into a comparison of two cells, which is the whole program.
            if (!read(column, row, waiting[count]))
                return count == 0 && !awaited.formula && ComparesTwoCells(formula.fBlock)
                       && CompareTexts(formula, cell, found);
            ++count;
            continue;
        }
        case kTokenPlus: left = left + right; break;
        case kTokenMinus: left = left - right; break;
        case kTokenMultiply: left = left * right; break;
        case kTokenDivide:
            if (right == 0)
                return false;
            left = left / right;
            break;
        default:
            // A comparison is the last operator.
            if (!IsComparison(TBToken{words[0]}) || count != 2)
                return false;
            SetPassed(formula, cell, TBToken{words[0]}, OrderOfReals(left, right));
            return true;
        }
        --count;
    }

    formula.fLastError = 0;
    formula.fKeepsFailure = false;
    formula.SetReal(waiting[0]);
    formula.fValueIsSpare = false;
    formula.NoteEvaluated(view, cell.column, cell.row);
    return true;
}

void FormulaEvaluator::SetPassed(tbCellFormula& formula, const tbCellRef& cell, TBToken comparison, int32_t order)
{
    formula.fLastError = 0;
    formula.fKeepsFailure = false;
    formula.SetBoolean(OrderPasses(comparison, order));
    formula.fValueIsSpare = false;
    formula.NoteEvaluated(*cell.view, cell.column, cell.row);
}

bool FormulaEvaluator::CompareTexts(tbCellFormula& formula, const tbCellRef& cell, const tbCellData* first)
{
    const tbTabulon& view = *cell.view;
    const uint16_t* tokens = formula.fBlock.GetTokens();
    const int16_t* postfix = formula.fBlock.GetPostfix();
    const CellRefBlock reference = LoadCellRef(tokens + postfix[1] + 1, formula.GetAnchorRow());
    if (!first || !first->IsAValue() || !IsPlacedKind(reference.columnKind) || !IsPlacedKind(reference.rowKind))
        return false;
    const int32_t column = Within(reference.ColumnFrom(cell.column), view.GetCellColCount());
    const int32_t row = Within(reference.RowFrom(cell.row), view.GetCellRowCount());
    const tbCellData* second = column == 0 || row == 0 ? nullptr : view.GetCellData(column, row);
    if (!second || !second->IsAValue())
        return false;
    const std::optional<TextChars> left = static_cast<const tbCellValue&>(*first).GetText();
    const std::optional<TextChars> right = static_cast<const tbCellValue&>(*second).GetText();
    const std::optional<int32_t> order = left && right ? OrderOfCellTexts(*left, *right) : std::nullopt;
    if (!order)
        return false;
    SetPassed(formula, cell, TBToken{tokens[postfix[3]]}, *order);
    return true;
}

bool FormulaEvaluator::ReadsOnlyAtHand(const tbCellFormula& formula, const tbCellRef& cell)
{
    const tbTabulon& view = *cell.view;
    const uint16_t* tokens = formula.fBlock.GetTokens();
    for (const int16_t* cursor = formula.fBlock.GetPostfix(); *cursor != kPostfixEnd; ++cursor) {
        if (*cursor < 0 || TBToken{tokens[*cursor]} != kTokenCellRef)
            continue;
        const CellRefBlock reference = LoadCellRef(tokens + *cursor + 1, formula.GetAnchorRow());
        if (!IsPlacedKind(reference.columnKind) || !IsPlacedKind(reference.rowKind))
            return false;
        const int32_t column = Within(reference.ColumnFrom(cell.column), view.GetCellColCount());
        const int32_t row = Within(reference.RowFrom(cell.row), view.GetCellRowCount());
        const tbCellData* data = column == 0 || row == 0 ? nullptr : view.GetCellData(column, row);
        if (!data || data->IsAValue())
            continue;
        const auto* other = data->IsAFormula() ? static_cast<const tbCellFormula*>(data) : nullptr;
        if (!other || other->fComputeGuard > 0 || !other->HasValue())
            return false;
    }
    return true;
}

bool FormulaEvaluator::ComputeAwaitedChain(tbCellFormula& formula, const tbCellRef& cell, Awaited awaited)
{
    // Each formula of the list awaits the one after it. While listed it counts as under way, so that a chain that
    // comes back to one of them is left to the evaluator, which tells the cycle.
    std::vector<Awaited> chain{{&formula, cell}, awaited};
    formula.DisableCompute();
    awaited.formula->DisableCompute();
    struct Release {
        std::vector<Awaited>& chain;
        ~Release()
        {
            for (const Awaited& each : chain)
                each.formula->EnableCompute();
        }
    } release{chain};
    for (;;) {
        const Awaited top = chain.back();
        top.formula->EnableCompute();
        awaited = {};
        if (ComputeArithmetic(*top.formula, top.cell, awaited)) {
            chain.pop_back();
            if (chain.empty())
                return true;
            continue;
        }
        if (awaited.formula) {
            top.formula->DisableCompute();
            awaited.formula->DisableCompute();
            chain.push_back(awaited);
            continue;
        }
        if (chain.size() == 1) {
            chain.clear();
            return false;
        }
        // What reads only what is at hand starts no other evaluation, so that nothing of the list can change meanwhile,
        // and its result is the one that it would have as a part of the first formula's evaluation.
        if (!ReadsOnlyAtHand(*top.formula, top.cell)) {
            top.formula->DisableCompute();
            return false;
        }
        chain.pop_back();
        if (!ComputeByAnyFree(*top.formula, top.cell) || !top.formula->HasValue())
            return false;
    }
}
