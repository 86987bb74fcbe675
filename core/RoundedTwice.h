// SPDX-License-Identifier: MIT
#pragma once

#include "Extended.h"

#include <bit>
#include <cstdint>

namespace sorvani {

// The quotient and the product of two doubles, rounded to 64 bits and then
// to a double: (Extended::fromDouble(a) / Extended::fromDouble(b)).toDouble()
// and the same for a * b, which every step of a conversion is.
//
// The processor's own double arithmetic rounds once, straight to a double.
// That differs from rounding twice only where the first rounding lands on a
// tie between two doubles, about once in 2^11 operations, or where the
// processor is set to round some other way. So the processor's result goes on
// at once, and the exact result, computed alongside, replaces it where the
// two differ: the branch is predicted, and what follows does not wait for the
// longer exact computation. The result is the exact one either way.
double QuotientRoundedTwice(double a, double b);
double ProductRoundedTwice(double a, double b);

namespace detail {
inline double exactWhereDifferent(double quick, double exact)
{
    if (std::bit_cast<uint64_t>(quick) != std::bit_cast<uint64_t>(exact)) [[unlikely]]
        return exact;
    return quick;
}
} // namespace detail

inline double QuotientRoundedTwice(double a, double b)
{
    return detail::exactWhereDifferent(a / b, DivideToDouble(Extended::fromDouble(a), Extended::fromDouble(b)));
}

inline double ProductRoundedTwice(double a, double b)
{
    return detail::exactWhereDifferent(a * b, MultiplyToDouble(Extended::fromDouble(a), Extended::fromDouble(b)));
}

} // namespace sorvani
