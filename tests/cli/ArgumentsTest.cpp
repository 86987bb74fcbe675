// SPDX-License-Identifier: MIT
#include "ProgramTexts.h"
#include "RunConverter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace {

// Runs the converter as a program of its own and checks what a shell user or script would see:
// exit code, standard output and standard error. Tables cover accepted arguments, failed
// conversions and usage errors; each row goes through RunConverter, and RowName turns its name
// into the test's name. Single tests cover help, version and list. The write failure test goes
// through the shell instead, because it needs a redirected output.
template <class Row>
std::string RowName(const testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// A failing row shows its arguments rather than a byte dump.
void PrintArguments(const std::vector<std::string> &arguments, std::ostream *stream)
{
    *stream << "sorvani-convert";
    // The quotes make empty arguments and blanks visible: the row trailing_blank shows '1 ' and
    // empty_amount shows ''.
    for (const std::string &argument : arguments)
        *stream << " '" << argument << "'";
}

// ---- accepted argument forms: the result on stdout, exit 0 ----

struct ConversionRow {
    // Becomes part of the test name, so it must be unique within its table and hold only letters,
    // digits and underscores.
    std::string name;
    std::vector<std::string> arguments;
    // The complete standard output, line end included; it is compared whole.
    std::string out;
};

// GoogleTest picks PrintTo by the type of the row, so each row type needs its own overload, which
// hands over to PrintArguments.
void PrintTo(const ConversionRow &row, std::ostream *stream) { PrintArguments(row.arguments, stream); }

// Empty, but each table needs a class of its own: its name ties the TEST_P body to the rows
// instantiated for it.
class ArgumentForms : public testing::TestWithParam<ConversionRow> {};

TEST_P(ArgumentForms, PrintsResultLine)
{
    const ProgramResult result = RunConverter(GetParam().arguments);
    // EXPECT lets all three comparisons run, and each failure prints the whole result, so a wrong
    // exit code appears together with the message that explains it.
    EXPECT_EQ(result.exitCode, 0) << result;
    EXPECT_EQ(result.out, GetParam().out) << result;
    EXPECT_EQ(result.err, "") << result;
}

// 100 DEM divided by 1.95583 is 51.1292, or 51.13 with two decimals. 0,01 EUR times 1936.27 is
// 19,3627 and prints as 19,36, keeping the comma of the amount. Trailing zeros are not filled in:
// 1936.27 stays so with four decimals. An argument such as -5, -.5 or -e5 is an amount, not an
// option. A small negative amount rounded away still prints as -0. The exponent form starts with a
// blank, which --number drops along with the currency code.
INSTANTIATE_TEST_SUITE_P(Cli, ArgumentForms, testing::Values(
    ConversionRow{"four_decimals_by_default", {"100", "DEM", "EUR"}, "51.1292 EUR\n"},
    ConversionRow{"two_decimals", {"-d", "2", "100", "DEM", "EUR"}, "51.13 EUR\n"},
    ConversionRow{"four_decimals_asked_for", {"-d", "4", "1", "EUR", "DEM"}, "1.9558 DEM\n"},
    ConversionRow{"decimals_joined_to_option", {"-d2", "100", "DEM", "EUR"}, "51.13 EUR\n"},
    ConversionRow{"option_after_operands", {"1", "EUR", "DEM", "-d", "2"}, "1.96 DEM\n"},
    ConversionRow{"last_decimals_option_wins", {"-d", "2", "-d", "4", "100", "DEM", "EUR"}, "51.1292 EUR\n"},
    ConversionRow{"lower_case_codes", {"1", "eur", "itl"}, "1936.27 ITL\n"},
    ConversionRow{"mixed_case_codes", {"-d", "2", "100", "dEm", "Eur"}, "51.13 EUR\n"},
    ConversionRow{"comma_amount_keeps_comma", {"-d", "2", "0,01", "EUR", "ITL"}, "19,36 ITL\n"},
    ConversionRow{"negative_amount_is_no_option", {"-d", "2", "-5", "EUR", "DEM"}, "-9.78 DEM\n"},
    ConversionRow{"negative_amount_first", {"-5", "EUR", "DEM", "-d", "2"}, "-9.78 DEM\n"},
    ConversionRow{"negative_point_amount", {"-.5", "EUR", "EUR"}, "-0.5 EUR\n"},
    ConversionRow{"negative_exponent_alone", {"-e5", "EUR", "EUR"}, "-0 EUR\n"},
    ConversionRow{"negative_capital_exponent_alone", {"-E5", "EUR", "EUR"}, "-0 EUR\n"},
    ConversionRow{"double_dash_ends_options", {"-d", "2", "--", "-0,004", "EUR", "EUR"}, "-0 EUR\n"},
    ConversionRow{"exponent_form", {"2E36", "EUR", "EUR"}, " 2.0E+0036 EUR\n"},
    ConversionRow{"point_alone", {"-d", "2", ".", "EUR", "EUR"}, "0 EUR\n"},
    ConversionRow{"iso_code_of_markka_as_source", {"-d", "2", "100", "FIM", "EUR"}, "16.82 EUR\n"},
    ConversionRow{"iso_code_of_markka_as_target_prints_fmk", {"1", "eur", "fim"}, "5.9457 FMK\n"},
    ConversionRow{"number_only", {"--number", "100", "DEM", "EUR"}, "51.1292\n"},
    ConversionRow{"number_only_keeps_comma", {"-d", "2", "0,01", "EUR", "ITL", "--number"}, "19,36\n"},
    ConversionRow{"number_only_negative_zero", {"--number", "-d", "2", "--", "-0,004", "EUR", "EUR"}, "-0\n"},
    ConversionRow{"number_only_exponent_form_drops_blank", {"--number", "2E36", "EUR", "EUR"}, "2.0E+0036\n"},
    ConversionRow{"number_only_negative_exponent_form", {"--number", "-2E36", "EUR", "EUR"}, "-2.0E+0036\n"}),
    RowName<ConversionRow>);

// ---- failed conversions: exact message on stderr and its exit code ----

struct FailureRow {
    std::string name;
    std::vector<std::string> arguments;
    // 1 for an amount that cannot be read, 2 for one whose value or result overflows.
    int exitCode;
    // The complete standard error, line end included, so any added line fails the row.
    std::string err;
};

void PrintTo(const FailureRow &row, std::ostream *stream) { PrintArguments(row.arguments, stream); }

class Failures : public testing::TestWithParam<FailureRow> {};

TEST_P(Failures, ReportMessageAndExitCode)
{
    const ProgramResult result = RunConverter(GetParam().arguments);
    EXPECT_EQ(result.exitCode, GetParam().exitCode) << result;
    // Nothing may reach standard output on failure, or a script that reads only that would take it
    // for a result.
    EXPECT_EQ(result.out, "") << result;
    EXPECT_EQ(result.err, GetParam().err) << result;
}

// 1E305 can be read, but times 1936.27 it is about 1.9E308 and passes the largest double, about
// 1.8E308. 1E400 is too large from the start, and 1.7E308 divided by 0.787564 is about 2.2E308.
// The row with sixteen digits is one byte over the fifteen that the help text allows. Control
// bytes in the amount are shown as escapes: a tab followed by 1 appears as \x091.
INSTANTIATE_TEST_SUITE_P(Cli, Failures, testing::Values(
    FailureRow{"point_and_comma", {"1.000,50", "EUR", "EUR"}, 1,
               "sorvani-convert: \"1.000,50\": Der eingegebene Betrag ist fehlerhaft!\n"},
    FailureRow{"trailing_blank", {"1 ", "EUR", "DEM"}, 1,
               "sorvani-convert: \"1 \": Der eingegebene Betrag ist fehlerhaft!\n"},
    FailureRow{"empty_amount", {"", "EUR", "DEM"}, 1, "sorvani-convert: \"\": Der eingegebene Betrag ist fehlerhaft!\n"},
    FailureRow{"minus_alone", {"-", "EUR", "DEM"}, 1, "sorvani-convert: \"-\": Der eingegebene Betrag ist fehlerhaft!\n"},
    FailureRow{"minus_e_without_digits", {"-e", "EUR", "DEM"}, 1,
               "sorvani-convert: \"-e\": Der eingegebene Betrag ist fehlerhaft!\n"},
    FailureRow{"sixteen_bytes", {"1234567890123456", "EUR", "EUR"}, 1,
               "sorvani-convert: \"1234567890123456\": Der eingegebene Betrag ist fehlerhaft!\n"},
    FailureRow{"double_minus_after_double_dash", {"--", "--5", "EUR", "EUR"}, 1,
               "sorvani-convert: \"--5\": Der eingegebene Betrag ist fehlerhaft!\n"},
    FailureRow{"tab_in_amount_shown_escaped", {"\t1", "EUR", "EUR"}, 1,
               "sorvani-convert: \"\\x091\": Der eingegebene Betrag ist fehlerhaft!\n"},
    FailureRow{"number_only_changes_no_failure", {"--number", "x", "EUR", "EUR"}, 1,
               "sorvani-convert: \"x\": Der eingegebene Betrag ist fehlerhaft!\n"},
    FailureRow{"product_overflows", {"1E305", "EUR", "ITL"}, 2, "sorvani-convert: \"1E305\": Gleitkommaüberlauf.\n"},
    FailureRow{"amount_overflows", {"1E400", "EUR", "EUR"}, 2, "sorvani-convert: \"1E400\": Gleitkommaüberlauf.\n"},
    FailureRow{"quotient_overflows", {"-d", "2", "1.7E308", "IEP", "EUR"}, 2,
               "sorvani-convert: \"1.7E308\": Gleitkommaüberlauf.\n"}),
    RowName<FailureRow>);

// ---- usage errors: a reason, then the usage, on stderr; exit 64 ----

struct UsageRow {
    // Follows the same naming rule as the other tables.
    std::string name;
    std::vector<std::string> arguments;
    std::string reason; // must appear in the first line of stderr
};

void PrintTo(const UsageRow &row, std::ostream *stream) { PrintArguments(row.arguments, stream); }

class UsageErrors : public testing::TestWithParam<UsageRow> {};

// Only the reason varies between rows. The layout is the same for all of them: program name and
// reason in the first line, the usage right below, exit code 64 and an empty standard output.
TEST_P(UsageErrors, GiveReasonAndUsage)
{
    const ProgramResult result = RunConverter(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 64) << result;
    EXPECT_EQ(result.out, "") << result;
    const std::size_t firstLineEnd = result.err.find('\n');
    // ASSERT, because the cuts below depend on the position: npos + 1 wraps to 0, and the usage
    // would then be looked for at the start of the text.
    ASSERT_NE(firstLineEnd, std::string::npos) << result;
    EXPECT_TRUE(result.err.starts_with("sorvani-convert: ")) << result;
    // The search is limited to the first line, since the usage below may name the same options and
    // would satisfy it by chance.
    EXPECT_NE(result.err.substr(0, firstLineEnd).find(GetParam().reason), std::string::npos) << result;
    EXPECT_TRUE(result.err.substr(firstLineEnd + 1).starts_with("Aufruf: sorvani-convert [-d 2|4]")) << result;
}

// -d takes the next argument whatever it looks like, so in "-d -5" the complaint is about "-5" as
// a number of decimals. An unknown option is reported even after -h. After -- everything is an
// operand, so --list there counts as a fourth one. Long values are cut: of fifty X, forty are
// shown, then the closing quote and three dots. An option that takes a value also accepts it
// joined by =, as in --from=DM, but a plain flag such as --csv does not.
INSTANTIATE_TEST_SUITE_P(Cli, UsageErrors, testing::Values(
    UsageRow{"no_arguments", {}, "genau drei Argumente"},
    UsageRow{"two_operands", {"5", "EUR"}, "genau drei Argumente"},
    UsageRow{"four_operands", {"5", "EUR", "DEM", "2"}, "genau drei Argumente"},
    UsageRow{"option_text_after_double_dash_is_operand", {"--", "5", "EUR", "DEM", "--list"}, "genau drei Argumente"},
    UsageRow{"unknown_source", {"5", "XYZ", "EUR"}, "Unbekannte Ausgangswährung: \"XYZ\""},
    UsageRow{"iso_code_with_blank_is_unknown", {"5", "FIM ", "EUR"}, "Unbekannte Ausgangswährung: \"FIM \""},
    UsageRow{"unknown_target", {"5", "EUR", "EU"}, "Unbekannte Zielwährung: \"EU\""},
    UsageRow{"target_label_instead_of_code", {"5", "EUR", "EUR (Euro)"}, "Unbekannte Zielwährung: \"EUR (Euro)\""},
    UsageRow{"control_byte_shown_escaped", {"5", "E\x01R", "EUR"}, "\"E\\x01R\""},
    UsageRow{"decimals_three", {"-d", "3", "5", "EUR", "EUR"}, "2 oder 4"},
    UsageRow{"decimals_joined_three", {"-d3", "5", "EUR", "EUR"}, "2 oder 4"},
    UsageRow{"decimals_missing", {"5", "EUR", "EUR", "-d"}, "fehlt"},
    UsageRow{"decimals_swallow_negative_amount", {"-d", "-5", "EUR", "DEM"}, "nicht \"-5\""},
    UsageRow{"unknown_long_option", {"--foo", "5", "EUR", "EUR"}, "Unbekannte Option: \"--foo\""},
    UsageRow{"unknown_short_option", {"-x", "5", "EUR", "EUR"}, "Unbekannte Option: \"-x\""},
    UsageRow{"unknown_option_beats_help", {"-h", "-H"}, "Unbekannte Option: \"-H\""},
    UsageRow{"long_value_cut_after_quote", {"5", std::string(50, 'X'), "EUR"}, "\"" + std::string(40, 'X') + "\"..."},
    UsageRow{"list_with_operands", {"--list", "5"}, "--list erwartet keine weiteren Argumente, nicht \"5\""},
    UsageRow{"list_with_number", {"--list", "--number"}, "--list erwartet keine"},
    UsageRow{"batch_with_decimals", {"--batch", "-d", "2"}, "--batch erwartet außer --number keine"},
    UsageRow{"batch_with_operand", {"--batch", "--number", "5"}, "nicht \"5\""},
    UsageRow{"list_and_batch", {"--list", "--batch"}, "schließen einander aus"},
    UsageRow{"csv_and_batch", {"--csv", "--batch", "--column", "1", "--from", "DEM", "--to", "EUR"},
             "schließen einander aus"},
    UsageRow{"csv_without_column", {"--csv", "--from", "DEM", "--to", "EUR"}, "mindestens eine Spalte"},
    UsageRow{"csv_without_target", {"--csv", "--column", "Betrag", "--from", "DEM"}, "und --to NACH"},
    UsageRow{"csv_two_sources", {"--csv", "--column", "1", "--from", "DEM", "--from-column", "2", "--to", "EUR"},
             "--from und --from-column schließen einander aus"},
    UsageRow{"csv_header_zero", {"--csv", "--column", "1", "--from", "DEM", "--to", "EUR", "--header", "0"},
             "Nummer der Kopfzeile ab 1, nicht \"0\""},
    UsageRow{"csv_unknown_source", {"--csv", "--column", "1", "--from=DM", "--to", "EUR"},
             "Unbekannte Ausgangswährung: \"DM\""},
    UsageRow{"csv_two_files", {"--csv", "--column", "1", "--from", "DEM", "--to", "EUR", "a.csv", "b.csv"},
             "höchstens eine DATEI, nicht auch \"b.csv\""},
    UsageRow{"csv_bad_separator", {"--csv", "--column", "1", "--from", "DEM", "--to", "EUR", "--separator", "|"},
             "; oder , oder tab, nicht \"|\""},
    UsageRow{"csv_bad_decimal_sign", {"--csv", "--column", "1", "--from", "DEM", "--to", "EUR", "--decimal-sign", ";"},
             "Dezimalzeichen ist , oder ., nicht \";\""},
    UsageRow{"column_value_missing", {"--csv", "--from", "DEM", "--to", "EUR", "--column"}, "Nach --column fehlt"},
    UsageRow{"column_without_csv", {"--column", "1", "5", "EUR", "DEM"}, "gelten nur mit --csv"},
    UsageRow{"replace_without_csv", {"--batch", "--replace"}, "gelten nur mit --csv"},
    UsageRow{"value_joined_to_flag", {"--csv=1", "--column", "1", "--from", "DEM", "--to", "EUR"},
             "Unbekannte Option: \"--csv=1\""}),
    RowName<UsageRow>);

// ---- information: --help, --version, --list ----

TEST(Information, VersionLine)
{
    // Both spellings must give the same line.
    for (const char *option : {"--version", "-V"}) {
        const ProgramResult result = RunConverter({option});
        EXPECT_EQ(result.exitCode, 0) << result;
        EXPECT_EQ(result.out, "sorvani-convert 1.2\n") << result;
        EXPECT_EQ(result.err, "") << result;
    }
}

TEST(Information, HelpOnStdoutInGerman)
{
    for (const char *option : {"--help", "-h"}) {
        const ProgramResult result = RunConverter({option});
        EXPECT_EQ(result.exitCode, 0) << result;
        EXPECT_EQ(result.err, "") << result;
        // Looks for fragments rather than the whole text, so the wording between them may change.
        // The last lines include the currency codes in their fixed order and a word with an
        // umlaut.
        for (const char *part : {"Aufruf: sorvani-convert [-d 2|4] [--number] [--] BETRAG VON NACH", "--batch",
                                 "--csv --column SPALTE", "Datum;Text;Betrag;Betrag (EUR)",
                                 "--list", "-V, --version", "höchstens 15 Bytes", "--number", "FIM gilt als FMK",
                                 "EUR ATS BEF DEM ESP FMK FRF GRD IEP ITL LUF NLG PTE", "Währung"})
            EXPECT_NE(result.out.find(part), std::string::npos) << "missing: " << part << '\n' << result;
    }
}

TEST(Information, HelpWinsOverOperands)
{
    // The expected text comes from a run with --help alone, so this test need not repeat it. In
    // the second run --help comes last, behind complete operands and --version, and must still win
    // over both.
    const ProgramResult help = RunConverter({"--help"});
    const ProgramResult result = RunConverter({"5", "EUR", "DEM", "--version", "--help"});
    EXPECT_EQ(result.exitCode, 0) << result;
    EXPECT_EQ(result.out, help.out);
}

TEST(Information, ListsEveryCurrencyWithShortestRate)
{
    const ProgramResult result = RunConverter({"--list"});
    EXPECT_EQ(result.exitCode, 0) << result;
    EXPECT_EQ(result.err, "") << result;
    // Compared as a whole, so the order of the currencies, the tabs and each label are fixed along
    // with the rates. A rate is the number of units for one euro, written without padding: 1 and
    // 340.75, not 1.0000 and 340.7500.
    EXPECT_EQ(result.out,
              "EUR\t1\tEUR (Euro)\n"
              "ATS\t13.7603\tATS (Östereichische Schilling)\n"
              "BEF\t40.3399\tBEF (Belgische Francs)\n"
              "DEM\t1.95583\tDEM (Deutsche Mark)\n"
              "ESP\t166.386\tESP (Spanische Pesetas)\n"
              "FMK\t5.94573\tFMK (Finnmark)\n"
              "FRF\t6.55957\tFRF (Französische Francs)\n"
              "GRD\t340.75\tGRD (Griechische Drachmen)\n"
              "IEP\t0.787564\tIEP (Irische Pfund)\n"
              "ITL\t1936.27\tITL (Italienische Lira)\n"
              "LUF\t40.3399\tLUF (Luxemburgische Francs)\n"
              "NLG\t2.20371\tNLG (Niederländische Gulden)\n"
              "PTE\t200.482\tPTE (Portugiesische Escudos)\n");
}

// A lost result must not look like success.
TEST(Information, WriteFailureIsReported)
{
    // One conversion and one listing, as both print results that could be lost.
    for (const char *arguments : {"100 DEM EUR", "--list"}) {
        // On Linux, writing to /dev/full fails as on a full disk. The path is in single quotes so
        // that blanks in it survive, while the arguments stay bare for the shell to split "100 DEM
        // EUR" into three. Messages go to /dev/null because only the exit code is checked here.
        const std::string command =
            std::string("'") + SORVANI_CONVERT_PATH + "' " + arguments + " >/dev/full 2>/dev/null </dev/null";
        // system returns a wait status, not the exit code, so the value has to be unpacked with
        // the macros below.
        const int status = std::system(command.c_str());
        // ASSERT, because WEXITSTATUS has a meaning only for a process that ended by itself and
        // not by a signal.
        ASSERT_TRUE(WIFEXITED(status)) << command;
        EXPECT_EQ(WEXITSTATUS(status), 74) << command;
    }
}

} // namespace
