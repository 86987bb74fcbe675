// SPDX-License-Identifier: MIT
#include "CurrencySigns.h"

namespace sorvani::cli {
namespace {

// Resolves a cell's text to a currency row, trying codes and aliases before a pass over the sign
// table; case is folded by hand, free of the locale, and for a to z only.
constexpr char FoldedAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

} // namespace

bool EqualFoldingAscii(std::string_view a, std::string_view b)
{
    // Folding maps byte to byte, so texts of unequal size cannot match.
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldedAscii(a[i]) != FoldedAscii(b[i]))
            return false;
    return true;
}

CurrencyIndex FindCurrencySign(std::string_view text)
{
    if (const CurrencyIndex row = FindCurrencyOrAlias(text); row >= 0)
        return row;
    for (const CurrencySign &sign : CurrencySigns)
        if (EqualFoldingAscii(text, sign.text))
            return sign.row;
    return -1;
}

} // namespace sorvani::cli
