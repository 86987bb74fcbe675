// SPDX-License-Identifier: MIT
#include "ReferenceConversion.h"

#ifdef SORVANI_HAVE_X87_REFERENCE

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// Recomputes a conversion in long double arithmetic, giving the text or the overflow that the
// converter's outcome must equal. The digits become an integer, which is scaled by the decimal
// exponent and taken through the euro with a rounding to double after each step; the last double
// is then turned into text. Scaling and formatting share one table of powers, built on first use.
// Since the texts are compared exactly, the order of operations and roundings is part of the
// result.
static_assert(LDBL_MANT_DIG == 64, "long double is the x87 extended format");

namespace {

using sorvani::RatesPerEuro;

// 10^n rounded to 64 bits: strtold rounds the exact power correctly. 10^5120
// and beyond exceed the format and come back infinite.
long double exactPower(unsigned long long n)
{
    return std::strtold(("1e" + std::to_string(n)).c_str(), nullptr);
}

struct Powers {
    long double small[32];
    long double thirtyTwos[16];  // 10^(32 j)
    long double fiveTwelves[11]; // 10^(512 q); the last is infinite
    Powers()
    {
        for (unsigned n = 0; n < 32; ++n)
            small[n] = exactPower(n);
        for (unsigned j = 0; j < 16; ++j)
            thirtyTwos[j] = exactPower(32 * j);
        for (unsigned q = 0; q < 11; ++q)
            fiveTwelves[q] = exactPower(512 * q);
    }
};

const Powers &powers()
{
    static const Powers table;
    return table;
}

// Multiplies or divides by 10^n in the three steps that PowersOfTen.h describes.
long double scale(long double value, unsigned long long n, bool multiply)
{
    auto step = [&](long double power) { value = multiply ? value * power : value / power; };
    // n = 1000 splits into 8 + 32 * 15 + 512 * 1, so the factors are 10^8, 10^480 and 10^512; each
    // step rounds, so their order matters.
    step(powers().small[n % 32]);
    if (const unsigned long long j = (n / 32) % 16; j != 0)
        step(powers().thirtyTwos[j]);
    if (const unsigned long long q = n / 512; q != 0)
        step(powers().fiveTwelves[q < 10 ? q : 10]);
    return value;
}

std::string formatted(double x, int decimals)
{
    std::string text = std::signbit(x) ? "-" : "";
    long double a = std::fabs((long double)x);
    int k = 0;
    if (!(a < 10)) {
        for (;;) {
            // The factor lies just below log10(2), so k1 does not overshoot the decimal exponent.
            // The loop ends once a < 16, not 10: 1000 has ilogb 9, giving k1 = 2 and a = 10, whose
            // ilogb 3 gives 0.
            const int k1 = std::ilogb(a) * 19728 / 65536;
            if (k1 == 0)
                break;
            a = scale(a, unsigned(k1), false);
            k += k1;
        }
    }
    const long double scaled = a * powers().small[17];
    uint64_t b = uint64_t(std::nearbyint(scaled));
    char lead = '0';
    // As a may reach almost 16, there can be a 19th digit, and it can only be 1; `lead` takes it
    // and D keeps the 18 after it.
    if (b >= 1'000'000'000'000'000'000ULL) {
        lead = '1';
        b -= 1'000'000'000'000'000'000ULL;
    }
    char D[19]; // D[1] .. D[18]
    for (int i = 18; i >= 1; --i, b /= 10)
        D[i] = char('0' + b % 10);

    // k passes 35 exactly at 2^120: ilogb 120 gives 36, while just below it 119 gives 35 and
    // leaves a near 13.3.
    if (k > 35) {
        char first = lead == '1' ? '1' : D[1];
        char second = lead == '1' ? D[1] : D[2];
        const char next = lead == '1' ? D[2] : D[3];
        int exponent = lead == '1' ? k + 1 : k;
        if (next >= '5' && ++second > '9') {
            second = '0';
            if (++first > '9') {
                first = '1';
                ++exponent;
            }
        }
        if (text.empty())
            text = " ";
        char tail[16];
        std::snprintf(tail, sizeof tail, "%c.%cE+%04d", first, second, exponent);
        return text + tail;
    }

    const int I = k + 1, N = I + decimals;
    // 9.99996 with 4 decimals has N = 5 and D[6] = '6': all five nines turn to '0' and lead
    // becomes '1', giving 10. From N = 18 on no digit is left to round by.
    if (N < 18 && D[N + 1] >= '5') {
        int j = N;
        for (; j >= 1 && D[j] == '9'; --j)
            D[j] = '0';
        if (j >= 1)
            ++D[j];
        else
            ++lead;
    }
    auto digit = [&](int i) { return i <= 18 ? D[i] : '0'; };
    if (lead != '0')
        text += lead;
    for (int i = 1; i <= I; ++i)
        text += digit(i);
    text += '.';
    for (int i = I + 1; i <= N; ++i)
        text += digit(i);
    // The point appended above stops this loop, so zeros of the integer part stay.
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text;
}

} // namespace

sorvani::ConversionOutcome ReferenceConversion(const AmountReading &amount, int source, int target, int decimals)
{
    uint64_t m = 0;
    for (char c : amount.digits)
        m = m * 10 + uint64_t(c - '0');
    long double magnitude = (long double)m;
    // Zero skips the scaling, because 0 times the table's infinite power would be NaN.
    if (m != 0 && amount.exponent > 0)
        magnitude = scale(magnitude, (unsigned long long)amount.exponent, true);
    else if (m != 0 && amount.exponent < 0)
        magnitude = scale(magnitude, 0ULL - (unsigned long long)amount.exponent, false);
    const double value = double(amount.negative ? -magnitude : magnitude);
    // Tested after each rounding, so an amount beyond the double's range fails even if the
    // division by the rate would bring it back.
    if (std::isinf(value))
        return sorvani::ConversionFailure::Overflow;
    const double euros = double((long double)value / RatesPerEuro[source]);
    if (std::isinf(euros))
        return sorvani::ConversionFailure::Overflow;
    const double result = double((long double)euros * RatesPerEuro[target]);
    if (std::isinf(result))
        return sorvani::ConversionFailure::Overflow;

    std::string text = formatted(result, decimals);
    if (amount.comma) {
        for (char &c : text) {
            if (c == '.')
                c = ',';
        }
    }
    return text + " " + std::string(sorvani::CurrencyCode(target));
}

#endif
