// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "Decimals.h"
#include "Messages.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <optional>
#include <vector>

namespace sorvani::cli {
namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool LooksLikeOption(std::string_view argument)
{
    if (argument.size() < 2 || argument[0] != '-')
        return false;
    const char second = argument[1];
    return second == '-' || (IsAsciiLetter(second) && second != 'e' && second != 'E');
}

UsageError UnknownCurrency(std::string_view which, std::string_view code)
{
    return {"Unbekannte " + std::string(which) + ": " + Quoted(code) + " (--list zeigt alle Codes)"};
}

// Only an exact match counts, so ";;" or "TAB" gives nullopt and the caller reports the text it
// was given.
std::optional<char> ParseSeparator(std::string_view text)
{
    if (text == ";" || text == ",")
        return text[0];
    if (text == "tab" || text == "\t")
        return '\t';
    return std::nullopt;
}

// The options that take a value: --column (given once or more), then the others.
constexpr std::string_view ValueOptions[] = {"--column",       "--from",   "--to",     "--separator",
                                             "--decimal-sign", "--output", "--header", "--from-column"};
// An index into ValueOptions, so it must change whenever "--output" moves in that list. The
// accessors of CsvOptions rest on the same order.
constexpr std::size_t OutputOption = 5; // also -o

// An option that takes a value, as "--column VALUE" or "--column=VALUE".
struct ValueOption {
    std::size_t which;                     // in ValueOptions
    std::optional<std::string_view> value; // none: the option is the last argument
};

// Reads arguments[i] as an option that takes a value, and moves i past it.
std::optional<ValueOption> ReadValueOption(std::span<const std::string_view> arguments, std::size_t &i)
{
    // Here i moves only when the value is a separate argument; the caller's own ++i then steps
    // past that value. The value is taken whatever it looks like: after "--column", even "--csv"
    // is a column name.
    const std::string_view argument = arguments[i];
    if (argument.starts_with("-o") && argument.size() > 2) // -oFILE
        return ValueOption{OutputOption, argument.substr(2)};
    if (argument == "-o")
        return ValueOption{OutputOption, i + 1 < arguments.size() ? std::optional(arguments[++i]) : std::nullopt};
    for (std::size_t which = 0; which < std::size(ValueOptions); ++which) {
        const std::string_view name = ValueOptions[which];
        if (argument == name)
            return ValueOption{which, i + 1 < arguments.size() ? std::optional(arguments[++i]) : std::nullopt};
        // The '=' must follow the name directly, which keeps "--from-column=2" from being read as
        // "--from". An argument such as "--from=" carries an empty value, which is not the same as
        // a missing one.
        if (argument.size() > name.size() && argument.starts_with(name) && argument[name.size()] == '=')
            return ValueOption{which, argument.substr(name.size() + 1)};
    }
    return std::nullopt;
}

// The options of --csv, collected before they are checked together.
struct CsvOptions {
    bool given = false; // any of them
    std::vector<std::string_view> columns;
    // An index here is the one in ValueOptions less one, because "--column" keeps its values in
    // columns: "--to" is 2 there and values[1] here. Giving one of these options again overwrites
    // its earlier value, while columns add up.
    std::array<std::optional<std::string_view>, std::size(ValueOptions) - 1> values; // in the order of ValueOptions
    const std::optional<std::string_view> &from() const { return values[0]; }
    const std::optional<std::string_view> &to() const { return values[1]; }
    const std::optional<std::string_view> &separator() const { return values[2]; }
    const std::optional<std::string_view> &decimalSign() const { return values[3]; }
    const std::optional<std::string_view> &output() const { return values[4]; }
    const std::optional<std::string_view> &header() const { return values[5]; }
    const std::optional<std::string_view> &fromColumn() const { return values[6]; }
    bool replace = false;
};

// Checks first that the required options are there and do not contradict each other, then reads
// their values one after the other. The first problem found is the one returned. Column and file
// names are passed on as they were given.
std::variant<Invocation, UsageError> CheckCsv(const CsvOptions &options, std::span<const std::string_view> operands,
                                              int decimals, ResultForm form)
{
    if (options.columns.empty())
        return UsageError{"--csv braucht mindestens eine Spalte: --column NAME oder --column NUMMER."};
    if (!(options.from() || options.fromColumn()) || !options.to())
        return UsageError{"--csv braucht die Währungen der Spalten: --from VON (oder --from-column SPALTE) und "
                          "--to NACH."};
    if (options.from() && options.fromColumn())
        return UsageError{"--from und --from-column schließen einander aus."};
    if (operands.size() > 1)
        return UsageError{"--csv liest höchstens eine DATEI, nicht auch " + Quoted(operands[1]) + "."};
    CsvRequest request;
    request.columns = options.columns;
    request.decimals = decimals;
    request.replace = options.replace;
    // After the checks above exactly one of the two options is present, so the else branch may
    // dereference fromColumn().
    if (options.from()) {
        request.source = FindCurrencyOrAlias(*options.from());
        if (request.source < 0)
            return UnknownCurrency("Ausgangswährung", *options.from());
    } else {
        request.sourceColumn = *options.fromColumn();
    }
    if (options.header()) {
        const std::string_view text = *options.header();
        std::uint64_t record = 0;
        // The parse stops at the first character that is not a digit, so its end has to be
        // compared as well: "3x" yields 3 but stops one character early. A number too large for 64
        // bits sets error, and 0 is refused because records count from 1.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), record);
        if (text.empty() || error != std::errc() || end != text.data() + text.size() || record == 0)
            return UsageError{"--header nennt die Nummer der Kopfzeile ab 1, nicht " + Quoted(text) + "."};
        request.headerRecord = record;
    }
    request.target = FindCurrencyOrAlias(*options.to());
    if (request.target < 0)
        return UnknownCurrency("Zielwährung", *options.to());
    if (options.separator()) {
        request.separator = ParseSeparator(*options.separator());
        if (!request.separator)
            return UsageError{"Trennzeichen ist ; oder , oder tab, nicht " + Quoted(*options.separator()) + "."};
    }
    if (options.decimalSign()) {
        // Comparing with whole one-character texts also guarantees that the [0] below exists and
        // is the entire value.
        if (*options.decimalSign() != "," && *options.decimalSign() != ".")
            return UsageError{"Dezimalzeichen ist , oder ., nicht " + Quoted(*options.decimalSign()) + "."};
        request.decimalSign = (*options.decimalSign())[0];
    }
    if (!operands.empty())
        request.file = operands[0];
    if (options.output())
        request.outputFile = *options.output();
    return Invocation{.mode = Mode::Csv, .form = form, .csv = std::move(request)};
}

} // namespace

// Sorts all arguments in one pass and only then decides on the mode, so "100 DEM EUR -d2" and "-d2
// 100 DEM EUR" give the same result. The amount in the Invocation is a view of the caller's
// argument text, which must outlive it.
std::variant<Invocation, UsageError> ParseCommandLine(std::span<const std::string_view> arguments)
{
    // The flag decimalsGiven is kept apart from the number because "-d 4" equals the default, yet
    // --list and --batch must refuse it too.
    bool help = false, version = false, list = false, batch = false, csv = false, decimalsGiven = false;
    CsvOptions csvOptions;
    ResultForm form = ResultForm::WithCode;
    int decimals = 4;
    bool optionsEnded = false;
    std::vector<std::string_view> operands;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!optionsEnded) {
            // This comes before the other tests because it may consume the next argument as well.
            // The continue is needed since argument still holds the option itself, which the chain
            // below would report as unknown.
            if (const std::optional<ValueOption> option = ReadValueOption(arguments, i)) {
                if (!option->value)
                    return UsageError{"Nach " + std::string(ValueOptions[option->which]) + " fehlt der Wert."};
                csvOptions.given = true;
                if (option->which == 0)
                    csvOptions.columns.push_back(*option->value);
                else
                    csvOptions.values[option->which - 1] = *option->value;
                continue;
            }
        }
        // After "--" everything is an operand, even a second "--". For example {"-d2", "--", "-x",
        // "EUR", "DEM"} gives a conversion with decimals 2 and the amount "-x".
        if (optionsEnded || !LooksLikeOption(argument)) {
            operands.push_back(argument);
        } else if (argument == "--replace") {
            csvOptions.given = csvOptions.replace = true;
        } else if (argument == "--csv") {
            csv = true;
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            help = true;
        } else if (argument == "--version" || argument == "-V") {
            version = true;
        } else if (argument == "--list") {
            list = true;
        } else if (argument == "--batch") {
            batch = true;
        } else if (argument == "--number") {
            form = ResultForm::NumberOnly;
        } else if (argument.starts_with("-d")) {
            // Whatever begins with "-d" and was not handled above ends up here, so "-dx" is
            // answered with the message about decimals, not with the one about unknown options.
            std::string_view value = argument.substr(2); // "-d2" as well as "-d 2"
            if (value.empty()) {
                if (i + 1 == arguments.size())
                    return UsageError{"Nach -d fehlt die Zahl der Nachkommastellen (2 oder 4)."};
                value = arguments[++i];
            }
            const std::optional<int> parsed = ParseDecimals(value);
            if (!parsed)
                return UsageError{"Nachkommastellen müssen 2 oder 4 sein, nicht " + Quoted(value) + "."};
            decimals = *parsed;
            decimalsGiven = true;
        } else {
            return UsageError{"Unbekannte Option: " + Quoted(argument)};
        }
    }

    // Help and version are answered before the checks on combinations, so "--list --batch --help"
    // still shows the help.
    if (help)
        return Invocation{.mode = Mode::Help};
    if (version)
        return Invocation{.mode = Mode::Version};
    // Each flag counts as 0 or 1: --list with --csv makes 2 and is refused, while a sum of 0 leads
    // to the single conversion at the end.
    if (int(list) + int(batch) + int(csv) > 1)
        return UsageError{"--list, --batch und --csv schließen einander aus."};
    // Both the value options and --replace set given, so this one test covers them all. Without
    // it, they would be silently ignored when --csv is forgotten.
    if (csvOptions.given && !csv)
        return UsageError{"--column, --from, --from-column, --to, --separator, --decimal-sign, --header, --replace und -o gelten nur "
                          "mit --csv."};
    if (csv)
        return CheckCsv(csvOptions, operands, decimals, form);
    // The form differs from its default only after --number, so this refuses --number as well. The
    // message can name the surplus argument only when it is an operand.
    if (list && (!operands.empty() || decimalsGiven || form != ResultForm::WithCode))
        return UsageError{"--list erwartet keine weiteren Argumente"
                          + (operands.empty() ? std::string(".") : ", nicht " + Quoted(operands[0]) + ".")};
    if (list)
        return Invocation{.mode = Mode::List};
    // The form is left out of this test because --number is allowed with --batch and is handed on
    // below.
    if (batch && (!operands.empty() || decimalsGiven))
        return UsageError{"--batch erwartet außer --number keine weiteren Argumente; die Stellen stehen in jeder Zeile"
                          + (operands.empty() ? std::string(".") : ", nicht " + Quoted(operands[0]) + ".")};
    if (batch)
        return Invocation{.mode = Mode::Batch, .form = form};

    // The count has to be settled before operands 0 to 2 are indexed. Only the two currencies are
    // looked up here; the amount goes on as unexamined text.
    if (operands.size() != 3)
        return UsageError{"Erwartet werden genau drei Argumente BETRAG VON NACH, nicht "
                          + std::to_string(operands.size()) + "."};
    const CurrencyIndex source = FindCurrencyOrAlias(operands[1]);
    if (source < 0)
        return UnknownCurrency("Ausgangswährung", operands[1]);
    const CurrencyIndex target = FindCurrencyOrAlias(operands[2]);
    if (target < 0)
        return UnknownCurrency("Zielwährung", operands[2]);
    return Invocation{
        .mode = Mode::Convert, .amount = operands[0], .source = source, .target = target, .decimals = decimals,
        .form = form};
}

} // namespace sorvani::cli
