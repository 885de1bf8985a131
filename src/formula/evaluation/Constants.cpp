/*
 * Answers the operands that need no computing: fixed values, and literals loaded from the data
 * behind their token. The evaluator's Step picks a handler by token and pushes what it returns.
 * The K handlers use nothing from the stack; each M handler first checks the argument count, then
 * hands over to its K counterpart.
 */
#include "core/strings/VString.h"
#include "formula/evaluation/Handlers.h"
#include "formula/tokens/TokenData.h"

#include <numbers>

Operand _Compute_K_True(Call&)
{
    return Operand::Boolean(true);
}

Operand _Compute_K_False(Call&)
{
    return Operand::Boolean(false);
}

Operand _Compute_K_Pi(Call&)
{
    return Operand::Real(std::numbers::pi);
}

Operand _Compute_K_String(Call& call)
{
    return Operand(std::make_unique<VText>(LoadString(call.GetData())));
}

Operand _Compute_K_Number(Call& call)
{
    return Operand::Real(LoadOperand<double>(call.GetData()));
}

Operand _Compute_K_Date(Call& call)
{
    const auto seconds = LoadOperand<int64_t>(call.GetData());
    // Zero stands for the empty date, so it gives a default VDate instead of a time.
    return seconds == 0 ? Operand(VDate()) : Operand::Date(seconds);
}

Operand _Compute_K_Hour(Call& call)
{
    return Operand::Hour(LoadOperand<int32_t>(call.GetData()));
}

// The parser writes these three as constants. A stored formula may hold them as functions.

Operand _Compute_M_True(Call& call)
{
    // Any argument at all gives a count fault.
    if (const int32_t count = call._Compute_PopArgsCount(0, 0); count < 0)
        return Call::CountFault(count);
    return _Compute_K_True(call);
}

Operand _Compute_M_False(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(0, 0); count < 0)
        return Call::CountFault(count);
    return _Compute_K_False(call);
}

Operand _Compute_M_Pi(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(0, 0); count < 0)
        return Call::CountFault(count);
    return _Compute_K_Pi(call);
}
