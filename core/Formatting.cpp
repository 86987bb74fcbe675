// SPDX-License-Identifier: MIT
#include "Formatting.h"

#include "DecimalDigits.h"
#include "fast/EverydayDigits.h"

#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace sorvani {
namespace {

constexpr int DigitCount = 18;
constexpr uint64_t TenTo18 = 1'000'000'000'000'000'000;

constexpr auto PowersOfTenUpTo17 = [] {
    std::array<uint64_t, DigitCount> powers{};
    uint64_t power = 1;
    for (uint64_t &entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

constexpr char DigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// Writes value < 10^19 as exactly 19 digits.
void writeNineteenDigits(char *out, uint64_t value)
{
    const bool lead = value >= TenTo18;
    out[0] = char('0' + lead);
    const uint64_t rest = value - (lead ? TenTo18 : 0);
    // Two independent 9-digit halves, two digits a step: short dependent chains.
    uint32_t high = uint32_t(rest / 1'000'000'000), low = uint32_t(rest % 1'000'000'000);
    char *digits = out + 1;
    for (int i = DigitCount / 2 - 2; i >= 1; i -= 2, high /= 100, low /= 100) {
        std::memcpy(&digits[i], &DigitPairs[2 * (high % 100)], 2);
        std::memcpy(&digits[i + DigitCount / 2], &DigitPairs[2 * (low % 100)], 2);
    }
    digits[0] = char('0' + high);
    digits[DigitCount / 2] = char('0' + low);
}

// The fixed-point text after the sign, at `out`.
void writeFixed(NumberText &text, std::size_t start, Digits digits, int decimals, char point)
{
    const int integerDigits = digits.exponent + 1;
    const int kept = integerDigits + decimals; // digits kept after the lead digit
    // The second stage, half-up: adding half a unit of the last kept digit
    // carries exactly as rounding the digit string up would. The digits below
    // it change too, but none of them is written.
    uint64_t value = digits.value;
    if (kept < DigitCount)
        value += 5 * PowersOfTenUpTo17[DigitCount - 1 - kept];

    // The lead digit, the 18 digits and zeros for the places beyond them.
    char all[1 + DigitCount + LargestFixedExponent + 1 + MaxDecimals];
    writeNineteenDigits(all, value);
    std::memset(all + 1 + DigitCount, '0', sizeof all - 1 - DigitCount);

    const int skipLead = all[0] == '0';
    const int integerLength = 1 + integerDigits - skipLead;
    char *out = text.chars.data() + start;
    std::memcpy(out, all + skipLead, 1 + LargestFixedExponent + 1); // the longest integer part; the rest is overwritten
    out[integerLength] = point;
    std::memcpy(out + integerLength + 1, all + 1 + integerDigits, MaxDecimals);

    // Trailing zeros of the decimals, and then the point, are trimmed.
    const char *fraction = out + integerLength + 1;
    unsigned nonZero = 0;
    for (int i = 0; i < MaxDecimals; ++i)
        nonZero |= unsigned(fraction[i] != '0') << i;
    const int keptDecimals = std::bit_width(nonZero & ((1u << decimals) - 1));
    text.length = start + std::size_t(integerLength + 1 + decimals);
    text.trimmedLength = start + std::size_t(integerLength + (keptDecimals > 0 ? 1 + keptDecimals : 0));
}

// " 2.0E+0036": two significant digits, the second rounded half-up.
void writeExponentForm(NumberText &text, std::size_t start, Digits digits, char point)
{
    char all[1 + DigitCount];
    writeNineteenDigits(all, digits.value);
    const bool lead = all[0] != '0';
    char first = all[1 - lead];
    char second = all[2 - lead];
    const char next = all[3 - lead];
    int exponent = digits.exponent + (lead ? 1 : 0);
    if (next >= '5' && ++second > '9') {
        second = '0';
        if (++first > '9') {
            first = '1';
            ++exponent;
        }
    }
    char *out = text.chars.data() + start;
    const char form[] = {first, point, second, 'E', '+', char('0' + exponent / 1000 % 10),
                         char('0' + exponent / 100 % 10), char('0' + exponent / 10 % 10), char('0' + exponent % 10)};
    std::memcpy(out, form, sizeof form);
    text.length = text.trimmedLength = start + sizeof form;
}

} // namespace

NumberText FormatNumberText(double x, int decimals, char point)
{
    assert(decimals >= 0 && decimals <= MaxDecimals);
    const std::optional<Digits> everyday = EverydayDigitsOf(x);
    const Digits digits = everyday ? *everyday : DigitsOf(x);
    NumberText text;
    text.exponentForm = digits.exponent > LargestFixedExponent;
    // '-' for any negative value, also -0; the exponent form puts a blank in its place.
    text.chars[0] = std::signbit(x) ? '-' : ' ';
    const std::size_t start = std::signbit(x) || text.exponentForm;
    if (text.exponentForm) [[unlikely]]
        writeExponentForm(text, start, digits, point);
    else
        writeFixed(text, start, digits, decimals, point);
    assert(text.length <= MaxNumberLength);
    return text;
}

std::string FormatNumber(double x, int decimals)
{
    return std::string(FormatNumberText(x, decimals).view());
}

} // namespace sorvani
