// SPDX-License-Identifier: MIT
// libFuzzer target: the core's Extended against the x87 unit, whose long
// double is the same format with the same rounding. Each input gives two
// operands; every operation the conversion uses is done both ways and must
// agree to the bit: *, / (both ways), toDouble, toInteger, fromDouble,
// fromInteger and the comparisons; for two doubles also the quotient and the
// product rounded twice, and the everyday path to a result's digits against
// the general one.
//
// Byte 0 chooses how the operands are read from the following bytes:
//   0: two raw x87 numbers, 10 bytes each (denormals and infinities included)
//   1: two doubles, 8 bytes each
//   2: two numbers steered to the edges: a band byte, an offset byte and 8
//      significand bytes each; the bands sit where products and quotients
//      reach overflow or the denormals, where a double rounds to its limits,
//      and below 2^64 for the rounding to an integer
//   3: one raw x87 number and one double
// Missing bytes count as zero.

#include "Extended.h"
#include "HardwareExtended.h"
#include "fast/EverydayDigits.h"
#include "fast/RoundedTwice.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>

using sorvani::Extended;

namespace {

class Bytes {
public:
    Bytes(const uint8_t *data, size_t size) : m_data(data), m_size(size) {}
    void read(void *out, size_t count)
    {
        auto *bytes = static_cast<unsigned char *>(out);
        for (size_t i = 0; i < count; ++i)
            bytes[i] = m_position < m_size ? m_data[m_position++] : 0;
    }
    template <typename T>
    T next()
    {
        T value;
        read(&value, sizeof value);
        return value;
    }

private:
    const uint8_t *m_data;
    size_t m_size;
    size_t m_position = 0;
};

// Binary exponents where the arithmetic changes its behaviour.
constexpr int Bands[] = {
    0,                          // ordinary values, and 1 <= a < 2^64 for toInteger
    Extended::MaxExponent / 2,  // products reach the top of the range
    Extended::MaxExponent,      // quotients overflow
    Extended::MinExponent / 2,  // products reach the denormals
    Extended::MinExponent,      // the denormal edge itself
    Extended::MinExponent - 64, // the last denormals
    1023,                       // the double's largest values
    -1022,                      // the double's smallest normal values
    -1074,                      // the double's denormals
    63,                         // the top of toInteger's range
    -1,                         // halves for toInteger
};

bool steered(Bytes &bytes, long double &value)
{
    const uint8_t band = bytes.next<uint8_t>();
    const int8_t offset = bytes.next<int8_t>();
    const uint64_t significand = bytes.next<uint64_t>() | (uint64_t(1) << 63);
    const int exponent = Bands[band % std::size(Bands)] + offset;
    if (exponent > Extended::MaxExponent)
        return false;
    // Below the normal range the hardware keeps fewer bits: let it round.
    const long double magnitude = std::ldexp((long double)significand, exponent - 63);
    value = band & 0x80 ? -magnitude : magnitude;
    return true;
}

bool readOperand(Bytes &bytes, int mode, long double &value)
{
    switch (mode) {
    case 0: {
        unsigned char raw[10];
        bytes.read(raw, sizeof raw);
        return readHardwareBytes(raw, value);
    }
    case 1: {
        const double d = bytes.next<double>();
        value = d;
        return !std::isnan(d);
    }
    default:
        return steered(bytes, value);
    }
}

void printOperand(const char *name, long double value)
{
    unsigned char raw[10];
    std::memcpy(raw, &value, sizeof raw);
    std::fprintf(stderr, "  %s = %.21Lg  (x87 bytes", name, value);
    for (int i = 9; i >= 0; --i)
        std::fprintf(stderr, " %02X", raw[i]);
    std::fprintf(stderr, ")\n");
}

[[noreturn]] void fail(const char *what, long double a, long double b)
{
    std::fprintf(stderr, "Extended disagrees with the x87 unit: %s\n", what);
    printOperand("a", a);
    printOperand("b", b);
    std::abort();
}

void checkToDouble(Extended e, long double a, long double b, const char *what)
{
    const volatile long double h = toHardware(e);
    const double expected = (double)h;
    const double found = e.toDouble();
    if (std::memcmp(&expected, &found, sizeof expected) != 0)
        fail(what, a, b);
}

void checkOperation(Extended found, long double expected, long double a, long double b, const char *what)
{
    if (std::isnan(expected))
        return; // 0 * inf, 0 / 0, inf / inf: Extended has no NaN and the conversion never asks
    if (!sameValue(found, fromHardware(expected)))
        fail(what, a, b);
    checkToDouble(found, a, b, what);
}

// A double step of the conversion against the x87 unit's result rounded to a double.
void checkRoundedTwice(double found, long double expected, long double a, long double b, const char *what)
{
    if (std::isnan(expected))
        return;
    const double twice = (double)expected;
    if (std::memcmp(&twice, &found, sizeof twice) != 0)
        fail(what, a, b);
}

void checkDigits(double x, long double a, long double b)
{
    if (const std::optional<sorvani::Digits> everyday = sorvani::EverydayDigitsOf(x))
        if (!(*everyday == sorvani::DigitsOf(x)))
            fail("EverydayDigitsOf", a, b);
}

void checkToInteger(Extended e, long double a, long double b)
{
    const long double h = toHardware(e);
    if (!(h >= 0 && h < 18446744073709551616.0L))
        return;
    if (e.toInteger() != (uint64_t)std::nearbyint(h))
        fail("toInteger", a, b);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    Bytes bytes(data + 1, size - 1);
    const int mode = data[0] % 4;
    long double ha, hb;
    if (!readOperand(bytes, mode == 3 ? 0 : mode, ha) || !readOperand(bytes, mode == 3 ? 1 : mode, hb))
        return 0;
    const Extended a = fromHardware(ha), b = fromHardware(hb);

    // The operands read as doubles widen exactly.
    if (mode == 1 && !sameValue(Extended::fromDouble((double)ha), a))
        fail("fromDouble of a", ha, hb);
    if ((mode == 1 || mode == 3) && !sameValue(Extended::fromDouble((double)hb), b))
        fail("fromDouble of b", ha, hb);
    checkToDouble(a, ha, hb, "toDouble of a");
    checkToDouble(b, ha, hb, "toDouble of b");

    const volatile long double product = ha * hb, quotient = ha / hb, inverse = hb / ha;
    checkOperation(a * b, product, ha, hb, "a * b");
    checkOperation(a / b, quotient, ha, hb, "a / b");
    checkOperation(b / a, inverse, ha, hb, "b / a");

    if (mode == 1) {
        checkRoundedTwice(sorvani::QuotientRoundedTwice((double)ha, (double)hb), quotient, ha, hb, "QuotientRoundedTwice");
        checkRoundedTwice(sorvani::ProductRoundedTwice((double)ha, (double)hb), product, ha, hb, "ProductRoundedTwice");
        checkDigits((double)ha, ha, hb);
        checkDigits((double)hb, ha, hb);
    }

    if ((a < b) != (ha < hb) || (a > b) != (ha > hb) || (a == b) != (ha == hb) || (a <= b) != (ha <= hb))
        fail("comparison", ha, hb);
    if (!(a == a) || a < a)
        fail("comparison with itself", ha, hb);

    checkToInteger(a, ha, hb);
    if (!a.isZero() && !a.isInfinite()) {
        // The same significand below 2^64, down to halves and quarters.
        const int exponent = int((unsigned(a.binaryExponent()) + unsigned(size)) % 66) - 2;
        checkToInteger(Extended::fromParts(false, exponent, a.significand()), ha, hb);
    }

    const uint64_t integer = b.significand() >> (unsigned(size) % 64);
    if (!sameValue(Extended::fromInteger(integer), fromHardware((long double)integer)))
        fail("fromInteger", ha, hb);
    return 0;
}
