// SPDX-License-Identifier: MIT
// sorvani-convert --csv: small files and exactly what comes out of them.

#include "ProgramTexts.h"
#include "RunConverter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <tuple>

using namespace std::string_literals;

namespace {

// Feeds CSV text to the converter and checks every byte of its output, its messages and its exit
// code. Most cases are rows of a table, and one parameterized test runs each row with several read
// sizes, since the result must not depend on where a read ends. The tests after the table cover a
// currency column, named files, and inputs generated in bulk: many records, many bad cells, and
// fields longer than what the program holds back. Expected messages are built with Message, so the
// program's prefix stands in one place.
struct CsvRow {
    // Becomes the first part of the test name, so only ASCII letters, digits and underscores are
    // allowed, and each name may occur once.
    std::string name;
    std::vector<std::string> options; // after --csv --from DEM --to EUR
    // Exact bytes. Rows with NUL bytes use the s suffix, as a plain literal would end at the first
    // one. A byte order mark is a literal of its own before Betrag, because B and e are hex digits
    // and would be taken into the \xBF escape.
    std::string input;
    // Whatever was written before the program stopped: nothing if the header already fails,
    // otherwise the header and each whole record before the broken one.
    std::string out;
    // 0 when every cell was converted or empty, 1 when cells were refused but the file was written
    // to its end, 65 when the header or a record made the program stop.
    int exitCode = 0;
    // Left out by rows that expect no message, just as the exit code is by rows that succeed.
    std::string err = "";
};

// Shows the input with its control bytes escaped. Without it GoogleTest would print the raw bytes
// of the struct for a failing row.
void PrintTo(const CsvRow &row, std::ostream *stream) { *stream << testing::PrintToString(row.input); }

std::string Message(const std::string &text) { return "sorvani-convert: " + text + "\n"; }

// A semicolon file takes the comma as its decimal sign and a comma file the point, so 100 gives
// 51,1292 or 51.1292. In a tab file each column follows its own amounts: after 1.5 one column
// writes 51.1292, after 1,5 the next writes 51,1292. A point in a semicolon file separates
// thousands, so 12.500 is 12500 while 8.99 is refused. Results drop trailing zeros: 8,99 DEM is
// 4.5965 EUR, written 4,6 with two decimals. Quoted line breaks do not end a record, and the
// header counts as record 1.
const std::vector<CsvRow> Rows = {
    // ---- the inserted column and the numbers in it ----
    {"whole_number_in_semicolon_file_gets_comma", {"--column", "Betrag"}, "Datum;Betrag\n3.12.;100\n",
     "Datum;Betrag;Betrag (EUR)\n3.12.;100;51,1292\n"},
    {"whole_number_in_comma_file_gets_point", {"--column", "Betrag"}, "Datum,Betrag\n3.12.,100\n",
     "Datum,Betrag,Betrag (EUR)\n3.12.,100,51.1292\n"},
    {"tab_file_whole_number_follows_its_column", {"--column", "2", "--column", "3"},
     "a\tb\tc\nx\t1.5\t1,5\nx\t100\t100\n",
     "a\tb\tb (EUR)\tc\tc (EUR)\nx\t1.5\t0.7669\t1,5\t0,7669\nx\t100\t51.1292\t100\t51,1292\n"},
    {"comma_amount_gives_comma_number", {"--column", "Betrag", "-d", "2"}, "Text;Betrag\nKaffee;8,99\nTee;4,50\n",
     "Text;Betrag;Betrag (EUR)\nKaffee;8,99;4,6\nTee;4,50;2,3\n"},
    {"comma_number_quoted_in_comma_file", {"--column", "b", "--decimal-sign", ","}, "a,b,c\nx,\"8,99\",y\nx,1,y\n",
     "a,b,b (EUR),c\nx,\"8,99\",\"4,5965\",y\nx,1,\"0,5113\",y\n"},
    {"tab_separated", {"--column", "2"}, "Datum\tBetrag\n3.12.\t1\n", "Datum\tBetrag\tBetrag (EUR)\n3.12.\t1\t0.5113\n"},
    {"exponent_form_and_negative_zero", {"--column", "1", "--to", "EUR", "--from", "EUR", "-d", "2"},
     "Betrag\n2E36\n-0,004\n", "Betrag;Betrag (EUR)\n2E36;2,0E+0036\n-0,004;-0\n"},
    {"code_alias_gives_its_code", {"--column", "1", "--from", "FIM", "-d", "2"}, "Mk\n100\n",
     "Mk;Mk (EUR)\n100;16,82\n"},
    {"several_columns_any_order", {"--column", "Soll", "--column", "1"}, "Haben;Text;Soll\n1;x;100\n",
     "Haben;Haben (EUR);Text;Soll;Soll (EUR)\n1;0,5113;x;100;51,1292\n"},
    {"replace_keeps_the_header", {"--column", "Betrag", "--replace", "-d", "2"},
     "Betrag;Text\n\"8,99\";x\n100;\"y;z\"\n", "Betrag;Text\n4,6;x\n51,13;\"y;z\"\n"},

    // ---- amounts as exports write them ----
    {"thousands_points_in_semicolon_file", {"--column", "Betrag", "-d", "2"},
     "Text;Betrag\nAuto;12.500\nMiete;1.234,56\nSchuld;-1.000,00\nKonto;1 234,56\n",
     "Text;Betrag;Betrag (EUR)\nAuto;12.500;6391,15\nMiete;1.234,56;631,22\nSchuld;-1.000,00;-511,29\n"
     "Konto;1 234,56;631,22\n"},
    {"thousands_commas_in_comma_file", {"--column", "Amount", "--from", "FRF", "-d", "2"},
     "Item,Amount\nRent,\"1,250\"\nCar,\"12,500.00\"\nTea,4.50\n",
     "Item,Amount,Amount (EUR)\nRent,\"1,250\",190.56\nCar,\"12,500.00\",1905.61\nTea,4.50,0.69\n"},
    {"empty_cells_stay_empty_without_message", {"--column", "Soll", "--column", "Haben", "-d", "2"},
     "Soll;Haben\n12,50;\n;3,00\n \u00A0;\n", "Soll;Soll (EUR);Haben;Haben (EUR)\n12,50;6,39;;\n;;3,00;1,53\n \u00A0;;;\n"},
    {"negative_amounts_and_currency_signs", {"--column", "1", "-d", "2"},
     "Betrag\n12,50-\n(12,50)\n\u221212,50\nDM 12,50\n12,50 DM \n",
     "Betrag;Betrag (EUR)\n12,50-;-6,39\n(12,50);-6,39\n\u221212,50;-6,39\nDM 12,50;6,39\n12,50 DM ;6,39\n"},
    {"sign_of_another_currency_refused", {"--column", "1", "-d", "2"}, "Betrag\n€ 3,00\n",
     "Betrag;Betrag (EUR)\n€ 3,00;\n", 1,
     Message("Datensatz 2, Spalte 1 \"Betrag\": \"€ 3,00\": \"€\" nennt EUR, die Spalte wird aber aus DEM umgerechnet.")},
    {"decimal_point_in_semicolon_file_refused", {"--column", "1"}, "Betrag\n8.99\n", "Betrag;Betrag (EUR)\n8.99;\n", 1,
     Message("Datensatz 2, Spalte 1 \"Betrag\": \"8.99\": In dieser Datei ist das Komma das Dezimalzeichen, und ein "
             "Punkt trennt nur Tausender (1.234,56); --decimal-sign . liest den Punkt als Dezimalzeichen.")},
    {"decimal_sign_given", {"--column", "1", "--decimal-sign", ".", "-d", "2"}, "Betrag\n8.99\n1,234.56\n",
     "Betrag;Betrag (EUR)\n8.99;4.6\n1,234.56;631.22\n"},
    {"tab_file_leaves_thousands_open", {"--column", "b"}, "a\tb\nx\t12.500\n", "a\tb\tb (EUR)\nx\t12.500\t\n", 1,
     Message("Datensatz 2, Spalte 2 \"b\": \"12.500\": Ob hier ein Punkt oder Komma Tausender trennt oder das "
             "Dezimalzeichen ist, sagt die Datei nicht; --decimal-sign , oder --decimal-sign . legt es fest.")},
    {"replace_thousands_and_empty", {"--column", "1", "--replace", "-d", "2"}, "Betrag;Text\n1.000;x\n;y\n",
     "Betrag;Text\n511,29;x\n;y\n"},

    // ---- a preamble above the header ----
    {"preamble_copied_as_it_is", {"--header", "3", "--column", "Betrag", "-d", "2"},
     "Konto;4711;;\r\nZeitraum;\"01.12.2001 -\n31.12.2001\"\r\nDatum;Text;Betrag\r\n03.12.2001;Kaffee;8,99\r\n",
     "Konto;4711;;\r\nZeitraum;\"01.12.2001 -\n31.12.2001\"\r\nDatum;Text;Betrag;Betrag (EUR)\r\n"
     "03.12.2001;Kaffee;8,99;4,6\r\n"},
    {"records_after_preamble_keep_their_numbers", {"--header", "2", "--column", "1"}, "Umsätze\nBetrag\nx\n",
     "Umsätze\nBetrag;Betrag (EUR)\nx;\n", 1, Message("Datensatz 3, Spalte 1 \"Betrag\": \"x\": " + InvalidAmountText)},
    {"preamble_with_cr_alone_separator_from_header", {"--header", "2", "--column", "2", "-d", "2"},
     "Konto, 4711\rDatum;Betrag\r1;1\r", "Konto, 4711\rDatum;Betrag;Betrag (EUR)\r1;1;0,51\r"},
    {"preamble_without_header_option_names_it", {"--column", "Betrag"}, "Konto;4711\nDatum;Betrag\n1;2\n", "", 65,
     Message("Die Kopfzeile hat keine Spalte \"Betrag\"; ihre Spalten sind 1 \"Konto\", 2 \"4711\". Steht die Kopfzeile "
             "weiter unten, nennt --header ihren Datensatz.")},
    {"header_beyond_the_input", {"--header", "4", "--column", "1"}, "a\nb\n", "", 65,
     Message("Die Eingabe endet vor Datensatz 4, den --header als Kopfzeile nennt.")},

    // ---- every other byte as it was ----
    {"quotes_and_doubled_quotes_kept", {"--column", "Betrag", "-d", "2"},
     "\"Text\";Betrag\n\"Tee \"\"Assam\"\"\";4,50\n\"\";\"1\"\n",
     "\"Text\";Betrag;Betrag (EUR)\n\"Tee \"\"Assam\"\"\";4,50;2,3\n\"\";\"1\";0,51\n"},
    {"line_breaks_inside_quotes", {"--column", "Betrag", "-d", "2"},
     "Text;Betrag\n\"zwei\nZeilen\";1\n\"drei\r\nganze\nZeilen\";100\n",
     "Text;Betrag;Betrag (EUR)\n\"zwei\nZeilen\";1;0,51\n\"drei\r\nganze\nZeilen\";100;51,13\n"},
    {"crlf_last_column_inserted_before_cr", {"--column", "Betrag", "-d", "2"}, "Text;Betrag\r\nx;1\r\ny;100\r\n",
     "Text;Betrag;Betrag (EUR)\r\nx;1;0,51\r\ny;100;51,13\r\n"},
    {"mixed_line_ends_kept", {"--column", "1", "-d", "2"}, "B\r\n1\n100\r\n1", "B;B (EUR)\r\n1;0,51\n100;51,13\r\n1;0,51"},
    {"cr_alone_ends_a_record", {"--column", "Betrag", "-d", "2"}, "Datum;Betrag\r03.12.2001;8,99\r04.12.2001;100\r",
     "Datum;Betrag;Betrag (EUR)\r03.12.2001;8,99;4,6\r04.12.2001;100;51,13\r"},
    {"cr_alone_among_other_line_ends", {"--column", "2", "-d", "2"}, "a;b\r\nx;1\ry;100\n\rz;1",
     "a;b;b (EUR)\r\nx;1;0,51\ry;100;51,13\n\rz;1;0,51"},
    {"cr_inside_quotes_is_text", {"--column", "2", "-d", "2"}, "a;b\r\"x\ry\";1\r", "a;b;b (EUR)\r\"x\ry\";1;0,51\r"},
    {"byte_order_mark_kept", {"--column", "Betrag", "-d", "2"}, "\xEF\xBB\xBF" "Betrag;Text\r\n1;x\r\n",
     "\xEF\xBB\xBF" "Betrag;Betrag (EUR);Text\r\n1;0,51;x\r\n"},
    {"no_final_line_break", {"--column", "1", "-d", "2"}, "B;C\n1;x\n100;y", "B;B (EUR);C\n1;0,51;x\n100;51,13;y"},
    {"input_ends_with_cr", {"--column", "2", "-d", "2"}, "a;b\r\nx;1\r", "a;b;b (EUR)\r\nx;1;0,51\r"},
    {"header_only", {"--column", "b"}, "a;b\n", "a;b;b (EUR)\n"},
    {"header_only_quoted_last_field_no_line_end", {"--column", "Betrag"}, "Datum,\"Betrag\"",
     "Datum,\"Betrag\",\"Betrag (EUR)\""},
    {"blank_lines_kept", {"--column", "1", "-d", "2"}, "B;C\n\n1;x\n\r\n", "B;B (EUR);C\n\n1;0,51;x\n\r\n"},
    {"empty_last_field", {"--column", "3", "-d", "2"}, "a;b;c\nx;y;1\nx;y;", "a;b;c;c (EUR)\nx;y;1;0,51\nx;y;;"},
    {"quoted_header_gives_quoted_header", {"--column", "Betrag", "-d", "2"}, "\"Betrag\";\"Text\"\n1;\"x\"\n",
     "\"Betrag\";\"Betrag (EUR)\";\"Text\"\n1;0,51;\"x\"\n"},
    {"header_with_separator_quoted", {"--column", "1", "-d", "2"}, "\"Preis; netto\";x\n1;y\n",
     "\"Preis; netto\";\"Preis; netto (EUR)\";x\n1;0,51;y\n"},
    {"separator_given_beats_detection", {"--column", "a,b", "--separator", ";", "-d", "2"}, "a,b;c,d,e\n1;x\n",
     "a,b;a,b (EUR);c,d,e\n1;0,51;x\n"},
    {"separator_detected_outside_quotes", {"--column", "2", "-d", "2"}, "\"a;b;c\",Betrag\n\"x;y\",1\n",
     "\"a;b;c\",Betrag,Betrag (EUR)\n\"x;y\",1,0.51\n"},
    {"quote_inside_a_header_field_is_text", {"--column", "Betrag"}, "Zoll 12\";Betrag\nx;1\n",
     "Zoll 12\";Betrag;Betrag (EUR)\nx;1;0,5113\n"},
    {"text_after_closing_quote_belongs_to_field", {"--column", "2", "-d", "2"}, "a;b\n\"x\"y;\"1\"\n",
     "a;b;b (EUR)\n\"x\"y;\"1\";0,51\n"},

    // ---- cells that are no amount: an empty cell, a message, the rest converted, exit 1 ----
    {"bad_cells_reported_in_order", {"--column", "Betrag", "--column", "Soll", "-d", "2"},
     "Betrag;Soll\n1;x\n0;1E400\n12 öS;1\n100;100\n",
     "Betrag;Betrag (EUR);Soll;Soll (EUR)\n1;0,51;x;\n0;0;1E400;\n12 öS;;1;0,51\n100;51,13;100;51,13\n", 1,
     Message("Datensatz 2, Spalte 2 \"Soll\": \"x\": " + InvalidAmountText)
         + Message("Datensatz 3, Spalte 2 \"Soll\": \"1E400\": " + OverflowText)
         + Message("Datensatz 4, Spalte 1 \"Betrag\": \"12 öS\": \"öS\" nennt ATS, die Spalte wird aber aus DEM "
                   "umgerechnet.")},
    {"bad_cell_replaced_by_empty_field", {"--column", "1", "--replace"}, "B;C\nn/a;x\n", "B;C\n;x\n", 1,
     Message("Datensatz 2, Spalte 1 \"B\": \"n/a\": " + InvalidAmountText)},
    {"record_numbers_count_rows_not_lines", {"--column", "2"}, "a;b\n\"x\ny\";1\n\nz;?\n",
     "a;b;b (EUR)\n\"x\ny\";1;0,5113\n\nz;?;\n", 1, Message("Datensatz 4, Spalte 2 \"b\": \"?\": " + InvalidAmountText)},
    {"long_cell_shown_cut", {"--column", "1"}, "a\n" + std::string(50, '7') + "\n", "a;a (EUR)\n" + std::string(50, '7') + ";\n",
     1, Message("Datensatz 2, Spalte 1 \"a\": \"" + std::string(40, '7') + "\"...: " + InvalidAmountText)},
    {"one_column_blank_line_is_an_empty_cell", {"--column", "1", "-d", "2"}, "a\n1\n\n", "a;a (EUR)\n1;0,51\n;\n"},

    // ---- files that cannot be read so: exit 65, the output ends before the record ----
    {"short_record", {"--column", "1", "-d", "2"}, "a;b;c\n1;x;y\n2;x\n3;x;y\n", "a;a (EUR);b;c\n1;0,51;x;y\n", 65,
     Message("Datensatz 3: 2 Felder statt 3 wie in der Kopfzeile; die Ausgabe endet vor diesem Datensatz.")},
    {"long_record", {"--column", "1", "-d", "2"}, "a;b\n1;x;y\n", "a;a (EUR);b\n", 65,
     Message("Datensatz 2: 3 Felder statt 2 wie in der Kopfzeile; die Ausgabe endet vor diesem Datensatz.")},
    {"unterminated_quote", {"--column", "1", "-d", "2"}, "a;b\n1;x\n1;\"x\ny\n1;z\n", "a;a (EUR);b\n1;0,51;x\n", 65,
     Message("Datensatz 3: Das Anführungszeichen aus Zeile 3 der Eingabe wird bis zu ihrem Ende nicht geschlossen; "
             "die Ausgabe endet vor diesem Datensatz.")},
    {"unterminated_quote_in_header", {"--column", "1"}, "a;\"b\n1;2\n", "", 65,
     Message("Datensatz 1: Das Anführungszeichen aus Zeile 1 wird bis zum Ende der Eingabe nicht geschlossen.")},
    {"empty_file", {"--column", "1"}, "", "", 65,
     Message("Die Eingabe ist leer; erwartet wird eine CSV-Datei mit einer Kopfzeile.")},
    {"utf16_file", {"--column", "1"}, "\xFF\xFE" "a\0;\0b\0"s, "", 65,
     Message("Die Eingabe ist UTF-16-Text (sie beginnt mit FF FE); sorvani-convert liest UTF-8. Bitte die Tabelle als "
             "CSV UTF-8 speichern.")},
    {"utf32_file", {"--column", "1"}, "\xFF\xFE\0\0" "a\0\0\0"s, "", 65,
     Message("Die Eingabe ist UTF-32-Text (sie beginnt mit FF FE 00 00); sorvani-convert liest UTF-8. Bitte die "
             "Tabelle als CSV UTF-8 speichern.")},
    {"only_a_byte_order_mark", {"--column", "1"}, "\xEF\xBB\xBF", "", 65,
     Message("Die Eingabe ist leer; erwartet wird eine CSV-Datei mit einer Kopfzeile.")},
    {"bytes_that_are_no_utf8_shown_escaped", {"--column", "Betrag"}, "W\xE4hrung;\u20AC\n", "", 65,
     Message("Die Kopfzeile hat keine Spalte \"Betrag\"; ihre Spalten sind 1 \"W\\xE4hrung\", 2 \"\u20AC\". "
             "Steht die Kopfzeile weiter unten, nennt --header ihren Datensatz.")},
    {"column_not_in_header", {"--column", "Betrg"}, "Datum;Betrag\n1;2\n", "", 65,
     Message("Die Kopfzeile hat keine Spalte \"Betrg\"; ihre Spalten sind 1 \"Datum\", 2 \"Betrag\". "
             "Steht die Kopfzeile weiter unten, nennt --header ihren Datensatz.")},
    {"column_number_beyond_header", {"--column", "3"}, "Datum;Betrag\n1;2\n", "", 65,
     Message("Die Kopfzeile hat keine Spalte \"3\"; ihre Spalten sind 1 \"Datum\", 2 \"Betrag\". "
             "Steht die Kopfzeile weiter unten, nennt --header ihren Datensatz.")},
    {"number_naming_another_column", {"--column", "2"}, "Jahr;1;2\nx;1;2\n", "", 65,
     Message("--column \"2\" ist mehrdeutig: Spalte 2 \"1\" oder Spalte 3 \"2\".")},
    {"name_of_two_columns", {"--column", "Betrag"}, "Betrag;x;Betrag\n", "", 65,
     Message("Die Kopfzeile hat mehrere Spalten \"Betrag\" (Nummer 1 und 3); nennen Sie die gemeinte mit ihrer "
             "Nummer.")},
    {"column_named_twice", {"--column", "Betrag", "--column", "2"}, "x;Betrag\n", "", 65,
     Message("Spalte 2 \"Betrag\" ist mehr als einmal angegeben.")},
};

// Each file is read whole, and in pieces of a few bytes, so that every
// boundary between two reads falls on every kind of place once.
class CsvFiles : public testing::TestWithParam<std::tuple<CsvRow, std::size_t>> {};

// Runs one row with one read size. The expected result is the same for every size, so a failure
// only in the pieces variants points to a place where a read boundary falls inside a quote, a CRLF
// or a byte order mark.
TEST_P(CsvFiles, ConvertAsExpected)
{
    // A readSize of 0 stands for input that is not cut into pieces.
    const auto &[row, readSize] = GetParam();
    // The row's options follow these, and some rows rely on that: a second --from FIM or --from
    // EUR replaces the DEM given here.
    std::vector<std::string> arguments = {"--csv", "--from", "DEM", "--to", "EUR"};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    const ProgramResult result = RunConverter(arguments, row.input, RunOptions{.readSize = readSize});
    EXPECT_EQ(result.out, row.out) << result;
    EXPECT_EQ(result.err, row.err) << result;
    EXPECT_EQ(result.exitCode, row.exitCode) << result;
}

// Combine pairs every row with each of the five read sizes, so a new row adds five tests. The
// small sizes matter for sequences of several bytes: with 1, each byte of a three-byte mark
// arrives alone; with 2, the mark is split after its second byte.
INSTANTIATE_TEST_SUITE_P(Cli, CsvFiles, testing::Combine(testing::ValuesIn(Rows), testing::Values(0, 1, 2, 3, 7)),
                         [](const testing::TestParamInfo<CsvFiles::ParamType> &info) {
                             const std::size_t readSize = std::get<1>(info.param);
                             // The size has to be part of the name, or the five variants of a row
                             // would share one and GoogleTest would reject them as duplicates.
                             return std::get<0>(info.param).name
                                    + (readSize ? "_in_pieces_of_" + std::to_string(readSize) : "_whole");
                         });

// --from-column: each record names its currency, before or after its amounts.
TEST(CsvFile, MixedLedgerTakesEachRecordsCurrency)
{
    // Each record tries another way to name a currency: a sign, a code, an unknown code, none, and
    // one that an amount contradicts. The Soll column comes after the currency and Betrag before
    // it, so both orders are covered in every record.
    const std::string ledger = "Datum;Betrag;Währung;Soll\n"
                               "03.12.2001;8,99;DM;1\n"
                               "02.01.2002;4,60;€;\n"
                               "03.01.2002;1.000;ATS;(2)\n"
                               "04.01.2002;5;XYZ;1\n"
                               "05.01.2002;5;;\n"
                               "06.01.2002;5 öS;DEM;1\n";
    const ProgramResult result = RunConverter(
        {"--csv", "--column", "Betrag", "--column", "Soll", "--from-column", "Währung", "--to", "EUR", "-d", "2"},
        ledger);
    EXPECT_EQ(result.exitCode, 1);
    // 1.000 ATS is 1000 / 13.7603 = 72,67, and (2) is negative, giving -0,15. XYZ leaves both
    // amounts of its record empty. In the last record only "5 öS" is refused, as it contradicts
    // DEM, while the 1 beside it still becomes 0,51.
    EXPECT_EQ(result.out, "Datum;Betrag;Betrag (EUR);Währung;Soll;Soll (EUR)\n"
                          "03.12.2001;8,99;4,6;DM;1;0,51\n"
                          "02.01.2002;4,60;4,6;€;;\n"
                          "03.01.2002;1.000;72,67;ATS;(2);-0,15\n"
                          "04.01.2002;5;;XYZ;1;\n"
                          "05.01.2002;5;;;;\n"
                          "06.01.2002;5 öS;;DEM;1;0,51\n");
    // An unknown currency is reported once, for the currency cell, though two amounts depend on
    // it. An empty one is reported for the amount that needed it; the empty Soll cell of that
    // record causes no message.
    EXPECT_EQ(result.err,
              Message("Datensatz 5, Spalte 3 \"Währung\": \"XYZ\": Unbekannte Währung; bekannt sind die Codes, die "
                      "--list zeigt, und Zeichen wie DM, öS, bfr, FF, Lit, hfl, Pts, Esc, Dr, IR£, lfr, mk und €.")
                  + Message("Datensatz 6, Spalte 2 \"Betrag\": \"5\": Der Datensatz nennt keine Währung: Spalte 3 "
                            "\"Währung\" ist leer.")
                  + Message("Datensatz 7, Spalte 2 \"Betrag\": \"5 öS\": \"öS\" nennt ATS, der Datensatz aber DEM."));

    // Here the currency comes first and the target is not the euro. 4,60 EUR is 8.99682 DEM,
    // written 9 with two decimals; 1.000 bfr is 1000 / 40.3399 = 24.789 EUR and then 48,48 DEM.
    // --replace changes only the amounts, so the currency column still names what they were
    // converted from.
    const ProgramResult replaced =
        RunConverter({"--csv", "--column", "2", "--from-column", "1", "--to", "DEM", "-d", "2", "--replace"},
                     "Währung;Betrag\nEUR;4,60\nbfr;1.000\n");
    EXPECT_EQ(replaced.exitCode, 0) << replaced;
    EXPECT_EQ(replaced.out, "Währung;Betrag\nEUR;9\nbfr;48,48\n");

    // One column cannot be both amount and currency. This is found from the header alone, so the
    // program stops with 65 and converts nothing.
    const ProgramResult amountsAsCurrency =
        RunConverter({"--csv", "--column", "2", "--from-column", "2", "--to", "EUR"}, "Währung;Betrag\nDM;1\n");
    EXPECT_EQ(amountsAsCurrency.exitCode, 65);
    EXPECT_EQ(amountsAsCurrency.err,
              Message("Spalte 2 \"Betrag\" nennt die Währung und ist keine Spalte mit Beträgen."));
}

TEST(CsvFile, ReadFromFileNamedAndDash)
{
    // A writable array, because mkstemp fills in the six X and returns the new file already open.
    char name[] = "/tmp/sorvani-csv-XXXXXX";
    const int fd = ::mkstemp(name);
    ASSERT_GE(fd, 0);
    const std::string text = "Betrag\n100\n";
    ASSERT_EQ(::write(fd, text.data(), text.size()), ssize_t(text.size()));
    ::close(fd);
    // Uses the --option=value spelling, while the next call uses separate words; both have to mean
    // the same. Without -d the result has up to four decimals, 51,1292.
    const ProgramResult named = RunConverter({"--csv", "--column=Betrag", "--from=DEM", "--to=EUR", name});
    // A single dash as file name stands for standard input, which is given the same text as the
    // file.
    const ProgramResult dash = RunConverter({"--csv", "--column", "1", "--from", "DEM", "--to", "EUR", "-"}, text);
    // Removed as soon as both runs are over and before the expectations, so a failed comparison
    // leaves no file in /tmp.
    std::remove(name);
    EXPECT_EQ(named.out, "Betrag;Betrag (EUR)\n100;51,1292\n") << named;
    EXPECT_EQ(named.exitCode, 0) << named;
    EXPECT_EQ(dash.out, named.out) << dash;
}

TEST(CsvFile, FileThatCannotBeReadIsNamedInGerman)
{
    // Two different causes: a path that does not exist, and a directory, which exists but is no
    // file to read. Both end with exit code 66 and the same sentence, so only the reason varies.
    const std::pair<std::string, std::string> files[] = {
        {"/nonexistent/kasse.csv", "Datei oder Verzeichnis nicht gefunden"},
        {"/tmp", "Ist ein Verzeichnis"},
    };
    for (const auto &[file, reason] : files) {
        const ProgramResult result = RunConverter({"--csv", "--column", "1", "--from", "DEM", "--to", "EUR", file});
        EXPECT_EQ(result.exitCode, 66) << result;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, Message("\"" + file + "\" lässt sich nicht öffnen: " + reason));
    }
}

// Many bad cells end with one line that counts them by column.
TEST(CsvManyRecords, BadCellsSummedUpAtTheEnd)
{
    std::string input = "Soll;Haben;Text\n", expected = "Soll;Soll (EUR);Haben;Haben (EUR);Text\n", messages;
    // Records 2 to 12 make 11 bad cells, one in each. Record 5 has its bad cell in Haben, the ten
    // others in Soll, which gives the summary two columns with different counts.
    for (int record = 2; record < 13; ++record) {
        const bool inSoll = record != 5;
        // The text column holds "ä" or "x" too, which would be no amount either; it is not named
        // by --column and so must pass through without a message.
        input += inSoll ? "x;1;ä\n" : "1;ü;x\n";
        expected += inSoll ? "x;;1;0,5113;ä\n" : "1;0,5113;ü;;x\n";
        messages += Message("Datensatz " + std::to_string(record) + ", Spalte " + (inSoll ? "1 \"Soll\": \"x\": "
                                                                                            : "2 \"Haben\": \"ü\": ")
                            + InvalidAmountText);
    }
    const ProgramResult result =
        RunConverter({"--csv", "--column", "Soll", "--column", "Haben", "--from", "DEM", "--to", "EUR"}, input);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, expected);
    // The summary comes in addition to the single messages, as the last line. Its total is the sum
    // of its columns, 10 + 1 = 11.
    EXPECT_EQ(result.err,
              messages + Message("11 Zellen nicht umgerechnet: 10 in Spalte 1 \"Soll\", 1 in Spalte 2 \"Haben\"."));
}

// The same records, many times: they cross every boundary of the program's
// reads and writes, a CR and its LF included.
TEST(CsvManyRecords, EveryRecordOnceInOrder)
{
    // Each record strains something different: a CRLF end, a line break inside quotes, a field
    // that is only an escaped quote next to an amount that cannot be read, and a quoted amount
    // with a comma. Entry 2 is the one that fails, and the loop below counts it by that index.
    const std::string records[] = {"x;1\r\n", "\"y\ny\";100\r\n", "\"\"\"\";?\n", "zz;\"8,99\"\n"};
    const std::string answers[] = {"x;1;0,5113\r\n", "\"y\ny\";100;51,1292\r\n", "\"\"\"\";?;\n", "zz;\"8,99\";4,5965\n"};
    std::string input = "T;B\n", expected = "T;B;B (EUR)\n";
    std::size_t failures = 0;
    // Bounded by size, not by count, so the input passes three million bytes whatever the lengths
    // of the records are.
    for (std::size_t i = 0; input.size() < 3'000'000; ++i) {
        // Gives an order without a short cycle, starting 0, 3, 2, 2, 1, 0, 0, so that records of
        // different lengths meet the buffer boundaries at ever new places.
        const std::size_t row = (i * 7 + i / 3) % 4;
        input += records[row];
        expected += answers[row];
        // Adds 1 for each record with "?", the only bad cell among the four.
        failures += row == 2;
    }
    const ProgramResult result = RunConverter({"--csv", "--column", "B", "--from", "DEM", "--to", "EUR"}, input);
    EXPECT_EQ(result.exitCode, 1);
    const std::string summary = std::to_string(failures) + " Zellen nicht umgerechnet: " + std::to_string(failures)
                                + " in Spalte 2 \"B\".";
    // One line for each bad cell and one for the summary: none may be lost or suppressed, however
    // many there are.
    EXPECT_EQ(std::size_t(std::count(result.err.begin(), result.err.end(), '\n')), failures + 1);
    EXPECT_TRUE(result.err.ends_with(Message(summary))) << result.err.substr(result.err.size() - 200);
    // Ends the test if the lengths differ, since the std::mismatch call below relies on the output
    // being at least as long as expected.
    ASSERT_EQ(result.out.size(), expected.size());
    EXPECT_TRUE(result.out == expected) << "first difference at byte "
                                        << std::mismatch(expected.begin(), expected.end(), result.out.begin()).first
                                               - expected.begin();
}

// A quote inside a header's unquoted field opens no quoted text, however
// far the file goes on.
TEST(CsvManyRecords, QuoteInsideHeaderFieldDoesNotSwallowTheFile)
{
    std::string input = "Zoll 12\";Betrag\n", expected = "Zoll 12\";Betrag;Betrag (EUR)\n";
    // 300,000 records of 4 bytes are 1.2 MB. If the quote in 12" opened a quoted text, all of them
    // would belong to the header and the program would end with 65.
    for (int i = 0; i < 300'000; ++i) {
        input += "x;1\n";
        expected += "x;1;0,5113\n";
    }
    const ProgramResult result = RunConverter({"--csv", "--column", "Betrag", "--from", "DEM", "--to", "EUR"}, input);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // On a failure only the first 200 bytes are printed, enough to see whether the header was
    // split in the right place.
    EXPECT_TRUE(result.out == expected) << result.out.substr(0, 200);
}

// A record that breaks off is held back whole up to 4 MiB, so the output
// ends with the last whole record; a longer one has been written in part,
// and the message says so.
TEST(CsvLongFields, BrokenRecordHeldBackUpToTheBound)
{
    const std::vector<std::string> arguments = {"--csv", "--column", "B", "--from", "DEM", "--to", "EUR"};
    const std::string start = "T;B\nx;1\ny;\"";
    // With its three million bytes the broken record stays below the bound of 4 MiB, which is
    // 4,194,304 bytes, so nothing of it is written.
    const ProgramResult held = RunConverter(arguments, start + std::string(3'000'000, 'z'));
    EXPECT_EQ(held.exitCode, 65);
    EXPECT_EQ(held.out, "T;B;B (EUR)\nx;1;0,5113\n");
    EXPECT_EQ(held.err, Message("Datensatz 3: Das Anführungszeichen aus Zeile 3 der Eingabe wird bis zu ihrem Ende "
                                "nicht geschlossen; die Ausgabe endet vor diesem Datensatz."));

    // Five million bytes exceed the bound, so the start of the record has to be written before its
    // missing quote can be known.
    const ProgramResult beyond = RunConverter(arguments, start + std::string(5'000'000, 'z'));
    EXPECT_EQ(beyond.exitCode, 65);
    // Only the beginning is compared: the output stops somewhere inside the z, and the test leaves
    // open where.
    EXPECT_TRUE(beyond.out.starts_with("T;B;B (EUR)\nx;1;0,5113\ny;\"zzz")) << beyond.out.substr(0, 100);
    EXPECT_EQ(beyond.err, Message("Datensatz 3: Das Anführungszeichen aus Zeile 3 der Eingabe wird bis zu ihrem Ende "
                                  "nicht geschlossen; die Ausgabe endet mitten in diesem Datensatz, denn er ist "
                                  "länger als die 4 MiB, die von einem Datensatz zurückgehalten werden."));
}

// Amounts before the currency column wait for it as empty fields. In a
// record longer than what is held back, written in part before its currency
// is read, they stay empty and are named, and the record keeps its fields,
// with the converted column and with --replace.
TEST(CsvLongFields, RecordWrittenBeforeItsCurrencyKeepsItsFields)
{
    // Longer than the 4,194,304 bytes held back. It stands between the amount and the currency of
    // record 3, so the amount has to be written before DM is read.
    const std::string text(5'000'000, 'z');
    // Records 2 and 4 are short and convert as usual, 1 to 0,51 and 3 to 1,53, which shows that
    // the long record between them upsets neither its neighbours nor the record count.
    const std::string input = "Betrag;Text;Währung\n1;x;DM\n2;" + text + ";DM\n3;x;DM\n";
    const std::string message = Message("Datensatz 3, Spalte 1 \"Betrag\": \"2\": Der Datensatz ist länger als die "
                                        "4 MiB, die zurückgehalten werden, bis seine Währung gelesen ist; die Zelle "
                                        "bleibt leer.");

    const ProgramResult added = RunConverter(
        {"--csv", "--column", "Betrag", "--from-column", "Währung", "--to", "EUR", "-d", "2"}, input);
    // Like other cells that are not converted, this one gives 1, not 65: the file itself is well
    // formed and is written to its end.
    EXPECT_EQ(added.exitCode, 1);
    // In "2;;" the original amount stays and the field after it is the empty result, so the record
    // has four fields like the header.
    EXPECT_TRUE(added.out == "Betrag;Betrag (EUR);Text;Währung\n1;0,51;x;DM\n2;;" + text + ";DM\n3;1,53;x;DM\n")
        << added.out.substr(0, 80);
    EXPECT_EQ(added.err, message);

    const ProgramResult replaced = RunConverter(
        {"--csv", "--column", "1", "--from-column", "3", "--to", "EUR", "-d", "2", "--replace"}, input);
    EXPECT_EQ(replaced.exitCode, 1);
    // With --replace the empty field takes the place of the 2, and the record still has three
    // fields. The long text must follow it complete.
    EXPECT_TRUE(replaced.out == "Betrag;Text;Währung\n0,51;x;DM\n;" + text + ";DM\n1,53;x;DM\n")
        << replaced.out.substr(0, 80);
    // The same message as without --replace: it names the column by its place in the input, and
    // the amount as it was read.
    EXPECT_EQ(replaced.err, message);
}

// A field of 100 MB, in the converted column and in another one, costs no
// more memory than a small file does.
TEST(CsvLongFields, StreamInBoundedMemory)
{
    // A hundred million digits. As text in column T they must be copied whole; in column B they
    // are no valid amount and are copied as well, with an empty result.
    const std::string huge(100'000'000, '7');
    const std::vector<std::string> arguments = {"--csv", "--column", "B", "--from", "DEM", "--to", "EUR"};
    // The baseline: it contains what the program and its buffers need anyway, so the comparison
    // below measures only what the long fields add.
    const ProgramResult small = RunConverter(arguments, "T;B\nx;1\n");
    // The first long field is quoted and comes before the amount; the second is unquoted, is the
    // amount itself and ends with a CR that must come after the inserted separator. The short last
    // record shows that the program is back in step.
    const ProgramResult large = RunConverter(arguments, "T;B\n\"" + huge + "\";1\nx;" + huge + "\r\nx;1\n");
    EXPECT_EQ(large.exitCode, 1) << large.err;
    // The message shows the first 40 bytes of the cell and then "...", so a huge cell does not
    // make a huge message.
    EXPECT_EQ(large.err, Message("Datensatz 3, Spalte 2 \"B\": \"" + std::string(40, '7') + "\"...: "
                                 + InvalidAmountText));
    // Compares about 200 MB; with EXPECT_EQ a failure would try to print both strings.
    EXPECT_TRUE(large.out == "T;B;B (EUR)\n\"" + huge + "\";1;0,5113\nx;" + huge + ";\r\nx;1;0,5113\n");
    // 8 * 1024 KiB is 8 MiB. Holding even one of the two fields in memory would add about 97,656
    // KiB and go far beyond it.
    EXPECT_LT(large.peakMemoryKiB - small.peakMemoryKiB, 8 * 1024)
        << "peak memory " << small.peakMemoryKiB << " KiB for a small file, " << large.peakMemoryKiB
        << " KiB with fields of 100 MB";
}

} // namespace
