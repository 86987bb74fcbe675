// SPDX-License-Identifier: MIT
#pragma once

namespace sorvani {

// The quotient and the product of two doubles, rounded to 64 bits and then
// to a double: (Extended::fromDouble(a) / Extended::fromDouble(b)).toDouble()
// and the same for a * b, which every step of a conversion is.
//
// The processor's own double arithmetic rounds once, straight to a double.
// That gives the same double wherever the exact result lies inside the
// double's rounding interval by more than half a step of the 64-bit format:
// then the first rounding cannot reach the interval's edge. One product of
// significands shows whether it does; only where it does not (about once in
// 2^11 operations, at zero, infinity and the subnormals, or where the
// processor is set to round some other way) is the result computed with the
// 64-bit arithmetic. The result is the exact one either way.
double QuotientRoundedTwice(double a, double b);
double ProductRoundedTwice(double a, double b);

} // namespace sorvani
