#include "ConvertAmount.h"

#include "Extended.h"
#include "Formatting.h"
#include "PowersOfTen.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>

namespace sorvani {
namespace {

// An amount as typed: (-1)^negative * digits * 10^exponent.
struct Amount {
    bool negative = false;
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

// The amount as a double, or nullopt on overflow.
std::optional<double> valueOf(const Amount &amount)
{
    Extended magnitude = Extended::fromInteger(amount.digits);
    if (amount.digits != 0 && amount.exponent != 0) {
        magnitude = amount.exponent >= 0
            ? MultiplyByPowerOfTen(magnitude, uint64_t(amount.exponent))
            : DivideByPowerOfTen(magnitude, uint64_t(-amount.exponent));
    }
    const double value = (amount.negative ? -magnitude : magnitude).toDouble();
    if (std::isinf(value))
        return std::nullopt;
    return value;
}

// Every intermediate is rounded to 64 bits first and then to a double, as
// ConvertAmount.h specifies: both roundings matter for the last digit, and
// the table of known conversions in the tests holds results that depend on it.
std::optional<double> throughEuro(double value, CurrencyIndex source, CurrencyIndex target)
{
    const double euros = (Extended::fromDouble(value) / Extended::fromDouble(RatesPerEuro[source])).toDouble();
    if (std::isinf(euros))
        return std::nullopt;
    const double result = (Extended::fromDouble(euros) * Extended::fromDouble(RatesPerEuro[target])).toDouble();
    if (std::isinf(result))
        return std::nullopt;
    return result;
}

std::string resultText(double x, int decimals, bool withComma, CurrencyIndex target)
{
    const NumberText number = FormatNumberText(x, decimals);
    const std::string_view kept = TrimFixed(number.view(), number.exponentForm);
    std::string text;
    text.reserve(kept.size() + 1 + CurrencyCodeLength);
    text.append(kept);
    if (withComma)
        std::replace(text.begin(), text.end(), '.', ',');
    text += ' ';
    text += CurrencyCode(target);
    return text;
}

} // namespace

ConversionOutcome ConvertAmount(std::string_view amount, CurrencyIndex source, CurrencyIndex target, int decimals)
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
    const bool withComma = amount.find(',') != std::string_view::npos;
    return resultText(*result, decimals, withComma, target);
}

} // namespace sorvani
