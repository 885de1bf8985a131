// Loans and savings at a fixed rate per period. Payments fall due at the end of each period.
#include "formula/evaluation/Handlers.h"
#include "platform/math/Finance.h"

#include <array>
#include <cmath>

using platform::annuity;
using platform::compound;

namespace {

/// What `compute` answers for the three reals, or the fault of the arguments.
template <class Compute>
Operand _Compute_M_Get3Reals(Call& call, Compute compute)
{
    if (const int32_t count = call._Compute_PopArgsCount(3, 3); count < 0)
        return Call::CountFault(count);
    std::array<double, 3> reals{};
    for (double& real : reals) {
        // The first value popped becomes the first parameter of compute, so each lambda lists its
        // parameters in popping order.
        Operand argument = call.PopValue(kValueReal);
        // Arguments not yet popped may stay behind: the fault ends the formula, and PopFrame
        // clears its stack entries.
        if (argument.IsFault())
            return argument;
        real = argument.GetReal();
    }
    return compute(reals[0], reals[1], reals[2]);
}

Operand NoSolution()
{
    return Operand::Fault(kRuntimeNoSolution);
}

} // namespace

Operand _Compute_M_VA1(Call& call)
{
    return _Compute_M_Get3Reals(call, [](double rate, double periods, double payment) {
        return Operand::Real(payment * annuity(rate, periods));
    });
}

Operand _Compute_M_VA2(Call& call)
{
    return _Compute_M_Get3Reals(call, [](double rate, double periods, double future) {
        return Operand::Real(future / compound(rate, periods));
    });
}

Operand _Compute_M_VF1(Call& call)
{
    return _Compute_M_Get3Reals(call, [](double rate, double periods, double payment) {
        // The annuity factor values the payments at the start; compounding carries that sum to the
        // end of the last period.
        return Operand::Real(payment * compound(rate, periods) * annuity(rate, periods));
    });
}

Operand _Compute_M_VF2(Call& call)
{
    return _Compute_M_Get3Reals(call, [](double rate, double periods, double present) {
        return Operand::Real(present * compound(rate, periods));
    });
}

Operand _Compute_M_NPER1(Call& call)
{
    return _Compute_M_Get3Reals(call, [](double rate, double payment, double present) {
        // A payment no larger than the first period's interest never reduces the debt, and the
        // divisor below would be zero or negative.
        if (payment <= present * rate)
            return NoSolution();
        // With rate 0.01, payment 20 and present 1000, interest takes 10, so log(2) / log(1.01)
        // gives about 69.7 periods.
        return Operand::Real(std::log(payment / (payment - present * rate)) / std::log(1 + rate));
    });
}

Operand _Compute_M_NPER2(Call& call)
{
    return _Compute_M_Get3Reals(call, [](double rate, double future, double present) {
        if (future <= present * rate)
            return NoSolution();
        // Growing 100 to 121 at rate 0.1 gives log(1.21) / log(1.1), which is 2 periods.
        return Operand::Real(std::log(future / present) / std::log(1 + rate));
    });
}

/// Stored sheets show the last round's value, whether it has converged or not.
Operand _Compute_M_RATE1(Call& call)
{
    constexpr int32_t kRounds = 20;
    return _Compute_M_Get3Reals(call, [](double periods, double payment, double present) {
        if (payment * present <= periods)
            return NoSolution();
        // The first guess is above zero only when the payments total more than present: 2 payments
        // of 60 on 100 start at about 0.063.
        double rate = std::pow(payment * periods / present, 1 / (periods + 1)) - 1;
        for (int32_t round = 0; round < kRounds; ++round) {
            // At zero the step below would give zero again, so the rounds could not leave it.
            if (rate <= 0)
                return NoSolution();
            // This is the balance that PMT solves for the payment, rearranged to give the next
            // rate from the last.
            rate = payment * (1 - compound(rate, -periods)) / present;
        }
        return Operand::Real(rate);
    });
}

Operand _Compute_M_RATE2(Call& call)
{
    return _Compute_M_Get3Reals(call, [](double periods, double future, double present) {
        // Growing 100 to 121 in 2 periods gives the square root of 1.21, less 1: a rate of 0.1.
        return Operand::Real(std::pow(future / present, 1 / periods) - 1);
    });
}

Operand _Compute_M_PMT(Call& call)
{
    return _Compute_M_Get3Reals(call, [](double rate, double periods, double present) {
        return Operand::Real(present * rate / (1 - compound(rate, -periods)));
    });
}
