// SPDX-License-Identifier: MIT
// How a CSV cell is read: every rule with the cells that exports write.

#include "AmountCell.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using sorvani::cli::AmountCell;
using sorvani::cli::CellFault;
using sorvani::cli::DecimalConvention;
using sorvani::cli::ReadAmountCell;
using sorvani::cli::ReadAmountCellInFull;
using sorvani::cli::ReadPlainNumber;

// Checks how the text of a CSV cell becomes a number, a decimal sign and a currency, or is refused
// with a reason. A table of cells goes through ReadAmountCell under the decimal convention given
// in each row. A second test builds short cells from a small alphabet and holds ReadPlainNumber
// against ReadAmountCellInFull wherever the shortcut accepts the cell. The short constant names
// keep the table's rows readable.
constexpr auto Comma = DecimalConvention::Comma;
constexpr auto Point = DecimalConvention::Point;
constexpr auto Either = DecimalConvention::Either;

// Rows are filled by position, so a row that names a fault must first write out decimalSign and
// currency, as in 0, -1. Those two are not compared when the cell is refused.
struct CellRow {
    const char *name;
    std::string cell;
    DecimalConvention convention;
    // Amount: the number handed to ConvertAmount, with the cell's decimal
    // sign; empty for Empty; "!" for Refused.
    std::string number;
    // Stays 0 when the number keeps no decimal sign: "12.500" in a comma file gives "12500" and 0,
    // since its point only groups.
    char decimalSign = 0;
    // -1 stands for a cell that names no currency.
    sorvani::CurrencyIndex currency = -1;
    // Compared for refused cells only; rows that just say "!" therefore expect NotAnAmount.
    CellFault fault = CellFault::NotAnAmount;
};

// GoogleTest finds this by the argument's namespace, so it has to stay beside CellRow. It shows
// the cell in place of the bytes of the struct.
void PrintTo(const CellRow &row, std::ostream *out) { *out << '"' << row.cell << '"'; }

class CellTable : public testing::TestWithParam<CellRow> {};

TEST_P(CellTable, ReadsAsTheFilesLanguage)
{
    const CellRow &row = GetParam();
    const AmountCell read = ReadAmountCell(row.cell, row.convention);
    // The number column selects the expectation, so "" and "!" cannot be used as number texts.
    if (row.number.empty()) {
        EXPECT_EQ(read.kind, AmountCell::Empty);
    } else if (row.number == "!") {
        // ASSERT stops here because a fault means something only for a refused cell; the number
        // read by mistake is printed with it.
        ASSERT_EQ(read.kind, AmountCell::Refused) << read.numberText();
        EXPECT_EQ(read.fault, row.fault);
    } else {
        ASSERT_EQ(read.kind, AmountCell::Amount) << int(read.fault);
        EXPECT_EQ(read.numberText(), row.number);
        EXPECT_EQ(read.decimalSign, row.decimalSign);
        EXPECT_EQ(read.currency, row.currency);
    }
}

using sorvani::ATS;
using sorvani::DEM;
using sorvani::EUR;
using sorvani::ESP;
using sorvani::IEP;
using sorvani::ITL;
using sorvani::NLG;

INSTANTIATE_TEST_SUITE_P(
    Cells, CellTable,
    testing::Values(
        // ---- thousands, as the file's language writes them
        CellRow{"comma_file_point_groups", "1.234,56", Comma, "1234,56", ','},
        CellRow{"comma_file_twelve_thousand", "12.500", Comma, "12500"},
        CellRow{"comma_file_millions", "1.234.567", Comma, "1234567"},
        CellRow{"comma_file_negative_thousand", "-1.000,00", Comma, "-1000,00", ','},
        CellRow{"point_file_comma_groups", "1,234.56", Point, "1234.56", '.'},
        CellRow{"point_file_twelve_thousand", "12,500", Point, "12500"},
        CellRow{"point_file_point_is_decimal", "1.500", Point, "1.500", '.'},
        CellRow{"blank_groups_in_comma_file", "1 234,56", Comma, "1234,56", ','},
        CellRow{"no_break_space_groups", "1\u00A0234.56", Point, "1234.56", '.'},
        CellRow{"narrow_no_break_space_groups", "1\u202F234\u202F567", Comma, "1234567"},
        CellRow{"plain_number", "100", Comma, "100"},
        CellRow{"plain_number_of_eight_bytes", "46012,85", Comma, "46012,85", ','},
        CellRow{"plain_number_of_nine_bytes", "460128,50", Comma, "460128,50", ','},
        CellRow{"digits_around_a_colon_are_no_number", "12:50", Comma, "!"},
        CellRow{"byte_above_ascii_is_no_digit", "1\xB9", Comma, "!"},
        CellRow{"decimal_comma_without_groups", "8,99", Comma, "8,99", ','},
        CellRow{"leading_decimal_comma", ",5", Comma, ",5", ','},
        CellRow{"exponent_kept", "2E36", Comma, "2E36"},
        CellRow{"exponent_with_decimal_comma", "1,5e-3", Comma, "1,5e-3", ','},
        // ---- what the file's conventions leave open is refused, with its reason
        CellRow{"comma_file_decimal_point", "8.99", Comma, "!", 0, -1, CellFault::PointNotGrouping},
        CellRow{"comma_file_short_group", "1.23", Comma, "!", 0, -1, CellFault::PointNotGrouping},
        CellRow{"point_file_decimal_comma", "8,99", Point, "!", 0, -1, CellFault::CommaNotGrouping},
        CellRow{"either_twelve_thousand_or_twelve", "12.500", Either, "!", 0, -1, CellFault::AmbiguousSign},
        CellRow{"either_comma_group_or_decimal", "1,234", Either, "!", 0, -1, CellFault::AmbiguousSign},
        CellRow{"either_both_signs_tell", "1.234,56", Either, "1234,56", ','},
        CellRow{"either_short_group_is_decimal", "1,5", Either, "1,5", ','},
        CellRow{"either_point_decimal", "8.99", Either, "8.99", '.'},
        CellRow{"group_of_four", "12.3456,00", Comma, "!"},
        CellRow{"first_group_of_four", "1234.567", Comma, "!", 0, -1, CellFault::PointNotGrouping},
        CellRow{"two_decimal_signs", "1,2,3", Comma, "!"},
        CellRow{"mixed_group_separators", "1.234 567", Comma, "!"},
        CellRow{"grouped_with_exponent", "1.000E3", Comma, "!", 0, -1, CellFault::PointNotGrouping},
        CellRow{"sign_alone", "-", Comma, "!"},
        CellRow{"point_alone", ".", Point, "!"},
        CellRow{"text", "n/a", Comma, "!"},
        CellRow{"longer_than_any_amount", std::string(65, '1'), Comma, "!"},
        CellRow{"long_cell_of_blanks_is_no_empty_cell", std::string(65, ' '), Comma, "!"},
        // ---- blanks and empty cells
        CellRow{"empty", "", Comma, ""},
        CellRow{"blanks_only", " \t\u00A0 ", Comma, ""},
        CellRow{"trailing_blank", "12,50 ", Comma, "12,50", ','},
        CellRow{"no_break_spaces_around", "\u00A012,50\u00A0", Comma, "12,50", ','},
        // ---- negative amounts as exports write them
        CellRow{"trailing_minus", "12,50-", Comma, "-12,50", ','},
        CellRow{"parentheses", "(12,50)", Comma, "-12,50", ','},
        CellRow{"minus_sign_character", "\u221212,50", Comma, "-12,50", ','},
        CellRow{"plus", "+12,50", Comma, "12,50", ','},
        CellRow{"two_signs", "-12,50-", Comma, "!", 0, -1, CellFault::TwoSigns},
        CellRow{"minus_in_parentheses", "(-12,50)", Comma, "!", 0, -1, CellFault::TwoSigns},
        // ---- the currency beside the number
        CellRow{"code_after", "12,50 DEM", Comma, "12,50", ',', DEM},
        CellRow{"sign_after", "12,50 DM", Comma, "12,50", ',', DEM},
        CellRow{"sign_before", "DM 12,50", Comma, "12,50", ',', DEM},
        CellRow{"sign_glued_before", "DM12,50", Comma, "12,50", ',', DEM},
        CellRow{"euro_sign_before", "€ 3,00", Comma, "3,00", ',', EUR},
        CellRow{"euro_sign_after", "12,50 €", Comma, "12,50", ',', EUR},
        CellRow{"schilling", "öS 1.000", Comma, "1000", 0, ATS},
        CellRow{"pesetas_negative", "-1.000 Pts", Comma, "-1000", 0, ESP},
        CellRow{"irish_pound", "IR£ 5", Point, "5", 0, IEP},
        CellRow{"lire_with_point", "1.500 Lit.", Comma, "1500", 0, ITL},
        CellRow{"guilder_sign", "ƒ 2,50", Comma, "2,50", ',', NLG},
        CellRow{"sign_then_minus", "DM -12,50", Comma, "-12,50", ',', DEM},
        CellRow{"parentheses_around_sign", "(DM 12,50)", Comma, "-12,50", ',', DEM},
        CellRow{"trailing_minus_after_sign", "12,50 DM-", Comma, "-12,50", ',', DEM},
        CellRow{"lower_case_code", "12,50 dem", Comma, "12,50", ',', DEM},
        CellRow{"two_currencies", "DM 12,50 €", Comma, "!", 0, -1, CellFault::TwoCurrencies},
        CellRow{"unknown_word", "12,50 Taler", Comma, "!"},
        CellRow{"currency_alone", "DM", Comma, "!"}),
    [](const testing::TestParamInfo<CellRow> &info) { return std::string(info.param.name); });

// The shortcut for plain numbers reads bytes in words. Every cell of up to
// eight bytes from digits, both signs and the characters just below and
// above the digits ('/' and ':'), where a word's digit test would slip
// first, reads as the full reading reads it, or is left to it.
TEST(PlainNumberShortcut, AgreesWithTheFullReading)
{
    // Six characters, with 0 and 9 as the ends of the digit range. Lengths 1 to 8 make 2,015,538
    // cells, each read under three conventions; one more character would multiply the work
    // considerably.
    constexpr std::string_view Alphabet = "09,./:";
    std::string cell;
    for (std::size_t length = 1; length <= 8; ++length) {
        // Becomes 6 to the power of length, for example 36 for two characters.
        std::size_t cells = 1;
        for (std::size_t i = 0; i < length; ++i)
            cells *= Alphabet.size();
        cell.assign(length, ' ');
        for (std::size_t code = 0; code < cells; ++code) {
            // Writes code as a number in base 6, lowest digit first, so each code gives a
            // different cell. With length 2, code 8 gives 8 % 6 = 2, a comma, then 1, a nine:
            // ",9".
            for (std::size_t i = 0, rest = code; i < length; ++i, rest /= Alphabet.size())
                cell[i] = Alphabet[rest % Alphabet.size()];
            for (const DecimalConvention convention : {Comma, Point, Either}) {
                // A fresh object for each convention, so that nothing from the previous reading
                // can pass for a result.
                AmountCell shortcut;
                // False leaves the cell to the full reading, so there is nothing to compare.
                if (!ReadPlainNumber(cell, convention, shortcut))
                    continue;
                const AmountCell full = ReadAmountCellInFull(cell, convention);
                // Whatever the shortcut accepts must be an amount to the full reading too;
                // accepting "0/9" as a number would end here. ASSERT stops at the first
                // disagreement instead of listing a flood of them.
                ASSERT_EQ(full.kind, AmountCell::Amount) << cell;
                ASSERT_EQ(shortcut.numberText(), full.numberText()) << cell;
                ASSERT_EQ(shortcut.decimalSign, full.decimalSign) << cell;
            }
        }
    }
}

} // namespace
