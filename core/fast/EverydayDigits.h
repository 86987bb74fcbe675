// SPDX-License-Identifier: MIT
#pragma once

#include "DecimalDigits.h"

#include <optional>

namespace sorvani {

// Same result as DigitsOf(x) where it gives one; held by
// tests/core/DecimalDigitsTest.cpp and the fuzzer fuzz/extended.
//
// For the doubles of everyday results, from 2^-16 up to the point where one
// division by 10^n (n < 32) brings the value below 16: the same steps
// (ExactSteps.h), chained without the loop and without the operations' cases
// for zero and infinity; nullopt for every other double.
std::optional<Digits> EverydayDigitsOf(double x);

} // namespace sorvani
