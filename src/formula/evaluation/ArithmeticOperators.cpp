// A number added to a date counts days; added to a time, seconds. Integers wrap, and reals that become integers
// saturate. The result of a product, a quotient or a power has the left operand's kind, so a long there cuts it.
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "platform/base/Saturate.h"

#include <cmath>

namespace {

// Every operator here answers this fault for operand kinds that it can't combine, so the formula
// fails without an exception.
Operand Refuse()
{
    return Operand::Fault(kRuntimeWrongKind);
}

int64_t Add(int64_t left, int64_t right)
{
    // The sum is made unsigned because signed overflow is undefined in C++; the largest int64_t
    // plus 1 becomes the smallest.
    return static_cast<int64_t>(static_cast<uint64_t>(left) + static_cast<uint64_t>(right));
}

int64_t Subtract(int64_t left, int64_t right)
{
    return static_cast<int64_t>(static_cast<uint64_t>(left) - static_cast<uint64_t>(right));
}

int64_t WholeDaysAsSeconds(const Operand& days)
{
    // The fraction of a real count is lost in GetLong8. The unsigned product still serves negative
    // counts: -1 day comes back as -86400 seconds.
    return static_cast<int64_t>(static_cast<uint64_t>(days.GetLong8()) * kSecondsPerDay);
}

bool IsQuantity(const Operand& operand)
{
    // Dates, texts and empty cells are no quantities, so each operator has to treat them apart.
    return operand.IsNumber() || operand.Is(kValueHour);
}

bool AreNumbers(const Operand& left, const Operand& right)
{
    return left.IsNumber() && right.IsNumber();
}

bool AreBoth(const Operand& left, const Operand& right, ValueKind kind)
{
    return left.Is(kind) && right.Is(kind);
}

/// Adding or taking away an empty cell changes nothing.
bool IsUnchangedBy(const Operand& left, const Operand& right)
{
    // Only the right side is looked at. An empty left side is left to the operators, since plus
    // answers the right operand and minus its negative.
    return right.Is(kValueEmpty) && (IsQuantity(left) || left.Is(kValueEmpty, kValueDate, kValueLong8, kValueString));
}

/// A long or a time, whichever `like` is.
Operand Wrap(const Operand& like, int64_t value)
{
    return like.Is(kValueHour) ? Operand::Hour(value) : Operand::Long(value);
}

Operand Negate(const Operand& operand)
{
    // Taking the real from 0 keeps a zero positive, where a plain minus sign would give -0.0.
    return operand.Is(kValueReal) ? Operand::Real(0 - operand.GetReal()) : Wrap(operand, -operand.GetLong8());
}

/// For the operators that give 0 with an empty cell on one side and a number on the other.
Operand ZeroBesideEmpty(const Operand& left, const Operand& right)
{
    // The zero takes the number's kind. Two empty operands match neither test and are refused.
    if (left.Is(kValueEmpty) && right.IsNumber())
        return right.WithReal(0);
    if (left.IsNumber() && right.Is(kValueEmpty))
        return left.WithReal(0);
    return Refuse();
}

Operand Quotient(const Operand& left, const Operand& right)
{
    // This test has to precede the integer division below, which is undefined for a zero divisor.
    if (right.GetReal() == 0)
        return Operand::Fault(kRuntimeDivisionByZero);
    // Two integers divide without reals and drop the remainder: 7 / 2 gives 3, and a time divided
    // by a long stays a time.
    if (!left.Is(kValueReal) && right.Is(kValueLong))
        return Wrap(left, left.GetLong8() / right.GetLong8());
    return left.WithReal(left.GetReal() / right.GetReal());
}

/// With a date or a date and time among the operands.
Operand AddToMoment(const Operand& left, const Operand& right)
{
    // With two moments the left one is the base. With none, `moment` is the right operand and the
    // check below refuses it.
    const bool isMomentFirst = left.Is(kValueDate, kValueLong8);
    const Operand& moment = isMomentFirst ? left : right;
    const Operand& other = isMomentFirst ? right : left;
    if (!moment.Is(kValueDate, kValueLong8) || !(IsQuantity(other) || other.Is(kValueDate, kValueLong8)))
        return Refuse();

    int64_t seconds = other.IsNumber() ? WholeDaysAsSeconds(other) : other.GetLong8();
    // Only a real added on the right of a date and time counts parts of a day: 0.5 adds 43200
    // seconds. Elsewhere a number adds whole days.
    if (left.Is(kValueLong8) && right.Is(kValueReal))
        seconds = Saturate<int64_t>(right.GetReal() * kSecondsPerDay);
    seconds = Add(moment.GetLong8(), seconds);
    // A date stays a date when days are added, but a time gives it a time of day.
    const bool isDate = moment.Is(kValueDate) && (other.IsNumber() || other.Is(kValueDate));
    return isDate ? Operand::Date(seconds) : Operand::DateAndTime(seconds);
}

Operand SubtractFromMoment(const Operand& left, const Operand& right)
{
    // The moment must be on the left: a number or a time minus a date is refused.
    if (!left.Is(kValueDate, kValueLong8) || !(IsQuantity(right) || right.Is(kValueDate, kValueLong8)))
        return Refuse();
    const int64_t seconds = Subtract(left.GetLong8(), right.IsNumber() ? WholeDaysAsSeconds(right) : right.GetLong8());
    // The distance between two dates is a count of days, so 172800 seconds give 2.
    if (AreBoth(left, right, kValueDate))
        return Operand::Long(seconds / kSecondsPerDay);
    return left.Is(kValueDate) && right.IsNumber() ? Operand::Date(seconds) : Operand::DateAndTime(seconds);
}

} // namespace

Operand _Compute_O_Plus(Operand& left, Operand& right)
{
    // Two numbers are also two quantities, so without this test coming first the one below would
    // turn 1 + 2 into a time.
    if (AreNumbers(left, right)) {
        return AreBoth(left, right, kValueLong) ? Operand::Long(left.GetLong8() + right.GetLong8())
                                                : Operand::Real(left.GetReal() + right.GetReal());
    }
    if (IsUnchangedBy(left, right))
        return std::move(left);
    if (left.Is(kValueEmpty) && (IsQuantity(right) || right.Is(kValueDate, kValueString)))
        return std::move(right);
    // At least one side is a time here, and a number beside it counts seconds.
    if (IsQuantity(left) && IsQuantity(right))
        return Operand::Hour(int64_t{left.GetLong()} + right.GetLong());
    if (AreBoth(left, right, kValueString)) {
        // The left text is extended in place and then moved out, so the operand is used up.
        left.GetText() += right.GetText();
        return std::move(left);
    }
    return AddToMoment(left, right);
}

Operand _Compute_O_Minus(Operand& left, Operand& right)
{
    if (AreNumbers(left, right)) {
        return AreBoth(left, right, kValueLong) ? Operand::Long(left.GetLong8() - right.GetLong8())
                                                : Operand::Real(left.GetReal() - right.GetReal());
    }
    if (IsUnchangedBy(left, right))
        return std::move(left);
    // This is how a time gets negated; the negative sign itself refuses one.
    if (left.Is(kValueEmpty) && IsQuantity(right))
        return Negate(right);
    if (IsQuantity(left) && IsQuantity(right))
        return Operand::Hour(int64_t{left.GetLong()} - right.GetLong());
    if (AreBoth(left, right, kValueString)) {
        // Find counts from 1 and gives 0 for no match, which leaves the text as it is. One
        // occurrence goes: "abcd" - "bc" finds 2 and gives "ad".
        if (const int32_t position = left.GetText().Find(right.GetText()); position > 0)
            left.GetText().Remove(position, right.GetText().GetLength());
        return std::move(left);
    }
    return SubtractFromMoment(left, right);
}

Operand _Compute_O_Multiply(Operand& left, Operand& right)
{
    if (left.Is(kValueLong, kValueHour) && right.Is(kValueLong))
        return Wrap(left, left.GetLong8() * right.GetLong8());
    // The order of the operands matters: a long 3 * 0.5 is cut to 1, while 0.5 * 3 gives the real
    // 1.5.
    if (IsQuantity(left) && right.IsNumber())
        return left.WithReal(left.GetReal() * right.GetReal());
    // A time on the right keeps its kind too. Two times match no case and are refused at the end.
    if (left.IsNumber() && right.Is(kValueHour))
        return right.WithReal(left.GetReal() * right.GetReal());
    if (left.Is(kValueEmpty) && right.Is(kValueEmpty, kValueHour))
        return right.WithReal(0);
    if (left.Is(kValueHour) && right.Is(kValueEmpty))
        return Operand::Hour(0);
    return ZeroBesideEmpty(left, right);
}

Operand _Compute_O_Divide(Operand& left, Operand& right)
{
    if (IsQuantity(left) && right.IsNumber())
        return Quotient(left, right);
    if (left.Is(kValueHour) && right.Is(kValueEmpty))
        return Operand::Hour(0);
    // A number divided by an empty cell gives 0, whereas a divisor that holds 0 is a fault.
    return ZeroBesideEmpty(left, right);
}

Operand _Compute_O_IntegerDivide(Operand& left, Operand& right)
{
    if (!AreNumbers(left, right))
        return ZeroBesideEmpty(left, right);
    Operand quotient = Quotient(left, right);
    // The fault has to leave here, before its value is read as a real.
    if (quotient.IsFault())
        return quotient;
    // Truncation goes towards zero: -7.5 by 2 is -3.75 and gives -3.
    return quotient.WithReal(std::trunc(quotient.GetReal()));
}

/// Between texts: where the right one starts in the left one, or 0.
Operand _Compute_O_Remainder(Operand& left, Operand& right)
{
    if (AreBoth(left, right, kValueString))
        return Operand::Long(left.GetText().Find(right.GetText()));
    if (!AreNumbers(left, right))
        return ZeroBesideEmpty(left, right);
    // Both operands become integers first, so a divisor of 0.25 counts as 0 and faults.
    const int64_t divisor = right.GetLong8();
    if (divisor == 0)
        return Operand::Fault(kRuntimeDivisionByZero);
    // The smallest int64_t % -1 is undefined, and every remainder by -1 is 0 anyway. Otherwise the
    // sign follows the left operand: -7 by 3 gives -1.
    return left.WithReal(divisor == -1 ? 0 : static_cast<double>(left.GetLong8() % divisor));
}

Operand _Compute_O_Power(Operand& left, Operand& right)
{
    // An empty exponent gives 0 as well, not 1.
    if (!AreNumbers(left, right))
        return ZeroBesideEmpty(left, right);
    // A long base cuts the result: 2 to the power -1 gives 0, a real 2 gives 0.5.
    return left.WithReal(std::pow(left.GetReal(), right.GetReal()));
}

Operand _Compute_O_Percent(Operand& operand)
{
    if (!operand.IsNumber())
        return Refuse();
    // The operand's kind is kept, so a long 250 gives 2 and a real one 2.5.
    return operand.WithReal(operand.GetReal() / 100);
}

Operand _Compute_O_PositiveSign(Operand& operand)
{
    // The operand passes unchanged; times, dates and texts are refused.
    return Call::Accept(std::move(operand), kValueReal, kValueLong, kValueEmpty);
}

Operand _Compute_O_NegativeSign(Operand& operand)
{
    // What is no number goes through the positive sign's check, so an empty operand stays empty.
    return operand.IsNumber() ? Negate(operand) : _Compute_O_PositiveSign(operand);
}
