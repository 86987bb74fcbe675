// SPDX-License-Identifier: MIT
#include "CommandLine.h"

#include "Decimals.h"
#include "Texts.h"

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

} // namespace

std::variant<Invocation, UsageError> ParseCommandLine(std::span<const std::string_view> arguments)
{
    bool help = false, version = false, list = false, batch = false, decimalsGiven = false;
    ResultForm form = ResultForm::WithCode;
    int decimals = 4;
    bool optionsEnded = false;
    std::vector<std::string_view> operands;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !LooksLikeOption(argument)) {
            operands.push_back(argument);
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

    if (help)
        return Invocation{.mode = Mode::Help};
    if (version)
        return Invocation{.mode = Mode::Version};
    if (list && batch)
        return UsageError{"--list und --batch schließen einander aus."};
    if (list && (!operands.empty() || decimalsGiven || form != ResultForm::WithCode))
        return UsageError{"--list erwartet keine weiteren Argumente"
                          + (operands.empty() ? std::string(".") : ", nicht " + Quoted(operands[0]) + ".")};
    if (list)
        return Invocation{.mode = Mode::List};
    if (batch && (!operands.empty() || decimalsGiven))
        return UsageError{"--batch erwartet außer --number keine weiteren Argumente; die Stellen stehen in jeder Zeile"
                          + (operands.empty() ? std::string(".") : ", nicht " + Quoted(operands[0]) + ".")};
    if (batch)
        return Invocation{.mode = Mode::Batch, .form = form};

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
