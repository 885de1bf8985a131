// A function of one number answers in its argument's kind: a long gives a long, and an empty cell an empty value.
#include "formula/evaluation/Handlers.h"
#include "platform/base/Saturate.h"
#include "system/services/VSystem.h"

#include <cmath>

namespace {

void CheckDomain(bool isOutside)
{
    if (isOutside)
        throw tbRuntimeError(kRuntimeOutOfDomain);
}

} // namespace

Operand _Compute_M_Random(Call& call)
{
    constexpr int32_t kSteps = 65536;
    call._Compute_PopArgsCount(0, 0);
    return Operand::Real(static_cast<double>(VSystem::Random(0, kSteps)) / kSteps);
}

/// Halves go away from zero.
Operand _Compute_M_Round(Call& call)
{
    call._Compute_PopArgsCount(2, 2);
    Operand number = call.Pop();
    Operand digits = call.Pop();
    call._Compute_Cell(number);
    call._Compute_Cell(digits);
    const double x = Call::Accept(std::move(number), kValueReal).GetReal();
    const int32_t places = Saturate<int16_t>(Call::Accept(std::move(digits), kValueReal).GetReal());

    double factor = 1;
    for (int32_t i = std::abs(places); i > 0; --i)
        factor *= 10;
    return Operand::Real(places >= 0 ? std::round(x * factor) / factor : std::round(x / factor) * factor);
}

Operand _Compute_M_Abs(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueLong, kValueEmpty);
    return x.WithReal(std::abs(x.GetReal()));
}

Operand _Compute_M_SquareRoot(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueLong);
    CheckDomain(x.GetReal() < 0);
    return x.WithReal(std::sqrt(x.GetReal()));
}

Operand _Compute_M_Log(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueLong);
    CheckDomain(x.GetReal() <= 0);
    return x.WithReal(std::log(x.GetReal()));
}

Operand _Compute_M_Exp(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueLong);
    return x.WithReal(std::exp(x.GetReal()));
}

Operand _Compute_M_Sin(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueEmpty);
    return x.WithReal(std::sin(x.GetReal()));
}

Operand _Compute_M_Cos(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueEmpty);
    return x.WithReal(std::cos(x.GetReal()));
}

Operand _Compute_M_Tan(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueEmpty);
    return x.WithReal(std::tan(x.GetReal()));
}

Operand _Compute_M_Asin(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueEmpty);
    CheckDomain(std::abs(x.GetReal()) > 1);
    return x.WithReal(std::asin(x.GetReal()));
}

Operand _Compute_M_Acos(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueEmpty);
    CheckDomain(std::abs(x.GetReal()) > 1);
    return x.WithReal(std::acos(x.GetReal()));
}

Operand _Compute_M_Atan(Call& call)
{
    const Operand x = call.PopOnlyValue(kValueReal, kValueEmpty);
    return x.WithReal(std::atan(x.GetReal()));
}
