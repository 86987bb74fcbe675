// SPDX-License-Identifier: MIT
#include "DecimalDigits.h"

#include "Extended.h"
#include "PowersOfTen.h"

#include <cmath>

namespace sorvani {

// Divides |x| by powers of ten until PowerOfTenBelow returns 0, adding each to the exponent, then
// reads the digits off as one integer.
Digits DigitsOf(double x)
{
    Extended a = Extended::fromDouble(x).abs();
    Digits digits;
    // Small values are not scaled up: 0.5 gives value 5 * 10^16 with exponent 0.
    if (!(std::fabs(x) < 10)) { // exact: widening a double changes nothing
        for (;;) {
            const int powerOfTen = PowerOfTenBelow(a.binaryExponent());
            if (powerOfTen == 0)
                break;
            a = DivideByPowerOfTen(a, uint64_t(powerOfTen));
            digits.exponent += powerOfTen;
        }
    }
    digits.value = (a * PowerOfTenStep(17)).toInteger();
    return digits;
}

} // namespace sorvani
