// Loans and savings at a fixed rate per period. Payments fall due at the end of each period.
#include "formula/evaluation/Handlers.h"
#include "platform/math/Finance.h"

#include <array>
#include <cmath>

using platform::annuity;
using platform::compound;

namespace {

std::array<double, 3> _Compute_M_Get3Reals(Call& call)
{
    call._Compute_PopArgsCount(3, 3);
    std::array<double, 3> reals{};
    for (double& real : reals)
        real = call.PopValue(kValueReal).GetReal();
    return reals;
}

void RefuseIf(bool hasNoSolution)
{
    if (hasNoSolution)
        throw tbRuntimeError(kRuntimeNoSolution);
}

} // namespace

Operand _Compute_M_VA1(Call& call)
{
    const auto [rate, periods, payment] = _Compute_M_Get3Reals(call);
    return Operand::Real(payment * annuity(rate, periods));
}

Operand _Compute_M_VA2(Call& call)
{
    const auto [rate, periods, future] = _Compute_M_Get3Reals(call);
    return Operand::Real(future / compound(rate, periods));
}

Operand _Compute_M_VF1(Call& call)
{
    const auto [rate, periods, payment] = _Compute_M_Get3Reals(call);
    return Operand::Real(payment * compound(rate, periods) * annuity(rate, periods));
}

Operand _Compute_M_VF2(Call& call)
{
    const auto [rate, periods, present] = _Compute_M_Get3Reals(call);
    return Operand::Real(present * compound(rate, periods));
}

Operand _Compute_M_NPER1(Call& call)
{
    const auto [rate, payment, present] = _Compute_M_Get3Reals(call);
    RefuseIf(payment <= present * rate);
    return Operand::Real(std::log(payment / (payment - present * rate)) / std::log(1 + rate));
}

Operand _Compute_M_NPER2(Call& call)
{
    const auto [rate, future, present] = _Compute_M_Get3Reals(call);
    RefuseIf(future <= present * rate);
    return Operand::Real(std::log(future / present) / std::log(1 + rate));
}

/// Stored sheets show the last round's value, whether it has converged or not.
Operand _Compute_M_RATE1(Call& call)
{
    constexpr int32_t kRounds = 20;
    const auto [periods, payment, present] = _Compute_M_Get3Reals(call);
    RefuseIf(payment * present <= periods);
    double rate = std::pow(payment * periods / present, 1 / (periods + 1)) - 1;
    for (int32_t round = 0; round < kRounds; ++round) {
        RefuseIf(rate <= 0);
        rate = payment * (1 - compound(rate, -periods)) / present;
    }
    return Operand::Real(rate);
}

Operand _Compute_M_RATE2(Call& call)
{
    const auto [periods, future, present] = _Compute_M_Get3Reals(call);
    return Operand::Real(std::pow(future / present, 1 / periods) - 1);
}

Operand _Compute_M_PMT(Call& call)
{
    const auto [rate, periods, present] = _Compute_M_Get3Reals(call);
    return Operand::Real(present * rate / (1 - compound(rate, -periods)));
}
