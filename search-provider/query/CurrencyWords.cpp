// SPDX-License-Identifier: MIT
#include "CurrencyWords.h"

#include "CurrencySigns.h"

namespace sorvani {
namespace {

constexpr char FoldedAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

constexpr bool EqualFoldingAscii(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (FoldedAscii(a[i]) != FoldedAscii(b[i]))
            return false;
    return true;
}

} // namespace

CurrencyIndex FindCurrencyWord(std::string_view word)
{
    if (const CurrencyIndex row = cli::FindCurrencySign(word); row >= 0)
        return row;
    for (const CurrencyWord &name : CurrencyWords)
        if (EqualFoldingAscii(word, name.word))
            return name.row;
    return -1;
}

} // namespace sorvani
