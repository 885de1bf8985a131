// Comparisons, and the logical operators and functions. Nothing is converted: only values of one kind compare.
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"

namespace {

/// What an empty cell counts as beside a value of that kind. A time is -1, below every time of day.
Operand ZeroOf(ValueKind kind)
{
    // A kind outside this list gets the empty value, so the comparison then runs between an empty
    // value and the other operand.
    const bool hasZero = kind == kValueBoolean || kind == kValueLong || kind == kValueReal || kind == kValueHour
                         || kind == kValueDate || kind == kValueString;
    return hasZero ? Operand(NewValueFromValueKind(kind)) : Operand();
}

/// kNotComparable for values of different kinds, or of a kind that has no order.
int32_t _Compute_O_Compare(Operand& left, Operand& right)
{
    // This comes first because neither side has a kind from which a zero could be made.
    if (left.Is(kValueEmpty) && right.Is(kValueEmpty))
        return 0;
    // The zero is written into the caller's operand, which no longer holds the empty value
    // afterwards. An empty cell beside the real -2 compares as 0 and is the bigger one. Two filled
    // operands must match exactly: a long 3 beside a real 3 is not comparable.
    if (left.Is(kValueEmpty))
        left = ZeroOf(right.GetKind());
    else if (right.Is(kValueEmpty))
        right = ZeroOf(left.GetKind());
    else if (left.GetKind() != right.GetKind())
        return kNotComparable;

    // The calls are nested because AsValue may build its value as a temporary, which lives only
    // until the inner function returns.
    return left.AsValue([&](const VValue& first) {
        return right.AsValue([&](const VValue& second) { return first.CompareTo(second); });
    });
}

/// A boolean, unless the order is not known.
template <class Test>
Operand Compared(Operand& left, Operand& right, Test test)
{
    // kNotComparable is an int32_t like any order, so it must be caught before the test, which
    // would turn it into an ordinary boolean.
    const int32_t order = _Compute_O_Compare(left, right);
    return order == kNotComparable ? Operand::Fault(kRuntimeWrongKind) : Operand::Boolean(test(order));
}

// Both operands are already computed here, so the left one cannot spare the right one its check.
Operand Both(const Operand& left, const Operand& right, bool (*combine)(bool, bool))
{
    // Unlike in a comparison, an empty operand does not count as false; it is a fault.
    if (!left.Is(kValueBoolean) || !right.Is(kValueBoolean))
        return Operand::Fault(kRuntimeWrongKind);
    return Operand::Boolean(combine(left.GetBoolean(), right.GetBoolean()));
}

} // namespace

// The order must be a real one, since kNotComparable is not recognised here. A token not listed is
// treated as smaller or equal.
bool OrderPasses(TBToken token, int32_t order)
{
    switch (token) {
    case kTokenEqual: return order == 0;
    case kTokenDifferent: return order != 0;
    case kTokenBigger: return order > 0;
    case kTokenSmaller: return order < 0;
    case kTokenBiggerOrEqual: return order >= 0;
    default: return order <= 0;
    }
}

Operand _Compute_O_Equal(Operand& left, Operand& right)
{
    return Compared(left, right, [](int32_t order) { return order == 0; });
}

Operand _Compute_O_Different(Operand& left, Operand& right)
{
    // A text beside a number gives a fault, not true.
    return Compared(left, right, [](int32_t order) { return order != 0; });
}

Operand _Compute_O_Bigger(Operand& left, Operand& right)
{
    return Compared(left, right, [](int32_t order) { return order > 0; });
}

Operand _Compute_O_Smaller(Operand& left, Operand& right)
{
    return Compared(left, right, [](int32_t order) { return order < 0; });
}

Operand _Compute_O_BiggerOrEqual(Operand& left, Operand& right)
{
    return Compared(left, right, [](int32_t order) { return order >= 0; });
}

// Two empty cells pass, as their order is 0.
Operand _Compute_O_SmallerOrEqual(Operand& left, Operand& right)
{
    return Compared(left, right, [](int32_t order) { return order <= 0; });
}

// False beside a long is a fault here, although the left side already settles the answer.
Operand _Compute_O_And(Operand& left, Operand& right)
{
    return Both(left, right, [](bool first, bool second) { return first && second; });
}

Operand _Compute_O_Or(Operand& left, Operand& right)
{
    return Both(left, right, [](bool first, bool second) { return first || second; });
}

// An empty operand is refused, not read as false.
Operand _Compute_O_Not(Operand& operand)
{
    if (!operand.Is(kValueBoolean))
        return Operand::Fault(kRuntimeWrongKind);
    return Operand::Boolean(!operand.GetBoolean());
}

/// What follows the first false argument is neither read nor checked.
Operand _Compute_M_And(Call& call)
{
    // A negative count is an error code, which CountFault turns into the fault.
    const int32_t count = call._Compute_PopArgsCount(2, Call::kMostArguments);
    if (count < 0)
        return Call::CountFault(count);
    bool all = true;
    // The loop goes on after a false so that the remaining arguments still leave the stack.
    for (int32_t left = count; left > 0; --left) {
        // Once the answer is false, Pop only removes the argument. With false and then a text the
        // result is false; with true and then a text it is a fault.
        Operand argument = all ? call.PopValue(kValueBoolean) : call.Pop();
        if (argument.IsFault())
            return argument;
        // The order of the two tests matters: after a false the argument may be an unread cell
        // reference, for which GetBoolean has no meaning.
        all = all && argument.GetBoolean();
    }
    return Operand::Boolean(all);
}

// Every argument is read, even after a true, so true followed by a long still ends in a fault,
// where the matching function for "and" stops checking at its first false.
Operand _Compute_M_Or(Call& call)
{
    const int32_t count = call._Compute_PopArgsCount(2, Call::kMostArguments);
    if (count < 0)
        return Call::CountFault(count);
    bool any = false;
    for (int32_t left = count; left > 0; --left) {
        Operand argument = call.PopValue(kValueBoolean);
        if (argument.IsFault())
            return argument;
        any |= argument.GetBoolean();
    }
    return Operand::Boolean(any);
}

// A wrong argument comes back as a fault and is passed on as it is.
Operand _Compute_M_Not(Call& call)
{
    Operand argument = call.PopOnlyValue(kValueBoolean);
    if (argument.IsFault())
        return argument;
    return Operand::Boolean(!argument.GetBoolean());
}
