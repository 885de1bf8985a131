// The short road of a plain arithmetic formula. It gives the result that the evaluator would give, or it changes
// nothing and leaves the formula to the evaluator: whenever a cell that it reads is empty, is no number, is a formula
// without a result or one being computed, lies outside the sheet or in the linked range, and whenever it would divide
// by zero.
#include "formula/evaluation/ArithmeticFormulas.h"

#include "formula/evaluation/FormulaEvaluator.h"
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
            // Only an operator takes the marker, at once.
            if (at + 1 >= length || postfix[at + 1] < 0 || !IsArithmeticOperator(TBToken{tokens[postfix[at + 1]]})
                || waiting < 2)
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
    const auto read = [&](int32_t column, int32_t row, double& real) {
        for (int32_t i = 0; i < rememberedCount; ++i) {
            if (remembered[i].column == column && remembered[i].row == row) {
                real = remembered[i].real;
                return true;
            }
        }
        tbCellData* data = view.GetCellData(column, row);
        if (!data)
            return false;
        if (data->IsAFormula()) {
            const auto& other = static_cast<const tbCellFormula&>(*data);
            if (other.fComputeGuard > 0)
                return false;
            // A result that is a real mostly lies in the formula itself.
            if (other.fPlaced == tbCellFormula::Placed::kReal && !other.fValueIsSpare && other.ParseError() == 0) {
                real = other.fHeld.real.GetOwnValue();
            } else {
                const VValue* result = other.GetResult();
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
            if (column == 0 || row == 0 || !read(column, row, waiting[count]))
                return false;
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
        default: return false;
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
