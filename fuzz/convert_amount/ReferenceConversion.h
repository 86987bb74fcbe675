// SPDX-License-Identifier: MIT
#pragma once

#include "AmountGrammar.h"
#include "ConvertAmount.h"

// The conversion once more, step by step as ConvertAmount.h and Formatting.h
// describe it, on the x87 unit itself: long double there is the
// 64-bit-significand format with round-to-nearest-even, so every operation
// the description names is one hardware operation and the result text must
// match the converter's to the character. Only where long double is that format.
#if defined(__x86_64__) || defined(__i386__)
#define SORVANI_HAVE_X87_REFERENCE 1

sorvani::ConversionOutcome ReferenceConversion(const AmountReading &amount, int source, int target, int decimals);
#endif
