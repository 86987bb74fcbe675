// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// Other names a row answers to in FindCurrencyOrAlias: the ISO code of the
// markka. A result always carries the row's own code.
struct CurrencyAlias {
    std::string_view code;
    CurrencyIndex row;
};
inline constexpr CurrencyAlias CurrencyAliases[] = {{"FIM", FMK}};

namespace currency_lookup {

// Three bytes as one number, ASCII letters folded to capitals. Clearing bit 5
// turns only 'a'..'z' into 'A'..'Z', so no other byte can match a code.
constexpr uint32_t PackedCode(char a, char b, char c)
{
    return (uint32_t(uint8_t(a)) | uint32_t(uint8_t(b)) << 8 | uint32_t(uint8_t(c)) << 16) & 0xDFDFDF;
}
constexpr uint32_t PackedCode(std::string_view code) { return PackedCode(code[0], code[1], code[2]); }

// A table of 64 slots in which every code and alias has a slot of its own:
// the slot is (key * Multiplier) >> 26, with the first odd multiplier that
// keeps them apart. A look-up is a multiplication and one comparison.
struct Slot {
    uint32_t key = 0; // 0: empty, as no code packs to 0
    CurrencyIndex row = -1;
    bool alias = false;
};
inline constexpr int SlotBits = 6;

constexpr uint32_t SlotOf(uint32_t key, uint32_t multiplier) { return (key * multiplier) >> (32 - SlotBits); }

constexpr bool Separates(uint32_t multiplier)
{
    std::array<bool, 1 << SlotBits> used{};
    auto take = [&](std::string_view code) {
        const uint32_t slot = SlotOf(PackedCode(code), multiplier);
        const bool wasFree = !used[slot];
        used[slot] = true;
        return wasFree;
    };
    for (CurrencyIndex i = 0; i < CurrencyCount; ++i)
        if (!take(CurrencyNames[i].substr(0, CurrencyCodeLength)))
            return false;
    for (const CurrencyAlias &alias : CurrencyAliases)
        if (!take(alias.code))
            return false;
    return true;
}

constexpr uint32_t FindMultiplier()
{
    for (uint32_t multiplier = 0x9E3779B1;; multiplier += 2)
        if (Separates(multiplier))
            return multiplier;
}
inline constexpr uint32_t Multiplier = FindMultiplier();

constexpr std::array<Slot, 1 << SlotBits> Slots = [] {
    std::array<Slot, 1 << SlotBits> slots{};
    for (CurrencyIndex i = 0; i < CurrencyCount; ++i) {
        const uint32_t key = PackedCode(CurrencyNames[i].substr(0, CurrencyCodeLength));
        slots[SlotOf(key, Multiplier)] = {key, i};
    }
    for (const CurrencyAlias &alias : CurrencyAliases)
        slots[SlotOf(PackedCode(alias.code), Multiplier)] = {PackedCode(alias.code), alias.row, true};
    return slots;
}();

constexpr const Slot *FindSlot(std::string_view code)
{
    if (code.size() != CurrencyCodeLength)
        return nullptr;
    const uint32_t key = PackedCode(code);
    const Slot &slot = Slots[SlotOf(key, Multiplier)];
    return slot.key == key ? &slot : nullptr;
}

} // namespace currency_lookup

// Row of a three-letter code in any letter case, or -1:
// "dem" -> DEM, "DM" -> -1, "DEM " -> -1, "FIM" -> -1.
constexpr CurrencyIndex FindCurrency(std::string_view code)
{
    const currency_lookup::Slot *slot = currency_lookup::FindSlot(code);
    return slot && !slot->alias ? slot->row : -1;
}

// The same, and also the other names of CurrencyAliases: "FIM" -> FMK.
constexpr CurrencyIndex FindCurrencyOrAlias(std::string_view name)
{
    const currency_lookup::Slot *slot = currency_lookup::FindSlot(name);
    return slot ? slot->row : -1;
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
static_assert(FindCurrency("dem") == DEM && FindCurrency("PtE") == PTE && FindCurrency("FIM") == -1
                  && FindCurrency("XYZ") == -1 && FindCurrency("DE") == -1 && FindCurrency("D\x05M") == -1
                  && FindCurrencyOrAlias("fim") == FMK && FindCurrencyOrAlias("Fmk") == FMK
                  && FindCurrencyOrAlias("eur") == EUR && FindCurrencyOrAlias("FIN") == -1,
              "codes, and with FindCurrencyOrAlias aliases, are found in any letter case, nothing else is");

} // namespace sorvani
