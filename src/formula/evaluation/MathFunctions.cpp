// A function of one number answers in its argument's kind: a long gives a long, and an empty cell an empty value.
#include "formula/evaluation/Handlers.h"
#include "platform/base/Saturate.h"
#include "system/services/VSystem.h"

#include <cmath>

namespace {

/// The function's value at the argument, unless the argument is a fault or lies outside the function's domain.
template <class Function>
Operand Apply(Operand x, Function function, bool (*isOutside)(double) = nullptr)
{
    // A fault must leave before GetReal, which would read its syntax flag as a number.
    if (x.IsFault())
        return x;
    // An empty argument reads as 0 in this test.
    if (isOutside && isOutside(x.GetReal()))
        return Operand::Fault(kRuntimeOutOfDomain);
    // WithReal brings the result back to the argument's kind, so the square root of a long 10 is
    // the long 3.
    return x.WithReal(function(x.GetReal()));
}

} // namespace

Operand _Compute_M_Random(Call& call)
{
    // Results are multiples of 1/65536.
    constexpr int32_t kSteps = 65536;
    if (const int32_t count = call._Compute_PopArgsCount(0, 0); count < 0)
        return Call::CountFault(count);
    return Operand::Real(static_cast<double>(VSystem::Random(0, kSteps)) / kSteps);
}

/// Halves go away from zero.
Operand _Compute_M_Round(Call& call)
{
    if (const int32_t count = call._Compute_PopArgsCount(2, 2); count < 0)
        return Call::CountFault(count);
    // Both arguments are popped as they lie, and only then are their cells read, the number's
    // first.
    Operand number = call.Pop();
    if (number.IsFault())
        return number;
    Operand digits = call.Pop();
    if (digits.IsFault())
        return digits;
    call._Compute_Cell(number);
    if (number.IsFault())
        return number;
    call._Compute_Cell(digits);
    // Only reals are accepted, so a long or an empty cell is a fault. If both arguments are bad,
    // the number's fault is returned.
    number = Call::Accept(std::move(number), kValueReal);
    if (number.IsFault())
        return number;
    digits = Call::Accept(std::move(digits), kValueReal);
    if (digits.IsFault())
        return digits;
    const double x = number.GetReal();
    // The 16-bit limit keeps std::abs from overflowing and bounds the loop below.
    const int32_t places = Saturate<int16_t>(digits.GetReal());

    // The factor is a positive power of ten even for negative places, because 100 is exact in a
    // double and 0.01 is not.
    double factor = 1;
    for (int32_t i = std::abs(places); i > 0; --i)
        factor *= 10;
    // With 2 places, 2.375 becomes 237.5, then 238, then 2.38. With -2 places, 1250 becomes 12.5,
    // then 13, then 1300.
    return Operand::Real(places >= 0 ? std::round(x * factor) / factor : std::round(x / factor) * factor);
}

Operand _Compute_M_Abs(Call& call)
{
    return Apply(call.PopOnlyValue(kValueReal, kValueLong, kValueEmpty), [](double x) { return std::abs(x); });
}

// Zero is inside the domain. An empty cell is not accepted, unlike in the trigonometric functions.
Operand _Compute_M_SquareRoot(Call& call)
{
    return Apply(
        call.PopOnlyValue(kValueReal, kValueLong), [](double x) { return std::sqrt(x); },
        [](double x) { return x < 0; });
}

// The natural logarithm; zero is outside too, as its logarithm is infinite.
Operand _Compute_M_Log(Call& call)
{
    return Apply(
        call.PopOnlyValue(kValueReal, kValueLong), [](double x) { return std::log(x); },
        [](double x) { return x <= 0; });
}

// A long 1 gives the long 2, cut from 2.718.
Operand _Compute_M_Exp(Call& call)
{
    return Apply(call.PopOnlyValue(kValueReal, kValueLong), [](double x) { return std::exp(x); });
}

// Angles are in radians, and a long is not accepted.
Operand _Compute_M_Sin(Call& call)
{
    return Apply(call.PopOnlyValue(kValueReal, kValueEmpty), [](double x) { return std::sin(x); });
}

// An empty cell stays empty, although the cosine of 0 is 1.
Operand _Compute_M_Cos(Call& call)
{
    return Apply(call.PopOnlyValue(kValueReal, kValueEmpty), [](double x) { return std::cos(x); });
}

// No domain test is needed, as no double is exactly an odd multiple of a quarter turn.
Operand _Compute_M_Tan(Call& call)
{
    return Apply(call.PopOnlyValue(kValueReal, kValueEmpty), [](double x) { return std::tan(x); });
}

// The bounds -1 and 1 themselves are allowed.
Operand _Compute_M_Asin(Call& call)
{
    return Apply(
        call.PopOnlyValue(kValueReal, kValueEmpty), [](double x) { return std::asin(x); },
        [](double x) { return std::abs(x) > 1; });
}

Operand _Compute_M_Acos(Call& call)
{
    return Apply(
        call.PopOnlyValue(kValueReal, kValueEmpty), [](double x) { return std::acos(x); },
        [](double x) { return std::abs(x) > 1; });
}

// Every real has an arc tangent, so there is no domain test.
Operand _Compute_M_Atan(Call& call)
{
    return Apply(call.PopOnlyValue(kValueReal, kValueEmpty), [](double x) { return std::atan(x); });
}
