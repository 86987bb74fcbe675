// SPDX-License-Identifier: MIT
#pragma once

#include "Currencies.h"

#include <string_view>

namespace sorvani {

// The names people type for the currencies, with the endings German gives
// them, besides the codes and the signs that books wrote (CurrencySigns).
// A name that several currencies bore names the one a German most likely
// means: Mark the German mark (Finnmark and Markka the Finnish one), Franc
// the French franc (the Belgian and the Luxembourg franc answer to bfr and
// lfr and their codes), Pfund the Irish pound, the only pound in the table.
struct CurrencyWord {
    std::string_view word;
    CurrencyIndex row;
};
inline constexpr CurrencyWord CurrencyWords[] = {
    {"Euros", EUR},
    {"Mark", DEM},       {"Deutschmark", DEM},
    {"Schilling", ATS},  {"Schillinge", ATS},  {"Schillingen", ATS},
    {"Franc", FRF},      {"Francs", FRF},
    {"Lira", ITL},       {"Lire", ITL},
    {"Gulden", NLG},
    {"Peseta", ESP},     {"Pesetas", ESP},     {"Peseten", ESP},
    {"Escudo", PTE},     {"Escudos", PTE},
    {"Drachme", GRD},    {"Drachmen", GRD},
    {"Pfund", IEP},      {"Punt", IEP},
    {"Markka", FMK},     {"Markkaa", FMK},     {"Finnmark", FMK},
};

// The row a word of a search names, in any ASCII letter case: a code or FIM,
// a sign of CurrencySigns or a word of CurrencyWords; -1 for anything else.
//   "DM" -> DEM, "mark" -> DEM, "Schillinge" -> ATS, "€" -> EUR, "Taler" -> -1
CurrencyIndex FindCurrencyWord(std::string_view word);

} // namespace sorvani
