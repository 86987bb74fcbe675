// SPDX-License-Identifier: MIT
#pragma once

#include "Currencies.h"
#include "CsvRequest.h"
#include "ResultForm.h"

#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace sorvani::cli {

enum class Mode { Convert, Batch, Csv, List, Help, Version };

struct Invocation {
    Mode mode = Mode::Convert;
    // Only for Mode::Convert:
    std::string_view amount = {};
    CurrencyIndex source = 0;
    CurrencyIndex target = 0;
    int decimals = 4;
    // For Mode::Convert and Mode::Batch:
    ResultForm form = ResultForm::WithCode;
    // Only for Mode::Csv:
    CsvRequest csv = {};
};

struct UsageError {
    std::string reason; // one line, UTF-8, without the newline
};

// Reads the arguments after the program name:
//   [-d 2|4] [--number] AMOUNT FROM TO  ->  Mode::Convert
//   --batch [--number] | --list | -h | --help | -V | --version
//   --csv --column COLUMN... --from CODE|--from-column COLUMN --to CODE [-d 2|4]
//         [--separator ;|,|tab] [--decimal-sign ,|.] [--header RECORD] [--replace]
//         [-o|--output OUTPUT] [FILE]
// An option's value may follow it or be joined with '=': --column=Betrag.
// Options may stand anywhere before "--". An argument is an option only when it
// starts with "--" or with '-' and a letter other than 'e'/'E', so amounts such
// as "-5", "-.5", "-e3" and "-" are never mistaken for one:
//   {"-5", "eur", "dem"}        -> Convert, amount "-5", source 0, target 3, decimals 4
//   {"-d", "2", "100", "DEM", "EUR"} -> Convert with decimals 2
//   {"-x", "1", "EUR", "EUR"}   -> UsageError (unknown option)
//   {"--number", "100", "DEM", "EUR"} -> Convert, form NumberOnly
// A code may also be an alias of FindCurrencyOrAlias ("FIM" for FMK).
// --help wins over everything else, then --version.
std::variant<Invocation, UsageError> ParseCommandLine(std::span<const std::string_view> arguments);

} // namespace sorvani::cli
