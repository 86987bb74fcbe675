#pragma once

#include <array>
#include <string_view>

namespace sorvani {

// Row number of a currency: selects the list row, the label, the rate and the flag.
using CurrencyIndex = int;

inline constexpr int CurrencyCount = 13;

// The rows by name, in table order.
inline constexpr CurrencyIndex EUR = 0, ATS = 1, BEF = 2, DEM = 3, ESP = 4, FMK = 5, FRF = 6, GRD = 7, IEP = 8,
                               ITL = 9, LUF = 10, NLG = 11, PTE = 12;

// The list labels, UTF-8. The code of a row is always the first three
// characters of its label, so the two can never disagree. "Östereichische"
// is spelled as the window shows it.
inline constexpr std::array<std::string_view, CurrencyCount> CurrencyNames = {
    "EUR (Euro)",
    "ATS (Östereichische Schilling)",
    "BEF (Belgische Francs)",
    "DEM (Deutsche Mark)",
    "ESP (Spanische Pesetas)",
    "FMK (Finnmark)",
    "FRF (Französische Francs)",
    "GRD (Griechische Drachmen)",
    "IEP (Irische Pfund)",
    "ITL (Italienische Lira)",
    "LUF (Luxemburgische Francs)",
    "NLG (Niederländische Gulden)",
    "PTE (Portugiesische Escudos)",
};

// Units of each currency per euro: the official fixed rates, as the doubles
// nearest to these decimals.
inline constexpr std::array<double, CurrencyCount> RatesPerEuro = {
    1.0,      // EUR
    13.7603,  // ATS
    40.3399,  // BEF
    1.95583,  // DEM
    166.386,  // ESP
    5.94573,  // FMK
    6.55957,  // FRF
    340.75,   // GRD
    0.787564, // IEP
    1936.27,  // ITL
    40.3399,  // LUF
    2.20371,  // NLG
    200.482,  // PTE
};

constexpr bool IsCurrencyIndex(CurrencyIndex index) { return index >= 0 && index < CurrencyCount; }

// "DEM" for row 3. Precondition: IsCurrencyIndex(index).
constexpr std::string_view CurrencyCode(CurrencyIndex index) { return CurrencyNames[index].substr(0, 3); }

// Row of a three-letter code in any letter case, or -1.
constexpr CurrencyIndex FindCurrency(std::string_view code)
{
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    if (code.size() != 3)
        return -1;
    for (CurrencyIndex i = 0; i < CurrencyCount; ++i) {
        std::string_view own = CurrencyCode(i);
        if (upper(code[0]) == own[0] && upper(code[1]) == own[1] && upper(code[2]) == own[2])
            return i;
    }
    return -1;
}

static_assert(CurrencyCode(5) == "FMK");
static_assert(RatesPerEuro[2] == RatesPerEuro[10], "BEF and LUF share one rate");

} // namespace sorvani
