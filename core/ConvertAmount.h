// SPDX-License-Identifier: MIT
#pragma once

#include "Currencies.h"
#include "Formatting.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sorvani {

enum class ConversionFailure {
    InvalidAmount, // the text is not an amount
    Overflow,      // a number on the way left the range of a double
};

// What the user is told of each failure, UTF-8. The error box that shows the
// overflow ends its message with a full stop ("Gleitkommaüberlauf.").
inline constexpr std::string_view InvalidAmountText = "Der eingegebene Betrag ist fehlerhaft!";
inline constexpr std::string_view OverflowText = "Gleitkommaüberlauf";

constexpr std::string_view FailureText(ConversionFailure failure)
{
    return failure == ConversionFailure::InvalidAmount ? InvalidAmountText : OverflowText;
}

// Either the result text or one of the two failures. Never an exception.
class ConversionOutcome {
public:
    ConversionOutcome(std::string text) : m_value(std::move(text)) {}
    // The text copied straight into place.
    explicit ConversionOutcome(std::string_view text) : m_value(std::in_place_type<std::string>, text) {}
    ConversionOutcome(ConversionFailure failure) : m_value(failure) {}

    bool ok() const { return std::holds_alternative<std::string>(m_value); }
    // Precondition: ok().
    const std::string &text() const { return std::get<std::string>(m_value); }
    // Precondition: !ok().
    ConversionFailure failure() const { return std::get<ConversionFailure>(m_value); }

    friend bool operator==(const ConversionOutcome &, const ConversionOutcome &) = default;

private:
    std::variant<std::string, ConversionFailure> m_value;
};

inline constexpr std::size_t MaxAmountLength = 15; // the amount field's limit

// Converts an amount typed by the user from one currency to another, always
// through the euro, and formats the result with 2 or 4 decimals followed by a
// blank and the target's code. Pure: no state, no locale, no exceptions.
//
// The amount is a byte string of at most MaxAmountLength bytes:
//   blanks* [+|-] digits* [. digits*] [(E|e) [+|-] digits+]
// with at least one character after the blanks and the sign. A ',' may stand
// where the point does, so a text with both separators has two points and is
// refused; when the amount has a ',' the result is written with ',' too. No
// thousands separators, no tabs, no trailing blanks.
//
// Arithmetic uses a 64-bit significand with round-to-nearest-even after every
// operation; the amount, the amount in euros and the result are each rounded
// to a double. Formatting rounds first to 18 significant digits, then half-up
// to the decimals, then drops trailing zeros and a bare point. From 2^120 on
// the result is written as " d.dE+dddd", whatever the decimals.
//
//   ConvertAmount("100", DEM, EUR, 4)               -> "51.1292 EUR"
//   ConvertAmount("100", DEM, EUR, 2)               -> "51.13 EUR"
//   ConvertAmount("0,01", EUR, ITL, 2)              -> "19,36 ITL"
//   ConvertAmount("12.50", EUR, EUR, 4)             -> "12.5 EUR"
//   ConvertAmount("-0,004", EUR, EUR, 2)            -> "-0 EUR"
//   ConvertAmount("2.675", EUR, EUR, 2)             -> "2.67 EUR"   (the double lies below 2.675)
//   ConvertAmount(".", EUR, EUR, 2)                 -> "0 EUR"
//   ConvertAmount("2E36", EUR, EUR, 4)              -> " 2.0E+0036 EUR"
//   ConvertAmount("1E305", EUR, ITL, 2)             -> ConversionFailure::Overflow
//   ConvertAmount("1 ", EUR, EUR, 2)                -> ConversionFailure::InvalidAmount
//   ConvertAmount("1.000,50", EUR, EUR, 2)          -> ConversionFailure::InvalidAmount
//   ConvertAmount("1234567890123456", EUR, EUR, 2)  -> ConversionFailure::InvalidAmount (16 bytes)
// More, each checked by the core's and the command line's tests, in the table
// of known conversions (tests/known-conversions/KnownConversions.h).
//
// Preconditions, asserted in debug builds: IsCurrencyIndex(source),
// IsCurrencyIndex(target), decimals is 2 or 4. Any byte string is accepted as
// the amount.
ConversionOutcome ConvertAmount(std::string_view amount, CurrencyIndex source, CurrencyIndex target, int decimals);

// The longest result text: the longest number, a blank and the code.
inline constexpr std::size_t MaxResultLength = MaxNumberLength + 1 + CurrencyCodeLength;

// The length of a result text written in place, or the failure.
class ConversionWritten {
public:
    ConversionWritten(std::size_t length) : m_length(length) {}
    ConversionWritten(ConversionFailure failure) : m_failure(failure) {}

    bool ok() const { return m_length != 0; }
    std::size_t length() const { return m_length; } // 0 after a failure
    // Precondition: !ok().
    ConversionFailure failure() const { return m_failure; }

private:
    std::size_t m_length = 0; // a result text is never empty
    ConversionFailure m_failure = ConversionFailure::InvalidAmount;
};

// ConvertAmount without an allocation, for callers that convert many amounts:
// writes the result text to the start of `out` and returns its length. After
// a failure, `out` holds nothing of use. The same preconditions.
//   ConvertAmountInto("100", DEM, EUR, 4, out) -> 11, out starts with "51.1292 EUR"
ConversionWritten ConvertAmountInto(std::string_view amount, CurrencyIndex source, CurrencyIndex target,
                                    int decimals, std::span<char, MaxResultLength> out);

} // namespace sorvani
