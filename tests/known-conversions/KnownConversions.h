// SPDX-License-Identifier: MIT
#pragma once

#include "ConvertAmount.h"

#include <string_view>
#include <variant>

namespace sorvani {

// A conversion whose exact outcome is known: the result text, written out by
// hand and never taken from the code under test, or the failure.
struct KnownConversion {
    std::string_view name;
    std::string_view amount;
    CurrencyIndex source;
    CurrencyIndex target;
    int decimals;
    std::variant<std::string_view, ConversionFailure> expected;
};

// The conversions every way into the program must give alike: the core's
// tests call ConvertAmount with each, the command line's tests send them all
// through one batch.
inline constexpr KnownConversion KnownConversions[] = {
    {"MarkToEuro4", "100", DEM, EUR, 4, "51.1292 EUR"},
    {"MarkToEuro2", "100", DEM, EUR, 2, "51.13 EUR"},
    {"EuroToMark2", "1", EUR, DEM, 2, "1.96 DEM"},
    {"EuroToMark4", "1", EUR, DEM, 4, "1.9558 DEM"},
    {"EuroToLira", "1", EUR, ITL, 4, "1936.27 ITL"},
    {"LiraToEuro2", "1000", ITL, EUR, 2, "0.52 EUR"},
    {"LiraToEuro4", "1000", ITL, EUR, 4, "0.5165 EUR"},
    {"CommaKeptInResult", "0,01", EUR, ITL, 2, "19,36 ITL"},
    {"CommaTrimmed", "12,5", EUR, EUR, 2, "12,5 EUR"},
    {"TrailingZeroTrimmed", "12.50", EUR, EUR, 4, "12.5 EUR"},
    {"ExponentInInput", "1e3", EUR, EUR, 2, "1000 EUR"},
    {"Negative", "-5", EUR, DEM, 2, "-9.78 DEM"},
    {"NegativeRoundsToMinusZero", "-0,004", EUR, EUR, 2, "-0 EUR"},
    {"FirstStageLandsOnTie", "0,015", EUR, EUR, 2, "0,02 EUR"},
    {"ExactTieRoundsUp", "1.125", EUR, EUR, 2, "1.13 EUR"},
    {"ExactTieKeptAtFour", "1.125", EUR, EUR, 4, "1.125 EUR"},
    {"BelowTieRoundsDown", "2.675", EUR, EUR, 2, "2.67 EUR"},
    {"BelowTieTrimmedToInteger", "1.005", EUR, EUR, 2, "1 EUR"},
    {"PointAlone", ".", EUR, EUR, 2, "0 EUR"},
    {"LargestToLira", "999999999999999", EUR, ITL, 2, "1936269999999997950 ITL"},
    {"LargestFromLira", "999999999999999", ITL, EUR, 4, "516456899089.486 EUR"},
    {"ZerosBeyondEighteenDigits", "1E36", EUR, EUR, 4, "1000000000000000042000000000000000000 EUR"},
    {"ExponentForm", "2E36", EUR, EUR, 4, " 2.0E+0036 EUR"},
    {"ExponentFormToLira", "2E36", EUR, ITL, 2, " 3.9E+0039 ITL"},
    {"NegativeExponentForm", "-2E36", EUR, EUR, 2, "-2.0E+0036 EUR"},
    {"ExponentFormIgnoresDecimals", "1E40", EUR, EUR, 2, " 1.0E+0040 EUR"},
    {"OverflowToLira", "1E305", EUR, ITL, 2, ConversionFailure::Overflow},
    {"OverflowOfAmount", "1E400", EUR, EUR, 2, ConversionFailure::Overflow},
    {"TrailingBlank", "1 ", EUR, DEM, 4, ConversionFailure::InvalidAmount},
    {"TrailingBlankTwoDecimals", "1 ", EUR, DEM, 2, ConversionFailure::InvalidAmount},
    {"TrailingBlankFromLira", "1 ", ITL, EUR, 4, ConversionFailure::InvalidAmount},
    {"BothSeparators", "1.000,50", EUR, DEM, 2, ConversionFailure::InvalidAmount},
    {"BothSeparatorsEuro", "1.000,50", EUR, EUR, 2, ConversionFailure::InvalidAmount},
    {"BothSeparatorsMarkToEscudo", "1.000,50", DEM, PTE, 4, ConversionFailure::InvalidAmount},
    // The same rate on both sides gives the amount back.
    {"BelgianToLuxembourgComma", "123,45", BEF, LUF, 2, "123,45 LUF"},
    {"LuxembourgToBelgianPoint", "123.4567", LUF, BEF, 4, "123.4567 BEF"},
};

} // namespace sorvani
