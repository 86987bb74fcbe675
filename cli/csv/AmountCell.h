// SPDX-License-Identifier: MIT
#pragma once

#include "Currencies.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace sorvani::cli {

// Which decimal sign the amounts of a file use. A file separated by ';' is
// written by a spreadsheet in a language with the decimal comma, one
// separated by ',' by one with the decimal point; a tab-separated file can be
// either, and then each cell must tell by itself.
enum class DecimalConvention : unsigned char { Comma, Point, Either };

// Why a cell is no amount.
enum class CellFault : unsigned char {
    NotAnAmount,      // not a number, or longer than the window's amount field
    PointNotGrouping, // decimal comma: the point stands where only a thousands point may
    CommaNotGrouping, // decimal point: the comma stands where only a thousands comma may
    AmbiguousSign,    // DecimalConvention::Either: 12.500 is 12500 or 12.5
    TwoSigns,         // more than one minus, plus or pair of parentheses
    TwoCurrencies,    // DM 12,50 DM
};

// One cell read as exports write amounts.
struct AmountCell {
    // The longest cell that is read; a longer one is no amount.
    static constexpr std::size_t MaxBytes = 64;

    enum Kind : unsigned char { Empty, Amount, Refused } kind = Empty;
    // For Amount: the number in the window's grammar with the decimal sign
    // the cell wrote, ready for ConvertAmount (which refuses more than 15
    // bytes and writes its result with the same sign). It is the cell itself
    // when that is a plain number (numberInCell), and valid as long as the
    // cell is; otherwise it is held in `number`, of which only the first
    // numberLength bytes are set.
    std::array<char, MaxBytes + 1> number;
    std::size_t numberLength = 0;
    const char *numberInCell = nullptr;
    char decimalSign = 0;        // ',' or '.' as the cell wrote it; 0 for a whole number
    CurrencyIndex currency = -1; // the currency written beside the number, if any
    std::string_view currencyText; // and how, a view into the cell
    CellFault fault = CellFault::NotAnAmount; // for Refused

    std::string_view numberText() const { return {numberInCell ? numberInCell : number.data(), numberLength}; }
};

// Reads a cell (ReadAmountCellInFull, after a shortcut for plain numbers);
// one of more than MaxBytes bytes is refused, whatever it holds:
// - Blanks, tabs and no-break spaces around the value are ignored; a cell of
//   nothing else is Empty.
// - A minus before or after the number, U+2212 (−), or parentheses around it
//   make it negative; a plus is allowed before it.
// - A currency's code or sign (CurrencySigns) may stand before or after the
//   number, with or without a blank; `currency` tells which it names.
// - Between groups of three digits, the sign that is not the decimal sign,
//   a blank or a no-break space separates thousands. With
//   DecimalConvention::Either a cell that reads as two different numbers is
//   refused, never guessed.
// - An exponent (1E3) is allowed on a number without thousands separators.
//   ("12.500", Comma)      -> Amount "12500"
//   ("1.234,56", Comma)    -> Amount "1234,56", decimalSign ','
//   ("1,234.56", Point)    -> Amount "1234.56", decimalSign '.'
//   ("1 234,56", Comma)    -> Amount "1234,56", decimalSign ','
//   ("12,50 DM", Comma)    -> Amount "12,50", currency DEM
//   ("(12,50)", Comma)     -> Amount "-12,50"
//   ("12,50-", Comma)      -> Amount "-12,50"
//   ("  ", Comma)          -> Empty
//   ("8.99", Comma)        -> Refused, PointNotGrouping
//   ("12.500", Either)     -> Refused, AmbiguousSign
//   ("1,5", Either)        -> Amount "1,5", decimalSign ','
AmountCell ReadAmountCellInFull(std::string_view cell, DecimalConvention convention);

// Most cells are digits with at most one comma or point (8,99 or 100), and
// are read inline: the cell is then the number as it stands, and this gives
// its decimal sign (0 for a whole number). -1 when the cell is of another
// kind, or its sign could separate thousands; ReadAmountCellInFull reads
// those. The table in tests/cli/AmountCellTest.cpp holds the two readings to
// the same result.
inline int PlainNumberSign(std::string_view cell, DecimalConvention convention)
{
    if (cell.empty() || cell.size() > AmountCell::MaxBytes)
        return -1;
    std::size_t signAt = cell.npos;
    if (std::endian::native == std::endian::little && cell.size() >= 4 && cell.size() <= 8) {
        // The first and the last four bytes, which overlap for fewer than
        // eight, each as one word: the high bit of each byte that is no digit,
        // exactly, as no byte's sum carries into the next. Fixed-size copies,
        // so that no call to memcpy is made for each cell.
        const auto notDigits = [](const char *at) {
            std::uint32_t word;
            std::memcpy(&word, at, sizeof word);
            const std::uint32_t offDigit = word ^ 0x30303030u;
            return std::uint64_t((((offDigit & 0x7F7F7F7Fu) + 0x76767676u) | offDigit) & 0x80808080u);
        };
        std::uint64_t others = notDigits(cell.data()) | notDigits(cell.data() + cell.size() - 4) << (8 * (cell.size() - 4));
        if (others != 0) {
            signAt = std::size_t(std::countr_zero(others)) / 8;
            others &= others - 1;
            if (others != 0 || (cell[signAt] != ',' && cell[signAt] != '.'))
                return -1;
        }
    } else {
        for (std::size_t i = 0; i < cell.size(); ++i) {
            const char c = cell[i];
            if (c >= '0' && c <= '9')
                continue;
            if ((c != ',' && c != '.') || signAt != cell.npos)
                return -1;
            signAt = i;
        }
    }
    if (signAt == cell.npos)
        return 0;
    const char sign = cell[signAt];
    const bool isDecimal = convention == DecimalConvention::Comma   ? sign == ','
                           : convention == DecimalConvention::Point ? sign == '.'
                                                                    : // 1.234 could be either
                               !(signAt >= 1 && signAt <= 3 && cell.size() - signAt - 1 == 3);
    return isDecimal && cell.size() > 1 ? sign : -1;
}

// The same as an AmountCell.
inline bool ReadPlainNumber(std::string_view cell, DecimalConvention convention, AmountCell &result)
{
    const int sign = PlainNumberSign(cell, convention);
    if (sign < 0)
        return false;
    result.kind = AmountCell::Amount;
    result.decimalSign = char(sign);
    result.numberInCell = cell.data();
    result.numberLength = cell.size();
    return true;
}

inline AmountCell ReadAmountCell(std::string_view cell, DecimalConvention convention)
{
    AmountCell result;
    if (ReadPlainNumber(cell, convention, result))
        return result;
    return ReadAmountCellInFull(cell, convention);
}

} // namespace sorvani::cli
