// The functions over numbers and ranges. In a range only the occupied cells are visited, a formula that failed is
// passed over, and the rows of a linked column are taken in one request.
#include "core/values/VArrayNumbers.h"
#include "formula/evaluation/Handlers.h"
#include "formula/evaluation/LinkedBand.h"
#include "formula/evaluation/OccupiedCells.h"
#include "formula/tbCellFormula.h"
#include "model/cells/tbCellValue.h"
#include "model/linked/tbLinkedColumn.h"
#include "platform/base/Saturate.h"

#include <cmath>
#include <optional>
#include <vector>

namespace {

/// Takes the arguments of a function in. In a range only the reals count, unless a final class gives `AddContent` and
/// `AddOtherCell` of its own.
class Aggregate {
public:
    explicit Aggregate(Call& call)
        : fCall(call)
    {
    }

    /// False when a fault stops the function; TakeFault gives it.
    bool AddArguments()
    {
        const int32_t count = fCall._Compute_PopArgsCount(1, Call::kMostArguments);
        if (count < 0)
            return Stop(Call::CountFault(count));
        for (int32_t left = count; left > 0 && !HasStopped(); --left) {
            Operand argument = fCall.PopValue();
            if (argument.IsFault())
                return Stop(std::move(argument));
            if (argument.Is(kValueCellRange))
                AddRange(argument.GetRange());
            else
                AddValue(argument);
        }
        return !HasStopped();
    }

    Operand TakeFault() { return std::move(fFault); }

protected:
    ~Aggregate() = default;

    bool Stop(Operand fault)
    {
        fFault = std::move(fault);
        return false;
    }
    bool HasStopped() const { return fFault.IsFault(); }
    /// After a cell that Prepare left without a value.
    bool StopIfFaulted() { return fCall.HasFault() && !Stop(fCall.TakeFault()); }

    virtual void AddNumber(double number) = 0;
    /// The rows count from the first linked row.
    virtual void AddLinkedRows(tbTabulon& view, tbLinkedColumn& column, int32_t first, int32_t last) = 0;
    /// The occupied cells of a range, outside its linked band: `WalkCells`.
    virtual void AddCells(tbTabulon& view, const VCellRange& cells) = 0;
    /// What a value in a range adds, the value of a cell or the result of a formula; null for none.
    void AddContent(const VValue* value)
    {
        if (value && value->GetValueKind() == kValueReal)
            AddNumber(value->GetReal());
    }
    /// The same for a cell of another kind, such as a host's field, which may compute.
    void AddOtherCell(tbCellData& data, tbTabulon& view, int32_t column, int32_t row)
    {
        if (double real; data.GetValueReal(real, view, column, row))
            AddNumber(real);
    }

    virtual void AddValue(const Operand& value)
    {
        if (value.IsNumber())
            AddNumber(value.GetReal());
        else if (!value.Is(kValueEmpty))
            Stop(Operand::Fault(kRuntimeWrongKind));
    }

    /// What `AddCells` does, with the members of the final class `self` called without a look-up, once a cell.
    template <class Self>
    void WalkCells(Self& self, tbTabulon& view, const VCellRange& cells)
    {
        const auto readCell = [&](tbCellData& data, int32_t, int32_t) {
            if (data.GetKind() != tbCellData::Kind::kValue)
                return AddKeptResult(self, data);
            // A real adds and never stops the function; a text adds nothing, and needs no copy to tell.
            const auto& value = static_cast<const tbCellValue&>(data);
            if (double real; value.GetPlacedReal(real)) {
                self.AddNumber(real);
                return true;
            }
            tbCellValue::Scratch unused;
            self.AddContent(value.GetValueUnlessText(unused));
            return !HasStopped();
        };
        const auto takeCell = [&](tbCellData& data, int32_t column, int32_t row) {
            if (!fCall.Prepare(data, {&view, column, row}))
                StopIfFaulted();
            else if (data.IsAFormula())
                self.AddContent(static_cast<tbCellFormula&>(data).GetResult());
            else
                self.AddOtherCell(data, view, column, row);
        };
        WalkOccupiedCells(view, cells, readCell, takeCell, [this] { return HasStopped(); });
    }

private:
    /// The reals of the occupied cells, by the cells' own reading; a formula that fails is passed over.
    void AddReals(tbTabulon& view, const VCellRange& cells)
    {
        for (const auto [column, row, cell] : view.CellsIn(cells)) {
            auto& data = static_cast<tbCellData&>(*cell);
            if (fCall.Prepare(data, {&view, column, row})) {
                if (double real; data.GetValueReal(real, view, column, row))
                    AddNumber(real);
            } else if (StopIfFaulted()) {
                return;
            }
        }
    }

    /// A formula's result as computing would give it, when it needs no computing; false for any other cell.
    template <class Self>
    bool AddKeptResult(Self& self, const tbCellData& data)
    {
        if (data.GetKind() != tbCellData::Kind::kFormula)
            return false;
        const auto& formula = static_cast<const tbCellFormula&>(data);
        if (formula.IsBeingComputed())
            return false;
        if (double real; formula.GetPlacedReal(real)) {
            self.AddNumber(real);
            return true;
        }
        const VValue* result = formula.GetResult();
        if (!result)
            return false;
        self.AddContent(result);
        return !HasStopped();
    }

    void AddRange(const tbCellRange& range)
    {
        const auto& [view, cells] = range;
        const LinkedBand band(range);
        if (band.IsEmpty()) {
            AddCells(*view, cells);
            return;
        }
        const int32_t rowsBefore = view->GetFirstLinkedRow() - 1;
        for (int32_t column = cells.GetLeft(); column <= cells.GetRight() && !HasStopped(); ++column) {
            int32_t top = cells.GetTop();
            if (tbLinkedColumn* linked = view->GetLinkedColumn(column)) {
                AddLinkedRows(*view, *linked, band.top - rowsBefore, band.bottom - rowsBefore);
                AddReals(*view, {column, top, column, band.top - 1});
                if (HasStopped())
                    return;
                top = band.bottom + 1;
            }
            AddCells(*view, {column, top, column, cells.GetBottom()});
        }
    }

    Call& fCall;
    Operand fFault;
};

class Total final : public Aggregate {
public:
    using Aggregate::Aggregate;

    /// Beside times the numbers count as seconds, and beside dates as days.
    Operand GetSum() const
    {
        if (fTime != 0)
            return Operand::Hour(Saturate<int32_t>(fTime + fSum));
        if (fDate != 0)
            return Operand::Date(Saturate<int64_t>(static_cast<double>(fDate) + fSum * kSecondsPerDay));
        return Operand::Real(fSum);
    }

    /// Times and dates are counted, but not added.
    Operand GetAverage() const
    {
        if (fCount == 0)
            return Operand::Fault(kRuntimeDivisionByZero);
        return Operand::Real(fSum / static_cast<double>(fCount));
    }

private:
    friend class Aggregate;

    void AddCells(tbTabulon& view, const VCellRange& cells) override { WalkCells(*this, view, cells); }

    void AddNumber(double number) override
    {
        fSum += number;
        ++fCount;
    }

    void AddValue(const Operand& value) override
    {
        if (value.Is(kValueHour) && fDate == 0) {
            fTime = static_cast<int32_t>(fTime + value.GetLong8());
            ++fCount;
        } else if (value.Is(kValueDate) && fTime == 0) {
            fDate = static_cast<int64_t>(static_cast<uint64_t>(fDate) + static_cast<uint64_t>(value.GetLong8()));
            ++fCount;
        } else {
            Aggregate::AddValue(value);
        }
    }

    void AddLinkedRows(tbTabulon& view, tbLinkedColumn& column, int32_t first, int32_t last) override
    {
        if (double sum; column.GetSum(view, sum, first, last)) {
            fSum += sum;
            fCount += last - first + 1;
        }
    }

    void AddContent(const VValue* value)
    {
        const ValueKind kind = value ? value->GetValueKind() : kValueEmpty;
        if (kind == kValueReal)
            AddNumber(value->GetReal());
        else if (kind != kValueEmpty && kind != kValueString)
            AddValue(Operand(*value));
    }

    void AddOtherCell(tbCellData& data, tbTabulon& view, int32_t column, int32_t row)
    {
        AddContent(data.GetValueClone(view, column, row).get());
    }

    double fSum = 0;
    int64_t fCount = 0;
    int32_t fTime = 0;
    int64_t fDate = 0;
};

class Extreme final : public Aggregate {
public:
    Extreme(Call& call, bool isLargest)
        : Aggregate(call)
        , fIsLargest(isLargest)
    {
    }

    Operand Find()
    {
        if (!AddArguments())
            return TakeFault();
        return Operand::Real(fBest.value_or(0));
    }

private:
    friend class Aggregate;

    void AddCells(tbTabulon& view, const VCellRange& cells) override { WalkCells(*this, view, cells); }

    void AddNumber(double number) override
    {
        if (!fBest || (fIsLargest ? number > *fBest : number < *fBest))
            fBest = number;
    }

    void AddLinkedRows(tbTabulon& view, tbLinkedColumn& column, int32_t first, int32_t last) override
    {
        double best = 0;
        if (fIsLargest ? column.GetMax(view, best, first, last) : column.GetMin(view, best, first, last))
            AddNumber(best);
    }

    bool fIsLargest;
    std::optional<double> fBest;
};

class Spread final : public Aggregate {
public:
    using Aggregate::Aggregate;

    /// That of the population.
    double GetVariance() const { return VArrayReal::GetVariance(fNumbers); }

private:
    friend class Aggregate;

    void AddCells(tbTabulon& view, const VCellRange& cells) override { WalkCells(*this, view, cells); }

    void AddNumber(double number) override { fNumbers.push_back(number); }

    void AddLinkedRows(tbTabulon& view, tbLinkedColumn& column, int32_t first, int32_t last) override
    {
        VArrayReal band;
        column.GetReals(view, band, first, last);
        const std::span<const double> numbers = band.Items();
        fNumbers.insert(fNumbers.end(), numbers.begin(), numbers.end());
    }

    // A vector grows at a fraction of an array's cost for each number.
    std::vector<double> fNumbers;
};

} // namespace

Operand _Compute_M_Min(Call& call)
{
    return Extreme(call, false).Find();
}

Operand _Compute_M_Max(Call& call)
{
    return Extreme(call, true).Find();
}

Operand _Compute_M_Average(Call& call)
{
    Total total(call);
    if (!total.AddArguments())
        return total.TakeFault();
    return call.GetToken() == kFunctionAverage ? total.GetAverage() : total.GetSum();
}

Operand _Compute_M_Variance(Call& call)
{
    Spread spread(call);
    if (!spread.AddArguments())
        return spread.TakeFault();
    const double variance = spread.GetVariance();
    return Operand::Real(call.GetToken() == kFunctionVariance ? variance : std::sqrt(variance));
}

/// Counts what the grid holds, without computing it.
Operand _Compute_M_Count(Call& call)
{
    const int32_t arguments = call._Compute_PopArgsCount(1, Call::kMostArguments);
    if (arguments < 0)
        return Call::CountFault(arguments);
    double count = 0;
    for (int32_t left = arguments; left > 0; --left) {
        Operand argument = Call::Accept(call.Pop(), kValueCellRange);
        if (argument.IsFault())
            return argument;
        const tbCellRange range = argument.GetRange();
        // Counting computes nothing, so each column's cells are read straight from its list.
        WalkOccupiedCells(
            *range.view, range.cells,
            [&](const tbCellData& data, int32_t, int32_t) {
                count += !data.IsEmpty();
                return true;
            },
            [](tbCellData&, int32_t, int32_t) {}, [] { return false; });
    }
    return Operand::Real(count);
}
