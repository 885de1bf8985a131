// An entry of the evaluator's stack. Numbers, dates, times and references lie in the entry itself, so that computing
// with them allocates nothing. A failure that ends the formula travels as an operand too, a fault, so that an error
// result costs no more than any other.
#pragma once

#include "core/values/VDate.h"
#include "core/values/VHour.h"
#include "core/values/VScalars.h"
#include "formula/FormulaErrors.h"
#include "gridview/VCellRange.h"

class tbTabulon;

/// A cell that has not been read yet.
struct tbCellRef {
    tbTabulon* view;
    int32_t column;
    int32_t row;
};

struct tbCellRange {
    tbTabulon* view;
    VCellRange cells;
};

class Operand {
public:
    /// The kind of what Find gives for a cell without a value. No operator or function takes it.
    static constexpr auto kMissing = ValueKind{-1};
    /// The kind of a fault: the error with which the formula stops. It never lies on the stack.
    static constexpr auto kFault = ValueKind{-2};

    /// The empty value.
    Operand()
        : Operand(kValueEmpty, 0)
    {
    }
    explicit Operand(const tbCellRef& cell)
        : fKind(kValueCellReference)
        , fCell(cell)
    {
    }
    explicit Operand(const tbCellRange& range)
        : fKind(kValueCellRange)
        , fRange(range)
    {
    }
    explicit Operand(const VValue& value);
    /// Null gives the empty value.
    explicit Operand(std::unique_ptr<VValue> value);

    static Operand Boolean(bool value) { return {kValueBoolean, value}; }
    /// An argument count plus one.
    static Operand Marker(int32_t value) { return {kValueWord, value}; }
    /// These two keep the low 32 bits.
    static Operand Long(int64_t value) { return {kValueLong, static_cast<int32_t>(value)}; }
    static Operand Hour(int64_t seconds) { return {kValueHour, static_cast<int32_t>(seconds)}; }
    static Operand Real(double value)
    {
        Operand real(kValueReal, 0);
        real.fReal = value;
        return real;
    }
    /// The day in which that second since year 0 falls.
    static Operand Date(int64_t seconds);
    static Operand DateAndTime(int64_t seconds) { return {kValueLong8, seconds}; }
    static Operand Missing() { return {kMissing, 0}; }
    /// What a formula that failed reads as: an empty value that carries the error.
    static Operand Failure(int16_t error)
    {
        Operand empty;
        empty.fError = error;
        return empty;
    }

    /// A failure of the formula's result, such as a division by zero.
    static Operand Fault(TBRuntimeErrorKind error) { return Fault(static_cast<int16_t>(error), false); }
    /// A failure of the formula itself, which keeps its text.
    static Operand Fault(TBSyntaxErrorKind error) { return Fault(static_cast<int16_t>(error), true); }

    ValueKind GetKind() const { return fKind; }
    template <class... Kinds>
    bool Is(Kinds... kinds) const
    {
        return ((fKind == kinds) || ...);
    }
    bool IsNumber() const { return Is(kValueReal, kValueLong); }
    /// That of a formula that failed and was read as empty, or that of a fault.
    int16_t GetError() const { return fError; }
    bool IsFault() const { return fKind == kFault; }
    /// For a fault: whether the formula itself is faulty rather than its result.
    bool IsSyntaxFault() const { return fInteger != 0; }

    // For the kinds that lie in the entry. A real is cut toward zero; a date reads as its seconds since year 0.

    bool GetBoolean() const { return fInteger != 0; }
    /// For a marker: the argument count plus one.
    int32_t GetMarker() const { return static_cast<int32_t>(fInteger); }
    int32_t GetLong() const;
    int64_t GetLong8() const;
    double GetReal() const { return fKind == kValueReal ? fReal : static_cast<double>(GetLong8()); }
    /// That number as a real, a long or a time, whichever this is. An empty value stays empty.
    Operand WithReal(double real) const;

    // Each for its own kind only.

    VString& GetText() const;
    const tbCellRef& GetCell() const { return fCell; }
    const tbCellRange& GetRange() const { return fRange; }

    /// Calls `use(const VValue&)`. References show as the empty value.
    template <class Use>
    auto AsValue(Use use) const
    {
        switch (fKind) {
        case kValueBoolean: return use(VBoolean(GetBoolean()));
        case kValueWord: return use(VWord(static_cast<int16_t>(fInteger)));
        case kValueLong: return use(VLong(GetLong()));
        case kValueReal: return use(VReal(fReal));
        case kValueHour: return use(VHour(GetLong()));
        case kValueDate: return use(VDate(fDate));
        case kValueLong8: return use(VLong8(fInteger));
        default: return fObject ? use(*fObject) : use(VEmpty());
        }
    }
    /// A real that needs no object.
    bool IsPlainReal() const { return fKind == kValueReal && !fObject; }
    bool IsPlainBoolean() const { return fKind == kValueBoolean && !fObject; }
    std::unique_ptr<VValue> TakeValue();
    /// The same, in the spare value when it is a number or a boolean of the same kind.
    std::unique_ptr<VValue> TakeValue(std::unique_ptr<VValue> spare);

private:
    Operand(ValueKind kind, int64_t integer)
        : fKind(kind)
        , fInteger(integer)
    {
    }

    static Operand Fault(int16_t error, bool isSyntax)
    {
        Operand fault(kFault, isSyntax);
        fault.fError = error;
        return fault;
    }

    /// False for the kinds that need an object.
    bool TakeScalar(const VValue& value);

    ValueKind fKind;
    int16_t fError = 0;
    union {
        int64_t fInteger;
        double fReal;
        DateBlock fDate;
        tbCellRef fCell;
        tbCellRange fRange;
    };
    std::unique_ptr<VValue> fObject; ///< A text is always a VText.
};
