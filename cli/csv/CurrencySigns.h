// SPDX-License-Identifier: MIT
#pragma once

#include "Currencies.h"

#include <string_view>

namespace sorvani::cli {

// The signs and abbreviations that books, bank statements and price lists
// wrote beside an amount, besides the three-letter codes.
struct CurrencySign {
    std::string_view text; // UTF-8
    CurrencyIndex row;
};
inline constexpr CurrencySign CurrencySigns[] = {
    {"€", EUR},     {"Euro", EUR},
    {"öS", ATS},    {"ÖS", ATS},   {"S", ATS},
    {"bfr", BEF},   {"FB", BEF},
    {"DM", DEM},    {"D-Mark", DEM},
    {"Pta", ESP},   {"Ptas", ESP}, {"Pts", ESP}, {"₧", ESP},
    {"mk", FMK},    {"Fmk", FMK},
    {"FF", FRF},    {"₣", FRF},
    {"Dr", GRD},    {"Dr.", GRD},  {"₯", GRD},
    {"IR£", IEP},
    {"Lit", ITL},   {"Lit.", ITL}, {"₤", ITL},
    {"lfr", LUF},   {"Flux", LUF},
    {"hfl", NLG},   {"fl", NLG},   {"ƒ", NLG},
    {"Esc", PTE},   {"Esc.", PTE},
};

// The row that a currency written in a cell names: a code or FIM in any
// letter case, or one of CurrencySigns with its ASCII letters in any case;
// -1 for anything else:
//   "DM" -> DEM, "dem" -> DEM, "öS" -> ATS, "€" -> EUR, "Mark" -> -1, "DM " -> -1
CurrencyIndex FindCurrencySign(std::string_view text);

// Whether a and b are the same text but for the case of ASCII letters:
//   ("dm", "DM") -> true, ("öS", "ÖS") -> false
bool EqualFoldingAscii(std::string_view a, std::string_view b);

} // namespace sorvani::cli
