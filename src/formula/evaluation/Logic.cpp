// Comparisons, and the logical operators and functions. Nothing is converted: only values of one kind compare.
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"

namespace {

/// What an empty cell counts as beside a value of that kind. A time is -1, below every time of day.
Operand ZeroOf(ValueKind kind)
{
    const bool hasZero = kind == kValueBoolean || kind == kValueLong || kind == kValueReal || kind == kValueHour
                         || kind == kValueDate || kind == kValueString;
    return hasZero ? Operand(NewValueFromValueKind(kind)) : Operand();
}

int32_t _Compute_O_Compare(Operand& left, Operand& right)
{
    if (left.Is(kValueEmpty) && right.Is(kValueEmpty))
        return 0;
    if (left.Is(kValueEmpty))
        left = ZeroOf(right.GetKind());
    else if (right.Is(kValueEmpty))
        right = ZeroOf(left.GetKind());
    else if (left.GetKind() != right.GetKind())
        throw tbRuntimeError(kRuntimeWrongKind);

    const int32_t order = left.AsValue([&](const VValue& first) {
        return right.AsValue([&](const VValue& second) { return first.CompareTo(second); });
    });
    if (order == kNotComparable)
        throw tbRuntimeError(kRuntimeWrongKind);
    return order;
}

bool TruthOf(const Operand& operand)
{
    if (!operand.Is(kValueBoolean))
        throw tbRuntimeError(kRuntimeWrongKind);
    return operand.GetBoolean();
}

} // namespace

Operand _Compute_O_Equal(Operand& left, Operand& right)
{
    return Operand::Boolean(_Compute_O_Compare(left, right) == 0);
}

Operand _Compute_O_Different(Operand& left, Operand& right)
{
    return Operand::Boolean(_Compute_O_Compare(left, right) != 0);
}

Operand _Compute_O_Bigger(Operand& left, Operand& right)
{
    return Operand::Boolean(_Compute_O_Compare(left, right) > 0);
}

Operand _Compute_O_Smaller(Operand& left, Operand& right)
{
    return Operand::Boolean(_Compute_O_Compare(left, right) < 0);
}

Operand _Compute_O_BiggerOrEqual(Operand& left, Operand& right)
{
    return Operand::Boolean(_Compute_O_Compare(left, right) >= 0);
}

Operand _Compute_O_SmallerOrEqual(Operand& left, Operand& right)
{
    return Operand::Boolean(_Compute_O_Compare(left, right) <= 0);
}

Operand _Compute_O_And(Operand& left, Operand& right)
{
    const bool second = TruthOf(right);
    return Operand::Boolean(TruthOf(left) && second);
}

Operand _Compute_O_Or(Operand& left, Operand& right)
{
    const bool second = TruthOf(right);
    return Operand::Boolean(TruthOf(left) || second);
}

Operand _Compute_O_Not(Operand& operand)
{
    return Operand::Boolean(!TruthOf(operand));
}

/// What follows the first false argument is neither read nor checked.
Operand _Compute_M_And(Call& call)
{
    bool all = true;
    for (int32_t left = call._Compute_PopArgsCount(2, Call::kMostArguments); left > 0; --left) {
        if (all)
            all = TruthOf(call.PopValue());
        else
            call.Pop();
    }
    return Operand::Boolean(all);
}

Operand _Compute_M_Or(Call& call)
{
    bool any = false;
    for (int32_t left = call._Compute_PopArgsCount(2, Call::kMostArguments); left > 0; --left)
        any |= TruthOf(call.PopValue());
    return Operand::Boolean(any);
}

Operand _Compute_M_Not(Call& call)
{
    return Operand::Boolean(!TruthOf(call.PopOnlyValue()));
}
