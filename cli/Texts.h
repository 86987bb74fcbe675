#pragma once

#include "ConvertAmount.h"

#include <string>
#include <string_view>

namespace sorvani::cli {

// What the command line says of a conversion, without the newline: the
// result text, or the failure's text from the core, which the window shows
// too. The overflow ends with the full stop of the window's error box.
std::string_view OutcomeMessage(const ConversionOutcome &outcome);

// The word a batch's ERROR line gives for a failure: "invalid-amount" or "overflow".
std::string_view FailureReason(ConversionFailure failure);

// "sorvani-convert 1.2\n", with the version the windows show.
std::string VersionText();

inline constexpr std::string_view UsageText =
    "Aufruf: sorvani-convert [-d 2|4] [--] BETRAG VON NACH\n"
    "        sorvani-convert --batch\n"
    "        sorvani-convert --list | --help | --version\n";

// The usage with an explanation of every argument; the codes come from the currency table.
std::string HelpText();

// The rows of the currency table as "DEM<TAB>1.95583<TAB>DEM (Deutsche Mark)" lines.
std::string CurrencyListText();

} // namespace sorvani::cli
