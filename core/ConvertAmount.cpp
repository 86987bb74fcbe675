// SPDX-License-Identifier: MIT
#include "ConvertAmount.h"

#include "Extended.h"
#include "Formatting.h"
#include "PowersOfTen.h"
#include "fast/RoundedTwice.h"

#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

namespace sorvani {
namespace {

// An amount as typed: (-1)^negative * digits * 10^exponent.
struct Amount {
    bool negative = false;
    bool withComma = false; // the result is written with a comma too
    uint64_t digits = 0;
    int64_t exponent = 0;
};

constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the amount grammar of ConvertAmount.h. Either separator is accepted
// where the point stands, so a text with both has two points, which the
// grammar refuses; the text itself is never rewritten.
std::optional<Amount> parseAmount(std::string_view text)
{
    if (text.empty() || text.size() > MaxAmountLength)
        return std::nullopt;
    auto isPoint = [](char c) { return c == '.' || c == ','; };
    Amount amount;
    std::size_t i = 0;
    const std::size_t end = text.size();

    while (i < end && text[i] == ' ')
        ++i;
    if (i < end && (text[i] == '+' || text[i] == '-'))
        amount.negative = text[i++] == '-';
    if (i == end)
        return std::nullopt;

    // At most MaxAmountLength characters, so the digits fit and the exponent cannot overflow.
    static_assert(MaxAmountLength <= 19, "every digit string of an amount fits 64 bits");
    int64_t decimals = 0;
    for (; i < end && isDigit(text[i]); ++i)
        amount.digits = amount.digits * 10 + uint64_t(text[i] - '0');
    if (i < end && isPoint(text[i])) {
        amount.withComma = text[i] == ',';
        for (++i; i < end && isDigit(text[i]); ++i, ++decimals)
            amount.digits = amount.digits * 10 + uint64_t(text[i] - '0');
    }
    if (i < end && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-'))
            negativeExponent = text[i++] == '-';
        if (i == end || !isDigit(text[i]))
            return std::nullopt;
        int64_t written = 0;
        for (; i < end && isDigit(text[i]); ++i)
            written = written * 10 + (text[i] - '0');
        amount.exponent = negativeExponent ? -written : written;
    }
    if (i != end)
        return std::nullopt;
    amount.exponent -= decimals;
    return amount;
}

// 10^0 ... 10^22, every power of ten a double holds exactly.
constexpr auto ExactPowersOfTen = [] {
    std::array<double, 23> powers{};
    double power = 1;
    for (double &entry : powers) {
        entry = power;
        power *= 10;
    }
    return powers;
}();

// The amount as a double, or nullopt on overflow.
std::optional<double> valueOf(const Amount &amount)
{
    double value;
    if (amount.exponent < 0 && amount.exponent >= -int64_t(ExactPowersOfTen.size() - 1)) {
        // Decimals without an exponent, as almost every amount is: one step,
        // and both the digits (at most 15) and the power are exact doubles.
        static_assert(MaxAmountLength <= 15, "every digit string of an amount is an exact double");
        value = QuotientRoundedTwice(double(amount.digits), ExactPowersOfTen[std::size_t(-amount.exponent)]);
    } else {
        Extended magnitude = Extended::fromInteger(amount.digits);
        if (amount.digits != 0 && amount.exponent != 0) {
            magnitude = amount.exponent >= 0 ? MultiplyByPowerOfTen(magnitude, uint64_t(amount.exponent))
                                             : DivideByPowerOfTen(magnitude, uint64_t(-amount.exponent));
        }
        value = magnitude.toDouble();
    }
    if (std::isinf(value))
        return std::nullopt;
    return amount.negative ? -value : value;
}

// Every intermediate is rounded to 64 bits first and then to a double, as
// ConvertAmount.h specifies: both roundings matter for the last digit, and
// the table of known conversions in the tests holds results that depend on it.
// The euro's rate is exactly 1, and dividing or multiplying by 1 and rounding
// gives the same double back: that step is left out.
std::optional<double> throughEuro(double value, CurrencyIndex source, CurrencyIndex target)
{
    static_assert(RatesPerEuro[EUR] == 1.0);
    double euros = value;
    if (source != EUR) {
        euros = QuotientRoundedTwice(value, RatesPerEuro[source]);
        if (std::isinf(euros))
            return std::nullopt;
    }
    if (target == EUR)
        return euros;
    const double result = ProductRoundedTwice(euros, RatesPerEuro[target]);
    if (std::isinf(result))
        return std::nullopt;
    return result;
}

} // namespace

ConversionWritten ConvertAmountInto(std::string_view amount, CurrencyIndex source, CurrencyIndex target,
                                    int decimals, std::span<char, MaxResultLength> out)
{
    assert(IsCurrencyIndex(source) && IsCurrencyIndex(target));
    assert(decimals == 2 || decimals == 4);
    const std::optional<Amount> parsed = parseAmount(amount);
    if (!parsed)
        return ConversionFailure::InvalidAmount;
    const std::optional<double> value = valueOf(*parsed);
    if (!value)
        return ConversionFailure::Overflow;
    const std::optional<double> result = throughEuro(*value, source, target);
    if (!result)
        return ConversionFailure::Overflow;

    const NumberText number = FormatNumberText(*result, decimals, parsed->withComma ? ',' : '.');
    // A copy of a fixed size, then the code at the end of the number.
    static_assert(NumberText::Room >= MaxResultLength && MaxResultLength >= MaxNumberLength + 1 + CurrencyCodeLength);
    std::memcpy(out.data(), number.chars.data(), MaxNumberLength);
    char *end = out.data() + number.trimmedLength;
    *end = ' ';
    std::memcpy(end + 1, CurrencyCode(target).data(), CurrencyCodeLength);
    return number.trimmedLength + 1 + CurrencyCodeLength;
}

ConversionOutcome ConvertAmount(std::string_view amount, CurrencyIndex source, CurrencyIndex target, int decimals)
{
    std::array<char, MaxResultLength> text;
    const ConversionWritten written = ConvertAmountInto(amount, source, target, decimals, text);
    if (!written.ok())
        return written.failure();
    return ConversionOutcome(std::string_view(text.data(), written.length()));
}

} // namespace sorvani
