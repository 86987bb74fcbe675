// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace sorvani::cli {

// "sorvani-convert 1.2\n", with the version the windows show.
std::string VersionText();

inline constexpr std::string_view UsageText =
    "Aufruf: sorvani-convert [-d 2|4] [--number] [--] BETRAG VON NACH\n"
    "        sorvani-convert --batch [--number]\n"
    "        sorvani-convert --csv --column SPALTE [--column SPALTE]...\n"
    "                        --from VON|--from-column SPALTE --to NACH [-d 2|4]\n"
    "                        [--separator ';'|','|tab] [--decimal-sign ,|.]\n"
    "                        [--header NUMMER] [--replace] [-o AUSGABE] [DATEI]\n"
    "        sorvani-convert --list | -h | --help | -V | --version\n";

// The usage with an explanation of every argument; the codes come from the currency table.
std::string HelpText();

// The rows of the currency table as "DEM<TAB>1.95583<TAB>DEM (Deutsche Mark)" lines.
std::string CurrencyListText();

} // namespace sorvani::cli
