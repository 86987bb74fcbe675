// SPDX-License-Identifier: MIT
#pragma once

#include "Extended.h"

#include <cfloat>
#include <compare>

static_assert(LDBL_MANT_DIG == 64, "long double is the x87 extended format here");

// Between Extended and the x87 unit's long double, which has the same
// format: 64-bit significand with an explicit top bit, 15-bit exponent.

// Precondition: not a NaN.
sorvani::Extended fromHardware(long double value);
long double toHardware(sorvani::Extended value);

namespace sorvani {

// The order of the real numbers, as the x87 unit compares: -0 and +0 are
// equal, and each infinity lies beyond every finite value of its sign. Only
// the checks against the hardware compare; the conversion never does.
std::partial_ordering operator<=>(Extended a, Extended b);
inline bool operator==(Extended a, Extended b) { return (a <=> b) == 0; }

} // namespace sorvani

// Same number and same sign; all infinities of one sign are one value, and
// +0 and -0 differ here (the conversion prints "-0").
bool sameValue(sorvani::Extended a, sorvani::Extended b);

// The ten bytes of an x87 number, or false for the encodings that are not a
// number of the format: NaNs, and the unnormals and pseudo-denormals that
// the unit itself never produces.
bool readHardwareBytes(const unsigned char *bytes, long double &value);
