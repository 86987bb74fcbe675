#pragma once

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>

namespace sorvani {

// Row number of a currency: selects the list row, the label, the rate and the flag.
using CurrencyIndex = int;

inline constexpr int CurrencyCount = 13;
inline constexpr std::size_t CurrencyCodeLength = 3;

// The rows by name, in table order.
inline constexpr CurrencyIndex EUR = 0, ATS = 1, BEF = 2, DEM = 3, ESP = 4, FMK = 5, FRF = 6, GRD = 7, IEP = 8,
                               ITL = 9, LUF = 10, NLG = 11, PTE = 12;

// The list labels, UTF-8, each "ABC (name)". The code of a row is the first
// three characters of its label, so the two cannot disagree. "Östereichische"
// is spelled as the window shows it. The sizes of this table and the next are
// counted from their rows and checked against CurrencyCount below, so a lost
// or extra row does not compile.
inline constexpr auto CurrencyNames = std::to_array<std::string_view>({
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
});

// Units of each currency per euro: the official fixed rates, as the doubles
// nearest to these decimals.
inline constexpr auto RatesPerEuro = std::to_array<double>({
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
});

constexpr bool IsCurrencyIndex(CurrencyIndex index) { return index >= 0 && index < CurrencyCount; }

// "DEM" for row 3. Precondition: IsCurrencyIndex(index).
constexpr std::string_view CurrencyCode(CurrencyIndex index)
{
    return CurrencyNames[index].substr(0, CurrencyCodeLength);
}

// Row of a three-letter code in any letter case, or -1.
constexpr CurrencyIndex FindCurrency(std::string_view code)
{
    auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    if (code.size() != CurrencyCodeLength)
        return -1;
    for (CurrencyIndex i = 0; i < CurrencyCount; ++i) {
        std::string_view own = CurrencyCode(i);
        if (upper(code[0]) == own[0] && upper(code[1]) == own[1] && upper(code[2]) == own[2])
            return i;
    }
    return -1;
}

// The table's own contract, checked by the compiler.
namespace currency_checks {

constexpr bool isCapital(char c) { return c >= 'A' && c <= 'Z'; }

// "ABC (name)": three capitals, a blank, and a name in parentheses that close the label.
constexpr bool hasLabelShape(std::string_view label)
{
    return label.size() > CurrencyCodeLength + 3 && isCapital(label[0]) && isCapital(label[1])
        && isCapital(label[2]) && label[3] == ' ' && label[4] == '(' && label.back() == ')'
        && label.find(')') == label.size() - 1;
}

constexpr bool everyLabelHasItsShape()
{
    for (std::string_view label : CurrencyNames)
        if (!hasLabelShape(label))
            return false;
    return true;
}

constexpr bool codesAreUnique()
{
    for (CurrencyIndex i = 0; i < CurrencyCount; ++i)
        for (CurrencyIndex j = i + 1; j < CurrencyCount; ++j)
            if (CurrencyCode(i) == CurrencyCode(j))
                return false;
    return true;
}

// A rate divides every amount on its way to the euro: zero, a negative or an
// infinite rate would turn every conversion from that currency into nonsense.
constexpr bool everyRateIsPositiveAndFinite()
{
    for (double rate : RatesPerEuro)
        if (!(rate > 0 && rate <= std::numeric_limits<double>::max()))
            return false;
    return true;
}

} // namespace currency_checks

static_assert(CurrencyNames.size() == CurrencyCount, "one label for every row");
static_assert(RatesPerEuro.size() == CurrencyCount, "one rate for every row");
static_assert(currency_checks::everyLabelHasItsShape(), "a label is \"ABC (name)\"");
static_assert(currency_checks::codesAreUnique(), "a code selects one row");
static_assert(currency_checks::everyRateIsPositiveAndFinite());
static_assert(CurrencyCode(EUR) == "EUR" && CurrencyCode(ATS) == "ATS" && CurrencyCode(BEF) == "BEF"
                  && CurrencyCode(DEM) == "DEM" && CurrencyCode(ESP) == "ESP" && CurrencyCode(FMK) == "FMK"
                  && CurrencyCode(FRF) == "FRF" && CurrencyCode(GRD) == "GRD" && CurrencyCode(IEP) == "IEP"
                  && CurrencyCode(ITL) == "ITL" && CurrencyCode(LUF) == "LUF" && CurrencyCode(NLG) == "NLG"
                  && CurrencyCode(PTE) == "PTE",
              "each named row is the row of its code");
static_assert(RatesPerEuro[BEF] == RatesPerEuro[LUF], "BEF and LUF share one rate");

} // namespace sorvani
