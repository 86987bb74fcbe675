#pragma once

#include <string>
#include <string_view>

namespace sorvani::cli {

// The window's own failure texts, so that the command line and the window say the same.
inline constexpr std::string_view InvalidAmountMessage = "Der eingegebene Betrag ist fehlerhaft!";
inline constexpr std::string_view OverflowMessage = "Gleitkommaüberlauf.";

inline constexpr std::string_view VersionText = "sorvani-convert 1.2\n";

inline constexpr std::string_view UsageText =
    "Aufruf: sorvani-convert [-d 2|4] [--] BETRAG VON NACH\n"
    "        sorvani-convert --batch\n"
    "        sorvani-convert --list | --help | --version\n";

// The usage with an explanation of every argument; the codes come from the currency table.
std::string HelpText();

// The rows of the currency table as "DEM<TAB>1.95583<TAB>DEM (Deutsche Mark)" lines.
std::string CurrencyListText();

} // namespace sorvani::cli
