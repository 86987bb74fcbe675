// SPDX-License-Identifier: MIT
#include "ExpectedValue.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Relative width of the band around the double's limit in which the last
// bits decide between a result and the overflow.
constexpr long double Band = 1e-12L;

Expectation::Overflow classify(long double magnitude)
{
    if (!(magnitude < (long double)DBL_MAX * (1 + Band)))
        return Expectation::Overflow::Yes;
    if (magnitude > (long double)DBL_MAX * (1 - Band))
        return Expectation::Overflow::Either;
    return Expectation::Overflow::No;
}

long double magnitudeOf(const AmountReading &amount)
{
    if (amount.digits.find_first_not_of('0') == std::string::npos)
        return 0;
    const std::string scientific = amount.digits + "e" + std::to_string(amount.exponent);
    return std::strtold(scientific.c_str(), nullptr); // HUGE_VALL or 0 beyond the range
}

} // namespace

Expectation Expect(const AmountReading &amount, double sourceRate, double targetRate)
{
    Expectation expectation;
    const long double value = magnitudeOf(amount);
    if ((expectation.overflow = classify(value)) != Expectation::Overflow::No)
        return expectation;
    const long double euros = (long double)(double)value / sourceRate;
    if ((expectation.overflow = classify(euros)) != Expectation::Overflow::No)
        return expectation;
    const long double target = (long double)(double)euros * targetRate;
    if ((expectation.overflow = classify(target)) != Expectation::Overflow::No)
        return expectation;
    const long double result = (double)target;
    expectation.result = amount.negative ? -result : result;
    return expectation;
}

bool FixedValueMatches(long double shown, long double expected, int decimals)
{
    const long double halfUnit = 0.5L * std::pow(10.0L, -decimals);
    const long double tolerance = halfUnit * (1 + 1e-9L) + std::fabs(expected) * 1e-13L + 1e-16L;
    return std::fabs(shown - std::fabs(expected)) <= tolerance;
}

bool ExponentValueMatches(long double shown, long double expected)
{
    // The second digit is rounded half-up: at most 5 % off the first digit's place.
    return std::fabs(shown - std::fabs(expected)) <= std::fabs(expected) * 0.0500001L;
}
