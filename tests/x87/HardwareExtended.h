#pragma once

#include "Extended.h"

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64, "long double is the x87 extended format here");

// Between Extended and the x87 unit's long double, which has the same
// format: 64-bit significand with an explicit top bit, 15-bit exponent.

// Precondition: not a NaN.
sorvani::Extended fromHardware(long double value);
long double toHardware(sorvani::Extended value);

// Same number and same sign; all infinities of one sign are one value, and
// +0 and -0 differ here (the conversion prints "-0").
bool sameValue(sorvani::Extended a, sorvani::Extended b);

// The ten bytes of an x87 number, or false for the encodings that are not a
// number of the format: NaNs, and the unnormals and pseudo-denormals that
// the unit itself never produces.
bool readHardwareBytes(const unsigned char *bytes, long double &value);
