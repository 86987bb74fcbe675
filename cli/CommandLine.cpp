#include "CommandLine.h"

#include "Decimals.h"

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

// Arguments go back to the terminal in error messages: keep them short and
// make control characters and stray bytes visible instead of passing them on.
std::string Printable(std::string_view argument)
{
    constexpr std::size_t MaxShown = 40;
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string shown;
    for (char c : argument.substr(0, MaxShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F) {
            shown += c;
        } else {
            shown += "\\x";
            shown += Hex[byte >> 4];
            shown += Hex[byte & 0xF];
        }
    }
    if (argument.size() > MaxShown)
        shown += "...";
    return shown;
}

UsageError UnknownCurrency(std::string_view which, std::string_view code)
{
    return {"Unbekannte " + std::string(which) + ": \"" + Printable(code) + "\" (--list zeigt alle Codes)"};
}

} // namespace

std::variant<Invocation, UsageError> ParseCommandLine(std::span<const std::string_view> arguments)
{
    bool help = false, version = false, list = false, batch = false, decimalsGiven = false;
    int decimals = 4;
    bool optionsEnded = false;
    std::vector<std::string_view> operands;

    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (optionsEnded || !LooksLikeOption(argument)) {
            operands.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--list") {
            list = true;
        } else if (argument == "--batch") {
            batch = true;
        } else if (argument.starts_with("-d")) {
            std::string_view value = argument.substr(2); // "-d2" as well as "-d 2"
            if (value.empty()) {
                if (i + 1 == arguments.size())
                    return UsageError{"Nach -d fehlt die Zahl der Nachkommastellen (2 oder 4)."};
                value = arguments[++i];
            }
            const std::optional<int> parsed = ParseDecimals(value);
            if (!parsed)
                return UsageError{"Nachkommastellen müssen 2 oder 4 sein, nicht \"" + Printable(value) + "\"."};
            decimals = *parsed;
            decimalsGiven = true;
        } else {
            return UsageError{"Unbekannte Option: \"" + Printable(argument) + "\""};
        }
    }

    if (help)
        return Invocation{.mode = Mode::Help};
    if (version)
        return Invocation{.mode = Mode::Version};
    if (list && batch)
        return UsageError{"--list und --batch schließen einander aus."};
    if (list || batch) {
        if (!operands.empty() || decimalsGiven)
            return UsageError{list ? "--list erwartet keine weiteren Argumente."
                                   : "--batch erwartet keine weiteren Argumente; die Stellen stehen in jeder Zeile."};
        return Invocation{.mode = list ? Mode::List : Mode::Batch};
    }

    if (operands.size() != 3)
        return UsageError{"Erwartet werden genau drei Argumente BETRAG VON NACH, nicht "
                          + std::to_string(operands.size()) + "."};
    const CurrencyIndex source = FindCurrency(operands[1]);
    if (source < 0)
        return UnknownCurrency("Ausgangswährung", operands[1]);
    const CurrencyIndex target = FindCurrency(operands[2]);
    if (target < 0)
        return UnknownCurrency("Zielwährung", operands[2]);
    return Invocation{
        .mode = Mode::Convert, .amount = operands[0], .source = source, .target = target, .decimals = decimals};
}

} // namespace sorvani::cli
