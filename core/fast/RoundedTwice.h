// SPDX-License-Identifier: MIT
#pragma once

namespace sorvani {

// Same result as (Extended::fromDouble(a) / Extended::fromDouble(b)).toDouble()
// and the same for a * b; held by tests/core/RoundedTwiceTest.cpp and the
// fuzzer fuzz/extended.
//
// Every step of a conversion from the amount to the result is one of these.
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
