// SPDX-License-Identifier: MIT
#pragma once

#include "AmountGrammar.h"

// Roughly what a conversion must give, on any processor: the amount read
// with strtold (correctly rounded, where the converter scales by powers of
// ten step by step) and taken through the euro with the same roundings to a
// double. The two may differ in the last bits of the double, so near the
// overflow limit either outcome is accepted.
struct Expectation {
    enum class Overflow { No, Yes, Either };
    Overflow overflow = Overflow::No;
    long double result = 0; // when overflow is No: the converted value, its sign included
};

Expectation Expect(const AmountReading &amount, double sourceRate, double targetRate);

// True when `shown` may be the text of `expected` with `decimals` places: off
// by at most half a unit of the last place, plus what the last bits of a
// double and the first rounding stage (18 digits) can add.
bool FixedValueMatches(long double shown, long double expected, int decimals);

// The same for the exponent form's two significant digits.
bool ExponentValueMatches(long double shown, long double expected);
