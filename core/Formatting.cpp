#include "Formatting.h"

#include "Extended.h"
#include "PowersOfTen.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace sorvani {
namespace {

constexpr int DigitCount = 18;
constexpr uint64_t TenTo18 = 1'000'000'000'000'000'000;

// |x| as a lead digit (0 or 1) and 18 more digits, with the decimal exponent
// of the first of the 18: the first formatting stage, rounding to nearest.
struct Digits {
    char lead = '0';
    std::array<char, DigitCount> d{}; // d[0] is the first of the 18
    int exponent = 0;
};

constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

Digits digitsOf(double x)
{
    Extended a = Extended::fromDouble(x).abs();
    Digits digits;
    if (!(std::fabs(x) < 10)) { // exact: widening a double changes nothing
        // Scale into [1, 16) by powers of ten that never overshoot:
        // 19728 / 65536 lies just below log10(2).
        for (;;) {
            const int powerOfTen = int((int64_t(a.binaryExponent()) * 19728) >> 16);
            if (powerOfTen == 0)
                break;
            a = DivideByPowerOfTen(a, uint64_t(powerOfTen));
            digits.exponent += powerOfTen;
        }
    }
    uint64_t b = (a * PowerOfTenStep(17)).toInteger();
    if (b >= TenTo18) {
        digits.lead = '1';
        b -= TenTo18;
    }
    // Two independent 9-digit halves, two digits a step: short dependent chains.
    uint32_t high = uint32_t(b / 1'000'000'000), low = uint32_t(b % 1'000'000'000);
    for (int i = DigitCount / 2 - 2; i >= 1; i -= 2, high /= 100, low /= 100) {
        std::memcpy(&digits.d[i], &DigitPairs[2 * (high % 100)], 2);
        std::memcpy(&digits.d[i + DigitCount / 2], &DigitPairs[2 * (low % 100)], 2);
    }
    digits.d[0] = char('0' + high);
    digits.d[DigitCount / 2] = char('0' + low);
    return digits;
}

void appendFixed(NumberText &out, Digits &digits, int decimals)
{
    const int integerDigits = digits.exponent + 1;
    const int last = integerDigits + decimals; // digits kept, counting from d[0]
    if (last < DigitCount && digits.d[last] >= '5') {
        int i = last - 1;
        for (; i >= 0 && digits.d[i] == '9'; --i)
            digits.d[i] = '0';
        if (i >= 0)
            ++digits.d[i];
        else
            ++digits.lead;
    }
    auto digit = [&](int i) { return i < DigitCount ? digits.d[i] : '0'; };
    if (digits.lead != '0')
        out.push_back(digits.lead);
    for (int i = 0; i < integerDigits; ++i)
        out.push_back(digit(i));
    out.push_back('.');
    for (int i = integerDigits; i < last; ++i)
        out.push_back(digit(i));
}

// " 2.0E+0036": two significant digits, the second rounded half-up.
void appendExponentForm(NumberText &out, const Digits &digits)
{
    const bool lead = digits.lead != '0';
    char first = lead ? digits.lead : digits.d[0];
    char second = lead ? digits.d[0] : digits.d[1];
    const char next = lead ? digits.d[1] : digits.d[2];
    int exponent = digits.exponent + (lead ? 1 : 0);
    if (next >= '5' && ++second > '9') {
        second = '0';
        if (++first > '9') {
            first = '1';
            ++exponent;
        }
    }
    out.push_back(first);
    out.push_back('.');
    out.push_back(second);
    out.push_back('E');
    out.push_back('+');
    for (int divisor = 1000; divisor >= 1; divisor /= 10)
        out.push_back(char('0' + exponent / divisor % 10));
}

} // namespace

NumberText FormatNumberText(double x, int decimals)
{
    assert(decimals >= 0 && decimals <= MaxDecimals);
    Digits digits = digitsOf(x);
    NumberText text;
    text.exponentForm = digits.exponent > LargestFixedExponent;
    if (std::signbit(x))
        text.push_back('-');
    else if (text.exponentForm)
        text.push_back(' ');
    if (text.exponentForm)
        appendExponentForm(text, digits);
    else
        appendFixed(text, digits, decimals);
    return text;
}

std::string_view TrimFixed(std::string_view number, bool exponentForm)
{
    if (exponentForm)
        return number;
    while (number.ends_with('0'))
        number.remove_suffix(1);
    if (number.ends_with('.'))
        number.remove_suffix(1);
    return number;
}

std::string FormatNumber(double x, int decimals)
{
    return std::string(FormatNumberText(x, decimals).view());
}

} // namespace sorvani
