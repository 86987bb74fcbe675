#include "Formatting.h"

#include "Extended.h"
#include "PowersOfTen.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace sorvani {
namespace {

constexpr int DigitCount = 18;
constexpr uint64_t TenTo18 = 1'000'000'000'000'000'000;
constexpr int LargestFixedExponent = 35; // from 2^120 on the exponent form is used

// |x| as a lead digit (0 or 1) and 18 more digits, with the decimal exponent
// of the first of the 18: the first formatting stage, rounding to nearest.
struct Digits {
    char lead = '0';
    std::array<char, DigitCount> d{}; // d[0] is the first of the 18
    int exponent = 0;
};

Digits digitsOf(double x)
{
    Extended a = Extended::fromDouble(x).abs();
    Digits digits;
    if (!(a < Extended::fromInteger(10))) {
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
    for (int i = DigitCount - 1; i >= 0; --i, b /= 10)
        digits.d[i] = char('0' + b % 10);
    return digits;
}

void appendFixed(std::string &out, Digits digits, int decimals)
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
        out += digits.lead;
    for (int i = 0; i < integerDigits; ++i)
        out += digit(i);
    out += '.';
    for (int i = integerDigits; i < last; ++i)
        out += digit(i);

}

// " 2.0E+0036": two significant digits, the second rounded half-up.
void appendExponentForm(std::string &out, const Digits &digits)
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
    out += first;
    out += '.';
    out += second;
    out += "E+";
    for (int divisor = 1000; divisor >= 1; divisor /= 10)
        out += char('0' + exponent / divisor % 10);
}

} // namespace

std::string FormatNumber(double x, int decimals)
{
    const Digits digits = digitsOf(x);
    std::string out;
    out.reserve(48);
    const bool exponentForm = digits.exponent > LargestFixedExponent;
    if (std::signbit(x))
        out += '-';
    else if (exponentForm)
        out += ' ';
    if (exponentForm)
        appendExponentForm(out, digits);
    else
        appendFixed(out, digits, decimals);
    return out;
}

void TrimFixed(std::string &text)
{
    if (text.find('E') != std::string::npos)
        return;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
}

} // namespace sorvani
